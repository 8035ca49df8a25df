#!/usr/bin/python3
"""The target-against-measured table of the map's levels, written into
docs/sim.md between its markers, and the curve as docs/balance-curve.png.

    /usr/bin/python3 tools/levels/balance_table.py BUILD_DIR [--runs R] [--lookahead-runs L] [--jobs J] [--seed S]

Plays the look-ahead bot L times and the greedy bot R times on levels 1..150,
or reads their reports given with --lookahead-json and --greedy-json (several
files each, merged by level: later files win). The designed curve is met by
the look-ahead bot; the greedy bot is the floor, and a level where it wins
clearly more than the look-ahead bot is named. Needs python3-matplotlib
(tools/levels/install-generator-deps.sh).
"""
import argparse
import datetime
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DOC = os.path.join(ROOT, "docs", "sim.md")
PLOT = os.path.join(ROOT, "docs", "balance-curve.png")
LEVELS = os.path.join(ROOT, "res", "Glacey_res", "levels")
BEGIN = "<!-- balance table: tools/levels/balance_table.py -->"
END = "<!-- end of balance table -->"
# The greedy bot beats the look-ahead one beyond noise when it wins more by
# more than this many standard errors of the difference.
FLOOR_SIGMAS = 3.0
sys.path.insert(0, HERE)
from level_targets import GENTLE_START, LAST_MAP_LEVEL, campaign, load_report, target  # noqa: E402
from level_tuning import read_tuning  # noqa: E402

MAP = range(1, LAST_MAP_LEVEL + 1)
GENTLE = range(1, GENTLE_START + 1)


def too_easy(l):
    """Won in every run with at least half the moves left."""
    return l["wins"] == l["runs"] and l["moves_left_mean"] >= l["moves"]["mean"]


def merged(paths):
    """The levels of the reports by number (later files win), and their seeds."""
    report, seeds = {}, set()
    for p in paths:
        report.update(load_report(p))
        with open(p) as f:
            seeds.add(json.load(f)["seed"])
    return report, seeds


def level_moves(n):
    with open(os.path.join(LEVELS, "%d.tmx" % n)) as f:
        return int(re.search(r'name="moves" value="(\d+)"', f.read()).group(1))


def greedy_above(g, a):
    """The greedy bot wins more than the look-ahead bot beyond noise."""
    p, q = g["win_rate"], a["win_rate"]
    se = math.sqrt(p * (1 - p) / g["runs"] + q * (1 - q) / a["runs"])
    return p - q > FLOOR_SIGMAS * max(se, 1e-9)


def runs_said(report):
    counts = sorted({report[n]["runs"] for n in MAP})
    return "%d runs per level" % counts[0] if len(counts) == 1 else "%d–%d runs per level" % (counts[0], counts[-1])


def names(levels):
    return ", ".join(map(str, levels)) or "none"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=1000, help="greedy runs per level")
    ap.add_argument("--lookahead-runs", type=int, default=1000)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--greedy-json", nargs="+")
    ap.add_argument("--lookahead-json", nargs="+")
    args = ap.parse_args()

    seeds = set()

    def report(paths, runs, player):
        if paths:
            levels, used = merged(paths)
            seeds.update(used)
            return levels
        seeds.add(args.seed)
        return campaign(args.build, runs, args.jobs, player, "/tmp/glacey-balance-%s.json" % player, seed=args.seed)

    ahead = report(args.lookahead_json, args.lookahead_runs, "lookahead")
    greedy = report(args.greedy_json, args.runs, "greedy")
    tuning = read_tuning()

    rows, outside, easy, floor = [], [], [], []
    for n in MAP:
        low, centre, high = target(n)
        a, g = ahead[n], greedy[n]
        ok = low <= a["win_rate"] <= high
        if not ok:
            outside.append(n)
        if n > 10 and too_easy(a):
            easy.append(n)
        above = greedy_above(g, a)
        if above:
            floor.append(n)
        goals = tuning.get(n, (0, 100))[1]
        note = ", ".join(x for x in ("" if ok else "outside", "greedy above" if above else "") if x)
        rows.append("| %d | %d–%d | %.1f | %.1f | %d | %s | %.1f | %s |" % (
            n, round(100 * low), round(100 * high), 100 * a["win_rate"], 100 * g["win_rate"], level_moves(n),
            "%d %%" % goals if goals != 100 else "", a["moves_left_mean"], note))
    diffs = [ahead[n]["win_rate"] - greedy[n]["win_rate"] for n in MAP]
    summary = [
        "Measured %s with seed %s: the look-ahead bot %s, the greedy bot %s." % (
            datetime.date.today().isoformat(), " and ".join(map(str, sorted(seeds))), runs_said(ahead),
            runs_said(greedy)),
        "Look-ahead bot inside the band: %d of %d levels; outside: %s." % (
            LAST_MAP_LEVEL - len(outside), LAST_MAP_LEVEL, names(outside)),
        "Look-ahead bot below 10 %%: %s; never won: %s; after level 10 won in every run with half the moves left: %s." % (
            names([n for n in MAP if ahead[n]["win_rate"] < 0.10]), names([n for n in MAP if ahead[n]["wins"] == 0]),
            names(easy)),
        "Greedy bot (the floor) below 10 %%: %s; never won: %s; winning more than the look-ahead bot by more than "
        "%g standard errors: %s." % (
            names([n for n in MAP if greedy[n]["win_rate"] < 0.10]), names([n for n in MAP if greedy[n]["wins"] == 0]),
            FLOOR_SIGMAS, names(floor)),
        "Levels 1–%d, tuned by the greedy bot as well: it wins %.1f–%.1f %% of them." % (
            GENTLE_START, 100 * min(greedy[n]["win_rate"] for n in GENTLE), 100 * max(greedy[n]["win_rate"] for n in GENTLE)),
        "The look-ahead bot wins %.1f points more than the greedy one on average (%.1f … %.1f)." % (
            100 * sum(diffs) / len(diffs), 100 * min(diffs), 100 * max(diffs)),
    ]
    table = ["| level | target win % | look-ahead win % | greedy win % | moves | goals | moves left | |",
             "|---|---|---|---|---|---|---|---|"] + rows
    block = "\n".join([BEGIN, "", "\n\n".join(summary), "", "![target and measured win rates](balance-curve.png)", "",
                       "\"goals\": the colour goals (or a boss's health) scaled by the tuning; \"moves left\": the "
                       "look-ahead bot's mean at the end.", ""] + table + ["", END])

    with open(DOC) as f:
        doc = f.read()
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + block + doc[doc.index(END) + len(END):]
    else:
        doc = doc.rstrip("\n") + "\n\n## Level balance\n\n" + block + "\n"
    with open(DOC, "w") as f:
        f.write(doc)

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    xs = list(MAP)
    fig, ax = plt.subplots(figsize=(12, 4.5), dpi=100)
    ax.fill_between(xs, [100 * target(n)[0] for n in xs], [100 * target(n)[2] for n in xs], color="#c8dcf0",
                    label="target band", step="mid")
    ax.plot(xs, [100 * target(n)[1] for n in xs], color="#4a78a8", lw=1, label="target")
    ax.plot(xs, [100 * ahead[n]["win_rate"] for n in xs], "s-", ms=3, lw=1, color="#3a9a4a",
            label="look-ahead bot (%s)" % runs_said(ahead).replace(" per level", ""))
    ax.plot(xs, [100 * greedy[n]["win_rate"] for n in xs], "o-", ms=2, lw=0.7, color="#d0504a", alpha=0.8,
            label="greedy bot, the floor (%s)" % runs_said(greedy).replace(" per level", ""))
    ax.set_xlim(0, LAST_MAP_LEVEL + 1)
    ax.set_ylim(0, 102)
    ax.set_xlabel("level")
    ax.set_ylabel("win %")
    ax.grid(alpha=0.3)
    ax.legend(loc="lower left")
    fig.tight_layout()
    fig.savefig(PLOT)
    print("\n".join(summary))


if __name__ == "__main__":
    main()
