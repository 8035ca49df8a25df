"""The designed difficulty curve of the map's levels 1..150: a band of win
rates for each level, as the bot measures them (docs/sim.md).

Levels 1..10 are won nearly always. From level 11 the curve is a saw-tooth:
within every ten levels the target falls from a breather at the first level
to the hard tenth, and the whole tooth sinks slowly over the map."""

LAST_MAP_LEVEL = 150


def target(level):
    """(low, centre, high) win rate, 0..1."""
    if level <= 10:
        return 0.90, 0.96, 1.0
    position = (level - 1) % 10            # 0 (breather) .. 9 (the hard one)
    rise = (level - 11) / (LAST_MAP_LEVEL - 11)  # 0 at level 11 .. 1 at level 150
    centre = 0.88 - 0.25 * rise - 0.30 * position / 9
    low = max(0.10, centre - 0.12)
    high = min(0.97, centre + 0.12)
    return low, centre, high
