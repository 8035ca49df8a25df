// Swap input: the drag threshold, directions, what canSwapCandy answers for
// each kind of pair, and that only real swaps count as moves.

#include "tests/board/board_world.hpp"

using board_test::FakeScreen;
using board_test::World;
using board_test::withSpareMove;

namespace {

// One row of the table. The strings in rows run from the top down, so the last one is board row 0
// and a drag down goes to row - 1.
struct SwapCase {
    const char* name;
    std::vector<std::string> rows;
    int col, row, dir;
    int result;  // what canSwapCandy answers
    int moves;   // moves counted on the game screen
    // Cells are numbered row * 11 + col: 12 is (1,1), 11 is (0,1) and 1 is (1,0). A case that
    // leaves these lists out gets them empty.
    std::vector<std::pair<int, int>> masks, lockBacks, wallsRight, wallsTop;  // (cell, type)
};

// In "match at the target cell" the 1 at (1,1) goes down between two others, and row 0 becomes 1 1
// 1. In "only the piece coming back matches" the dragged 2 lines up with nothing, but the 1 it
// displaces rises to (0,1) and completes row 1. The 98s are filler that forms no line, even three
// in a row. A wall belongs to one cell but blocks the pair from both sides: the right wall of cell
// 11 stops (0,1) going right and (1,1) going left.
const SwapCase kCases[] = {
    {"no match: swap and back, no move", {"1 2 98", "98 98 1"}, 0, 1, DIR_RIGHT, SWAP_NO_MATCH, 0},
    {"match at the target cell", {"98 1 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_MATCH_AT_TARGET, 1},
    {"only the piece coming back matches", {"2 1 1", "1 98 98"}, 0, 1, DIR_DOWN, SWAP_MATCH_AT_SOURCE, 1},
    {"row and column candies combine without a line", {"7 11 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_SPECIAL_COMBO, 1},
    {"striped and cross combine", {"7 12 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_SPECIAL_COMBO, 1},
    {"two crosses combine", {"9 12 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_SPECIAL_COMBO, 1},
    {"colour wipe with a candy", {"30 2 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_SPECIAL_COMBO, 1},
    {"candy dragged onto a colour wipe", {"2 30 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_SPECIAL_COMBO, 1},
    {"colour wipe with a cake is an ordinary swap", {"30 25 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_NO_MATCH, 0},
    {"off the left edge", {"1 98", "98 98"}, 0, 0, DIR_LEFT, SWAP_REFUSED, 0},
    {"towards a hole", {"1 # 98", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_REFUSED, 0},
    {"under a mask", {"98 1 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_REFUSED, 0, {{12, 48}}},
    {"target under a mask", {"98 1 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_REFUSED, 0, {{1, 48}}},
    {"on a lock back", {"98 1 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_REFUSED, 0, {}, {{12, 51}}},
    {"a block never moves", {"98 31 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_REFUSED, 0},
    {"right wall refuses dragging right", {"2 1 1", "98 98 98"}, 0, 1, DIR_RIGHT, SWAP_REFUSED, 0, {}, {}, {{11, 38}}},
    {"right wall refuses dragging left", {"1 2 98", "98 1 1"}, 1, 1, DIR_LEFT, SWAP_REFUSED, 0, {}, {}, {{11, 38}}},
    {"top wall refuses dragging up", {"98 1 98 98", "2 98 98 98", "98 1 1 98"}, 0, 1, DIR_UP, SWAP_REFUSED, 0, {}, {}, {},
     {{11, 39}}},
    {"top wall refuses dragging down", {"98 1 98 98", "1 2 1 98"}, 1, 1, DIR_DOWN, SWAP_REFUSED, 0, {}, {}, {}, {{1, 39}}},
};

class SwapTable : public ::testing::TestWithParam<SwapCase> {};

// Masks, lock backs and walls are written into the record before it is moved into the world, since
// the board is built from it there. The game screen is set before loading too, so that it is in
// place when the swap is made.
TEST_P(SwapTable, AnswerAndMoves) {
    const SwapCase& c = GetParam();
    auto rec = board_test::makeRecord(withSpareMove(c.rows));
    for (auto [cell, t] : c.masks) rec->nMasks[cellCol(cell)][cellRow(cell)] = t;
    for (auto [cell, t] : c.lockBacks) rec->nLockBack[0][cellCol(cell)][cellRow(cell)] = t;
    if (!c.lockBacks.empty()) rec->nLockBackCount = 1;
    for (auto [cell, t] : c.wallsRight) rec->nWallRight[cellCol(cell)][cellRow(cell)] = t;
    for (auto [cell, t] : c.wallsTop) rec->nWallTop[cellCol(cell)][cellRow(cell)] = t;
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    w.load(std::move(rec));
    EXPECT_EQ(w.swap(c.col, c.row, c.dir), c.result) << c.name;
    // Moves are compared only once the board is at rest, so a swap that goes back has had its time
    // to be counted wrongly.
    w.settle();
    EXPECT_EQ(screen.moves, c.moves) << c.name;
}

// Cases are named by index because gtest allows only letters, digits and underscores in these
// names, and the table's names have spaces.
INSTANTIATE_TEST_SUITE_P(Board, SwapTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Cells are 128 units wide, so (64, 64) is the centre of cell (0,0). A result of -2 means that no
// swap has been tried yet.
TEST(SwapInput, DragThresholdAndDiagonal) {
    World w;
    w.load(withSpareMove({"98 1 98 98", "1 2 1 98"}));
    GameBoard* b = w.board();
    b->touchBeganAt(eng::Vec2(64, 64));
    ASSERT_TRUE(b->m_pSelected);
    b->touchMovedAt(eng::Vec2(64 + 40, 64 + 40));  // perfectly diagonal: cancelled
    EXPECT_FALSE(b->m_pSelected);
    EXPECT_EQ(b->m_nLastSwapResult, -2);

    const eng::Vec2 centre(1 * 128 + 64, 1 * 128 + 64);
    b->touchBeganAt(centre);
    ASSERT_TRUE(b->m_pSelected);
    b->touchMovedAt(centre + eng::Vec2(0, -29));  // 29 units: nothing yet
    EXPECT_EQ(b->m_nLastSwapResult, -2);
    // The distance is taken from where the touch began, not from the last move: this point is only
    // 1 unit past the previous one, yet it reaches the threshold.
    b->touchMovedAt(centre + eng::Vec2(0, -30));  // 30 units: the swap starts
    EXPECT_EQ(b->m_nLastSwapResult, SWAP_MATCH_AT_TARGET);
    w.settle();
}

TEST(SwapInput, EdgeOrHoleKeepsTheSelection) {
    World w;
    w.load(withSpareMove({"1 # 98", "98 98 98"}));
    GameBoard* b = w.board();
    // All three moves below belong to this one touch on (0,1); the last can only start a swap if
    // the first two left the selection alone.
    b->touchBeganAt(eng::Vec2(64, 128 + 64));
    b->touchMovedAt(eng::Vec2(64 - 40, 128 + 64));  // off the board
    EXPECT_TRUE(b->m_pSelected);
    b->touchMovedAt(eng::Vec2(64 + 40, 128 + 64));  // towards the hole
    EXPECT_TRUE(b->m_pSelected);
    b->touchMovedAt(eng::Vec2(64, 128 + 64 - 40));  // then down: a real neighbour
    // Only that a swap was tried matters here, so any answer other than -2 will do.
    EXPECT_NE(b->m_nLastSwapResult, -2);
}

// Tap a candy, then a neighbour: the two swap as if dragged. Anything else
// lets the first go.
TEST(SwapInput, TapTapSwapsNeighboursAndOtherTapsLetGo) {
    const std::vector<std::string> rows = {"98 1 98 98", "1 2 1 98"};  // (1,1) down makes three reds
    const auto centre = [](int col, int row) { return eng::Vec2(col * 128 + 64, row * 128 + 64); };
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> taps;  // cells tapped in order
        int moves;                               // swaps counted
    };
    // A tap that lets go does not choose the candy it lands on. In the far candy case the tap on
    // (3,0) only releases (1,1), so the third tap is a first choice again and nothing swaps.
    const Case cases[] = {
        {"tap, then the neighbour below: swap", {{1, 1}, {1, 0}}, 1},
        {"tap, then the neighbour the other way round", {{1, 0}, {1, 1}}, 1},
        {"the same candy twice lets it go; the neighbour is only chosen", {{1, 1}, {1, 1}, {1, 0}}, 0},
        {"a far candy lets it go", {{1, 1}, {3, 0}, {1, 0}}, 0},
        {"an empty spot lets it go", {{1, 1}, {6, 6}, {1, 0}}, 0},
        {"after a let-go, two fresh taps swap", {{1, 1}, {1, 1}, {1, 1}, {1, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        FakeScreen screen;
        GameBoard::setGameScreen(&screen);
        w.load(withSpareMove(rows));
        GameBoard* b = w.board();
        // Beginning and ending a touch without a move between them makes a tap; a frame passes
        // before the next one.
        for (auto [col, row] : c.taps) {
            b->touchBeganAt(centre(col, row));
            b->touchEndedAt();
            w.frames(1);
        }
        w.settle();
        EXPECT_EQ(screen.moves, c.moves);
        // The board class holds this pointer statically, and the screen is destroyed at the end of
        // each round, before the world declared ahead of it.
        GameBoard::setGameScreen(nullptr);
    }
}

TEST(SwapInput, ATapSelectionEndsWhenTheHighlightGoes) {
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    w.load(withSpareMove({"98 1 98 98", "1 2 1 98"}));
    GameBoard* b = w.board();
    b->touchBeganAt(eng::Vec2(128 + 64, 128 + 64));
    b->touchEndedAt();
    // The selection made by a tap has to outlive the touch, or the second tap would have nothing
    // to swap with.
    ASSERT_TRUE(b->m_pTapSelected);
    b->m_pHintRect->setVisible(false);  // as a booster does when it is used
    // This taps (1,0), the neighbour that would complete three in row 0; with the highlight hidden
    // it counts as a first tap, so no move is made.
    b->touchBeganAt(eng::Vec2(128 + 64, 64));
    b->touchEndedAt();
    w.settle();
    EXPECT_EQ(screen.moves, 0);
    GameBoard::setGameScreen(nullptr);
}

TEST(SwapInput, ARefusedSwapNudgesThePieceOnceAndBack) {
    auto rec = board_test::makeRecord(withSpareMove({"2 1 1", "98 98 98"}));
    rec->nWallRight[0][1] = 38;  // a wall right of (0,1)
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    w.load(std::move(rec));
    GameBoard* b = w.board();
    CandyBlock* piece = b->getObject(KIND_CANDY, 0, 1);
    ASSERT_TRUE(piece);
    // Kept before any touch, so both the direction of the push and the exact return can be
    // measured against it.
    const eng::Vec2 home = piece->getPosition();
    b->touchBeganAt(eng::Vec2(64, 128 + 64));
    b->touchMovedAt(eng::Vec2(64 + 40, 128 + 64));
    EXPECT_EQ(b->m_nLastSwapResult, SWAP_REFUSED);
    // Three frames catch the piece on its way out; the twenty further on give it time to come
    // home.
    w.frames(3);
    EXPECT_GT(piece->getPositionX(), home.x) << "pushed towards the wall";
    b->touchMovedAt(eng::Vec2(64 + 50, 128 + 64));  // the same drag goes on: no second push
    w.frames(20);
    EXPECT_EQ(piece->getPosition(), home);
    // Being home is not enough: an action still running could move the piece again.
    EXPECT_EQ(piece->getNumberOfRunningActions(), 0u);
    // Off the board's edge: a nudge too, and the selection stays for another direction.
    b->touchEndedAt();
    // A new touch starts a new drag, so the piece may be pushed again, this time to the left.
    b->touchBeganAt(eng::Vec2(64, 128 + 64));
    b->touchMovedAt(eng::Vec2(64 - 40, 128 + 64));
    w.frames(3);
    EXPECT_LT(piece->getPositionX(), home.x);
    EXPECT_TRUE(b->m_pSelected);
    w.frames(20);
    EXPECT_EQ(piece->getPosition(), home);
    w.settle();
    EXPECT_EQ(screen.moves, 0);
    GameBoard::setGameScreen(nullptr);
}

TEST(SwapInput, NoMatchLeavesTheBoardAsItWas) {
    World w;
    w.load(withSpareMove({"1 2 98", "98 98 1"}));
    EXPECT_EQ(w.swap(0, 1, DIR_RIGHT), SWAP_NO_MATCH);
    // The pieces trade places and return, so their types are read only after that motion has
    // ended.
    w.settle();
    EXPECT_EQ(w.type(0, 1), 1);
    EXPECT_EQ(w.type(1, 1), 2);
}

TEST(SwapInput, SpecialIsCreatedAtTheMovedPiece) {
    // The moved red completes a line of four; its column candy appears where
    // it landed, not at the first cell of the line.
    World w;
    // The 1 at (2,1) drops into the gap of 1 1 _ 1, which makes cells (0,0) to (3,0) one line.
    w.load(withSpareMove({"98 98 1 98 98", "1 1 2 1 98"}));
    EXPECT_EQ(w.swap(2, 1, DIR_DOWN), SWAP_MATCH_AT_TARGET);
    w.settle();
    EXPECT_EQ(w.type(2, 0), 8);
    // The first cell of the line was cleared like the rest, and the 98 that stood above it at
    // (0,1) has fallen in.
    EXPECT_EQ(w.type(0, 0), 98);
}

TEST(SwapInput, TouchesIgnoredWhileBusy) {
    World w;
    // The other tests touch the board straight after load; loadOnly is used here because it
    // returns while the board is still busy.
    w.loadOnly({"98 1 98 98", "1 2 1 98"});  // 0.8 s of busy time after loading
    GameBoard* b = w.board();
    w.frames(1);
    b->touchBeganAt(eng::Vec2(128 + 64, 128 + 64));
    EXPECT_FALSE(b->m_pSelected);
}

}  // namespace
