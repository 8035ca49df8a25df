#pragma once
// The look-ahead bot: each swap the board offers is tried on a copy of the
// game (a forked process, so the copy costs only the pages it changes) and
// played on until the board waits again; the swap whose copy gets furthest
// towards the goals is made. Each copy draws its new pieces from a generator
// of its own, so the bot never learns what the real game will drop: it sees
// the cascades a player could work out, not the future.
#include <optional>

#include "tools/sim/bot_player.hpp"

class SessionDriver;

struct LookAheadOptions {
    int candidates = 12;  // the best this many by the greedy weights are tried
    int rolloutsPerSwap = 1;
};

// The swap to make now in `session` (settled and waiting for the player), or
// none when the board offers none. `seed` seeds the copies' draws.
std::optional<BotChoice> chooseSwapLookingAhead(SessionDriver& session, long seed, const LookAheadOptions& options = {});

// The value of a session's state for the look-ahead: goals met (plus moves
// left) far above any progress; otherwise the share of every goal collected.
double sessionValue(SessionDriver& session);
