// The shipped level set: every level 1..300 loads through the game's loader,
// is free of the checker's advice, and has the mode its generator meant
// (res/Glacey_res/levels/modes.txt, written by tools/levels/make_level_set.py).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/resource_path.hpp"
#include "game/lessons.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"
#include "engine/tmx_map.hpp"
#include "level/level_checks.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"

namespace {

const std::string kLevelDir = std::string(GLACEY_RES_DIR) + "/Glacey_res/levels";

std::map<int, std::string> intendedModes() {
  std::map<int, std::string> out;
  std::ifstream in(kLevelDir + "/modes.txt");
  int n;
  std::string mode;
  while (in >> n >> mode) out[n] = mode;
  return out;
}

class LevelSet : public ::testing::Test {
 protected:
  void SetUp() override { setResourceRoot(GLACEY_RES_DIR); }
  void TearDown() override { setResourceRoot(""); }
};

TEST_F(LevelSet, EveryLevelLoadsWithoutAdvice) {
  for (int n = 1; n <= LEVEL_FILE_COUNT; ++n) {
    std::string error;
    EXPECT_TRUE(LevelsData::sharedUserData()->loadLevel(n, &error)) << error;
    auto loaded = eng::TmxMap::loadFile(kLevelDir + "/" + std::to_string(n) + ".tmx");
    ASSERT_TRUE(loaded) << loaded.error;
    for (const auto& p : lintLevelMap(*loaded.map)) ADD_FAILURE() << "level " << n << ": " << p;
    EXPECT_FALSE(loaded.map->property("target_index").empty()) << "level " << n << " has no goals";
  }
}

TEST_F(LevelSet, ModesAreTheIntendedOnes) {
  auto intended = intendedModes();
  ASSERT_EQ(intended.size(), static_cast<size_t>(LEVEL_FILE_COUNT)) << kLevelDir << "/modes.txt";
  initializeFromDirectory(kLevelDir);
  std::map<std::string, int> onMap;
  for (int n = 1; n <= LEVEL_FILE_COUNT; ++n) {
    EXPECT_EQ(levelTypeName(getLevelType(n)), intended[n]) << "level " << n;
    if (n <= 150) ++onMap[levelTypeName(getLevelType(n))];
  }
  // The map offers every mode, collecting the most.
  for (const char* mode : {"CAKE", "FISH", "BOSS"}) {
    EXPECT_GE(onMap[mode], 10) << mode;
    EXPECT_GT(onMap["COLLECT"], 2 * onMap[mode]) << mode;
  }
}

}  // namespace

namespace {

// The lessons a level's board or mode asks the player to know.
std::set<std::string> mechanicsOf(const eng::TmxMap& map, const LevelRecord& r) {
  std::set<std::string> out;
  auto add = [&](int t) {
    if (t == CANDY_COVER_1) out.insert("ice");
    else if (t == CANDY_COVER_2) out.insert("double_ice");
    else if (t >= CANDY_WALL_RIGHT_1 && t <= CANDY_WALL_TOP_2) out.insert("walls");
    else if (t == CANDY_WALL_RIGHT_FIXED || t == CANDY_WALL_TOP_FIXED) out.insert("steel_walls");
    else if (t >= CANDY_SANDWICH_0 && t <= CANDY_SANDWICH_4) out.insert("sandwich");
    else if (t >= CANDY_MASK_1 && t <= CANDY_MASK_3) out.insert("nets");
    else if (t == CANDY_CHOCOLATE) out.insert("chocolate");
    else if (t >= CANDY_JEWEL_BLOCK_RED_1 && t <= CANDY_JEWEL_BLOCK_PURPLE_3) out.insert("jewel_blocks");
    else if (t >= CANDY_PINATA_RED_1 && t <= CANDY_PINATA_PURPLE_3) out.insert("pinata");
    else if (t == CANDY_CANDLE) out.insert("candles");
    else if (t == CANDY_DEAD_WEIGHT) out.insert("dead_weight");
    else if (t >= CANDY_ROCKET_PAD && t <= CANDY_ROCKET_PAD_CHARGED + 1) out.insert("rocket_pads");
    else if (t == CANDY_HONEYCOMB) out.insert("bees");
    else if (t >= CANDY_SPLITTER_1 && t <= CANDY_SPLITTER_2 + 1) out.insert("splitter");
  };
  for (int c = 0; c < LEVEL_GRID_SIZE; ++c)
    for (int row = 0; row < LEVEL_GRID_SIZE; ++row) {
      for (const LevelGrid* g : {&r.nJewels, &r.nCovers, &r.nMasks, &r.nWallRight, &r.nWallTop}) add((*g)[c][row]);
      if (r.nConveyor[c][row] >= 0) out.insert("belts");
      if (r.nChannels[c][row] >= 0 && r.nBlocks[c][row] < 0) out.insert("channels");
    }
  if (r.nLockBackCount > 0) out.insert("locks");
  const int mode = classifyLevel(map);
  if (mode == LEVEL_CAKE) out.insert("cake");
  if (mode == LEVEL_FISH) out.insert("fish");
  if (mode == LEVEL_BOSS) out.insert("boss");
  return out;
}

}  // namespace

TEST_F(LevelSet, EveryMechanicIsTaughtAtOrBeforeItsFirstLevel) {
  std::set<std::string> taught;
  for (int n = 1; n <= 150; ++n) {
    auto loaded = eng::TmxMap::loadFile(kLevelDir + "/" + std::to_string(n) + ".tmx");
    ASSERT_TRUE(loaded) << loaded.error;
    std::vector<std::string> problems, unknown;
    auto record = LevelsData::recordFromMap(*loaded.map, problems);
    ASSERT_TRUE(record) << n;
    for (const auto& key : lessonsOfLevel(*loaded.map, &unknown)) taught.insert(key);
    for (const auto& key : unknown) ADD_FAILURE() << "level " << n << " teaches no such lesson " << key;
    for (const auto& m : mechanicsOf(*loaded.map, *record))
      EXPECT_TRUE(taught.count(m)) << "level " << n << " has " << m << " before any level teaches it";
  }
}
