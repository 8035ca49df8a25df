"""Pictures of the level map: top-bar buttons, level icons per mode, the
current-level marker, the map's stars and gate lock."""
import math

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from .dialog import mode_symbol, MODE_COLOURS
from .registry import picture

SEL = 'Glacey_res/pic/ui/level_select/'


def _counter_button(c, w, h, icon, state):
    """Top-bar purse: a navy pill with the icon on the left and a green
    plus on the right; the game writes the number in the middle."""
    m = 5
    x, y, bw, bh = h * 0.36, m + 4, w - h * 0.36 - m - 2, h - 2 * m - 8
    locked = state == 'locked'
    D.shadow(c, w, h, lambda t: D.rrect(t, x, y, bw, bh, bh / 2), blur=3, dy=3, color=(0, 0.05, 0.2, 0.45))
    D.rrect(c, x, y, bw, bh, bh / 2)
    c.set_source_rgba(*D.rgb('#0D2F5C'))
    c.fill()
    D.rrect(c, x + 3, y + 3, bw - 6, bh - 6, bh / 2 - 3)
    c.set_source(D.lin(0, y, 0, y + bh, [(0, D.rgb('#2D5C9C')), (1, D.rgb('#173D74'))]))
    c.fill()
    D.rrect(c, x + 3, y + 3, bw - 6, bh - 6, bh / 2 - 3)
    c.set_source_rgba(1, 1, 1, 0.25)
    c.set_line_width(1.5)
    c.stroke()
    icy = h / 2
    if icon == 'coin':
        I.coin(c, h * 0.45, icy, h * 0.4)
    else:
        I.heart(c, h * 0.45, icy, h * 0.38, 'grey' if locked else 'red')
    px, pr = w - h * 0.36 - m, h * 0.3
    base = P.GREEN if not locked else P.GREY
    if state == 'down':
        base = D.darken(base, 0.2)
    D.ellipse(c, px, icy, pr, pr)
    c.set_source_rgba(*D.darken(base, 0.4))
    c.fill()
    D.ellipse(c, px, icy - 1, pr - 3, pr - 3)
    c.set_source(D.lin(0, icy - pr, 0, icy + pr, [(0, D.lighten(base, 0.4)), (1, base)]))
    c.fill()
    c.set_source_rgba(1, 1, 1, 1)
    c.set_line_width(pr * 0.32)
    c.set_line_cap(0)
    c.move_to(px - pr * 0.5, icy - 1)
    c.line_to(px + pr * 0.5, icy - 1)
    c.move_to(px, icy - 1 - pr * 0.5)
    c.line_to(px, icy - 1 + pr * 0.5)
    c.stroke()
    c.set_line_cap(1)
    if locked:
        D.rrect(c, x, y, bw, bh, bh / 2)
        c.set_source_rgba(0.5, 0.55, 0.62, 0.4)
        c.fill()


for _icon, _base in (('coin', 'add_coins'), ('heart', 'add_lifes')):
    picture(SEL + _base + '.png', 210, 72)(lambda c, w, h, i=_icon: _counter_button(c, w, h, i, 'normal'))
    picture(SEL + _base + '1.png', 210, 72)(lambda c, w, h, i=_icon: _counter_button(c, w, h, i, 'down'))
    picture(SEL + _base + '_locked.png', 210, 72)(lambda c, w, h, i=_icon: _counter_button(c, w, h, i, 'locked'))


def _round_symbol(c, w, h, base, pressed, draw_sym):
    cx, cy, r = C.round_button(c, w, base, pressed)
    draw_sym(c, cx, cy, r)


def _gear_sym(c, cx, cy, r):
    I.gear(c, cx, cy, r * 0.62, P.ICE_DEEP)


def _gift_sym(c, cx, cy, r):
    I.gift(c, cx, cy + r * 0.12, r * 1.0)


def _key_sym(c, cx, cy, r):
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(-40))
    def shape(t):
        t.new_sub_path()
        t.arc(-r * 0.3, 0, r * 0.28, 0, 2 * math.pi)
        D.rrect(t, -r * 0.1, -r * 0.09, r * 0.75, r * 0.18, r * 0.06)
        t.rectangle(r * 0.42, 0, r * 0.12, r * 0.25)
        t.rectangle(r * 0.22, 0, r * 0.1, r * 0.18)
    shape(c)
    c.set_source_rgba(*P.GOLD_DARK)
    c.set_line_width(r * 0.1)
    c.stroke_preserve()
    c.set_source(D.lin(0, -r * 0.3, 0, r * 0.3, [(0, P.GOLD_LIGHT), (1, P.GOLD)]))
    c.fill()
    D.ellipse(c, -r * 0.3, 0, r * 0.11, r * 0.11)
    c.set_source_rgba(*P.GOLD_DARK)
    c.fill()
    c.restore()


def _mail_sym(c, cx, cy, r):
    x, y, w, h = cx - r * 0.55, cy - r * 0.36, r * 1.1, r * 0.72
    D.rrect(c, x, y, w, h, r * 0.08)
    c.set_source_rgba(*D.rgb('#3C6EA8'))
    c.set_line_width(r * 0.08)
    c.stroke_preserve()
    c.set_source(D.lin(0, y, 0, y + h, [(0, (1, 1, 1, 1)), (1, D.rgb('#D3E9F8'))]))
    c.fill()
    c.move_to(x + r * 0.04, y + r * 0.05)
    c.line_to(cx, cy + r * 0.08)
    c.line_to(x + w - r * 0.04, y + r * 0.05)
    c.set_source_rgba(*D.rgb('#3C6EA8'))
    c.stroke()
    D.heart_path(c, cx, cy + r * 0.06, r * 0.14)
    c.set_source_rgba(*P.PINK)
    c.fill()


for _name, _base, _sym in (('setting', P.ICE_DEEP, _gear_sym), ('fb', P.PINK, _gift_sym),
                           ('key', P.PURPLE, _key_sym), ('mail', P.ORANGE, _mail_sym)):
    picture(SEL + _name + '.png', 96, 96)(lambda c, w, h, b=_base, s=_sym: _round_symbol(c, w, h, b, False, s))
    picture(SEL + _name + '_down.png', 96, 96)(lambda c, w, h, b=_base, s=_sym: _round_symbol(c, w, h, b, True, s))


@picture(SEL + 'curlevel_icon.png', 100, 124)
def curlevel_icon(c, w, h):
    """Marker over the next level: the penguin in a map pin (its anchor is
    the bottom centre, where the pin's point is)."""
    cx, cy, r = w / 2, w * 0.46, w * 0.42
    def pin(t):
        t.new_sub_path()
        t.arc(cx, cy, r, math.radians(140), math.radians(40))
        t.line_to(cx, h - 3)
        t.close_path()
    D.shadow(c, w, h, pin, blur=3, dy=3, color=(0, 0.05, 0.25, 0.45))
    pin(c)
    c.set_source_rgba(*P.PINK_DARK)
    c.fill()
    c.save()
    c.translate(0, -2)
    c.translate(cx, cy)
    c.scale(0.9, 0.9)
    c.translate(-cx, -cy)
    pin(c)
    c.restore()
    c.set_source(D.lin(0, 0, 0, h, [(0, P.PINK_LIGHT), (1, P.PINK)]))
    c.fill()
    D.ellipse(c, cx, cy - 1, r * 0.74, r * 0.74)
    c.set_source(D.rad(cx, cy - r * 0.3, 2, r * 0.8, [(0, (1, 1, 1, 1)), (1, D.rgb('#CDEBFF'))]))
    c.fill()
    c.save()
    D.ellipse(c, cx, cy - 1, r * 0.74, r * 0.74)
    c.clip()
    I.penguin(c, cx, cy + r * 0.28, r * 1.5, 'happy', scarf=False)
    c.restore()
    D.ellipse(c, cx - r * 0.45, cy - r * 0.6, r * 0.22, r * 0.12)
    c.set_source_rgba(1, 1, 1, 0.6)
    c.fill()


def _level_icon(c, w, h, k, state):
    base = MODE_COLOURS[k] if state != 'locked' else D.rgb('#A7B3C0')
    cx, cy, r = C.round_button(c, w, base, state == 'down', margin=6)
    # inner ring of the candy
    c.arc(cx, cy, r * 0.78, 0, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 0.45)
    c.set_line_width(2.5)
    c.stroke()
    # a small mode badge at the lower right, the number is written on top
    bx, by, br = cx + r * 0.62, cy + r * 0.62, r * 0.34
    D.ellipse(c, bx, by, br, br)
    c.set_source_rgba(*D.darken(base, 0.35))
    c.fill()
    D.ellipse(c, bx, by, br * 0.85, br * 0.85)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    mode_symbol(c, k, bx, by, br * 1.6)
    if state == 'locked':
        lx, ly = cx, cy - r * 0.05
        c.arc(lx, ly - r * 0.14, r * 0.22, math.pi, 2 * math.pi)
        c.set_source_rgba(*D.rgb('#4E5A68'))
        c.set_line_width(r * 0.12)
        c.stroke()
        D.rrect(c, lx - r * 0.34, ly - r * 0.14, r * 0.68, r * 0.5, r * 0.1)
        c.set_source(D.lin(0, ly - r * 0.14, 0, ly + r * 0.36, [(0, P.GOLD_LIGHT), (1, P.GOLD_DARK)]))
        c.fill()
        D.ellipse(c, lx, ly + r * 0.08, r * 0.07, r * 0.07)
        c.set_source_rgba(*D.rgb('#6A4A10'))
        c.fill()


for _k in range(4):
    for _state, _suffix in (('normal', ''), ('down', '_down'), ('locked', '_locked')):
        picture(SEL + 'level_icon/level_icon_%d%s.png' % (_k, _suffix), 92, 92)(
            lambda c, w, h, k=_k, s=_state: _level_icon(c, w, h, k, s))


@picture(SEL + 'level_icon/effect.png', 170, 170)
def level_effect(c, w, h):
    c.set_source(D.rad(w / 2, h / 2, w * 0.25, w / 2, [(0, (1, 1, 0.8, 0.0)), (0.35, (1, 1, 0.75, 0.85)),
                                                       (1, (1, 0.85, 0.4, 0))]))
    c.paint()
    for i in range(8):
        a = i * math.pi / 4
        C.sparkle(c, w / 2 + w * 0.38 * math.cos(a), h / 2 + h * 0.38 * math.sin(a), 9 if i % 2 else 6)


NXT = SEL + 'next_level/paopao/'


@picture(NXT + 'ufo.png', 150, 100)
def ufo(c, w, h):
    cx, cy = w / 2, h * 0.55
    D.ellipse(c, cx, cy - h * 0.12, w * 0.2, h * 0.26)
    c.set_source(D.rad(cx - 6, cy - h * 0.25, 2, w * 0.22, [(0, (1, 1, 1, 0.95)), (1, (0.6, 0.9, 1, 0.6))]))
    c.fill()
    I.penguin(c, cx, cy - h * 0.14, h * 0.42, 'happy', scarf=False)
    D.ellipse(c, cx, cy + h * 0.06, w * 0.46, h * 0.16)
    c.set_source(D.lin(0, cy - h * 0.1, 0, cy + h * 0.22, [(0, D.rgb('#E0E8F2')), (1, D.rgb('#7C8FAE'))]))
    c.fill()
    for i in range(5):
        D.ellipse(c, cx - w * 0.32 + i * w * 0.16, cy + h * 0.08, 5, 5)
        c.set_source_rgba(*[P.PINK, P.GOLD, P.GREEN, P.ICE, P.PURPLE][i])
        c.fill()


@picture(NXT + 'ufol.png', 150, 150)
def ufol(c, w, h):
    c.move_to(w * 0.35, 0)
    c.line_to(w * 0.65, 0)
    c.line_to(w * 0.98, h)
    c.line_to(w * 0.02, h)
    c.close_path()
    c.set_source(D.lin(0, 0, 0, h, [(0, (1, 1, 0.8, 0.85)), (1, (1, 1, 0.8, 0))]))
    c.fill()


@picture(SEL + 'permanently_life.png', 200, 190)
def permanently_life(c, w, h):
    D.shadow(c, w, h, lambda t: D.heart_path(t, w / 2, h / 2 + 4, w * 0.44), blur=5, dy=4, color=(0.4, 0, 0.1, 0.4))
    I.heart(c, w / 2, h / 2, w * 0.44)
    # infinity sign across the heart
    def inf(t):
        cx, cy, a = w / 2, h * 0.47, w * 0.2
        t.move_to(cx, cy)
        t.curve_to(cx + a * 0.5, cy - a * 0.8, cx + a * 1.4, cy - a * 0.6, cx + a * 1.3, cy)
        t.curve_to(cx + a * 1.4, cy + a * 0.6, cx + a * 0.5, cy + a * 0.8, cx, cy)
        t.curve_to(cx - a * 0.5, cy - a * 0.8, cx - a * 1.4, cy - a * 0.6, cx - a * 1.3, cy)
        t.curve_to(cx - a * 1.4, cy + a * 0.6, cx - a * 0.5, cy + a * 0.8, cx, cy)
        t.set_line_width(w * 0.07)
    inf(c)
    c.set_source_rgba(*D.rgb('#8E1030'))
    c.set_line_width(w * 0.11)
    c.stroke()
    inf(c)
    c.set_source_rgba(1, 1, 1, 1)
    c.stroke()


MAIN = 'Glacey_res/pic/ui/mainmenu/'


@picture(MAIN + 'bt_play.png', 300, 124)
def bt_play(c, w, h):
    # the caption is a separate picture (text_play.png) laid on top
    C.pill_button(c, w, h, P.GREEN, margin=8)


@picture(MAIN + 'bt_play_down.png', 300, 124)
def bt_play_down(c, w, h):
    C.pill_button(c, w, h, P.GREEN, pressed=True, margin=8)
