// The starter levels with obstacles, played move by move with the board's
// invariants checked after every frame: nothing crashes, hangs or leaves a
// piece outside its grid.

#include <cstdlib>

#include "tests/obstacles/obstacle_world.hpp"

namespace {

// A random swap that matches, or false when none is left.
bool pickSwap(GameBoard* b, SimSwap& out) {
    std::vector<SimSwap> found;
    for (int cell = 0; cell < CELL_COUNT; ++cell)
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir)
            if (b->canSwapCandy(cell, dir) > 0) found.push_back(SimSwap{cellCol(cell), cellRow(cell), dir});
    g_pDeletedCandys.clear();
    if (found.empty()) return false;
    out = found[static_cast<size_t>(lrand48()) % found.size()];
    return true;
}

class StarterLevel : public ::testing::TestWithParam<int> {};

TEST_P(StarterLevel, PlaysTwelveMovesWithinTheRules) {
    BoardDriver driver(GLACEY_RES_DIR);
    driver.setChecking(true);
    std::string error;
    ASSERT_TRUE(driver.load(std::to_string(GetParam()), 11, error)) << error;
    ASSERT_TRUE(driver.settle()) << driver.violation();
    for (int move = 0; move < 12; ++move) {
        ASSERT_TRUE(driver.waitForTouches()) << "level " << GetParam() << ", move " << move << ": " << driver.violation();
        SimSwap s;
        if (!pickSwap(driver.board(), s)) break;
        driver.swap(s);
        ASSERT_TRUE(driver.settle()) << "level " << GetParam() << ", move " << move << ": " << driver.violation();
    }
    EXPECT_EQ(driver.violation(), "");
}

// 3 walls, 5 fish, 6 locks, 7 boss, 8 pinatas, 9 chocolate, 10 candles and
// rocket pads, 11 splitters and bees, 12 walls and covers.
INSTANTIATE_TEST_SUITE_P(Obstacles, StarterLevel, ::testing::Values(3, 5, 6, 7, 8, 9, 10, 11, 12));

}  // namespace
