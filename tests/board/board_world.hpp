#pragma once
// Test fixture: small boards drawn as text, loaded into the real board on the
// headless backend and stepped with the manual clock.
//
// A board is given top row first; each token is one cell, from column 0:
//   "."  a cell the initial fill fills      "#"  a hole
//   "~"  a hole that is a channel           N    a cell holding piece type N
// The drawn rows sit at the bottom of the 11 x 11 grid; everything else is a
// hole. New pieces are dead weights (type 98), which never match, unless the
// test asks for other colour weights.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/endless_game_screen.hpp"
#include "board/game_board.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"
#include "tools/sim/board_driver.hpp"

namespace board_test {

inline std::unique_ptr<LevelRecord> makeRecord(const std::vector<std::string>& rows, int fillType = 98) {
    auto rec = std::make_unique<LevelRecord>();
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        const int row = n - 1 - i;
        std::istringstream in(rows[i]);
        std::string tok;
        for (int col = 0; in >> tok && col < BOARD_SIZE; ++col) {
            if (tok == "#") continue;
            if (tok == "~") {
                rec->nChannels[col][row] = 1;
                continue;
            }
            rec->nBlocks[col][row] = 0;
            if (tok != ".") rec->nJewels[col][row] = std::stoi(tok);
        }
    }
    for (int& w : rec->nColorWeights) w = 0;
    rec->nColorWeights[fillType - 1] = 1;
    return rec;
}

// Adds, in columns 6..8, a green move the tests never make, so that the
// board always has a move and is never reshuffled under the test.
inline std::vector<std::string> withSpareMove(std::vector<std::string> rows) {
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        std::istringstream in(rows[i]);
        std::string tok;
        int count = 0;
        while (in >> tok) ++count;
        for (; count < 6; ++count) rows[i] += " #";
        const size_t fromBottom = n - 1 - i;
        rows[i] += fromBottom == 0 ? " 5 98 5" : fromBottom == 1 ? " 98 5 98" : " # # #";
    }
    return rows;
}

// A game screen that only answers: playing, no goals unless given.
class FakeScreen : public EndlessGameScreen {
public:
    int state = 1;
    bool bonus = false;
    int moves = 0;
    std::vector<int> goals, required, collected;
    int gameState() const override { return state; }
    bool isBonusPhase() const override { return bonus; }
    void decreaseMoves() override { ++moves; }
    int goalCount() const override { return static_cast<int>(goals.size()); }
    int goalType(int g) const override { return goals[g]; }
    int goalRequired(int g) const override { return required[g]; }
    int goalCollected(int g) const override { return collected[g]; }
    // Goal pieces fly to one icon at the top of the screen.
    eng::Ref<eng::Node> icon = eng::Node::create();
    eng::Node* goalIconFor(int type) override {
        for (int g : goals)
            if (g == type) {
                icon->setPosition(eng::Vec2(300, 1100));
                return icon.get();
            }
        return nullptr;
    }
    void countDeliveredPiece(int type) override {
        for (size_t g = 0; g < goals.size(); ++g)
            if (goals[g] == type) {
                ++collected[g];
                break;
            }
    }
};

class World {
public:
    World() : driver(GLACEY_RES_DIR) { driver.setChecking(true); }
    ~World() { GameBoard::setGameScreen(nullptr); }

    // Loads the board and lets it settle; the checks stay on throughout.
    void load(const std::vector<std::string>& rows, int fillType = 98, int levelType = 0, long seed = 7) {
        load(makeRecord(rows, fillType), levelType, seed);
    }
    void load(std::unique_ptr<LevelRecord> rec, int levelType = 0, long seed = 7) {
        ASSERT_TRUE(driver.loadRecord(std::move(rec), levelType, seed));
        settle();
    }
    // Loads without letting the board run.
    void loadOnly(const std::vector<std::string>& rows, int fillType = 98, int levelType = 0) {
        ASSERT_TRUE(driver.loadRecord(makeRecord(rows, fillType), levelType, 7));
    }
    void settle() {
        EXPECT_TRUE(driver.settle()) << driver.violation();
        EXPECT_EQ(driver.violation(), "");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(driver.step()) << driver.violation();
    }
    int swap(int col, int row, int dir) {
        EXPECT_TRUE(driver.waitForTouches());
        return driver.swap(SimSwap{col, row, dir});
    }
    GameBoard* board() const { return driver.board(); }
    CandyBlock* at(int kind, int col, int row) const { return board()->getObject(kind, col, row); }
    // Type of the piece of `kind` at the cell, 0 for none.
    int type(int col, int row, int kind = KIND_CANDY) const {
        CandyBlock* p = at(kind, col, row);
        return p ? p->m_nType : 0;
    }
    int count(int kind, int type) const {
        int n = 0;
        for (auto& [k, p] : g_pObjects[kind].entries())
            if (p->m_nType == type) ++n;
        return n;
    }

    BoardDriver driver;
};

}  // namespace board_test
