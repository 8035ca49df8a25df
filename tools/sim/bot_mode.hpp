#pragma once
// glacey-sim --bot: the bot plays levels many times in worker processes (the
// game keeps its state in process globals, so levels run side by side as
// processes, not threads) and the runs are gathered into one report.

#include <functional>
#include <string>
#include <vector>

#include "tools/sim/bot_player.hpp"
#include "tools/sim/bot_report.hpp"

struct BotOptions {
    std::vector<int> levels;
    int runs = 1;
    long seed = 1;
    int jobs = 1;
    bool check = false;
    bool draw = false;  // draw every frame (slower; the same results)
    BotPlayer player = BotPlayer::Greedy;
    int boosters = 0;   // of each booster at the start of every run (the look-ahead bot plays them)
    std::string resDir;
};

// "N" or "A-B" (A <= B) into the level list; false with `error` set.
bool parseLevelRange(const std::string& text, std::vector<int>& out, std::string& error);

// Plays every run of every level; `progress` (may be empty) is called with
// the runs done and the total after each run.
BotReport runBot(const BotOptions& options, const std::function<void(int, int)>& progress);

// The runs of one level in this process, in run order.
std::vector<BotRunResult> playLevelRuns(const BotOptions& options, int level);
