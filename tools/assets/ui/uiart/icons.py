"""Reusable drawings: stars, coins, hearts, the penguin mascot and the
booster tools. Each takes a context and a centre and size in pixels."""
import math
import cairo

from . import draw as D
from . import palette as P


def star(c, cx, cy, r, kind='gold', rot=-90):
    if kind == 'gold':
        rim, top, bot = P.GOLD_DARK, P.GOLD_LIGHT, P.ORANGE
    elif kind == 'pink':
        rim, top, bot = P.PINK_DARK, P.PINK_LIGHT, P.PINK
    else:  # empty slot
        rim, top, bot = D.rgb('#4C6E9A'), D.rgb('#A9C6E6'), D.rgb('#6F8FB8')
    D.star_path(c, cx, cy, r, r * 0.5, rot=rot, round_=0.18)
    c.set_source_rgba(*rim)
    c.set_line_width(max(2, r * 0.16))
    c.stroke_preserve()
    c.set_source(D.lin(0, cy - r, 0, cy + r, [(0, top), (0.6, D.mix(top, bot, 0.6)), (1, bot)]))
    c.fill()
    # facets: lighter upper-left half of every arm
    c.save()
    D.star_path(c, cx, cy, r, r * 0.5, rot=rot, round_=0.18)
    c.clip()
    for i in range(5):
        a = math.radians(rot + i * 72)
        b = math.radians(rot + i * 72 - 36)
        c.move_to(cx, cy)
        c.line_to(cx + r * 1.1 * math.cos(a), cy + r * 1.1 * math.sin(a))
        c.line_to(cx + r * 0.55 * math.cos(b), cy + r * 0.55 * math.sin(b))
        c.close_path()
    c.set_source_rgba(1, 1, 1, 0.22 if kind != 'empty' else 0.12)
    c.fill()
    D.ellipse(c, cx - r * 0.2, cy - r * 0.32, r * 0.32, r * 0.18)
    c.set_source_rgba(1, 1, 1, 0.75 if kind != 'empty' else 0.3)
    c.fill()
    c.restore()


def coin(c, cx, cy, r):
    D.ellipse(c, cx, cy, r, r)
    c.set_source_rgba(*P.GOLD_DARK)
    c.fill()
    D.ellipse(c, cx, cy - r * 0.04, r * 0.9, r * 0.9)
    c.set_source(D.lin(0, cy - r, 0, cy + r, [(0, P.GOLD_LIGHT), (0.5, P.GOLD), (1, P.ORANGE)]))
    c.fill()
    D.ellipse(c, cx, cy - r * 0.04, r * 0.68, r * 0.68)
    c.set_source_rgba(*D.darken(P.GOLD, 0.18))
    c.set_line_width(max(1.5, r * 0.08))
    c.stroke()
    # embossed snowflake-star in the middle
    D.star_path(c, cx, cy - r * 0.04, r * 0.45, r * 0.22, round_=0.15)
    c.set_source_rgba(*D.darken(P.GOLD, 0.22))
    c.fill()
    D.star_path(c, cx - r * 0.03, cy - r * 0.08, r * 0.42, r * 0.2, round_=0.15)
    c.set_source_rgba(*P.GOLD_LIGHT)
    c.fill()
    c.save()
    D.ellipse(c, cx, cy, r * 0.9, r * 0.9)
    c.clip()
    D.ellipse(c, cx - r * 0.35, cy - r * 0.45, r * 0.35, r * 0.2)
    c.set_source_rgba(1, 1, 1, 0.65)
    c.fill()
    c.restore()


def heart(c, cx, cy, s, kind='red'):
    cols = {'red': (D.rgb('#B0123A'), D.rgb('#FF8EA6'), D.rgb('#F2224F')),
            'grey': (D.rgb('#5E6773'), D.rgb('#C9D0D8'), D.rgb('#8A949F')),
            'back': (D.rgb('#7A2A55'), D.rgb('#E7A6C7'), D.rgb('#B86A93'))}[kind]
    rim, top, bot = cols
    D.heart_path(c, cx, cy, s)
    c.set_source_rgba(*rim)
    c.set_line_width(max(2, s * 0.16))
    c.stroke_preserve()
    c.set_source(D.lin(0, cy - s, 0, cy + s, [(0, top), (0.55, bot), (1, D.darken(bot, 0.15))]))
    c.fill()
    c.save()
    D.heart_path(c, cx, cy, s)
    c.clip()
    D.ellipse(c, cx - s * 0.48, cy - s * 0.38, s * 0.3, s * 0.2)
    c.set_source_rgba(1, 1, 1, 0.7 if kind != 'back' else 0.3)
    c.fill()
    c.restore()


def penguin(c, cx, cy, h, mood='happy', hat=True, scarf=True, wave=False):
    """The mascot: a round navy penguin in a pink bobble hat. (cx, cy) is
    the centre of the body; h the height of body and hat together."""
    bw, bh = h * 0.66, h * 0.72
    by = cy + h * 0.1
    navy_top, navy_bot = D.rgb('#3A66B8'), D.rgb('#16306A')
    # feet
    for s in (-1, 1):
        D.ellipse(c, cx + s * bw * 0.2, by + bh * 0.47, bw * 0.17, bh * 0.07)
        c.set_source_rgba(*D.rgb('#F08A12'))
        c.fill()
    # flippers
    for s in (-1, 1):
        c.save()
        c.translate(cx + s * bw * 0.47, by + bh * 0.02)
        ang = -0.5 if (wave and s == 1) else 0.35
        c.rotate(s * ang if not (wave and s == 1) else -2.75)
        D.ellipse(c, 0, bh * 0.16, bw * 0.11, bh * 0.24)
        c.set_source_rgba(*navy_bot)
        c.fill()
        c.restore()
    # body
    D.ellipse(c, cx, by, bw / 2, bh / 2)
    c.set_source(D.lin(0, by - bh / 2, 0, by + bh / 2, [(0, navy_top), (1, navy_bot)]))
    c.fill_preserve()
    c.set_source_rgba(*D.rgb('#0E1F47'))
    c.set_line_width(max(1.5, h * 0.012))
    c.stroke()
    # belly and face
    D.ellipse(c, cx, by + bh * 0.1, bw * 0.36, bh * 0.38)
    c.set_source(D.lin(0, by - bh * 0.3, 0, by + bh * 0.5, [(0, (1, 1, 1, 1)), (1, D.rgb('#D6ECFA'))]))
    c.fill()
    D.ellipse(c, cx, by - bh * 0.17, bw * 0.36, bh * 0.2)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    # gloss on the body
    c.save()
    D.ellipse(c, cx, by, bw / 2, bh / 2)
    c.clip()
    D.ellipse(c, cx - bw * 0.26, by - bh * 0.2, bw * 0.1, bh * 0.16)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()
    c.restore()
    ey = by - bh * 0.18
    ex = bw * 0.15
    if mood == 'happy':
        c.set_source_rgba(*D.rgb('#1A1A2E'))
        c.set_line_width(max(2, h * 0.025))
        for s in (-1, 1):
            c.arc(cx + s * ex, ey + h * 0.02, bw * 0.07, math.pi * 1.1, math.pi * 1.9)
            c.new_sub_path()
        c.stroke()
    else:
        for s in (-1, 1):
            D.ellipse(c, cx + s * ex, ey, bw * 0.07, bh * 0.075)
            c.set_source_rgba(*D.rgb('#1A1A2E'))
            c.fill()
            D.ellipse(c, cx + s * ex + bw * 0.025, ey - bh * 0.03, bw * 0.026, bw * 0.026)
            c.set_source_rgba(1, 1, 1, 1)
            c.fill()
        if mood == 'sad':
            c.set_source_rgba(*D.rgb('#1A1A2E'))
            c.set_line_width(max(1.5, h * 0.016))
            for s in (-1, 1):
                c.move_to(cx + s * ex * 0.45, ey - bh * 0.15)
                c.line_to(cx + s * ex * 1.5, ey - bh * 0.09)
                c.new_sub_path()
            c.stroke()
            # tear
            tx, ty = cx + ex * 1.2, ey + bh * 0.1
            c.move_to(tx, ty - h * 0.04)
            c.curve_to(tx + h * 0.03, ty, tx + h * 0.02, ty + h * 0.035, tx, ty + h * 0.035)
            c.curve_to(tx - h * 0.02, ty + h * 0.035, tx - h * 0.03, ty, tx, ty - h * 0.04)
            c.set_source_rgba(*D.rgb('#6CC8FF'))
            c.fill()
    # cheeks
    for s in (-1, 1):
        D.ellipse(c, cx + s * ex * 1.9, ey + bh * 0.1, bw * 0.07, bh * 0.04)
        c.set_source_rgba(1, 0.45, 0.6, 0.55)
        c.fill()
    # beak
    c.move_to(cx - bw * 0.08, ey + bh * 0.06)
    c.curve_to(cx - bw * 0.05, ey + bh * 0.0, cx + bw * 0.05, ey + bh * 0.0, cx + bw * 0.08, ey + bh * 0.06)
    c.curve_to(cx + bw * 0.04, ey + bh * 0.15 + (0.02 * bh if mood == 'happy' else 0), cx - bw * 0.04,
               ey + bh * 0.15, cx - bw * 0.08, ey + bh * 0.06)
    c.set_source(D.lin(0, ey, 0, ey + bh * 0.15, [(0, D.rgb('#FFC24A')), (1, D.rgb('#F07A10'))]))
    c.fill()
    if scarf:
        sy = by + bh * 0.08
        c.save()
        D.ellipse(c, cx, by, bw / 2 + 1, bh / 2 + 1)
        c.clip()
        c.rectangle(cx - bw, sy - bh * 0.045, bw * 2, bh * 0.09)
        c.set_source(D.lin(0, sy - bh * 0.05, 0, sy + bh * 0.05, [(0, P.PINK_LIGHT), (1, P.PINK)]))
        c.fill()
        c.set_source_rgba(1, 1, 1, 0.8)
        c.set_line_width(max(1.5, h * 0.012))
        for i in range(-6, 7):
            c.move_to(cx + i * bw * 0.09, sy - bh * 0.045)
            c.line_to(cx + i * bw * 0.09 + bw * 0.04, sy + bh * 0.045)
        c.stroke()
        c.restore()
        c.rectangle(cx + bw * 0.18, sy, bw * 0.13, bh * 0.22)
        c.set_source(D.lin(0, sy, 0, sy + bh * 0.22, [(0, P.PINK), (1, P.PINK_DARK)]))
        c.fill()
    if hat:
        hy = by - bh * 0.36
        c.move_to(cx - bw * 0.4, hy + bh * 0.06)
        c.curve_to(cx - bw * 0.38, hy - bh * 0.32, cx + bw * 0.38, hy - bh * 0.32, cx + bw * 0.4, hy + bh * 0.06)
        c.close_path()
        c.set_source(D.lin(0, hy - bh * 0.3, 0, hy, [(0, P.PINK_LIGHT), (1, P.PINK)]))
        c.fill()
        c.set_source_rgba(1, 1, 1, 0.35)
        c.set_line_width(max(1.5, h * 0.01))
        for i in range(-3, 4):
            c.move_to(cx + i * bw * 0.1, hy + bh * 0.03)
            c.line_to(cx + i * bw * 0.085, hy - bh * 0.2)
        c.stroke()
        D.rrect(c, cx - bw * 0.44, hy - bh * 0.02, bw * 0.88, bh * 0.1, bh * 0.05)
        c.set_source(D.lin(0, hy - bh * 0.02, 0, hy + bh * 0.08, [(0, (1, 1, 1, 1)), (1, D.rgb('#CFE6F5'))]))
        c.fill()
        D.ellipse(c, cx + bw * 0.05, hy - bh * 0.3, bw * 0.11, bw * 0.11)
        c.set_source(D.rad(cx + bw * 0.02, hy - bh * 0.33, 0, bw * 0.12,
                           [(0, (1, 1, 1, 1)), (1, D.rgb('#CFE6F5'))]))
        c.fill()


def gear(c, cx, cy, r, base=None):
    base = base or P.ICE_DEEP
    n = 8
    c.new_path()
    for i in range(n * 2):
        a0 = 2 * math.pi * i / (n * 2)
        a1 = 2 * math.pi * (i + 1) / (n * 2)
        rr = r if i % 2 == 0 else r * 0.78
        c.arc(cx, cy, rr, a0, a1)
    c.close_path()
    c.set_source_rgba(*D.darken(base, 0.4))
    c.set_line_width(max(2, r * 0.12))
    c.stroke_preserve()
    c.set_source(D.lin(0, cy - r, 0, cy + r, [(0, (1, 1, 1, 1)), (1, D.rgb('#BFD9EE'))]))
    c.fill()
    D.ellipse(c, cx, cy, r * 0.34, r * 0.34)
    c.set_source_rgba(*base)
    c.fill()


def gift(c, cx, cy, s):
    """Gift box, s = width."""
    w, h = s, s * 0.62
    x, y = cx - w / 2, cy - h * 0.3
    D.glossy_box(c, x, y, w, h, s * 0.08, P.PINK, rim_w=max(2, s * 0.04))
    D.glossy_box(c, x - s * 0.06, y - s * 0.18, w + s * 0.12, s * 0.24, s * 0.06, D.rgb('#FF7AB9'), rim_w=max(2, s * 0.04))
    c.rectangle(cx - s * 0.08, y - s * 0.16, s * 0.16, h + s * 0.16)
    c.set_source(D.lin(cx - s * 0.08, 0, cx + s * 0.08, 0, [(0, P.GOLD), (0.5, P.GOLD_LIGHT), (1, P.GOLD)]))
    c.fill()
    for sgn in (-1, 1):
        c.move_to(cx, y - s * 0.18)
        c.curve_to(cx + sgn * s * 0.35, y - s * 0.55, cx + sgn * s * 0.45, y - s * 0.1, cx, y - s * 0.18)
        c.set_source_rgba(*P.GOLD_DARK)
        c.set_line_width(max(2, s * 0.035))
        c.stroke_preserve()
        c.set_source_rgba(*P.GOLD)
        c.fill()


def chest(c, cx, cy, s, open_=False):
    """Star box: an icy treasure chest, s = width."""
    w, h = s, s * 0.5
    x, y = cx - w / 2, cy - h * 0.1
    wood, wood_d = D.rgb('#8F5BE8'), D.rgb('#4B2596')
    D.rrect(c, x, y, w, h, s * 0.07)
    c.set_source_rgba(*wood_d)
    c.fill()
    D.rrect(c, x + s * 0.03, y + s * 0.03, w - s * 0.06, h - s * 0.06, s * 0.05)
    c.set_source(D.lin(0, y, 0, y + h, [(0, D.lighten(wood, 0.2)), (1, wood)]))
    c.fill()
    for bx in (x + w * 0.18, x + w * 0.82):
        c.rectangle(bx - s * 0.05, y, s * 0.1, h)
        c.set_source(D.lin(bx - s * 0.05, 0, bx + s * 0.05, 0, [(0, P.GOLD_DARK), (0.5, P.GOLD_LIGHT), (1, P.GOLD_DARK)]))
        c.fill()
    if open_:
        # lid thrown back, stars and glow rising out
        lx, ly = x - s * 0.02, y - s * 0.42
        D.rrect(c, lx, ly, w + s * 0.04, s * 0.34, s * 0.08)
        c.set_source_rgba(*wood_d)
        c.fill()
        D.rrect(c, lx + s * 0.03, ly + s * 0.03, w - s * 0.02, s * 0.28, s * 0.06)
        c.set_source(D.lin(0, ly, 0, ly + s * 0.3, [(0, D.darken(wood, 0.15)), (1, D.lighten(wood, 0.15))]))
        c.fill()
        D.ellipse(c, cx, y + s * 0.02, w * 0.44, s * 0.06)
        c.set_source(D.rad(cx, y, 0, w * 0.45, [(0, (1, 1, 0.85, 1)), (1, (1, 0.85, 0.3, 0.9))]))
        c.fill()
        for (dx, dy, rr) in ((-0.2, -0.12, 0.1), (0.15, -0.2, 0.13), (0.02, -0.05, 0.08)):
            star(c, cx + dx * s, y + dy * s, rr * s)
    else:
        # domed lid, banded like the body, with snow on its crown
        lh = s * 0.3
        ly = y - lh
        def lid(t, inset):
            t.move_to(x + inset, y + s * 0.02)
            t.line_to(x + inset, ly + lh * 0.45)
            t.curve_to(x + inset, ly + inset * 0.4, x + w * 0.25, ly + inset, cx, ly + inset)
            t.curve_to(x + w * 0.75, ly + inset, x + w - inset, ly + inset * 0.4, x + w - inset, ly + lh * 0.45)
            t.line_to(x + w - inset, y + s * 0.02)
            t.close_path()
        lid(c, 0)
        c.set_source_rgba(*wood_d)
        c.fill()
        lid(c, s * 0.03)
        c.set_source(D.lin(0, ly, 0, y, [(0, D.lighten(wood, 0.4)), (1, wood)]))
        c.fill()
        c.save()
        lid(c, s * 0.03)
        c.clip()
        for bx in (x + w * 0.18, x + w * 0.82):
            c.rectangle(bx - s * 0.05, ly, s * 0.1, lh + s * 0.05)
            c.set_source(D.lin(bx - s * 0.05, 0, bx + s * 0.05, 0, [(0, P.GOLD_DARK), (0.5, P.GOLD_LIGHT), (1, P.GOLD_DARK)]))
            c.fill()
        D.ellipse(c, cx - w * 0.2, ly + lh * 0.3, w * 0.18, lh * 0.12)
        c.set_source_rgba(1, 1, 1, 0.35)
        c.fill()
        c.restore()
        c.rectangle(x - s * 0.01, y - s * 0.02, w + s * 0.02, s * 0.05)
        c.set_source(D.lin(0, y - s * 0.02, 0, y + s * 0.03, [(0, P.GOLD_LIGHT), (1, P.GOLD_DARK)]))
        c.fill()
        # snow on the crown
        c.move_to(x + w * 0.12, ly + lh * 0.2)
        c.curve_to(x + w * 0.3, ly - lh * 0.12, x + w * 0.7, ly - lh * 0.12, x + w * 0.88, ly + lh * 0.2)
        c.curve_to(x + w * 0.75, ly + lh * 0.32, x + w * 0.6, ly + lh * 0.18, x + w * 0.5, ly + lh * 0.28)
        c.curve_to(x + w * 0.38, ly + lh * 0.18, x + w * 0.25, ly + lh * 0.34, x + w * 0.12, ly + lh * 0.2)
        c.set_source(D.lin(0, ly - lh * 0.1, 0, ly + lh * 0.3, [(0, (1, 1, 1, 1)), (1, D.rgb('#D6ECFA'))]))
        c.fill()
    # lock plate with a star
    D.rrect(c, cx - s * 0.1, y - s * 0.05, s * 0.2, s * 0.2, s * 0.04)
    c.set_source(D.lin(0, y - s * 0.05, 0, y + s * 0.15, [(0, P.GOLD_LIGHT), (1, P.GOLD_DARK)]))
    c.fill()
    star(c, cx, y + s * 0.05, s * 0.065)


def hammer(c, cx, cy, s):
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(-35))
    D.rrect(c, -s * 0.07, -s * 0.1, s * 0.14, s * 0.6, s * 0.05)
    c.set_source(D.lin(-s * 0.07, 0, s * 0.07, 0, [(0, D.rgb('#B46A2C')), (0.5, D.rgb('#F1B06A')), (1, D.rgb('#8A4A18'))]))
    c.fill()
    D.rrect(c, -s * 0.07, s * 0.32, s * 0.14, s * 0.16, s * 0.05)
    c.set_source_rgba(*P.PINK)
    c.fill()
    D.glossy_box(c, -s * 0.34, -s * 0.42, s * 0.68, s * 0.34, s * 0.1, D.rgb('#8FA8C8'), rim=D.rgb('#3E5373'), rim_w=max(2, s * 0.035))
    c.restore()


def bomb(c, cx, cy, s):
    r = s * 0.36
    by = cy + s * 0.08
    c.move_to(cx + r * 0.5, by - r * 0.85)
    c.curve_to(cx + r * 0.9, by - r * 1.5, cx + r * 1.3, by - r * 1.2, cx + r * 1.2, by - r * 1.55)
    c.set_source_rgba(*D.rgb('#8A5A2A'))
    c.set_line_width(max(2, s * 0.04))
    c.stroke()
    D.rrect(c, cx + r * 0.2, by - r * 1.12, r * 0.55, r * 0.4, r * 0.1)
    c.set_source_rgba(*D.rgb('#6C7A90'))
    c.fill()
    D.ellipse(c, cx, by, r, r)
    c.set_source(D.rad(cx - r * 0.3, by - r * 0.35, r * 0.05, r * 1.05,
                       [(0, D.rgb('#8A78D8')), (0.6, D.rgb('#3C2C7A')), (1, D.rgb('#1C1240'))]))
    c.fill()
    D.ellipse(c, cx - r * 0.38, by - r * 0.4, r * 0.24, r * 0.14)
    c.set_source_rgba(1, 1, 1, 0.6)
    c.fill()
    # spark
    sx, sy = cx + r * 1.2, by - r * 1.6
    D.star_path(c, sx, sy, s * 0.11, s * 0.05, n=6, round_=0.1)
    c.set_source_rgba(*P.GOLD)
    c.fill()
    D.ellipse(c, sx, sy, s * 0.035, s * 0.035)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()


def shovel(c, cx, cy, s):
    c.save()
    c.translate(cx, cy)
    c.rotate(math.radians(40))
    D.rrect(c, -s * 0.045, -s * 0.5, s * 0.09, s * 0.55, s * 0.04)
    c.set_source(D.lin(-s * 0.05, 0, s * 0.05, 0, [(0, D.rgb('#B46A2C')), (0.5, D.rgb('#F1B06A')), (1, D.rgb('#8A4A18'))]))
    c.fill()
    D.rrect(c, -s * 0.13, -s * 0.56, s * 0.26, s * 0.09, s * 0.04)
    c.set_source_rgba(*P.PINK)
    c.fill()
    c.move_to(-s * 0.2, s * 0.02)
    c.line_to(s * 0.2, s * 0.02)
    c.curve_to(s * 0.22, s * 0.3, s * 0.1, s * 0.45, 0, s * 0.5)
    c.curve_to(-s * 0.1, s * 0.45, -s * 0.22, s * 0.3, -s * 0.2, s * 0.02)
    c.close_path()
    c.set_source_rgba(*D.rgb('#2D5C8F'))
    c.set_line_width(max(2, s * 0.035))
    c.stroke_preserve()
    c.set_source(D.lin(-s * 0.2, 0, s * 0.2, 0, [(0, D.rgb('#B9E6FF')), (0.45, (1, 1, 1, 1)), (1, D.rgb('#6FB6E8'))]))
    c.fill()
    c.restore()


def rainbow(c, cx, cy, s):
    cols = ['#FF4A5E', '#FF9A1F', '#FFD93B', '#6CD63A', '#3FA9FF', '#9D5BFF']
    by = cy + s * 0.18
    for i, col in enumerate(cols):
        r = s * 0.44 - i * s * 0.055
        c.arc(by * 0 + cx, by, r, math.pi, 2 * math.pi)
        c.set_source_rgba(*D.rgb(col))
        c.set_line_width(s * 0.06)
        c.set_line_cap(cairo.LINE_CAP_BUTT)
        c.stroke()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for sx in (-1, 1):
        for k, (dx, rr) in enumerate(((0.32, 0.11), (0.46, 0.09), (0.2, 0.08))):
            D.ellipse(c, cx + sx * s * dx, by + s * 0.02 - k * s * 0.015, s * rr, s * rr * 0.8)
            c.set_source_rgba(1, 1, 1, 1)
            c.fill()
        D.ellipse(c, cx + sx * s * 0.33, by + s * 0.05, s * 0.2, s * 0.06)
        c.set_source_rgba(*D.rgb('#D6ECFA'))
        c.fill()


def sundae(c, cx, cy, s, label='+5'):
    """Five-moves booster: a sundae glass with a big +5."""
    gy = cy + s * 0.05
    c.move_to(cx - s * 0.34, gy - s * 0.05)
    c.line_to(cx + s * 0.34, gy - s * 0.05)
    c.curve_to(cx + s * 0.3, gy + s * 0.25, cx + s * 0.1, gy + s * 0.28, cx + s * 0.06, gy + s * 0.3)
    c.line_to(cx + s * 0.06, gy + s * 0.38)
    c.line_to(cx + s * 0.2, gy + s * 0.42)
    c.line_to(cx - s * 0.2, gy + s * 0.42)
    c.line_to(cx - s * 0.06, gy + s * 0.38)
    c.line_to(cx - s * 0.06, gy + s * 0.3)
    c.curve_to(cx - s * 0.1, gy + s * 0.28, cx - s * 0.3, gy + s * 0.25, cx - s * 0.34, gy - s * 0.05)
    c.close_path()
    c.set_source_rgba(*D.rgb('#4A8BC8'))
    c.set_line_width(max(2, s * 0.03))
    c.stroke_preserve()
    c.set_source(D.lin(cx - s * 0.3, 0, cx + s * 0.3, 0, [(0, D.rgb('#CDEBFF')), (0.4, (1, 1, 1, 0.95)), (1, D.rgb('#8CC9F2'))]))
    c.fill()
    for i, (dx, dy, col) in enumerate(((-0.15, -0.12, '#FFB3D6'), (0.15, -0.12, '#FFF3D6'), (0, -0.25, '#FF7FB8'))):
        D.ellipse(c, cx + dx * s, gy + dy * s, s * 0.19, s * 0.15)
        c.set_source(D.rad(cx + dx * s - s * 0.05, gy + dy * s - s * 0.06, 0, s * 0.2,
                           [(0, (1, 1, 1, 1)), (1, D.rgb(col))]))
        c.fill()
    D.ellipse(c, cx + s * 0.02, gy - s * 0.42, s * 0.06, s * 0.06)
    c.set_source_rgba(*D.rgb('#E8203C'))
    c.fill()


def snow_cap(c, x, y, w, bumps=4, depth=10):
    """A lumpy snow edge along the top of a box."""
    c.move_to(x, y + depth * 0.6)
    step = w / bumps
    for i in range(bumps):
        x0 = x + i * step
        c.curve_to(x0 + step * 0.2, y - depth * 0.4, x0 + step * 0.8, y - depth * 0.4, x0 + step, y + depth * (0.3 if i % 2 else 0.7))
    c.line_to(x + w, y + depth * 1.2)
    for i in range(bumps, 0, -1):
        x0 = x + i * step
        c.curve_to(x0 - step * 0.3, y + depth * 1.6, x0 - step * 0.7, y + depth * 1.0, x0 - step, y + depth * 1.4)
    c.close_path()
    c.set_source(D.lin(0, y - depth, 0, y + depth * 1.5, [(0, (1, 1, 1, 1)), (1, D.rgb('#D4ECFB'))]))
    c.fill()


def snowman(c, cx, foot, h, grumpy=True):
    """The snow boss standing on (cx, foot), h tall with his hat."""
    r1, r2 = h * 0.26, h * 0.19
    y1 = foot - r1
    y2 = y1 - r1 * 0.75 - r2
    for s in (-1, 1):   # twig arms
        c.move_to(cx + s * r1 * 0.7, y1 - r1 * 0.55)
        c.line_to(cx + s * r1 * 1.6, y1 - r1 * 1.15)
        c.move_to(cx + s * r1 * 1.3, y1 - r1 * 0.95)
        c.line_to(cx + s * r1 * 1.45, y1 - r1 * 1.35)
    c.set_source_rgba(*D.rgb('#7A4A2A'))
    c.set_line_width(max(2, h * 0.025))
    c.stroke()
    for (yy, rr) in ((y1, r1), (y2, r2)):
        D.ellipse(c, cx, yy, rr, rr * 0.95)
        c.set_source(D.rad(cx - rr * 0.35, yy - rr * 0.4, rr * 0.1, rr * 1.1,
                           [(0, (1, 1, 1, 1)), (0.7, D.rgb('#E3F2FC')), (1, D.rgb('#A9D2F0'))]))
        c.fill()
    for k in range(3):  # coal buttons
        D.ellipse(c, cx, y1 - r1 * 0.45 + k * r1 * 0.35, r1 * 0.08, r1 * 0.08)
        c.set_source_rgba(*D.rgb('#2A2440'))
        c.fill()
    # scarf
    D.rrect(c, cx - r2 * 0.95, y2 + r2 * 0.62, r2 * 1.9, r2 * 0.32, r2 * 0.15)
    c.set_source(D.lin(0, y2 + r2 * 0.6, 0, y2 + r2, [(0, D.rgb('#8FD3FF')), (1, D.rgb('#2E8FE0'))]))
    c.fill()
    D.rrect(c, cx + r2 * 0.35, y2 + r2 * 0.75, r2 * 0.35, r2 * 0.8, r2 * 0.1)
    c.fill()
    # face
    c.set_source_rgba(*D.rgb('#2A2440'))
    for s in (-1, 1):
        D.ellipse(c, cx + s * r2 * 0.36, y2 - r2 * 0.1, r2 * 0.11, r2 * 0.13)
        c.fill()
    if grumpy:
        c.set_line_width(max(2, h * 0.022))
        for s in (-1, 1):
            c.move_to(cx + s * r2 * 0.12, y2 - r2 * 0.3)
            c.line_to(cx + s * r2 * 0.56, y2 - r2 * 0.42)
        c.stroke()
    c.move_to(cx, y2 + r2 * 0.05)
    c.line_to(cx + r2 * 0.75, y2 + r2 * 0.2)
    c.line_to(cx, y2 + r2 * 0.3)
    c.close_path()
    c.set_source(D.lin(cx, 0, cx + r2 * 0.7, 0, [(0, D.rgb('#FF9A1F')), (1, D.rgb('#E06A10'))]))
    c.fill()
    # top hat
    hy = y2 - r2 * 0.72
    c.rectangle(cx - r2 * 0.95, hy - r2 * 0.12, r2 * 1.9, r2 * 0.22)
    c.rectangle(cx - r2 * 0.6, hy - r2 * 0.95, r2 * 1.2, r2 * 0.9)
    c.set_source(D.lin(cx - r2, 0, cx + r2, 0, [(0, D.rgb('#4A3F78')), (1, D.rgb('#1F1A38'))]))
    c.fill()
    c.rectangle(cx - r2 * 0.6, hy - r2 * 0.3, r2 * 1.2, r2 * 0.18)
    c.set_source_rgba(*P.PINK)
    c.fill()
