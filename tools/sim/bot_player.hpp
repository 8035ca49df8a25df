#pragma once
// The bot's choice of a swap: every swap the board would take is weighed with
// the board's own match test, and the best is made. Deterministic: it reads
// only what the player sees (the pieces on the board and the goals left),
// never the random generator.

#include <optional>
#include <vector>

#include "tools/sim/board_driver.hpp"

class GameBoard;
class GameScreenLink;

struct BotChoice {
    SimSwap swap;
    int weight = 0;
};

// The best swap on `board` now (the first in cell and direction order among
// equals), or none when the board offers no swap. `screen` (may be null)
// gives the goals. Call only while the board is settled.
std::optional<BotChoice> chooseSwap(GameBoard* board, const GameScreenLink* screen);

// Every swap the board would take, best first (the order chooseSwap picks by).
std::vector<BotChoice> rankSwaps(GameBoard* board, const GameScreenLink* screen);

// Which bot plays: the greedy one above, or the one that tries its candidate
// swaps ahead (lookahead_player.hpp).
enum class BotPlayer { Greedy, LookAhead };
