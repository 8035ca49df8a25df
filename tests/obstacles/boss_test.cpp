// The snow boss: marking one move ahead, acting on the marked cells that are
// still free plain candies, defended cells, periods 1..3, landing checks and
// the deletion bookkeeping of marked cells.

#include "tests/obstacles/obstacle_world.hpp"

using obstacle_test::playerMove;
using obstacle_test::World;

namespace {

// Plain candies without a match.
const std::vector<std::string> kPlain = {"1 2 3", "4 5 6", "2 3 1"};

// Countdown and period start equal, so a period of 2 reaches 1, the marking state, after one move
// and acts on the second.
void makeBoss(GameBoard* b, int period, int targets, std::vector<std::string> types = {"48"}) {
    b->m_nBossPeriod = b->m_nBossCountdown = period;
    b->m_nBossTargetCount = targets;
    b->m_arrBossTypes = std::move(types);
}

int rings(GameBoard* b) {
    int n = 0;
    for (auto& child : b->getChildren())
        if (child->getName() == "spCircleInSnow") ++n;
    return n;
}

// Expected state once a move has settled; masks is the total on the board, so it carries over from
// earlier moves.
struct BossState {
    int countdown, marked, masks;
};

struct BossCase {
    const char* name;
    int period;
    int defendAtMove;  // the move (1-based) in which the player clears the marked cells; 0: never
    std::vector<BossState> afterMoves;
};

// Traced for period 2: move 1 leaves countdown 1 with one mark; move 2 throws one mask and resets
// the countdown to 2, with the struck cell still listed; move 3 marks two cells while the mask
// stays. In the defended row, move 3 clears the marked cell, so no mask appears and the next round
// marks one cell again.
const BossCase kBoss[] = {
    {"period 1 acts every move and never marks", 1, 0, {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}}},
    {"period 2 marks, acts, marks two", 2, 0, {{1, 1, 0}, {2, 1, 1}, {1, 2, 1}}},
    {"period 3: one mark, a hit, then two marks", 3, 0, {{2, 0, 0}, {1, 1, 0}, {3, 1, 1}, {2, 1, 1}, {1, 2, 1}}},
    {"period 3 defended: nothing thrown, one mark again", 3, 3,
     {{2, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 0, 0}, {1, 1, 0}}},
};

class BossCycle : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossCycle, MarksAndActs) {
    const BossCase& c = GetParam();
    World w;
    w.load(kPlain);
    GameBoard* b = w.board();
    // The target count of 4 is above the marks in every row, so the table's one and two marks come
    // from the boss's own progression.
    makeBoss(b, c.period, 4);
    for (size_t m = 0; m < c.afterMoves.size(); ++m) {
        const int move = static_cast<int>(m) + 1;
        std::vector<int> cleared;
        // Takes a copy of the cells marked by the previous move, since the list itself changes
        // while this move runs.
        if (move == c.defendAtMove) cleared = b->m_arrBossCells;
        playerMove(w, cleared);
        const BossState& s = c.afterMoves[m];
        EXPECT_EQ(b->m_nBossCountdown, s.countdown) << c.name << ", move " << move;
        EXPECT_EQ(static_cast<int>(b->m_arrBossCells.size()), s.marked) << c.name << ", move " << move;
        // Settled means the thrown pieces have landed.
        EXPECT_EQ(w.count(KIND_MASK, 48), s.masks) << c.name << ", move " << move;
        // Cells stay listed after the boss has acted, but their rings are gone, so rings are
        // expected only at countdown 1.
        EXPECT_EQ(rings(b), b->m_nBossCountdown == 1 ? s.marked : 0) << c.name << ", move " << move;
        for (int cell : b->m_arrBossCells)
            if (b->m_nBossCountdown == 1) { EXPECT_NE(b->getChildByTag(500000 + cell), nullptr); }
    }
}

// The suffix uses the index because the case names contain spaces and punctuation, which
// GoogleTest doesn't accept in test names.
INSTANTIATE_TEST_SUITE_P(Obstacles, BossCycle, ::testing::ValuesIn(kBoss),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Boss, TheBoardIsNotSettledWhilePiecesFly) {
    World w;
    w.load(kPlain);
    GameBoard* b = w.board();
    makeBoss(b, 2, 1);
    playerMove(w);
    ASSERT_EQ(b->m_arrBossCells.size(), 1u);
    const int cell = b->m_arrBossCells[0];
    // Starts the second move by hand with no cleared cells, so the test can stop after two frames,
    // while the piece is still flying.
    b->m_arrClearedCells.clear();
    b->m_nMoveState = MOVE_STATE_PLAYER;
    w.frames(2);
    EXPECT_FALSE(b->isSettled());
    EXPECT_EQ(w.type(cellCol(cell), cellRow(cell), KIND_MASK), 0) << "still in the air";
    w.settle();
    EXPECT_EQ(w.type(cellCol(cell), cellRow(cell), KIND_MASK), 48);
}

TEST(Boss, NothingToThrowWithoutUsableTypes) {
    World w;
    w.load(kPlain);
    GameBoard* b = w.board();
    makeBoss(b, 2, 3, {});
    // Two moves are needed: the first marks, the second is the one that would throw.
    playerMove(w);
    playerMove(w);
    EXPECT_EQ(w.count(KIND_MASK, 48), 0);
    makeBoss(b, 2, 3, {"x", "-4", "500", "44"});  // no piece, or a cover
    playerMove(w);
    playerMove(w);
    EXPECT_EQ(w.count(KIND_MASK, 48), 0);
    EXPECT_EQ(g_pObjects[KIND_COVER].size(), 0);
}

TEST(Boss, DeletingAMarkedCellOutsideAMoveDropsItsMark) {
    World w;
    w.load(kPlain);
    GameBoard* b = w.board();
    makeBoss(b, 2, 1);
    playerMove(w);
    ASSERT_EQ(b->m_arrBossCells.size(), 1u);
    const int cell = b->m_arrBossCells[0];
    // Called directly, with no frame run before the checks, so the mark and its ring, tagged
    // 500000 plus the cell, must both go within deleteCandy itself.
    b->deleteCandy(b->getObject(KIND_CANDY, cell), 0, true);
    EXPECT_TRUE(b->m_arrBossCells.empty());
    EXPECT_EQ(b->getChildByTag(500000 + cell), nullptr);
    w.settle();
}

struct LandCase {
    const char* name;
    int thrown;
    int special;    // the candy's special state before the landing
    int maskType;   // mask already on the cell (0: none)
    int candyAfter, blockAfter, maskAfter;
};

// The cell starts with candy 5, and 0 in an after column means nothing of that kind is there. The
// mask column leaves out the second throw, which matters only for the re-typed candy.
const LandCase kLand[] = {
    {"a mask traps the candy", 48, 0, 0, 5, 0, 48},
    {"a candy type re-types it", 3, 0, 0, 3, 0, 0},
    {"chocolate takes its place", 97, 0, 0, 0, 97, 0},
    {"a special is left alone", 48, SPECIAL_ROW, 0, 5, 0, 0},
    {"a trapped candy is left alone", 3, 0, 48, 5, 0, 48},
};

TEST(Boss, LandingChecksTheCellAgain) {
    for (const LandCase& c : kLand) {
        World w;
        w.load(kPlain);
        GameBoard* b = w.board();
        const int cell = cellIndex(1, 1);  // the 5
        if (c.special) b->getObject(KIND_CANDY, cell)->m_nSpecial = c.special;
        if (c.maskType) b->createObject(KIND_MASK, c.maskType, cell);
        b->cameFlyCandyInSnowBoss(cell, c.thrown);
        // A second piece on the same cell sees what the first left.
        b->cameFlyCandyInSnowBoss(cell, 48);
        EXPECT_EQ(w.type(1, 1, KIND_CANDY), c.candyAfter) << c.name;
        EXPECT_EQ(w.type(1, 1, KIND_BLOCK), c.blockAfter) << c.name;
        // After a 3 lands on a plain candy, the cell still holds a free candy, so the second throw
        // puts mask 48 on it. In the other rows, a mask, chocolate or a special already keeps the
        // second piece from changing anything.
        const int maskAfter = c.thrown == 3 && !c.maskType && !c.special ? 48 : c.maskAfter;
        EXPECT_EQ(w.type(1, 1, KIND_MASK), maskAfter) << c.name;
        EXPECT_EQ(w.driver.checkInvariants(), "") << c.name;
    }
}

}  // namespace

namespace {

// With period 3, the first move leaves countdown 2 and an empty list, and the second leaves
// countdown 1 and one cell. The search is for exact text, so key order and spacing in the dump
// matter too.
TEST(Boss, TheSimulatorDumpShowsTheMarks) {
    World w;
    w.load(kPlain);
    GameBoard* b = w.board();
    makeBoss(b, 3, 1);
    playerMove(w);
    EXPECT_NE(w.driver.dumpJson(0, 0, 0).find("\"boss_cells\": [], \"boss_countdown\": 2"), std::string::npos);
    playerMove(w);
    ASSERT_EQ(b->m_arrBossCells.size(), 1u);
    const std::string marks = "\"boss_cells\": [" + std::to_string(b->m_arrBossCells[0]) + "], \"boss_countdown\": 1";
    EXPECT_NE(w.driver.dumpJson(0, 0, 0).find(marks), std::string::npos) << w.driver.dumpJson(0, 0, 0);
}

}  // namespace
