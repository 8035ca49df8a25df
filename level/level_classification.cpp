// Level classification over all level files.
#include "level/level_classification.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <iostream>

#include "app/resource_path.hpp"
#include "app/text_list.hpp"
#include "engine/tmx_map.hpp"
#include "level/candy_catalogue.hpp"
#include "level/levels_data.hpp"

// Sorts all level files into modes and keeps the result in one shared table, so later lookups read
// no file. Both initialize functions run classifyAll, which walks the numbers upward, parses each
// file and stores what classifyLevel says. getLevelType reads that table and gives LEVEL_COLLECT
// until one of the two has run.
int g_nLevelType[LEVEL_FILE_COUNT + 1] = {};

LEVEL_TYPE classifyLevel(const eng::TmxMap& map) {
  // When this property exists it settles the mode alone: the goal lists are not read, so a cake
  // goal beside it has no effect.
  if (map.hasProperty("fishes"))
    return componentsSeparatedByString(map.property("fishes"), ";").empty() ? LEVEL_COLLECT : LEVEL_FISH;
  auto counts = componentsSeparatedByString(map.property("target_count"), ",");
  auto targets = componentsSeparatedByString(map.property("target_index"), ",");
  // Tested before the cake goals, so counts "5,3" with targets "1" (2 against 1) give a boss level
  // whatever the targets are.
  if (counts.size() != targets.size()) return LEVEL_BOSS;
  for (const auto& t : targets)
    if (isCakeType(toInt(t))) return LEVEL_CAKE;
  return LEVEL_COLLECT;
}

const char* levelTypeName(int type) {
  switch (type) {
    case LEVEL_CAKE: return "CAKE";
    case LEVEL_FISH: return "FISH";
    case LEVEL_BOSS: return "BOSS";
    default: return "COLLECT";
  }
}

namespace {

void toStderr(const std::string& line) { std::cerr << "glacey: " << line << "\n"; }

// Needs ascending numbers: 3, 4, 5, 9 becomes "3-5, 9", as j stops at 5 and the next run starts at
// 9.
std::string rangesText(const std::vector<int>& levels) {
  std::string out;
  for (size_t i = 0; i < levels.size();) {
    size_t j = i;
    while (j + 1 < levels.size() && levels[j + 1] == levels[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(levels[i]);
    if (j > i) {
      out += '-';
      out += std::to_string(levels[j]);
    }
    i = j + 1;
  }
  return out;
}

void classifyAll(const std::string& pathPrefix, void (*report)(const std::string&)) {
  std::vector<int> missing;
  g_nLevelType[0] = LEVEL_COLLECT;
  for (int i = 1; i <= LEVEL_FILE_COUNT; ++i) {
    // Set before loading, so the early exits below leave a valid mode and a second run keeps no
    // old one.
    g_nLevelType[i] = LEVEL_COLLECT;
    const std::string path = pathPrefix + std::to_string(i) + ".tmx";
    struct stat st{};
    // Other stat failures go on to loadFile, whose error text is then reported.
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) {
      missing.push_back(i);
      continue;
    }
    auto loaded = eng::TmxMap::loadFile(path);
    if (!loaded) {
      if (report) report(loaded.error + " (counted as a collect level)");
      continue;
    }
    g_nLevelType[i] = classifyLevel(*loaded.map);
  }
  if (!missing.empty() && report)
    report(std::to_string(missing.size()) + " level files missing under " + pathPrefix + " (levels " +
           rangesText(missing) + "), counted as collect levels");
}

}  // namespace

void initialize() {
  // The set's own folder, whatever file stands in for a level.
  classifyAll(fullResPath(getResPath("Glacey_res/levels/")), toStderr);
}

void initializeFromDirectory(const std::string& dir, void (*report)(const std::string&)) {
  // An empty dir stays empty, because adding "/" would turn a relative path into one at the
  // filesystem root.
  classifyAll(dir.empty() || dir.back() == '/' ? dir : dir + "/", report);
}

int getLevelType(int level) {
  if (level < 1 || level > LEVEL_FILE_COUNT) return LEVEL_COLLECT;
  return g_nLevelType[level];
}
