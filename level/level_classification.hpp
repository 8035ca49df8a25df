#pragma once
// Level modes, derived once per launch from every level file's goals and
// fish: fish first, then unequal goal lists (boss), then a cake goal.
#include <string>

namespace eng {
class TmxMap;
}

enum LEVEL_TYPE {
  LEVEL_COLLECT = 0,
  LEVEL_CAKE = 1,
  LEVEL_FISH = 2,
  LEVEL_BOSS = 3,
};

constexpr int LEVEL_FILE_COUNT = 300;

// Mode of each level 0..300; entry 0 stays LEVEL_COLLECT. All 0 until initialize().
extern int g_nLevelType[LEVEL_FILE_COUNT + 1];

// Classifies levels 1..300 from the files under the resource root. A
// missing or unreadable file counts as LEVEL_COLLECT; the missing ones are
// reported in one line on stderr, each unreadable one in a line of its own.
void initialize();
// Same, for the files "<dir>/<n>.tmx"; reports go to `report` (one line
// each, no newline) when given.
void initializeFromDirectory(const std::string& dir, void (*report)(const std::string&) = nullptr);

// Stored mode of a level; 0 for numbers outside 1..300.
int getLevelType(int level);

// The mode of one parsed map.
LEVEL_TYPE classifyLevel(const eng::TmxMap& map);
const char* levelTypeName(int type);  // "COLLECT", "CAKE", "FISH", "BOSS"
