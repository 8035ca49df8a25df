// Match finder and clearing: shapes and the special each earns, colour rules,
// neighbour damage and masks. Boards are authored ready-made matches; one
// clearing pass (deleteEquals) runs before the board loop starts.

#include "tests/board/board_world.hpp"

using board_test::World;

namespace {

struct Expect {
    int col, row, kind, type;  // type 0: nothing of that kind there
};

struct MatchCase {
    const char* name;
    std::vector<std::string> rows;
    int probeCol, probeRow;  // piece whose (H, V) is checked
    int h, v;
    std::vector<Expect> after;  // after one deleteEquals
    std::vector<std::pair<int, int>> masks;      // (cell, mask type) added before
    std::vector<std::pair<int, int>> blocks;     // (cell, block type) replacing the candy
};

const MatchCase kCases[] = {
    {"three in a row: no special", {"1 1 1 98 98"}, 1, 0, 2, 0, {{0, 0, KIND_CANDY, 0}, {1, 0, KIND_CANDY, 0}, {2, 0, KIND_CANDY, 0}}},
    {"end of a three: two neighbours on one side", {"1 1 1 98"}, 0, 0, 2, 0, {}},
    {"four in a row: column candy at the first cell", {"1 1 1 1 98"}, 0, 0, 3, 0,
     {{0, 0, KIND_CANDY, 8}, {1, 0, KIND_CANDY, 0}, {3, 0, KIND_CANDY, 0}}},
    {"four in a column: row candy", {"2 98", "2 98", "2 98", "2 98"}, 0, 0, 0, 3,
     {{0, 0, KIND_CANDY, 10}, {0, 1, KIND_CANDY, 0}, {0, 3, KIND_CANDY, 0}}},
    {"L of five: cross at the corner", {"3 98 98", "3 98 98", "3 3 3"}, 0, 0, 2, 2,
     {{0, 0, KIND_CANDY, 15}, {2, 0, KIND_CANDY, 0}, {0, 2, KIND_CANDY, 0}}},
    {"2x2 square: rocket", {"4 4 98", "4 4 98"}, 0, 0, 1, 1,
     {{0, 0, KIND_CANDY, 29}, {1, 0, KIND_CANDY, 0}, {0, 1, KIND_CANDY, 0}, {1, 1, KIND_CANDY, 0}}},
    {"square with one more in line: still a rocket", {"4 4 98", "4 4 4"}, 0, 0, 2, 1,
     {{0, 0, KIND_CANDY, 29}, {2, 0, KIND_CANDY, 0}}},
    {"five in a row: colour wipe", {"5 5 5 5 5 98"}, 0, 0, 4, 0, {{0, 0, KIND_CANDY, 30}, {4, 0, KIND_CANDY, 0}}},
    {"five in a row crossing a line: colour wipe", {"98 98 5 98 98", "98 98 5 98 98", "5 5 5 5 5"}, 2, 0, 4, 2,
     {{2, 0, KIND_CANDY, 30}}},
    {"plain and striped of one colour match", {"1 7 1"}, 0, 0, 2, 0, {{0, 0, KIND_CANDY, 0}}},
    {"a colour wipe never matches", {"30 1 1 98"}, 1, 0, 0, 0, {{1, 0, KIND_CANDY, 1}, {0, 0, KIND_CANDY, 30}}},
    {"neighbour block loses a layer", {"98 33 98", "1 1 1"}, 0, 0, 2, 0, {{1, 1, KIND_BLOCK, 32}}, {}, {{12, 33}}},
    {"blue block next to a red match stays", {"98 83 98", "1 1 1"}, 0, 0, 2, 0, {{1, 1, KIND_BLOCK, 83}}, {}, {{12, 83}}},
    {"blue block next to a blue match is hit", {"98 83 98", "3 3 3"}, 0, 0, 2, 0, {{1, 1, KIND_BLOCK, 82}}, {}, {{12, 83}}},
    {"blue block next to a blue striped candy counts as blue", {"98 83 98", "3 13 3"}, 0, 0, 2, 0,
     {{1, 1, KIND_BLOCK, 82}}, {}, {{12, 83}}},
    {"a masked candy survives, the mask takes the hit", {"1 1 1"}, 0, 0, 2, 0,
     {{1, 0, KIND_CANDY, 1}, {1, 0, KIND_MASK, 0}, {0, 0, KIND_CANDY, 0}}, {{1, 48}}},
};

class MatchTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchTable, ShapesSpecialsAndDamage) {
    const MatchCase& c = GetParam();
    auto rec = board_test::makeRecord(c.rows);
    for (auto [cell, type] : c.masks) rec->nMasks[cellCol(cell)][cellRow(cell)] = type;
    for (auto [cell, type] : c.blocks) rec->nJewels[cellCol(cell)][cellRow(cell)] = type;
    World w;
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 0, 7));
    GameBoard* b = w.board();
    const int packed = b->getCanBeBrokenCandys(w.at(KIND_CANDY, c.probeCol, c.probeRow));
    EXPECT_EQ(packed >> 16, c.h) << c.name;
    EXPECT_EQ(packed & 0xFFFF, c.v) << c.name;
    b->deleteEquals();
    for (const Expect& e : c.after)
        EXPECT_EQ(w.type(e.col, e.row, e.kind), e.type) << c.name << " at (" << e.col << ", " << e.row << ")";
    // The board then runs on to a settled state without breaking an invariant.
    w.settle();
}

INSTANTIATE_TEST_SUITE_P(Board, MatchTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Match, CakeLeavesOnlyAtBottomCell) {
    auto rec = board_test::makeRecord({"98 98", "25 25"});
    rec->nBottom[1][0] = 1;
    World w;
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 1, 7));
    GameBoard* b = w.board();
    EXPECT_FALSE(b->deleteCandy(w.at(KIND_CANDY, 0, 0), 0, true));  // not a bottom cell
    EXPECT_EQ(w.type(0, 0), 25);
    EXPECT_TRUE(b->deleteEquals());  // the cake on the bottom cell leaves
    EXPECT_EQ(w.type(1, 0), 0);
    EXPECT_EQ(w.type(0, 0), 25);
}

TEST(Match, PieceHitTwiceInOnePassScoresOnce) {
    // A row candy in a match blasts its row; the block it hits there is also
    // a neighbour of the match and must not take the neighbour hit as well
    // once it is gone.
    World w;
    w.loadOnly({"98 98 98", "31 98 98", "1 7 1"});
    GameBoard* b = w.board();
    CandyBlock* block = w.at(KIND_BLOCK, 0, 1);
    ASSERT_NE(block, nullptr);
    b->deleteCandy(block, 0, true);
    EXPECT_FALSE(b->deleteCandy(block, 0, true));
}

}  // namespace
