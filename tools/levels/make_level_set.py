#!/usr/bin/python3
"""Writes the level set res/Glacey_res/levels/2.tmx .. 300.tmx and modes.txt.

Level 1 is the hand-made first level of make_levels.py. Levels 2..50 follow
the teaching order (teaching_order.py): each mechanic introduced by a small
level featuring it alone, combining levels in between. Levels 51..150, the
rest of the map, combine the obstacle families along a difficulty curve with a
harder level at every tenth. Levels 151..300 are never offered by the map but
are classified at start; they are a second, harder cycle built the same way
with other seeds.

Every level comes from its own random generator seeded with its number, so the
set is reproducible and one level can be changed without moving the others.
modes.txt lists the mode each level 1..300 is meant to have ("N MODE" lines, as
glacey-levels classify prints them); the level-set test compares against it.
Usage: make_level_set.py [OUT_DIR]
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_levels import Level, levels as starter_levels  # noqa: E402
from level_tuning import apply_tuning  # noqa: E402
from teaching_order import PLAN, SPECIALS  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "res", "Glacey_res", "levels")
FIRST_LEVEL, LAST_MAP_LEVEL, LAST_LEVEL = 2, 150, 300

COLLECT, CAKE, FISH, BOSS = "COLLECT", "CAKE", "FISH", "BOSS"

# Piece types used here (see the catalogue).
COVER1, COVER2 = 44, 45
MASK1 = 48
SANDWICH1 = 31
CANDLE = 36
CANDLE_LIT = 37  # a hit lights a candle; the lit ones leave the board, and count, as 37
CHOCOLATE = 97
DEAD_WEIGHT = 98
PAD, LAUNCHER = 99, 101
HONEYCOMB = 102
WALL_R1, WALL_T1, WALL_R2, WALL_T2, WALL_R_FIXED, WALL_T_FIXED = 38, 39, 40, 41, 42, 43
ROW_STRIPED, CROSS, ROCKET, COLOR_WIPE = 7, 9, 29, 30  # red ones; +3 per colour for the striped and cross
SPLITTER_BIG = 96
CAKES = (25, 26, 27, 28)
FISH1, FISH2 = 46, 47
# Pieces that stay in their cell (the block grid): nothing falls through them.
SOLID = set(range(31, 38)) | set(range(58, 94)) | {97, 99, 100, 101, 102}


def pinata(colour):
    return 58 + 3 * (colour - 1)


def jewel_block(colour, layers):
    return 76 + 3 * (colour - 1) + layers - 1


# ---------------------------------------------------------------- shapes
# A shape is a list of rows, top row first: '.' a cell, ' ' a hole.

def grid_shape(w, h, keep):
    """keep(col, row_from_top) -> bool."""
    return ["".join("." if keep(c, y) else " " for c in range(w)) for y in range(h)]


def mirror_ok(w):
    return lambda c: min(c, w - 1 - c)


def shape_full(w, h, rng):
    return grid_shape(w, h, lambda c, y: True)


def shape_cut_corners(w, h, rng):
    k = rng.choice([1, 2])
    m = mirror_ok(w)
    return grid_shape(w, h, lambda c, y: m(c) + min(y, h - 1 - y) >= k)


def shape_top_notch(w, h, rng):
    depth = rng.choice([1, 2])
    half = rng.choice([0, 1])
    mid = w // 2
    return grid_shape(w, h, lambda c, y: not (y < depth and abs(c - mid) <= half))


def shape_diamond(w, h, rng):
    cx, cy = (w - 1) / 2, (h - 1) / 2
    r = max(cx, cy) + rng.choice([1, 1.5])
    return grid_shape(w, h, lambda c, y: abs(c - cx) + abs(y - cy) <= r)


def shape_plus(w, h, rng):
    arm = rng.choice([1, 2])
    return grid_shape(w, h, lambda c, y: not ((c < arm or c >= w - arm) and (y < arm or y >= h - arm)))


def shape_hourglass(w, h, rng):
    cy = (h - 1) / 2
    m = mirror_ok(w)
    return grid_shape(w, h, lambda c, y: m(c) >= (2 - abs(y - cy)) // 1 or abs(y - cy) > 1.6)


def shape_ring(w, h, rng):
    """A hole in the middle (pieces pass it through channels)."""
    cx, cy = w // 2, h // 2
    r = rng.choice([0, 1])
    return grid_shape(w, h, lambda c, y: not (abs(c - cx) <= r and abs(y - cy) <= 1))


def shape_islands(w, h, rng):
    """Two halves split by an empty middle column (odd widths)."""
    mid = w // 2
    gap = rng.choice([0, 1])
    return grid_shape(w, h, lambda c, y: abs(c - mid) > gap - 1 if gap else c != mid)


def shape_twin_towers(w, h, rng):
    mid = w // 2
    top = rng.choice([2, 3])
    return grid_shape(w, h, lambda c, y: not (y < top and abs(c - mid) <= 1))


def shape_u(w, h, rng):
    mid = w // 2
    return grid_shape(w, h, lambda c, y: not (y < h - 3 and abs(c - mid) <= 0) or y >= h - 3)


def shape_arrow(w, h, rng):
    mid = (w - 1) / 2
    return grid_shape(w, h, lambda c, y: abs(c - mid) <= y + 1.5)


def shape_heart(w, h, rng):
    mid = (w - 1) / 2

    def keep(c, y):
        if y == 0:
            return abs(c - mid) > 0.6 and abs(c - mid) < mid
        return abs(c - mid) <= mid - max(0, y - (h - 4))

    return grid_shape(w, h, keep)


def shape_frame_channels(w, h, rng):
    """A hole band across the middle columns; channels carry pieces through it."""
    cy = h // 2
    return grid_shape(w, h, lambda c, y: not (y in (cy - 1, cy) and 2 <= c <= w - 3))


EASY_SHAPES = [shape_full, shape_cut_corners, shape_top_notch, shape_plus]
MID_SHAPES = [shape_diamond, shape_hourglass, shape_twin_towers, shape_arrow, shape_heart, shape_u]
HARD_SHAPES = [shape_ring, shape_islands, shape_frame_channels]
# Shapes whose holes split a column: the holes become channels so that cakes
# and refills pass.
CHANNEL_SHAPES = {shape_ring, shape_frame_channels, shape_u}


# ---------------------------------------------------------------- the board being built

class Board:
    """A level under construction: shape, placements and the refill model."""

    def __init__(self, number, shape):
        self.lv = Level(number, shape)
        self.w, self.h = self.lv.w, self.lv.h
        self.jewels = {}
        self.lock_cells = set()
        self.channels = set()
        self.bee_zone = set()  # cells the bees will trap
        self.belts = set()

    def free(self, cell):
        """No piece, chain or ice placed yet: a block or a special piece may go here."""
        return (self.exists(*cell) and cell not in self.jewels and cell not in self.lock_cells
                and cell not in self.lv.layers.get("covers", {}) and cell not in self.belts
                and cell not in self.lv.layers.get("masks", {}))  # a trapped block breaks only by blasts

    def exists(self, c, r):
        return self.lv.exists(c, r)

    def cells(self):
        return [(c, r) for r in range(self.h) for c in range(self.w) if self.exists(c, r)]

    def solid(self, c, r):
        # a trapped piece does not move either
        return (self.jewels.get((c, r)) in SOLID or (c, r) in self.lock_cells
                or (c, r) in self.lv.layers.get("masks", {}) or (c, r) in self.bee_zone)

    def supplied_all(self):
        """Every free cell can be refilled after the start (blocks and chained
        cells never move; walls break, so they are left out)."""
        memo = {}

        def through_channel(c, r):
            # a channel hole passes whatever reaches it straight down
            if r >= self.h:
                return True
            if self.exists(c, r):
                return not self.solid(c, r) and fill(c, r)
            if (c, r) in self.channels:
                return through_channel(c, r + 1)
            return None  # a plain hole: the source is ignored

        def fill(c, r):
            key = (c, r)
            if key in memo:
                return memo[key]
            memo[key] = False
            any_source = False
            ok = False
            sources = [(c, r + 1)] if key in self.channels else [(c, r + 1), (c - 1, r + 1), (c + 1, r + 1)]
            for i, (sc, sr) in enumerate(sources):
                if self.source_closed(c, r, i):
                    if self.exists(sc, sr):
                        any_source = True
                    continue
                if self.exists(sc, sr):
                    any_source = True
                    if not self.solid(sc, sr) and fill(sc, sr):
                        ok = True
                        break
                elif i == 0 and (sc, sr) in self.channels:
                    any_source = True
                    if through_channel(sc, sr):
                        ok = True
                        break
            memo[key] = ok or not any_source
            return memo[key]

        return all(fill(c, r) for (c, r) in self.cells() if not self.solid(c, r))

    def crowded(self):
        """Blocks, chains and traps take at most about a quarter of the board."""
        taken = {cl for cl, t in self.jewels.items() if t in SOLID} | self.lock_cells
        taken |= set(self.lv.layers.get("masks", {})) | self.bee_zone
        return len(taken) >= 0.27 * len(self.cells())

    def wall(self, layer, c, r):
        return (c, r) in self.lv.layers.get(layer, {})

    def source_closed(self, c, r, i):
        """The refill's wall rules: source i (0 above, 1 above-left, 2 above-right) of (c, r)."""
        right = lambda x, y: self.wall("wall_right", x, y)
        top = lambda x, y: self.wall("wall_top", x, y)
        if i == 0:
            return top(c, r)
        if i == 1:
            return ((right(c - 1, r) and right(c - 1, r + 1)) or (top(c, r) and top(c - 1, r))
                    or (right(c - 1, r) and top(c, r)) or (right(c - 1, r + 1) and top(c - 1, r)))
        return ((right(c, r + 1) and right(c, r)) or (top(c, r) and top(c + 1, r))
                or (top(c, r) and right(c, r)) or (right(c, r + 1) and top(c + 1, r)))

    def try_wall(self, layer, cell, kind):
        """Puts a wall (or a mask) unless it would starve a cell of refills."""
        cells = self.lv.layers.setdefault(layer, {})
        if cell in cells:
            return False
        self.lv.put(layer, [cell], kind)
        if self.supplied_all():
            return True
        del cells[cell]
        return False

    def try_place_solid(self, cell, piece):
        if not self.free(cell):
            return False
        self.jewels[cell] = piece
        if self.supplied_all():
            return True
        del self.jewels[cell]
        return False

    def mirror(self, cell):
        return (self.w - 1 - cell[0], cell[1])

    def place_solids(self, candidates, piece_of, count, symmetric=True):
        """Places up to `count` blocks on the candidates in order (mirrored pairs
        when symmetric), skipping any that would starve a cell of refills."""
        placed = []
        for cell in candidates:
            if len(placed) >= count or self.crowded():
                break
            group = [cell]
            if symmetric and self.mirror(cell) != cell:
                group.append(self.mirror(cell))
            if len(placed) + len(group) > count and len(placed) > 0:
                continue
            ok = []
            for g in group:
                if self.try_place_solid(g, piece_of(g)):
                    ok.append(g)
            if len(ok) != len(group):
                for g in ok:
                    del self.jewels[g]
                continue
            placed += group
        return placed


# ---------------------------------------------------------------- level plan

def mode_of(number):
    """The intended mode: mostly collect, cakes, fish and the boss spread evenly."""
    if number in PLAN:
        return PLAN[number].mode
    t = (number - 1) % 150 + 1
    decade = (t - 1) // 10
    pos = t % 10
    if pos == 0:  # the hard level of the decade rotates through the modes
        return [COLLECT, BOSS, FISH, CAKE][decade % 4]
    return {1: COLLECT, 2: CAKE, 3: COLLECT, 4: FISH, 5: COLLECT, 6: BOSS, 7: COLLECT,
            8: CAKE if decade % 2 else COLLECT, 9: COLLECT}[pos]


# Levels a designer changed after measuring them with the look-ahead bot.
# 93: its chocolate alone was cleared within the fewest moves a level gets (5)
# in 85 % of the runs, so a colour goal comes beside it.
COLOUR_GOAL_BESIDE = {93}
# 142: chocolate spreading over the exits, under nets that hold the cakes,
# left it below its band with 60 moves and a fifth of its cakes.
WITHOUT_CHOCOLATE = {142}

FAMILIES = ["walls", "sandwich", "masks", "chocolate", "covers", "locks", "jewel_blocks", "candles",
            "conveyor", "pinatas", "dead_weight", "rocket_pads", "bees", "splitters", "hard_walls"]
# Families that never stand in a cake's way.
CAKE_FAMILIES = ["walls", "masks", "covers", "chocolate", "dead_weight", "splitters", "hard_walls"]
FISH_FAMILIES = ["walls", "masks", "sandwich", "jewel_blocks", "pinatas", "locks", "candles",
                 "splitters", "chocolate", "bees", "conveyor"]


def difficulty(number):
    """0 (first level) .. about 1 (level 150); the second cycle starts at 0.35."""
    if number <= LAST_MAP_LEVEL:
        d = (number - 1) / (LAST_MAP_LEVEL - 1)
    else:
        d = 0.35 + 0.65 * (number - LAST_MAP_LEVEL - 1) / (LAST_LEVEL - LAST_MAP_LEVEL - 1)
    if number % 10 == 0:
        d += 0.15
    return min(d, 1.15)

# The family that places each board mechanic of the teaching order (lesson
# keys); channels come with the board's shape.
FAMILY_OF_LESSON = {"ice": "covers", "double_ice": "covers", "walls": "walls", "steel_walls": "hard_walls",
                    "sandwich": "sandwich", "nets": "masks", "locks": "locks", "chocolate": "chocolate",
                    "jewel_blocks": "jewel_blocks", "pinata": "pinatas", "candles": "candles",
                    "belts": "conveyor", "dead_weight": "dead_weight", "rocket_pads": "rocket_pads",
                    "bees": "bees", "splitter": "splitters"}


class Work:
    """Estimated moves a fair player needs for each goal, and the score on the way."""

    def __init__(self):
        self.moves = 0.0
        self.score = 0.0


# ---------------------------------------------------------------- obstacle families

def lower_rows(b, rows):
    return [(c, r) for (c, r) in b.cells() if r < rows]


def add_walls(b, rng, d, work, hard=False, steel_only=False):
    """Short wall segments on inner edges; top walls at most two side by side."""
    n = 2 + int(d * 6)
    cells = b.cells()
    rng.shuffle(cells)
    placed_top, placed_right = set(), set()
    for (c, r) in cells:
        if len(placed_top) + len(placed_right) >= n:
            break
        strong = rng.random() < d
        if rng.random() < 0.5:
            if b.exists(c + 1, r) and (c, r) not in placed_right and c + 1 < b.w - c:
                kind = WALL_R_FIXED if hard and rng.random() < 0.4 else (WALL_R2 if strong else WALL_R1)
                if steel_only:
                    kind = WALL_R_FIXED
                for cell in {(c, r), (b.w - 2 - c, r)}:
                    if b.exists(cell[0] + 1, cell[1]) and b.try_wall("wall_right", cell, kind):
                        placed_right.add(cell)
        else:
            if (b.exists(c, r + 1) and not any((c + dc, r) in placed_top for dc in (-2, -1, 1, 2))
                    and r + 1 < b.h - 1):
                kind = WALL_T_FIXED if steel_only else (WALL_T2 if strong else WALL_T1)
                if b.try_wall("wall_top", (c, r), kind):
                    placed_top.add((c, r))
    work.moves += 0.12 * n


def add_covers(b, rng, d, work, goal=True, double_share=None):
    """A symmetric patch of ice; double ice as levels rise (or in double_share of its cells)."""
    cells = [cl for cl in b.cells() if cl not in b.jewels]
    cy = rng.randint(1, max(1, b.h - 4))
    band = rng.choice([2, 3])
    patch = [(c, r) for (c, r) in cells if cy <= r < cy + band]
    if d > 0.3 and rng.random() < 0.5:
        patch += [(c, r) for (c, r) in cells if r < cy and min(c, b.w - 1 - c) <= 1]
    layers = 0
    for cell in patch:
        double = rng.random() < (0.2 + 0.6 * d if double_share is None else double_share)
        b.lv.put("covers", [cell], COVER2 if double else COVER1)
        layers += 2 if double else 1
    work.moves += layers / 2.6
    return ("covers", COVER1, len(patch)) if goal and patch else None


def add_masks(b, rng, d, work):
    # a trapped piece never falls: a net on a cake's exit would hold every cake
    # of its column above the exit until the net is gone
    exits = b.lv.layers.get("bottom", {})
    cells = [cl for cl in b.cells() if cl not in b.jewels and cl not in b.lock_cells]
    rng.shuffle(cells)
    n = int((4 + d * 8) * len(b.cells()) / 81.0)
    chosen = []
    for cell in cells:
        if len(chosen) >= n:
            break
        for g in {cell, b.mirror(cell)}:
            # the mirror cell too must be free: a trap never goes on a cake or a block
            if g not in chosen and b.exists(*g) and g not in b.jewels and g not in b.lock_cells and g not in exits:
                chosen.append(g)
    layers = 0
    placed = []
    for cell in chosen:
        if b.crowded():
            break
        t = MASK1 + min(2, int(rng.random() * (1 + 2.5 * d)))
        if b.try_wall("masks", cell, t):
            placed.append(cell)
            layers += t - MASK1 + 1
    chosen = placed
    work.moves += layers / 2.0
    return ("masks", MASK1, len(chosen))


def add_sandwich(b, rng, d, work):
    cand = sorted(lower_rows(b, 3), key=lambda cl: (cl[1], rng.random()))
    rng.shuffle(cand)
    cand.sort(key=lambda cl: cl[1])
    n = 2 + int(d * 6)
    top = 31 + min(4, 1 + int(d * 4))
    placed = b.place_solids(cand, lambda cl: rng.randint(31, top), n)
    layers = sum(b.jewels[cl] - 30 for cl in placed)
    work.moves += layers / 1.6
    work.score += 100 * layers
    return ("sandwich", SANDWICH1, len(placed)) if placed else None


def add_jewel_blocks(b, rng, d, work, colours):
    cand = lower_rows(b, 4)
    rng.shuffle(cand)
    cand.sort(key=lambda cl: cl[1])
    n = 2 + int(d * 6)
    placed = b.place_solids(cand, lambda cl: jewel_block(rng.randint(1, colours), 1 + min(2, int(rng.random() * (1 + 2 * d)))), n)
    layers = sum((b.jewels[cl] - 76) % 3 + 1 for cl in placed)
    work.moves += layers / 2.5
    return None


def add_chocolate(b, rng, d, work):
    """A patch in the two top or bottom corners."""
    size = 1 + (1 if d > 0.6 else 0)
    cells = b.cells()
    # spreading from a narrow top it could soon close every spawn point
    at_top = rng.random() < 0.5 and sum(1 for _, r in cells if r == b.h - 1) >= 5
    cand = []
    rows = sorted({r for _, r in cells}, reverse=at_top)[:2]
    for r in rows:
        row = sorted(c for (c, rr) in cells if rr == r)
        cand += [(c, r) for c in row[:size]]
    # like any block it must leave every cell a way to be refilled (on a
    # narrow top it would otherwise cut off every spawn point)
    placed = b.place_solids(cand, lambda cl: CHOCOLATE, 2 * len(cand))
    work.moves += len(placed) / 0.7  # it spreads after every move that leaves it alone
    return ("chocolate", CHOCOLATE, len(placed)) if placed else None


def add_candles(b, rng, d, work):
    cand = [cl for cl in b.cells() if min(cl[0], b.w - 1 - cl[0]) <= 1 or cl[1] == 0]
    rng.shuffle(cand)
    n = 2 + 2 * int(d * 2.5)
    placed = b.place_solids(cand, lambda cl: CANDLE, n)
    work.moves += len(placed) * 1.3
    work.score += 100 * len(placed)
    return ("candles", CANDLE_LIT, len(placed)) if placed else None


def add_pinatas(b, rng, d, work, colours):
    cand = [cl for cl in b.cells() if 1 <= cl[1] <= b.h - 3]
    rng.shuffle(cand)
    n = 2 + int(d * 3)
    b.place_solids(cand, lambda cl: pinata(rng.randint(1, colours)), n)
    work.moves -= 0.5 * n  # bursts help
    return None


def add_locks(b, rng, d, work, colours):
    """Chained 2 x 2 or 3 x 2 groups on the bottom rows, each with one lock."""
    groups = 1 + int(d * 2.2)
    width = rng.choice([2, 3])
    spots = []
    for start in range(0, b.w - width + 1):
        rect_cells = [(c, r) for c in range(start, start + width) for r in range(0, 2)]
        if all(b.free(cl) for cl in rect_cells):
            spots.append(rect_cells)
    rng.shuffle(spots)
    infos = []
    used = set()
    for cells in spots:
        if len(infos) >= groups:
            break
        if any((c + dc, r) in used for (c, r) in cells for dc in (-1, 0, 1)):
            continue
        lock = rng.choice(cells)
        colour = rng.randint(1, colours)
        count = 5 + int(d * 10) + rng.randint(0, 3)
        # chained cells never move: the cells beside and below must keep a source
        b.lock_cells |= set(cells)
        if not b.supplied_all():
            b.lock_cells -= set(cells)
            continue
        b.lv.lock_group(cells)
        used |= set(cells)
        for (c, r) in cells:
            if (c, r) != lock:
                # a pattern that never lines up three of a colour
                b.jewels[(c, r)] = (c + 2 * r) % colours + 1
        infos.append("%d,%d,%d,%d" % (lock[0], lock[1], colour, count))
        work.moves += count / 6.0
    if infos:
        b.lv.props["lock_info"] = ";".join(infos)
    return None


def add_conveyor(b, rng, d, work):
    """One or two straight belts along rows whose cells all exist."""
    belts = 1 + (1 if d > 0.5 and rng.random() < 0.6 else 0)
    rows = [r for r in range(2, b.h - 2) if all(b.exists(c, r) for c in range(1, b.w - 1))]
    rng.shuffle(rows)
    made = []
    for r in rows:
        if len(made) >= belts:
            break
        if any(abs(r - m) < 2 for m in made):
            continue
        cells = [(c, r) for c in range(1, b.w - 1)]
        if any(cl in b.jewels or cl in b.lock_cells or cl in b.belts for cl in cells):
            continue
        b.belts |= set(cells)
        if rng.random() < 0.5:
            b.lv.put("conveyor", cells, 0)
            b.lv.put("conveyor_in_out", [cells[0]], 0).put("conveyor_in_out", [cells[-1]], 2)
        else:
            b.lv.put("conveyor", cells, 4)
            b.lv.put("conveyor_in_out", [cells[-1]], 2).put("conveyor_in_out", [cells[0]], 0)
        made.append(r)
    work.moves += 0.8 * len(made)
    return None


def add_turning_belt(b):
    """A belt up the right column that turns left along a row (the straight
    ones of add_conveyor run along rows only)."""
    c, top = b.w - 1, 3
    up = [(c, r) for r in range(1, top)]
    along = [(x, top) for x in (c - 1, c - 2)]
    if not all(b.exists(*cl) and b.free(cl) for cl in up + [(c, top)] + along):
        return
    b.belts |= set(up + [(c, top)] + along)
    b.lv.put("conveyor", up, 5).put("conveyor", [(c, top)], 9).put("conveyor", along, 4)
    b.lv.put("conveyor_in_out", [up[0]], 3).put("conveyor_in_out", [along[-1]], 0)


def add_dead_weight(b, rng, d, work):
    cells = [cl for cl in b.cells() if cl[1] >= b.h - 3 and b.free(cl)]
    rng.shuffle(cells)
    n = 1 + int(d * 3)
    for cell in cells[:n]:
        b.jewels[cell] = DEAD_WEIGHT
    work.moves += 0.5 * n
    return None


def add_rocket_pads(b, rng, d, work, goal_types):
    bottom = sorted(c for (c, r) in b.cells() if r == 0)
    if not bottom:
        return None
    mid = bottom[len(bottom) // 2]
    b.place_solids([(mid, 0)], lambda cl: LAUNCHER, 1, symmetric=False)
    cand = [cl for cl in b.cells() if cl[1] in (2, 3, 4) and min(cl[0], b.w - 1 - cl[0]) <= 2]
    rng.shuffle(cand)
    b.place_solids(cand, lambda cl: PAD, 2 + int(d * 2))
    if goal_types:
        b.lv.props["rocket_maintarget_info"] = ",".join(str(t) for t in goal_types)
    work.moves -= 1
    return None


def add_bees(b, rng, d, work):
    wanted = 1 + (1 if d > 0.6 and len(b.cells()) >= 70 else 0)
    # A bee traps the pieces on the eight cells around it, and trapped pieces
    # never fall: a bee higher than the second row would shut the cells under
    # its nets off from every refill. Bees sit on honeycombs low on the board.
    low = [cl for cl in b.cells() if cl[1] <= 1 and 1 <= cl[0] <= b.w - 2]
    rng.shuffle(low)
    bees = []
    for cell in low:
        if len(bees) >= wanted:
            break
        if not b.place_solids([cell], lambda cl: HONEYCOMB, 1, symmetric=False):
            continue
        c, r = cell
        before = set(b.bee_zone)
        b.bee_zone |= {(c + dc, r + dr) for dc in (-1, 0, 1) for dr in (-1, 0, 1) if b.exists(c + dc, r + dr)}
        if b.supplied_all():
            bees.append(cell)
        else:
            b.bee_zone = before
            del b.jewels[cell]
    cand = [cl for cl in b.cells() if 2 <= cl[1] <= b.h - 3 and 1 <= cl[0] <= b.w - 2]
    rng.shuffle(cand)
    b.place_solids(cand, lambda cl: HONEYCOMB, 1 + (2 if d > 0.5 else 0))
    b.lv.put("bee", bees, 0)
    work.moves += 1.5 * len(bees)
    return None


def add_splitters(b, rng, d, work, aim=False):
    cells = [cl for cl in b.cells() if cl[1] >= b.h // 2 and b.free(cl)]
    rng.shuffle(cells)
    n = 1 + int(d * 2)
    for cell in cells[:n]:
        b.jewels[cell] = rng.choice([94, 95, SPLITTER_BIG])
    if rng.random() < 0.5 or aim:
        # the big splitters aim at the lower half
        b.lv.props["splitter_info"] = "2:0,0,%d,%d" % (b.w - 1, max(0, b.h // 2 - 1))
    work.moves += 0.6 * n
    return None


# ---------------------------------------------------------------- one level

def build(number):
    rng = random.Random(number * 7919 + 13)
    mode = mode_of(number)
    d = difficulty(number)
    plan = PLAN.get(number)
    hard = number % 10 == 0
    # lesson keys of what the board features: an introduction's own, or what a combining level combines
    featured = ([k for k in plan.teach.split(",") if k] or list(plan.combines)) if plan else []

    # board
    w = rng.choice([8, 9, 9, 9]) if d < 0.5 else rng.choice([7, 8, 9, 9, 10, 11])
    h = rng.choice([8, 9, 9]) if d < 0.5 else rng.choice([7, 8, 9, 9, 10])
    if "channels" in featured:
        shape_fn = shape_frame_channels
        w, h = (8, 8) if plan.teach else (9, 9)
    elif plan and plan.teach:
        # an introduction: a small friendly board
        shape_fn = rng.choice([shape_full, shape_cut_corners])
        w, h = rng.choice([7, 8]), 8
        if "belts" in featured:
            shape_fn = shape_full  # room for a belt that turns at the edge
    elif plan:
        shape_fn = rng.choice(EASY_SHAPES)
        w, h = rng.choice([8, 9]), rng.choice([8, 9])
    elif d < 0.5:
        shape_fn = rng.choice(EASY_SHAPES + MID_SHAPES)
    else:
        shape_fn = rng.choice(MID_SHAPES + HARD_SHAPES + [shape_cut_corners])
    if mode == CAKE and shape_fn is shape_islands:
        shape_fn = shape_diamond
    # ten columns are as wide as the screen shows at the usual board scale;
    # the boss bar and the cake exits take room, so there nine rows are
    w = min(w, 10)
    if mode in (BOSS, CAKE):
        h = min(h, 9)
    if w % 2 == 0 and shape_fn in (shape_islands, shape_ring):
        w = w - 1 if w == 10 else w + 1
    shape = shape_fn(w, h, rng)
    b = Board(number, shape)
    if b.lv.w != w or len(b.cells()) < 0.55 * w * h:
        b = Board(number, shape_cut_corners(w, h, rng))
    top = sum(1 for (c, r) in b.cells() if r == b.h - 1)
    if mode == BOSS and (top < 5 or top < 0.55 * b.w):
        # the boss traps random pieces: with few spawn cells at the top it
        # could trap them all and starve the whole board
        shape_fn = rng.choice([shape_full, shape_top_notch, shape_twin_towers])
        b = Board(number, shape_fn(w, h, rng))

    # holes inside a column carry pieces through as channels
    if shape_fn in CHANNEL_SHAPES or mode == CAKE:
        for c in range(b.w):
            rows = [r for r in range(b.h) if b.exists(c, r)]
            if rows:
                for r in range(min(rows), max(rows)):
                    if not b.exists(c, r):
                        b.channels.add((c, r))
        if b.channels:
            b.lv.put("channels", sorted(b.channels), 0)

    colours = 5
    if d > 0.55 and rng.random() < 0.3 + 0.4 * (d - 0.55):
        colours = 6
    elif d < 0.3 and rng.random() < 0.25:
        colours = 4
    # Weights of 10 keep the colours even however the draw rounds at its ends.
    b.lv.props["ColorProbability"] = ",".join(["10"] * colours)

    # obstacle families
    if plan:
        fams = []
        for key in featured:
            fam = FAMILY_OF_LESSON.get(key)
            if key == "steel_walls" and plan.teach:
                fam = "steel_walls"
            if fam and fam not in fams:
                fams.append(fam)
    else:
        pool = {CAKE: CAKE_FAMILIES, FISH: FISH_FAMILIES}.get(mode, FAMILIES)
        k = min(len(pool), 1 + int(d * 2.6) + (1 if hard else 0))
        fams = rng.sample(pool, k)
        if number in WITHOUT_CHOCOLATE:
            fams = [f for f in fams if f != "chocolate"]
    work = Work()
    goals = []  # (type, count)
    colour_goals = rng.sample(range(1, colours + 1), 2 if rng.random() < 0.6 else (1 if d < 0.4 else 3))
    if mode == FISH:
        add_fish(b, rng, d, work, goals)
    if mode == CAKE:
        add_cakes(b, rng, d, work, goals, waiting=plan is not None and bool(plan.teach))  # to be pointed at
    for fam in fams:
        res = None
        before = work.moves
        if fam == "walls":
            # an introduction shows a few more than its low difficulty would
            add_walls(b, rng, max(d, 0.4) if plan and plan.teach else d, work)
        elif fam == "hard_walls":
            add_walls(b, rng, max(d, 0.6), work, hard=True)
        elif fam == "steel_walls":
            add_walls(b, rng, 0.4, work, steel_only=True)
        elif fam == "covers":
            share = None
            if plan:  # thick ice only once it is taught, and all of it where it is taught
                share = (1.0 if plan.teach else 0.5) if "double_ice" in featured else 0.0
            res = add_covers(b, rng, d, work, goal=mode == COLLECT, double_share=share)
        elif fam == "masks":
            res = add_masks(b, rng, d, work)
        elif fam == "sandwich":
            res = add_sandwich(b, rng, d, work)
        elif fam == "jewel_blocks":
            add_jewel_blocks(b, rng, d, work, colours)
        elif fam == "chocolate":
            res = add_chocolate(b, rng, d, work)
        elif fam == "candles":
            res = add_candles(b, rng, d, work)
        elif fam == "pinatas":
            add_pinatas(b, rng, d, work, colours)
        elif fam == "locks":
            add_locks(b, rng, d, work, colours)
        elif fam == "conveyor":
            if plan and plan.teach:
                add_turning_belt(b)
            add_conveyor(b, rng, d, work)
        elif fam == "dead_weight":
            add_dead_weight(b, rng, d, work)
        elif fam == "rocket_pads":
            add_rocket_pads(b, rng, d, work, [g for g in colour_goals])
        elif fam == "bees":
            add_bees(b, rng, d, work)
        elif fam == "splitters":
            add_splitters(b, rng, d, work, aim=plan is not None and bool(plan.teach))
        if res and mode == COLLECT and len(goals) < 2:
            goals.append((res[1], res[2]))
        elif work.moves > before:
            # an obstacle that is no goal only stands in the way
            work.moves = before + 0.3 * (work.moves - before)
    work.moves = max(work.moves, 0)
    add_ready_specials(b, [k for k in featured if k in SPECIALS], colours, intro=bool(plan and plan.teach))

    # moves: the goals' work plus spare moves that shrink as levels rise
    slack = 1.75 - 0.55 * min(d, 1.0) - (0.1 if hard else 0.0)
    size = len(b.cells()) / 81.0
    if mode == BOSS:
        moves = rng.randint(22, 30) - int(4 * min(d, 1.0))
        need = max(6.0, (moves - 2) / slack - work.moves)
        count = int(need * (1.4 + 0.6 * len(colour_goals)) * (1 - 0.2 * min(d, 1.0))) // 5 * 5
        period = 4 if d < 0.4 else rng.choice([3, 3, 4])
        if hard:
            period = 3
        marks = 2 + int(d * 4)
        thrown = list(range(1, colours + 1))
        if d > 0.3:
            thrown += [48]
        if d > 0.6:
            thrown += [49]
        if d > 0.85:
            thrown += [50]
        b.lv.props["boss_mode"] = "%d,%d,%s" % (period, marks, "&".join(str(t) for t in thrown))
        index = colour_goals if len(colour_goals) > 1 else colour_goals + [rng.choice([x for x in range(1, colours + 1) if x not in colour_goals])]
        b.lv.props["target_index"] = ",".join(str(t) for t in index)
        b.lv.props["target_count"] = str(max(count, 20))  # one count for every goal: the boss's health
        est = need + work.moves
    else:
        base = work.moves
        want_colours = (mode == COLLECT and (not goals or base < 6 or rng.random() < 0.6)) or \
            (mode == CAKE and rng.random() < 0.3) or number in COLOUR_GOAL_BESIDE
        if mode != COLLECT or len(goals) >= 2:
            colour_goals = colour_goals[:1]
        elif goals:
            colour_goals = colour_goals[:2]
        extra = 0.0
        if want_colours:
            per_move = 2.4 + 0.4 * len(colour_goals)
            extra = rng.uniform(6, 9) + 6 * min(d, 1.0)
            if goals:  # a second task beside the main one
                extra *= 0.5
            total = int(extra * per_move)
            each = max(10, int(round(total / len(colour_goals) / 5.0)) * 5)
            if any(k in SPECIALS for k in featured):
                each = max(each, 25)  # one blast of the ready-made special must not meet the goals
            for t in colour_goals:
                goals.append((t, each))
            extra = each * len(colour_goals) / per_move
        est = (base + extra) * (0.85 if len(goals) > 1 else 1.0) * (1 + 0.04 * len(fams))
        moves = int(math.ceil(est * slack)) + 3
        if not goals:  # never a level without goals
            goals.append((colour_goals[0], 20))
            moves += 8
        moves = max(moves, 16)
        b.lv.props["target_index"] = ",".join(str(t) for t, _ in goals)
        b.lv.props["target_count"] = ",".join(str(n) for _, n in goals)
    if plan:
        moves = int(moves * 1.3) + 2  # the first levels are meant to be won: spare moves until tuned
    moves = min(moves, 50)
    b.lv.props["moves"] = str(moves)
    if plan and plan.teach:
        b.lv.props["teach"] = plan.teach
    colour_targets = [t for t in b.lv.props["target_index"].split(",") if 1 <= int(t) <= colours]
    if "rainbow" in featured and colour_targets:
        # twice as many of a goal colour: one tap of the rainbow clears a lot
        b.lv.props["Color_Special"] = "%s,20" % colour_targets[0]

    # stars: the score a fair player makes while reaching the goals, and more
    e = max(est, 6.0) * 800 * size + work.score
    stars = [0.5 * e, 1.1 * e, (1.9 + 0.3 * min(d, 1.0)) * e]
    b.lv.props["scores"] = ",".join(str(int(round(s / 500.0)) * 500 or 500) for s in stars)

    for cell, t in sorted(b.jewels.items()):
        b.lv.put("jewels", [cell], t)
    apply_tuning(b.lv)
    return b.lv, mode


def add_ready_specials(b, keys, colours, intro):
    """A ready-made special candy in the middle of the board (a combo: a
    striped candy beside a cross, to be swapped with each other). A rocket
    flies off as soon as it stands on the board, so its introduction gets a
    square of four one swap away instead: three of a colour in an L, the
    fourth beside the gap."""
    c, r = b.w // 2, b.h // 2
    for key in keys:
        colour = (c + r) % colours  # 0-based
        if key == "rocket" and intro:
            x, other = colour + 1, (colour + 1) % colours + 1
            for cell in [(c - 1, r - 1), (c, r - 1), (c - 1, r), (c + 1, r)]:
                b.jewels[cell] = x
            b.jewels[(c, r)] = other
        elif key == "combo":
            b.jewels[(c - 1, r)] = ROW_STRIPED + 3 * colour
            b.jewels[(c, r)] = CROSS + 3 * ((colour + 1) % colours)
        else:
            b.jewels[(c, r)] = {"striped": ROW_STRIPED + 3 * colour, "cross": CROSS + 3 * colour,
                                "rocket": ROCKET, "wipe": COLOR_WIPE}[key]


def fish_areas(b, rng, count, d):
    sizes = [(2, 1), (1, 2), (2, 2)] if d < 0.4 else [(2, 2), (3, 2), (2, 3), (3, 1), (1, 3)]
    areas = []
    cells = b.cells()
    rng.shuffle(cells)
    taken = set()
    for (c, r) in cells:
        if len(areas) >= count:
            break
        fw, fh = rng.choice(sizes)
        area = [(c + i, r + j) for i in range(fw) for j in range(fh)]
        if all(b.exists(*cl) and cl not in taken and cl not in b.jewels for cl in area):
            # keep one free cell between fish
            taken |= {(x + dx, y + dy) for (x, y) in area for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
            areas.append((c, r, c + fw - 1, r + fh - 1))
    return areas


def add_fish(b, rng, d, work, goals):
    count = 2 + int(d * 2.5) + (1 if rng.random() < 0.3 else 0)
    areas = fish_areas(b, rng, count, d)
    entries, n1, n2 = [], 0, 0
    layers = 0
    for (x1, y1, x2, y2) in areas:
        kind = rng.choice([1, 2])
        turns = 0 if x2 - x1 >= y2 - y1 else 1
        entries.append("%d,%d,%d,%d,%d,%d" % (kind, turns, x1, y1, x2, y2))
        if kind == 1:
            n1 += 1
        else:
            n2 += 1
        for x in range(x1, x2 + 1):
            for y in range(y1, y2 + 1):
                double = rng.random() < 0.15 + 0.6 * d
                b.lv.put("covers", [(x, y)], COVER2 if double else COVER1)
                layers += 2 if double else 1
    b.lv.props["fishes"] = ";".join(entries)
    if n1:
        goals.append((FISH1, n1))
    if n2:
        goals.append((FISH2, n2))
    work.moves += layers / 1.8 + 1.5 * len(areas)


def add_cakes(b, rng, d, work, goals, waiting=False):
    cols = {}
    for (c, r) in b.cells():
        cols[c] = min(cols.get(c, r), r)
    b.lv.put("bottom", sorted((c, r) for c, r in cols.items()), 0)
    kinds = rng.sample(CAKES, 1 if d < 0.3 else rng.choice([1, 2, 2]))
    total = 2 + int(d * 3) + rng.randint(0, 1)
    counts = [total // len(kinds) + (1 if i < total % len(kinds) else 0) for i in range(len(kinds))]
    for t, n in zip(kinds, counts):
        if n:
            goals.append((t, n))
    limit = 4  # cakes on the board at once: those placed, or 4
    if rng.random() < 0.5 or waiting:
        # cakes waiting in the top row, two or three of them
        # (never under a trap: a trapped cake could not fall)
        top = [(c, r) for (c, r) in b.cells() if r == b.h - 1 and min(c, b.w - 1 - c) >= 1 and b.free((c, r))]
        rng.shuffle(top)
        kinds_needed = [t for t, n in goals for _ in range(n)]
        placed = kinds_needed[:min(len(top), 2 + (1 if total > 3 else 0))]
        for t, cell in zip(placed, top):
            b.jewels[cell] = t
        limit = len(placed)
    work.moves += total * b.h / 2.6 / min(max(limit, 1), 2)
    work.score += 200 * total


def main():
    os.makedirs(OUT, exist_ok=True)
    modes = {}
    for lv in starter_levels():
        lv_mode = COLLECT
        if lv.props.get("fishes"):
            lv_mode = FISH
        elif len(str(lv.props.get("target_index", "")).split(",")) != len(str(lv.props.get("target_count", "")).split(",")):
            lv_mode = BOSS
        elif any(int(t) in CAKES for t in str(lv.props.get("target_index", "")).split(",") if t):
            lv_mode = CAKE
        modes[lv.number] = lv_mode
    for number in range(FIRST_LEVEL, LAST_LEVEL + 1):
        lv, mode = build(number)
        modes[number] = mode
        with open(os.path.join(OUT, "%d.tmx" % number), "w") as f:
            f.write(lv.tmx())
    with open(os.path.join(OUT, "modes.txt"), "w") as f:
        for number in sorted(modes):
            f.write("%d %s\n" % (number, modes[number]))


if __name__ == "__main__":
    main()
