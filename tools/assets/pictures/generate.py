"""Writes every board picture (pieces, obstacles, effects, boss bar) and
the contact sheet. Usage: generate.py <repo root>"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, '..', '..', '..'))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(ROOT, 'assets-src', 'pictures'))

import gfx  # noqa: E402
import catalogue  # noqa: E402
import effects  # noqa: E402
import contact  # noqa: E402

PIC = os.path.join(ROOT, 'res', 'Glacey_res', 'pic')


def main():
    count = 0
    for rel, surf in catalogue.pictures():
        gfx.save(surf, os.path.join(PIC, 'jewels_common', rel))
        count += 1
    for rel, surf in effects.pictures():
        gfx.save(surf, os.path.join(PIC, rel))
        count += 1
    sheet = contact.sheet(os.path.join(PIC, 'jewels_common'), os.path.join(PIC, 'effect'))
    gfx.save(sheet, os.path.join(ROOT, 'docs', 'contact-sheet-pieces.png'))
    print('pictures written: %d (+ contact sheet)' % count)


if __name__ == '__main__':
    main()
