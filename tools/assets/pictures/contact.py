"""Contact sheet: every piece and obstacle stage at board scale (a 128-unit
cell drawn 64 pixels tall) on an icy board, built from the written files."""
import math
import os

import cairo

import obstacles as ob

CELL = 64
COLS = 24
TITLE = 22


class Sheet:
    def __init__(self, jewels, effect):
        self.j = jewels
        self.e = effect
        self.cache = {}
        self.rows = []  # (title, [items]) ; item = callable(ctx, x, y)

    def img(self, path):
        if path not in self.cache:
            self.cache[path] = cairo.ImageSurface.create_from_png(path)
        return self.cache[path]

    def jimg(self, name):
        return self.img(os.path.join(self.j, name))

    def eimg(self, name):
        return self.img(os.path.join(self.e, name))

    def put(self, ctx, surf, x, y, scale=0.5, rect=None, rot=0.0, center=None, alpha=1.0):
        """Draw surf (or its rect) with its top-left at (x, y), or centred at
        `center` when given, scaled and rotated about its centre."""
        sx, sy, w, h = rect or (0, 0, surf.get_width(), surf.get_height())
        ctx.save()
        if center:
            ctx.translate(*center)
        else:
            ctx.translate(x + w * scale / 2, y + h * scale / 2)
        ctx.rotate(rot)
        ctx.scale(scale, scale)
        ctx.translate(-w / 2, -h / 2)
        ctx.rectangle(0, 0, w, h)
        ctx.clip()
        ctx.set_source_surface(surf, -sx, -sy)
        ctx.paint_with_alpha(alpha)
        ctx.restore()


def _board(ctx, x, y, cols, rows):
    for r in range(rows):
        for c in range(cols):
            ctx.rectangle(x + c * CELL, y + r * CELL, CELL, CELL)
            if (r + c) % 2:
                ctx.set_source_rgba(0.86, 0.94, 1.0, 0.8)
            else:
                ctx.set_source_rgba(0.74, 0.87, 0.98, 0.8)
            ctx.fill()


def sheet(jewels, effect):
    S = Sheet(jewels, effect)
    jx = lambda n: S.jimg(n)
    je = S.eimg('jewel_effect.png')

    def piece(name):
        return lambda c, x, y: S.put(c, jx(name), x, y)

    def special(colour, variant):
        def f(c, x, y):
            S.put(c, jx('jewel_%d.png' % colour), x, y)
            rect = (0, 0 if variant < 2 else 64, 64, 64)
            S.put(c, je, 0, 0, 1.0, rect, math.pi / 2 if variant >= 1 else 0,
                  (x + CELL / 2, y + CELL / 2))
        return f

    def over(base, top):
        def f(c, x, y):
            S.put(c, jx(base), x, y)
            S.put(c, jx(top), x, y)
        return f

    def under(bottom, name):
        def f(c, x, y):
            S.put(c, jx(bottom), x, y)
            S.put(c, jx(name), x, y)
        return f

    def lit_candle(c, x, y):
        S.put(c, jx('block_candle_0.png'), x, y)
        wx, wy = x + ob.CANDLE_WICK[0] / 2, y + ob.CANDLE_WICK[1] / 2
        ce = S.eimg('candle_effect.png')
        S.put(c, ce, 0, 0, 2.5 / 2, (32, 0, 32, 32), 0, (wx, wy - 8), 0.7)
        c.save()
        c.translate(wx, wy)
        c.scale(2.2 / 2, 1.5 / 2)
        c.translate(-16, -64)
        c.rectangle(0, 0, 32, 64)
        c.clip()
        c.set_source_surface(ce, 0, 0)
        c.paint()
        c.restore()

    def pad(ptype, glow):
        def f(c, x, y):
            c.save()
            c.translate(x, y)
            c.scale(0.5, 0.5)
            ob.rocketpad_piece(c, jx('rocketpad.png'), ptype, glow)
            c.restore()
        return f

    def wall_pair(name, vertical):
        # the wall between two cells: drawn from the left / lower cell
        def f(c, x, y):
            inset = ob.WALL_INSET / 2
            S.put(c, jx('jewel_2.png'), x, y)
            if vertical:
                S.put(c, jx(name), x + inset, y - inset)
            else:
                S.put(c, jx(name), x + inset, y - inset)
        return f

    rows = []
    rows.append(('plain candies, row stripes, column stripes, crosses',
                 [piece('jewel_%d.png' % i) for i in range(6)] +
                 [special(i, 0) for i in range(6)] + [special(i, 1) for i in range(6)] +
                 [special(i, 2) for i in range(6)]))
    rows.append(('rocket, colour wipe, cakes 0-3, splitters 3/2/1, dead weight, chocolate, '
                 'honeycomb, bee on honeycomb, sandwich 5..1, candle unlit / lit',
                 [piece('rocket.png'), piece('jewel_colorwipe.png')] +
                 [piece('cake_%d.png' % i) for i in range(4)] +
                 [piece('splitter_%d.png' % i) for i in (3, 2, 1)] +
                 [piece('98_deadweight.png'), piece('97_spreadable.png'),
                  piece('honeycomb.png'), over('honeycomb.png', 'bee.png')] +
                 [piece('jewel_sandwich_%d.png' % i) for i in (4, 3, 2, 1, 0)] +
                 [piece('block_candle_0.png'), lit_candle]))
    rows.append(('ice cover 2/1 (under a candy), trap 3/2/1 (over a candy), trap marker, '
                 'lock back over a candy, locks, walls right 2/1/fixed, top 2/1/fixed',
                 [under('block_cover_1.png', 'jewel_0.png'), under('block_cover_0.png', 'jewel_0.png'),
                  piece('block_cover_1.png'), piece('block_cover_0.png')] +
                 [over('jewel_4.png', 'block_mask_trapped%d.png' % i) for i in (3, 2, 1)] +
                 [piece('block_mask_trapped1_s.png'), over('jewel_1.png', 'lock_back.png')] +
                 [piece('lock_%d.png' % i) for i in range(6)] +
                 [wall_pair('wall_right_%s.png' % k, True) for k in ('2', '1', 'permanent')] +
                 [wall_pair('wall_top_%s.png' % k, False) for k in ('2', '1', 'permanent')]))
    rows.append(('baubles (pinatas): colour x stage 1/2/3, rocket pad empty / charged / launcher, belt portal, chain, booster mark',
                 [piece('pinata_%d_%d.png' % (c, s)) for c in range(6) for s in (1, 2, 3)] +
                 [pad(99, 0), pad(100, 4.0), pad(101, 0),
                  piece('12_conveyor_portal_right.png'), piece('chain_0.png'),
                  piece('blocks_rect_light_2.png')]))
    rows.append(('crystal blocks: colour x layers 3/2/1',
                 [piece('jewel_block_%d_%d.png' % (c, n)) for c in range(6) for n in (3, 2, 1)]))

    n_rows = len(rows)
    extra = 3 * CELL + TITLE + 5 * CELL + TITLE  # fish and lock group; a board in play
    W = COLS * CELL + 16
    H = 8 + n_rows * (CELL + TITLE) + extra + 8
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W, H)
    c = cairo.Context(surf)
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgb(0, 0.16, 0.36, 0.66)
    g.add_color_stop_rgb(1, 0.08, 0.2, 0.42)
    c.set_source(g)
    c.paint()
    c.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    c.set_font_size(13)
    y = 8
    for title, items in rows:
        c.set_source_rgb(1, 1, 1)
        c.move_to(10, y + 15)
        c.show_text(title)
        y += TITLE
        _board(c, 8, y, COLS, 1)
        for i, it in enumerate(items[:COLS]):
            it(c, 8 + i * CELL, y)
        y += CELL
    # fish under covers, and a 2 x 2 lock group with chains
    c.set_source_rgb(1, 1, 1)
    c.move_to(10, y + 15)
    c.show_text('fish over 2 x 1 and 2 x 2 cells (covers off / on), a chained lock group of 2 x 2')
    y += TITLE
    _board(c, 8, y, COLS, 3)
    S.put(c, jx('fish1.png'), 8, y + CELL / 2, 0.5)
    S.put(c, jx('fish2.png'), 8 + 3 * CELL, y + CELL / 2, 0.5)
    S.put(c, jx('fish2.png'), 8 + 6 * CELL, y + CELL / 2, 0.5)
    for (cx, cy) in ((6, 0), (7, 0), (6, 1), (7, 1)):
        S.put(c, jx('block_cover_0.png'), 8 + cx * CELL, y + CELL / 2 + cy * CELL)
    gx, gy = 8 + 10 * CELL, y + CELL / 2
    for (cx, cy, colour) in ((0, 0, 1), (1, 0, 3), (0, 1, 5), (1, 1, 2)):
        x0, y0 = gx + cx * CELL, gy + cy * CELL
        S.put(c, jx('jewel_%d.png' % colour), x0, y0)
        S.put(c, jx('lock_back.png'), x0, y0)
        sides = []
        if cx == 0:
            sides.append(0)
        if cx == 1:
            sides.append(1)
        if cy == 1:
            sides.append(2)
        if cy == 0:
            sides.append(3)
        for sd in sides:
            S.put(c, jx('chain_%d.png' % sd), x0, y0)
    S.put(c, jx('lock_2.png'), gx + 2 * CELL + 8, gy + CELL / 2)
    c.set_source_rgb(1, 1, 1)
    c.set_font_size(30)
    ext = c.text_extents('3')
    c.move_to(gx + 2 * CELL + 8 + 32 - ext.x_advance / 2, gy + CELL / 2 + 34 + ext.height / 2)
    c.show_text('3')
    # a few effect sheets for reference
    ex = 8 + 13 * CELL
    S.put(c, S.eimg('explo_eff_circle.png'), ex, y + 4, 0.6)
    S.put(c, S.eimg('star_achieve.png'), ex + 160, y + 4, 0.45)
    S.put(c, S.eimg('snow_effect.png'), ex + 160, y + 80, 0.3)
    S.put(c, S.eimg('row_col_effect1.png'), ex + 350, y + 10, 0.6)
    S.put(c, S.eimg('colorwipe_ani.png'), ex + 160, y + 160, 0.3)
    S.put(c, S.eimg('shovel/a_001.png'), ex + 350, y + 60, 0.6)
    y += 3 * CELL
    _in_play(S, c, 8, y, special, lit_candle, pad)
    return surf


# a small board as a level would show it: (column, row, layers bottom to top)
PLAY = [
    # covers under candies, a trapped candy, specials
    (0, 0, ['block_cover_1.png', 'jewel_0.png']), (1, 0, ['block_cover_0.png', 'jewel_3.png']),
    (2, 0, ['block_cover_1.png', 'jewel_1.png']), (3, 0, ['jewel_5.png']),
    (4, 0, ['jewel_4.png', 'block_mask_trapped2.png']), (5, 0, ['jewel_2.png']),
    (6, 0, ['jewel_1.png']), (7, 0, ['97_spreadable.png']), (8, 0, ['97_spreadable.png']),
    (9, 0, ['jewel_0.png']),
    (0, 1, ['jewel_2.png']), (1, 1, ['jewel_4.png']), (2, 1, ['jewel_sandwich_2.png']),
    (3, 1, ['jewel_sandwich_4.png']), (4, 1, ['jewel_0.png']), (5, 1, ['rocket.png']),
    (6, 1, ['jewel_3.png']), (7, 1, ['honeycomb.png', 'bee.png']), (8, 1, ['honeycomb.png']),
    (9, 1, ['jewel_5.png']),
    (0, 2, ['jewel_1.png']), (1, 2, ['pinata_2_1.png']), (2, 2, ['jewel_5.png']),
    (3, 2, ['jewel_colorwipe.png']), (4, 2, ['jewel_1.png']), (5, 2, ['jewel_block_3_2.png']),
    (6, 2, ['jewel_4.png']), (7, 2, ['jewel_2.png']), (8, 2, ['98_deadweight.png']),
    (9, 2, ['jewel_3.png']),
    (0, 3, ['jewel_3.png']), (1, 3, ['jewel_0.png']), (2, 3, ['jewel_2.png']),
    (3, 3, ['jewel_4.png']), (4, 3, ['splitter_3.png']), (5, 3, ['jewel_5.png']),
    (6, 3, ['block_candle_0.png']), (7, 3, ['jewel_1.png']), (8, 3, ['cake_0.png']),
    (9, 3, ['jewel_4.png']),
    (0, 4, ['jewel_5.png']), (1, 4, ['jewel_1.png']), (2, 4, ['jewel_0.png']),
    (3, 4, ['jewel_3.png']), (4, 4, ['jewel_2.png']), (5, 4, ['jewel_0.png']),
    (6, 4, ['jewel_2.png']), (7, 4, ['jewel_5.png']), (8, 4, ['jewel_3.png']),
    (9, 4, ['jewel_1.png']),
]


def _in_play(S, c, x0, y0, special, lit_candle, pad):
    c.set_source_rgb(1, 1, 1)
    c.set_font_size(13)
    c.move_to(x0 + 2, y0 + 15)
    c.show_text('in play: covers, trap, chocolate, bee, sandwich, bauble, crystal block, lock group, '
                'walls, specials, candles, rocket pads, belt portal')
    y0 += TITLE
    rows = 5
    _board(c, x0, y0, 12, rows)
    at = lambda col, row: (x0 + col * CELL, y0 + (rows - 1 - row) * CELL)
    for col, row, layers in PLAY:
        x, y = at(col, row)
        for name in layers:
            S.put(c, S.jimg(name), x, y)
    special(1, 0)(c, *at(4, 2))
    special(4, 1)(c, *at(9, 3))
    special(0, 2)(c, *at(0, 4))
    lit_candle(c, *at(6, 3))
    pad(100, 4.0)(c, *at(10, 0))
    pad(101, 0)(c, *at(10, 1))
    pad(99, 0)(c, *at(10, 2))
    # a lock group over two cells with a red lock
    for col in (1, 2):
        x, y = at(col, 4)
        S.put(c, S.jimg('lock_back.png'), x, y)
        S.put(c, S.jimg('chain_2.png'), x, y)
        S.put(c, S.jimg('chain_3.png'), x, y)
        S.put(c, S.jimg('chain_%d.png' % (0 if col == 1 else 1)), x, y)
    x, y = at(11, 4)
    S.put(c, S.jimg('lock_0.png'), x, y)
    c.set_font_size(28)
    c.set_source_rgb(1, 1, 1)
    ext = c.text_extents('4')
    c.move_to(x + 32 - ext.x_advance / 2, y + 34 + ext.height / 2)
    c.show_text('4')
    c.set_font_size(13)
    # walls: right walls after (3, 1) and (6, 2), top walls over (0, 2) and (4, 0)
    inset = ob.WALL_INSET / 2
    for (col, row, name) in ((3, 1, 'wall_right_2.png'), (6, 2, 'wall_right_1.png'),
                             (0, 2, 'wall_top_permanent.png'), (4, 0, 'wall_top_1.png')):
        x, y = at(col, row)
        S.put(c, S.jimg(name), x + inset, y - inset)
    # belt portal at the right end of the bottom row
    x, y = at(11, 0)
    S.put(c, S.jimg('12_conveyor_portal_right.png'), 0, 0, 0.5, None, math.pi,
          (x + CELL / 2 + 5, y + CELL / 2))
