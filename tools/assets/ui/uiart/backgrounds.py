"""Full-screen pictures: title screen, game background, map segments."""
import numpy as np
from PIL import Image


def save_jpeg(surface, path):
    import os
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.flush()
    w, h, st = surface.get_width(), surface.get_height(), surface.get_stride()
    a = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, st)[:, : w * 4].reshape(h, w, 4)
    rgb = a[:, :, [2, 1, 0]].copy()
    Image.fromarray(rgb, 'RGB').save(path, 'JPEG', quality=88, optimize=False, progressive=False)


import json
import math
import os

import cairo

from . import common as C
from . import draw as D
from . import icons as I
from . import palette as P
from . import text as T
from .dialog import mode_symbol
from .registry import picture

BG = 'Glacey_res/pic_bg/'


class Rng:
    """Small LCG so decorations land in the same places on every run."""

    def __init__(self, seed):
        self.s = seed & 0x7fffffff

    def next(self):
        self.s = (self.s * 1103515245 + 12345) & 0x7fffffff
        return self.s / 0x7fffffff

    def uni(self, a, b):
        return a + (b - a) * self.next()


def pine(c, x, y, s, snow=True, col=None):
    """Snowy fir tree standing on (x, y), s = height."""
    col = col or D.rgb('#2E8F7A')
    c.rectangle(x - s * 0.05, y - s * 0.12, s * 0.1, s * 0.14)
    c.set_source_rgba(*D.rgb('#7A4A2A'))
    c.fill()
    for i in range(3):
        ty = y - s * 0.1 - i * s * 0.26
        tw = s * (0.42 - i * 0.1)
        c.move_to(x - tw, ty)
        c.line_to(x, ty - s * 0.42)
        c.line_to(x + tw, ty)
        c.close_path()
        c.set_source(D.lin(x - tw, 0, x + tw, 0, [(0, D.lighten(col, 0.2)), (1, D.darken(col, 0.25))]))
        c.fill()
        if snow:
            c.move_to(x - tw * 0.55, ty - s * 0.18)
            c.line_to(x, ty - s * 0.42)
            c.line_to(x + tw * 0.55, ty - s * 0.18)
            c.curve_to(x + tw * 0.2, ty - s * 0.12, x - tw * 0.2, ty - s * 0.22, x - tw * 0.55, ty - s * 0.18)
            c.set_source_rgba(1, 1, 1, 0.95)
            c.fill()


def candy_cane(c, x, y, s):
    c.save()
    c.set_line_width(s * 0.16)
    c.move_to(x, y)
    c.line_to(x, y - s * 0.7)
    c.arc(x + s * 0.18, y - s * 0.7, s * 0.18, math.pi, 2 * math.pi)
    c.set_source_rgba(1, 1, 1, 1)
    c.stroke_preserve()
    c.set_dash([s * 0.12, s * 0.12])
    c.set_source_rgba(*P.PINK)
    c.stroke()
    c.restore()


def crystal(c, x, y, s, col=None):
    col = col or D.rgb('#8FDCFF')
    for dx, hh, ww in ((-0.22, 0.6, 0.16), (0.2, 0.7, 0.18), (0, 1.0, 0.22)):
        cx = x + dx * s
        c.move_to(cx - ww * s, y)
        c.line_to(cx - ww * s, y - hh * s * 0.75)
        c.line_to(cx, y - hh * s)
        c.line_to(cx + ww * s, y - hh * s * 0.75)
        c.line_to(cx + ww * s, y)
        c.close_path()
        c.set_source(D.lin(cx - ww * s, 0, cx + ww * s, 0, [(0, (1, 1, 1, 0.95)), (0.5, col), (1, D.darken(col, 0.25))]))
        c.fill()


def igloo(c, x, y, s):
    c.arc(x, y, s * 0.5, math.pi, 2 * math.pi)
    c.close_path()
    c.set_source(D.lin(0, y - s * 0.5, 0, y, [(0, (1, 1, 1, 1)), (1, D.rgb('#BFE2F7'))]))
    c.fill()
    c.set_source_rgba(*D.rgb('#9CCBEA'))
    c.set_line_width(2)
    for k in range(1, 4):
        c.arc(x, y, s * 0.5, math.pi + 0.0, 2 * math.pi)
        c.new_path()
        yy = y - s * 0.5 * k / 4
        half = math.sqrt(max(0, (s * 0.5) ** 2 - (y - yy) ** 2))
        c.move_to(x - half, yy)
        c.line_to(x + half, yy)
    c.stroke()
    c.arc(x, y, s * 0.17, math.pi, 2 * math.pi)
    c.close_path()
    c.set_source_rgba(*D.rgb('#2B4F7E'))
    c.fill()


def snow_mound(c, x, y, rx, ry, shade=D.rgb('#D2ECFB')):
    D.ellipse(c, x, y, rx, ry)
    c.set_source(D.lin(0, y - ry, 0, y + ry, [(0, (1, 1, 1, 1)), (1, shade)]))
    c.fill()


def falling_snow(c, w, h, rng, n, rmax=4.0, alpha=0.8):
    for _ in range(n):
        x, y, r = rng.uni(0, w), rng.uni(0, h), rng.uni(1.0, rmax)
        D.ellipse(c, x, y, r, r)
        c.set_source_rgba(1, 1, 1, alpha * rng.uni(0.5, 1.0))
        c.fill()


@picture(BG + 'menu.png', 648, 1022)
def menu(c, w, h):
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#6E7CE8')), (0.35, D.rgb('#8FB8FF')), (0.7, D.rgb('#C6E8FF')),
                                   (1, D.rgb('#E8F7FF'))]))
    c.paint()
    rng = Rng(7)
    # aurora ribbons
    for k, col in enumerate(((0.6, 1.0, 0.85, 0.25), (1.0, 0.6, 0.9, 0.22))):
        c.move_to(-20, 160 + k * 90)
        c.curve_to(w * 0.3, 60 + k * 80, w * 0.6, 300 + k * 60, w + 20, 140 + k * 90)
        c.set_line_width(70)
        c.set_source_rgba(*col)
        c.stroke()
    for _ in range(40):
        x, y = rng.uni(0, w), rng.uni(0, h * 0.5)
        C.sparkle(c, x, y, rng.uni(2, 6), (1, 1, 1, 0.9))
    # far ice mountains
    c.move_to(0, h * 0.62)
    for i, (px, py) in enumerate(((0.12, 0.5), (0.25, 0.58), (0.4, 0.44), (0.55, 0.57), (0.72, 0.47), (0.88, 0.56), (1.0, 0.5))):
        c.line_to(px * w, py * h)
    c.line_to(w, h)
    c.line_to(0, h)
    c.close_path()
    c.set_source(D.lin(0, h * 0.44, 0, h * 0.7, [(0, D.rgb('#E6F4FF')), (1, D.rgb('#9FC9EE'))]))
    c.fill()
    # rolling snow hills
    for k, (yy, shade) in enumerate(((0.7, '#CFE9FB'), (0.8, '#E2F3FF'), (0.9, '#F4FBFF'))):
        c.move_to(0, h * yy)
        c.curve_to(w * 0.3, h * (yy - 0.06), w * 0.6, h * (yy + 0.04), w, h * (yy - 0.03))
        c.line_to(w, h)
        c.line_to(0, h)
        c.close_path()
        c.set_source(D.lin(0, h * (yy - 0.06), 0, h, [(0, (1, 1, 1, 1)), (1, D.rgb(shade))]))
        c.fill()
        if k == 0:
            for x in (40, 110, 540, 610):
                pine(c, x, h * yy + 10, rng.uni(90, 130))
    for x, s in ((70, 60), (590, 70)):
        candy_cane(c, x, h * 0.94, s)
    falling_snow(c, w, h, rng, 140)


@picture(BG + 'mainpic.png', 640, 640)
def mainpic(c, w, h):
    cx, cy = w / 2, h / 2
    # glow behind the hero
    c.set_source(D.rad(cx, cy, 20, w * 0.5, [(0, (1, 1, 1, 0.9)), (0.6, (0.85, 0.95, 1, 0.5)), (1, (0.8, 0.9, 1, 0))]))
    c.paint()
    C.rays(c, w, h, 16, (1, 1, 1, 0.35), (1, 1, 1, 0))
    snow_mound(c, cx, h * 0.86, w * 0.46, h * 0.1)
    crystal(c, w * 0.16, h * 0.86, 120)
    crystal(c, w * 0.86, h * 0.87, 90, D.rgb('#C8A8FF'))
    I.snowman(c, w * 0.8, h * 0.88, 330)
    I.penguin(c, cx - 30, h * 0.5, 420, 'happy', wave=True)
    mode_symbol(c, 0, w * 0.2, h * 0.7, 130)
    mode_symbol(c, 0, w * 0.36, h * 0.86, 90)
    I.gift(c, w * 0.62, h * 0.86, 90)
    for (x, y, r) in ((0.12, 0.2, 26), (0.85, 0.25, 30), (0.7, 0.1, 18)):
        I.star(c, w * x, h * y, r)


@picture(BG + 'maintitle.png', 580, 270)
def maintitle(c, w, h):
    cx, cy = w / 2, h * 0.52
    size = 150
    def letters(t):
        T.path(t, 'Glacey', size, cx, cy, tracking=4)
    D.shadow(c, w, h, lambda t: (letters(t), t.set_line_width(44), t.stroke_preserve()), blur=8, dy=8,
             color=(0.1, 0.05, 0.35, 0.45))
    letters(c)
    c.set_line_width(44)
    c.set_source_rgba(*D.rgb('#1E4FA0'))
    c.stroke_preserve()
    c.set_line_width(30)
    c.set_source_rgba(*P.PINK)
    c.stroke_preserve()
    c.set_line_width(12)
    c.set_source_rgba(1, 1, 1, 1)
    c.stroke_preserve()
    ch = T.cap_height(size)
    c.set_source(D.lin(0, cy - ch * 0.6, 0, cy + ch * 0.6, [(0, D.rgb('#FFFFFF')), (0.45, D.rgb('#BDEBFF')),
                                                            (1, D.rgb('#3FA9FF'))]))
    c.fill()
    c.save()
    letters(c)
    c.clip()
    c.rectangle(0, cy - ch, w, ch * 0.9)
    c.set_source(D.lin(0, cy - ch * 0.7, 0, cy - ch * 0.05, [(0, (1, 1, 1, 0.9)), (1, (1, 1, 1, 0))]))
    c.fill()
    c.restore()
    # snow on the top edge of every letter: the glyphs minus themselves
    # moved down leave a crescent along each top
    c.push_group()
    letters(c)
    c.set_line_width(10)
    c.set_source_rgba(1, 1, 1, 1)
    c.stroke_preserve()
    c.fill()
    c.set_operator(cairo.OPERATOR_DEST_OUT)
    c.translate(0, 11)
    letters(c)
    c.fill()
    c.translate(0, -11)
    c.set_operator(cairo.OPERATOR_OVER)
    c.pop_group_to_source()
    c.rectangle(0, 0, w, cy - ch * 0.15)
    c.fill()
    rng = Rng(3)
    for i in range(7):
        x = cx - 200 + i * 66
        yb = cy + ch * 0.62
        c.move_to(x - 7, yb)
        c.line_to(x, yb + rng.uni(18, 34))
        c.line_to(x + 7, yb)
        c.close_path()
        c.set_source(D.lin(x - 7, 0, x + 7, 0, [(0, (1, 1, 1, 0.95)), (1, D.rgb('#8FD3FF'))]))
        c.fill()
    for (x, y, r) in ((0.06, 0.22, 18), (0.95, 0.18, 22), (0.9, 0.85, 14), (0.1, 0.86, 12)):
        C.sparkle(c, w * x, h * y, r, (1, 1, 0.9, 1))


@picture(BG + 'anim.png', 512, 512)
def anim(c, w, h):
    """Loading spinner: a ring of candy beads fading round, and a flake."""
    cx, cy = w / 2, h / 2
    for i in range(12):
        a = 2 * math.pi * i / 12 - math.pi / 2
        x, y = cx + 190 * math.cos(a), cy + 190 * math.sin(a)
        al = 0.25 + 0.75 * i / 11
        col = [P.PINK, P.ICE_DEEP, P.PURPLE][i % 3]
        D.ellipse(c, x, y, 44, 44)
        c.set_source_rgba(*D.darken(col, 0.3)[:3], al)
        c.fill()
        D.ellipse(c, x, y - 3, 38, 38)
        c.set_source(D.rad(x - 12, y - 16, 2, 44, [(0, (1, 1, 1, al)), (1, col[:3] + (al,))]))
        c.fill()
    D.snowflake(c, cx, cy, 110, 22, D.rgb('#2E8FE0'))
    D.snowflake(c, cx, cy, 110, 12, (1, 1, 1, 1))


@picture(BG + 'loading_text.png', 340, 90)
def loading_text(c, w, h):
    T.candy(c, 'Loading...', 60, w / 2, h / 2, (1, 1, 1, 1), D.rgb('#BFE8FF'), P.TEXT_BLUE, canvas=(w, h))


@picture('Glacey_res/pic_bg_1/level_bg_common.png', 320, 512)
def level_bg_common(c, w, h):
    # shown at 2.25x behind the board: soft shapes only
    c.set_source(D.lin(0, 0, 0, h, [(0, D.rgb('#7FC4F5')), (0.5, D.rgb('#B9E2FB')), (1, D.rgb('#E6F6FF'))]))
    c.paint()
    rng = Rng(11)
    for _ in range(14):
        x, y, r = rng.uni(0, w), rng.uni(0, h), rng.uni(20, 60)
        c.set_source(D.rad(x, y, 0, r, [(0, (1, 1, 1, 0.22)), (1, (1, 1, 1, 0))]))
        c.arc(x, y, r, 0, 2 * math.pi)
        c.fill()
    for _ in range(22):
        D.snowflake(c, rng.uni(0, w), rng.uni(0, h), rng.uni(5, 11), 1.4, (1, 1, 1, 0.35))
    c.move_to(0, h * 0.88)
    c.curve_to(w * 0.35, h * 0.84, w * 0.65, h * 0.92, w, h * 0.86)
    c.line_to(w, h)
    c.line_to(0, h)
    c.close_path()
    c.set_source(D.lin(0, h * 0.84, 0, h, [(0, (1, 1, 1, 1)), (1, D.rgb('#D6EEFC'))]))
    c.fill()
    for x in (28, 292):
        pine(c, x, h * 0.9, 60)
    c.move_to(0, h * 0.1)
    c.curve_to(w * 0.3, h * 0.14, w * 0.7, h * 0.06, w, h * 0.12)
    c.line_to(w, 0)
    c.line_to(0, 0)
    c.close_path()
    c.set_source_rgba(1, 1, 1, 0.25)
    c.fill()
