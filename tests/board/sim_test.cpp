// The simulator's driver on the starter levels: scripted moves keep every
// invariant, and a seed replays exactly.

#include <string>
#include <vector>

#include "tests/board/board_world.hpp"

namespace {

// The first few moves the board offers, made one after the other; returns the
// JSON lines of the board after each.
std::vector<std::string> play(const std::string& level, long seed, int moves, std::string* violation) {
    BoardDriver d(GLACEY_RES_DIR);
    d.setChecking(true);
    std::string error;
    std::vector<std::string> lines;
    // A level that fails to load hands back its error text and no lines, so a caller can tell the
    // cause from the violation.
    if (!d.load(level, seed, error)) {
        *violation = error;
        return lines;
    }
    if (!d.settle()) {
        *violation = "no settle after loading: " + d.violation();
        return lines;
    }
    lines.push_back(d.dumpJson(0, 0, 0));
    for (int m = 1; m <= moves; ++m) {
        // When touches never open again the play stops early with the lines gathered so far, and
        // the driver's own violation text is what the caller gets.
        if (!d.waitForTouches()) break;
        GameBoard* b = d.board();
        SimSwap pick{-1, -1, 0};
        // The scan goes by cell index, then by direction, and stops at the first swap answered
        // above zero, so the pick depends on the board alone; dir 0 means nothing found yet.
        for (int i = 0; i < CELL_COUNT && pick.dir == 0; ++i)
            for (int dir = DIR_UP; dir <= DIR_RIGHT && pick.dir == 0; ++dir)
                if (b->canSwapCandy(i, dir) > 0) pick = SimSwap{cellCol(i), cellRow(i), dir};
        if (pick.dir == 0) break;
        const int r = d.swap(pick);
        if (r < 1) {
            *violation = "a move the board offered was refused";
            return lines;
        }
        if (!d.settle()) {
            *violation = "no settle after move " + std::to_string(m) + ": " + d.violation();
            return lines;
        }
        lines.push_back(d.dumpJson(m, r, m));
    }
    *violation = d.violation();
    return lines;
}

TEST(Sim, StarterLevelsKeepTheInvariants) {
    for (int level = 1; level <= 12; ++level) {
        std::string violation;
        auto lines = play(std::to_string(level), 11, 4, &violation);
        EXPECT_EQ(violation, "") << "level " << level;
        // Two lines mean the board after loading plus at least one finished move, so a level that
        // offers no move at all fails here.
        EXPECT_GE(lines.size(), 2u) << "level " << level;
    }
}

TEST(Sim, SameSeedSameGame) {
    std::string v1, v2, v3;
    auto a = play("3", 5, 3, &v1);
    auto b = play("3", 5, 3, &v2);
    auto c = play("3", 6, 3, &v3);
    EXPECT_EQ(a, b);
    // This also guards the check above: if loading failed, all three lists would be empty and this
    // one would fail.
    EXPECT_NE(a, c);
}

TEST(Sim, SwapListParsing) {
    std::vector<SimSwap> swaps;
    std::string error;
    ASSERT_TRUE(parseSwaps("3,4,up;0,10,Right", swaps, error));
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_EQ(swaps[1].dir, DIR_RIGHT);
    EXPECT_FALSE(parseSwaps("3,4,sideways", swaps, error));
    EXPECT_NE(error.find("sideways"), std::string::npos);
    // The second number may be 10, as in the accepted list above, but not 11.
    EXPECT_FALSE(parseSwaps("3,11,up", swaps, error));
    EXPECT_FALSE(parseSwaps("3,up", swaps, error));
}

}  // namespace
