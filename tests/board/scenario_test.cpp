// Scenarios: small boards, a list of swaps made the way a player makes them,
// and what the board shows once it has settled (score, specials left, moves
// counted). New pieces are dead weights, so nothing cascades by chance.

#include "board/board_internal.hpp"
#include "tests/board/board_world.hpp"

using board_test::FakeScreen;
using board_test::World;

namespace {

struct Step {
    int col, row, dir;
    int result;
};

struct Scenario {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Step> steps;
    int score;
    int moves;
    std::vector<std::pair<int, int>> specialsLeft;  // (cell, type) of specials still on the board
};

const Scenario kScenarios[] = {
    {"a line of three scores three candies", {"98 1 98", "1 2 1"}, {{1, 1, DIR_DOWN, 1}}, 3 * 70, 1, {}},
    {"a refused swap changes nothing", {"98 1 98", "1 2 1"}, {{0, 0, DIR_LEFT, -1}, {1, 1, DIR_DOWN, 1}}, 3 * 70, 1, {}},
    {"a swap without a match is no move", {"1 3 98", "98 98 1", "98 1 98"}, {{0, 2, DIR_RIGHT, 0}}, 0, 0, {}},
    {"a line of four leaves a column candy at the moved piece", {"98 98 1 98", "1 1 2 1"}, {{2, 1, DIR_DOWN, 1}},
     4 * 70, 1, {{2, 8}}},
    {"a special next to a later match stays and falls", {"98 98 1 98", "1 1 2 1", "98 98 3 98", "98 3 98 3"},
     {{2, 3, DIR_DOWN, 1}, {2, 1, DIR_DOWN, 1}},
     // first: four reds (a column candy at (2,2)); second: three blues at
     // row 0; the column candy is not hit and falls one cell.
     4 * 70 + 3 * 70, 2, {{cellIndex(2, 1), 8}}},
    {"two striped candies: a row and a column", {"7 11 98", "98 98 98", "98 98 98"}, {{0, 2, DIR_RIGHT, 3}},
     2 * 70, 1, {}},  // specials score as their plain colour
    {"a colour wipe with a yellow takes every yellow", {"30 2 98 2", "2 98 2 98"}, {{0, 1, DIR_RIGHT, 3}}, 4 * 70, 1, {}},
};

class ScenarioTable : public ::testing::TestWithParam<Scenario> {};

TEST_P(ScenarioTable, SwapsAndOutcome) {
    const Scenario& s = GetParam();
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    w.load(board_test::withSpareMove(s.rows));
    for (const Step& st : s.steps) {
        EXPECT_EQ(w.swap(st.col, st.row, st.dir), st.result) << s.name;
        w.settle();
    }
    EXPECT_EQ(board_internal::score(), s.score) << s.name;
    EXPECT_EQ(screen.moves, s.moves) << s.name;
    std::vector<std::pair<int, int>> specials;
    for (auto& [k, p] : g_pObjects[KIND_CANDY].entries())
        if (p->m_nSpecial != 0) specials.emplace_back(k, p->m_nType);
    EXPECT_EQ(specials, s.specialsLeft) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Board, ScenarioTable, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
