"""Every picture of jewels_common/: name -> drawing, plus the small "_s"
variants (goal panel and flying pieces) at SMALL pixels."""
import gfx
import candies
import obstacles as ob

CELL = 128
SMALL = 96
# the trap marker sits under the trapped piece with anchor (0, 0), so its
# small pictures keep the full cell size
FULL_SIZE_SMALL = {'block_mask_trapped1', 'block_mask_trapped2', 'block_mask_trapped3'}


def _cell_pictures():
    """(name, draw(ctx), has_small) for every 128 x 128 catalogue picture."""
    out = []
    for c in range(6):
        out.append(('jewel_%d' % c, lambda x, c=c: candies.candy(x, c), True))
    for k in range(4):
        out.append(('cake_%d' % k, lambda x, k=k: candies.cake(x, k), True))
    out.append(('rocket', candies.rocket, True))
    out.append(('jewel_colorwipe', candies.colour_wipe, True))
    for n in range(5):
        out.append(('jewel_sandwich_%d' % n, lambda x, n=n: ob.sandwich(x, n + 1), True))
    out.append(('block_candle_0', ob.candle, True))
    for side in ('right', 'top'):
        for kind, suffix in ((1, '1'), (2, '2'), ('permanent', 'permanent')):
            out.append(('wall_%s_%s' % (side, suffix),
                        lambda x, s=side, k=kind: ob.wall(x, s, k), True))
    for n in range(2):
        out.append(('block_cover_%d' % n, lambda x, n=n: ob.cover(x, n + 1), True))
    for n in range(1, 4):
        out.append(('block_mask_trapped%d' % n, lambda x, n=n: ob.mask(x, n), True))
    out.append(('lock_back', ob.lock_back, True))
    for c in range(6):
        out.append(('lock_%d' % c, lambda x, c=c: ob.lock(x, c), True))
    for i in range(4):
        out.append(('chain_%d' % i, lambda x, i=i: ob.chain(x, i), False))
    for c in range(6):
        for s in range(1, 4):
            out.append(('pinata_%d_%d' % (c, s), lambda x, c=c, s=s: ob.pinata(x, c, s), True))
    for c in range(6):
        for n in range(1, 4):
            out.append(('jewel_block_%d_%d' % (c, n),
                        lambda x, c=c, n=n: ob.jewel_block(x, c, n), True))
    for n in range(1, 4):
        out.append(('splitter_%d' % n, lambda x, n=n: candies.splitter(x, n), True))
    out.append(('97_spreadable', ob.chocolate_blob, True))
    out.append(('98_deadweight', candies.dead_weight, True))
    out.append(('honeycomb', ob.honeycomb, True))
    out.append(('bee', ob.bee, True))
    out.append(('12_conveyor_portal_right', ob.portal, False))
    return out


def pictures():
    for name, draw, small in _cell_pictures():
        yield name + '.png', gfx.render(CELL, CELL, draw)
        if small:
            if name.startswith('wall_'):
                # as an icon the bar stands in the middle, not on a cell edge
                dx, dy = (-52, 0) if '_right_' in name else (4, 54)

                def centred(x, d=draw, dx=dx, dy=dy):
                    x.translate(dx, dy)
                    d(x)
                yield name + '_s.png', gfx.render(SMALL, SMALL, centred, SMALL / CELL)
            elif name in FULL_SIZE_SMALL:
                yield name + '_s.png', gfx.render(CELL, CELL, lambda x, n=name: ob.mask(
                    x, int(n[-1]), bold=True))
            else:
                yield name + '_s.png', gfx.render(SMALL, SMALL, draw, SMALL / CELL)
    # rocket pads: one sheet of parts; the small picture is the composed pad
    sheet = ob.rocketpad_sheet()
    yield 'rocketpad.png', sheet
    yield 'rocketpad_s.png', gfx.render(SMALL, SMALL,
                                        lambda x: ob.rocketpad_piece(x, sheet, 101),
                                        SMALL / CELL)
    # fish are stretched over their cells; the small pictures fit them in
    yield 'fish1.png', gfx.render(256, 128, lambda x: ob.fish(x, 1))
    yield 'fish2.png', gfx.render(256, 256, lambda x: ob.fish(x, 2))

    def small_fish(x, kind):
        s = SMALL / 256.0
        x.scale(s, s)
        if kind == 1:
            x.translate(0, 64)
        ob.fish(x, kind)
    yield 'fish1_s.png', gfx.render(SMALL, SMALL, lambda x: small_fish(x, 1))
    yield 'fish2_s.png', gfx.render(SMALL, SMALL, lambda x: small_fish(x, 2))
    # selection frame (shown at scale 1.5 on a cell) and booster cell mark
    yield 'blocks_rect_light.png', gfx.render(86, 86, lambda x: ob.rect_light(x, 86))
    yield 'blocks_rect_light_2.png', gfx.render(
        128, 128, lambda x: ob.rect_light(x, 128, (0.45, 0.9, 1.0)))
