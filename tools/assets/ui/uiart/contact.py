"""The contact sheet: every interface picture as a labelled thumbnail on
a two-tone backdrop, so light and dark edges both show."""
import math
import os

import cairo

from . import draw as D
from . import text as T
from .registry import PICTURES

CELL = 150
LABEL = 26
COLS = 12


def _load(path):
    if path.endswith('.png'):
        return cairo.ImageSurface.create_from_png(path)
    from PIL import Image
    import numpy as np
    im = Image.open(path).convert('RGBA')
    w, h = im.size
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    a = np.asarray(im)[:, :, [2, 1, 0, 3]].copy()
    st = s.get_stride()
    buf = np.zeros((h, st), dtype=np.uint8)
    buf[:, : w * 4] = a.reshape(h, w * 4)
    s.get_data()[:] = buf.tobytes()
    s.mark_dirty()
    return s


def sheet(res, out, filter_=None):
    paths = [p for p, v in sorted(PICTURES.items()) if v[3] and (not filter_ or filter_ in p)]
    rows = math.ceil(len(paths) / COLS)
    W, H = COLS * CELL, rows * (CELL + LABEL) + 60
    s, c = D.new(W, H)
    c.set_source(D.lin(0, 0, 0, H, [(0, D.rgb('#2C5A8C')), (1, D.rgb('#163355'))]))
    c.paint()
    T.plain(c, 'Glacey - interface pictures (%d)' % len(paths), 34, W / 2, 30, (1, 1, 1, 1))
    for i, p in enumerate(paths):
        col, row = i % COLS, i // COLS
        x, y = col * CELL, 60 + row * (CELL + LABEL)
        c.rectangle(x + 3, y + 3, CELL - 6, CELL - 6)
        c.set_source_rgba(*(D.rgb('#8FC6EE') if (col + row) % 2 == 0 else D.rgb('#5D7FA6')))
        c.fill()
        img = _load(os.path.join(res, p))
        iw, ih = img.get_width(), img.get_height()
        sc = min((CELL - 12) / iw, (CELL - 12) / ih, 1.0)
        c.save()
        c.translate(x + CELL / 2 - iw * sc / 2, y + CELL / 2 - ih * sc / 2)
        c.scale(sc, sc)
        c.set_source_surface(img, 0, 0)
        c.get_source().set_filter(cairo.FILTER_GOOD)
        c.paint()
        c.restore()
        name = os.path.basename(p)
        size = T.fit_size(name, 15, CELL - 8)
        T.plain(c, name, size, x + CELL / 2, y + CELL + 8, (1, 1, 1, 1))
        dim = '%dx%d' % (iw, ih)
        T.plain(c, dim, 11, x + CELL / 2, y + CELL + 20, (0.75, 0.88, 1, 1))
    os.makedirs(os.path.dirname(out), exist_ok=True)
    s.write_to_png(out)
