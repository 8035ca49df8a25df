// Lessons on the game screen: shown once per save, the swap lesson lets the
// drag through and waits for a swap, a tap goes on, Skip closes them all.
#include "game/lesson_overlay.hpp"
#include "game/lessons.hpp"
#include "game_world.hpp"

using game_test::GameWorld;
using game_test::TestLevel;

namespace {

// A red swap at the bottom row; new pieces are dead weights.
TestLevel teaching(const std::string& teach) {
    return {{"2 3 2 3", "3 2 3 2", "1 1 2 1"},
            {{"moves", "9"}, {"target_index", "1"}, {"target_count", "30"}, {"teach", teach}}};
}

TEST(Lessons, ShownOncePerSaveTheSwapLessonWaitsForItsSwap) {
    GameWorld w;
    ASSERT_TRUE(w.open(teaching("swap,walls,no_such_lesson")));
    EXPECT_EQ(w.screen()->lessonOverlay(), nullptr);  // the board drops in first
    w.seconds(2);
    LessonOverlay* overlay = w.screen()->lessonOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->shownIndex(), 0);
    EXPECT_TRUE(lessonTaught("swap"));
    EXPECT_FALSE(lessonTaught("walls"));

    w.tap(eng::Vec2(40, 600));  // no swap: the swap lesson stays
    ASSERT_EQ(w.screen()->lessonOverlay(), overlay);
    EXPECT_EQ(overlay->shownIndex(), 0);

    // The drag of the shown piece reaches the board through the overlay.
    ASSERT_TRUE(w.waitForTouches());
    const int before = w.screen()->m_nMoves;
    const eng::Vec2 from = w.screen()->cellCentre(2, 0), to = w.screen()->cellCentre(3, 0);
    w.backend->queueTouch(eng::TouchPhase::Began, 1, from);
    w.step(1);
    w.backend->queueTouch(eng::TouchPhase::Moved, 1, to);
    w.step(1);
    w.backend->queueTouch(eng::TouchPhase::Ended, 1, to);
    w.step(1);
    EXPECT_EQ(w.screen()->m_nMoves, before - 1);
    EXPECT_EQ(overlay->shownIndex(), 1);  // the next lesson
    EXPECT_TRUE(lessonTaught("walls"));

    w.tap(eng::Vec2(324, 600));
    EXPECT_EQ(w.screen()->lessonOverlay(), nullptr);

    // The same save opens the level again without lessons.
    ASSERT_TRUE(w.open(teaching("swap,walls")));
    w.seconds(2);
    EXPECT_EQ(w.screen()->lessonOverlay(), nullptr);
}

// Where the hand points on the game screen for lessons whose thing is not
// simply a piece in a cell.
TEST(Lessons, TheHandFindsFishAndTheSwapThatMakesARocket) {
    // Fish are kept by their number, not by their cell (the hand once pointed
    // at the cell numbered like the fish).
    TestLevel fish = teaching("fish");
    fish.properties["fishes"] = "1,0,2,1,3,1";
    fish.covers = {". . . .", ". . 44 44", ". . . ."};
    // A rocket flies off as soon as it is on the board: the hand shows the red
    // at (2, 1) whose swap to the left makes a square of four.
    TestLevel rocket = teaching("rocket");
    rocket.rows = {"2 3 2 2", "1 2 1 3", "1 1 2 3"};
    const struct {
        const char* name;
        TestLevel level;
        int col, row;
    } cases[] = {{"fish", fish, 2, 1}, {"rocket", rocket, 2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w;
        ASSERT_TRUE(w.open(c.level));
        w.seconds(2);
        LessonOverlay* overlay = w.screen()->lessonOverlay();
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(overlay->shownStep(), nullptr);
        EXPECT_TRUE(overlay->shownStep()->pointed);
        EXPECT_EQ(overlay->shownStep()->at, w.screen()->cellCentre(c.col, c.row));
    }
}

TEST(Lessons, SkipClosesThemAllAndCountsThemShown) {
    GameWorld w;
    ASSERT_TRUE(w.open(teaching("ice,nets,hammer")));
    w.seconds(2);
    ASSERT_NE(w.screen()->lessonOverlay(), nullptr);
    w.tap(w.screen()->lessonOverlay()->skipPosition());
    EXPECT_EQ(w.screen()->lessonOverlay(), nullptr);
    for (const char* key : {"ice", "nets", "hammer"}) EXPECT_TRUE(lessonTaught(key)) << key;
}

}  // namespace
