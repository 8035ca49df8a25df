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

// The lessons a level's board or mode asks the player to know (ready-made
// specials included; a combo is two of them side by side).
std::set<std::string> mechanicsOf(const eng::TmxMap& map, const LevelRecord& r) {
  std::set<std::string> out;
  auto add = [&](int t) {
    if (isStripedType(t)) out.insert(specialVariant(t) == 2 ? "cross" : "striped");
    else if (t == CANDY_ROCKET) out.insert("rocket");
    else if (t == CANDY_COLOR_WIPE) out.insert("wipe");
    else if (t == CANDY_COVER_1) out.insert("ice");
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
      const bool special = isStripedType(r.nJewels[c][row]) || r.nJewels[c][row] == CANDY_ROCKET ||
                           r.nJewels[c][row] == CANDY_COLOR_WIPE;
      if (special && c + 1 < LEVEL_GRID_SIZE && isStripedType(r.nJewels[c + 1][row])) out.insert("combo");
    }
  if (r.nLockBackCount > 0) out.insert("locks");
  const int mode = classifyLevel(map);
  if (mode == LEVEL_CAKE) out.insert("cake");
  if (mode == LEVEL_FISH) out.insert("fish");
  if (mode == LEVEL_BOSS) out.insert("boss");
  return out;
}

}  // namespace

// An introduction level features what it teaches alone: nothing else but
// what that needs (fish lie under ice, a combo is made of specials). Lessons
// of boosters and of the first swap have nothing on the board to show, nor
// has the rocket's (a rocket flies off as soon as it is on the board; its
// level sets up a square of four instead).
TEST_F(LevelSet, EveryMechanicIsTaughtByOneLevelFeaturingItAloneAtOrBeforeItsFirstLevel) {
  const std::map<std::string, std::set<std::string>> companions = {
      {"fish", {"ice", "double_ice"}}, {"combo", {"striped", "cross"}}};
  const std::set<std::string> offBoard = {"swap", "collect", "rocket", "hammer",
                                          "bomb", "shovel", "rainbow", "more_moves"};
  std::set<std::string> taught;
  for (int n = 1; n <= 150; ++n) {
    auto loaded = eng::TmxMap::loadFile(kLevelDir + "/" + std::to_string(n) + ".tmx");
    ASSERT_TRUE(loaded) << loaded.error;
    std::vector<std::string> problems, unknown;
    auto record = LevelsData::recordFromMap(*loaded.map, problems);
    ASSERT_TRUE(record) << n;
    const auto keys = lessonsOfLevel(*loaded.map, &unknown);
    for (const auto& key : unknown) ADD_FAILURE() << "level " << n << " teaches no such lesson " << key;
    const auto mechanics = mechanicsOf(*loaded.map, *record);
    std::set<std::string> allowed;
    for (const auto& key : keys) {
      EXPECT_FALSE(taught.count(key)) << "level " << n << " teaches " << key << " again";
      EXPECT_TRUE(offBoard.count(key) || mechanics.count(key)) << "level " << n << " teaches " << key
                                                                << " without featuring it";
      allowed.insert(key);
      if (auto it = companions.find(key); it != companions.end()) allowed.insert(it->second.begin(), it->second.end());
      taught.insert(key);
    }
    for (const auto& m : mechanics) {
      EXPECT_TRUE(taught.count(m)) << "level " << n << " has " << m << " before any level teaches it";
      if (!keys.empty()) {
        EXPECT_TRUE(allowed.count(m)) << "level " << n << " introduces " << keys.front() << " beside " << m;
      }
    }
  }
}
