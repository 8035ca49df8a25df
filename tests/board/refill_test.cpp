// Refill: fall paths and their timing (exact, on the manual clock), the wait
// rule for pieces sharing cells, diagonal sources, channels and spawn points,
// cakes, the initial fill and conveyors.

#include <cmath>

#include "tests/board/board_world.hpp"

using board_test::FakeScreen;
using board_test::World;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Frames until `done` holds, at most `limit`; -1 when it never does.
template <class F>
int framesUntil(World& w, F done, int limit = 600) {
    for (int n = 0; n <= limit; ++n) {
        if (done()) return n;
        w.frames(1);
    }
    return -1;
}

TEST(Refill, FallPathTimingAndBounce) {
    // Five cells with duration 0.55: steps of 0.65, 0.6, 0.45, 0.4, 0.35 s,
    // then 48 units up in 0.213 s and down in 0.213 s: 2.876 s in all.
    World w;
    w.load({"98 98"});
    CandyBlock* p = w.at(KIND_CANDY, 0, 0);
    const std::vector<int> path{cellIndex(0, 4), cellIndex(0, 3), cellIndex(0, 2), cellIndex(0, 1), cellIndex(0, 0)};
    p->setPosition(eng::Vec2(0, 4 * 128));
    p->go(cellIndex(0, 0), 0.55f, true, &path);
    EXPECT_TRUE(p->m_bMoving);
    w.frames(159);  // 2.65 s: rising in the bounce
    EXPECT_GT(p->getPositionY(), 40.0f);
    w.frames(1);    // 2.667 s: just past the top at 2.663 s
    EXPECT_NEAR(p->getPositionY(), 48.0f, 0.5f);
    w.frames(12);   // 2.867 s: still moving
    EXPECT_TRUE(p->m_bMoving);
    w.frames(1);    // 2.883 s: arrived at 2.876 s
    EXPECT_FALSE(p->m_bMoving);
    EXPECT_EQ(p->getPosition(), eng::Vec2(0, 0));
}

TEST(Refill, OneCellPathHasNoBounce) {
    World w;
    w.load({"98 98"});
    CandyBlock* p = w.at(KIND_CANDY, 0, 0);
    const std::vector<int> path{cellIndex(0, 0)};
    // duration + 0.1 s eased in, then a bounce of height 0 lasting 2 x 0.013 s.
    p->go(cellIndex(0, 0), 0.3f, true, &path);
    w.frames(25);  // 0.417 s
    EXPECT_TRUE(p->m_bMoving);
    EXPECT_EQ(p->getPosition(), eng::Vec2(0, 0));
    w.frames(1);  // 0.433 s: arrived at 0.426 s
    EXPECT_FALSE(p->m_bMoving);
}

TEST(Refill, NewPiecesBehindNewPiecesWait) {
    // A column of four with the lower three emptied at once: the top piece
    // falls three cells and three new pieces follow through the spawn cell.
    // Each new piece behind a new one waits the 0.01 s gap of a same-way
    // entry plus 0.1 s: the new pieces start 0, 0.11 and 0.22 s after the
    // refill tick, stand 0.2 s in the spawn cell above the board (drawn only
    // below the board's top edge, so nothing of them shows) and are inside
    // the board no sooner than one path entry after their start.
    World w;
    w.load({"98", "98", "98", "98"});
    GameBoard* b = w.board();
    CandyBlock* top = w.at(KIND_CANDY, 0, 3);
    for (int r = 0; r < 3; ++r) b->deleteCandy(w.at(KIND_CANDY, 0, r), 0, true);
    ASSERT_GE(framesUntil(w, [&] { return w.at(KIND_CANDY, 0, 0) != nullptr; }), 0);
    EXPECT_EQ(w.at(KIND_CANDY, 0, 0), top);
    CandyBlock* fresh[3] = {w.at(KIND_CANDY, 0, 1), w.at(KIND_CANDY, 0, 2), w.at(KIND_CANDY, 0, 3)};
    const float entry = CandyBlock::pathEntryTime(0.1f);
    EXPECT_NEAR(entry, 0.39f, 0.01f);  // 0.2 s standing in the spawn cell, 0.19 s to the top cell
    const float starts[3] = {0, 0.11f, 0.22f};
    const float edge = 4 * CELL_SIZE;  // the top edge of row 3, the board's top row
    for (CandyBlock* p : fresh) ASSERT_NE(p, nullptr);
    // The first moment each piece shows below the edge, and is wholly inside.
    float shows[3] = {-1, -1, -1}, inside[3] = {-1, -1, -1};
    for (int f = 1; f <= 60; ++f) {
        w.frames(1);
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(fresh[k]->isVisible());
            const float y = fresh[k]->getPositionY();
            if (shows[k] < 0 && y < edge - 0.01f) shows[k] = f * FRAME;
            if (inside[k] < 0 && y <= 3 * CELL_SIZE + 0.01f) inside[k] = f * FRAME;
        }
    }
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(shows[k], starts[k] + 0.2f, 1.5f * FRAME);
        EXPECT_GE(inside[k], starts[k] + entry - 1.5f * FRAME) << "no sooner than one path entry";
        EXPECT_GT(inside[k], 0) << "inside within a second";
    }
    w.settle();
}

struct SourceCase {
    const char* name;
    std::vector<std::string> rows;
    int clearCol, clearRow;
    int fromCol, fromRow;  // where the piece that fills the cell came from; -1: a new piece
    std::vector<std::pair<int, int>> wallsRight;
};

const SourceCase kSources[] = {
    {"straight from above", {"98 98 98", "98 98 98"}, 1, 0, 1, 1},
    {"under a block: from above-left", {"98 98 98", "98 31 98", "98 98 98"}, 1, 0, 0, 1},
    {"under a block, above-left closed by walls: from above-right", {"98 98 98", "98 31 98", "98 98 98"}, 1, 0, 2, 1,
     {{cellIndex(0, 0), 42}, {cellIndex(0, 1), 42}}},
    {"through a channel hole", {"98", "~", "98"}, 0, 0, 0, 2},
    {"below a plain hole: a spawn point", {"98", "#", "98"}, 0, 0, -1, -1},
};

class SourceTable : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceTable, WhoFillsTheCell) {
    const SourceCase& c = GetParam();
    auto rec = board_test::makeRecord(c.rows);
    for (auto [cell, t] : c.wallsRight) rec->nWallRight[cellCol(cell)][cellRow(cell)] = t;
    World w;
    w.load(std::move(rec));
    CandyBlock* from = c.fromCol >= 0 ? w.at(KIND_CANDY, c.fromCol, c.fromRow) : nullptr;
    // For a spawn point: every other piece stays where it is.
    std::vector<std::pair<int, CandyBlock*>> others;
    for (auto& [k, p] : g_pObjects[KIND_CANDY].entries())
        if (k != cellIndex(c.clearCol, c.clearRow)) others.emplace_back(k, p.get());
    w.board()->deleteCandy(w.at(KIND_CANDY, c.clearCol, c.clearRow), 0, true);
    w.settle();
    CandyBlock* now = w.at(KIND_CANDY, c.clearCol, c.clearRow);
    ASSERT_NE(now, nullptr) << c.name;
    if (from) {
        EXPECT_EQ(now, from) << c.name;
    } else {
        for (auto [k, p] : others) EXPECT_EQ(w.board()->getObject(KIND_CANDY, k), p) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, SourceTable, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Refill, APieceHitWhileWaitingToFallLeavesTheBoard) {
    // The new piece for the top cell waits 0.22 s before its fall starts; hit
    // in that wait it must not come back into its cell when the wait ends
    // (it once did: registered there while it flew to its goal, and after).
    World w;
    FakeScreen screen;  // dead weights are the goal: a hit one flies to the panel
    screen.goals = {98};
    screen.required = {10};
    screen.collected = {0};
    GameBoard::setGameScreen(&screen);
    w.load({"98", "98", "98", "98"});
    GameBoard* b = w.board();
    for (int r = 0; r < 3; ++r) b->deleteCandy(w.at(KIND_CANDY, 0, r), 0, true);
    ASSERT_GE(framesUntil(w, [&] { return w.at(KIND_CANDY, 0, 0) != nullptr; }), 0);
    eng::Ref<CandyBlock> waiting(w.at(KIND_CANDY, 0, 3));
    ASSERT_TRUE(waiting && waiting->m_bMoving);
    EXPECT_TRUE(b->deleteCandy(waiting.get(), 0, true));
    w.frames(90);
    EXPECT_NE(w.at(KIND_CANDY, 0, 3), waiting.get());
    w.settle();
}

TEST(Refill, CakeLevelSpawnsCakesThatStopOnTheBottomCell) {
    auto rec = board_test::makeRecord({"98", "98", "98"});
    rec->nBottom[0][1] = 1;
    World w;
    FakeScreen screen;
    screen.goals = {25};
    screen.required = {1};
    screen.collected = {0};
    GameBoard::setGameScreen(&screen);
    w.load(std::move(rec), 1);
    EXPECT_EQ(w.board()->m_nCakeLimit, 4);  // a cake level that places no cake
    GameBoard* b = w.board();
    for (int r = 0; r < 3; ++r) b->deleteCandy(w.at(KIND_CANDY, 0, r), 0, true);
    ASSERT_GE(framesUntil(w, [&] { return w.at(KIND_CANDY, 0, 1) != nullptr; }), 0);
    EXPECT_EQ(w.type(0, 1), 25);  // stopped on the bottom cell, not at row 0
    EXPECT_EQ(w.at(KIND_CANDY, 0, 0), nullptr);
    EXPECT_EQ(w.count(KIND_CANDY, 25), 1);  // one cake is all the goal still needs
    w.settle();
    EXPECT_EQ(screen.collected[0], 1);  // it left the board and was counted
}

TEST(Refill, InitialFillHasNoRandomMatchAndAMove) {
    std::vector<std::string> rows(9, ". . . . . . . . .");
    for (long seed = 1; seed <= 20; ++seed) {
        auto rec = board_test::makeRecord(rows, 1);
        for (int t = 0; t < 6; ++t) rec->nColorWeights[t] = 10;
        World w;
        ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 0, seed));
        GameBoard* b = w.board();
        EXPECT_EQ(b->getEqualCenterCandy(), nullptr) << "seed " << seed;
        bool move = false;
        for (int i = 0; i < CELL_COUNT && !move; ++i)
            for (int d = DIR_UP; d <= DIR_RIGHT; ++d) move = move || b->canSwapCandy(i, d) > 0;
        EXPECT_TRUE(move) << "seed " << seed;
    }
}

TEST(Refill, InitialFillStopsWhenNoMoveCanExist) {
    // Every cell authored and no move, or too few cells for any move: the
    // level starts anyway instead of reshuffling for ever.
    {
        World a;
        a.load({"1 2 3", "4 5 6"});
        EXPECT_EQ(a.type(0, 1), 1);
    }
    {
        World b;
        b.load({". #", "# #"}, 1);
        EXPECT_NE(b.type(0, 1), 0);
    }
}

TEST(Conveyor, BeltOfThreeShiftsAndWraps) {
    auto rec = board_test::makeRecord({"98 98 98 98"});
    for (int c = 0; c < 3; ++c) rec->nConveyor[c][0] = 0;  // to the right
    rec->nConveyorInOut[0][0] = 0;  // start, pointing along the belt
    rec->nConveyorInOut[2][0] = 2;  // end
    World w;
    w.load(std::move(rec));
    GameBoard* b = w.board();
    ASSERT_EQ(b->m_arrConveyor, (std::vector<int>{0, 2}));
    CandyBlock* p0 = w.at(KIND_CANDY, 0, 0);
    CandyBlock* p1 = w.at(KIND_CANDY, 1, 0);
    CandyBlock* p2 = w.at(KIND_CANDY, 2, 0);
    CandyBlock* p3 = w.at(KIND_CANDY, 3, 0);
    b->processConveyor();
    EXPECT_EQ(w.at(KIND_CANDY, 1, 0), p0);
    EXPECT_EQ(w.at(KIND_CANDY, 2, 0), p1);
    EXPECT_EQ(w.at(KIND_CANDY, 0, 0), p2);
    EXPECT_EQ(w.at(KIND_CANDY, 3, 0), p3);  // off the belt
    w.settle();
    EXPECT_EQ(p2->getPosition(), eng::Vec2(0, 0));
}

}  // namespace

namespace {

// Each colour comes in proportion to its weight: equal weights give every
// colour, the last one included, its share.
TEST(Refill, NewCandiesFollowTheColourWeights) {
    World w;
    auto rec = board_test::makeRecord({"98 98"});
    for (int& weight : rec->nColorWeights) weight = 0;
    const int weights[6] = {1, 1, 1, 1, 1, 0};
    for (int i = 0; i < 6; ++i) rec->nColorWeights[i] = weights[i];
    w.load(std::move(rec));
    srand48(3);
    int counts[7] = {};
    const int draws = 5000;
    for (int i = 0; i < draws; ++i) {
        const int type = w.board()->getCandyIndex();
        ASSERT_GE(type, 1);
        ASSERT_LE(type, 6);
        ++counts[type];
    }
    for (int type = 1; type <= 5; ++type) EXPECT_NEAR(counts[type], draws / 5, draws / 25) << "type " << type;
    EXPECT_EQ(counts[6], 0);
}

}  // namespace
