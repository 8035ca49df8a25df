#pragma once
// The bot mode's report: a table per level for the terminal and the same as
// JSON, with the machine's speed over the whole run.

#include <string>
#include <vector>

#include "tools/sim/bot_run.hpp"

struct BotReport {
    std::vector<BotLevelStats> levels;
    long baseSeed = 0;
    int runsPerLevel = 0;
    bool checked = false;
    int boosters = 0;           // held of each at the start of a run; 0: no booster columns or fields
    int crashed = 0;            // runs lost to a crashed worker
    std::vector<std::string> crashes;
    double wallSeconds = 0;     // not part of the JSON: it differs between runs
    unsigned long frames() const;
    long moves() const;
};

std::string formatTable(const BotReport& report);
// Speed line: simulated frames and moves per wall-clock second.
std::string formatSpeed(const BotReport& report);
// `withSpeed`: include the wall-clock measures (not reproducible).
std::string formatJson(const BotReport& report, bool withSpeed);
