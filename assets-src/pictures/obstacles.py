"""Obstacles and board furniture, drawn in a 128-unit cell (y down)."""
import math

import cairo

import gfx
from gfx import circle, ellipse, fill, linear, radial, rgba, shade, stroke, tint
from palette import CANDY, OUTLINE, SNOW, NAVY, ICE, ICE_DEEP, ICE_LINE, GOLD, CHOCO
from candies import emblem, rocket_body


def _frost_dots(ctx, rng_pts, r=2.0, alpha=0.8):
    for (x, y) in rng_pts:
        circle(ctx, x, y, r)
        fill(ctx, (1, 1, 1), alpha)


# --------------------------------------------------------------- sandwich

def sandwich(ctx, layers):
    """Ice-cream sandwich block; the number of cream layers (1..5) is the
    number of hits it still takes."""
    x0, y0, w, h = 10, 10, 108, 108
    cookie = (0.45, 0.25, 0.12)

    def block(c):
        gfx.round_rect(c, x0, y0, w, h, 18)
    gfx.glossy(ctx, block, cookie, (64, 64, 56), outline_w=4.5, outline=(0.2, 0.09, 0.03),
               gloss=0.0)
    ctx.save()
    block(ctx)
    ctx.clip()
    n = layers
    band = h / (2 * n + 1)
    for i in range(n):
        y = y0 + band * (2 * i + 1)
        gfx.round_rect(ctx, x0 - 4, y, w + 8, band, band / 2.2)
        ctx.set_source(linear(0, y, 0, y + band, [(0, (1, 0.99, 0.95)), (1, (0.9, 0.86, 0.8))]))
        ctx.fill_preserve()
        stroke(ctx, (0.3, 0.14, 0.05), 2.0, 0.6)
    # cookie holes
    for i in range(n + 1):
        y = y0 + band * 2 * i + band / 2
        for j in range(4):
            circle(ctx, x0 + 18 + j * 24 + (i % 2) * 8, y, min(2.6, band / 4))
            fill(ctx, (0.22, 0.1, 0.04), 0.7)
    ctx.set_source(linear(x0, 0, x0 + w, 0, [(0, (1, 1, 1, 0.3)), (0.25, (1, 1, 1, 0)),
                                             (0.8, (0, 0, 0, 0)), (1, (0, 0, 0, 0.3))]))
    ctx.paint()
    # snow on the top edge
    ctx.move_to(x0, y0 + 10)
    ctx.curve_to(x0 + 20, y0 - 4, x0 + 90, y0 - 4, x0 + w, y0 + 10)
    ctx.line_to(x0 + w, y0)
    ctx.line_to(x0, y0)
    ctx.close_path()
    fill(ctx, SNOW)
    ctx.restore()
    # layer count badge
    gfx.round_rect(ctx, 92, 94, 24, 22, 8)
    fill(ctx, (0.2, 0.09, 0.03), 0.85)
    for i in range(layers):
        pass
    _digit_pips(ctx, 104, 105, layers)


def _digit_pips(ctx, cx, cy, n):
    """n small white pips in a tight cluster (readable count)."""
    pos = {1: [(0, 0)], 2: [(-4, 0), (4, 0)], 3: [(-5, 3), (5, 3), (0, -4)],
           4: [(-4, -4), (4, -4), (-4, 4), (4, 4)],
           5: [(-5, -5), (5, -5), (0, 0), (-5, 5), (5, 5)]}[n]
    for dx, dy in pos:
        circle(ctx, cx + dx, cy + dy, 2.6)
        fill(ctx, (1, 1, 1))


# ----------------------------------------------------------------- candle

# top of the wick in the picture (x right, y down); the lit flame stands here
CANDLE_WICK = (64, 118 - 70 * 1.12)


def candle(ctx):
    ctx.save()
    ctx.translate(64, 118)
    ctx.scale(1.25, 1.12)
    ctx.translate(-64, -118)
    _candle(ctx)
    ctx.restore()


def _candle(ctx):
    def plate(c):
        ellipse(c, 64, 104, 46, 14)
    gfx.glossy(ctx, plate, (0.96, 0.78, 0.3), (64, 104, 40), outline_w=3.5,
               outline=(0.45, 0.28, 0.04), gloss=0.6)

    def body(c):
        c.move_to(40, 58)
        c.line_to(40, 100)
        c.curve_to(40, 110, 88, 110, 88, 100)
        c.line_to(88, 58)
        c.curve_to(88, 48, 40, 48, 40, 58)
        c.close_path()
    gfx.glossy(ctx, body, (0.98, 0.96, 0.93), (64, 80, 26), outline_w=3.5,
               outline=(0.45, 0.1, 0.1), shadow=False, gloss=0.0)
    ctx.save()
    body(ctx)
    ctx.clip()
    for k in range(-3, 5):
        y = 58 + k * 14
        ctx.move_to(30, y + 8)
        ctx.line_to(100, y - 8)
        ctx.line_to(100, y - 1)
        ctx.line_to(30, y + 15)
        ctx.close_path()
    fill(ctx, (0.88, 0.1, 0.14))
    ctx.set_source(linear(40, 0, 88, 0, [(0, (1, 1, 1, 0.5)), (0.35, (1, 1, 1, 0)),
                                         (1, (0.2, 0, 0, 0.35))]))
    ctx.paint()
    ctx.restore()
    body(ctx)
    stroke(ctx, (0.45, 0.1, 0.1), 3.5)
    # wax top and drips
    ellipse(ctx, 64, 56, 22, 6)
    fill(ctx, (1, 0.97, 0.92))
    ctx.move_to(48, 57)
    ctx.curve_to(48, 66, 54, 66, 54, 58)
    ctx.move_to(74, 58)
    ctx.curve_to(74, 72, 80, 72, 80, 57)
    fill(ctx, (1, 0.97, 0.92))
    # wick
    ctx.move_to(64, 57)
    ctx.curve_to(63, 53, 66, 51, 64, 48)
    stroke(ctx, (0.15, 0.1, 0.08), 3)
    # holly sprig on the plate
    for sgn in (-1, 1):
        def leaf(c, sgn=sgn):
            c.move_to(64 + sgn * 30, 104)
            c.curve_to(64 + sgn * 36, 96, 64 + sgn * 46, 96, 64 + sgn * 50, 100)
            c.curve_to(64 + sgn * 44, 106, 64 + sgn * 36, 108, 64 + sgn * 30, 104)
            c.close_path()
        gfx.glossy(ctx, leaf, (0.15, 0.6, 0.2), (64 + sgn * 40, 102, 10), outline_w=2,
                   outline=(0.04, 0.28, 0.08), shadow=False, gloss=0.4)


def candle_effect_sheet():
    """(0, 0, 32, 64): the flame, its base at the bottom centre.
    (32, 0, 32, 32): the warm glow."""
    s, c = gfx.surface(64, 64)

    def flame(cc):
        cc.move_to(16, 63)
        cc.curve_to(5, 62, 4, 50, 8, 44)
        cc.curve_to(12, 38, 15, 32, 16, 24)
        cc.curve_to(20, 32, 27, 40, 26, 50)
        cc.curve_to(26, 59, 22, 63, 16, 63)
        cc.close_path()
    gfx.glow(c, flame, (1.0, 0.55, 0.1), blur=3, alpha=0.8)
    flame(c)
    c.set_source(radial(16, 56, 1, 22, [(0, (1, 1, 0.85)), (0.4, (1, 0.85, 0.2)),
                                        (0.8, (1, 0.45, 0.05)), (1, (0.9, 0.2, 0.02, 0.9))]))
    c.fill()
    ellipse(c, 16, 55, 4, 6)
    fill(c, (1, 1, 1), 0.9)
    c.set_source(radial(48, 16, 0, 16, [(0, (1, 0.95, 0.7, 0.9)), (0.35, (1, 0.7, 0.25, 0.5)),
                                        (1, (1, 0.5, 0.1, 0))]))
    c.rectangle(32, 0, 32, 32)
    c.fill()
    return s


# ------------------------------------------------------------------ walls

WALL_INSET = 128 * 0.06  # walls are drawn with anchor (-0.06, -0.06)


def _wall_bar(ctx, rect, kind, vertical):
    x, y, w, h = rect

    def bar(c):
        gfx.round_rect(c, x, y, w, h, min(w, h) / 2.2)
    if kind == 'permanent':
        col, oc = (0.46, 0.52, 0.62), (0.1, 0.12, 0.2)
    elif kind == 2:
        col, oc = (0.2, 0.52, 0.96), (0.02, 0.12, 0.4)
    else:
        col, oc = (0.55, 0.86, 1.0), (0.04, 0.3, 0.62)
    gfx.glossy(ctx, bar, col, (x + w / 2, y + h / 2, max(w, h) / 2), outline_w=3.0,
               outline=oc, gloss=0.7, rim=False,
               highlight=(lambda c: gfx.round_rect(c, x + 3, y + 3,
                                                   (w - 6) if not vertical else (w * 0.35),
                                                   (h * 0.35) if not vertical else (h - 6), 3)))
    ctx.save()
    bar(ctx)
    ctx.clip()
    L = h if vertical else w
    if kind == 'permanent':
        # bolts and hazard stripes: it never breaks
        for i in range(4):
            t = (i + 0.5) / 4 * L
            bx, by = (x + w / 2, y + t) if vertical else (x + t, y + h / 2)
            circle(ctx, bx, by, 3.4)
            fill(ctx, (0.85, 0.88, 0.95))
            circle(ctx, bx, by, 3.4)
            stroke(ctx, oc, 1.6)
    elif kind == 2:
        # a double bar: a groove down the middle
        if vertical:
            ctx.move_to(x + w / 2, y + 6)
            ctx.line_to(x + w / 2, y + h - 6)
        else:
            ctx.move_to(x + 6, y + h / 2)
            ctx.line_to(x + w - 6, y + h / 2)
        stroke(ctx, oc, 2.2, 0.7)
        for i in range(6):
            t = (i + 0.5) / 6 * L
            px, py = (x + w * 0.3, y + t) if vertical else (x + t, y + h * 0.3)
            circle(ctx, px, py, 1.5)
            fill(ctx, (1, 1, 1), 0.9)
    else:
        # one hit left: a jagged crack runs along the bar
        main = [(0.06, 0.5), (0.2, 0.3), (0.33, 0.65), (0.47, 0.4), (0.6, 0.7), (0.74, 0.35),
                (0.88, 0.6), (0.96, 0.45)]
        twigs = [[(0.33, 0.65), (0.38, 0.95)], [(0.6, 0.7), (0.55, 0.95)], [(0.74, 0.35), (0.8, 0.05)]]
        for line in [main] + twigs:
            for k, (u, v) in enumerate(line):
                px, py = (x + w * v, y + L * u) if vertical else (x + L * u, y + h * v)
                if k == 0:
                    ctx.move_to(px, py)
                else:
                    ctx.line_to(px, py)
        ctx.set_line_join(cairo.LINE_JOIN_MITER)
        ctx.set_line_width(2.6)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.stroke_preserve()
        ctx.set_line_width(1.3)
        ctx.set_source_rgba(*rgba(oc, 0.95))
        ctx.stroke()
    ctx.restore()


def wall(ctx, side, kind):
    """side 'right' or 'top'; kind 1, 2 or 'permanent'. The bar sits on the
    cell edge, which lies at 120.3 (right) / 7.7 (top) in the picture."""
    t = {1: 16.0, 2: 22.0, 'permanent': 20.0}[kind]
    e = 128 - WALL_INSET
    if side == 'right':
        # keep the whole bar inside the picture: it leans into its own cell
        _wall_bar(ctx, (min(e - t / 2, 128 - t - 0.5), WALL_INSET - 2, t, 128 - WALL_INSET + 1),
                  kind, True)
    else:
        _wall_bar(ctx, (0, max(WALL_INSET - t / 2, 0.5), 128 - WALL_INSET + 2, t), kind, False)


# ----------------------------------------------------------------- covers

def cover(ctx, layers):
    """Ice sheet under a cell's piece: one layer pale, two layers deep blue
    with a frosted crust and a double rim."""
    # One layer: a see-through sheet (what lies under it still shows) with a
    # bold rim and frosted corners, so it reads at a glance; two layers: deep
    # blue and nearly opaque.
    if layers == 1:
        top, bot, rim, a = (0.80, 0.94, 1.0), (0.50, 0.78, 0.98), (0.12, 0.42, 0.85), 0.58
    else:
        top, bot, rim, a = (0.45, 0.72, 0.98), (0.16, 0.42, 0.85), (0.06, 0.2, 0.55), 0.86

    def tile(c):
        gfx.round_rect(c, 3, 3, 122, 122, 16)
    tile(ctx)
    ctx.set_source(linear(0, 0, 128, 128, [(0, rgba(top, a)), (1, rgba(bot, a))]))
    ctx.fill()
    ctx.save()
    tile(ctx)
    ctx.clip()
    # diagonal sheen streaks
    for (o, wdt, al) in ((-10, 18, 0.35), (22, 7, 0.3), (70, 12, 0.18)):
        ctx.move_to(o, 0)
        ctx.line_to(o + wdt, 0)
        ctx.line_to(o + wdt - 60, 128)
        ctx.line_to(o - 60, 128)
        ctx.close_path()
        fill(ctx, (1, 1, 1), al)
    # frosty corners: small on one layer, large on two
    fr = 34 if layers == 2 else 22
    for (cx, cy) in ((0, 0), (128, 0), (0, 128), (128, 128)):
        ctx.set_source(radial(cx, cy, 0, fr, [(0, (1, 1, 1, 0.85)), (1, (1, 1, 1, 0))]))
        circle(ctx, cx, cy, fr)
        ctx.fill()
    if layers == 2:
        _frost_dots(ctx, [(14, 30), (30, 14), (100, 116), (114, 98), (112, 22), (20, 108)], 2.2)
    ctx.restore()
    tile(ctx)
    stroke(ctx, rim, 4.0 if layers == 2 else 6.0)
    if layers == 2:
        gfx.round_rect(ctx, 10, 10, 108, 108, 11)
        stroke(ctx, (1, 1, 1), 2.5, 0.8)
    gfx.round_rect(ctx, 6, 6, 116, 116, 13)
    stroke(ctx, (1, 1, 1), 1.5, 0.7)


# ------------------------------------------------------------------ masks

AMBER = (1.0, 0.66, 0.12)


def mask(ctx, level, bold=False):
    """A sticky caramel net over the piece: 1 = net, 2 = net + glaze,
    3 = dense net + thick glaze + frost crust."""
    w = 5.5 if not bold else 7.0
    ctx.save()
    gfx.round_rect(ctx, 6, 6, 116, 116, 18)
    ctx.clip()
    if level >= 2:
        gfx.round_rect(ctx, 6, 6, 116, 116, 18)
        ctx.set_source(radial(64, 50, 10, 90, [(0, rgba(AMBER, 0.38 if level == 2 else 0.5)),
                                               (1, rgba(shade(AMBER, 0.3), 0.62 if level == 2 else 0.75))]))
        ctx.fill()
    step = 32 if level < 3 else 22
    for k in range(-6, 8):
        ctx.move_to(k * step - 10, -10)
        ctx.line_to(k * step + 138, 138)
        ctx.move_to(k * step + 138, -10)
        ctx.line_to(k * step - 10, 138)
    ctx.set_line_width(w + 3)
    ctx.set_source_rgb(*shade(AMBER, 0.6))
    ctx.stroke_preserve()
    ctx.set_line_width(w)
    ctx.set_source_rgb(*AMBER)
    ctx.stroke_preserve()
    ctx.set_line_width(w * 0.35)
    ctx.set_source_rgba(1, 0.95, 0.7, 0.9)
    ctx.stroke()
    ctx.restore()
    # frame
    gfx.round_rect(ctx, 6, 6, 116, 116, 18)
    ctx.set_line_width(9 if level < 3 else 12)
    ctx.set_source_rgb(*shade(AMBER, 0.55))
    ctx.stroke_preserve()
    ctx.set_line_width(5 if level < 3 else 8)
    ctx.set_source(linear(0, 0, 0, 128, [(0, (1, 0.85, 0.4)), (1, (0.9, 0.5, 0.05))]))
    ctx.stroke()
    # drips
    for (x, L) in ((28, 14), (70, 20), (100, 10)):
        def d(c, x=x, L=L):
            c.move_to(x - 6, 116)
            c.line_to(x - 4, 116 + L - 6)
            c.curve_to(x - 4, 116 + L + 2, x + 4, 116 + L + 2, x + 4, 116 + L - 6)
            c.line_to(x + 6, 116)
            c.close_path()
        if level >= 2:
            gfx.glossy(ctx, d, AMBER, (x, 118, 8), outline_w=2, outline=shade(AMBER, 0.55),
                       shadow=False, rim=False, gloss=0.5)
    if level == 3:
        # frost crust on the top edge
        ctx.move_to(4, 24)
        for i in range(9):
            x = 4 + i * 15
            ctx.curve_to(x + 4, 4, x + 11, 4, x + 15, 20 + (i % 2) * 4)
        ctx.line_to(124, 0)
        ctx.line_to(4, 0)
        ctx.close_path()
        fill(ctx, SNOW)
        ctx.move_to(4, 24)
        for i in range(9):
            x = 4 + i * 15
            ctx.curve_to(x + 4, 4, x + 11, 4, x + 15, 20 + (i % 2) * 4)
        stroke(ctx, (0.55, 0.75, 0.92), 2)
    # hit count knots in the top corners
    for i in range(level):
        x = 22 + i * 12
        circle(ctx, x, 114, 5)
        fill(ctx, shade(AMBER, 0.6))
        circle(ctx, x, 114, 3.3)
        fill(ctx, (1, 0.92, 0.6))


# ------------------------------------------------------------------ locks

def lock_back(ctx):
    """Laid over a locked cell: a frosty tint with rivets, the piece shows
    through the middle."""
    gfx.round_rect(ctx, 2, 2, 124, 124, 12)
    ctx.set_source(radial(64, 64, 30, 92, [(0, (0.55, 0.7, 0.9, 0.10)),
                                           (1, (0.35, 0.5, 0.75, 0.55))]))
    ctx.fill()
    gfx.round_rect(ctx, 4, 4, 120, 120, 11)
    stroke(ctx, (0.75, 0.85, 0.95), 3, 0.8)
    for (x, y) in ((13, 13), (115, 13), (13, 115), (115, 115)):
        def rv(c, x=x, y=y):
            circle(c, x, y, 5)
        gfx.glossy(ctx, rv, (0.7, 0.76, 0.86), (x, y, 5), outline_w=1.5,
                   outline=(0.2, 0.25, 0.35), shadow=False)


def _link(ctx, x, y, horizontal, open_side):
    if horizontal:
        ellipse(ctx, x, y, 10, 5.5)
    else:
        ellipse(ctx, x, y, 5.5, 10)


def chain(ctx, side):
    """Chain along one edge of a lock group's cell: 0 left, 1 right,
    2 bottom, 3 top (the piece's own y axis points up)."""
    steel = (0.72, 0.77, 0.86)
    n = 7
    for i in range(n):
        t = 4 + (i + 0.5) * 120 / n
        horiz_chain = side in (2, 3)
        if side == 0:
            x, y = 8, t
        elif side == 1:
            x, y = 120, t
        elif side == 2:
            x, y = t, 120
        else:
            x, y = t, 8
        flat = (i % 2 == 0)
        # a chain running along the edge: links alternate face-on / edge-on
        if horiz_chain:
            rx, ry = (10, 6) if flat else (10, 2.6)
        else:
            rx, ry = (6, 10) if flat else (2.6, 10)
        ellipse(ctx, x, y, rx, ry)
        stroke(ctx, (0.12, 0.15, 0.24), 6.5)
        ellipse(ctx, x, y, rx, ry)
        stroke(ctx, steel, 3.8)
        ellipse(ctx, x - 1, y - 1, rx * 0.8, ry * 0.8)
        ctx.new_path()
        if horiz_chain:
            ctx.arc(x, y, max(rx, ry) * 0.7, math.pi * 1.1, math.pi * 1.6)
        else:
            ctx.arc(x, y, max(rx, ry) * 0.7, math.pi * 1.1, math.pi * 1.6)
        stroke(ctx, (1, 1, 1), 1.5, 0.9)


def lock(ctx, colour):
    """Padlock of a colour with its shape inside the shackle; the count is a
    label the game centres at (64, 68) from the top, on the dark plate."""
    col, oc = CANDY[colour], OUTLINE[colour]
    for w, src in ((13, None), (8, 'steel')):
        ctx.new_path()
        ctx.arc(64, 36, 24, math.pi, 0)
        ctx.line_to(88, 46)
        ctx.move_to(40, 46)
        ctx.line_to(40, 36)
        if src:
            ctx.set_source(linear(40, 0, 88, 0, [(0, (0.95, 0.97, 1)), (0.5, (0.62, 0.68, 0.8)),
                                                 (1, (0.85, 0.9, 0.98))]))
            ctx.set_line_width(w)
            ctx.stroke()
        else:
            stroke(ctx, (0.12, 0.14, 0.22), w, cap=cairo.LINE_CAP_BUTT)

    def body(c):
        gfx.round_rect(c, 14, 38, 100, 82, 20)
    gfx.glossy(ctx, body, col, (64, 79, 50), outline_w=4.5, outline=oc, gloss=0.6)
    # dark plate so the white count reads on every colour
    gfx.round_rect(ctx, 28, 44, 72, 50, 14)
    ctx.set_source(linear(0, 44, 0, 94, [(0, rgba(shade(col, 0.75), 0.92)),
                                         (1, rgba(shade(col, 0.5), 0.92))]))
    ctx.fill()
    gfx.round_rect(ctx, 28, 44, 72, 50, 14)
    stroke(ctx, tint(col, 0.5), 2, 0.6)
    # keyhole under the plate
    circle(ctx, 64, 103, 4.5)
    ctx.move_to(61, 104)
    ctx.line_to(67, 104)
    ctx.line_to(68.5, 113)
    ctx.line_to(59.5, 113)
    ctx.close_path()
    fill(ctx, shade(col, 0.7))
    emblem(ctx, colour, 64, 24, 0.2, outline_w=2.5)


# ----------------------------------------------------------------- pinata

def pinata(ctx, colour, stage):
    """A glass tree bauble of a colour; stage 1 whole, 2 cracked, 3 split
    and glowing (the next hit bursts it)."""
    col, oc = CANDY[colour], OUTLINE[colour]
    if stage == 3:
        gfx.glow(ctx, lambda c: circle(c, 64, 70, 46), (1, 0.95, 0.6), blur=8, alpha=0.85)
    # cap and hook
    ctx.new_path()
    ctx.arc(64, 14, 6, math.pi, 2 * math.pi + 0.3)
    stroke(ctx, (0.5, 0.4, 0.2), 3)

    def cap(c):
        gfx.round_rect(c, 52, 18, 24, 12, 3)
    gfx.glossy(ctx, cap, GOLD, (64, 24, 12), outline_w=2.5, outline=(0.45, 0.3, 0.02),
               shadow=False)

    def ball(c):
        circle(c, 64, 72, 45)
    gfx.glossy(ctx, ball, col, (64, 72, 45), outline_w=4.5, outline=oc)
    ctx.save()
    ball(ctx)
    ctx.clip()
    # festive bands
    for y, wdt in ((52, 7), (92, 7)):
        ctx.move_to(10, y)
        ctx.curve_to(40, y + 10, 88, y + 10, 118, y)
        stroke(ctx, tint(col, 0.7), wdt, 0.85)
        ctx.move_to(10, y)
        ctx.curve_to(40, y + 10, 88, y + 10, 118, y)
        stroke(ctx, GOLD, 2.4, 0.9)
    ctx.restore()
    emblem(ctx, colour, 64, 74, 0.26, outline_w=2.5)
    if stage >= 2:
        cracks = [[(40, 36), (48, 50), (42, 60), (52, 70)],
                  [(96, 50), (86, 60), (92, 70), (82, 82)]]
        if stage == 3:
            cracks += [[(30, 82), (42, 88), (38, 100), (50, 108)],
                       [(70, 112), (74, 98), (86, 96), (92, 104)],
                       [(64, 28), (60, 40), (68, 46)]]
        for cr in cracks:
            ctx.move_to(*cr[0])
            for p in cr[1:]:
                ctx.line_to(*p)
            stroke(ctx, shade(col, 0.75), 4.2)
            ctx.move_to(*cr[0])
            for p in cr[1:]:
                ctx.line_to(*p)
            stroke(ctx, (1, 1, 0.85) if stage == 3 else tint(col, 0.75), 1.8)
    if stage == 3:
        for (x, y, s) in ((24, 34, 8), (104, 36, 7), (108, 104, 6)):
            gfx.sparkle(ctx, x, y, s, 1.0, (1, 0.97, 0.7))


# ------------------------------------------------------------ jewel block

def jewel_block(ctx, colour, layers):
    """Crystal crate of a colour; each remaining layer is one frame."""
    col, oc = CANDY[colour], OUTLINE[colour]
    ice = tint(col, 0.55)

    def crate(c):
        gfx.round_rect(c, 6, 6, 116, 116, 18)
    gfx.glossy(ctx, crate, ice, (64, 64, 58), outline_w=4, outline=oc, gloss=0.0)
    for i in range(layers):
        inset = 6 + (i + 1) * 10
        gfx.round_rect(ctx, inset, inset, 128 - 2 * inset, 128 - 2 * inset, 18 - i * 3)
        ctx.set_line_width(7)
        ctx.set_source(linear(0, inset, 0, 128 - inset,
                              [(0, tint(col, 0.35)), (1, shade(col, 0.25))]))
        ctx.stroke_preserve()
        ctx.set_line_width(1.8)
        ctx.set_source_rgba(*rgba(shade(col, 0.55), 0.8))
        ctx.stroke()
    emblem(ctx, colour, 64, 64, 0.42 - 0.04 * layers, outline_w=3.0)
    # glassy diagonal shine
    ctx.save()
    crate(ctx)
    ctx.clip()
    ctx.move_to(6, 40)
    ctx.line_to(40, 6)
    ctx.line_to(58, 6)
    ctx.line_to(6, 58)
    ctx.close_path()
    fill(ctx, (1, 1, 1), 0.4)
    ctx.restore()
    # pips for the remaining layers, on a dark backing so they count at a glance
    for i in range(layers):
        x = 64 + (i - (layers - 1) / 2) * 19
        circle(ctx, x, 112, 9)
        fill(ctx, (0.05, 0.05, 0.15), 0.55)
        circle(ctx, x, 112, 6.5)
        fill(ctx, (1, 1, 1))
        circle(ctx, x, 112, 6.5)
        stroke(ctx, oc, 2.2)


# -------------------------------------------------------------- chocolate

def chocolate_blob(ctx):
    def blob(c):
        pts = []
        for i in range(16):
            a = i / 16 * 2 * math.pi
            r = 52 + (6 if i % 2 else -3) + (4 if i % 5 == 0 else 0)
            pts.append((64 + r * math.cos(a), 66 + r * 0.92 * math.sin(a)))
        gfx.rounded_polygon(c, pts, 14)
    gfx.glossy(ctx, blob, (0.5, 0.27, 0.12), (64, 64, 52), outline_w=4.5,
               outline=(0.2, 0.08, 0.02), gloss=0.9)
    # swirl of melted chocolate
    ctx.save()
    blob(ctx)
    ctx.clip()
    ctx.move_to(40, 70)
    ctx.curve_to(40, 50, 80, 44, 88, 64)
    ctx.curve_to(94, 80, 66, 92, 58, 78)
    ctx.curve_to(54, 70, 66, 62, 72, 70)
    stroke(ctx, (0.32, 0.15, 0.05), 6, 0.7)
    ctx.move_to(40, 70)
    ctx.curve_to(40, 50, 80, 44, 88, 64)
    stroke(ctx, (0.75, 0.5, 0.32), 2, 0.6)
    ctx.restore()
    # a marshmallow
    def m(c):
        gfx.round_rect(c, 76, 24, 22, 18, 6)
    gfx.glossy(ctx, m, (1, 0.96, 0.98), (87, 33, 11), outline_w=2.5,
               outline=(0.45, 0.3, 0.3), shadow=True, gloss=0.6)


# -------------------------------------------------------------- rocket pad

PAD_SHEET = (256, 256)


def rocketpad_sheet():
    """All parts of the three rocket-pad pieces, at the fixed rectangles:
    base (0,0,117,117); charge coil (112,119,85,82); launcher frame
    (0,118,95,81); rockets (168,0,44,73), (121,0,44,73), (200,75,44,68);
    energy glow (114,206,38,38)."""
    s, c = gfx.surface(*PAD_SHEET)

    def part(rect, fn):
        x, y, w, h = rect
        c.save()
        c.rectangle(x, y, w, h)
        c.clip()
        c.translate(x, y)
        fn(c, w, h)
        c.restore()

    def base(cc, w, h):
        def plate(k):
            pts = []
            for i in range(8):
                a = math.pi / 8 + i * math.pi / 4
                pts.append((58.5 + 53 * math.cos(a), 58.5 + 53 * math.sin(a)))
            gfx.rounded_polygon(k, pts, 10)
        gfx.glossy(cc, plate, (0.42, 0.5, 0.62), (58.5, 58.5, 52), outline_w=3.5,
                   outline=(0.08, 0.1, 0.18), gloss=0.4, shadow=False)
        # hazard ring
        cc.new_path()
        cc.arc(58.5, 58.5, 40, 0, 2 * math.pi)
        stroke(cc, (0.12, 0.14, 0.2), 10)
        for i in range(12):
            cc.new_path()
            cc.arc(58.5, 58.5, 40, i * math.pi / 6, i * math.pi / 6 + math.pi / 12)
            stroke(cc, (1, 0.78, 0.1), 8, cap=cairo.LINE_CAP_BUTT)
        circle(cc, 58.5, 58.5, 33)
        cc.set_source(radial(58.5, 58.5, 4, 33, [(0, (0.3, 0.36, 0.46)), (1, (0.16, 0.2, 0.28))]))
        cc.fill()
        for (x, y) in ((18, 18), (99, 18), (18, 99), (99, 99)):
            circle(cc, x, y, 3.5)
            fill(cc, (0.85, 0.88, 0.95))

    def coil(cc, w, h):
        # an empty launch cradle: a dish with a charging coil
        cx, cy = 42.5, 44

        def dish(k):
            k.move_to(6, 30)
            k.curve_to(10, 78, 75, 78, 79, 30)
            k.curve_to(60, 40, 25, 40, 6, 30)
            k.close_path()
        gfx.glossy(cc, dish, (0.62, 0.7, 0.82), (cx, 50, 36), outline_w=3,
                   outline=(0.08, 0.1, 0.18), shadow=False, gloss=0.5)
        for i in range(3):
            ellipse(cc, cx, 28 + i * 10, 20 - i * 3, 6 - i)
            stroke(cc, (0.08, 0.1, 0.18), 5)
            ellipse(cc, cx, 28 + i * 10, 20 - i * 3, 6 - i)
            stroke(cc, (0.3, 0.85, 1.0), 2.6)
        circle(cc, cx, 16, 7)
        cc.set_source(radial(cx, 16, 0, 7, [(0, (1, 1, 1)), (1, (0.3, 0.8, 1))]))
        cc.fill()

    def frame(cc, w, h):
        # launcher rack behind the three rockets
        def rack(k):
            gfx.round_rect(k, 4, 48, 87, 28, 8)
        gfx.glossy(cc, rack, (0.85, 0.2, 0.22), (47.5, 62, 40), outline_w=3,
                   outline=(0.35, 0.02, 0.06), shadow=False, gloss=0.6)
        for x in (20, 47.5, 75):
            gfx.round_rect(cc, x - 4, 6, 8, 46, 3)
            fill(cc, (0.55, 0.6, 0.7))
            gfx.round_rect(cc, x - 4, 6, 8, 46, 3)
            stroke(cc, (0.08, 0.1, 0.18), 2)
        for x in (20, 47.5, 75):
            circle(cc, x, 62, 4)
            fill(cc, (1, 0.85, 0.2))

    def rk(cc, w, h):
        cc.translate(w / 2, h / 2 + 2)
        cc.scale(w / 80.0, h / 108.0)
        rocket_body(cc, 1.0)

    def glow(cc, w, h):
        cc.set_source(radial(19, 19, 0, 19, [(0, (0.85, 0.97, 1, 0.75)),
                                             (0.4, (0.4, 0.85, 1, 0.35)),
                                             (1, (0.2, 0.6, 1, 0))]))
        cc.paint()

    part((0, 0, 117, 117), base)
    part((112, 119, 85, 82), coil)
    part((0, 118, 95, 81), frame)
    part((168, 0, 44, 73), rk)
    part((121, 0, 44, 73), rk)
    part((200, 75, 44, 68), rk)
    part((114, 206, 38, 38), glow)
    return s


def rocketpad_piece(ctx, sheet, ptype, glow_scale=0.0):
    """Compose a pad piece from the sheet exactly as the game does
    (positions measured from the piece's lower-left, y up)."""
    def blit(rect, pos, anchor=(0.5, 0.5), scale=1.0, alpha=1.0):
        x, y, w, h = rect
        px, py = pos
        ctx.save()
        ctx.translate(px, 128 - py)
        ctx.scale(scale, scale)
        ctx.translate(-anchor[0] * w, -(1 - anchor[1]) * h)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(sheet, -x, -y)
        ctx.paint_with_alpha(alpha)
        ctx.restore()
    blit((0, 0, 117, 117), (64, 64))
    if ptype in (99, 100):
        blit((112, 119, 85, 82), (64, 77))
        if glow_scale > 0:
            blit((114, 206, 38, 38), (64, 77), scale=glow_scale, alpha=200 / 255)
    else:
        blit((0, 118, 95, 81), (64, 64))
        blit((200, 75, 44, 68), (64, 64), (0.5, 0))
        blit((168, 0, 44, 73), (36, 29), (0.5, 0))
        blit((121, 0, 44, 73), (92, 29), (0.5, 0))


# -------------------------------------------------------- honeycomb & bee

HONEY = (1.0, 0.72, 0.12)


def _hex(ctx, cx, cy, r):
    pts = [(cx + r * math.cos(math.pi / 6 + i * math.pi / 3),
            cy + r * math.sin(math.pi / 6 + i * math.pi / 3)) for i in range(6)]
    gfx.rounded_polygon(ctx, pts, r * 0.22)


def honeycomb(ctx):
    def block(c):
        gfx.round_rect(c, 8, 8, 112, 112, 20)
    gfx.glossy(ctx, block, (0.95, 0.62, 0.1), (64, 64, 56), outline_w=4,
               outline=(0.42, 0.22, 0.02), gloss=0.0)
    ctx.save()
    block(ctx)
    ctx.clip()
    r = 15
    for row in range(-1, 6):
        for col in range(-1, 6):
            cx = 10 + col * r * 1.732 + (row % 2) * r * 0.866
            cy = 10 + row * r * 1.5
            _hex(ctx, cx, cy, r - 2)
            ctx.set_source(radial(cx - 3, cy - 4, 1, r, [(0, (1, 0.93, 0.5)), (1, (0.95, 0.6, 0.05))]))
            ctx.fill_preserve()
            stroke(ctx, (0.55, 0.3, 0.02), 2.2)
    ctx.set_source(linear(0, 8, 0, 120, [(0, (1, 1, 1, 0.25)), (0.5, (1, 1, 1, 0)),
                                         (1, (0.3, 0.1, 0, 0.3))]))
    ctx.paint()
    # snow on top
    ctx.move_to(8, 24)
    ctx.curve_to(30, 10, 50, 22, 64, 14)
    ctx.curve_to(80, 6, 100, 20, 120, 14)
    ctx.line_to(120, 0)
    ctx.line_to(8, 0)
    ctx.close_path()
    fill(ctx, SNOW)
    ctx.restore()
    block(ctx)
    stroke(ctx, (0.42, 0.22, 0.02), 4)


def bee(ctx):
    # wings
    for sgn in (-1, 1):
        def wing(c, sgn=sgn):
            ellipse(c, 64 + sgn * 18, 40, 14, 20, sgn * 0.5)
        wing(ctx)
        ctx.set_source_rgba(0.9, 0.97, 1, 0.75)
        ctx.fill()
        wing(ctx)
        stroke(ctx, (0.3, 0.5, 0.7), 2.5)

    def body(c):
        ellipse(c, 64, 72, 32, 27)
    gfx.glossy(ctx, body, (1.0, 0.8, 0.1), (64, 72, 30), outline_w=4, outline=(0.25, 0.15, 0.0))
    ctx.save()
    body(ctx)
    ctx.clip()
    for x in (54, 74):
        ctx.move_to(x - 5, 40)
        ctx.curve_to(x + 4, 60, x + 4, 84, x - 5, 104)
        stroke(ctx, (0.15, 0.1, 0.05), 8)
    ctx.restore()
    # scarf
    ctx.move_to(40, 70)
    ctx.curve_to(44, 78, 50, 80, 56, 80)
    stroke(ctx, (0.9, 0.15, 0.2), 7)
    # face on the right
    def head(c):
        circle(c, 90, 66, 16)
    gfx.glossy(ctx, head, (0.18, 0.14, 0.12), (90, 66, 16), outline_w=3, outline=(0.05, 0.03, 0.02),
               shadow=False)
    for dx in (-5, 5):
        circle(ctx, 92 + dx, 63, 4)
        fill(ctx, (1, 1, 1))
        circle(ctx, 93 + dx, 63, 2)
        fill(ctx, (0, 0, 0))
    ctx.move_to(86, 52)
    ctx.curve_to(84, 42, 88, 38, 92, 36)
    ctx.move_to(96, 52)
    ctx.curve_to(98, 42, 102, 40, 106, 40)
    stroke(ctx, (0.1, 0.08, 0.06), 2.5)
    for (x, y) in ((92, 36), (106, 40)):
        circle(ctx, x, y, 3)
        fill(ctx, (1, 0.3, 0.3))
    # stinger
    ctx.move_to(32, 72)
    ctx.line_to(24, 74)
    ctx.line_to(32, 78)
    fill(ctx, (0.15, 0.1, 0.05))


# ------------------------------------------------------------------- fish

def fish(ctx, kind):
    """kind 1: long striped fish (256 x 128); kind 2: round puffer (256 x 256)."""
    if kind == 1:
        col, oc = (1.0, 0.55, 0.15), (0.5, 0.2, 0.02)

        def tail(c):
            c.move_to(64, 64)
            c.curve_to(40, 40, 20, 20, 8, 22)
            c.curve_to(18, 50, 18, 78, 8, 106)
            c.curve_to(20, 108, 40, 88, 64, 64)
            c.close_path()
        gfx.glossy(ctx, tail, col, (34, 64, 30), outline_w=4, outline=oc, gloss=0.4)

        def body(c):
            c.move_to(50, 64)
            c.curve_to(70, 20, 170, 10, 220, 44)
            c.curve_to(244, 58, 244, 74, 220, 86)
            c.curve_to(170, 118, 70, 108, 50, 64)
            c.close_path()
        gfx.glossy(ctx, body, col, (140, 64, 70), outline_w=4.5, outline=oc)
        ctx.save()
        body(ctx)
        ctx.clip()
        for x in (110, 160):
            ctx.move_to(x, 0)
            ctx.curve_to(x + 14, 40, x + 14, 88, x, 128)
            stroke(ctx, (1, 1, 1), 12, 0.95)
            ctx.move_to(x, 0)
            ctx.curve_to(x + 14, 40, x + 14, 88, x, 128)
            stroke(ctx, oc, 2, 0.6)
        ctx.restore()
        circle(ctx, 206, 56, 10)
        fill(ctx, (1, 1, 1))
        circle(ctx, 208, 56, 6)
        fill(ctx, NAVY)
        circle(ctx, 210, 53, 2.2)
        fill(ctx, (1, 1, 1))
        ctx.new_path()
        ctx.arc(226, 76, 7, 1.8, 3.2)
        stroke(ctx, oc, 3)
        gfx.sparkle(ctx, 150, 34, 7)
    else:
        col, oc = (0.35, 0.78, 1.0), (0.04, 0.3, 0.55)
        for (a, b) in ((0, 1), (1, 0)):
            pass

        def tail(c):
            c.move_to(70, 128)
            c.curve_to(40, 90, 16, 80, 10, 90)
            c.curve_to(24, 118, 24, 138, 10, 166)
            c.curve_to(16, 176, 40, 166, 70, 128)
            c.close_path()
        gfx.glossy(ctx, tail, col, (40, 128, 30), outline_w=4, outline=oc, gloss=0.4)

        def body(c):
            circle(c, 140, 128, 92)
        gfx.glossy(ctx, body, col, (140, 128, 92), outline_w=5, outline=oc)
        ctx.save()
        body(ctx)
        ctx.clip()
        for i in range(24):
            a = i / 24 * 2 * math.pi
            x, y = 140 + 70 * math.cos(a), 128 + 70 * math.sin(a)
            ctx.move_to(x, y)
            ctx.line_to(140 + 84 * math.cos(a + 0.05), 128 + 84 * math.sin(a + 0.05))
        stroke(ctx, oc, 3, 0.5)
        ellipse(ctx, 150, 168, 60, 34)
        fill(ctx, (0.95, 0.98, 1), 0.7)
        ctx.restore()
        for dx in (-26, 26):
            circle(ctx, 170 + dx, 110, 16)
            fill(ctx, (1, 1, 1))
            circle(ctx, 174 + dx, 112, 9)
            fill(ctx, NAVY)
            circle(ctx, 177 + dx, 108, 3)
            fill(ctx, (1, 1, 1))
        ellipse(ctx, 172, 150, 12, 8)
        fill(ctx, (0.9, 0.3, 0.4))
        # fins
        def fin(c):
            c.move_to(110, 150)
            c.curve_to(96, 176, 110, 190, 128, 178)
            c.close_path()
        gfx.glossy(ctx, fin, tint(col, 0.2), (116, 170, 14), outline_w=3, outline=oc,
                   shadow=False, gloss=0.3)
        gfx.sparkle(ctx, 104, 70, 10)


# ----------------------------------------------------------------- portal

def portal(ctx):
    """Belt portal facing right: a swirling ice ring on the right edge."""
    cx, cy = 108, 64

    def ring(c):
        ellipse(c, cx, cy, 18, 56)
    gfx.glow(ctx, ring, (0.4, 0.85, 1), blur=6, alpha=0.8)
    ring(ctx)
    ctx.set_source(radial(cx, cy, 2, 56, [(0, (0.95, 1, 1)), (0.5, (0.3, 0.75, 1)),
                                          (1, (0.1, 0.2, 0.6))]))
    ctx.fill()
    for i in range(4):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(0.32, 1)
        ctx.new_path()
        ctx.arc(0, 0, 44 - i * 10, i * 1.3, i * 1.3 + 3.6)
        ctx.restore()
        stroke(ctx, (1, 1, 1), 2.5, 0.8)
    ring(ctx)
    stroke(ctx, (0.05, 0.2, 0.5), 5)
    ring(ctx)
    stroke(ctx, (0.8, 0.95, 1), 2)
    # chevrons pointing into the portal
    for i, x in enumerate((60, 76)):
        ctx.move_to(x, 50)
        ctx.line_to(x + 10, 64)
        ctx.line_to(x, 78)
        stroke(ctx, (0.05, 0.2, 0.5), 8)
        ctx.move_to(x, 50)
        ctx.line_to(x + 10, 64)
        ctx.line_to(x, 78)
        stroke(ctx, (1, 1, 1), 4, 0.5 + 0.4 * i)


# ------------------------------------------------------------ highlights

def rect_light(ctx, size, col=(1.0, 0.95, 0.55)):
    """Glowing rounded frame, size x size."""
    m = size * 0.08

    def fr(c):
        gfx.round_rect(c, m, m, size - 2 * m, size - 2 * m, size * 0.16)
    gfx.glow(ctx, fr, col, blur=size * 0.04, alpha=1.0, stroke=size * 0.08)
    fr(ctx)
    stroke(ctx, (1, 1, 1), size * 0.035)
    for (x, y) in ((m, m), (size - m, m), (m, size - m), (size - m, size - m)):
        gfx.sparkle(ctx, x + (size * 0.05 if x < size / 2 else -size * 0.05),
                    y + (size * 0.05 if y < size / 2 else -size * 0.05), size * 0.07, 0.95)
