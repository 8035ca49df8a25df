"""The tuning of the map's levels, as tune_levels.py writes it into
tuned_moves.txt and both level generators apply it.

One line per level: "LEVEL MOVES" or "LEVEL MOVES GOALS". MOVES replaces the
level's moves; GOALS (a percentage, 100 when left out) scales its goals (upwards
only the colour goals and a boss's health), for levels where one move more
or less steps over the whole band of win rates, or that even generous moves
do not bring up into it. GLACEY_TUNING names another file instead (the tuner's
trial tunings, written to a scratch folder)."""
import os

TUNED_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tuned_moves.txt")
COLOURS = range(1, 7)  # goal types that are plain candies: any count can be asked


def read_tuning(path=None):
    """{level: (moves, goal percentage)}."""
    path = path or os.environ.get("GLACEY_TUNING") or TUNED_FILE
    tuning = {}
    if os.path.exists(path):
        with open(path) as f:
            for number, line in enumerate(f, 1):
                parts = line.split("#")[0].split()
                if not parts:
                    continue
                if len(parts) not in (2, 3) or not all(p.isdigit() for p in parts):
                    raise SystemExit("%s:%d: want \"LEVEL MOVES [GOALS%%]\", got %r" % (path, number, line.strip()))
                tuning[int(parts[0])] = (int(parts[1]), int(parts[2]) if len(parts) == 3 else 100)
    return tuning


def write_tuning(tuning, path, header):
    with open(path, "w") as f:
        f.write(header)
        for n in sorted(tuning):
            moves, goals = tuning[n]
            f.write("%d %d\n" % (n, moves) if goals == 100 else "%d %d %d\n" % (n, moves, goals))


def scaled_goal_counts(index, counts, percent):
    """target_count scaled to percent: below 100 every goal (asking fewer of
    what the board holds is always possible), above it only the colour goals
    and a boss's health (the board holds only so many obstacles)."""
    types = [int(t) for t in str(index).split(",") if t]
    numbers = [int(c) for c in str(counts).split(",") if c]
    if len(numbers) != len(types):  # a boss level: the first count is the boss's health
        scale = [True] + [False] * (len(numbers) - 1)
    else:
        scale = [percent < 100 or t in COLOURS for t in types]
    return ",".join(str(max(1, round(c * percent / 100.0)) if s else c) for c, s in zip(numbers, scale))




TUNING = read_tuning()


def apply_tuning(lv):
    """Gives the level (make_levels.Level) its tuned moves and goals."""
    if lv.number not in TUNING:
        return
    moves, goals = TUNING[lv.number]
    lv.props["moves"] = moves
    if goals != 100:
        lv.props["target_count"] = scaled_goal_counts(lv.props["target_index"], lv.props["target_count"], goals)
