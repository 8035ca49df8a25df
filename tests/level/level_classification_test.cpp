// Level modes from crafted maps, and the classification of a folder with
// missing and broken files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "level/level_classification.hpp"
#include "level_map_fixture.hpp"

// Covers how a level's mode is chosen from its map's properties and how a whole folder fills the
// global table of modes. This first test needs that table untouched, so the folder test sets it
// back to zero when it is done. Index 0 and numbers outside the table, such as -3 and 301, must
// also answer collect.
TEST(LevelClassification, EveryLevelIsCollectBeforeInitialize) {
  for (int i = 0; i <= LEVEL_FILE_COUNT; ++i) EXPECT_EQ(getLevelType(i), LEVEL_COLLECT);
  EXPECT_EQ(getLevelType(-3), LEVEL_COLLECT);
  EXPECT_EQ(getLevelType(301), LEVEL_COLLECT);
}

// A fishes property settles the matter first: with fish it makes a fish level, and without, as in
// ";;", a collect level even if the goals say otherwise. Next, goal lists of unequal length make a
// boss level, so one index with two counts is boss even if the index is a cake. "cake,x26" still
// counts as two entries, which matches two counts.
TEST(LevelClassification, RulesOnCraftedMaps) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> props;
    LEVEL_TYPE expect;
  } cases[] = {
      {"nothing", {}, LEVEL_COLLECT},
      {"collect", {{"target_index", "1,2"}, {"target_count", "20,20"}}, LEVEL_COLLECT},
      {"cake", {{"target_index", "1,26"}, {"target_count", "20,1"}}, LEVEL_CAKE},
      {"cake 25 and 28", {{"target_index", "28"}, {"target_count", "2"}}, LEVEL_CAKE},
      {"boss beats cake", {{"target_index", "26"}, {"target_count", "1,1"}}, LEVEL_BOSS},
      {"boss count only", {{"target_count", "30"}}, LEVEL_BOSS},
      {"fish", {{"fishes", "1,0,1,1,2,2"}}, LEVEL_FISH},
      {"fish beats cake", {{"fishes", "1,0,1,1,2,2"}, {"target_index", "25"}, {"target_count", "1"}}, LEVEL_FISH},
      {"fish beats boss", {{"fishes", "1,0,1,1,2,2"}, {"target_count", "1,1"}}, LEVEL_FISH},
      {"empty fishes", {{"fishes", ""}, {"target_index", "25"}, {"target_count", "1"}}, LEVEL_COLLECT},
      {"only separators", {{"fishes", ";;"}, {"target_count", "1,1"}}, LEVEL_COLLECT},
      {"not a number", {{"target_index", "cake,x26"}, {"target_count", "1,1"}}, LEVEL_COLLECT},
      {"boss_mode ignored", {{"boss_mode", "3,4,1&2"}, {"target_index", "1"}, {"target_count", "5"}}, LEVEL_COLLECT},
  };
  for (const auto& c : cases) {
    TestMap m;
    m.properties = c.props;
    auto loaded = m.load();
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(classifyLevel(*loaded.map), c.expect) << c.name;
  }
}

namespace {
// The reporter is a plain function and can capture nothing, so its lines go into this global,
// which the test clears before use.
std::vector<std::string> g_reports;
void collect(const std::string& line) { g_reports.push_back(line); }
}  // namespace

TEST(LevelClassification, MissingAndBrokenFilesCountAsCollectAndAreReportedOnce) {
  char tmpl[] = "/tmp/glacey-classify-XXXXXX";
  std::filesystem::path dir = mkdtemp(tmpl);
  TestMap fish;
  fish.properties = {{"fishes", "1,0,1,1,1,1"}};
  TestMap boss;
  boss.properties = {{"target_index", "1"}, {"target_count", "5,1"}};
  // The stream is a temporary, so the file is written and closed at the end of the statement,
  // before the folder is read.
  std::ofstream(dir / "1.tmx") << fish.xml();
  std::ofstream(dir / "2.tmx") << "<map";
  std::ofstream(dir / "300.tmx") << boss.xml();
  g_reports.clear();
  initializeFromDirectory(dir.string(), collect);
  EXPECT_EQ(getLevelType(1), LEVEL_FISH);
  EXPECT_EQ(getLevelType(2), LEVEL_COLLECT);
  EXPECT_EQ(getLevelType(3), LEVEL_COLLECT);
  EXPECT_EQ(getLevelType(300), LEVEL_BOSS);
  EXPECT_EQ(g_nLevelType[0], LEVEL_COLLECT);
  // The broken file gets a line of its own, and all the missing ones share a single line. Three of
  // the 300 files exist, which leaves 297 missing, levels 3 to 299; the broken one is not counted
  // as missing.
  ASSERT_EQ(g_reports.size(), 2u);
  EXPECT_NE(g_reports[0].find("2.tmx: not a valid XML"), std::string::npos) << g_reports[0];
  EXPECT_NE(g_reports[1].find("297 level files missing"), std::string::npos) << g_reports[1];
  EXPECT_NE(g_reports[1].find("levels 3-299"), std::string::npos) << g_reports[1];
  std::filesystem::remove_all(dir);
  for (auto& t : g_nLevelType) t = 0;
}
