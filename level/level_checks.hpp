#pragma once
// Checks of a level map against the limits the board code relies on.
#include <string>
#include <vector>

namespace eng {
class TmxMap;
}

// Problems that make a level unsafe to load (out-of-range grids, types or
// lists, weights that cannot produce a piece). Each is one short sentence.
std::vector<std::string> checkLevelMap(const eng::TmxMap& map);

// Further problems of a well-formed level that the game would still load
// (no moves, numbers that are not numbers, goals that do not pair up).
std::vector<std::string> lintLevelMap(const eng::TmxMap& map);

// Layer names read by the loader and the shift of each.
struct LevelLayerInfo {
  const char* name;
  int shift;
};
extern const LevelLayerInfo kLevelLayers[11];
