"""The designed difficulty curve of the map's levels 1..150: a band of win
rates for each level, as the bot measures them (docs/sim.md).

Levels 1..10 are won nearly always. From level 11 the curve is a saw-tooth:
within every ten levels the target falls from a breather at the first level
to the hard tenth, and the whole tooth sinks slowly over the map."""
import json
import os
import subprocess

LAST_MAP_LEVEL = 150


def load_report(path):
    """The levels of a glacey-sim --bot JSON report, by number."""
    with open(path) as f:
        return {l["level"]: l for l in json.load(f)["levels"]}


def campaign(build, runs, jobs, player, out):
    """Plays levels 1..LAST_MAP_LEVEL with the bot into the report `out`; its levels by number."""
    cmd = ["nice", os.path.join(build, "tools", "sim", "glacey-sim"), "--bot", "--level", "1-%d" % LAST_MAP_LEVEL,
           "--runs", str(runs), "--seed", "1", "--jobs", str(jobs), "--player", player, "--json", out]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    return load_report(out)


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
