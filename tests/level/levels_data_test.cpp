// Level loader: value rule per shift, row flip, lock numbering, weights,
// target lists, and every level the board could not survive.
#include <gtest/gtest.h>

#include <functional>

#include "level/level_checks.hpp"
#include "level/levels_data.hpp"
#include "level_map_fixture.hpp"

namespace {

// Parses the map text, then converts it. Without problemsOut any reported problem fails the test;
// with it the list goes to the caller, who may expect a rejection. Null means the text did not
// parse or the conversion refused it, so check the result before reading it.
std::unique_ptr<LevelRecord> record(const TestMap& m, std::vector<std::string>* problemsOut = nullptr) {
  auto loaded = m.load();
  EXPECT_TRUE(loaded) << loaded.error;
  if (!loaded) return nullptr;
  std::vector<std::string> problems;
  auto r = LevelsData::recordFromMap(*loaded.map, problems);
  if (problemsOut) {
    *problemsOut = problems;
  } else {
    EXPECT_TRUE(problems.empty()) << problems.front();
  }
  return r;
}

}  // namespace

TEST(LevelsData, ValueRuleForEachShift) {
  TestMap m;
  m.firstGid = 5;
  // gid == firstgid in each layer's first cell; firstgid + 11 in its second.
  for (const char* name : {"jewels", "blocks", "conveyor", "conveyor_in_out", "bee"}) {
    m.layers.push_back({name, {5, 5 + 11}});
  }
  m.layers.erase(m.layers.begin());  // the default empty "jewels"
  auto r = record(m);
  ASSERT_TRUE(r);
  const int top = 2;  // tile row 0 of a 3-row map
  // The tile id is gid - firstgid, here 5 - 5 = 0 and 16 - 5 = 11. Jewels come out as id + 1 (1
  // and 12), conveyor as the id itself (0 and 11), conveyor_in_out as id - 12 (-12 and -1). The
  // belt tile thus gets the same -1 as an empty cell.
  EXPECT_EQ(r->nJewels[0][top], 1);
  EXPECT_EQ(r->nJewels[1][top], 12);
  EXPECT_EQ(r->nBlocks[0][top], 1);
  EXPECT_EQ(r->nConveyor[0][top], 0);
  EXPECT_EQ(r->nConveyor[1][top], 11);
  EXPECT_EQ(r->nConveyorInOut[0][top], -12);
  EXPECT_EQ(r->nConveyorInOut[1][top], -1);  // a belt tile: no portal
  EXPECT_EQ(r->nBees[0][top], 1);
  EXPECT_EQ(r->nJewels[2][top], -1);    // no tile
  EXPECT_EQ(r->nJewels[0][0], -1);
  EXPECT_EQ(r->nMasks[0][top], -1);     // absent layer
  EXPECT_EQ(r->nJewels[5][5], -1);      // outside the map
}

// Tile rows count from the top and board rows from the bottom: board row = height - 1 - tile row.
// A 9-row map has its top row at 9 - 1 - 0 = 8, and board rows 9 and 10 stay empty.
TEST(LevelsData, TopRowLandsOnTheHighestBoardRow) {
  struct Case {
    int height, expectRow;
  } cases[] = {{11, 10}, {9, 8}, {1, 0}};
  for (auto c : cases) {
    TestMap m;
    m.width = 11;
    m.height = c.height;
    m.layers = {{"jewels", {3}}};  // top-left tile
    auto r = record(m);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nJewels[0][c.expectRow], 3) << c.height;
    for (int row = 0; row < 11; ++row)
      if (row != c.expectRow) {
        EXPECT_EQ(r->nJewels[0][row], -1) << c.height << " row " << row;
      }
  }
}

TEST(LevelsData, LockLayersStopAtTheFirstGap) {
  TestMap m;
  // A gid's place in these lists is its column in the top row, board row 2: lock_back1 marks
  // column 1, lock_back3 column 2. Numbers must run on from 0, so with lock_back2 absent the count
  // ends at 2.
  m.layers = {{"jewels", {}}, {"lock_back0", {1}}, {"lock_back1", {0, 1}}, {"lock_back3", {0, 0, 1}}};
  auto r = record(m);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->nLockBackCount, 2);
  EXPECT_EQ(r->nLockBack[0][0][2], 1);
  EXPECT_EQ(r->nLockBack[1][1][2], 1);
  // Catches lock_back3's tile whether it was kept at index 3 or moved down to 2.
  for (int k = 2; k < LEVEL_LOCK_LAYERS; ++k) EXPECT_EQ(r->nLockBack[k][2][2], -1);

  // More than 30 layers: the rest are ignored.
  TestMap many;
  for (int k = 0; k < 32; ++k) many.layers.push_back({"lock_back" + std::to_string(k), {1}});
  auto r2 = record(many);
  ASSERT_TRUE(r2);
  EXPECT_EQ(r2->nLockBackCount, 30);
}

TEST(LevelsData, ColourWeightsAndTargets) {
  TestMap m;
  // The plain list weighs types 1, 2 and 3; Color_Special then overrides by pairs of type and
  // weight. The index is type - 1, so 2,0 clears index 1 and 4,25 sets index 3 to 25.
  m.properties = {{"ColorProbability", "10,10,10"},
                  {"Color_Special", "2,0,4,25"},
                  {"rocket_maintarget_info", "36,44,"},
                  {"splitter_info", "1:0,0,3,2;2:5,6,8,8;1:1,1,1,1;0:2,2,4,4"}};
  auto r = record(m);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->nColorWeights[0], 10);
  EXPECT_EQ(r->nColorWeights[1], 0);
  EXPECT_EQ(r->nColorWeights[2], 10);
  EXPECT_EQ(r->nColorWeights[3], 25);
  for (int i = 4; i < LEVEL_WEIGHT_COUNT; ++i) EXPECT_EQ(r->nColorWeights[i], 0) << i;
  // List 0 starts with the rocket targets, whose trailing comma adds no item, and the 0: group is
  // appended behind them. Groups with the same number join in the order written, as the two 1:
  // groups do.
  EXPECT_EQ(r->arrTargets[0], (std::vector<int>{36, 44, 2, 2, 4, 4}));
  EXPECT_EQ(r->arrTargets[1], (std::vector<int>{0, 0, 3, 2, 1, 1, 1, 1}));
  EXPECT_EQ(r->arrTargets[2], (std::vector<int>{5, 6, 8, 8}));
}

// Each bad map must give no record and at least one message containing the expected words. The
// long-list case is just over the limit: 4096 / 2 + 1 = 2049 digits and 2048 commas make 4097
// bytes.
TEST(LevelsData, UnsafeLevelsAreRejectedNamingTheProblem) {
  std::string hundredOne;
  for (int i = 0; i < 101; ++i) hundredOne += "1,";
  struct Case {
    const char* name;
    TestMap map;
    const char* expect;
  };
  // Adds to the default map, so properties not named keep their values. That is why the
  // Color_Special case 1,0,2,0,3,0 leaves no weight at all: it zeroes the three default weights of
  // 1.
  auto with = [](std::map<std::string, std::string> props) {
    TestMap m;
    for (auto& [k, v] : props) m.properties[k] = v;
    return m;
  };
  TestMap wide;
  wide.width = 12;
  TestMap tall;
  tall.height = 12;
  TestMap noJewels;
  noJewels.layers = {{"blocks", {1}}};
  TestMap badPiece;
  // With firstgid 1 a jewel's value equals its gid, 104, while a conveyor's is gid - 1, so gid 13
  // below becomes 12.
  badPiece.layers = {{"jewels", {104}}};
  TestMap badBelt;
  badBelt.layers = {{"jewels", {}}, {"conveyor", {13}}};
  // A belt from a start portal at the bottom left into a loop of four cells
  // (up, right, down, left) that no portal ends.
  TestMap beltCircle;
  // Belt codes are gid - 1: 2, 3 in the middle row become 1, 2, and 1, 6, 5 in the bottom row
  // become 0, 5, 4. Portal gid 13 becomes 13 - 1 - 12 = 0 and lies on the bottom-left belt tile.
  beltCircle.layers = {{"jewels", {}}, {"conveyor", {0, 0, 0, 0, 2, 3, 1, 6, 5}},
                       {"conveyor_in_out", {0, 0, 0, 0, 0, 0, 13}}};
  TestMap badMask;
  badMask.layers = {{"jewels", {}}, {"masks", {3}}};
  Case cases[] = {
      {"wide", wide, "at most 11 x 11"},
      {"tall", tall, "at most 11 x 11"},
      {"no jewels", noJewels, "no \"jewels\" layer"},
      {"piece type", badPiece, "value 104, not a piece type"},
      {"belt code", badBelt, "value 12, not a belt tile"},
      {"mask layer", badMask, "not a mask"},
      {"belt circle", beltCircle, "runs in a circle"},
      {"fish column", with({{"fishes", "1,0,2,2,11,3"}}), "coordinate 11 is outside 0..10"},
      {"fish short", with({{"fishes", "1,0,2,2"}}), "expected 6"},
      {"fish number", with({{"fishes", "3,0,2,2,3,3"}}), "fish number"},
      {"fish backwards", with({{"fishes", "1,0,4,4,3,3"}}), "must not be before"},
      {"lock row", with({{"lock_info", "2,-1,1,5"}}), "coordinate -1"},
      {"lock colour", with({{"lock_info", "2,2,7,5"}}), "colour must be 1..6"},
      {"splitter list", with({{"splitter_info", "3:0,0,1,1"}}), "list number must be 0..2"},
      {"splitter coord", with({{"splitter_info", "1:0,0,1,12"}}), "coordinate 12"},
      {"splitter groups", with({{"splitter_info", "1:0,0,1"}}), "groups of four"},
      {"splitter colon", with({{"splitter_info", "1,0,0,1,1"}}), "no \":\""},
      {"weights count", with({{"ColorProbability", hundredOne}}), "101 items, at most 100"},
      {"special type 0", with({{"Color_Special", "0,5"}}), "type 0 is outside 1..100"},
      {"special type 101", with({{"Color_Special", "101,5"}}), "type 101 is outside 1..100"},
      {"special odd", with({{"Color_Special", "2,5,3"}}), "odd number"},
      {"weights zero", with({{"ColorProbability", "0,0,0"}}), "all colour weights are 0"},
      {"weights none", with({{"ColorProbability", ""}}), "all colour weights are 0"},
      {"weights cancelled", with({{"Color_Special", "1,0,2,0,3,0"}}), "all colour weights are 0"},
      {"weights negative", with({{"ColorProbability", "5,-1"}}), "negative"},
      {"scores", with({{"scores", "1,2,3,4"}}), "more than 3"},
      {"target type", with({{"target_index", "1,200"}}), "200 is not a piece type"},
      {"boss types", with({{"boss_mode", "3,4,1&0"}}), "0 is not a piece type"},
      {"boss fields", with({{"boss_mode", "3,4"}}), "three items"},
      {"long list", with({{"ColorProbability", std::string(LEVEL_MAX_PROPERTY_BYTES / 2 + 1, '1') +
                                                   std::string(LEVEL_MAX_PROPERTY_BYTES / 2, ',')}}),
       "property \"ColorProbability\" is 4097 bytes long, at most 4096"},
      {"lock far away", with({{"lock_info", "2147483647,2147483647,1,1"}}), "coordinate 2147483647"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> problems;
    auto r = record(c.map, &problems);
    EXPECT_FALSE(r) << c.name;
    bool found = false;
    // Looks through all messages, since one bad map may report several problems.
    for (const auto& p : problems) found |= p.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << (problems.empty() ? "(no problem)" : problems.front());
  }
}

TEST(LevelsData, FileErrorsNameTheFile) {
  std::string error;
  EXPECT_FALSE(LevelsData::loadLevelFile("/nonexistent/5.tmx", &error));
  EXPECT_EQ(error, "/nonexistent/5.tmx: cannot open the file");
  EXPECT_EQ(LevelsData::levelFile(7), "Glacey_res/levels/7.tmx");
}

TEST(LevelChecks, AdviceOnLevelsThatLoadButWouldPlayBadly) {
  // The cases rely on this layer order: blocks at index 0, which erase(begin()) removes, and
  // jewels at index 1, which layers[1] fills. Each case changes a fresh copy, so changes do not
  // add up.
  auto base = [] {
    TestMap m;
    m.properties = {{"ColorProbability", "1,1,1"}, {"moves", "20"}};
    m.layers = {{"blocks", {1, 1, 1, 1, 1, 1, 1, 1, 1}}, {"jewels", {}}};
    return m;
  };
  struct Case {
    const char* name;
    std::function<void(TestMap&)> change;
    const char* expect;  // nullptr: no advice
  } cases[] = {
      {"clean", [](TestMap&) {}, nullptr},
      {"no moves", [](TestMap& m) { m.properties.erase("moves"); }, "\"moves\""},
      {"word in list", [](TestMap& m) { m.properties["target_index"] = "1,red"; m.properties["target_count"] = "1,2"; },
       "item \"red\" is not a number"},
      {"scores fall", [](TestMap& m) { m.properties["scores"] = "5000,3000"; }, "should not decrease"},
      {"unlit candles as a goal", [](TestMap& m) { m.properties["target_index"] = "36"; }, "can never be met"},
      {"no blocks", [](TestMap& m) { m.layers.erase(m.layers.begin()); }, "no \"blocks\" layer"},
      {"unpaired goals", [](TestMap& m) { m.properties["target_index"] = "1"; m.properties["target_count"] = "1,2"; },
       "differ in length but there is no \"boss_mode\""},
      {"boss pairs", [](TestMap& m) { m.properties["boss_mode"] = "3,4,1"; m.properties["target_index"] = "1";
                                      m.properties["target_count"] = "5"; }, "to be classified as boss"},
      {"empty chains", [](TestMap& m) { m.layers.push_back({"lock_back0", {1, 1}}); }, "lock group 0: 2 cells"},
      {"chains filled", [](TestMap& m) { m.layers[1].second = {1, 2}; m.layers.push_back({"lock_back0", {1, 1}}); },
       nullptr},
      {"lock cell free", [](TestMap& m) { m.layers[1].second = {1}; m.properties["lock_info"] = "1,2,1,3";
                                          // The chains cover columns 0 and 1 of the top row, board
                                          // row 2. Column 0 holds a jewel, and lock_info's first
                                          // two numbers, 1,2, put the lock on column 1, row 2, so
                                          // neither chained cell counts as empty.
                                          m.layers.push_back({"lock_back0", {1, 1}}); }, nullptr},
      {"portal alone", [](TestMap& m) { m.layers.push_back({"conveyor_in_out", {13}}); }, "has no belt tile"},
      // Cells far off the board are the checks' to report; the advice must
      // not compute with them (the cell number overflowed).
      {"lock far away", [](TestMap& m) { m.properties["lock_info"] = "2147483647,2147483647,1,1";
                                         // The far-off lock fills no cell here, so the one chained
                                         // cell without a jewel must still be reported.
                                         m.layers.push_back({"lock_back0", {1}}); }, "lock group 0: 1 cells"},
  };
  for (const auto& c : cases) {
    TestMap m = base();
    c.change(m);
    auto loaded = m.load();
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
    // Works on the parsed map without recordFromMap, so a map the loader rejects can still get
    // advice.
    auto advice = lintLevelMap(*loaded.map);
    if (!c.expect) {
      EXPECT_TRUE(advice.empty()) << c.name << ": " << advice.front();
      continue;
    }
    bool found = false;
    for (const auto& a : advice) found |= a.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << c.name << ": " << (advice.empty() ? "(none)" : advice.front());
  }
}
