// Walls (both sides cleared, blasts stopped), candles going out together and
// rocket launchers waiting for every pad to be charged.

#include "tests/obstacles/obstacle_world.hpp"

using obstacle_test::World;

namespace {

// Row 0 of "1 2 3 4" with one wall to the right of cell (1, 0).
std::unique_ptr<LevelRecord> wallRow(int wallType) {
    // The wall record sits on cell (1, 0) and stands between types 2 and 3, so its two sides are
    // the cells (1, 0) and (2, 0). The row of dead weights above keeps other candies out of the
    // way.
    auto rec = board_test::makeRecord({"98 98 98 98", "1 2 3 4"});
    rec->nWallRight[1][0] = wallType;
    return rec;
}

// The two clears fall into separate settles, so the wall has to remember its first side until the
// second one is cleared.
TEST(Walls, BreakOnlyWhenBothSidesWereCleared) {
    World w;
    w.load(wallRow(38));
    GameBoard* b = w.board();
    ASSERT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 38);
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 38) << "one side cleared";
    b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 0) << "both sides cleared";
}

// Type 40 drops to 38 and then to 0. The second round clears (2, 0) alone first: if the sides
// counted in round one still held, that single clear would already break the wall.
TEST(Walls, TwoLevelWallLosesOneLevelAndNeedsBothSidesAgain) {
    World w;
    w.load(wallRow(40));
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);
    w.settle();
    // An assertion rather than an expectation, because the second round only means something when
    // it starts from 38.
    ASSERT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 38);
    b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 38);
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 0);
}

TEST(Walls, PermanentWallNeverBreaks) {
    World w;
    w.load(wallRow(42));
    GameBoard* b = w.board();
    // Two full rounds are enough to take a type 40 wall from 40 through 38 to 0, so a wall that
    // merely had two levels would be gone by the end of this loop.
    for (int i = 0; i < 2; ++i) {
        b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
        b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);
        w.settle();
    }
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), 42);
}

// One blast takes a whole level at once, with no need to clear both sides: 38 goes to 0, 40 goes
// to 38, and 42 stays 42.
struct BlastCase {
    int wall;
    int wallAfter;
};

class WallBlast : public ::testing::TestWithParam<BlastCase> {};

// A row candy at (0, 0) blasts its row: it hits (1, 0), meets the wall and
// stops there, whatever the wall is; a breakable wall takes the blast.
TEST_P(WallBlast, StopsTheBlast) {
    auto rec = board_test::makeRecord({"98 98 98 98", "7 2 3 4"});
    rec->nWallRight[1][0] = GetParam().wall;
    World w;
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 0, 7));
    GameBoard* b = w.board();
    CandyBlock* stripe = w.at(KIND_CANDY, 0, 0);
    ASSERT_NE(stripe, nullptr);
    // The pointer is kept from before the blast so that the check compares the candy itself. A new
    // candy in the same cell would not pass.
    CandyBlock* beyond = w.at(KIND_CANDY, 2, 0);
    b->deleteCandy(stripe, 0, true);
    // These checks come before settle(), while the cell emptied by the blast is still empty and
    // nothing has moved.
    EXPECT_EQ(w.at(KIND_CANDY, 1, 0), nullptr) << "the cell before the wall is hit";
    EXPECT_EQ(w.at(KIND_CANDY, 2, 0), beyond) << "the blast stops at the wall";
    EXPECT_EQ(w.type(3, 0), 4);
    EXPECT_EQ(w.type(1, 0, KIND_WALL_RIGHT), GetParam().wallAfter);
    w.settle();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, WallBlast, ::testing::Values(BlastCase{42, 42}, BlastCase{38, 0}, BlastCase{40, 38}));

// Three candles of type 36 stand in columns 0, 2 and 3. A hit turns one into type 37, which stays
// on the board; the third hit leaves no 36, and that removes all three.
TEST(Candles, GoOutTogetherWhenTheLastIsLit) {
    World w;
    w.load({"98 98 98 98", "36 98 36 36"});
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_BLOCK, 0, 0), 0, true);
    w.settle();
    b->deleteCandy(w.at(KIND_BLOCK, 2, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.count(KIND_BLOCK, 37), 2);
    EXPECT_EQ(w.count(KIND_BLOCK, 36), 1);
    // A lit candle is not hit again.
    EXPECT_FALSE(g_CandyInfos[37].bBreakable);
    b->deleteCandy(w.at(KIND_BLOCK, 3, 0), 0, true);
    w.settle();
    EXPECT_EQ(w.count(KIND_BLOCK, 37), 0) << obstacle_test::gridText(KIND_BLOCK);
    EXPECT_EQ(w.count(KIND_BLOCK, 36), 0);
}

// Rockets in flight from a launcher are stored under negative keys, outside the board's cells. The
// test for key < 0 keeps a type 29 candy lying on the board out of the count.
int launcherRockets() {
    int n = 0;
    for (auto& [key, p] : g_pObjects[KIND_CANDY].entries())
        if (key < 0 && p->m_nType == 29) ++n;
    return n;
}

// One pad is charged (100) and one is empty (99), so nothing fires, and the charged pad keeps its
// charge while it waits.
TEST(RocketPads, LaunchersWaitForEveryPad) {
    World w;
    w.loadOnly({"98 98 98 98", "101 99 100 98"});
    GameBoard* b = w.board();
    b->processThreeRocketCandies();
    EXPECT_EQ(launcherRockets(), 0) << "an empty pad is left";
    w.settle();
    EXPECT_EQ(w.type(2, 0, KIND_BLOCK), 100);
}

TEST(RocketPads, AllChargedFireOnceAndEmptyThePads) {
    World w;
    w.loadOnly({"98 98 98 98", "101 100 100 98"});
    GameBoard* b = w.board();
    b->processThreeRocketCandies();
    ASSERT_EQ(launcherRockets(), 3);
    // Counting alone would miss a second volley stored under the same keys, since the total would
    // still be 3. Comparing the object under one of those keys shows whether it was replaced.
    CandyBlock* first = b->getObject(KIND_CANDY, -1000);
    // The loop asks again on every idle tick until the pads are empty.
    b->processThreeRocketCandies();
    EXPECT_EQ(b->getObject(KIND_CANDY, -1000), first) << "fired a second time";
    w.settle();
    EXPECT_EQ(w.type(1, 0, KIND_BLOCK), 99);
    EXPECT_EQ(w.type(2, 0, KIND_BLOCK), 99);
    EXPECT_EQ(launcherRockets(), 0);
}

}  // namespace
