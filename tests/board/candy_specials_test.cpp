// Special candies: line blasts and walls, the colour wipe, the mass explosion,
// and the table of combinations of two swapped specials. Boards are full of
// dead weights (hit by blasts, never matched) so a cleared cell is an empty one.

#include <map>
#include <set>

#include "tests/board/board_world.hpp"

using board_test::World;

namespace {

using Cells = std::set<int>;

// Writes the board as text for makeRecord, with pieces keyed by cellIndex and a dead weight in
// every cell not named. The result has no holes, so a cell found empty later was emptied by the
// test.
std::vector<std::string> fullBoard(const std::map<int, int>& pieces) {
    std::vector<std::string> rows;
    // makeRecord reads the top row first, so the rows are written from the highest down; the other
    // order would turn the board upside down.
    for (int row = BOARD_SIZE - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < BOARD_SIZE; ++col) {
            auto it = pieces.find(cellIndex(col, row));
            line += (col ? " " : "") + std::to_string(it == pieces.end() ? 98 : it->second);
        }
        rows.push_back(line);
    }
    return rows;
}

Cells rowCells(int row) {
    Cells c;
    for (int col = 0; col < BOARD_SIZE; ++col) c.insert(cellIndex(col, row));
    return c;
}
Cells colCells(int col) {
    Cells c;
    for (int row = 0; row < BOARD_SIZE; ++row) c.insert(cellIndex(col, row));
    return c;
}
// Cells shared by several lines count once: row 5 with column 5 is 11 + 11 - 1 = 21 cells.
Cells unite(std::initializer_list<Cells> parts) {
    Cells all;
    for (const Cells& p : parts) all.insert(p.begin(), p.end());
    return all;
}

// A cell is empty when it holds neither a candy nor a block. The tests read this before they call
// settle(), because the board then runs on and new pieces can fill the gaps.
Cells emptyCells(const World& w) {
    Cells empty;
    for (int i = 0; i < CELL_COUNT; ++i)
        if (!w.board()->getObject(KIND_CANDY, i) && !w.board()->getObject(KIND_BLOCK, i)) empty.insert(i);
    return empty;
}

// Loads a full board and lets it settle (a board without a move then starts
// its no-match wait, which the direct calls below do not mind).
void loadFull(World& w, const std::map<int, int>& pieces) { w.load(fullBoard(pieces)); }

// Two neighbours in row 5. The tests pass the piece at MOVED first to processSpecialCandy, and the
// expected lines are centred on it.
const int MOVED = cellIndex(5, 5), OTHER = cellIndex(6, 5);

struct ComboCase {
    const char* name;
    int moved, other;  // types at (5,5) and (6,5)
    Cells cleared;
};

// In this table types 7 and 10 clear a row, 8 and 11 a column, and 9 and 12 are crosses. A cross
// widens its partner's lines to three: with a row that makes 3 x 11 cells plus the 8 others of
// column 5, 41 in all, and two crosses clear 33 + 33 - 9 = 57.
const ComboCase kCombos[] = {
    {"row and column: a row and a column through the moved piece", 7, 11, unite({rowCells(5), colCells(5)})},
    {"two rows", 7, 10, unite({rowCells(5), colCells(5)})},
    {"two columns", 8, 11, unite({rowCells(5), colCells(5)})},
    {"row and cross: three rows and one column", 7, 12, unite({rowCells(4), rowCells(5), rowCells(6), colCells(5)})},
    {"cross and row", 9, 10, unite({rowCells(4), rowCells(5), rowCells(6), colCells(5)})},
    {"column and cross: three columns and one row", 8, 12,
     unite({colCells(4), colCells(5), colCells(6), rowCells(5)})},
    {"two crosses: three rows and three columns", 9, 12,
     unite({rowCells(4), rowCells(5), rowCells(6), colCells(4), colCells(5), colCells(6)})},
};

class ComboTable : public ::testing::TestWithParam<ComboCase> {};

// Calls the combination directly instead of swapping, so both pieces are still in their own cells
// and the lines cross at (5,5). The cells must be empty as soon as the call returns, with no frame
// stepped.
TEST_P(ComboTable, ClearsItsLines) {
    const ComboCase& c = GetParam();
    World w;
    loadFull(w, {{MOVED, c.moved}, {OTHER, c.other}});
    GameBoard* b = w.board();
    b->processSpecialCandy(w.at(KIND_CANDY, 5, 5), w.at(KIND_CANDY, 6, 5));
    EXPECT_EQ(emptyCells(w), c.cleared) << c.name;
    // Lets the aftermath run with the driver's checks on, so a combination that leaves the board
    // in a bad state fails here even if it cleared the right cells.
    w.settle();
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used; the
// readable name appears in the failure message.
INSTANTIATE_TEST_SUITE_P(Board, ComboTable, ::testing::ValuesIn(kCombos),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// Covers the same row and column pair as the first row of kCombos, but through a real swap. 21
// frames at 60 a second are 0.35 s, just past the delay.
TEST(Specials, ComboThroughTheSwap) {
    World w;
    loadFull(w, {{MOVED, 7}, {OTHER, 11}});
    ASSERT_TRUE(w.driver.waitForTouches());
    EXPECT_EQ(w.swap(5, 5, DIR_RIGHT), SWAP_SPECIAL_COMBO);
    // The combination runs 0.3 s after the swap, while the board is still busy.
    w.frames(21);
    EXPECT_EQ(emptyCells(w), unite({rowCells(5), colCells(6)}));  // the moved piece now stands at (6,5)
    w.settle();
}

TEST(Specials, TwoColourWipesClearAllButLockBacks) {
    World w;
    loadFull(w, {{MOVED, 30}, {OTHER, 30}, {cellIndex(0, 0), 1}});
    GameBoard* b = w.board();
    b->createObject(KIND_LOCK_BACK, 51, cellIndex(0, 0));
    b->processSpecialCandy(w.at(KIND_CANDY, 5, 5), w.at(KIND_CANDY, 6, 5));
    Cells all;
    // Starts at 1 to leave out the locked cell, which relies on cellIndex(0, 0) being 0.
    for (int i = 1; i < CELL_COUNT; ++i) all.insert(i);
    EXPECT_EQ(emptyCells(w), all);
    EXPECT_EQ(w.type(0, 0), 1);
    w.settle();
}

// The wipe takes its colour from the partner, type 1. The red at (10,10) has a lock back and must
// stay, while the partner itself goes with the others.
TEST(Specials, ColourWipeWithRedRemovesEveryFreeRed) {
    World w;
    loadFull(w, {{MOVED, 30}, {OTHER, 1}, {cellIndex(0, 0), 1}, {cellIndex(2, 9), 1}, {cellIndex(10, 10), 1}});
    GameBoard* b = w.board();
    b->createObject(KIND_LOCK_BACK, 51, cellIndex(10, 10));
    b->processSpecialCandy(w.at(KIND_CANDY, 5, 5), w.at(KIND_CANDY, 6, 5));
    w.frames(76);  // the beams land 1.2 s after they start
    EXPECT_EQ(emptyCells(w), (Cells{MOVED, OTHER, cellIndex(0, 0), cellIndex(2, 9)}));
    EXPECT_EQ(w.type(10, 10), 1);
    w.settle();
}

TEST(Specials, ColourWipeWithStripedConvertsThenExplodes) {
    World w;
    loadFull(w, {{MOVED, 30}, {OTHER, 7}, {cellIndex(1, 1), 1}, {cellIndex(8, 9), 1}});
    GameBoard* b = w.board();
    b->processSpecialCandy(w.at(KIND_CANDY, 5, 5), w.at(KIND_CANDY, 6, 5));
    w.frames(78);  // 1.3 s: converted, not yet exploded
    // Either direction is accepted for a converted piece: type 7 clears a row and type 8 a column.
    for (auto [c, r] : {std::pair{1, 1}, std::pair{8, 9}}) {
        const int t = w.type(c, r);
        EXPECT_TRUE(t == 7 || t == 8) << "(" << c << ", " << r << ") holds " << t;
    }
    w.frames(15);  // 1.55 s: the converted specials have exploded
    EXPECT_EQ(w.type(1, 1), 0);
    EXPECT_EQ(w.type(8, 9), 0);
    w.settle();
}

// The wipe is told to look for type 4 although its neighbour is type 1. That neighbour must
// survive, and the wipe must be gone at once, without waiting for beams.
TEST(Specials, ColourWipeWithoutItsColourRemovesOnlyItself) {
    World w;
    loadFull(w, {{MOVED, 30}, {OTHER, 1}});
    GameBoard* b = w.board();
    b->processFiveCandy(w.at(KIND_CANDY, 5, 5), 4, 0, -1);  // no orange on the board
    EXPECT_EQ(emptyCells(w), (Cells{MOVED}));
    w.settle();
}

struct BlastCase {
    const char* name;
    int type;                          // special at (5,5)
    std::map<int, int> others;         // further pieces
    // A right wall stands between its cell and the next column, a top wall between its cell and
    // the row above. The cell that owns the wall is therefore on the near side for a blast coming
    // from the left or from below.
    std::vector<std::pair<int, int>> wallsRight, wallsTop;  // (cell, type)
    Cells cleared;
    // Type 0 means that the wall must be gone.
    std::vector<std::tuple<int, int, int>> wallsAfter;  // (kind, cell, type or 0)
};

Cells rowFrom(int row, int first, int last) {
    Cells c;
    for (int col = first; col <= last; ++col) c.insert(cellIndex(col, row));
    return c;
}

// Each hit takes one layer: a right wall goes from 40 to 38 and then breaks, a top wall from 41 to
// 39, and the permanent 42 stays. With a right wall at (3,5) the blast from column 5 clears
// columns 4 to 10; with one at (7,5) it clears 0 to 7.
const BlastCase kBlasts[] = {
    {"row candy clears its whole row", 7, {}, {}, {}, rowCells(5)},
    {"column candy reaches row 0 and row 10", 8, {}, {}, {}, colCells(5)},
    {"a wall to the left stops the blast and loses a layer", 7, {}, {{cellIndex(3, 5), 40}}, {}, rowFrom(5, 4, 10),
     {{KIND_WALL_RIGHT, cellIndex(3, 5), 38}}},
    {"a one-layer wall breaks", 7, {}, {{cellIndex(7, 5), 38}}, {}, rowFrom(5, 0, 7), {{KIND_WALL_RIGHT, cellIndex(7, 5), 0}}},
    {"a permanent wall stops the blast and stays", 7, {}, {{cellIndex(5, 5), 42}}, {}, rowFrom(5, 0, 5),
     {{KIND_WALL_RIGHT, cellIndex(5, 5), 42}}},
    {"a top wall stops a column blast", 8, {}, {}, {{cellIndex(5, 7), 41}}, unite({Cells{cellIndex(5, 6), cellIndex(5, 7)}, [] {
                                                                                    // The wall is on the upper edge of (5,7), so rows 6
                                                                                    // and 7 are cleared along with rows 0 to 5, and rows
                                                                                    // 8 to 10 stay.
                                                                                    Cells c;
                                                                                    for (int r = 0; r <= 5; ++r) c.insert(cellIndex(5, r));
                                                                                    return c;
                                                                                }()}),
     {{KIND_WALL_TOP, cellIndex(5, 7), 39}}},
    {"a striped candy in the line explodes in turn", 7, {{cellIndex(8, 5), 11}}, {}, {}, unite({rowCells(5), colCells(8)})},
    {"a cake in the line stays", 7, {{cellIndex(2, 5), 25}}, {}, {}, [] {
         // Only the cake's own cell is taken out: the blast passes over it and still clears
         // columns 0 and 1 behind it.
         Cells c = rowCells(5);
         c.erase(cellIndex(2, 5));
         return c;
     }()},
};

class BlastTable : public ::testing::TestWithParam<BlastCase> {};

TEST_P(BlastTable, LineAndWalls) {
    const BlastCase& c = GetParam();
    std::map<int, int> pieces = c.others;
    pieces[MOVED] = c.type;
    auto rec = board_test::makeRecord(fullBoard(pieces));
    // The walls go into the record before it is loaded, which is why this test builds the record
    // itself instead of calling loadFull.
    for (auto [cell, t] : c.wallsRight) rec->nWallRight[cellCol(cell)][cellRow(cell)] = t;
    for (auto [cell, t] : c.wallsTop) rec->nWallTop[cellCol(cell)][cellRow(cell)] = t;
    World w;
    w.load(std::move(rec), 1);  // a cake level, so that the cake is at home
    // Deleting the special is what sets off its blast, and the cells and walls are compared
    // straight after, before any frame runs.
    w.board()->deleteCandy(w.at(KIND_CANDY, 5, 5), 0, true);
    EXPECT_EQ(emptyCells(w), c.cleared) << c.name;
    for (auto [kind, cell, type] : c.wallsAfter) {
        CandyBlock* wall = w.board()->getObject(kind, cell);
        EXPECT_EQ(wall ? wall->m_nType : 0, type) << c.name;
    }
    w.settle();
}

INSTANTIATE_TEST_SUITE_P(Board, BlastTable, ::testing::ValuesIn(kBlasts),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The lock back protects its piece but does not stop the blast: column 0, behind the locked cell,
// must be empty too.
TEST(Specials, LockBackedPieceSurvivesABlast) {
    World w;
    loadFull(w, {{MOVED, 7}, {cellIndex(1, 5), 1}});
    w.board()->createObject(KIND_LOCK_BACK, 51, cellIndex(1, 5));
    w.board()->deleteCandy(w.at(KIND_CANDY, 5, 5), 0, true);
    Cells expect = rowCells(5);
    expect.erase(cellIndex(1, 5));
    EXPECT_EQ(emptyCells(w), expect);
}

// The contrast to the striped candy case in kBlasts, where a candy hit through deleteCandy fires
// its own line. Here the row candy is entered as the only target and set off by
// explodeRowColCandies, so only row 5 may be empty.
TEST(Specials, PiecesHitByTheMassExplosionDoNotChain) {
    World w;
    loadFull(w, {{MOVED, 7}, {cellIndex(8, 5), 11}});
    GameBoard* b = w.board();
    b->wipeTargets().assign({eng::Ref<CandyBlock>(w.at(KIND_CANDY, 5, 5))});
    b->explodeRowColCandies();
    EXPECT_EQ(emptyCells(w), rowCells(5));  // the column candy at (8,5) went without its column
    w.settle();
}

// The right neighbour, type 3, is also a plain candy, so the result depends on up being tried
// before right. The wipe takes type 2 and clears (5,6) and the distant (0,0), while the type 3
// piece stays.
TEST(Specials, BonusWipeFiresAtItsFirstPlainNeighbour) {
    World w;
    loadFull(w, {{MOVED, 30}, {cellIndex(5, 6), 2}, {cellIndex(6, 5), 3}, {cellIndex(0, 0), 2}});
    w.board()->processFiveCandyWhenGettingBonus();  // left is a dead weight, up is yellow
    w.frames(75);
    EXPECT_EQ(emptyCells(w), (Cells{MOVED, cellIndex(5, 6), cellIndex(0, 0)}));
    EXPECT_EQ(w.type(6, 5), 3);
}

}  // namespace
