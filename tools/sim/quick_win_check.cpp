/*
 * Plays the level `runs` times with a seed derived for each game, counts the wins by whether they
 * used no move, and turns counts above half into findings.
 */
#include "tools/sim/quick_win_check.hpp"

#include "tools/sim/bot_run.hpp"

std::vector<std::string> quickWinFindings(const std::string& resDir, int level, int runs) {
    int atStart = 0, withOne = 0;
    std::string error;
    for (int run = 0; run < runs; ++run) {
        const BotRunResult r = playLevelOnce(resDir, level, deriveSeed(1, level, run), false, false, 1);
        if (!r.error.empty() && error.empty()) error = r.error;
        if (!r.won) continue;
        ++(r.movesUsed == 0 ? atStart : withOne);
    }
    std::vector<std::string> out;
    if (!error.empty()) out.push_back("the game could not play it: " + error);
    const std::string of = " of " + std::to_string(runs) + " games";
    // Doubling keeps the majority test strict and in integers: of 10 games, 5 wins give no finding
    // and 6 do.
    if (2 * atStart > runs)
        out.push_back("the initial cascade meets the goals in " + std::to_string(atStart) + of);
    else if (2 * (atStart + withOne) > runs)
        out.push_back("one swap meets the goals in " + std::to_string(atStart + withOne) + of);
    return out;
}
