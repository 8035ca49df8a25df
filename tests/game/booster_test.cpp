// Boosters and input routing: each booster on a small board, selection and
// deselection from the bar, refusals, and the pause button and back key.

#include <functional>
#include <set>

#include "dialogs/continue_layer.hpp"
#include "dialogs/dialog_tags.hpp"
#include "dialogs/failed_layer.hpp"
#include "engine/label.hpp"
#include "engine/sprite.hpp"
#include "game/game_dialogs.hpp"
#include "engine/texture.hpp"
#include "tests/game/game_world.hpp"

using game_test::GameWorld;
using game_test::TestLevel;

namespace {

// Holes top left, so row 3 starts at column 3. The blues on the right keep a
// move open; nothing matches.
TestLevel boosterBoard() {
    // The strings run from the top row down, so the last one is row 0. "#" is a hole, and the 30
    // stands at column 2, row 1. Swapping the 3 at column 3, row 2 to the right puts it above the
    // two 3s of column 4, which is the open move.
    return TestLevel{{"# # # 98 98", "# # # 98 98", "98 2 98 3 98", "2 98 30 98 3", "98 2 98 98 3"},
                     {{"moves", "5"}, {"target_index", "1"}, {"target_count", "9"}}};
}

// The cells of `before` whose piece has left the board since.
std::set<int> broken(GameBoard* b, const std::vector<eng::Ref<CandyBlock>>& before) {
    // The references in `before` keep removed pieces alive, so their index can still be read here.
    // A piece counts as gone only if it is listed under neither kind.
    std::set<int> out;
    for (const auto& p : before)
        if (!b->isExistsObject(KIND_CANDY, p.get()) && !b->isExistsObject(KIND_BLOCK, p.get()))
            out.insert(p->m_nIndex);
    return out;
}

// Takes a reference to each piece of both kinds, so a later call to broken can tell which ones
// have left, even after the board has dropped them.
std::vector<eng::Ref<CandyBlock>> piecesNow(GameBoard* b) {
    std::vector<eng::Ref<CandyBlock>> out;
    for (int i = 0; i < CELL_COUNT; ++i) {
        if (CandyBlock* p = b->getObject(KIND_CANDY, i)) out.emplace_back(p);
        if (CandyBlock* p = b->getObject(KIND_BLOCK, i)) out.emplace_back(p);
    }
    return out;
}

// Gives an empty path when the button has no sprite or texture, so a search for a file name then
// fails the check instead of crashing.
std::string imageOf(eng::ui::Button* b) {
    eng::Sprite* s = b->getImageRenderer();
    return s && s->getTexture() ? s->getTexture()->getPath() : "";
}

// Counts pieces of one type in the live board's table. The key check skips entries that are not on
// a board cell.
int countOf(int type) {
    int n = 0;
    for (auto& [k, p] : g_pObjects[KIND_CANDY].entries())
        if (k >= 0 && k < CELL_COUNT && p->m_nType == type) ++n;
    return n;
}

}  // namespace

TEST(Boosters, EachBoosterOnASmallBoard) {
    // Cells are numbered row * 11 + column. The bomb at (0, 0) reaches 0, 1, 11 and 12, as the
    // rest of its 3 x 3 square is off the board. The shovel on row 3 breaks 36 and 37, that is 33
    // + 3 and 33 + 4, because columns 0 to 2 are holes there.
    struct Case {
        const char* name;
        int booster;
        int col, row;
        bool applied;
        std::set<int> cells;  // cells broken (only checked when applied)
    };
    const Case cases[] = {
        {"hammer on a dead weight", BOOSTER_HAMMER, 0, 0, true, {0}},
        {"hammer on a colour wipe", BOOSTER_HAMMER, 2, 1, false, {}},
        {"hammer on no cell", BOOSTER_HAMMER, 1, 4, false, {}},
        {"bomb in the corner", BOOSTER_BOMB, 0, 0, true, {0, 1, 11, 12}},
        {"shovel from the first piece of the row", BOOSTER_SHOVEL, 0, 3, true, {36, 37}},
        {"rainbow on a dead weight", BOOSTER_RAINBOW, 0, 0, false, {}},
        {"five moves", BOOSTER_MOVES, 4, 4, true, {}},
    };
    for (const auto& c : cases) {
        // A new world for each case, since a booster spent or left armed would change the next
        // one.
        GameWorld w;
        ASSERT_TRUE(w.open(boosterBoard())) << c.name;
        ASSERT_TRUE(w.waitForTouches()) << c.name;
        GameLayer* s = w.screen();
        w.tapBooster(c.booster);
        ASSERT_TRUE(g_bSelect_boost) << c.name;
        ASSERT_EQ(s->m_nSelectedBooster, c.booster) << c.name;
        // Taken after arming and before the tap, so it holds the board just before the booster
        // acts.
        const auto before = piecesNow(w.board());
        w.tapCell(c.col, c.row);
        // One of each booster is owned at the start. A refused tap must cost nothing and leave the
        // booster armed, so the player can try another cell.
        EXPECT_EQ(g_BoosterInfos[c.booster].nCount, c.applied ? 0 : 1) << c.name;
        EXPECT_EQ(g_bSelect_boost, !c.applied) << c.name;
        EXPECT_EQ(s->m_nSelectedBooster, c.applied ? -1 : c.booster) << c.name;
        // Lets the effect play out before the board is compared; breaking pieces takes time after
        // the tap.
        w.seconds(2);
        ASSERT_TRUE(w.waitForTouches()) << c.name;
        // Refused taps are compared as well: their set is empty, so nothing may have left the
        // board.
        EXPECT_EQ(broken(w.board(), before), c.cells) << c.name;
        // The level starts with 5 moves and the booster adds 5. It acts on the tap itself,
        // whichever cell is hit.
        if (c.booster == BOOSTER_MOVES) { EXPECT_EQ(s->m_nMoves, 10); }
        EXPECT_EQ(s->m_nGameState, GAME_STATE_PLAYING) << c.name;
    }
}

// A tap just outside the board is off the board, not on column or row 0: the
// booster stays armed and unspent.
TEST(Boosters, ATapJustOutsideTheBoardSpendsNothing) {
    struct Case {
        const char* name;
        int booster;
        // The edge of a cell is 0.5 from its centre, so -0.6 lands 0.1 outside. Turning -0.1 into
        // an index by truncation would give 0, a real column; it has to be rounded down to -1.
        float dx, dy;  // from the centre of cell (0, 0), in cells
    } cases[] = {
        {"hammer left of column 0", BOOSTER_HAMMER, -0.6f, 0},
        {"hammer below row 0", BOOSTER_HAMMER, 0, -0.6f},
        {"bomb left of column 0", BOOSTER_BOMB, -0.6f, 0},
        {"shovel below row 0", BOOSTER_SHOVEL, 0, -0.6f},
    };
    for (const auto& c : cases) {
        GameWorld w;
        ASSERT_TRUE(w.open(boosterBoard())) << c.name;
        ASSERT_TRUE(w.waitForTouches()) << c.name;
        GameLayer* s = w.screen();
        w.tapBooster(c.booster);
        ASSERT_TRUE(g_bSelect_boost) << c.name;
        // The board is scaled to the screen, so offsets in cells must use the scaled size.
        const float cell = CELL_SIZE * w.board()->getScaleX();
        const auto before = piecesNow(w.board());
        w.tap(s->cellCentre(0, 0) + eng::Vec2(c.dx * cell, c.dy * cell));
        EXPECT_EQ(g_BoosterInfos[c.booster].nCount, 1) << c.name;
        EXPECT_TRUE(g_bSelect_boost) << c.name;
        // Without the wait, a piece that breaks late would go unseen.
        w.seconds(2);
        EXPECT_TRUE(broken(w.board(), before).empty()) << c.name;
    }
}

TEST(Boosters, RainbowWipesTheTouchedColour) {
    GameWorld w;
    ASSERT_TRUE(w.open(boosterBoard()));
    ASSERT_TRUE(w.waitForTouches());
    // The three 2s are at (1, 2), (0, 1) and (1, 0), and no two touch by a side, so the wipe must
    // go by colour and not by neighbourhood.
    ASSERT_EQ(countOf(2), 3);
    w.tapBooster(BOOSTER_RAINBOW);
    w.tapCell(1, 2);
    EXPECT_EQ(g_BoosterInfos[BOOSTER_RAINBOW].nCount, 0);
    w.seconds(3);
    ASSERT_TRUE(w.waitForTouches());
    EXPECT_EQ(countOf(2), 0);
    // The other colour has to keep its count.
    EXPECT_EQ(countOf(3), 3);
}

TEST(Boosters, SelectingDeselectingAndRefusals) {
    GameWorld w;
    ASSERT_TRUE(w.open(boosterBoard()));
    ASSERT_TRUE(w.waitForTouches());
    GameLayer* s = w.screen();
    w.tapBooster(BOOSTER_HAMMER);
    EXPECT_TRUE(g_bSelect_boost);
    EXPECT_NE(imageOf(s->m_pBoosterButtons[0]).find("booster_enable.png"), std::string::npos);
    // While one booster is armed, the other buttons turn gray.
    EXPECT_NE(imageOf(s->m_pBoosterButtons[1]).find("booster_gray.png"), std::string::npos);
    // Another button while one is selected only deselects.
    w.tapBooster(BOOSTER_BOMB);
    EXPECT_FALSE(g_bSelect_boost);
    EXPECT_EQ(s->m_nSelectedBooster, -1);
    // This picture marks a button that is not armed, not one that is locked: the next tap arms a
    // booster again.
    EXPECT_NE(imageOf(s->m_pBoosterButtons[0]).find("booster_disable.png"), std::string::npos);
    w.tapBooster(BOOSTER_BOMB);
    EXPECT_TRUE(g_bSelect_boost);
    EXPECT_EQ(s->m_nSelectedBooster, BOOSTER_BOMB);
    w.tapBooster(BOOSTER_BOMB);
    EXPECT_FALSE(g_bSelect_boost);

    // None owned: the shop's turn, nothing selected.
    g_BoosterInfos[BOOSTER_SHOVEL].nCount = 0;
    // The count was changed directly, so the bar has to be told to redraw from it.
    s->updateBooster(nullptr);
    EXPECT_FALSE(s->m_pBoosterButtons[BOOSTER_SHOVEL]->getChildByTag(TAG_BOOSTER_COUNT)->isVisible());
    w.tapBooster(BOOSTER_SHOVEL);
    // With none owned the tap must not arm anything, or a booster could be used without having
    // one.
    EXPECT_FALSE(g_bSelect_boost);
    EXPECT_EQ(s->m_nSelectedBooster, -1);

    // Refused while the board is busy.
    w.swap(3, 2, DIR_RIGHT);
    // The swap made a match, so pieces are still moving. Without this check, the refusal below
    // could pass for another reason.
    ASSERT_TRUE(w.board()->isRunning());
    w.tapBooster(BOOSTER_HAMMER);
    EXPECT_FALSE(g_bSelect_boost);
}

TEST(Input, BackKeyClosesTheBoosterShopBeforePausing) {
    GameWorld w;
    ASSERT_TRUE(w.open(boosterBoard()));
    ASSERT_TRUE(w.waitForTouches());
    GameLayer* s = w.screen();
    g_BoosterInfos[BOOSTER_SHOVEL].nCount = 0;
    s->updateBooster(nullptr);
    w.tapBooster(BOOSTER_SHOVEL);
    ASSERT_TRUE(s->getChildByTag(10009)) << "the shop opens for a booster with none owned";
    w.back();
    // The first press belongs to the shop alone; pausing as well would leave the game held after
    // the shop is gone.
    EXPECT_FALSE(g_GamePause);
    // Gives the shop time to close and leave the tree before its absence is checked.
    w.seconds(1);
    EXPECT_FALSE(s->getChildByTag(10009));
    w.back();
    EXPECT_TRUE(g_GamePause);
}

TEST(Input, BackKeyAndPauseButton) {
    GameWorld w;
    ASSERT_TRUE(w.open(boosterBoard()));
    ASSERT_TRUE(w.waitForTouches());
    GameLayer* s = w.screen();
    eng::Node* pauseButton = s->getChildByTag(TAG_PAUSE_BUTTON);
    ASSERT_TRUE(pauseButton);

    w.back();
    EXPECT_TRUE(g_GamePause);
    EXPECT_FALSE(pauseButton->isVisible());
    EXPECT_FALSE(w.board()->isTouchEnabled());
    // Sampled after the pause. The comparison is exact because a held loop must not add even a
    // fraction of a frame.
    const float t = w.board()->m_fTime;
    w.seconds(1);
    EXPECT_EQ(w.board()->m_fTime, t);  // the board's loop is held
    // The pause must block the booster bar too, not only the board.
    w.tapBooster(BOOSTER_HAMMER);
    EXPECT_FALSE(g_bSelect_boost);

    w.back();
    EXPECT_FALSE(g_GamePause);
    EXPECT_TRUE(pauseButton->isVisible());
    EXPECT_TRUE(w.board()->isTouchEnabled());
    w.step(2);
    // Time has to move again after resuming, so a pause that lifts its flag but leaves the loop
    // held would fail.
    EXPECT_GT(w.board()->m_fTime, t);

    // The pause button itself.
    w.tap(pauseButton->getPosition());
    EXPECT_TRUE(g_GamePause);
    w.back();
    EXPECT_FALSE(g_GamePause);

    // Once the game is over the back key does nothing here.
    g_GameOver = true;
    w.back();
    EXPECT_FALSE(g_GamePause);
}

// The back key on the game screen in each state: exactly one thing happens.
TEST(Input, BackKeyOverEveryGameState) {
    // setUp brings a fresh game into one state, then the test presses the back key once, and
    // expect checks the result. An ASSERT inside either function leaves only that function, so the
    // key press still follows a failed setup.
    struct Case {
        const char* state;
        std::function<void(GameWorld&)> setUp;
        std::function<void(GameWorld&)> expect;
    };
    const std::vector<Case> cases = {
        {"playing: pauses", [](GameWorld&) {}, [](GameWorld&) { EXPECT_TRUE(g_GamePause); }},
        {"paused: resumes", [](GameWorld& w) { w.back(); }, [](GameWorld&) { EXPECT_FALSE(g_GamePause); }},
        {"booster armed: put down, no pause",
         [](GameWorld& w) {
             w.tapBooster(BOOSTER_HAMMER);
             ASSERT_TRUE(g_bSelect_boost);
             ASSERT_TRUE(w.screen()->m_pBoosterHint && w.screen()->m_pBoosterHint->isVisible());
         },
         [](GameWorld& w) {
             EXPECT_FALSE(g_bSelect_boost);
             EXPECT_EQ(w.screen()->m_nSelectedBooster, -1);
             EXPECT_FALSE(w.screen()->m_pBoosterHint->isVisible());
             EXPECT_FALSE(g_GamePause);
         }},
        {"booster shop: closed, no pause",
         [](GameWorld& w) {
             // Owning none is what makes the tap open the shop instead of arming the shovel.
             g_BoosterInfos[BOOSTER_SHOVEL].nCount = 0;
             w.screen()->updateBooster(nullptr);
             w.tapBooster(BOOSTER_SHOVEL);
             ASSERT_TRUE(w.screen()->getChildByTag(TAG_BUY_BOOSTER));
         },
         [](GameWorld& w) {
             w.seconds(1);
             EXPECT_FALSE(w.screen()->getChildByTag(TAG_BUY_BOOSTER));
             EXPECT_FALSE(g_GamePause);
         }},
        {"out of moves: the continue dialog closes, the failed dialog follows",
         [](GameWorld& w) {
             // Sets the flag by hand and opens the dialog directly, so the moves need not be
             // played out.
             g_GameOver = true;
             ASSERT_TRUE(game_dialogs::openContinueDialog(w.screen()));
             w.seconds(0.5f);
         },
         [](GameWorld& w) {
             // Long enough for the continue dialog to close and the failed one to open after it.
             w.seconds(1.5f);
             // The dialogs are recognised by type among the screen's children, and |= keeps a
             // match found earlier in the loop.
             bool continueOpen = false, failedOpen = false;
             for (const auto& child : w.screen()->getChildren()) {
                 continueOpen |= dynamic_cast<ContinueLayer*>(child.get()) != nullptr;
                 failedOpen |= dynamic_cast<FailedLayer*>(child.get()) != nullptr;
             }
             EXPECT_FALSE(continueOpen);
             EXPECT_TRUE(failedOpen);
             EXPECT_FALSE(g_GamePause);
         }},
        {"game over, no dialog: nothing", [](GameWorld&) { g_GameOver = true; },
         [](GameWorld&) { EXPECT_FALSE(g_GamePause); }},
    };
    for (const Case& c : cases) {
        // Adds the state's name to failures raised inside the functions, which do not know which
        // case they belong to.
        SCOPED_TRACE(c.state);
        GameWorld w;
        ASSERT_TRUE(w.open(boosterBoard()));
        ASSERT_TRUE(w.waitForTouches());
        c.setUp(w);
        w.back();
        c.expect(w);
        // The flag is global and outlives the world, so it is cleared before the next case, where
        // a finished game would make the back key do something else.
        g_GameOver = false;
    }
}
