"""Pictures of the game screen: goal and moves panels, booster bar, the
mascot's stage per level mode, star marks, pause button, win shines."""
import math

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from .dialog import mode_symbol
from .registry import picture

GAME = 'Glacey_res/pic/ui/game/'


def frosted_card(c, w, h, r, base, m=6):
    D.shadow(c, w, h, lambda t: D.rrect(t, m, m, w - 2 * m, h - 2 * m, r), blur=m, dy=m * 0.6,
             color=(0.02, 0.12, 0.35, 0.45))
    D.rrect(c, m, m, w - 2 * m, h - 2 * m, r)
    c.set_source_rgba(*D.darken(base, 0.35))
    c.fill()
    D.rrect(c, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r - 3)
    c.set_source(D.lin(0, m, 0, h - m, [(0, D.lighten(base, 0.75)), (0.5, D.lighten(base, 0.45)), (1, D.lighten(base, 0.2))]))
    c.fill()
    D.gloss(c, m + 8, m + 6, w - 2 * m - 16, h - 2 * m, r * 0.7, 0.6, 0.35)
    D.rrect(c, m + 3, m + 3, w - 2 * m - 6, h - 2 * m - 6, r - 3)
    c.set_source_rgba(1, 1, 1, 0.6)
    c.set_line_width(2)
    c.stroke()


@picture(GAME + 'goal_back.png', 170, 190)
def goal_back(c, w, h):
    frosted_card(c, w, h, 26, P.ICE_DEEP)
    C.inset(c, 16, 40, w - 32, h - 56, 18, base=D.rgb('#CBEBFF'))
    I.snow_cap(c, 10, 6, w - 20, bumps=4, depth=9)


@picture(GAME + 'moves_back.png', 140, 170)
def moves_back(c, w, h):
    frosted_card(c, w, h, 26, P.PURPLE)
    C.inset(c, 16, 22, w - 32, h - 40, 18, base=D.rgb('#E4D2FF'))


@picture(GAME + 'booster_back.png', 547, 150)
def booster_back(c, w, h):
    frosted_card(c, w, h, 40, P.ICE_DEEP, m=8)
    I.snow_cap(c, 16, 8, w - 32, bumps=9, depth=11)


def _stage(c, w, h, k):
    base = [P.PINK, P.ORANGE, P.ICE_DEEP, P.PURPLE][k]
    m = 6
    r = 34
    D.shadow(c, w, h, lambda t: D.rrect(t, m, m, w - 2 * m, h - 2 * m, r), blur=6, dy=4, color=(0.02, 0.1, 0.3, 0.45))
    D.rrect(c, m, m, w - 2 * m, h - 2 * m, r)
    c.set_source_rgba(*D.darken(base, 0.35))
    c.fill()
    D.rrect(c, m + 4, m + 4, w - 2 * m - 8, h - 2 * m - 8, r - 4)
    c.set_source(D.lin(0, 0, 0, h, [(0, D.lighten(base, 0.35)), (1, D.darken(base, 0.1))]))
    c.fill()
    # the window onto the mascot's icy scene
    ix, iy, iw, ih = m + 14, m + 14, w - 2 * m - 28, h - 2 * m - 28
    D.rrect(c, ix, iy, iw, ih, r - 14)
    sky = [('#FFE3F1', '#FFB3D6'), ('#FFF1D6', '#FFC98A'), ('#D9F6FF', '#7FD0FF'), ('#E6DAFF', '#8C6AD8')][k]
    c.set_source(D.lin(0, iy, 0, iy + ih, [(0, D.rgb(sky[0])), (1, D.rgb(sky[1]))]))
    c.fill()
    c.save()
    D.rrect(c, ix, iy, iw, ih, r - 14)
    c.clip()
    # soft snowy hills and flakes
    D.ellipse(c, ix + iw * 0.25, iy + ih * 1.05, iw * 0.45, ih * 0.3)
    D.ellipse(c, ix + iw * 0.8, iy + ih * 1.08, iw * 0.45, ih * 0.33)
    c.set_source_rgba(1, 1, 1, 0.95)
    c.fill()
    for j in range(9):
        fx = ix + iw * ((j * 37) % 100) / 100
        fy = iy + ih * ((j * 53 + 11) % 80) / 100
        D.snowflake(c, fx, fy, 5 + j % 3 * 2, 1.6, (1, 1, 1, 0.7))
    # faded mode symbols in the corners
    c.push_group()
    mode_symbol(c, k, ix + 26, iy + 24, 40)
    mode_symbol(c, k, ix + iw - 26, iy + 24, 40)
    c.pop_group_to_source()
    c.paint_with_alpha(0.45)
    c.restore()
    D.rrect(c, ix, iy, iw, ih, r - 14)
    c.set_source_rgba(*D.darken(base, 0.4))
    c.set_line_width(3)
    c.stroke()
    # candy studs on the frame
    for (sx, sy) in ((m + 7, h / 2), (w - m - 7, h / 2), (w / 2, m + 7)):
        D.ellipse(c, sx, sy, 6, 6)
        c.set_source(D.rad(sx - 2, sy - 2, 0, 7, [(0, (1, 1, 1, 1)), (1, D.lighten(base, 0.3))]))
        c.fill()
    I.snow_cap(c, m + 10, m - 2, w - 2 * m - 20, bumps=6, depth=9)


for _k in range(4):
    picture(GAME + 'board%d.png' % (_k + 1), 280, 176)(lambda c, w, h, k=_k: _stage(c, w, h, k))


def _pause(c, w, h, pressed):
    cx, cy, r = C.round_button(c, w, P.ICE_DEEP, pressed)
    def sym(t):
        D.rrect(t, cx - r * 0.36, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.1)
        D.rrect(t, cx + r * 0.1, cy - r * 0.42, r * 0.26, r * 0.84, r * 0.1)
        t.fill()
    D.shadow(c, w, h, sym, blur=2, dy=2, color=(0, 0.1, 0.35, 0.6))
    c.set_source_rgba(1, 1, 1, 1)
    sym(c)


@picture(GAME + 'button_pause.png', 80, 80)
def button_pause(c, w, h):
    _pause(c, w, h, False)


@picture(GAME + 'button_pause_down.png', 80, 80)
def button_pause_down(c, w, h):
    _pause(c, w, h, True)


@picture(GAME + 'game_star.png', 56, 54)
def game_star(c, w, h):
    D.shadow(c, w, h, lambda t: D.star_path(t, w / 2, h / 2 + 2, w * 0.44, w * 0.22, round_=0.18), blur=2, dy=2,
             color=(0.5, 0.25, 0, 0.45))
    I.star(c, w / 2, h / 2 + 1, w * 0.42)


@picture(GAME + 'game_star_back.png', 56, 54)
def game_star_back(c, w, h):
    I.star(c, w / 2, h / 2 + 1, w * 0.42, 'empty')


def _shine(c, w, h, n, col, width):
    C.rays(c, w, h, n, col, col[:3] + (0,), width=width)
    c.set_source(D.rad(w / 2, h / 2, 0, w * 0.3, [(0, col[:3] + (0.6,)), (1, col[:3] + (0,))]))
    c.paint()


@picture(GAME + 'shine1.png', 512, 512)
def shine1(c, w, h):
    _shine(c, w, h, 12, (1, 0.95, 0.6, 0.85), 0.55)


@picture(GAME + 'shine2.png', 512, 512)
def shine2(c, w, h):
    _shine(c, w, h, 18, (1, 1, 1, 0.6), 0.3)
