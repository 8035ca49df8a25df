#pragma once
// Whether a level plays itself: its goals met by the initial cascade, or by
// the bot's first swap, in most of a number of games.
#include <string>
#include <vector>

// Plays `level` (Glacey_res/levels/<level>.tmx under `resDir`, or the file
// standing in for it) `runs` times up to the first swap; one finding per
// problem, empty when the level asks for more.
std::vector<std::string> quickWinFindings(const std::string& resDir, int level, int runs);
