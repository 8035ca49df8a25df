#pragma once
// Level loader: turns a level's TMX map into a LevelRecord.
//
// Unlike the loose reader levels were once written for, every limit the
// board relies on is checked first (see level_checks.hpp): a level that
// would write outside the board grids or hang the refill is rejected with
// "FILE: problem" instead of being loaded.
#include <memory>
#include <string>
#include <vector>

#include "level/level_record.hpp"

namespace eng {
class TmxMap;
}

class LevelsData {
 public:
  static LevelsData* sharedUserData();

  // "Glacey_res/levels/<level>.tmx", relative to the resource root, or the
  // file standing in for that level.
  static std::string levelFile(int level);
  // Plays `path` (made absolute) wherever level `level` is read, so a designer
  // can play any file; level 0 ends the stand-in.
  static void standInLevelFile(int level, const std::string& path);
  // The level number a stand-in file plays as: N for a file named N.tmx with
  // N in 1..maxLevel, else 1.
  static int standInLevelNumber(const std::string& path, int maxLevel);

  // Loads a level from the resource root; the caller owns the record. Null,
  // with `error` set to "FILE: problem[; problem…]", when the file is
  // missing, unreadable or breaks a limit.
  std::unique_ptr<LevelRecord> loadLevel(int level, std::string* error = nullptr);
  static std::unique_ptr<LevelRecord> loadLevelFile(const std::string& path, std::string* error = nullptr);
  // From a parsed map; null when checkLevelMap finds problems (returned in `problems`).
  static std::unique_ptr<LevelRecord> recordFromMap(const eng::TmxMap& map, std::vector<std::string>& problems);

  // Copies a tile layer into a grid: value = gid - firstgid + shift (tileset of
  // the layer), -1 for no tile; tile row y goes to board row height - 1 - y.
  // Does nothing when the map has no such layer.
  static void getData(const eng::TmxMap& map, const std::string& layerName, LevelGrid& grid, int shift);
};
