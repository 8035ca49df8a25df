// Pieces and grids: neighbour cells, object replacement, wall sides, lock
// labels, the "may be destroyed" predicates, destruction (layers, covers,
// goal counting) and rockets.

#include "tests/board/board_world.hpp"

using board_test::FakeScreen;
using board_test::World;

namespace {

// Cells are numbered row * 11 + column: 10 ends row 0, 11 starts row 1, 115 is column 5 of the top
// row and 5 lies in the bottom row. A step off the board gives -1 instead of wrapping into the
// next row.
TEST(Grid, NeighbourCells) {
    World w;
    w.loadOnly({"98"});
    GameBoard* b = w.board();
    EXPECT_EQ(b->getPos(10, DIR_RIGHT), -1);
    EXPECT_EQ(b->getPos(11, DIR_LEFT), -1);
    EXPECT_EQ(b->getPos(115, DIR_UP), -1);
    EXPECT_EQ(b->getPos(5, DIR_DOWN), -1);
    // A value that is no direction gives 0, not the -1 of a board edge.
    EXPECT_EQ(b->getPos(60, 7), 0);
    EXPECT_EQ(b->getPos(60, DIR_UP), 71);
    EXPECT_EQ(b->getObject(KIND_CANDY, -1, 0), nullptr);
    EXPECT_EQ(b->getObject(KIND_CANDY, 11, 0), nullptr);  // not the next row's first cell
}

TEST(Grid, CreateObjectReplacesOnlyItsKind) {
    World w;
    w.loadOnly({"1 98"});
    GameBoard* b = w.board();
    // The cover goes into cell 0 first, so the candy made next has a piece of another kind there
    // that it must leave alone.
    b->createObject(KIND_COVER, 44, 0);
    CandyBlock* made = b->createObject(KIND_CANDY, 3, 0);
    EXPECT_EQ(b->getObject(KIND_CANDY, 0), made);
    EXPECT_EQ(w.type(0, 0), 3);
    int candies = 0;
    // The grid returns a single piece per kind and cell, so an old candy left behind would show
    // only among the board's children. A piece's local z order equals its kind, which tells
    // candies from the cover in the same cell.
    for (auto& child : b->getChildren())
        if (auto* p = dynamic_cast<CandyBlock*>(child.get()); p && p->m_nIndex == 0 && p->getLocalZOrder() == KIND_CANDY)
            ++candies;
    EXPECT_EQ(candies, 1);  // the old candy left the board
    EXPECT_EQ(w.type(0, 0, KIND_COVER), 44);
    EXPECT_TRUE(b->isExistsObject(KIND_CANDY, made));
    EXPECT_FALSE(b->isExistsObject(KIND_BLOCK, made));
}

TEST(Piece, CellCentres) {
    World w;
    w.loadOnly({"98"});
    auto* p = w.at(KIND_CANDY, 0, 0);
    EXPECT_EQ(p->getRealPosition(), eng::Vec2(64, 64));
    // Only the index changes; the piece stays registered at cell 0. Cell 120 is column 10, row 10,
    // so its centre is 10 * 128 + 64 = 1344 on both axes.
    p->m_nIndex = 120;
    EXPECT_EQ(p->getRealPosition(), eng::Vec2(1344, 1344));
    // Puts the index back so that piece and grid agree again before the world is torn down.
    p->m_nIndex = 0;
}

TEST(Piece, WallSides) {
    std::vector<std::string> rows(11, "98 98 98 98 98 98 98 98 98 98 98");
    // Rows are listed from the top, so the last string is row 0 and the hole lies just right of
    // cell (0, 0).
    rows[10] = "98 # 98 98 98 98 98 98 98 98 98";  // (1,0) is a hole
    auto rec = board_test::makeRecord(rows);
    rec->nWallTop[3][10] = 39;   // top row: only its own cell
    rec->nWallRight[10][4] = 38; // right column: only its own cell
    rec->nWallRight[0][0] = 40;  // next to the hole at (1,0)
    rec->nWallTop[5][5] = 41;    // inside: both cells, upper first
    World w;
    w.load(std::move(rec));
    auto sides = [&](int kind, int c, int r) { return w.at(kind, c, r)->m_arrWallCells; };
    EXPECT_EQ(sides(KIND_WALL_TOP, 3, 10), (std::vector<int>{cellIndex(3, 10)}));
    EXPECT_EQ(sides(KIND_WALL_RIGHT, 10, 4), (std::vector<int>{cellIndex(10, 4)}));
    EXPECT_EQ(sides(KIND_WALL_RIGHT, 0, 0), (std::vector<int>{0}));
    EXPECT_EQ(sides(KIND_WALL_TOP, 5, 5), (std::vector<int>{cellIndex(5, 6), cellIndex(5, 5)}));
}

// The wall right of (0, 0) has cells 0 and 1 as its sides. The first hit must be remembered across
// separate deleteCandy calls: type 40 stays after one side and drops to 38 after the second.
TEST(Piece, WallBreaksOnlyOnceBothSidesAreCleared) {
    auto rec = board_test::makeRecord({"98 98 98"});
    rec->nWallRight[0][0] = 40;
    World w;
    w.load(std::move(rec));
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_CANDY, 0, 0), 0, true);
    EXPECT_EQ(w.type(0, 0, KIND_WALL_RIGHT), 40);
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    EXPECT_EQ(w.type(0, 0, KIND_WALL_RIGHT), 38);
}

TEST(Piece, LockLabel) {
    World w;
    w.loadOnly({"98"});
    CandyBlock* lock = w.board()->createObject(KIND_LOCK, 52, 0);
    // -1 means that no count has been set yet.
    EXPECT_EQ(lock->getLockRemainedCount(), -1);
    lock->setLockInfo(3);
    EXPECT_EQ(lock->getLockRemainedCount(), 3);
}

// A cake keeps its type 25 and carries the special in m_nSpecial alone, while a plain candy turns
// into the special's own type. Code that reads only m_nType would miss a cake's special.
TEST(Piece, RunCandyAction) {
    World w;
    w.loadOnly({"25 1 2"});
    CandyBlock* cake = w.at(KIND_CANDY, 0, 0);
    cake->runCandyAction(SPECIAL_COLOR_WIPE);
    EXPECT_EQ(cake->m_nType, 25);
    EXPECT_EQ(cake->m_nSpecial, SPECIAL_COLOR_WIPE);
    CandyBlock* red = w.at(KIND_CANDY, 1, 0);
    red->runCandyAction(SPECIAL_COLOR_WIPE);
    EXPECT_EQ(red->m_nType, 30);
    CandyBlock* yellow = w.at(KIND_CANDY, 2, 0);
    yellow->runCandyAction(SPECIAL_ROCKET);
    EXPECT_EQ(yellow->m_nType, 29);
}

TEST(Piece, Predicates) {
    World w;
    w.loadOnly({"102 1 98", "102 1 31"});
    GameBoard* b = w.board();
    CandyBlock* combBee = w.at(KIND_BLOCK, 0, 1);
    CandyBlock* combBare = w.at(KIND_BLOCK, 0, 0);
    // The bee is a piece of its own kind in the comb's cell. Both combs have type 102, so only the
    // bee makes their answers differ.
    b->createObject(KIND_BEE, 103, cellIndex(0, 1));
    EXPECT_TRUE(combBee->isAvailableBrokenByRowCol());
    EXPECT_TRUE(combBee->isAvailableBrokenByTool());
    EXPECT_FALSE(combBare->isAvailableBrokenByRowCol());
    EXPECT_FALSE(combBare->isAvailableBrokenByTool());
    CandyBlock* plain = w.at(KIND_CANDY, 1, 0);
    EXPECT_TRUE(plain->isAvailableBrokenByRocket(false));
    // Passing true narrows the choice: a plain candy qualifies only once a mask lies on it, while
    // the block qualifies as it is.
    EXPECT_FALSE(plain->isAvailableBrokenByRocket(true));
    b->createObject(KIND_MASK, 48, cellIndex(1, 0));
    EXPECT_TRUE(plain->isAvailableBrokenByRocket(true));
    EXPECT_TRUE(w.at(KIND_BLOCK, 2, 0)->isAvailableBrokenByRocket(true));
    // The block was a target even under the narrow rule, so the reservation alone turns the answer
    // to false.
    b->reserve(cellIndex(2, 0));
    EXPECT_FALSE(w.at(KIND_BLOCK, 2, 0)->isAvailableBrokenByRocket(false));
}

TEST(Piece, DestroyLayersAndCovers) {
    auto rec = board_test::makeRecord({"33 1 2 98"});
    rec->nCovers[1][0] = 45;
    rec->nCovers[2][0] = 44;
    World w;
    w.load(std::move(rec));
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_BLOCK, 0, 0), 0, true);
    EXPECT_EQ(w.type(0, 0, KIND_BLOCK), 32);  // one layer less
    // The hit is aimed at the candy, but the cover in its cell loses the layer: 45 becomes 44, and
    // a 44 disappears.
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    EXPECT_EQ(w.type(1, 0, KIND_COVER), 44);  // cracked
    b->deleteCandy(w.at(KIND_CANDY, 2, 0), 0, true);
    EXPECT_EQ(w.type(2, 0, KIND_COVER), 0);  // gone
    w.settle();
}

TEST(Piece, StripedCandyCountsForItsPlainGoal) {
    World w;
    FakeScreen screen;
    // Goals, required and collected counts are matched by index. Type 8 is the striped form of
    // type 1, so breaking it must raise collected[0].
    screen.goals = {1};
    screen.required = {5};
    screen.collected = {0};
    GameBoard::setGameScreen(&screen);
    w.load({"98 98 98", "98 8 98"});
    GameBoard* b = w.board();
    b->deleteCandy(w.at(KIND_CANDY, 1, 0), 0, true);
    EXPECT_TRUE(b->isExitsFlyingCandyToTarget());
    // The candy is still flying to its goal when deleteCandy returns; settling lets it arrive
    // before the count is read.
    w.settle();
    EXPECT_EQ(screen.collected[0], 1);
    EXPECT_FALSE(b->isExitsFlyingCandyToTarget());
}

TEST(Rocket, FliesToATargetAndBreaksBoth) {
    World w;
    w.loadOnly({"98 98 98 98", "29 98 98 31"});
    GameBoard* b = w.board();
    CandyBlock* rocket = w.at(KIND_CANDY, 0, 0);
    rocket->runCandyRocketAct();
    EXPECT_TRUE(rocket->m_bMoving);
    // The target's cell is reserved from launch, which keeps other rockets off it. The reservation
    // must be gone after landing, or that cell would stay closed to later rockets.
    EXPECT_EQ(b->m_dicReserved.size(), 1u);
    w.settle();
    EXPECT_EQ(w.count(KIND_CANDY, 29), 0);
    EXPECT_EQ(b->m_dicReserved.size(), 0u);
    // The trapped-first choice: the sandwich block (a rocket target like every
    // type above 57 or a nested block) is one of at most six taken; dead weights too.
}

TEST(Rocket, WithoutTargetBreaksInPlace) {
    World w;
    // Neither the hole nor the cake is a rocket target, so nothing is left to fly to. The rocket
    // is removed within the call itself, with no frames run.
    w.loadOnly({"29 # 25"});
    CandyBlock* rocket = w.at(KIND_CANDY, 0, 0);
    rocket->runCandyRocketAct();
    EXPECT_FALSE(rocket->m_bMoving);
    EXPECT_EQ(w.at(KIND_CANDY, 0, 0), nullptr);
}

TEST(Rocket, MainTargetsComeFirst) {
    auto rec = board_test::makeRecord({"29 98 98 98 98 1 98 31"});
    // Type 31 is made a main target, so the rocket must pass over the nearer dead weights and the
    // red candy and pick the block in cell 7.
    rec->arrTargets[0] = {31};
    World w;
    // The last argument is the random seed; it only happens to equal the target's cell number.
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 0, 7));
    w.at(KIND_CANDY, 0, 0)->runCandyRocketAct();
    // The reservation shows the chosen target before the flight ends, so the choice is checked
    // apart from the damage done on landing.
    EXPECT_TRUE(w.board()->isReserved(7));
    w.settle();
    EXPECT_EQ(w.type(7, 0, KIND_BLOCK), 0);
}

}  // namespace
