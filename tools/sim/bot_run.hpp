#pragma once
// One level played by the bot through the real game session, and the
// statistics of many such runs of a level.

#include <array>
#include <string>
#include <vector>

#include "level/booster_catalogue.hpp"
#include "tools/sim/bot_player.hpp"

struct BotRunResult {
    int level = 0;
    long seed = 0;
    bool won = false;
    bool decided = false;   // the session ended (won or failed)
    int movesGiven = 0;     // the level's moves, and any extra moves a booster gave
    int movesUsed = 0;
    std::array<int, BOOSTER_COUNT> boostersUsed{};  // by BOOSTER_TYPE
    int score = 0;
    int stars = 0;
    float boardTime = 0;    // board seconds from opening to the end of the session
    float playTime = 0;     // board seconds from opening until the level was decided
    unsigned long frames = 0;
    std::string error;      // set-up failure or a stuck session (not an invariant)
    std::string violation;  // first violated invariant under checking
};

// The seed of run `run` of `level` under the base seed: the same three give the same seed.
long deriveSeed(long baseSeed, int level, int run);

// Plays `level` once; never throws. `check`: the board's invariants after
// every frame; `draw`: draw every frame (see SessionDriver::setDrawing).
// `moveLimit` >= 0 stops the run, undecided, when the board waits after that many swaps.
// `boosters`: the player holds this many of each booster at the start (only
// the look-ahead bot plays them).
BotRunResult playLevelOnce(const std::string& resDir, int level, long seed, bool check, bool draw = false,
                           int moveLimit = -1, BotPlayer player = BotPlayer::Greedy, int boosters = 0);

struct BotLevelStats {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double movesMean = 0;
    int movesMin = 0, movesMax = 0;
    double movesLeftMean = 0;
    double scoreMean = 0;
    int stars[4] = {0, 0, 0, 0};  // runs ending with 0..3 stars
    double boardTimePerMove = 0;  // board seconds of play per move used
    double finishMean = 0;        // board seconds from the decision to the end (win sequence, bonus phase)
    int violations = 0;
    int errors = 0;
    std::string firstProblem;     // the first violation or error, for the report
    std::vector<int> wonMoves;    // moves used by each won run, in run order
    std::array<long, BOOSTER_COUNT> boostersUsed{};  // over all runs, by BOOSTER_TYPE
    unsigned long frames = 0;
    long movesTotal = 0;
};

BotLevelStats summarise(int level, const std::vector<BotRunResult>& runs);
