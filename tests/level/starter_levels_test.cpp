// The shipped levels of the teaching order (1..50) load cleanly and together
// cover every layer, property, piece family and mode.
#include <gtest/gtest.h>

#include <set>

#include "engine/tmx_map.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_checks.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"

constexpr int kTeachingLevels = 50;

// The sets gather what the levels use and are checked after the loop, so it does not matter which
// level supplies a thing. Advice and loader problems are checked level by level.
TEST(StarterLevels, LoadCleanlyAndCoverTheGame) {
  std::set<std::string> layers, properties;
  std::set<int> types, modes;
  for (int n = 1; n <= kTeachingLevels; ++n) {
    const std::string path = std::string(GLACEY_RES_DIR) + "/Glacey_res/levels/" + std::to_string(n) + ".tmx";
    auto loaded = eng::TmxMap::loadFile(path);
    ASSERT_TRUE(loaded) << loaded.error;
    auto lint = lintLevelMap(*loaded.map);
    EXPECT_TRUE(lint.empty()) << path << ": " << lint.front();
    std::vector<std::string> problems;
    auto r = LevelsData::recordFromMap(*loaded.map, problems);
    ASSERT_TRUE(r) << path << ": " << problems.front();
    // Numbered layers such as lock_back0 and lock_back1 count as one name; rfind from position 0
    // matches only at the start.
    for (const auto& l : loaded.map->tileLayers()) layers.insert(l.name.rfind("lock_back", 0) == 0 ? "lock_back" : l.name);
    for (const auto& [k, v] : loaded.map->properties()) properties.insert(k);
    modes.insert(classifyLevel(*loaded.map));
    // Only values above 0 count as pieces, which leaves out the -1 of empty cells.
    for (auto* g : {&r->nJewels, &r->nMasks, &r->nCovers, &r->nWallRight, &r->nWallTop})
      for (auto& col : *g)
        for (int v : col)
          if (v > 0) types.insert(v);
    // Chains, locks, fish and bees are read from other fields and properties than the five grids
    // above, so each is entered under one type for the family check below to find.
    if (r->nLockBackCount > 0) types.insert(CANDY_LOCK_BACK);
    if (loaded.map->hasProperty("lock_info")) types.insert(CANDY_LOCK_RED);
    if (loaded.map->hasProperty("fishes")) types.insert(CANDY_FISH_1);
    for (auto& col : r->nBees)
      for (int v : col)
        if (v > 0) types.insert(CANDY_BEE);
  }
  for (const char* l : {"blocks", "jewels", "masks", "covers", "wall_right", "wall_top", "bee", "conveyor",
                        "conveyor_in_out", "channels", "bottom", "lock_back"})
    EXPECT_TRUE(layers.count(l)) << "no level of the teaching order uses layer " << l;
  for (const char* p : {"ColorProbability", "Color_Special", "moves", "scores", "target_index", "target_count",
                        "fishes", "lock_info", "boss_mode", "rocket_maintarget_info", "splitter_info"})
    EXPECT_TRUE(properties.count(p)) << "no level of the teaching order uses property " << p;
  // Exact equality: a missing mode fails, and so does one not listed.
  EXPECT_EQ(modes, (std::set<int>{LEVEL_COLLECT, LEVEL_CAKE, LEVEL_FISH, LEVEL_BOSS}));
  // One piece of each family placed somewhere.
  const int families[][2] = {{7, 24}, {25, 28}, {29, 29}, {30, 30}, {31, 35}, {36, 36}, {38, 43}, {44, 45},
                             {46, 47}, {48, 50}, {51, 51}, {52, 57}, {58, 75}, {76, 93}, {94, 96}, {97, 97},
                             {98, 98}, {99, 101}, {102, 102}, {103, 103}};
  // Both ends of a range count and a single member is enough: a piece of type 10 covers 7..24.
  // Type 37 is in no range, so it is not asked for.
  for (auto& f : families) {
    bool any = false;
    for (int t = f[0]; t <= f[1]; ++t) any |= types.count(t) != 0;
    EXPECT_TRUE(any) << "no level of the teaching order places a piece of " << f[0] << ".." << f[1];
  }
}
