"""Digit atlases drawn from the game font, the two particle textures and
the application icon."""
import math

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from . import text as T
from .registry import picture

# score_white_black.png: glyphs 32 x 45 from '0'; ':' follows '9' in ASCII
# and is used by the star box (":%d").
SCORE_GLYPH = (32, 45)
SCORE_CHARS = '0123456789:'
# level_no.png: the level numbers on the map icons, glyphs 30 x 40 from '0'.
LEVEL_GLYPH = (30, 40)
LEVEL_CHARS = '0123456789'


def _atlas(c, chars, gw, gh, size, fill_top, fill_bottom, outline, ow):
    for i, ch in enumerate(chars):
        cx, cy = i * gw + gw / 2, gh / 2
        w = T.width(ch, size)
        xs = min(1.0, (gw - 2 * ow - 1) / w) if w > 0 else 1.0
        c.save()
        c.rectangle(i * gw, 0, gw, gh)
        c.clip()
        T.path(c, ch, size, cx, cy, xscale=xs)
        c.set_line_width(ow * 2)
        c.set_source_rgba(*outline)
        c.stroke_preserve()
        ch_h = T.cap_height(size)
        c.set_source(D.lin(0, cy - ch_h / 2, 0, cy + ch_h / 2, [(0, fill_top), (1, fill_bottom)]))
        c.fill()
        c.restore()


@picture('Glacey_res/fonts/score_white_black.png', SCORE_GLYPH[0] * len(SCORE_CHARS), SCORE_GLYPH[1])
def score_white_black(c, w, h):
    _atlas(c, SCORE_CHARS, SCORE_GLYPH[0], SCORE_GLYPH[1], 44, (1, 1, 1, 1), D.rgb('#E4F2FF'),
           D.rgb('#101018'), 3.2)


@picture('Glacey_res/fonts/level_no.png', LEVEL_GLYPH[0] * len(LEVEL_CHARS), LEVEL_GLYPH[1])
def level_no(c, w, h):
    _atlas(c, LEVEL_CHARS, LEVEL_GLYPH[0], LEVEL_GLYPH[1], 40, (1, 1, 1, 1), D.rgb('#FFF3C4'),
           D.rgb('#3A1450'), 3.0)


@picture('Glacey_res/pic_particle/explode_effect.png', 64, 64)
def explode_effect(c, w, h):
    # white so that particle colours tint it
    c.set_source(D.rad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 1, 1)), (0.3, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
    c.paint()
    C.sparkle(c, w / 2, h / 2, w * 0.48)


@picture('Glacey_res/pic_particle/xuanguang.png', 256, 256)
def xuanguang(c, w, h):
    C.rays(c, w, h, 10, (1, 1, 0.9, 0.8), (1, 1, 0.8, 0), width=0.45)
    c.set_source(D.rad(w / 2, h / 2, 0, w * 0.25, [(0, (1, 1, 1, 0.9)), (1, (1, 1, 0.8, 0))]))
    c.paint()


@picture('icon/glacey.png', 256, 256)
def app_icon(c, w, h):
    m = 8
    D.rrect(c, m, m, w - 2 * m, h - 2 * m, 52)
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#8FD8FF')), (0.6, D.rgb('#3FA0F0')), (1, D.rgb('#6A4FD8'))]))
    c.fill()
    c.save()
    D.rrect(c, m, m, w - 2 * m, h - 2 * m, 52)
    c.clip()
    C.rays(c, w, h, 14, (1, 1, 1, 0.25), (1, 1, 1, 0))
    D.ellipse(c, w / 2, h * 1.02, w * 0.62, h * 0.25)
    c.set_source(D.lin(0, h * 0.8, 0, h, [(0, (1, 1, 1, 1)), (1, D.rgb('#CFE8FA'))]))
    c.fill()
    I.penguin(c, w / 2, h * 0.56, h * 0.82, 'happy')
    for (x, y, r) in ((0.16, 0.2, 12), (0.86, 0.26, 9), (0.84, 0.72, 6)):
        C.sparkle(c, w * x, h * y, r)
    c.restore()
    D.rrect(c, m + 2, m + 2, w - 2 * m - 4, h - 2 * m - 4, 50)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.set_line_width(4)
    c.stroke()
