// The shipped level set: every level 1..300 loads through the game's loader,
// is free of the checker's advice, and has the mode its generator meant
// (res/Glacey_res/levels/modes.txt, written by tools/levels/make_level_set.py).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/resource_path.hpp"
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
