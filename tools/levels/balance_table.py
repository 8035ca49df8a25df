#!/usr/bin/python3
"""The target-against-measured table of the map's levels, written into
docs/sim.md between its markers, and the curve as docs/balance-curve.png.

    /usr/bin/python3 tools/levels/balance_table.py BUILD_DIR [--runs R] [--lookahead-runs L] [--jobs J]

Runs the greedy bot R times and the look-ahead bot L times on levels 1..150
(L = 0 leaves it out), or reads the reports given with --greedy-json and
--lookahead-json. Needs python3-matplotlib (tools/levels/install-generator-deps.sh).
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DOC = os.path.join(ROOT, "docs", "sim.md")
PLOT = os.path.join(ROOT, "docs", "balance-curve.png")
BEGIN = "<!-- balance table: tools/levels/balance_table.py -->"
END = "<!-- end of balance table -->"
sys.path.insert(0, HERE)
from level_targets import LAST_MAP_LEVEL, campaign, load_report, target  # noqa: E402


def too_easy(l):
    """Won in every run with at least half the moves left."""
    return l["wins"] == l["runs"] and l["moves_left_mean"] >= l["moves"]["mean"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=1000)
    ap.add_argument("--lookahead-runs", type=int, default=50)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--greedy-json")
    ap.add_argument("--lookahead-json")
    args = ap.parse_args()

    greedy = (load_report(args.greedy_json) if args.greedy_json
              else campaign(args.build, args.runs, args.jobs, "greedy", "/tmp/glacey-balance-greedy.json"))
    ahead = None
    if args.lookahead_json:
        ahead = load_report(args.lookahead_json)
    elif args.lookahead_runs > 0:
        ahead = campaign(args.build, args.lookahead_runs, args.jobs, "lookahead", "/tmp/glacey-balance-lookahead.json")

    rows, inside, outside, easy = [], 0, [], []
    for n in range(1, LAST_MAP_LEVEL + 1):
        low, centre, high = target(n)
        g = greedy[n]
        rate = g["win_rate"]
        ok = low <= rate <= high
        inside += ok
        if not ok:
            outside.append(n)
        if n > 10 and too_easy(g):
            easy.append(n)
        a = ahead[n]["win_rate"] if ahead else None
        rows.append("| %d | %d–%d | %.1f | %s | %d | %.1f | %s |" % (
            n, round(100 * low), round(100 * high), 100 * rate,
            "%.1f" % (100 * a) if a is not None else "–", g["runs"], g["moves_left_mean"], "" if ok else "outside"))
    never = [n for n in range(1, LAST_MAP_LEVEL + 1) if greedy[n]["wins"] == 0]
    below10 = [n for n in range(1, LAST_MAP_LEVEL + 1) if greedy[n]["win_rate"] < 0.10]
    summary = [
        "Greedy bot: %d runs per level; look-ahead bot: %s." % (
            greedy[1]["runs"], ("%d runs per level" % ahead[1]["runs"]) if ahead else "not run"),
        "Inside the band: %d of %d levels; outside: %s." % (inside, LAST_MAP_LEVEL, ", ".join(map(str, outside)) or "none"),
        "Below 10 %%: %s; never won: %s; after level 10 won in every run with half the moves left: %s." % (
            ", ".join(map(str, below10)) or "none", ", ".join(map(str, never)) or "none", ", ".join(map(str, easy)) or "none"),
    ]
    if ahead:
        diffs = [ahead[n]["win_rate"] - greedy[n]["win_rate"] for n in range(1, LAST_MAP_LEVEL + 1)]
        summary.append("The look-ahead bot wins %.1f points more on average (%.1f … %.1f)." % (
            100 * sum(diffs) / len(diffs), 100 * min(diffs), 100 * max(diffs)))
    table = ["| level | target win % | greedy win % | look-ahead win % | runs | moves left | |",
             "|---|---|---|---|---|---|---|"] + rows
    block = "\n".join([BEGIN, "", "\n\n".join(summary), "", "![target and measured win rates](balance-curve.png)", ""]
                      + table + ["", END])

    with open(DOC) as f:
        doc = f.read()
    if BEGIN in doc and END in doc:
        doc = doc[:doc.index(BEGIN)] + block + doc[doc.index(END) + len(END):]
    else:
        doc = doc.rstrip("\n") + "\n\n## The designed curve\n\n" + block + "\n"
    with open(DOC, "w") as f:
        f.write(doc)

    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    xs = list(range(1, LAST_MAP_LEVEL + 1))
    fig, ax = plt.subplots(figsize=(12, 4.5), dpi=100)
    ax.fill_between(xs, [100 * target(n)[0] for n in xs], [100 * target(n)[2] for n in xs], color="#c8dcf0",
                    label="target band", step="mid")
    ax.plot(xs, [100 * target(n)[1] for n in xs], color="#4a78a8", lw=1, label="target")
    ax.plot(xs, [100 * greedy[n]["win_rate"] for n in xs], "o-", ms=3, lw=1, color="#d0504a", label="greedy bot")
    if ahead:
        ax.plot(xs, [100 * ahead[n]["win_rate"] for n in xs], "s-", ms=3, lw=1, color="#3a9a4a", label="look-ahead bot")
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
