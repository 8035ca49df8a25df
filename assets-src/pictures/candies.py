"""Candies that fall and swap: the six plain colours, the stripe overlay
sheet, rocket, colour wipe, cakes, splitters and the dead weight.

All drawing happens in a 128-unit cell, y pointing down.
"""
import math

import cairo

import gfx
from gfx import circle, ellipse, fill, linear, radial, rgba, shade, stroke, tint
from palette import CANDY, OUTLINE, SHAPES, SNOW, NAVY, ICE_LINE


# ------------------------------------------------------------------ shapes

def shape_path(name, cx=64.0, cy=64.0, s=1.0):
    """Path function for a colour's shape, scaled by s around (cx, cy)."""
    def tr(x, y):
        return cx + (x - 64) * s, cy + (y - 64) * s

    def heart(c):
        c.move_to(*tr(64, 110))
        c.curve_to(*tr(30, 88), *tr(12, 66), *tr(15, 44))
        c.curve_to(*tr(18, 20), *tr(50, 12), *tr(64, 36))
        c.curve_to(*tr(78, 12), *tr(110, 20), *tr(113, 44))
        c.curve_to(*tr(116, 66), *tr(98, 88), *tr(64, 110))
        c.close_path()

    def star(c):
        pts = gfx.star_points(64, 68, 58, 30)
        gfx.rounded_polygon(c, [tr(*p) for p in pts], 8 * s)

    def drop(c):
        c.move_to(*tr(64, 10))
        c.curve_to(*tr(78, 32), *tr(106, 54), *tr(106, 80))
        c.curve_to(*tr(106, 104), *tr(87, 117), *tr(64, 117))
        c.curve_to(*tr(41, 117), *tr(22, 104), *tr(22, 80))
        c.curve_to(*tr(22, 54), *tr(50, 32), *tr(64, 10))
        c.close_path()

    def circ(c):
        circle(c, *tr(64, 64), 49 * s)

    def square(c):
        x, y = tr(18, 18)
        gfx.round_rect(c, x, y, 92 * s, 92 * s, 22 * s)

    def gem(c):
        pts = [(38, 18), (90, 18), (116, 48), (64, 114), (12, 48)]
        gfx.rounded_polygon(c, [tr(*p) for p in pts], 7 * s)

    return {'heart': heart, 'star': star, 'drop': drop, 'circle': circ,
            'square': square, 'gem': gem}[name]


def shape_box(name, cx=64.0, cy=64.0, s=1.0):
    off = {'heart': (0, 2), 'star': (0, 4), 'drop': (0, 12), 'circle': (0, 0),
           'square': (0, 0), 'gem': (0, 2)}[name]
    return cx + off[0] * s, cy + off[1] * s, 50 * s


def emblem(ctx, colour, cx, cy, s, outline_w=None, shadow=False):
    """Small glossy shape of a colour, used on locks, blocks and baubles."""
    name = SHAPES[colour]
    p = shape_path(name, cx, cy, s)
    gfx.glossy(ctx, p, CANDY[colour], shape_box(name, cx, cy, s),
               outline_w=outline_w or 5.0 * s, outline=OUTLINE[colour],
               shadow=shadow)


# ---------------------------------------------------------------- candies

def _decor(ctx, name, col, oc):
    """Embossed detail that makes each candy look made, not flat."""
    p = shape_path(name)
    ctx.save()
    p(ctx)
    ctx.clip()
    if name == 'heart':
        q = shape_path('heart', 64, 66, 0.55)
        q(ctx)
        stroke(ctx, tint(col, 0.5), 3.0, 0.55)
    elif name == 'star':
        for i in range(5):
            a = -math.pi / 2 + i * 2 * math.pi / 5
            ctx.move_to(64, 68)
            ctx.line_to(64 + 50 * math.cos(a), 68 + 50 * math.sin(a))
        stroke(ctx, shade(col, 0.25), 2.5, 0.35)
        q = shape_path('star', 64, 68, 0.42)
        q(ctx)
        fill(ctx, tint(col, 0.35), 0.45)
    elif name == 'drop':
        ellipse(ctx, 80, 92, 9, 13, 0.4)
        fill(ctx, tint(col, 0.6), 0.35)
        circle(ctx, 88, 74, 4)
        fill(ctx, tint(col, 0.7), 0.5)
    elif name == 'circle':
        # lollipop swirl
        ctx.save()
        ctx.translate(64, 64)
        for k in range(4):
            ctx.save()
            ctx.rotate(k * math.pi / 2)
            ctx.move_to(0, 0)
            for t in range(0, 41):
                th = t / 40 * 2.6
                rr = 4 + 44 * t / 40
                ctx.line_to(rr * math.cos(th), rr * math.sin(th))
            ctx.restore()
        ctx.restore()
        stroke(ctx, tint(col, 0.65), 6.0, 0.55)
    elif name == 'square':
        # bevelled gumdrop: lighter top face, darker sides
        gfx.round_rect(ctx, 32, 30, 64, 60, 14)
        ctx.set_source(linear(0, 30, 0, 90, [(0, rgba(tint(col, 0.35), 0.6)),
                                             (1, rgba(col, 0.0))]))
        ctx.fill()
        gfx.round_rect(ctx, 32, 30, 64, 60, 14)
        stroke(ctx, tint(col, 0.6), 2.5, 0.5)
    elif name == 'gem':
        # facets of a cut stone
        ctx.move_to(12, 48)
        ctx.line_to(116, 48)
        ctx.move_to(38, 18)
        ctx.line_to(50, 48)
        ctx.line_to(64, 18)
        ctx.line_to(78, 48)
        ctx.line_to(90, 18)
        ctx.move_to(50, 48)
        ctx.line_to(64, 114)
        ctx.line_to(78, 48)
        ctx.move_to(12, 48)
        ctx.line_to(64, 114)
        ctx.line_to(116, 48)
        stroke(ctx, tint(col, 0.55), 2.2, 0.6)
        ctx.move_to(50, 48)
        ctx.line_to(78, 48)
        ctx.line_to(64, 114)
        ctx.close_path()
        fill(ctx, tint(col, 0.3), 0.25)
    ctx.restore()


def _gloss_patch(name):
    if name == 'gem':
        def g(c):
            c.move_to(40, 22)
            c.line_to(62, 22)
            c.line_to(50, 46)
            c.line_to(20, 46)
            c.close_path()
        return g
    if name == 'square':
        def g(c):
            gfx.round_rect(c, 24, 22, 66, 24, 12)
        return g
    if name == 'drop':
        def g(c):
            ellipse(c, 50, 64, 12, 24, 0.35)
        return g
    if name == 'heart':
        def g(c):
            ellipse(c, 40, 38, 17, 11, -0.6)
        return g
    return None


def candy(ctx, colour):
    name = SHAPES[colour]
    col, oc = CANDY[colour], OUTLINE[colour]
    gfx.glossy(ctx, shape_path(name), col, shape_box(name), outline_w=4.5,
               outline=oc, highlight=_gloss_patch(name))
    _decor(ctx, name, col, oc)
    # re-apply the specular sparkle over the decoration
    gfx.sparkle(ctx, 44 if name != 'drop' else 52, 40 if name != 'drop' else 58, 7, 0.9)


# ------------------------------------------------- stripe overlay sheet

def _arrow(ctx, x, y, direction, size):
    """Outlined chevron pointing left (-1) or right (+1)."""
    ctx.move_to(x - direction * size * 0.2, y - size)
    ctx.line_to(x + direction * size, y)
    ctx.line_to(x - direction * size * 0.2, y + size)
    ctx.line_to(x, y)
    ctx.close_path()


def stripe_frame(ctx, frame, cross):
    """One 64 x 64 frame of jewel_effect.png: the overlay that marks a
    line candy. Row frames carry horizontal stripes and side arrows (the
    piece turns them 90 degrees for columns); cross frames carry both."""
    phase = frame / 3.0
    dirs = [0] if not cross else [0, 1]
    for d in dirs:
        ctx.save()
        if d == 1:
            ctx.translate(32, 32)
            ctx.rotate(math.pi / 2)
            ctx.translate(-32, -32)
        # glowing stripes across the candy body
        ctx.save()
        circle(ctx, 32, 32, 21.5)
        ctx.clip()
        # A cross has two stripes each way (three each way left little of
        # a pale candy showing); dark edges keep them apart from yellow.
        for k, yy in enumerate((22.5, 32, 41.5) if not cross else (25.5, 38.5)):
            a = 0.78 + 0.22 * math.sin(2 * math.pi * (phase + k / 3.0))
            gfx.round_rect(ctx, 4, yy - 2.6, 56, 5.2, 2.6)
            ctx.set_source_rgba(0.05, 0.1, 0.25, 0.8)
            ctx.set_line_width(1.6)
            ctx.stroke_preserve()
            ctx.set_source_rgba(1, 1, 1, a)
            ctx.fill()
        ctx.restore()
        # arrows at both ends, moving outwards over the loop
        off = 1.2 * frame
        for side in (-1, 1):
            x = 32 + side * (24.5 + off)
            _arrow(ctx, x, 32, side, 5.4)
            ctx.set_source_rgba(0.05, 0.12, 0.3, 0.9)
            ctx.set_line_width(2.2)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()
        ctx.restore()
    if cross:
        # an outlined diamond at the centre marks the cross
        ctx.move_to(32, 26)
        ctx.line_to(38, 32)
        ctx.line_to(32, 38)
        ctx.line_to(26, 32)
        ctx.close_path()
        ctx.set_source_rgba(0.05, 0.12, 0.3, 0.9)
        ctx.set_line_width(2.2)
        ctx.stroke_preserve()
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()


def jewel_effect_sheet():
    s, c = gfx.surface(192, 128)
    for row, cross in ((0, False), (1, True)):
        for f in range(3):
            c.save()
            c.translate(f * 64, row * 64)
            c.rectangle(0, 0, 64, 64)
            c.clip()
            stripe_frame(c, f, cross)
            c.restore()
    return s


# ----------------------------------------------------------------- rocket

def rocket_body(ctx, length=1.0):
    """A candy rocket pointing up, centred on (0, 0), about 100 units long."""
    L = 50 * length

    def body(c):
        c.move_to(0, -L)
        c.curve_to(16, -L + 18, 19, -L + 40, 18, L - 22)
        c.line_to(-18, L - 22)
        c.curve_to(-19, -L + 40, -16, -L + 18, 0, -L)
        c.close_path()

    # fins
    for sgn in (-1, 1):
        def fin(c, sgn=sgn):
            c.move_to(sgn * 14, L - 46)
            c.curve_to(sgn * 34, L - 36, sgn * 36, L - 14, sgn * 32, L - 4)
            c.line_to(sgn * 14, L - 18)
            c.close_path()
        gfx.glossy(ctx, fin, (0.13, 0.45, 0.9), (sgn * 24, L - 22, 20), outline_w=3.5,
                   outline=NAVY, gloss=0.6)
    # nozzle
    def noz(c):
        gfx.round_rect(c, -12, L - 26, 24, 16, 5)
    gfx.glossy(ctx, noz, (0.55, 0.62, 0.72), (0, L - 18, 12), outline_w=3.5, outline=NAVY,
               shadow=False, gloss=0.5)
    gfx.glossy(ctx, body, (0.97, 0.97, 1.0), (0, 0, L), outline_w=3.5, outline=NAVY,
               gloss=0.0)
    # candy-cane stripes on the body
    ctx.save()
    body(ctx)
    ctx.clip()
    for k in range(-4, 5):
        y = k * 16
        ctx.move_to(-30, y + 10)
        ctx.line_to(30, y - 10)
        ctx.line_to(30, y - 2)
        ctx.line_to(-30, y + 18)
        ctx.close_path()
    fill(ctx, (0.9, 0.1, 0.16), 0.95)
    # rounded shading over the stripes
    ctx.set_source(linear(-19, 0, 19, 0, [(0, (1, 1, 1, 0.55)), (0.35, (1, 1, 1, 0.0)),
                                          (0.75, (0, 0, 0.2, 0.1)), (1, (0, 0, 0.2, 0.35))]))
    ctx.paint()
    # nose cone
    ctx.move_to(-30, -L + 24)
    ctx.line_to(30, -L + 24)
    ctx.line_to(30, -L - 5)
    ctx.line_to(-30, -L - 5)
    ctx.close_path()
    ctx.set_source(linear(-16, 0, 16, 0, [(0, (0.4, 0.8, 1)), (1, (0.06, 0.35, 0.8))]))
    ctx.fill()
    ctx.restore()
    body(ctx)
    stroke(ctx, NAVY, 3.5)
    # porthole
    def hole(c):
        circle(c, 0, -L + 40, 9)
    gfx.glossy(ctx, hole, (0.45, 0.85, 1.0), (0, -L + 40, 9), outline_w=3, outline=NAVY,
               shadow=False)


def rocket(ctx):
    ctx.save()
    ctx.translate(66, 62)
    ctx.rotate(math.pi / 4)
    rocket_body(ctx, 1.0)
    ctx.restore()
    gfx.sparkle(ctx, 96, 26, 6, 0.9)


# ------------------------------------------------------------- colour wipe

RAINBOW = [CANDY[0], CANDY[3], CANDY[1], CANDY[4], CANDY[2], CANDY[5]]


def _sprinkles(ctx, angle):
    """Rainbow sprinkles in four identical quarters, so a quarter turn of
    the pattern maps it onto itself and the spin loops seamlessly."""
    spots = [(18, 0.2, 0.3), (30, 0.9, 1.2), (38, 0.35, 2.2), (26, 1.25, 0.4),
             (40, 1.05, 0.9), (12, 1.3, 1.6), (34, 0.05, 2.8)]
    for q in range(4):
        for i, (r, a, rot) in enumerate(spots):
            th = angle + q * math.pi / 2 + a
            x, y = 64 + r * math.cos(th), 64 + r * math.sin(th)
            ctx.save()
            ctx.translate(x, y)
            ctx.rotate(rot + th)
            gfx.round_rect(ctx, -6, -2.2, 12, 4.4, 2.2)
            col = RAINBOW[(i + q) % 6]
            ctx.set_source_rgba(*rgba(shade(col, 0.5), 0.9))
            ctx.set_line_width(1.4)
            ctx.stroke_preserve()
            ctx.set_source_rgb(*tint(col, 0.1))
            ctx.fill()
            ctx.restore()


def wipe_orb(ctx, angle, shadow=True):
    def orb(c):
        circle(c, 64, 64, 48)
    base = (0.16, 0.12, 0.36)
    # rainbow halo: the wipe reads as special from across the board
    for i, col in enumerate(RAINBOW):
        a0 = angle + i * math.pi / 3
        gfx.glow(ctx, lambda c, a0=a0: (c.new_path(), c.arc(64, 64, 52, a0, a0 + math.pi / 3)),
                 tint(col, 0.2), blur=4, alpha=0.95, stroke=9)
    gfx.glossy(ctx, orb, base, (64, 64, 48), outline_w=4.5,
               outline=(0.05, 0.03, 0.14), shadow=shadow, gloss=0.0)
    ctx.save()
    orb(ctx)
    ctx.clip()
    # rainbow rim light
    for i, col in enumerate(RAINBOW):
        ctx.new_path()
        ctx.arc(64, 64, 44, angle + i * math.pi / 3, angle + (i + 1) * math.pi / 3)
        stroke(ctx, col, 6.0, 0.55, cairo.LINE_CAP_BUTT)
    _sprinkles(ctx, angle)
    ellipse(ctx, 54, 40, 28, 14, -0.3)
    ctx.set_source(linear(0, 26, 0, 54, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0.02))]))
    ctx.fill()
    ctx.restore()
    gfx.sparkle(ctx, 42, 38, 7, 1.0)


def colour_wipe(ctx):
    wipe_orb(ctx, 0.0)


def colorwipe_ani_sheet():
    """Four 128 x 128 frames side by side: the orb's sprinkles spin."""
    s, c = gfx.surface(512, 128)
    for f in range(4):
        c.save()
        c.translate(f * 128, 0)
        wipe_orb(c, f * math.pi / 8)
        gfx.sparkle(c, [90, 30, 96, 36][f], [30, 86, 92, 28][f], 6, 0.9)
        c.restore()
    return s


# ------------------------------------------------------------------ cakes

CAKES = [
    # sponge, cream, topping
    ((0.98, 0.55, 0.66), (1.0, 0.97, 0.98), 'strawberry'),
    ((0.48, 0.27, 0.15), (0.98, 0.93, 0.86), 'cherry'),
    ((0.45, 0.62, 0.98), (0.97, 0.99, 1.0), 'snowflake'),
    ((0.45, 0.86, 0.62), (0.98, 1.0, 0.97), 'holly'),
]


def cake(ctx, k):
    sponge, cream, top = CAKES[k]

    def body(c):
        c.move_to(20, 52)
        c.line_to(20, 98)
        c.curve_to(20, 114, 108, 114, 108, 98)
        c.line_to(108, 52)
        c.close_path()
    gfx.glossy(ctx, body, sponge, (64, 80, 44), outline_w=4, outline=shade(sponge, 0.65),
               gloss=0.0)
    ctx.save()
    body(ctx)
    ctx.clip()
    # cream filling band
    ctx.move_to(18, 78)
    ctx.curve_to(40, 90, 88, 90, 110, 78)
    ctx.line_to(110, 86)
    ctx.curve_to(88, 98, 40, 98, 18, 86)
    ctx.close_path()
    fill(ctx, cream, 0.95)
    ctx.set_source(linear(20, 0, 108, 0, [(0, (1, 1, 1, 0.35)), (0.3, (1, 1, 1, 0)),
                                          (1, (0, 0, 0, 0.25))]))
    ctx.paint()
    ctx.restore()

    # snowy frosting with drips
    def icing(c):
        c.move_to(16, 50)
        c.curve_to(16, 30, 112, 30, 112, 50)
        c.line_to(112, 58)
        c.curve_to(108, 66, 102, 66, 100, 58)
        c.curve_to(98, 72, 88, 72, 86, 60)
        c.curve_to(82, 64, 76, 64, 72, 58)
        c.curve_to(70, 76, 58, 76, 56, 60)
        c.curve_to(52, 64, 44, 64, 42, 58)
        c.curve_to(40, 70, 30, 70, 28, 58)
        c.curve_to(24, 64, 16, 62, 16, 56)
        c.close_path()
    gfx.glossy(ctx, icing, cream, (64, 46, 40), outline_w=3.5, outline=shade(sponge, 0.6),
               shadow=False, gloss=0.8, rim=False)
    # topping
    if top == 'strawberry':
        def berry(c):
            c.move_to(64, 46)
            c.curve_to(50, 40, 48, 22, 58, 18)
            c.curve_to(62, 16, 66, 16, 70, 18)
            c.curve_to(80, 22, 78, 40, 64, 46)
            c.close_path()
        gfx.glossy(ctx, berry, (0.92, 0.12, 0.2), (64, 30, 15), outline_w=3,
                   outline=(0.45, 0.02, 0.08), shadow=False)
        for (x, y) in ((60, 28), (68, 28), (64, 36), (58, 22), (70, 22)):
            circle(ctx, x, y, 1.4)
            fill(ctx, (1, 0.9, 0.5))
        ctx.move_to(56, 18)
        ctx.curve_to(60, 12, 68, 12, 72, 18)
        stroke(ctx, (0.2, 0.6, 0.15), 4)
    elif top == 'cherry':
        ctx.move_to(64, 30)
        ctx.curve_to(66, 20, 72, 12, 80, 10)
        stroke(ctx, (0.25, 0.45, 0.1), 3)

        def ch(c):
            circle(c, 62, 32, 11)
        gfx.glossy(ctx, ch, (0.85, 0.05, 0.12), (62, 32, 11), outline_w=3,
                   outline=(0.4, 0.0, 0.05), shadow=False)
    elif top == 'snowflake':
        ctx.save()
        ctx.translate(64, 30)
        for i in range(6):
            ctx.save()
            ctx.rotate(i * math.pi / 3)
            ctx.move_to(0, 0)
            ctx.line_to(0, -15)
            ctx.move_to(0, -9)
            ctx.line_to(-5, -13)
            ctx.move_to(0, -9)
            ctx.line_to(5, -13)
            ctx.restore()
        ctx.restore()
        ctx.save()
        ctx.translate(64, 30)
        ctx.new_path()
        ctx.restore()
        # re-draw the same strokes: outline then white
        for w, col in ((7, ICE_LINE), (3.5, (1, 1, 1))):
            ctx.save()
            ctx.translate(64, 30)
            for i in range(6):
                ctx.save()
                ctx.rotate(i * math.pi / 3)
                ctx.move_to(0, 0)
                ctx.line_to(0, -15)
                ctx.move_to(0, -9)
                ctx.line_to(-5, -13)
                ctx.move_to(0, -9)
                ctx.line_to(5, -13)
                ctx.restore()
            ctx.restore()
            stroke(ctx, col, w)
    else:
        for sgn in (-1, 1):
            def leaf(c, sgn=sgn):
                c.move_to(64, 32)
                c.curve_to(64 + sgn * 8, 20, 64 + sgn * 22, 22, 64 + sgn * 26, 28)
                c.curve_to(64 + sgn * 18, 30, 64 + sgn * 14, 36, 64, 32)
                c.close_path()
            gfx.glossy(ctx, leaf, (0.15, 0.62, 0.2), (64 + sgn * 14, 28, 12), outline_w=2.5,
                       outline=(0.05, 0.3, 0.08), shadow=False, gloss=0.5)
        for (x, y) in ((60, 32), (68, 32), (64, 26)):
            def b(c, x=x, y=y):
                circle(c, x, y, 5.5)
            gfx.glossy(ctx, b, (0.9, 0.08, 0.12), (x, y, 5.5), outline_w=2,
                       outline=(0.4, 0, 0.05), shadow=False)
    gfx.sparkle(ctx, 30, 40, 5, 0.9)


# --------------------------------------------------------------- splitter

SPLIT_COL = (0.36, 0.86, 0.86)


def splitter(ctx, size):
    """A wobbly ice jelly that splits into two smaller ones when hit; the
    size (3 big .. 1 small) is shown by its scale and by the dots."""
    s = {3: 1.0, 2: 0.8, 1: 0.6}[size]
    cy = 64 + (1 - s) * 30

    def blob(c):
        c.move_to(64 - 50 * s, cy + 30 * s)
        c.curve_to(64 - 56 * s, cy - 10 * s, 64 - 38 * s, cy - 46 * s, 64, cy - 46 * s)
        c.curve_to(64 + 38 * s, cy - 46 * s, 64 + 56 * s, cy - 10 * s, 64 + 50 * s, cy + 30 * s)
        c.curve_to(64 + 46 * s, cy + 46 * s, 64 - 46 * s, cy + 46 * s, 64 - 50 * s, cy + 30 * s)
        c.close_path()
    gfx.glossy(ctx, blob, SPLIT_COL, (64, cy, 48 * s), outline_w=4.5,
               outline=(0.03, 0.33, 0.38))
    # seam where it splits
    ctx.save()
    blob(ctx)
    ctx.clip()
    ctx.move_to(64, cy - 50 * s)
    for i in range(1, 9):
        ctx.line_to(64 + (5 if i % 2 else -5) * s, cy - 50 * s + i * 12.5 * s)
    stroke(ctx, (0.03, 0.33, 0.38), 3.2 * max(s, 0.8), 0.75)
    ctx.restore()
    # face
    for sgn in (-1, 1):
        circle(ctx, 64 + sgn * 17 * s, cy + 2 * s, 6 * s)
        fill(ctx, NAVY)
        circle(ctx, 64 + sgn * 17 * s - 2 * s, cy - 0.5 * s, 2.2 * s)
        fill(ctx, (1, 1, 1))
    ctx.new_path()
    ctx.arc(64, cy + 12 * s, 7 * s, 0.2, math.pi - 0.2)
    stroke(ctx, NAVY, 3 * s)
    # size pips
    for i in range(size):
        x = 64 + (i - (size - 1) / 2) * 13 * s
        circle(ctx, x, cy + 30 * s, 4.2 * s)
        fill(ctx, (1, 1, 1), 0.95)
        circle(ctx, x, cy + 30 * s, 4.2 * s)
        stroke(ctx, (0.03, 0.33, 0.38), 1.6)


# ------------------------------------------------------------ dead weight

def dead_weight(ctx):
    iron = (0.42, 0.47, 0.56)

    def ring(c):
        circle(c, 64, 30, 17)
        circle(c, 64, 30, 8)
    ctx.save()
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    gfx.glossy(ctx, ring, iron, (64, 30, 17), outline_w=3.5, outline=(0.1, 0.12, 0.18))
    ctx.restore()

    def w(c):
        c.move_to(34, 42)
        c.line_to(94, 42)
        c.curve_to(102, 42, 106, 46, 108, 54)
        c.line_to(116, 104)
        c.curve_to(117, 112, 112, 116, 106, 116)
        c.line_to(22, 116)
        c.curve_to(16, 116, 11, 112, 12, 104)
        c.line_to(20, 54)
        c.curve_to(22, 46, 26, 42, 34, 42)
        c.close_path()
    gfx.glossy(ctx, w, iron, (64, 80, 46), outline_w=4.5, outline=(0.08, 0.1, 0.16), gloss=0.7)
    # snow cap on top
    ctx.save()
    w(ctx)
    ctx.clip()
    ctx.move_to(10, 40)
    ctx.line_to(118, 40)
    ctx.line_to(118, 52)
    for i in range(8, -1, -1):
        x = 14 + i * 12.5
        ctx.curve_to(x + 8, 60 + (i % 3) * 3, x + 3, 60, x, 52)
    ctx.close_path()
    fill(ctx, SNOW)
    ctx.restore()
    # embossed weight mark
    ctx.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(30)
    ctx.move_to(41, 99)
    ctx.text_path('10t')
    ctx.set_source_rgba(0.12, 0.14, 0.2, 0.8)
    ctx.fill()
    ctx.move_to(40, 97)
    ctx.text_path('10t')
    ctx.set_source_rgba(0.78, 0.82, 0.9, 0.9)
    ctx.fill()
