#pragma once
// What the game screen reads from a level file: moves, the three star
// thresholds and the goals. Kept apart from the screen so a bad file can be
// checked (and tested) without building anything.

#include <array>
#include <string>
#include <vector>

namespace eng {
class TmxMap;
}

constexpr int MAX_GOALS = 10;

struct GameLevelInfo {
    int moves = 0;
    std::array<int, 3> starScores{3000, 5000, 8000};
    int goalCount = 0;
    std::array<int, MAX_GOALS> goalTypes{};     // CANDY_TYPE (1..103)
    std::array<int, MAX_GOALS> goalRequired{};
    // Problems found and worked around, each "FILE: problem".
    std::vector<std::string> problems;
};

// Reads "moves", "scores", "target_index" and "target_count". In a boss level
// every goal takes the first "target_count" entry. Goals whose type is not a
// piece type are dropped, at most MAX_GOALS are kept, negative numbers read
// as 0; each such repair is listed in `problems`, naming `fileName`.
GameLevelInfo readGameLevelInfo(const eng::TmxMap& map, bool bossLevel, const std::string& fileName);
