#!/usr/bin/python3
"""Plays levels with a simple greedy player on glacey-sim and reports them.

For each level the player makes up to the level's moves, each time choosing
the swap whose match is longest, with extra weight for matches on or next to
the level's goal obstacles (ice, traps, chocolate, candles, sandwiches, fish
covers) and, on cake levels, low rows. Every run uses --check, so a broken
board invariant or a board that never settles is reported too.

The sim does not count goals, so the report shows what it can see on the
board: how many goal obstacles were left at the start and after the moves
(pieces of the goal colours and cakes are not visible there). The player is
weak; a level it clears is safely in reach, one where it keeps most of the
obstacles deserves a look.

Usage: playtest_levels.py BUILD_DIR [FIRST [LAST]] [-j N] [--seed S]
Prints one line per level: N MODE moves=M made=K OBSTACLE:before->after ...
and exits 1 when a run failed.
"""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
RES_LEVELS = os.path.join(HERE, "..", "..", "res", "Glacey_res", "levels")


def colour(t):
    if 1 <= t <= 6:
        return t
    if 7 <= t <= 24:
        return (t - 7) // 3 + 1
    return None


# Goal types the board shows, and how to count them from a board line.
def obstacle_counts(d, goals):
    cells = d["cells"]
    out = {}
    for t in goals:
        if t == 44:
            out[t] = len(cells["cover"])
        elif t == 48:
            out[t] = len(cells["mask"])
        elif t == 97:
            out[t] = sum(1 for v in cells["block"].values() if v == 97)
        elif t == 36:
            out[t] = sum(1 for v in cells["block"].values() if v in (36, 37))
        elif t == 31:
            out[t] = sum(1 for v in cells["block"].values() if 31 <= v <= 35)
        elif t in (46, 47):
            out["fish"] = len(d["fish"])
    return out


class Player:
    def __init__(self, sim, level, seed):
        self.sim, self.level, self.seed = sim, level, seed
        with open(os.path.join(RES_LEVELS, "%d.tmx" % level)) as f:
            text = f.read()
        self.goals = [int(x) for x in prop(text, "target_index").split(",") if x.strip()]
        self.moves = int(prop(text, "moves") or 0)
        self.cake = any(25 <= g <= 28 for g in self.goals) and not prop(text, "fishes") and \
            len(prop(text, "target_index").split(",")) == len(prop(text, "target_count").split(","))

    def run(self, swaps):
        s = ";".join("%d,%d,%s" % sw for sw in swaps)
        p = subprocess.run([self.sim, "--level", str(self.level), "--seed", str(self.seed), "--swaps", s,
                            "--dump", "--check"], capture_output=True, text=True)
        lines = p.stdout.strip().splitlines()
        return p.returncode, p.stderr.strip(), json.loads(lines[-1]) if lines else None

    def best_swap(self, d, tried):
        cells = d["cells"]
        stuck = {int(k) for k in cells["mask"]} | {int(k) for k in cells["lock_back"]}
        weight = {}
        for k in cells["cover"]:
            weight[int(k)] = 3 if 44 in self.goals or 46 in self.goals or 47 in self.goals else 0
        for k in cells["mask"]:
            weight[int(k)] = weight.get(int(k), 0) + (3 if 48 in self.goals else 0)
        near = set()
        for k, v in cells["block"].items():
            if (v == 97 and 97 in self.goals) or (v == 36 and 36 in self.goals) or (31 <= v <= 35 and 31 in self.goals):
                c, r = int(k) % 11, int(k) // 11
                near |= {(c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)}
        g = {}
        for k, v in cells["candy"].items():
            k = int(k)
            c = colour(v)
            if c:
                g[(k % 11, k // 11)] = c
        best = None
        for (x, y), c in g.items():
            for dx, dy, name in ((1, 0, "right"), (0, 1, "up")):
                o = (x + dx, y + dy)
                # trapped and chained pieces do not swap but still match
                if o not in g or g[o] == c or (x, y, name) in tried or \
                        (y * 11 + x) in stuck or (o[1] * 11 + o[0]) in stuck:
                    continue
                h = dict(g)
                h[(x, y)], h[o] = g[o], c
                score = 0
                for p in ((x, y), o):
                    cc = h[p]
                    for ax in ((1, 0), (0, 1)):
                        line = [p]
                        for sgn in (1, -1):
                            q = (p[0] + sgn * ax[0], p[1] + sgn * ax[1])
                            while h.get(q) == cc:
                                line.append(q)
                                q = (q[0] + sgn * ax[0], q[1] + sgn * ax[1])
                        if len(line) >= 3:
                            score += len(line)
                            score += sum(weight.get(q[1] * 11 + q[0], 0) + (2 if q in near else 0) for q in line)
                            if cc in self.goals:
                                score += len(line)
                if score and self.cake:
                    score += max(0, 6 - y)
                if score and (best is None or score > best[0]):
                    best = (score, x, y, name)
        # a colour wipe or a rocket swaps with any neighbour
        for k, v in cells["candy"].items():
            k = int(k)
            if v not in (29, 30) or k in stuck:
                continue
            x, y = k % 11, k // 11
            for dx, dy, name in ((1, 0, "right"), (-1, 0, "left"), (0, 1, "up"), (0, -1, "down")):
                o = (y + dy) * 11 + x + dx
                if not (0 <= x + dx < 11) or str(o) not in cells["candy"] or o in stuck or (x, y, name) in tried:
                    continue
                if best is None or 10 > best[0]:
                    best = (10, x, y, name)
        return None if best is None else (best[1], best[2], best[3])

    def play(self):
        swaps = []
        rc, err, d = self.run(swaps)
        if rc:
            return rc, err, 0, {}, {}
        start = obstacle_counts(d, self.goals)
        tried = set()
        idle = 0
        hole = next(((c, r) for r in range(10, -1, -1) for c in range(11)
                     if str(r * 11 + c) not in d["cells"]["candy"] and str(r * 11 + c) not in d["cells"]["block"]), None)
        while d["moves"] < self.moves:
            sw = self.best_swap(d, tried)
            if not sw:
                # no move this player sees: a touch on an empty cell lets the
                # board take its turn (it reshuffles a board without moves)
                if hole is None or idle >= 3:
                    break
                idle += 1
                swaps.append((hole[0], hole[1], "up"))
                rc, err, d = self.run(swaps)
                if rc:
                    return rc, err, len(swaps), start, {}
                tried = set()
                continue
            rc, err, d2 = self.run(swaps + [sw])
            if rc:
                return rc, err, d["moves"], start, obstacle_counts(d, self.goals)
            if d2["moves"] == d["moves"]:  # refused (a wall between, a chained piece): try another
                tried.add(sw)
                continue
            tried = set()
            idle = 0
            swaps.append(sw)
            d = d2
        return 0, "", d["moves"], start, obstacle_counts(d, self.goals)


def prop(text, name):
    key = 'name="%s" value="' % name
    i = text.find(key)
    if i < 0:
        return ""
    j = text.index('"', i + len(key))
    return text[i + len(key):j]


def main():
    args = sys.argv[1:]
    jobs, seed = os.cpu_count() or 2, 1
    if "-j" in args:
        i = args.index("-j")
        jobs = int(args[i + 1])
        del args[i:i + 2]
    if "--seed" in args:
        i = args.index("--seed")
        seed = int(args[i + 1])
        del args[i:i + 2]
    if not args:
        print("usage: playtest_levels.py BUILD_DIR [FIRST [LAST]] [-j N] [--seed S]", file=sys.stderr)
        return 2
    sim = os.path.join(args[0], "tools", "sim", "glacey-sim")
    first = int(args[1]) if len(args) > 1 else 1
    last = int(args[2]) if len(args) > 2 else (first if len(args) > 1 else 300)
    modes = {}
    with open(os.path.join(RES_LEVELS, "modes.txt")) as f:
        for line in f:
            n, m = line.split()
            modes[int(n)] = m

    def one(n):
        p = Player(sim, n, seed)
        rc, err, made, start, end = p.play()
        parts = ["%d %s moves=%d made=%d" % (n, modes.get(n, "?"), p.moves, made)]
        parts += ["%s:%d->%d" % (k, start[k], end.get(k, 0)) for k in start]
        if rc:
            parts.append("FAILED: " + err.replace("\n", " ")[:300])
        return rc, " ".join(parts)

    failed = False
    with ThreadPoolExecutor(jobs) as pool:
        for rc, line in pool.map(one, range(first, last + 1)):
            print(line, flush=True)
            failed |= rc != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
