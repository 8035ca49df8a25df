"""Pictures of the dialogs: panel, title ribbon pieces, buttons, stars,
hearts, check boxes, and the lettering pictures."""
import math

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from . import text as T
from .registry import picture

DLG = 'Glacey_res/pic/ui/dialog/'


@picture(DLG + 'start_bg.png', 560, 544)
def start_bg(c, w, h):
    # Scaled 2.2 it is also the loading screen backdrop: the rim falls
    # outside the screen and the snowy inside fills it.
    C.panel(c, w, h, r=46, rim=16)


# The title ribbon is three pieces laid side by side and stretched: caps
# 42 px wide, a 64 px middle that must tile seamlessly.
TITLE_H = 141


def _title_band(c, x0, x1, w_total, h, left_round, right_round):
    top, bot = 10, h - 14
    bh = bot - top
    rx = 40
    c.new_path()
    if left_round:
        c.move_to(x0 + rx, top)
    else:
        c.move_to(x0 - 1, top)
    if right_round:
        c.line_to(x1 - rx, top)
        c.curve_to(x1 - rx * 0.1, top, x1, top + bh * 0.25, x1, top + bh * 0.5)
        c.curve_to(x1, top + bh * 0.75, x1 - rx * 0.1, bot, x1 - rx, bot)
    else:
        c.line_to(x1 + 1, top)
        c.line_to(x1 + 1, bot)
    if left_round:
        c.line_to(x0 + rx, bot)
        c.curve_to(x0 + rx * 0.1, bot, x0, top + bh * 0.75, x0, top + bh * 0.5)
        c.curve_to(x0, top + bh * 0.25, x0 + rx * 0.1, top, x0 + rx, top)
    else:
        c.line_to(x0 - 1, bot)
    c.close_path()


def _title_piece(c, w, h, left_round, right_round):
    def shape(t):
        _title_band(t, 0, w, w, h, left_round, right_round)
    # shadow band below (kept uniform horizontally so the middle tiles)
    c.save()
    c.translate(0, 6)
    shape(c)
    c.set_source_rgba(0.45, 0.05, 0.25, 0.35)
    c.fill()
    c.restore()
    shape(c)
    c.set_source_rgba(*D.rgb('#A3185C'))
    c.fill()
    c.save()
    c.translate(0 if not left_round else 5, 5)
    c.scale((w - (5 if left_round else 0) - (5 if right_round else 0)) / w if (left_round or right_round) else 1,
            (h - 10) / h)
    shape(c)
    c.restore()
    c.set_source(D.lin(0, 12, 0, h - 16, [(0, D.rgb('#FFB0D8')), (0.45, D.rgb('#FF5FA8')),
                                           (1, D.rgb('#D62F80'))]))
    c.fill()
    c.save()
    shape(c)
    c.clip()
    c.rectangle(0, 14, w, (h - 28) * 0.38)
    c.set_source(D.lin(0, 14, 0, 14 + (h - 28) * 0.38, [(0, (1, 1, 1, 0.6)), (1, (1, 1, 1, 0.08))]))
    c.fill()
    c.set_dash([9, 7], 0)
    c.set_source_rgba(1, 1, 1, 0.55)
    c.set_line_width(2.5)
    for yy in (22, h - 27):
        c.move_to(-8 if not left_round else 30, yy)
        c.line_to(w + 8 if not right_round else w - 30, yy)
    c.stroke()
    c.restore()


@picture(DLG + 'title_left.png', 42, TITLE_H)
def title_left(c, w, h):
    c.save()
    c.scale(1, 1)
    # draw a wider cap and keep its left 42 px so the curve matches the band
    _title_piece(c, 84, h, True, False)
    c.restore()


@picture(DLG + 'title_center.png', 64, TITLE_H)
def title_center(c, w, h):
    _title_piece(c, w, h, False, False)


@picture(DLG + 'title_right.png', 42, TITLE_H)
def title_right(c, w, h):
    c.translate(-42, 0)
    _title_piece(c, 84, h, False, True)


@picture(DLG + 'banner_line.png', 496, 10)
def banner_line(c, w, h):
    g = D.lin(0, 0, w, 0, [(0, (0.3, 0.6, 0.85, 0)), (0.15, (0.3, 0.6, 0.85, 0.8)),
                           (0.85, (0.3, 0.6, 0.85, 0.8)), (1, (0.3, 0.6, 0.85, 0))])
    D.rrect(c, 2, 2, w - 4, 4, 2)
    c.set_source(g)
    c.fill()
    g2 = D.lin(0, 0, w, 0, [(0, (1, 1, 1, 0)), (0.15, (1, 1, 1, 0.95)), (0.85, (1, 1, 1, 0.95)), (1, (1, 1, 1, 0))])
    D.rrect(c, 2, 6, w - 4, 2.5, 1.2)
    c.set_source(g2)
    c.fill()


def _cross(t, cx, cy, r, wdt):
    t.set_line_width(wdt)
    t.move_to(cx - r, cy - r)
    t.line_to(cx + r, cy + r)
    t.move_to(cx + r, cy - r)
    t.line_to(cx - r, cy + r)


def _close(c, w, h, pressed):
    cx, cy, r = C.round_button(c, w, D.rgb('#FF4F8B'), pressed)
    def sym(t):
        _cross(t, cx, cy, r * 0.38, r * 0.3)
        t.stroke()
    D.shadow(c, w, h, sym, blur=2, dy=2, color=(0.4, 0, 0.15, 0.6))
    c.set_source_rgba(1, 1, 1, 1)
    sym(c)


@picture(DLG + 'button_close.png', 74, 74)
def button_close(c, w, h):
    _close(c, w, h, False)


@picture(DLG + 'button_close_down.png', 74, 74)
def button_close_down(c, w, h):
    _close(c, w, h, True)


def _replay_arrow(t, cx, cy, r):
    t.set_line_width(r * 0.24)
    t.arc(cx, cy, r * 0.5, math.radians(-60), math.radians(220))
    t.stroke()
    a = math.radians(-60)
    ax, ay = cx + r * 0.5 * math.cos(a), cy + r * 0.5 * math.sin(a)
    t.move_to(ax + r * 0.32, ay - r * 0.05)
    t.line_to(ax - r * 0.22, ay - r * 0.28)
    t.line_to(ax - r * 0.02, ay + r * 0.3)
    t.close_path()
    t.fill()


def _replay(c, w, h, pressed):
    cx, cy, r = C.round_button(c, w, P.GREEN, pressed)
    f = lambda t: _replay_arrow(t, cx, cy, r)
    D.shadow(c, w, h, f, blur=2, dy=2, color=(0, 0.25, 0, 0.6))
    c.set_source_rgba(1, 1, 1, 1)
    f(c)


@picture(DLG + 'button_replay.png', 110, 110)
def button_replay(c, w, h):
    _replay(c, w, h, False)


@picture(DLG + 'button_replay_down.png', 110, 110)
def button_replay_down(c, w, h):
    _replay(c, w, h, True)


@picture(DLG + 'button_spin.png', 260, 96)
def button_spin(c, w, h):
    # the wide purple action button; the layout writes its caption on it
    C.pill_button(c, w, h, P.PURPLE)


def _check_box(c, w, h, ticked):
    x, y, bw, bh = 6, 5, w - 12, h - 12
    D.shadow(c, w, h, lambda t: D.rrect(t, x, y, bw, bh, 16), blur=3, dy=3, color=(0, 0.1, 0.3, 0.35))
    D.glossy_box(c, x, y, bw, bh, 16, D.rgb('#FFFFFF') if not ticked else D.rgb('#FF8CC0'),
                 rim=D.rgb('#3C8BCB') if not ticked else P.PINK_DARK, rim_w=4, gloss_a=0.4)
    if not ticked:
        C.inset(c, x + 10, y + 10, bw - 20, bh - 20, 10, base=D.rgb('#BFE3FA'))
    else:
        cx, cy = w / 2, h / 2 - 1
        f = lambda t: (_cross(t, cx, cy, bh * 0.22, bh * 0.16), t.stroke())
        D.shadow(c, w, h, f, blur=2, dy=2, color=(0.4, 0, 0.15, 0.6))
        c.set_source_rgba(1, 1, 1, 1)
        f(c)


@picture(DLG + 'check1.png', 84, 76)
def check1(c, w, h):
    _check_box(c, w, h, False)


@picture(DLG + 'check2.png', 84, 76)
def check2(c, w, h):
    _check_box(c, w, h, True)


@picture(DLG + 'coin_slot.png', 220, 64)
def coin_slot(c, w, h):
    C.inset(c, 4, 4, w - 8, h - 8, (h - 8) / 2, base=D.rgb('#2F6FB0'))
    I.coin(c, h / 2 + 2, h / 2, h * 0.36)


@picture(DLG + 'continue_back.png', 470, 210)
def continue_back(c, w, h):
    C.inset(c, 4, 4, w - 8, h - 8, 30, base=D.rgb('#A7DCFA'))
    C.rays(c, w, h, 14, (1, 1, 1, 0.35), (1, 1, 1, 0))
    T.candy(c, '+5', 86, w * 0.3, h * 0.5, P.GOLD_LIGHT, P.ORANGE, P.GOLD_DARK, canvas=(w, h))
    I.sundae(c, w * 0.7, h * 0.5, h * 0.8)


MODE_COLOURS = [P.PINK, P.ORANGE, P.ICE_DEEP, P.PURPLE]


def mode_symbol(c, k, cx, cy, s):
    """Symbol of a level mode: 0 collect (candy), 1 cake, 2 fish, 3 boss."""
    if k == 0:
        D.ellipse(c, cx, cy, s * 0.3, s * 0.3)
        c.set_source(D.rad(cx - s * 0.1, cy - s * 0.1, 0, s * 0.35, [(0, D.rgb('#FFB6D9')), (1, D.rgb('#F0338A'))]))
        c.fill()
        for sg in (-1, 1):
            c.move_to(cx + sg * s * 0.28, cy)
            c.line_to(cx + sg * s * 0.5, cy - s * 0.17)
            c.line_to(cx + sg * s * 0.5, cy + s * 0.17)
            c.close_path()
            c.set_source_rgba(*D.rgb('#F0338A'))
            c.fill()
        c.save()
        D.ellipse(c, cx, cy, s * 0.3, s * 0.3)
        c.clip()
        c.set_source_rgba(1, 1, 1, 0.75)
        c.set_line_width(s * 0.07)
        for i in (-1, 0, 1):
            c.move_to(cx - s * 0.4 + i * s * 0.2, cy + s * 0.4)
            c.line_to(cx + s * 0.1 + i * s * 0.2, cy - s * 0.4)
        c.stroke()
        c.restore()
    elif k == 1:
        x, y, w, h = cx - s * 0.34, cy - s * 0.12, s * 0.68, s * 0.4
        D.rrect(c, x, y, w, h, s * 0.06)
        c.set_source(D.lin(0, y, 0, y + h, [(0, D.rgb('#FFE2B8')), (1, D.rgb('#D9893A'))]))
        c.fill()
        c.rectangle(x, y + h * 0.45, w, h * 0.14)
        c.set_source_rgba(*D.rgb('#FF6FA8'))
        c.fill()
        c.move_to(x - s * 0.02, y + s * 0.04)
        for i in range(5):
            c.curve_to(x + w * (i + 0.2) / 5, y + s * 0.14, x + w * (i + 0.8) / 5, y + s * 0.14, x + w * (i + 1) / 5 + (s * 0.02 if i == 4 else 0), y + s * 0.04)
        c.line_to(x + w + s * 0.02, y - s * 0.04)
        c.curve_to(x + w, y - s * 0.1, x, y - s * 0.1, x - s * 0.02, y - s * 0.04)
        c.close_path()
        c.set_source_rgba(1, 1, 1, 1)
        c.fill()
        D.ellipse(c, cx, y - s * 0.12, s * 0.08, s * 0.08)
        c.set_source_rgba(*D.rgb('#E8203C'))
        c.fill()
    elif k == 2:
        c.move_to(cx - s * 0.38, cy)
        c.curve_to(cx - s * 0.2, cy - s * 0.3, cx + s * 0.22, cy - s * 0.28, cx + s * 0.28, cy)
        c.curve_to(cx + s * 0.22, cy + s * 0.28, cx - s * 0.2, cy + s * 0.3, cx - s * 0.38, cy)
        c.close_path()
        c.set_source(D.lin(0, cy - s * 0.3, 0, cy + s * 0.3, [(0, D.rgb('#9FF0FF')), (1, D.rgb('#1E8FD8'))]))
        c.fill()
        c.move_to(cx + s * 0.22, cy)
        c.line_to(cx + s * 0.46, cy - s * 0.2)
        c.line_to(cx + s * 0.42, cy)
        c.line_to(cx + s * 0.46, cy + s * 0.2)
        c.close_path()
        c.set_source_rgba(*D.rgb('#1E8FD8'))
        c.fill()
        D.ellipse(c, cx - s * 0.2, cy - s * 0.05, s * 0.05, s * 0.05)
        c.set_source_rgba(0.1, 0.1, 0.2, 1)
        c.fill()
    else:
        # snowman boss head
        D.ellipse(c, cx, cy + s * 0.1, s * 0.3, s * 0.28)
        c.set_source(D.rad(cx - s * 0.1, cy, 0, s * 0.35, [(0, (1, 1, 1, 1)), (1, D.rgb('#B9DDF5'))]))
        c.fill()
        c.rectangle(cx - s * 0.24, cy - s * 0.26, s * 0.48, s * 0.1)
        c.rectangle(cx - s * 0.15, cy - s * 0.48, s * 0.3, s * 0.24)
        c.set_source_rgba(*D.rgb('#2A1F4A'))
        c.fill()
        c.set_source_rgba(0.1, 0.1, 0.2, 1)
        c.set_line_width(s * 0.05)
        for sg in (-1, 1):
            c.move_to(cx + sg * s * 0.05, cy - s * 0.02)
            c.line_to(cx + sg * s * 0.18, cy - s * 0.08)
        c.stroke()
        for sg in (-1, 1):
            D.ellipse(c, cx + sg * s * 0.11, cy + s * 0.03, s * 0.04, s * 0.04)
            c.fill()
        c.move_to(cx, cy + s * 0.1)
        c.line_to(cx + s * 0.2, cy + s * 0.15)
        c.line_to(cx, cy + s * 0.18)
        c.close_path()
        c.set_source_rgba(*D.rgb('#FF8A1F'))
        c.fill()


def mode_badge(c, w, h, k, grey=False):
    cx, cy, r = C.round_button(c, w, D.rgb('#C9D3DD') if grey else D.lighten(MODE_COLOURS[k], 0.55))
    mode_symbol(c, k, cx, cy, r * 1.35)
    if grey:
        D.ellipse(c, cx, cy, r, r)
        c.set_source_rgba(0.55, 0.6, 0.68, 0.45)
        c.fill()


for _k in range(4):
    picture(DLG + 'normal_icon%d.png' % (_k + 1), 120, 120)(lambda c, w, h, k=_k: mode_badge(c, w, h, k))

    def _failed(c, w, h, k=_k):
        mode_badge(c, w, h, k, grey=True)
        D.ellipse(c, w * 0.76, h * 0.74, w * 0.2, w * 0.2)
        c.set_source_rgba(*D.rgb('#E8203C'))
        c.fill_preserve()
        c.set_source_rgba(1, 1, 1, 1)
        c.set_line_width(3)
        c.stroke()
        _cross(c, w * 0.76, h * 0.74, w * 0.08, w * 0.05)
        c.stroke()
    picture(DLG + 'failed_icon%d.png' % (_k + 1), 120, 120)(_failed)

BOOSTER_DRAW = [I.hammer, I.bomb, I.shovel, I.rainbow, I.sundae]
for _k in range(5):
    def _icon(c, w, h, k=_k):
        cx, cy, r = C.round_button(c, w, D.rgb('#BFE6FF'))
        BOOSTER_DRAW[k](c, cx, cy, r * 1.5)
    picture(DLG + 'icon%d.png' % (_k + 1), 100, 100)(_icon)


def _tick(t, cx, cy, s):
    t.set_line_width(s * 0.22)
    t.move_to(cx - s * 0.45, cy)
    t.line_to(cx - s * 0.12, cy + s * 0.32)
    t.line_to(cx + s * 0.48, cy - s * 0.35)
    t.stroke()


@picture(DLG + 'flag_yes.png', 72, 72)
def flag_yes(c, w, h):
    cx, cy, r = C.round_button(c, w, P.GREEN)
    f = lambda t: _tick(t, cx, cy, r)
    D.shadow(c, w, h, f, blur=2, dy=2, color=(0, 0.3, 0, 0.6))
    c.set_source_rgba(1, 1, 1, 1)
    f(c)


@picture(DLG + 'flag_no.png', 72, 72)
def flag_no(c, w, h):
    cx, cy, r = C.round_button(c, w, P.RED)
    f = lambda t: (_cross(t, cx, cy, r * 0.36, r * 0.26), t.stroke())
    D.shadow(c, w, h, f, blur=2, dy=2, color=(0.4, 0, 0, 0.6))
    c.set_source_rgba(1, 1, 1, 1)
    f(c)


@picture(DLG + 'gold_star.png', 110, 110)
def gold_star(c, w, h):
    D.shadow(c, w, h, lambda t: D.star_path(t, w / 2, h / 2 + 3, w * 0.45, w * 0.23, round_=0.18), blur=4, dy=3,
             color=(0.5, 0.25, 0, 0.4))
    I.star(c, w / 2, h / 2 + 3, w * 0.44)


@picture(DLG + 'hand.png', 96, 120)
def hand(c, w, h):
    """Tutorial pointer: a white mitten hand pointing up-left."""
    def shape(t):
        t.save()
        t.translate(w * 0.55, h * 0.58)
        t.rotate(math.radians(-20))
        D.rrect(t, -w * 0.11, -h * 0.5, w * 0.22, h * 0.5, w * 0.11)
        D.rrect(t, -w * 0.32, -h * 0.12, w * 0.64, h * 0.5, w * 0.22)
        t.restore()
    D.shadow(c, w, h, shape, blur=4, dy=4, color=(0, 0.1, 0.3, 0.4), spread=3)
    shape(c)
    c.set_source_rgba(*D.rgb('#3C6EA8'))
    c.set_line_width(6)
    c.stroke_preserve()
    c.set_source(D.lin(0, 0, w, 0, [(0, (1, 1, 1, 1)), (1, D.rgb('#D3E9F8'))]))
    c.fill()
    c.save()
    c.translate(w * 0.55, h * 0.58)
    c.rotate(math.radians(-20))
    c.set_source_rgba(*D.rgb('#9CC4E4'))
    c.set_line_width(2.5)
    for dx in (-0.12, 0.02, 0.16):
        c.move_to(w * dx, -h * 0.1)
        c.line_to(w * dx, h * 0.02)
    c.stroke()
    D.rrect(c, -w * 0.34, h * 0.3, w * 0.68, h * 0.12, w * 0.05)
    c.set_source_rgba(*P.PINK)
    c.fill()
    c.restore()


@picture(DLG + 'heart.png', 70, 64)
def heart_pic(c, w, h):
    D.shadow(c, w, h, lambda t: D.heart_path(t, w / 2, h / 2 + 2, w * 0.42), blur=3, dy=3, color=(0.4, 0, 0.1, 0.35))
    I.heart(c, w / 2, h / 2 + 1, w * 0.41)


@picture(DLG + 'heart_disable.png', 70, 64)
def heart_disable(c, w, h):
    I.heart(c, w / 2, h / 2 + 1, w * 0.41, 'grey')


@picture(DLG + 'heart_back.png', 84, 78)
def heart_back(c, w, h):
    D.heart_path(c, w / 2, h / 2 + 2, w * 0.45)
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#6D2C7E')), (1, D.rgb('#A24C9E'))]))
    c.fill()
    D.heart_path(c, w / 2, h / 2 + 2, w * 0.45)
    c.set_source_rgba(1, 1, 1, 0.6)
    c.set_line_width(2)
    c.stroke()


def _bubble(c, w, h, base):
    x, y, bw, bh = 6, 6, w - 12, h - 26
    def shape(t):
        D.rrect(t, x, y, bw, bh, 26)
        t.move_to(x + 40, y + bh - 2)
        t.line_to(x + 46, h - 4)
        t.line_to(x + 80, y + bh - 2)
        t.close_path()
    D.shadow(c, w, h, shape, blur=4, dy=4, color=(0, 0.1, 0.3, 0.35))
    shape(c)
    c.set_source_rgba(*D.darken(base, 0.35))
    c.set_line_width(6)
    c.stroke_preserve()
    c.set_source(D.lin(0, y, 0, y + bh, [(0, (1, 1, 1, 1)), (1, D.lighten(base, 0.6))]))
    c.fill()
    D.gloss(c, x + 12, y + 6, bw - 24, bh, 20, 0.5, 0.4)


@picture(DLG + 'helpstr_back.png', 480, 150)
def helpstr_back(c, w, h):
    _bubble(c, w, h, P.ICE_DEEP)


for _i, _b in enumerate([P.PINK, P.PURPLE, P.GREEN]):
    picture(DLG + 'helpstr_back%d.png' % (_i + 1), 480, 150)(lambda c, w, h, b=_b: _bubble(c, w, h, b))


def star_row(c, w, h, n):
    """Three star slots, the middle one raised and bigger; n are gold."""
    spots = [(w * 0.2, h * 0.6, h * 0.34, -14), (w * 0.5, h * 0.45, h * 0.42, 0), (w * 0.8, h * 0.6, h * 0.34, 14)]
    for i, (x, y, r, rot) in enumerate(spots):
        if i < n:
            D.shadow(c, w, h, lambda t, x=x, y=y, r=r, rot=rot: D.star_path(t, x, y + 3, r, r * 0.5, rot=-90 + rot, round_=0.18),
                     blur=3, dy=2, color=(0.5, 0.25, 0, 0.4))
        I.star(c, x, y, r, 'gold' if i < n else 'empty', rot=-90 + rot)


for _n in range(4):
    picture(DLG + 'level_star%d.png' % _n, 300, 120)(lambda c, w, h, n=_n: star_row(c, w, h, n))


@picture(DLG + 'light.png', 320, 320)
def light(c, w, h):
    c.set_source(D.rad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 0.85, 0.95)), (0.35, (1, 0.95, 0.6, 0.45)), (1, (1, 0.9, 0.5, 0))]))
    c.paint()
    C.rays(c, w, h, 16, (1, 1, 0.9, 0.55), (1, 1, 0.8, 0))


@picture(DLG + 'line_bar.png', 420, 34)
def line_bar(c, w, h):
    C.inset(c, 2, 2, w - 4, h - 4, (h - 4) / 2, base=D.rgb('#3D7FC0'))


def _loading_scene(c, w, h, k):
    cx, cy = w / 2, h / 2
    D.ellipse(c, cx, cy, w * 0.47, h * 0.47)
    c.set_source(D.rad(cx, cy - h * 0.15, w * 0.05, w * 0.5, [(0, (1, 1, 1, 0.95)), (0.7, (0.85, 0.95, 1, 0.7)), (1, (0.7, 0.88, 1, 0))]))
    c.fill()
    # snow mound
    c.save()
    D.ellipse(c, cx, cy, w * 0.47, h * 0.47)
    c.clip()
    D.ellipse(c, cx, cy + h * 0.42, w * 0.55, h * 0.2)
    c.set_source(D.lin(0, cy + h * 0.25, 0, h, [(0, (1, 1, 1, 1)), (1, D.rgb('#BEE2F8'))]))
    c.fill()
    c.restore()
    props = ['candy', 'gift', 'snowman', 'star']
    prop = props[k]
    if prop == 'snowman':
        I.snowman(c, cx + w * 0.24, cy + h * 0.34, h * 0.54)
    I.penguin(c, cx - (w * 0.06 if prop != 'star' else 0), cy + h * 0.02, h * 0.6,
              'happy' if k % 2 == 0 else 'normal', wave=(k == 3))
    if prop == 'candy':
        mode_symbol(c, 0, cx + w * 0.26, cy + h * 0.18, w * 0.32)
        mode_symbol(c, 0, cx - w * 0.3, cy + h * 0.25, w * 0.22)
    elif prop == 'gift':
        I.gift(c, cx + w * 0.27, cy + h * 0.25, w * 0.22)
    elif prop == 'star':
        for (dx, dy, r) in ((-0.3, -0.2, 0.07), (0.3, -0.25, 0.09), (0.33, 0.1, 0.05), (-0.33, 0.12, 0.05)):
            I.star(c, cx + dx * w, cy + dy * h, r * w)
    for (dx, dy, r) in ((-0.35, -0.3, 14), (0.38, -0.05, 10), (-0.1, -0.4, 9)):
        D.snowflake(c, cx + dx * w, cy + dy * h, r, 3, (1, 1, 1, 0.9))


for _k in range(4):
    picture(DLG + 'loading_icon%d.png' % (_k + 1), 360, 360)(lambda c, w, h, k=_k: _loading_scene(c, w, h, k))


def _big_star(c, w, h, rot, kind):
    cx, cy, r = w / 2, h / 2 + 4, w * 0.44
    if kind == 'gold':
        C.rays(c, w, h, 12, (1, 1, 0.8, 0.35), (1, 1, 0.8, 0))
        D.shadow(c, w, h, lambda t: D.star_path(t, cx, cy + 4, r, r * 0.5, rot=-90 + rot, round_=0.18), blur=5, dy=4,
                 color=(0.5, 0.25, 0, 0.45))
    I.star(c, cx, cy, r, kind, rot=-90 + rot)


for _i, _rot in enumerate((-12, 0, 12)):
    picture(DLG + 'star0%d.png' % _i, 220, 220)(lambda c, w, h, r=_rot: _big_star(c, w, h, r, 'gold'))
    picture(DLG + 'star1%d.png' % _i, 220, 220)(lambda c, w, h, r=_rot: _big_star(c, w, h, r, 'empty'))

PAO = DLG + 'star_light/paopao/'


@picture(PAO + 'c010.png', 128, 128)
def c010(c, w, h):
    c.set_source(D.rad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 1, 1)), (0.25, (1, 0.95, 0.7, 0.8)), (1, (1, 0.8, 0.4, 0))]))
    c.paint()


@picture(PAO + 'ring5.png', 128, 128)
def ring5(c, w, h):
    c.arc(w / 2, h / 2, w * 0.4, 0, 2 * math.pi)
    c.set_line_width(w * 0.08)
    c.set_source_rgba(1, 0.95, 0.7, 0.9)
    c.stroke()
    D.glow(c, w, h, lambda t: (t.arc(w / 2, h / 2, w * 0.4, 0, 2 * math.pi), t.set_line_width(w * 0.06), t.stroke()), 6,
           (1, 0.85, 0.4, 0.8))


@picture(PAO + 's053.png', 64, 64)
def s053(c, w, h):
    C.sparkle(c, w / 2, h / 2, w * 0.48, (1, 1, 0.9, 1))
    D.ellipse(c, w / 2, h / 2, w * 0.1, w * 0.1)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()


@picture(PAO + 's06.png', 64, 64)
def s06(c, w, h):
    c.set_source(D.rad(w / 2, h / 2, 0, w / 2, [(0, (1, 1, 0.9, 0.8)), (1, (1, 0.9, 0.5, 0))]))
    c.paint()
    I.star(c, w / 2, h / 2, w * 0.3)


@picture(DLG + 'stars2.png', 220, 90)
def stars2(c, w, h):
    for (x, y, r) in ((0.22, 0.6, 0.28), (0.5, 0.45, 0.4), (0.78, 0.6, 0.28)):
        I.star(c, w * x, h * y, h * r)
    C.sparkle(c, w * 0.08, h * 0.25, 10)
    C.sparkle(c, w * 0.93, h * 0.3, 8)


@picture(DLG + 'target_bg.png', 470, 140)
def target_bg(c, w, h):
    C.inset(c, 4, 4, w - 8, h - 8, 28, base=D.rgb('#9ED6F7'))


def _lettering(c, w, h, text, size, top, bottom, outline, tracking=0):
    size = T.fit_size(text, size, w - size * 0.5, 1.0, tracking)
    T.candy(c, text, size, w / 2, h / 2, top, bottom, outline, canvas=(w, h), tracking=tracking)


@picture(DLG + 'text_5_left.png', 440, 96)
def text_5_left(c, w, h):
    _lettering(c, w, h, '5 Moves Left!', 58, (1, 1, 1, 1), P.PINK_LIGHT, P.TITLE_OUTLINE)


@picture(DLG + '5_moves_left.png', 560, 190)
def five_moves_left(c, w, h):
    bx, by, bw, bh = C.ribbon(c, w, h, P.PINK)
    T.candy(c, '5 Moves Left!', T.fit_size('5 Moves Left!', 62, bw - 60), w / 2, by + bh / 2, (1, 1, 1, 1),
            P.GOLD_LIGHT, D.rgb('#8E1650'), canvas=(w, h))
    for (x, y, r) in ((0.08, 0.15, 16), (0.93, 0.12, 12), (0.88, 0.82, 9)):
        C.sparkle(c, w * x, h * y, r, (1, 1, 0.85, 1))


@picture(DLG + 'text_glacey.png', 440, 150)
def text_glacey(c, w, h):
    _lettering(c, w, h, 'Glacey', 118, (1, 1, 1, 1), D.rgb('#9FE0FF'), D.rgb('#1E5FB0'), tracking=2)


@picture(DLG + 'text_play.png', 210, 84)
def text_play(c, w, h):
    _lettering(c, w, h, 'Play', 70, (1, 1, 1, 1), P.GOLD_LIGHT, D.rgb('#23661A'))


@picture(DLG + 'text_no_match.png', 480, 110)
def text_no_match(c, w, h):
    _lettering(c, w, h, 'No Matches!', 70, (1, 1, 1, 1), D.rgb('#BFE8FF'), D.rgb('#2060B0'))


@picture(DLG + 'text_win.png', 440, 150)
def text_win(c, w, h):
    _lettering(c, w, h, 'You Win!', 100, P.GOLD_LIGHT, P.ORANGE, P.TITLE_OUTLINE)
