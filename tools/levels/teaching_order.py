"""The teaching order of the map's first levels, read by make_levels.py (level
1) and make_level_set.py (the rest).

Each mechanic (obstacle, special candy, mode, booster) is introduced by one
level that features it alone on a small board of plain candies; that level's
`teach` property names its lesson. Between introductions, combining levels use
only what was taught before them. Board mechanics are named by their lesson
keys (game/lessons.cpp).
"""
from collections import namedtuple

# number: the level; teach: the lesson keys it introduces ("" for a combining
# level); mode: the level's mode; combines: what a combining level puts on the
# board (an introduction level features its own mechanic).
Step = namedtuple("Step", "number teach mode combines")

COLLECT, CAKE, FISH, BOSS = "COLLECT", "CAKE", "FISH", "BOSS"

# Ready-made special candies and boosters are shown on a plain board.
SPECIALS = ("striped", "cross", "rocket", "wipe", "combo")
BOOSTERS = ("hammer", "bomb", "shovel", "rainbow", "more_moves")
MODES = {"cake": CAKE, "fish": FISH, "boss": BOSS}

ORDER = [
    Step(1, "swap,collect", COLLECT, ()),
    Step(2, "striped", COLLECT, ()),
    Step(3, "ice", COLLECT, ()),
    Step(4, "double_ice", COLLECT, ()),
    Step(5, "", COLLECT, ("ice", "double_ice")),
    Step(6, "rocket", COLLECT, ()),
    Step(7, "walls", COLLECT, ()),
    Step(8, "", COLLECT, ("walls", "ice", "rocket")),
    Step(9, "cake", CAKE, ()),
    Step(10, "", COLLECT, ("walls", "double_ice")),
    Step(11, "cross", COLLECT, ()),
    Step(12, "sandwich", COLLECT, ()),
    Step(13, "", COLLECT, ("sandwich", "walls")),
    Step(14, "fish", FISH, ()),
    Step(15, "hammer", COLLECT, ()),
    Step(16, "", FISH, ("sandwich", "walls")),
    Step(17, "nets", COLLECT, ()),
    Step(18, "wipe", COLLECT, ()),
    Step(19, "", CAKE, ("nets", "ice")),
    Step(20, "", COLLECT, ("nets", "sandwich", "double_ice")),
    Step(21, "boss", BOSS, ()),
    Step(22, "bomb", COLLECT, ()),
    Step(23, "", BOSS, ("ice", "walls")),
    Step(24, "locks", COLLECT, ()),
    Step(25, "chocolate", COLLECT, ()),
    Step(26, "", COLLECT, ("locks", "chocolate")),
    Step(27, "combo", COLLECT, ()),
    Step(28, "steel_walls", COLLECT, ()),
    Step(29, "", CAKE, ("steel_walls", "chocolate")),
    Step(30, "", BOSS, ("locks", "steel_walls")),
    Step(31, "channels", COLLECT, ()),
    Step(32, "shovel", COLLECT, ()),
    Step(33, "", CAKE, ("channels", "nets")),
    Step(34, "jewel_blocks", COLLECT, ()),
    Step(35, "pinata", COLLECT, ()),
    Step(36, "", FISH, ("jewel_blocks", "pinata")),
    Step(37, "candles", COLLECT, ()),
    Step(38, "rainbow", COLLECT, ()),
    Step(39, "", COLLECT, ("candles", "channels", "sandwich")),
    Step(40, "", CAKE, ("double_ice", "chocolate", "walls")),
    Step(41, "belts", COLLECT, ()),
    Step(42, "dead_weight", COLLECT, ()),
    Step(43, "", BOSS, ("belts", "dead_weight")),
    Step(44, "rocket_pads", COLLECT, ()),
    Step(45, "more_moves", COLLECT, ()),
    Step(46, "", COLLECT, ("rocket_pads", "belts", "ice")),
    Step(47, "bees", COLLECT, ()),
    Step(48, "splitter", COLLECT, ()),
    Step(49, "", CAKE, ("splitter", "dead_weight", "walls")),
    Step(50, "", FISH, ("bees", "locks", "candles")),
]
PLAN = {s.number: s for s in ORDER}
LAST_TAUGHT_LEVEL = ORDER[-1].number


def _check():
    taught = set()
    for s in ORDER:
        keys = [k for k in s.teach.split(",") if k]
        for k in s.combines:
            assert k in taught, "level %d combines %s before it is taught" % (s.number, k)
        assert MODES.get(keys[0] if keys else "", s.mode) == s.mode, "level %d: mode" % s.number
        taught |= set(keys)
        assert s.mode == COLLECT or any(MODES.get(k) == s.mode for k in taught), "level %d: mode" % s.number


_check()
