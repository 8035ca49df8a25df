#!/usr/bin/python3
"""Tunes the map's levels to the designed curve (level_targets.py).

Neither bot looks at the moves it has left (the look-ahead bot's values of
its candidate swaps differ by the moves left only by the same amount for
every candidate), so one campaign with generous moves tells, for every run,
how many moves it needed to win: the win rate a level would have with M moves
is the share of runs won within M. The tuner gives every level the moves
whose win rate comes closest to the centre of its band.

Where one move more or less steps over the whole band, or even generous
moves leave a level below it, its goals are scaled as well (upwards only
colour goals and a boss's health: level_tuning.py): the moves each run
needed are taken as growing with the goals, the scale and moves that come
closest to the centre are tried in another generous campaign of those levels
alone, and the moves picked again from what it measured (up to --goal-rounds
times; the best of the scales tried is kept).

The trial levels are written to a scratch copy of the resource folder; at the
end the tuning goes to tuned_moves.txt and both generators rewrite the levels.

    /usr/bin/python3 tools/levels/tune_levels.py BUILD_DIR [--levels A-B,N,...] [--runs R] [--jobs J]
        [--player greedy|lookahead] [--seed S] [--goal-rounds N]
"""
import argparse
import math
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RES = os.path.join(ROOT, "res", "Glacey_res")
sys.path.insert(0, HERE)
from level_targets import GENTLE_START, LAST_MAP_LEVEL, campaign, load_report, target  # noqa: E402
from level_tuning import TUNED_FILE, read_tuning, scaled_goal_counts, write_tuning  # noqa: E402

HEADER = ("# The map's levels as tuned by tools/levels/tune_levels.py: \"LEVEL MOVES [GOALS%]\" per line\n"
          "# (tools/levels/level_tuning.py). make_levels.py and make_level_set.py apply it.\n")
MIN_MOVES, MAX_MOVES = 5, 60
SETTLE_MOVES = 3  # moves tried either side of a level outside its band
GOAL_PERCENTS = list(range(20, 305, 5))
# Levels left as their generator makes them: the very first game keeps its
# generous moves (and the scripted replays of tests/desktop play it).
PINNED = {1}
GENTLE_RUNS = 1000  # the greedy bot is cheap: its campaigns for the first levels play this many at least


def level_file(res, n):
    with open(os.path.join(res, "levels", "%d.tmx" % n)) as f:
        return f.read()


def level_property(text, name):
    return re.search(r'name="%s" value="([^"]*)"' % name, text).group(1)


def generous(moves):
    return min(MAX_MOVES, max(moves + 8, math.ceil(1.5 * moves)))


def scratch_res(tmp, tuning):
    """A copy of the resource folder (links to everything but the level files)
    whose levels carry `tuning`."""
    def link_all(src, dst, but):
        os.makedirs(dst)
        for name in os.listdir(src):
            if not but(name):
                os.symlink(os.path.join(src, name), os.path.join(dst, name))

    root = os.path.join(tmp, "res")
    link_all(os.path.dirname(RES), root, lambda name: name == "Glacey_res")
    link_all(RES, os.path.join(root, "Glacey_res"), lambda name: name == "levels")
    levels = os.path.join(root, "Glacey_res", "levels")
    link_all(os.path.join(RES, "levels"), levels, lambda name: name.endswith(".tmx"))
    path = os.path.join(tmp, "tuning.txt")
    write_tuning(tuning, path, HEADER)
    regenerate(levels, path)
    return root


def regenerate(out=None, tuning_file=None):
    env = dict(os.environ)
    env.pop("GLACEY_TUNING", None)
    if tuning_file:
        env["GLACEY_TUNING"] = tuning_file
    for script in ("make_levels.py", "make_level_set.py"):
        subprocess.run([sys.executable, os.path.join(HERE, script)] + ([out] if out else []), check=True, env=env)


def rate_within(won, runs, moves, scale=1.0):
    """The win rate with `moves`, estimated. A run of the generous campaign
    that met its goals with its last pieces still flying to the goal panel
    has made swaps meanwhile (the board takes them), which the tight game
    would not have needed: one on most levels, several on some (--settle
    checks by playing), so a run won with one move more counts half."""
    need = [w * scale for w in won]
    return (sum(1 for w in need if w <= moves + 1e-9) + 0.5 * sum(1 for w in need if moves < w <= moves + 1 + 1e-9)) / runs


def closest_moves(won, runs, centre, scale=1.0):
    """(moves, win rate) with the rate closest to centre; fewer moves among equals."""
    best = None
    for m in range(MIN_MOVES, MAX_MOVES + 1):
        r = rate_within(won, runs, m, scale)
        if best is None or abs(r - centre) < abs(best[1] - centre) - 1e-9:
            best = (m, r)
    return best


def in_band(n, rate):
    low, _, high = target(n)
    return low <= rate <= high


def generated_goals(n):
    """(target_index, target_count) of the level as its generator makes it, untuned."""
    import level_tuning
    import make_level_set
    kept, level_tuning.TUNING = level_tuning.TUNING, {}
    try:
        lv, _ = make_level_set.build(n)
    finally:
        level_tuning.TUNING = kept
    return lv.props["target_index"], lv.props["target_count"]


def goal_total(index, counts, percent):
    return sum(int(c) for c in scaled_goal_counts(index, counts, percent).split(","))


def goal_trial(won, runs, n, percent):
    """(goal percentage, moves) whose predicted rate comes closest to the
    centre, the smallest change of the goals among equals; the moves each run
    needed taken as growing with the goals asked in all. None when no other
    percentage changes the goals."""
    _, centre, _ = target(n)
    index, counts = generated_goals(n)
    now = goal_total(index, counts, percent)
    options, seen = [], {scaled_goal_counts(index, counts, percent)}
    for q in GOAL_PERCENTS:
        asked = scaled_goal_counts(index, counts, q)
        if asked in seen:
            continue
        seen.add(asked)
        s = goal_total(index, counts, q) / now
        m, r = closest_moves(won, runs, centre, s)
        options.append((abs(r - centre) + 0.02 * abs(math.log(q / percent)), q, m))
    if not options:
        return None
    _, q, m = min(options)
    return q, m


def play(args, tuning, levels, tag, seed=None):
    """The campaign of `levels` under `tuning`; its report is kept in --keep,
    and read from there again with --reuse."""
    path = os.path.join(args.keep, tag + ".json")
    if args.reuse and os.path.exists(path):
        return load_report(path)
    with tempfile.TemporaryDirectory(prefix="glacey-tune-") as tmp:
        res = scratch_res(tmp, tuning)
        return campaign(args.build, args.runs, args.jobs, args.player, path, levels=levels,
                        seed=args.seed if seed is None else seed, res_dir=res)


def settle(args, tuning, measured):
    """Levels whose measured win rate (a report of the tuned levels as they
    are) lies outside the band: their neighbouring moves, and at the fewest
    moves higher goals, are played as they are (no estimate; seed + 1), and
    the option closest to the centre is kept. Returns the levels changed."""
    options = {}
    for n in sorted(measured):
        if n in PINNED or n not in tuning or in_band(n, measured[n]["win_rate"]):
            continue
        moves, goals = tuning[n]
        index, counts = generated_goals(n)
        easy = measured[n]["win_rate"] > target(n)[2]
        steps = range(-SETTLE_MOVES, 0) if easy else range(1, SETTLE_MOVES + 1)
        tried = [(moves + d, goals) for d in steps if MIN_MOVES <= moves + d <= MAX_MOVES]
        if easy and moves - SETTLE_MOVES < MIN_MOVES:
            asked = {scaled_goal_counts(index, counts, goals)}
            for q in range(goals + 10, goals + 90, 10):
                if scaled_goal_counts(index, counts, q) not in asked:
                    asked.add(scaled_goal_counts(index, counts, q))
                    tried.append((MIN_MOVES, q))
        options[n] = [(measured[n]["win_rate"], tuning[n])] + [(None, o) for o in tried]
    for k in range(1, max((len(o) for o in options.values()), default=0)):
        batch = {n: o[k][1] for n, o in options.items() if k < len(o)}
        trial = dict(tuning)
        trial.update(batch)
        report = play(args, trial, sorted(batch), "glacey-settle-%d" % k, seed=args.seed + 1)
        for n in batch:
            options[n][k] = (report[n]["win_rate"], batch[n])
    changed = []
    for n, o in options.items():
        centre = target(n)[1]
        rate, best = min(o, key=lambda x: abs(x[0] - centre))
        print("level %d: %s at %.0f %% (band %.0f-%.0f)%s" % (
            n, "%d moves, goals %d %%" % best, 100 * rate, 100 * target(n)[0], 100 * target(n)[2],
            "" if in_band(n, rate) else ", still outside"))
        if best != tuning[n]:
            tuning[n] = best
            changed.append(n)
    return changed


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--levels", default="1-%d" % LAST_MAP_LEVEL, help="the levels to tune: A-B or N, separated by commas")
    ap.add_argument("--runs", type=int, default=200)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--player", default="lookahead")
    ap.add_argument("--seed", type=int, default=2, help="campaign seed (the balance table plays seed 1)")
    ap.add_argument("--goal-rounds", type=int, default=2)
    ap.add_argument("--keep", default=tempfile.gettempdir(), help="folder for the campaigns' reports")
    ap.add_argument("--reuse", action="store_true", help="read the campaigns' reports kept in --keep")
    ap.add_argument("--settle", metavar="REPORT",
                    help="only settle the levels outside their band in this report of the tuned levels")
    args = ap.parse_args()
    if args.settle:
        tuning = read_tuning(TUNED_FILE)
        changed = settle(args, tuning, load_report(args.settle))
        fresh = read_tuning(TUNED_FILE)
        fresh.update({n: tuning[n] for n in changed})
        write_tuning(fresh, TUNED_FILE, HEADER)
        regenerate()
        print("settled levels: %s" % (", ".join(map(str, changed)) or "none"))
        return
    wanted = set()
    for part in args.levels.split(","):
        first, _, last = part.partition("-")
        wanted.update(range(int(first), int(last or first) + 1))
    levels = [n for n in sorted(wanted) if 1 <= n <= LAST_MAP_LEVEL and n not in PINNED]
    if args.player != "lookahead":
        tune(args, levels)
        return
    # The first levels are tuned for the greedy bot: a newcomer plays no better.
    gentle = [n for n in levels if n <= GENTLE_START]
    if gentle:
        tune(argparse.Namespace(**dict(vars(args), player="greedy", runs=max(args.runs, GENTLE_RUNS))), gentle)
    if len(gentle) < len(levels):
        tune(args, [n for n in levels if n > GENTLE_START])


def tune(args, levels):
    """Tunes `levels` with args.player: one generous campaign, then goal rounds."""
    tuning = read_tuning(TUNED_FILE)
    given = {n: int(level_property(level_file(RES, n), "moves")) for n in levels}
    goals = {n: tuning.get(n, (0, 100))[1] for n in levels}
    trial = dict(tuning)
    trial.update({n: (generous(given[n]), goals[n]) for n in levels})
    tag = "glacey-tune-%s-%d-%d-%d" % (args.player, levels[0], levels[-1], len(levels))
    report = play(args, trial, levels, tag)

    result, rounds = {}, 0
    while True:
        retry = []
        for n in levels:
            won, runs = sorted(report[n]["won_moves"]), report[n]["runs"]
            _, centre, _ = target(n)
            moves, rate = closest_moves(won, runs, centre)
            if n not in result or abs(rate - centre) < abs(result[n][2] - centre):
                result[n] = (moves, goals[n], rate)  # the best of the goal scales tried
            if in_band(n, rate) or rounds == args.goal_rounds:
                continue
            option = goal_trial(won, runs, n, goals[n])
            if not option:
                continue
            goals[n], m = option
            retry.append(n)
            print("level %d: %d moves give %.0f %% (band %.0f-%.0f); trying goals at %d %% (about %d moves)" % (
                n, moves, 100 * rate, 100 * target(n)[0], 100 * target(n)[2], goals[n], m))
        if not retry:
            break
        rounds += 1
        trial = dict(tuning)
        trial.update({n: (generous(max(result[n][0], given[n])), goals[n]) for n in retry})
        report.update(play(args, trial, retry, "%s-goals-%d" % (tag, rounds)))
        levels = retry

    tuning = read_tuning(TUNED_FILE)  # again: another tuning of other levels may have ended meanwhile
    for n, (moves, g, rate) in sorted(result.items()):
        tuning[n] = (moves, g)
        if not in_band(n, rate):
            print("level %d: best is %d moves (goals %d %%) at %.0f %%, outside %.0f-%.0f" % (
                n, moves, g, 100 * rate, 100 * target(n)[0], 100 * target(n)[2]))
    write_tuning(tuning, TUNED_FILE, HEADER)
    regenerate()
    print("tuned %d levels with the %s bot, %d runs each (seed %d); regenerated" % (
        len(result), args.player, args.runs, args.seed))


if __name__ == "__main__":
    main()
