"""Board effect pictures (folder pic/effect/) and the boss bar (pic/snowman/).

Sheet layouts follow the rectangles the effect code cuts from them; each
function says its size and cells.
"""
import math
import random

import cairo

import gfx
from gfx import circle, ellipse, fill, linear, radial, rgba, shade, stroke, tint
from palette import CANDY, OUTLINE, SNOW, NAVY, ICE, ICE_LINE, GOLD, CHOCO
import candies
import obstacles as ob


# ---------------------------------------------------------------- helpers

def _shard(ctx, cx, cy, r, col, seed, oc=None, gloss=0.8, sides=5):
    rnd = random.Random(seed)
    pts = []
    a0 = rnd.random() * math.pi
    for i in range(sides):
        a = a0 + i * 2 * math.pi / sides + rnd.uniform(-0.35, 0.35)
        rr = r * rnd.uniform(0.6, 1.0)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))

    def p(c):
        gfx.rounded_polygon(c, pts, r * 0.12)
    gfx.glossy(ctx, p, col, (cx, cy, r), outline_w=max(1.2, r * 0.09),
               outline=oc or shade(col, 0.6), shadow=False, gloss=gloss)


def _grid(cell, n, draw):
    """n x n sheet of square cells; draw(ctx, index, cell) per cell."""
    s, c = gfx.surface(cell * n, cell * n)
    for q in range(n * n):
        c.save()
        c.translate((q % n) * cell, (q // n) * cell)
        c.rectangle(0, 0, cell, cell)
        c.clip()
        draw(c, q, cell)
        c.restore()
    return s


def _soft_dot(ctx, x, y, r, col, a=1.0):
    ctx.set_source(radial(x, y, 0, r, [(0, rgba(col, a)), (0.35, rgba(col, a * 0.55)),
                                       (1, rgba(col, 0))]))
    circle(ctx, x, y, r)
    ctx.fill()


def _flake(ctx, x, y, r, w, col=(1, 1, 1), outline=None, rot=0.0):
    def arms(c):
        c.save()
        c.translate(x, y)
        c.rotate(rot)
        for i in range(6):
            c.save()
            c.rotate(i * math.pi / 3)
            c.move_to(0, 0)
            c.line_to(0, -r)
            c.move_to(0, -r * 0.55)
            c.line_to(-r * 0.3, -r * 0.8)
            c.move_to(0, -r * 0.55)
            c.line_to(r * 0.3, -r * 0.8)
            c.move_to(0, -r * 0.25)
            c.line_to(-r * 0.18, -r * 0.42)
            c.move_to(0, -r * 0.25)
            c.line_to(r * 0.18, -r * 0.42)
            c.restore()
        c.restore()
    if outline:
        arms(ctx)
        stroke(ctx, outline, w * 2.2)
    arms(ctx)
    stroke(ctx, col, w)


# ------------------------------------------------------------ the sheets

def explo_eff_circle():
    """255 x 255, cells of 85: colour halos c = 0..5 at ((c mod 3) * 85,
    (c div 3) * 85); the creation flash at (0, 170)."""
    def draw(c, q, cell):
        m = cell / 2
        if q < 6:
            col = CANDY[q]
            c.set_source(radial(m, m, 0, m, [(0, rgba(tint(col, 0.6), 0.0)),
                                             (0.55, rgba(tint(col, 0.4), 0.25)),
                                             (0.8, rgba(tint(col, 0.2), 0.85)),
                                             (0.9, rgba(col, 0.6)), (1, rgba(col, 0))]))
            c.paint()
        elif q == 6:
            c.set_source(radial(m, m, 0, m, [(0, (1, 1, 0.95, 0.95)), (0.3, (1, 0.95, 0.7, 0.5)),
                                             (1, (1, 0.9, 0.6, 0))]))
            c.paint()
            for i in range(8):
                c.save()
                c.translate(m, m)
                c.rotate(i * math.pi / 4)
                c.move_to(0, -3)
                c.line_to(m * 0.95, 0)
                c.line_to(0, 3)
                c.close_path()
                c.restore()
            fill(c, (1, 1, 1), 0.55)
    return _grid(85, 3, draw)


def explo_eff_piece():
    """128 x 192: four 32 x 32 candy chips per row, one row per colour."""
    s, c = gfx.surface(128, 192)
    for col in range(6):
        for k in range(4):
            c.save()
            c.rectangle(k * 32, col * 32, 32, 32)
            c.clip()
            _shard(c, k * 32 + 16, col * 32 + 16, 12, CANDY[col], 100 + col * 4 + k,
                   OUTLINE[col], sides=4 + k % 3)
            c.restore()
    return s


def jewel_block_fragments():
    """128 x 128, cells of 128/3: a coloured crystal chip per colour j at
    ((j mod 3), (j div 3)) and a clear ice chip in the last cell."""
    s, c = gfx.surface(128, 128)
    w = 128 / 3
    cells = [(j % 3, j // 3, CANDY[j], OUTLINE[j]) for j in range(6)]
    cells.append((2, 2, (0.8, 0.95, 1.0), ICE_LINE))
    for i, (gx, gy, col, oc) in enumerate(cells):
        c.save()
        c.rectangle(gx * w, gy * w, w, w)
        c.clip()
        _shard(c, gx * w + w / 2, gy * w + w / 2, w * 0.4, tint(col, 0.2), 200 + i, oc, sides=4)
        c.restore()
    return s


def sandwich_pieces():
    """2 x 2 grid of 64: cookie and cream crumbs."""
    def draw(c, q, cell):
        if q % 2 == 0:
            _shard(c, 32, 32, 24, (0.5, 0.28, 0.13), 300 + q, (0.2, 0.08, 0.02), gloss=0.3)
            for (x, y) in ((26, 28), (38, 36)):
                circle(c, x, y, 2.5)
                fill(c, (0.22, 0.1, 0.04))
        else:
            _shard(c, 32, 32, 22, (0.98, 0.96, 0.9), 300 + q, (0.4, 0.25, 0.15), gloss=0.6)
    return _grid(64, 2, draw)


def choco_sandwich_pieces():
    """2 x 2 grid of 32: caramel shards of a broken trap."""
    def draw(c, q, cell):
        _shard(c, 16, 16, 12, ob.AMBER, 400 + q, shade(ob.AMBER, 0.6))
    return _grid(32, 2, draw)


def wall_fragments():
    """2 x 2 grid of 32: ice bar splinters."""
    def draw(c, q, cell):
        _shard(c, 16, 16, 12, (0.75, 0.93, 1.0), 500 + q, ICE_LINE, sides=3 + q % 2)
    return _grid(32, 2, draw)


def lock_pieces():
    """64 x 64: four 32 x 32 chain links."""
    def draw(c, q, cell):
        c.translate(16, 16)
        c.rotate(q * 0.7)
        ellipse(c, 0, 0, 11, 6.5)
        stroke(c, (0.12, 0.15, 0.24), 6)
        ellipse(c, 0, 0, 11, 6.5)
        stroke(c, (0.75, 0.8, 0.9), 3.4)
        c.new_path()
        c.arc(0, 0, 7, math.pi * 1.1, math.pi * 1.6)
        stroke(c, (1, 1, 1), 1.4)
    return _grid(32, 2, draw)


def deadweight_fragments():
    """2 x 2 grid of 64: iron chunks."""
    def draw(c, q, cell):
        _shard(c, 32, 32, 24, (0.45, 0.5, 0.6), 600 + q, (0.08, 0.1, 0.16), gloss=0.5)
    return _grid(64, 2, draw)


def ice_fragments():
    """2 x 2 grid of 128 (shown at half size): ice plates."""
    def draw(c, q, cell):
        _shard(c, 64, 64, 48, (0.7, 0.9, 1.0), 700 + q, ICE_LINE, sides=4 + q % 2)
        c.move_to(40, 50)
        c.line_to(70, 70)
        c.line_to(60, 90)
        stroke(c, (1, 1, 1), 3, 0.8)
    return _grid(128, 2, draw)


def splitter_fragments():
    """2 x 2 grid of 32: jelly drops."""
    def draw(c, q, cell):
        def d(k):
            circle(k, 16, 17, 10 - q)
        gfx.glossy(c, d, candies.SPLIT_COL, (16, 17, 10), outline_w=1.8,
                   outline=(0.03, 0.33, 0.38), shadow=False)
    return _grid(32, 2, draw)


def spreadsheet_effect():
    """260 x 176 chocolate splashes at the rectangles the chocolate break
    cuts: (0,0,97,98), (97,0,110,84), (214,0,43,83), (0,89,111,76),
    (130,89,34,34), (190,83,66,90)."""
    s, c = gfx.surface(260, 176)
    rects = [(0, 0, 97, 98), (97, 0, 110, 84), (214, 0, 43, 83), (0, 89, 111, 76),
             (130, 89, 34, 34), (190, 83, 66, 90)]
    for i, (x, y, w, h) in enumerate(rects):
        c.save()
        c.rectangle(x, y, w, h)
        c.clip()
        rnd = random.Random(800 + i)
        cx, cy = x + w / 2, y + h / 2
        pts = []
        n = 12
        for k in range(n):
            a = k * 2 * math.pi / n
            rr = (0.62 if k % 2 else 0.95) * rnd.uniform(0.8, 1.0)
            pts.append((cx + rr * (w / 2 - 3) * math.cos(a), cy + rr * (h / 2 - 3) * math.sin(a)))

        def p(k, pts=pts):
            gfx.rounded_polygon(k, pts, min(w, h) * 0.08)
        gfx.glossy(c, p, (0.5, 0.27, 0.12), (cx, cy, min(w, h) / 2), outline_w=2.5,
                   outline=(0.2, 0.08, 0.02), shadow=False, gloss=0.8)
        c.restore()
    return s


def row_col_effect1():
    """The blast beam, 192 x 48, its bright head on the left (the game
    turns it by 180 minus the travel angle)."""
    s, c = gfx.surface(192, 48)

    def beam(k):
        k.move_to(20, 24)
        k.curve_to(20, 8, 40, 10, 60, 16)
        k.line_to(188, 22)
        k.line_to(188, 26)
        k.line_to(60, 32)
        k.curve_to(40, 38, 20, 40, 20, 24)
        k.close_path()
    gfx.glow(c, beam, (0.35, 0.8, 1.0), blur=6, alpha=0.9)
    beam(c)
    c.set_source(linear(16, 0, 188, 0, [(0, (1, 1, 1, 1)), (0.3, (0.75, 0.95, 1, 0.95)),
                                        (1, (0.3, 0.7, 1, 0))]))
    c.fill()
    _soft_dot(c, 30, 24, 18, (1, 1, 1), 1.0)
    return s


def row_col_effect2():
    """64 x 64 soft glow with a twinkle: trails, blast glows, rings."""
    s, c = gfx.surface(64, 64)
    _soft_dot(c, 32, 32, 32, (0.6, 0.88, 1.0), 0.9)
    _soft_dot(c, 32, 32, 14, (1, 1, 1), 1.0)
    gfx.sparkle(c, 32, 32, 26, 0.8)
    return s


def row_col_effect_piece():
    """32 x 32 sparkle."""
    s, c = gfx.surface(32, 32)
    gfx.sparkle(c, 16, 16, 15, 1.0, (1, 1, 0.92))
    return s


def star_effect():
    """32 x 32 little gold star."""
    s, c = gfx.surface(32, 32)
    pts = gfx.star_points(16, 17, 14, 6.5)

    def p(k):
        gfx.rounded_polygon(k, pts, 1.5)
    gfx.glossy(c, p, GOLD, (16, 17, 14), outline_w=1.5, outline=(0.55, 0.3, 0.0), shadow=False)
    return s


def snowflake():
    """64 x 64 crisp snowflake."""
    s, c = gfx.surface(64, 64)
    _soft_dot(c, 32, 32, 30, (0.6, 0.85, 1.0), 0.5)
    _flake(c, 32, 32, 26, 3.2, (1, 1, 1), (0.25, 0.6, 0.95))
    return s


def snow_piece():
    """256 x 256 snow puff (shown at about a tenth)."""
    s, c = gfx.surface(256, 256)
    _soft_dot(c, 128, 128, 128, (1, 1, 1), 1.0)
    circle(c, 128, 128, 70)
    c.set_source(radial(110, 108, 10, 80, [(0, (1, 1, 1)), (1, (0.85, 0.93, 1.0))]))
    c.fill()
    return s


def snow_effect():
    """512 x 256: eight 128 x 128 frames (four per row) of a snow flurry."""
    s, c = gfx.surface(512, 256)
    rnd = random.Random(900)
    flakes = [(rnd.uniform(10, 50), rnd.uniform(0, 2 * math.pi), rnd.uniform(4, 9),
               rnd.uniform(0.6, 1.4)) for _ in range(16)]
    for f in range(8):
        c.save()
        c.translate((f % 4) * 128, (f // 4) * 128)
        c.rectangle(0, 0, 128, 128)
        c.clip()
        t = f / 8.0
        _soft_dot(c, 64, 64, 60, (0.85, 0.93, 1.0), 0.35)
        for (r, a, size, sp) in flakes:
            th = a + t * 2 * math.pi * sp
            x = 64 + r * math.cos(th)
            y = 64 + r * 0.7 * math.sin(th)
            if size > 7:
                _flake(c, x, y, size, 1.6, (1, 1, 1), (0.4, 0.65, 0.9), th)
            else:
                _soft_dot(c, x, y, size, (1, 1, 1), 1.0)
        c.restore()
    return s


def star_achieve():
    """400 x 160: ten 80 x 80 frames, five per row: a star-shine burst."""
    s, c = gfx.surface(400, 160)
    for f in range(10):
        c.save()
        c.translate((f % 5) * 80, (f // 5) * 80)
        c.rectangle(0, 0, 80, 80)
        c.clip()
        t = f / 9.0
        a = 1.0 if t < 0.6 else 1.0 - (t - 0.6) / 0.4
        # expanding ring
        c.new_path()
        c.arc(40, 40, 8 + 28 * t, 0, 2 * math.pi)
        stroke(c, (1, 0.9, 0.4), 4 * (1 - t) + 1, 0.8 * a)
        # rays
        c.save()
        c.translate(40, 40)
        c.rotate(t * 0.8)
        for i in range(8):
            c.save()
            c.rotate(i * math.pi / 4)
            L = (14 + 24 * math.sin(min(1.0, t * 1.6) * math.pi / 2)) * (1 if i % 2 == 0 else 0.6)
            c.move_to(-2.5, 0)
            c.line_to(0, -L)
            c.line_to(2.5, 0)
            c.close_path()
            c.restore()
        c.restore()
        fill(c, (1, 0.97, 0.75), 0.9 * a)
        _soft_dot(c, 40, 40, 18 * (1 - 0.5 * t), (1, 1, 0.85), a)
        for k in range(4):
            ang = k * math.pi / 2 + 0.4 + t
            gfx.sparkle(c, 40 + 30 * t * math.cos(ang), 40 + 30 * t * math.sin(ang),
                        6 * (1 - t) + 2, a)
        c.restore()
    return s


def ring(col, size=64):
    s, c = gfx.surface(size, size)
    m = size / 2
    c.new_path()
    c.arc(m, m, m * 0.8, 0, 2 * math.pi)
    gfx.glow(c, lambda k: (k.new_path(), k.arc(m, m, m * 0.8, 0, 2 * math.pi)), col,
             blur=size * 0.06, alpha=0.9, stroke=size * 0.1)
    c.new_path()
    c.arc(m, m, m * 0.8, 0, 2 * math.pi)
    stroke(c, tint(col, 0.6), size * 0.05)
    return s


def ring_colorwipe():
    """128 x 128 rainbow ring."""
    s, c = gfx.surface(128, 128)
    c.new_path()
    c.arc(64, 64, 52, 0, 2 * math.pi)
    gfx.glow(c, lambda k: (k.new_path(), k.arc(64, 64, 52, 0, 2 * math.pi)), (1, 1, 1),
             blur=6, alpha=0.7, stroke=12)
    for i, col in enumerate(candies.RAINBOW):
        c.new_path()
        c.arc(64, 64, 52, i * math.pi / 3, (i + 1) * math.pi / 3 + 0.02)
        stroke(c, tint(col, 0.2), 7, 1.0, cairo.LINE_CAP_BUTT)
    c.new_path()
    c.arc(64, 64, 52, 0, 2 * math.pi)
    stroke(c, (1, 1, 1), 2, 0.8)
    return s


def color_wipe_effect():
    """256 x 40 rainbow beam, anchored at its left end."""
    s, c = gfx.surface(256, 40)

    def beam(k):
        k.move_to(4, 20)
        k.curve_to(40, 8, 200, 6, 250, 20)
        k.curve_to(200, 34, 40, 32, 4, 20)
        k.close_path()
    gfx.glow(c, beam, (1, 1, 1), blur=5, alpha=0.8)
    g = linear(0, 0, 256, 0, [(i / 5.0, tint(col, 0.25)) for i, col in enumerate(candies.RAINBOW)])
    beam(c)
    c.set_source(g)
    c.fill()
    c.move_to(10, 20)
    c.curve_to(60, 15, 200, 15, 246, 20)
    stroke(c, (1, 1, 1), 4, 0.9)
    return s


def guanghuan():
    """128 x 128 soft light burst with rays (grows to five times)."""
    s, c = gfx.surface(128, 128)
    _soft_dot(c, 64, 64, 64, (1, 0.96, 0.75), 0.8)
    c.save()
    c.translate(64, 64)
    for i in range(16):
        c.save()
        c.rotate(i * math.pi / 8)
        c.move_to(-4, 0)
        c.line_to(0, -62 if i % 2 == 0 else -44)
        c.line_to(4, 0)
        c.close_path()
        c.restore()
    c.restore()
    c.set_source(radial(64, 64, 0, 64, [(0, (1, 1, 0.9, 0.8)), (1, (1, 1, 0.9, 0))]))
    c.fill()
    return s


def cake_path():
    """64 x 64 pink sugar puff left behind a falling cake."""
    s, c = gfx.surface(64, 64)
    _soft_dot(c, 32, 32, 30, (1, 0.75, 0.85), 0.8)
    for (x, y, r) in ((24, 28, 4), (40, 36, 3), (32, 20, 2.5)):
        gfx.sparkle(c, x, y, r * 2, 0.9)
    return s


def getcoin_path():
    """128 x 128 golden comet puff behind a bonus shot (shown at a quarter)."""
    s, c = gfx.surface(128, 128)
    _soft_dot(c, 64, 64, 62, (1, 0.8, 0.2), 0.85)
    _soft_dot(c, 64, 64, 30, (1, 1, 0.85), 1.0)
    gfx.sparkle(c, 64, 64, 56, 0.9, (1, 1, 0.9))
    return s


def shovel_frame(f):
    """143 x 135, one of ten frames: a snow shovel scooping, blade on the
    left (the game mirrors it to sweep rightwards)."""
    s, c = gfx.surface(143, 135)
    ang = math.sin(f / 10.0 * 2 * math.pi) * 0.16
    rnd = random.Random(1000 + f)
    # snow thrown up behind the blade, travelling along an arc over the loop
    for i in range(10):
        t = ((i / 10.0) + f / 10.0) % 1.0
        x = 30 + 100 * t + rnd.uniform(-4, 4)
        y = 104 - 90 * t + 70 * t * t + rnd.uniform(-4, 4)
        r = 11 * (1 - t * 0.55)
        _soft_dot(c, x, y, r * 1.5, (0.85, 0.93, 1.0), 0.6)
        circle(c, x, y, r * 0.75)
        c.set_source(radial(x - r * 0.3, y - r * 0.3, 0, r, [(0, (1, 1, 1)), (1, (0.82, 0.9, 1.0))]))
        c.fill()
    c.save()
    c.translate(72, 78)
    c.rotate(ang)
    # handle
    c.move_to(-10, 0)
    c.line_to(44, -50)
    stroke(c, (0.25, 0.12, 0.05), 11)
    c.move_to(-10, 0)
    c.line_to(44, -50)
    stroke(c, (0.75, 0.45, 0.2), 7)
    c.move_to(36, -60)
    c.line_to(54, -42)
    stroke(c, (0.1, 0.15, 0.3), 13)
    c.move_to(36, -60)
    c.line_to(54, -42)
    stroke(c, (0.9, 0.15, 0.2), 9)

    def blade(k):
        k.move_to(-62, 14)
        k.curve_to(-58, 40, -30, 50, 6, 40)
        k.line_to(10, -2)
        k.curve_to(-20, -10, -46, -8, -62, 14)
        k.close_path()
    gfx.glossy(c, blade, (0.2, 0.55, 0.95), (-26, 20, 36), outline_w=3.5, outline=NAVY)
    # snow in the blade
    c.move_to(-56, 18)
    c.curve_to(-44, 4, -20, 2, 4, 6)
    c.line_to(2, 20)
    c.curve_to(-20, 24, -40, 26, -56, 18)
    c.close_path()
    fill(c, SNOW)
    c.restore()
    return s


def blood_bar_frame():
    """230 x 42 boss bar frame; the fill sits at (10, 21) with its left
    middle, 210 x 24."""
    s, c = gfx.surface(230, 42)

    def fr(k):
        gfx.round_rect(k, 2, 2, 226, 38, 19)
    gfx.glossy(c, fr, (0.75, 0.9, 1.0), (115, 21, 40), outline_w=3, outline=NAVY,
               shadow=False, gloss=0.6, rim=False,
               highlight=lambda k: gfx.round_rect(k, 8, 4, 214, 10, 5))
    gfx.round_rect(c, 9, 8, 212, 26, 13)
    fill(c, (0.08, 0.12, 0.25))
    gfx.round_rect(c, 9, 8, 212, 26, 13)
    stroke(c, (0.4, 0.6, 0.85), 1.5)
    for x in (4, 226):
        _flake(c, x, 21, 9, 2, (1, 1, 1), (0.2, 0.45, 0.8))
    return s


def blood_bar_fill():
    """210 x 24 boss health fill; even along x, so any left part can show."""
    s, c = gfx.surface(210, 24)
    c.rectangle(0, 1, 210, 22)
    c.set_source(linear(0, 0, 0, 24, [(0, (1, 0.6, 0.65)), (0.45, (0.95, 0.15, 0.25)),
                                      (1, (0.6, 0.02, 0.1))]))
    c.fill()
    c.rectangle(0, 4, 210, 5)
    fill(c, (1, 1, 1), 0.45)
    return s


def snow_boss():
    """120 x 150 snow boss for the game screen: a cross snowman with a top
    hat, stick arms and a scarf; anchored at its feet (bottom middle)."""
    s, c = gfx.surface(120, 150)
    line = (0.16, 0.25, 0.45)
    # stick arms, raised to throw
    for sgn in (-1, 1):
        c.move_to(60 + sgn * 22, 88)
        c.line_to(60 + sgn * 50, 62)
        c.move_to(60 + sgn * 42, 69)
        c.line_to(60 + sgn * 52, 76)
        stroke(c, (0.42, 0.26, 0.12), 5.0)
    # body and head
    for (cy, r) in ((112, 34), (62, 26)):
        circle(c, 60, cy, r)
        c.set_source(radial(52, cy - r * 0.4, 2, r * 1.1, [(0, (1, 1, 1)), (1, (0.78, 0.88, 0.98))]))
        c.fill_preserve()
        c.set_source_rgb(*line)
        c.set_line_width(3.0)
        c.stroke()
    # buttons
    for y in (100, 116, 132):
        circle(c, 60, y, 3.6)
        fill(c, (0.12, 0.12, 0.2))
    # scarf
    gfx.round_rect(c, 34, 80, 52, 11, 5)
    fill(c, (0.85, 0.12, 0.22))
    gfx.round_rect(c, 64, 84, 11, 26, 4)
    fill(c, (0.75, 0.08, 0.18))
    # angry brows, eyes, carrot nose, frown
    for sgn in (-1, 1):
        c.move_to(60 + sgn * 18, 46)
        c.line_to(60 + sgn * 5, 53)
        stroke(c, (0.1, 0.1, 0.18), 3.4)
        circle(c, 60 + sgn * 10, 58, 3.4)
        fill(c, (0.1, 0.1, 0.18))
    c.move_to(60, 62)
    c.line_to(78, 66)
    c.line_to(60, 68)
    c.close_path()
    fill(c, (1.0, 0.55, 0.1))
    c.move_to(49, 77)
    c.curve_to(54, 71, 66, 71, 71, 77)
    stroke(c, (0.1, 0.1, 0.18), 2.6)
    # top hat
    gfx.round_rect(c, 30, 36, 60, 8, 3)
    fill(c, (0.1, 0.1, 0.16))
    gfx.round_rect(c, 40, 6, 40, 34, 4)
    fill(c, (0.12, 0.12, 0.2))
    c.rectangle(40, 28, 40, 6)
    fill(c, (0.35, 0.55, 0.95))
    return s


def pictures():
    yield 'effect/explo_eff_circle.png', explo_eff_circle()
    yield 'effect/explo_eff_piece.png', explo_eff_piece()
    yield 'effect/jewel_block_fragments.png', jewel_block_fragments()
    yield 'effect/sandwich_pieces.png', sandwich_pieces()
    yield 'effect/choco_sandwich_pieces.png', choco_sandwich_pieces()
    yield 'effect/wall_fragments.png', wall_fragments()
    yield 'effect/lock_pieces.png', lock_pieces()
    yield 'effect/deadweight_fragments.png', deadweight_fragments()
    yield 'effect/ice_fragments.png', ice_fragments()
    yield 'effect/splitter_fragments.png', splitter_fragments()
    yield 'effect/spreadsheet_effect.png', spreadsheet_effect()
    yield 'effect/candle_effect.png', ob.candle_effect_sheet()
    yield 'effect/row_col_effect1.png', row_col_effect1()
    yield 'effect/row_col_effect2.png', row_col_effect2()
    yield 'effect/row_col_effect_piece.png', row_col_effect_piece()
    yield 'effect/star_effect.png', star_effect()
    yield 'effect/snowflake.png', snowflake()
    yield 'effect/snow_piece.png', snow_piece()
    yield 'effect/snow_effect.png', snow_effect()
    yield 'effect/star_achieve.png', star_achieve()
    yield 'effect/jewel_effect.png', candies.jewel_effect_sheet()
    yield 'effect/colorwipe_ani.png', candies.colorwipe_ani_sheet()
    yield 'effect/color_wipe_effect.png', color_wipe_effect()
    yield 'effect/ring_colorwipe.png', ring_colorwipe()
    for i in range(6):
        yield 'effect/ring_%d.png' % i, ring(tint(CANDY[i], 0.15))
    yield 'effect/guanghuan.png', guanghuan()
    yield 'effect/cake_path.png', cake_path()
    yield 'effect/getcoin_path.png', getcoin_path()
    for f in range(10):
        yield 'effect/shovel/a_00%d.png' % (f + 1), shovel_frame(f)
    yield 'snowman/blood_bar_0.png', blood_bar_frame()
    yield 'snowman/blood_bar_1.png', blood_bar_fill()
    yield 'snowman/snow_boss.png', snow_boss()
