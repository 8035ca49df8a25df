"""Text drawn from the game's own font file as cairo paths, so every word
in a picture uses exactly the face the game renders its labels with."""
import cairo
from fontTools.ttLib import TTFont
from fontTools.pens.basePen import BasePen

from . import draw as D

_font = {}


def load(path):
    f = TTFont(path)
    _font['gs'] = f.getGlyphSet()
    _font['cmap'] = f.getBestCmap()
    _font['upm'] = f['head'].unitsPerEm
    os2 = f['OS/2']
    _font['cap'] = getattr(os2, 'sCapHeight', 0) or int(_font['upm'] * 0.7)


class _Pen(BasePen):
    def __init__(self, gs, c, x, y, sx, sy):
        super().__init__(gs)
        self.c, self.x, self.y, self.sx, self.sy = c, x, y, sx, sy

    def _t(self, p):
        return (self.x + p[0] * self.sx, self.y - p[1] * self.sy)

    def _moveTo(self, p):
        self.c.move_to(*self._t(p))

    def _lineTo(self, p):
        self.c.line_to(*self._t(p))

    def _curveToOne(self, a, b, p):
        self.c.curve_to(*self._t(a), *self._t(b), *self._t(p))

    def _qCurveToOne(self, a, p):
        x0, y0 = self.c.get_current_point()
        a, p = self._t(a), self._t(p)
        self.c.curve_to(x0 + 2 / 3 * (a[0] - x0), y0 + 2 / 3 * (a[1] - y0),
                        p[0] + 2 / 3 * (a[0] - p[0]), p[1] + 2 / 3 * (a[1] - p[1]), *p)

    def _closePath(self):
        self.c.close_path()


def _glyph(ch):
    g = _font['cmap'].get(ord(ch))
    return _font['gs'][g] if g else None


def width(text, size, xscale=1.0, tracking=0.0):
    sc = size / _font['upm']
    w = 0.0
    for ch in text:
        g = _glyph(ch)
        if g is not None:
            w += (g.width * sc + tracking) * xscale
    return w - tracking * xscale if text else 0.0


def cap_height(size):
    return _font['cap'] * size / _font['upm']


def path(c, text, size, cx, cy, xscale=1.0, tracking=0.0, align='center'):
    """Adds the text outline to c; (cx, cy) is the centre of the capital
    letters (align 'center'), or their left/right end."""
    sc = size / _font['upm']
    w = width(text, size, xscale, tracking)
    x = cx - w / 2 if align == 'center' else (cx if align == 'left' else cx - w)
    y = cy + cap_height(size) / 2
    for ch in text:
        g = _glyph(ch)
        if g is None:
            continue
        g.draw(_Pen(_font['gs'], c, x, y, sc * xscale, sc))
        x += (g.width * sc + tracking) * xscale
    return w


def fit_size(text, size, max_w, xscale=1.0, tracking=0.0):
    w = width(text, size, xscale, tracking)
    return size if w <= max_w else size * max_w / w


def candy(c, text, size, cx, cy, top, bottom, outline, ow=None, canvas=None,
          xscale=1.0, tracking=0.0, shadow=True, white_rim=True, gloss=True, align='center'):
    """Game title lettering: soft drop shadow, thick outline, thin white
    inner rim, vertical gradient fill and a glossy upper half."""
    ow = ow if ow is not None else max(2.0, size * 0.14)
    ch = cap_height(size)
    def shape(t):
        path(t, text, size, cx, cy, xscale, tracking, align)
    if shadow and canvas is not None:
        w, h = canvas
        def sh(t):
            shape(t)
            t.set_line_width(ow * 2)
            t.stroke_preserve()
        D.shadow(c, w, h, sh, blur=max(2, size * 0.08), dx=0, dy=max(2, size * 0.07),
                 color=(0.1, 0.05, 0.25, 0.45))
    shape(c)
    c.set_line_width(ow * 2)
    c.set_source_rgba(*outline)
    c.stroke_preserve()
    if white_rim:
        c.set_line_width(max(1.5, ow * 0.55))
        c.set_source_rgba(1, 1, 1, 0.85)
        c.stroke_preserve()
    c.set_source(D.lin(0, cy - ch * 0.6, 0, cy + ch * 0.6, [(0, top), (1, bottom)]))
    c.fill()
    if gloss:
        c.save()
        shape(c)
        c.clip()
        c.set_source(D.lin(0, cy - ch * 0.65, 0, cy, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0.0))]))
        c.rectangle(cx - 4000, cy - ch, 8000, ch * 0.95)
        c.fill()
        c.restore()
    c.new_path()


def plain(c, text, size, cx, cy, fill, outline=None, ow=0, xscale=1.0, align='center'):
    path(c, text, size, cx, cy, xscale, 0, align)
    if outline and ow:
        c.set_line_width(ow * 2)
        c.set_source_rgba(*outline)
        c.stroke_preserve()
    c.set_source_rgba(*fill)
    c.fill()
