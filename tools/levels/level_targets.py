"""The designed difficulty curve of the map's levels 1..150: a band of win
rates for each level, as the bot measures them (docs/sim.md).

Levels 1..10 are won nearly always. From level 11 the curve is a saw-tooth:
within every ten levels the target falls from a breather at the first level
to the hard tenth, and the whole tooth sinks slowly over the map."""
import json
import os
import subprocess
import sys

LAST_MAP_LEVEL = 150
# Levels 1..GENTLE_START are tuned for the greedy bot too (a newcomer plays no
# better than it): their band holds for it as well.
GENTLE_START = 10


def load_report(path):
    """The levels of a glacey-sim --bot JSON report, by number."""
    with open(path) as f:
        return {l["level"]: l for l in json.load(f)["levels"]}


def campaign(build, runs, jobs, player, out, levels=None, seed=1, res_dir=None):
    """Plays the levels (numbers, default 1..LAST_MAP_LEVEL) with the bot into the
    report `out`; its levels by number. A run of numbers is one glacey-sim with
    `jobs` workers; scattered numbers are played one glacey-sim per level,
    `jobs` at a time, and their reports merged."""
    levels = sorted(levels or range(1, LAST_MAP_LEVEL + 1))
    sim = os.path.join(build, "tools", "sim", "glacey-sim")

    def command(level_arg, workers, path):
        cmd = ["nice", sim, "--bot", "--level", level_arg, "--runs", str(runs), "--seed", str(seed),
               "--jobs", str(workers), "--player", player, "--json", path]
        return cmd + (["--res-dir", res_dir] if res_dir else [])

    def finished(proc, path):
        # 1: a run crashed or ended in an error; the report names it and still counts
        if proc.wait() not in (0, 1):
            raise subprocess.CalledProcessError(proc.returncode, proc.args)
        report = load_report(path)
        for l in report.values():
            if l.get("first_problem"):
                print("level %d: %s" % (l["level"], l["first_problem"]), file=sys.stderr)
        return report

    if levels == list(range(levels[0], levels[-1] + 1)):
        proc = subprocess.Popen(command("%d-%d" % (levels[0], levels[-1]), jobs, out), stdout=subprocess.DEVNULL)
        return finished(proc, out)
    report, waiting, running = {}, list(levels), []
    while waiting or running:
        while waiting and len(running) < jobs:
            n = waiting.pop(0)
            path = "%s.%d" % (out, n)
            running.append((path, subprocess.Popen(command(str(n), 1, path), stdout=subprocess.DEVNULL)))
        path, proc = running.pop(0)
        report.update(finished(proc, path))
        os.remove(path)
    with open(out, "w") as f:
        json.dump({"seed": seed, "runs": runs, "levels": [report[n] for n in sorted(report)]}, f)
    return report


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
