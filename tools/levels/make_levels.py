#!/usr/bin/python3
"""Writes the first level res/Glacey_res/levels/1.tmx, and the map writer the
level set (make_level_set.py) uses.

A level is a board shape plus placements on the game's layers, written as
Tiled CSV maps over the tilesets of make_tilesets.py. Placements use board
coordinates: column from the left, row from the bottom (row 0 = bottom).
Deterministic; re-running reproduces the files.
Usage: make_levels.py [OUT_DIR]
"""
import os
import sys
from xml.sax.saxutils import quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from level_tuning import apply_tuning  # noqa: E402
from teaching_order import PLAN  # noqa: E402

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


def levels():
    """The hand-made levels: level 1, a full board for the first swap."""
    out = []
    out.append(Level(1, FULL9, moves=26, scores="4000,9000,14000", target_index="1,3", target_count="35,35",
                     ColorProbability=FIVE))

    for lv in out:
        lv.props["teach"] = PLAN[lv.number].teach
        apply_tuning(lv)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for lv in levels():
        with open(os.path.join(OUT, "%d.tmx" % lv.number), "w") as f:
            f.write(lv.tmx())


if __name__ == "__main__":
    main()
