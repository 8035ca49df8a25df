#!/usr/bin/python3
"""Writes the starter levels res/Glacey_res/levels/1.tmx .. 12.tmx.

Each level is a board shape plus placements on the game's layers, written as
Tiled CSV maps over the tilesets of make_tilesets.py. Placements use board
coordinates: column from the left, row from the bottom (row 0 = bottom).
Deterministic; re-running reproduces the files.
Usage: make_levels.py [OUT_DIR]
"""
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "res", "Glacey_res", "levels")
TILE = 128

# firstgid of each tileset, in file order
TILESETS = [("pieces", 104), ("cells", 16), ("belts", 16), ("markers", 4), ("deco", 4)]
FIRST = {}
_gid = 1
for _name, _count in TILESETS:
    FIRST[_name] = _gid
    _gid += _count

MARKER = {"bottom": 0, "channels": 1, "bee": 2, "lock": 3}
# Layer order in the file (drawn bottom to top in the editor).
ORDER = ["blocks", "bottom", "conveyor", "conveyor_in_out", "channels", "jewels", "covers", "masks",
         "wall_right", "wall_top", "bee"]


class Level:
    def __init__(self, number, shape, **props):
        self.number = number
        self.shape = [row.ljust(len(shape[0])) for row in shape]  # top row first; '.' cell, ' ' hole
        self.h = len(shape)
        self.w = len(shape[0])
        self.props = props
        self.layers = {}  # name -> {(col, row): gid}
        self.lock_layers = []
        self.deco = {}

    def exists(self, col, row):
        if not (0 <= col < self.w and 0 <= row < self.h):
            return False
        return self.shape[self.h - 1 - row][col] == "."

    def put(self, layer, cells, value):
        """value: piece type (piece layers), belt code (conveyor), portal code (conveyor_in_out)."""
        if layer in ("jewels", "covers", "masks", "wall_right", "wall_top"):
            gid = FIRST["pieces"] + value - 1
        elif layer == "conveyor":
            gid = FIRST["belts"] + value
        elif layer == "conveyor_in_out":
            gid = FIRST["belts"] + 12 + value
        else:
            gid = FIRST["markers"] + MARKER[layer]
        for cell in cells:
            self.layers.setdefault(layer, {})[cell] = gid
        return self

    def lock_group(self, cells):
        self.lock_layers.append({c: FIRST["markers"] + MARKER["lock"] for c in cells})
        return self

    def decorate(self, cells, tile):
        for c in cells:
            self.deco[c] = FIRST["deco"] + tile
        return self

    def blocks(self):
        out = {}
        for row in range(self.h):
            for col in range(self.w):
                if not self.exists(col, row):
                    continue
                mask = 0
                if not self.exists(col, row + 1):
                    mask |= 1
                if not self.exists(col + 1, row):
                    mask |= 2
                if not self.exists(col, row - 1):
                    mask |= 4
                if not self.exists(col - 1, row):
                    mask |= 8
                out[(col, row)] = FIRST["cells"] + mask
        return out

    def csv(self, cells):
        lines = []
        for y in range(self.h):
            row = self.h - 1 - y
            lines.append(",".join(str(cells.get((col, row), 0)) for col in range(self.w)))
        return ",\n".join(lines)

    def tmx(self):
        layers = [("blocks", self.blocks())]
        # "jewels" must exist even when the level places nothing in it.
        layers += [(name, self.layers.get(name, {})) for name in ORDER[1:] if name in self.layers or name == "jewels"]
        layers += [("lock_back%d" % k, cells) for k, cells in enumerate(self.lock_layers)]
        if self.deco:
            layers.append(("decoration", self.deco))
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               '<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
               'width="%d" height="%d" tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" '
               'nextobjectid="1">' % (self.w, self.h, TILE, TILE, len(layers) + 1),
               ' <properties>']
        for key in sorted(self.props):
            out.append('  <property name=%s value=%s/>' % (quoteattr(key), quoteattr(str(self.props[key]))))
        out.append(' </properties>')
        for name, _count in TILESETS:
            out.append(' <tileset firstgid="%d" source="tilesets/%s.tsx"/>' % (FIRST[name], name))
        for i, (name, cells) in enumerate(layers):
            out.append(' <layer id="%d" name="%s" width="%d" height="%d">' % (i + 1, name, self.w, self.h))
            out.append('  <data encoding="csv">')
            out.append(self.csv(cells))
            out.append('</data>')
            out.append(' </layer>')
        out.append('</map>')
        return "\n".join(out) + "\n"


FULL9 = ["........."] * 9
# Weights of 10: the draw of new pieces compares a running total with ">=",
# which gives the first colour one step more and the last one step less; with
# weights of 1 the last colour would never come and a "five colour" level
# would play with four.
FIVE = "10,10,10,10,10"
SIX = "10,10,10,10,10,10"


def rect(c1, r1, c2, r2):
    return [(c, r) for c in range(c1, c2 + 1) for r in range(r1, r2 + 1)]


def levels():
    out = []

    # 1: collect, a full board to learn on.
    out.append(Level(1, FULL9, moves=26, scores="4000,9000,14000", target_index="1,3", target_count="35,35",
                     ColorProbability=FIVE))

    # 2: ice covers on a board with cut corners.
    shape = ["  .....  ", " ....... ", ".........", ".........", ".........", ".........", ".........",
             " ....... ", "  .....  "]
    lv = Level(2, shape, moves=35, scores="6500,14000,21500", target_index="44", target_count="25",
               ColorProbability=FIVE)
    ring = [c for c in rect(2, 2, 6, 6) if c not in rect(3, 3, 5, 5)]
    lv.put("covers", rect(3, 3, 5, 5), 44).put("covers", ring, 45)
    lv.put("jewels", [(4, 4)], 13)  # a striped candy to show
    out.append(lv)

    # 3: walls, nested sandwiches, and a channel through the hole in the middle.
    shape = [r[:4] + " " + r[5:] if i in (3, 4) else r for i, r in enumerate(["........."] * 9)]
    lv = Level(3, shape, moves=35, scores="9500,20000,31000", target_index="31,2", target_count="6,16",
               ColorProbability=FIVE)
    lv.put("channels", [(4, 4), (4, 5)], 0)
    lv.put("jewels", [(0, 0), (8, 0)], 33).put("jewels", [(2, 0), (6, 0)], 33).put("jewels", [(4, 0), (4, 1)], 31)
    lv.put("wall_top", [(1, 2), (2, 2)], 39).put("wall_top", [(6, 2), (7, 2)], 41).put("wall_top", [(0, 6)], 43)
    lv.put("wall_right", [(2, 6), (2, 7)], 38).put("wall_right", [(5, 6)], 40).put("wall_right", [(5, 7)], 42)
    out.append(lv)

    # 4: cakes to bring down to the bottom row.
    lv = Level(4, FULL9, moves=24, scores="9500,20500,31000", target_index="25,26", target_count="2,2",
               ColorProbability=FIVE, Color_Special="5,12")
    lv.put("bottom", [(c, 0) for c in range(9)], 0)
    lv.put("jewels", [(2, 8)], 25).put("jewels", [(6, 8)], 26)
    lv.put("jewels", [(4, 4)], 12)  # a cross to show
    out.append(lv)

    # 5: fish under ice.
    lv = Level(5, FULL9, moves=16, scores="6500,14500,22000", target_index="46,47", target_count="1,1",
               ColorProbability=FIVE, fishes="1,0,1,1,2,1;2,1,5,4,6,6")
    lv.put("covers", rect(1, 1, 2, 1), 44).put("covers", rect(5, 4, 6, 6), 45).put("covers", [(4, 5)], 44)
    out.append(lv)

    # 6: masks and two lock groups.
    lv = Level(6, FULL9, moves=22, scores="7500,16000,24500", target_index="48,3", target_count="6,25",
               ColorProbability=FIVE, lock_info="2,7,1,8;5,1,3,6")
    lv.put("masks", [(1, 3), (7, 3)], 48).put("masks", [(3, 4), (5, 4)], 49).put("masks", [(4, 2), (6, 6)], 50)
    # Two chained columns, not three: the cells below them must keep a source.
    lv.lock_group(rect(1, 6, 2, 7)).lock_group(rect(5, 1, 6, 2))
    # Chained cells are never refilled: their pieces are placed (the lock cells stay free).
    for cell, colour in {(1, 7): 1, (1, 6): 3, (2, 6): 4,
                         (6, 1): 2, (5, 2): 5, (6, 2): 1}.items():
        lv.put("jewels", [cell], colour)
    lv.put("jewels", [(4, 5)], 29)  # a rocket to show
    out.append(lv)

    # 7: the snow boss.
    shape = [" ....... ", ".........", ".........", ".........", ".........", ".........", ".........",
             ".........", "........."]
    lv = Level(7, shape, moves=18, scores="7000,14500,22500", target_index="1", target_count="45,1",
               ColorProbability=FIVE, boss_mode="3,4,1&2&3&4&5")
    out.append(lv)

    # 8: conveyor belts and pinatas.
    lv = Level(8, FULL9, moves=17, scores="7000,15000,23000", target_index="3,4", target_count="32,32",
               ColorProbability=FIVE)
    # belt 1: row 5, left to right, wrapping from (7, 5) back to (1, 5)
    lv.put("conveyor", [(c, 5) for c in range(1, 8)], 0)
    lv.put("conveyor_in_out", [(1, 5)], 0).put("conveyor_in_out", [(7, 5)], 2)
    # belt 2: up column 8, turning left along row 3 to (6, 3)
    lv.put("conveyor", [(8, 1), (8, 2)], 5).put("conveyor", [(8, 3)], 9).put("conveyor", [(7, 3), (6, 3)], 4)
    lv.put("conveyor_in_out", [(8, 1)], 3).put("conveyor_in_out", [(6, 3)], 0)
    lv.put("jewels", [(1, 1)], 58).put("jewels", [(3, 1)], 61).put("jewels", [(5, 1)], 64)
    lv.put("jewels", [(2, 7)], 67).put("jewels", [(4, 7)], 70).put("jewels", [(6, 7)], 73)
    lv.put("jewels", [(4, 2)], 30)  # a colour wipe to show
    out.append(lv)

    # 9: spreading chocolate, dead weights and jewel blocks.
    lv = Level(9, FULL9, moves=16, scores="5000,11000,17000", target_index="97,5", target_count="4,25",
               ColorProbability=FIVE)
    # three pieces of chocolate, not a square: the corner cell below keeps a source
    lv.put("jewels", [(7, 8), (8, 8), (8, 7)], 97)
    lv.put("jewels", [(1, 8), (4, 8)], 98)
    lv.put("jewels", [(0, 0), (1, 0)], 78).put("jewels", [(3, 0), (4, 0)], 84).put("jewels", [(6, 0)], 87)
    lv.put("jewels", [(7, 0)], 90).put("jewels", [(8, 0)], 93).put("jewels", [(2, 0)], 80)
    out.append(lv)

    # 10: rocket pads, candles and ready-made specials. The goal counts lit
    # candles (37): the first hit lights a candle and the lit ones leave the
    # board together, so a goal of unlit candles (36) would never count.
    # The specials clear a lot at once, so this one is short and asks much.
    lv = Level(10, FULL9, moves=14, scores="9000,19000,31000", target_index="37,2", target_count="4,65",
               ColorProbability=FIVE, rocket_maintarget_info="36")
    lv.put("jewels", [(1, 1), (7, 1)], 99).put("jewels", [(4, 0)], 101)
    lv.put("jewels", [(0, 8), (8, 8), (0, 4), (8, 4)], 36)
    lv.put("jewels", [(2, 4)], 7).put("jewels", [(6, 4)], 14).put("jewels", [(3, 5)], 21)
    lv.put("jewels", [(4, 6)], 29).put("jewels", [(4, 2)], 30)
    out.append(lv)

    # 11: honeycombs with bees, and splitters.
    lv = Level(11, FULL9, moves=15, scores="6500,14000,21500", target_index="1,2,3", target_count="30,30,30",
               ColorProbability=FIVE, splitter_info="1:0,0,3,2;2:5,6,8,8;0:3,3,5,5")
    # Bees on the second row: the pieces they trap around them must not
    # shut off the cells below from every refill.
    lv.put("jewels", [(0, 1), (8, 1), (4, 8)], 102)
    lv.put("bee", [(0, 1), (8, 1)], 0)
    lv.put("jewels", [(2, 2)], 94).put("jewels", [(6, 2)], 95).put("jewels", [(4, 5)], 96)
    out.append(lv)

    # 12: a short wide board (7 rows, 10 columns: the widest the screen shows
    # whole at the usual board scale), fixed walls, special weights and decoration.
    shape = ["..........", "..........", "....  ....", "....  ....", "..........", "..........",
             ".........."]
    lv = Level(12, shape, moves=20, scores="5000,11000,16500", target_index="2,4", target_count="40,30",
               ColorProbability=SIX, Color_Special="6,0,2,12", coins="5", bg="1")
    lv.decorate([(4, 4)], 0).decorate([(4, 3)], 2).decorate([(5, 4)], 3)
    lv.put("wall_top", [(c, 1) for c in (0, 2, 7, 9)], 43).put("wall_right", [(3, 3), (3, 4)], 42)
    lv.put("covers", rect(0, 5, 2, 6), 45).put("covers", rect(7, 5, 9, 6), 44)
    out.append(lv)

    # What each starter level teaches, in order (the lessons shown the first
    # time; docs/levels.md has the whole order). Specials and boosters come
    # between the obstacles, one or two per level.
    teach = {1: "swap,collect", 2: "ice,double_ice,striped", 3: "walls,steel_walls,sandwich,channels,hammer",
             4: "cake,cross", 5: "fish,bomb", 6: "nets,locks,rocket", 7: "boss,shovel", 8: "belts,pinata,wipe",
             9: "chocolate,dead_weight,jewel_blocks,rainbow", 10: "candles,rocket_pads,combo",
             11: "bees,splitter,more_moves"}
    for lv in out:
        if lv.number in teach:
            lv.props["teach"] = teach[lv.number]
        lv.props["moves"] = TUNED_MOVES.get(lv.number, lv.props["moves"])
    return out


def read_tuned_moves(path=os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuned_moves.txt")):
    """{level: moves} from tuned_moves.txt (written by tune_levels.py)."""
    tuned = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.split("#")[0].split()
                if len(parts) == 2:
                    tuned[int(parts[0])] = int(parts[1])
    return tuned


TUNED_MOVES = read_tuned_moves()


def main():
    os.makedirs(OUT, exist_ok=True)
    for lv in levels():
        with open(os.path.join(OUT, "%d.tmx" % lv.number), "w") as f:
            f.write(lv.tmx())


if __name__ == "__main__":
    main()
