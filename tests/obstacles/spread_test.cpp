// Obstacles that change other cells: chocolate spreading after a move, bees
// trapping their neighbours, pinatas bursting and splitters throwing halves.

#include <set>

#include "tests/obstacles/obstacle_world.hpp"

using obstacle_test::playerMove;
using obstacle_test::World;

namespace {

// Chocolate at (0, 0); its neighbours up (0, 1) and right (1, 0) are plain.
const std::vector<std::string> kChocolate = {"98 98 98", "2 98 98", "97 1 98"};

struct SpreadCase {
    const char* name;
    int wallRight00, wallTop00;  // walls on the chocolate's cell (0: none)
    bool maskUp;                 // a mask over the upper neighbour
    int spreadCol, spreadRow;    // where the chocolate goes (-1: nowhere)
};

const SpreadCase kSpread[] = {
    {"up comes before right", 0, 0, false, 0, 1},
    {"a top wall closes the upper side", 0, 43, false, 1, 0},
    {"a masked candy is not taken", 0, 0, true, 1, 0},
    {"walls on both sides: no spread", 42, 43, false, -1, -1},
};

class Chocolate : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(Chocolate, SpreadsToTheFirstFreeNeighbour) {
    const SpreadCase& c = GetParam();
    auto rec = board_test::makeRecord(kChocolate);
    if (c.wallRight00) rec->nWallRight[0][0] = c.wallRight00;
    if (c.wallTop00) rec->nWallTop[0][0] = c.wallTop00;
    if (c.maskUp) rec->nMasks[0][1] = 48;
    World w;
    w.load(std::move(rec));
    playerMove(w);
    EXPECT_EQ(w.count(KIND_BLOCK, 97), c.spreadCol < 0 ? 1 : 2) << c.name;
    if (c.spreadCol >= 0) {
        EXPECT_EQ(w.type(c.spreadCol, c.spreadRow, KIND_BLOCK), 97) << c.name;
        EXPECT_EQ(w.at(KIND_CANDY, c.spreadCol, c.spreadRow), nullptr) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Chocolate, ::testing::ValuesIn(kSpread),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Chocolate, OneCellPerMoveAndNoneAfterAHit) {
    World w;
    w.load(kChocolate);
    GameBoard* b = w.board();
    playerMove(w);
    EXPECT_EQ(w.count(KIND_BLOCK, 97), 2);
    // A move that hit chocolate: no spread, and the flag is spent.
    b->m_bChocolateHit = true;
    playerMove(w);
    EXPECT_EQ(w.count(KIND_BLOCK, 97), 2);
    EXPECT_FALSE(b->m_bChocolateHit);
    playerMove(w);
    EXPECT_EQ(w.count(KIND_BLOCK, 97), 3);
    EXPECT_EQ(w.type(1, 0, KIND_BLOCK), 97);
    // Only dead weights are left around: nothing more to take.
    playerMove(w);
    EXPECT_EQ(w.count(KIND_BLOCK, 97), 3);
    // Hitting a chocolate sets the flag.
    b->deleteCandy(w.at(KIND_BLOCK, 0, 0), 0, true);
    EXPECT_TRUE(b->m_bChocolateHit);
    w.settle();
}

TEST(Bees, TrapTheirNeighboursAcrossWallsOnce) {
    auto rec = board_test::makeRecord({"1 2 3", "4 102 5", "2 3 98"});
    rec->nBees[1][1] = 1;
    rec->nWallRight[1][1] = 42;  // between the bee and (2, 1)
    World w;
    w.load(std::move(rec));
    EXPECT_EQ(w.count(KIND_MASK, 48), 7) << obstacle_test::gridText(KIND_MASK);
    EXPECT_EQ(w.type(2, 1, KIND_MASK), 48) << "walls do not stop bees";
    EXPECT_EQ(w.type(2, 0, KIND_MASK), 0) << "a dead weight is not trapped";
    EXPECT_FALSE(w.at(KIND_BEE, 1, 1)->m_bBeeReady);
    // Ticks later the bee does nothing more.
    w.frames(120);
    EXPECT_EQ(w.count(KIND_MASK, 48), 7);
    EXPECT_EQ(w.count(KIND_MASK, 49), 0);
}

struct PinataCase {
    const char* name;
    std::vector<std::string> rows;  // the pinata is the 6x at (1, 1)
    int madeYellow;                 // candies of type 2 once the pieces landed
};

const PinataCase kPinata[] = {
    {"three targets", {"1 3 98", "98 63 98", "5 98 98"}, 3},
    {"seven targets: five are taken", {"1 3 4 6", "5 63 98 1", "3 6 98 4"}, 5},
    {"yellow candies are no targets", {"2 98 98", "98 63 98", "98 98 98"}, 1},
    {"not the third stage: no burst", {"1 3 98", "98 61 98", "5 98 98"}, 0},
};

class Pinata : public ::testing::TestWithParam<PinataCase> {};

TEST_P(Pinata, BurstsIntoItsColour) {
    const PinataCase& c = GetParam();
    World w;
    w.load(c.rows);
    GameBoard* b = w.board();
    CandyBlock* pinata = w.at(KIND_BLOCK, 1, 1);
    ASSERT_NE(pinata, nullptr);
    EXPECT_EQ(pinata->m_nBurstCount, 5);
    b->deleteCandy(pinata, 0, true);
    w.frames(60);  // the pieces land at 0.8 s, the board waits 1.5 s
    EXPECT_EQ(w.count(KIND_CANDY, 2), c.madeYellow) << c.name << ": " << obstacle_test::gridText(KIND_CANDY);
    w.settle();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Pinata, ::testing::ValuesIn(kPinata),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// 7 x 7 of dead weights with plain candies inside and outside the splitter's
// rectangle, columns 2..4 of rows 3..5.
std::unique_ptr<LevelRecord> splitterBoard(int splitter, std::vector<int> rect) {
    auto rec = board_test::makeRecord({
        "98 98 98 98 98 98 98", "98 98 98 98 3 98 98", "98 98 98 5 98 98 98", "98 98 1 98 98 98 98",
        "98 98 98 98 98 98 98", "98 4 98 98 98 98 98", std::to_string(splitter) + " 98 98 98 98 1 98"});
    rec->arrTargets[2] = std::move(rect);
    rec->arrTargets[1] = {2, 3, 4, 5};
    return rec;
}

struct SplitCase {
    const char* name;
    int splitter;
    std::vector<int> rect;  // list 2
    int halves;
    bool inside;  // both halves inside columns 2..4, rows 3..5 (else anywhere)
};

const SplitCase kSplit[] = {
    {"halves land inside the rectangle", 96, {2, 3, 4, 5}, 2, true},
    {"type 95 reads list 1", 95, {}, 2, true},
    {"no free cell inside: anywhere", 96, {0, 6, 1, 6}, 2, false},
    {"an incomplete rectangle counts as none", 96, {2, 3, 4}, 2, false},
    {"the smallest splitter just goes", 94, {2, 3, 4, 5}, 0, false},
};

class Splitter : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitter, ThrowsTwoHalves) {
    const SplitCase& c = GetParam();
    World w;
    w.load(splitterBoard(c.splitter, c.rect));
    GameBoard* b = w.board();
    CandyBlock* splitter = w.at(KIND_CANDY, 0, 0);
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->m_nType, c.splitter);
    b->deleteCandy(splitter, 0, true);
    w.frames(50);  // 0.8 s flight
    std::set<int> landed;
    for (auto& [cell, p] : g_pObjects[KIND_CANDY].entries())
        if (p->m_nType == c.splitter - 1 && cell != 0) landed.insert(cell);
    EXPECT_EQ(static_cast<int>(landed.size()), c.halves) << c.name << ": " << obstacle_test::gridText(KIND_CANDY);
    for (int cell : landed) {
        const bool in = cellCol(cell) >= 2 && cellCol(cell) <= 4 && cellRow(cell) >= 3 && cellRow(cell) <= 5;
        if (c.inside) { EXPECT_TRUE(in) << c.name << ": half at " << cell; }
        EXPECT_FALSE(b->isReserved(cell)) << "the landing frees the cell";
    }
    w.settle();
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Splitter, ::testing::ValuesIn(kSplit),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
