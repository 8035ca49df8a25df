// Board loop: busy time, praise messages, the hint after five idle seconds,
// and the no-match message with its reshuffle.

#include "app/player_state.hpp"
#include "tests/board/board_world.hpp"

using board_test::FakeScreen;
using board_test::World;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

int messages(GameBoard* b, const char* name = "praiseMessage") {
    int n = 0;
    for (auto& child : b->getChildren())
        if (child->getName() == name) ++n;
    return n;
}

TEST(Loop, BusyTimeNeverShortens) {
    World w;
    w.loadOnly({"98 98"});
    GameBoard* b = w.board();
    EXPECT_NEAR(b->m_dDelay, 0.8, 1e-6);
    EXPECT_FALSE(b->delay(0.2f));
    EXPECT_NEAR(b->m_dDelay, 0.8, 1e-6);
    EXPECT_TRUE(b->m_bBusy);
    EXPECT_TRUE(b->delay(1.0f));
    EXPECT_NEAR(b->m_dDelay, 1.0, 1e-6);
}

struct PraiseCase {
    int cleared;
    int messages;
    std::string image;  // sprite expected, "" for none
};

TEST(Loop, PraiseNeedsNineClearedCells) {
    const PraiseCase cases[] = {{8, 0, ""}, {9, 1, ""}, {12, 1, ""}, {18, 1, ""}};
    for (const auto& c : cases) {
        World w;
        w.load({"98 98 98 98 98 98 98 98 98 98 98"});
        GameBoard* b = w.board();
        b->m_arrClearedCells.clear();
        for (int i = 0; i < c.cleared; ++i) b->m_arrClearedCells.push_back(i % 11);
        b->detect_Msg();
        EXPECT_EQ(messages(b), c.messages) << c.cleared << " cleared cells";
        if (c.messages) {
            // At the average cleared cell.
            for (auto& child : b->getChildren())
                if (child->getName() == "praiseMessage") {
                    int sum = 0;
                    for (int i = 0; i < c.cleared; ++i) sum += i % 11;
                    EXPECT_EQ(child->getPosition(), eng::Vec2((sum / c.cleared) * 128 + 64, 64));
                }
        }
    }
}

TEST(Loop, PraiseAfterACascadingMove) {
    // A colour wipe swapped with one of eleven yellows clears twelve cells.
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    w.load({"30 2 98 2 98 2 98 2 98 2 98", "2 98 2 98 2 98 2 98 2 98 2"});
    ASSERT_EQ(w.swap(0, 1, DIR_RIGHT), SWAP_SPECIAL_COMBO);
    w.settle();
    EXPECT_EQ(w.board()->m_arrClearedCells.size(), 12u);
    EXPECT_EQ(messages(w.board()), 1);
}

TEST(Loop, HintAfterFiveIdleSecondsAndGoneOnTouch) {
    World w;
    FakeScreen screen;
    GameBoard::setGameScreen(&screen);
    g_bEnableHint = true;
    w.load({"98 1 98 98", "1 2 1 98"});
    GameBoard* b = w.board();
    ASSERT_TRUE(w.driver.waitForTouches());
    w.frames(static_cast<int>(4.8f / FRAME));
    EXPECT_TRUE(b->m_pHintNodes.empty());
    w.frames(static_cast<int>(0.4f / FRAME));
    ASSERT_EQ(b->m_pHintNodes.size(), 3u);  // the two reds that stay and the one to move
    EXPECT_EQ(b->m_pHintNodes.back().get(), w.at(KIND_CANDY, 1, 1));
    EXPECT_NE(b->m_pHintNodes.back()->getChildByName("hintFlake"), nullptr);
    b->touchBeganAt(eng::Vec2(10 * 128, 10 * 128));  // anywhere
    EXPECT_TRUE(b->m_pHintNodes.empty());
    EXPECT_EQ(w.at(KIND_CANDY, 1, 1)->getChildByName("hintFlake"), nullptr);
    EXPECT_EQ(w.at(KIND_CANDY, 1, 1)->getPosition(), eng::Vec2(128, 128));
}

TEST(Loop, NoHintWithoutTheGameScreenOrWhenDisabled) {
    World w;
    g_bEnableHint = true;
    w.load({"98 1 98 98", "1 2 1 98"});
    w.frames(static_cast<int>(7.0f / FRAME));
    EXPECT_TRUE(w.board()->m_pHintNodes.empty());
}

TEST(Loop, NoMatchMessageThenReshuffleOfPlainCandiesOnly) {
    World w;
    auto rec = board_test::makeRecord({"1 2 3 7 98 31", "4 5 6 1 2 25"});
    rec->nMasks[3][0] = 48;  // the red under the mask stays too
    ASSERT_TRUE(w.driver.loadRecord(std::move(rec), 0, 3));
    GameBoard* b = w.board();
    // Nothing can move: after the start-up delay the message shows at once.
    int frames = 0;
    while (messages(b, "noMatchMessage") == 0 && frames < 120) {
        w.frames(1);
        ++frames;
    }
    ASSERT_EQ(messages(b, "noMatchMessage"), 1);
    EXPECT_NEAR(b->m_fTime, 0.8f, 2 * FRAME);
    std::vector<CandyBlock*> plain;
    for (int c = 0; c < 3; ++c) plain.push_back(w.at(KIND_CANDY, c, 1));
    for (int c = 0; c < 3; ++c) plain.push_back(w.at(KIND_CANDY, c, 0));
    plain.push_back(w.at(KIND_CANDY, 4, 1));
    w.frames(static_cast<int>(0.95f / FRAME));  // not yet reshuffled
    EXPECT_EQ(w.at(KIND_CANDY, 0, 1), plain[0]);
    w.frames(static_cast<int>(0.1f / FRAME));  // 1 s after the message: reshuffled
    bool moved = false;
    for (int c = 0; c < 3; ++c) moved = moved || w.at(KIND_CANDY, c, 1) != plain[c];
    EXPECT_TRUE(moved);
    EXPECT_EQ(w.type(3, 1), 7);   // special
    EXPECT_EQ(w.type(5, 0), 25);  // cake
    EXPECT_EQ(w.type(3, 0), 1);   // masked
    EXPECT_EQ(w.type(5, 1, KIND_BLOCK), 31);
    w.frames(static_cast<int>(1.0f / FRAME));
    EXPECT_EQ(messages(b, "noMatchMessage"), 0);  // shown for 2 s in all
}

}  // namespace

namespace {

// The grids are shared by every board of the process: a board on its way out
// (its scene still fading) must leave the newer board's pieces alone.
TEST(Loop, OnlyTheLiveBoardTicks) {
    World w;
    w.load({"98 98"});
    eng::Ref<GameBoard> old(w.board());
    auto newer = GameBoard::create();
    ASSERT_EQ(GameBoard::g_this, newer.get());
    const float before = old->m_fTime;
    old->onTick(FRAME);
    EXPECT_EQ(old->m_fTime, before);
    newer->onTick(FRAME);
    EXPECT_GT(newer->m_fTime, 0.0f);
}

}  // namespace
