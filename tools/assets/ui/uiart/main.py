"""Renders every interface picture, the font copy and the digit atlases
into res/, then the contact sheet into docs/."""
import os
import shutil
import sys

from . import draw as D
from . import text as T
from .registry import PICTURES

FONT_SRC = '/usr/share/fonts/opentype/cherrybomb/CherryBomb-Regular.otf'
FONT_LICENCE_SRC = '/usr/share/doc/fonts-cherrybomb/copyright'
FONT_DST = 'Glacey_res/fonts/Cooper Black.ttf'
FONT_LICENCE_DST = 'Glacey_res/fonts/Cooper Black.LICENSE.txt'


def install_font(res):
    dst = os.path.join(res, FONT_DST)
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copyfile(FONT_SRC, dst)
    with open(FONT_LICENCE_SRC, encoding='utf-8') as f:
        body = f.read()
    with open(os.path.join(res, FONT_LICENCE_DST), 'w', encoding='utf-8') as f:
        f.write('"Cooper Black.ttf" is the font Cherry Bomb (CherryBomb-Regular.otf, OpenType outlines)\n'
                'as shipped by the Debian package fonts-cherrybomb, copied unchanged under the file\n'
                'name the game opens. Its copyright and licence (SIL Open Font License 1.1):\n\n')
        f.write(body)
    return dst


def render(res, only=None):
    from . import dialog, game, level, level_select, widgets, backgrounds, mapart, atlases  # noqa: F401 (registers)
    for path, (w, h, fn, _sheet) in sorted(PICTURES.items()):
        if only and only not in path:
            continue
        s, c = D.new(w, h)
        fn(c, w, h)
        out = os.path.join(res, path)
        if path.endswith('.jpg'):
            backgrounds.save_jpeg(s, out)
        else:
            D.save(s, out)


def write_sizes(path):
    with open(path, 'w', encoding='utf-8') as f:
        f.write('# picture\twidth\theight (pixels; written by tools/assets/ui/generate.sh)\n')
        for p, (w, h, _fn, _s) in sorted(PICTURES.items()):
            f.write('%s\t%d\t%d\n' % (p, w, h))


def main(argv):
    root = argv[1]
    only = argv[2] if len(argv) > 2 else None
    res = os.path.join(root, 'res')
    T.load(install_font(res))
    render(res, only)
    from . import mapart
    mapart.write_nodes(os.path.join(root, 'assets-src/ui/map_nodes.json'))
    if not only:
        write_sizes(os.path.join(root, 'assets-src/ui/sizes.tsv'))
    if not only:
        from . import contact
        contact.sheet(res, os.path.join(root, 'docs/contact-sheet-ui.png'))


if __name__ == '__main__':
    main(sys.argv)
