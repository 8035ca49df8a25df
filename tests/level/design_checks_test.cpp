// The design checks on small crafted boards: cells the refill cannot reach,
// boards the game screen must show below the usual scale, goals no play can meet.
#include <gtest/gtest.h>

#include "level/level_design_checks.hpp"
#include "level/levels_data.hpp"
#include "level_map_fixture.hpp"

namespace {

// Builds small maps in memory, loads each one, turns it into a level record and compares what the
// design checks find with the expected texts. A case lists only what differs from a plain filled
// board; the board helper supplies the rest. An empty list of expected texts is a claim as well:
// the checks must then find nothing.
struct DesignCase {
  const char* name;
  TestMap map;
  std::vector<std::string> expected;  // a part of each finding, in order
};

std::vector<unsigned> filled(int w, int h, unsigned gid = 1) { return std::vector<unsigned>(w * h, gid); }

// Starts from a board whose cells are all filled and whose jewels layer is empty. A given layer
// replaces the one of the same name or is added after the others, so a case with its own "blocks"
// changes the shape of the board. Properties overwrite the map's defaults one by one.
TestMap board(int w, int h, std::vector<std::pair<std::string, std::vector<unsigned>>> layers,
              std::map<std::string, std::string> props = {}) {
  TestMap m;
  m.width = w;
  m.height = h;
  m.layers = {{"blocks", filled(w, h)}, {"jewels", {}}};
  for (auto& l : layers) {
    bool replaced = false;
    for (auto& existing : m.layers)
      if (existing.first == l.first) existing.second = l.second, replaced = true;
    if (!replaced) m.layers.push_back(l);
  }
  for (auto& [k, v] : props) m.properties[k] = v;
  return m;
}

constexpr unsigned HONEYCOMB = 102, TRAP = 48, COVER = 44, DOUBLE_COVER = 45;
// Unequal goal lists make a boss level; a cake goal a cake level.
const std::map<std::string, std::string> boss{{"target_index", "1,2"}, {"target_count", "20"}};
const std::map<std::string, std::string> cake{{"target_index", "25"}, {"target_count", "2"}};

// Layer values run from the top row down, but findings count rows from the bottom. On a 3 x 3
// board the first value is therefore cell 0,2 and the ninth is cell 2,0. A layer may be shorter
// than the board, as {25} is.
std::vector<DesignCase> cases() {
  // The scales follow from a cell about 128 units wide at scale 1. At 0.49 it takes 62.7 units, so
  // ten columns need 627 of the 640 and fit, while eleven need 690 and do not. Eleven fit at 640 /
  // 11 / 128 = 0.455, and ten rows in a boss level's 586 units at 0.458. Cases in pairs sit on
  // either side of such a limit, so a change to an area or to the usual scale will show here.
  return {
      {"an open board", board(3, 3, {}), {}},
      {"a row of blocks starves the row below",
       board(3, 3, {{"jewels", {0, 0, 0, HONEYCOMB, HONEYCOMB, HONEYCOMB}}}),
       {"cell 0,0 can never be refilled", "cell 1,0", "cell 2,0"}},
      // (1,0) and (2,0) still reach the open cell (2,1) straight or diagonally.
      {"a corner shut by two blocks", board(3, 3, {{"jewels", {0, 0, 0, HONEYCOMB, HONEYCOMB, 0}}}), {"cell 0,0"}},
      {"traps stand like blocks", board(3, 3, {{"masks", {0, 0, 0, TRAP, TRAP, TRAP}}}),
       {"cell 0,0", "cell 1,0", "cell 2,0"}},
      {"a bee's nets shut the row under them", board(3, 3, {{"bee", {0, 1, 0}}, {"jewels", {0, HONEYCOMB, 0}}}),
       {"cell 0,0", "cell 1,0", "cell 2,0"}},
      {"a bee on the second row leaves nothing below", board(3, 4, {{"bee", {0, 0, 0, 0, 0, 0, 0, 1, 0}}, {"jewels", {0, 0, 0, 0, 0, 0, 0, HONEYCOMB, 0}}}),
       {}},
      {"a trap over a block", board(3, 3, {{"jewels", {0, 0, 0, 0, 0, 0, 0, 0, HONEYCOMB}}, {"masks", {0, 0, 0, 0, 0, 0, 0, 0, TRAP}}}),
       {"cell 2,0: a trap over piece 102"}},
      {"a trap over a cake", board(3, 3, {{"jewels", {25}}, {"masks", {TRAP}}}), {"cell 0,2: a trap over piece 25"}},
      {"a trap over a candy", board(3, 3, {{"jewels", {1}}, {"masks", {TRAP}}}), {}},
      {"ten columns fit the screen", board(10, 3, {}), {}},
      {"eleven columns do not", board(11, 3, {}),
       {"the 11 x 3 map is shown at scale 0.455, not the usual 0.49, to fit the 640 x 634-unit board area of a "
        "collect level; at the usual scale column 0 from cell 0,0, column 10 from cell 10,0 would stand partly "
        "outside it"}},
      {"an empty eleventh column shrinks the board all the same",
       board(11, 3, {{"blocks", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,  //
                                 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,  //
                                 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}}}),
       {"; at the usual scale column 0 from cell 0,0 would stand"}},
      {"ten rows fit a collect level", board(3, 10, {}), {}},
      {"not a boss level: its bar takes a strip", board(3, 10, {}, boss),
       {"the 3 x 10 map is shown at scale 0.458, not the usual 0.49, to fit the 640 x 586-unit board area of a boss "
        "level; at the usual scale row 0 from cell 0,0, row 9 from cell 0,9 would"}},
      {"nine rows fit a boss level", board(3, 9, {}, boss), {}},
      {"nor a cake level: the exits stand under it", board(3, 10, {}, cake),
       {"at scale 0.467, not the usual 0.49, to fit the 640 x 634-unit board area of a cake level with the cake "
        "exits under it; at the usual scale row 9 from cell 0,9 would"}},
      {"nine rows fit a cake level", board(3, 9, {}, cake), {}},
      {"more covers asked for than placed",
       board(3, 3, {{"covers", {COVER, DOUBLE_COVER}}}, {{"target_index", "44"}, {"target_count", "3"}}),
       {"goal 44 asks for 3 but the level can give only 2"}},
      {"a double cover counts for the single one too",
       board(3, 3, {{"covers", {COVER, DOUBLE_COVER}}}, {{"target_index", "44"}, {"target_count", "2"}}), {}},
      {"a colour that is never drawn", board(3, 3, {}, {{"target_index", "5"}, {"target_count", "4"}}),
       {"goal 5 asks for 4 but the level can give only 0"}},
      {"a colour that is drawn", board(3, 3, {}, {{"target_index", "2"}, {"target_count", "400"}}), {}},
      {"more fish asked for than swim",
       board(3, 3, {{"covers", {COVER}}}, {{"fishes", "1,0,0,2,0,2"}, {"target_index", "46"}, {"target_count", "2"}}),
       {"goal 46 asks for 2 but the level can give only 1"}},
  };
}

TEST(DesignChecks, ReportWhatPlayWouldFind) {
  for (const DesignCase& c : cases()) {
    auto loaded = c.map.load();
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
    std::vector<std::string> problems;
    auto record = LevelsData::recordFromMap(*loaded.map, problems);
    ASSERT_TRUE(record) << c.name << ": " << problems.front();
    const auto found = designCheckLevel(*loaded.map, *record);
    // The count must match exactly, so an extra finding fails the case too. It also has to stop
    // here, because the loop below uses the same index for both lists.
    ASSERT_EQ(found.size(), c.expected.size()) << c.name << (found.empty() ? "" : ": " + found.front());
    for (size_t i = 0; i < found.size(); ++i)
      EXPECT_NE(found[i].find(c.expected[i]), std::string::npos) << c.name << ": " << found[i];
  }
}

}  // namespace
