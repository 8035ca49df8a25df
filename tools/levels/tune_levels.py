#!/usr/bin/python3
"""Tunes the moves of the map's levels to the designed curve (level_targets.py).

The bot does not look at the moves it has left, so one campaign with generous
moves tells, for every run, how many moves it needed to win: the win rate a
level would have with M moves is the share of runs won within M. For every
level the tuner picks the fewest moves whose win rate reaches the centre of
the level's band, writes them to tuned_moves.txt and regenerates the levels.

    /usr/bin/python3 tools/levels/tune_levels.py BUILD_DIR [--runs R] [--jobs J] [--player P]
"""
import argparse
import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = os.path.join(ROOT, "res", "Glacey_res", "levels")
TUNED = os.path.join(HERE, "tuned_moves.txt")
sys.path.insert(0, HERE)
from level_targets import LAST_MAP_LEVEL, campaign, target  # noqa: E402

HEADER = ("# Moves of the map's levels as tuned by tools/levels/tune_levels.py: \"LEVEL MOVES\"\n"
          "# per line. make_levels.py and make_level_set.py give these levels these moves.\n")
MAX_MOVES = 60
# Levels whose moves stay as their generator gives them: the very first game
# keeps its generous moves (and the scripted replays of tests/desktop play it).
PINNED = {1}


def level_moves(n):
    with open(os.path.join(LEVELS, "%d.tmx" % n)) as f:
        return int(re.search(r'name="moves" value="(\d+)"', f.read()).group(1))


def write_tuned(moves):
    with open(TUNED, "w") as f:
        f.write(HEADER)
        for n in sorted(moves):
            f.write("%d %d\n" % (n, moves[n]))


def regenerate():
    for script in ("make_levels.py", "make_level_set.py"):
        subprocess.run([sys.executable, os.path.join(HERE, script)], check=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--player", default="greedy")
    args = ap.parse_args()

    current = {n: level_moves(n) for n in range(1, LAST_MAP_LEVEL + 1)}
    generous = {n: min(MAX_MOVES, max(2 * m, m + 12)) for n, m in current.items() if n not in PINNED}
    write_tuned(generous)
    regenerate()
    report = campaign(args.build, args.runs, args.jobs, args.player, "/tmp/glacey-tune-generous.json")

    tuned = {}
    for n in range(1, LAST_MAP_LEVEL + 1):
        if n in PINNED:
            continue
        won = sorted(report[n]["won_moves"])
        runs = report[n]["runs"]
        _, centre, _ = target(n)
        need = math.ceil(centre * runs)
        if need <= len(won):
            moves = max(won[need - 1], 5)
        else:
            moves = generous[n]  # not even the generous moves reach the band
            print("level %d: %d of %d runs won with %d moves, below the band" % (n, len(won), runs, moves))
        tuned[n] = moves
    write_tuned(tuned)
    regenerate()
    print("tuned %d levels; regenerated" % len(tuned))


if __name__ == "__main__":
    main()
