#pragma once
// The look-ahead bot: each swap the board offers is tried on a copy of the
// game (a forked process, so the copy costs only the pages it changes) and
// played on until the board waits again; the swap whose copy gets furthest
// towards the goals is made. Each copy draws its new pieces from a generator
// of its own, so the bot never learns what the real game will drop: it sees
// the cascades a player could work out, not the future. Holding boosters, it
// plays one as a person would: only near the end (see chooseMoveLookingAhead).
#include <optional>

#include "tools/sim/booster_targets.hpp"
#include "tools/sim/bot_player.hpp"

class SessionDriver;

struct LookAheadOptions {
    // The best this many different swaps by the greedy weights are tried (a
    // swap and its mirror from the neighbour's side count once).
    int candidates = 8;
    int rolloutsPerSwap = 1;
};

// A swap, or a booster aimed at a cell.
struct BotMove {
    bool isBooster = false;
    SimSwap swap;
    BoosterUse booster;
};

// Boosters are considered only with this many moves left or fewer.
constexpr int BOOSTER_MOVES_LEFT = 2;
// The extra moves are taken on the last move when every goal is at least
// this far collected.
constexpr double EXTRA_MOVES_GOAL_SHARE = 0.75;

// The move to make now in `session` (settled and waiting for the player), or
// none when the board offers no swap. `seed` seeds the copies' draws. With
// BOOSTER_MOVES_LEFT moves left or fewer and no swap that meets the goals,
// a held booster is tried at its targets (booster_targets.hpp), cheapest
// first, and the first whose copy meets the goals is played; failing that,
// on the last move with the goals nearly met, the extra moves.
std::optional<BotMove> chooseMoveLookingAhead(SessionDriver& session, long seed, const LookAheadOptions& options = {});

// The value of a session's state for the look-ahead: goals met (plus moves
// left) far above any progress; otherwise the share of every goal collected.
double sessionValue(SessionDriver& session);
