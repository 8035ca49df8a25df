/*
 * Drives a ScrollView with scripted touches and frames, and checks its offset, its reports to the
 * delegate and its sharing of touches with a button inside it. The fixture places one view in a
 * scene with a delegate that records the vertical offset on each report. The offset is the
 * position of the inner container, so it is 0 at one end and goes negative towards the other.
 * Touches take effect at once, while inertia, bounce and animated scrolling need world.step to
 * move on.
 */
#include "test_backend.hpp"

#include "engine/scroll_view.hpp"
#include "engine/ui/button.hpp"

#include <gtest/gtest.h>

using namespace eng;
using namespace eng::ui;
using restest::World;

namespace {

// Keeps the offsets in the order reported, so tests can check both the number of reports and their
// direction.
struct CountingDelegate : ScrollViewDelegate {
    std::vector<float> offsets;
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset().y); }
};

// A 200 × 400 view at (100, 100) over a 1000-high container: offsets -600..0.
struct ScrollViewTest : ::testing::Test {
    World world;
    Ref<ScrollView> view;
    CountingDelegate delegate;
    void SetUp() override {
        view = ScrollView::create(Size(200, 400));
        view->setPosition(100, 100);
        view->setInnerContainerSize(Size(200, 1000));
        view->setDelegate(&delegate);
        world.scene->addChild(view);
    }
    // Drags from `from` by `dy` in `steps` moves, one frame apart.
    void drag(Vec2 from, float dy, int steps, bool release = true) {
        world.touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i) {
            world.step();
            world.touch(TouchPhase::Moved, from + Vec2(0, dy * float(i) / float(steps)));
        }
        if (release) world.touch(TouchPhase::Ended, from + Vec2(0, dy));
    }
};

} // namespace

TEST_F(ScrollViewTest, OffsetsAreClampedAndReported) {
    // View height minus container height: 400 - 1000 = -600.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -600));
    struct Case {
        float set, expected;
    };
    const Case cases[] = {{-250, -250}, {-900, -600}, {50, 0}, {-600, -600}};
    for (const auto& c : cases) {
        view->setContentOffset(Vec2(0, c.set));
        EXPECT_FLOAT_EQ(view->getContentOffset().y, c.expected) << c.set;
    }
    // One report per call; setting the same offset again reports it once more.
    EXPECT_EQ(delegate.offsets, (std::vector<float>{-250, -600, 0, -600}));
    view->setContentOffset(Vec2(0, -600));
    EXPECT_EQ(delegate.offsets.size(), 5u);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -600);

    // A smaller inner size is raised to the view's and pulls the offset back into range.
    view->setInnerContainerSize(Size(200, 100));
    // The height of 100 becomes 400, the same as the view. That leaves no room to scroll, so the
    // only valid offset is 0 and the earlier -600 cannot stay.
    EXPECT_EQ(view->getInnerContainerSize(), Size(200, 400));
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetArrivesAfterItsTime) {
    view->setContentOffset(Vec2(0, -300), true);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    // The extra frame makes up for the fraction lost when the frame count is cut to an int.
    world.step(int(ScrollView::kAutoScrollSeconds * 60) + 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -300);
    EXPECT_FALSE(view->isScrolling());
    // Every intermediate position was reported, moving one way only.
    ASSERT_GE(delegate.offsets.size(), 10u);
    // The strict comparison also rules out the same offset being reported twice in a row.
    for (size_t i = 1; i < delegate.offsets.size(); ++i) EXPECT_LT(delegate.offsets[i], delegate.offsets[i - 1]);
}

TEST_F(ScrollViewTest, DragFollowsTheFingerThenCoasts) {
    view->setContentOffset(Vec2(0, -300));
    delegate.offsets.clear();
    drag({200, 300}, 100, 10); // finger moves down: content moves down (offset falls)
    // Inside the range the content follows the finger one to one: -300 + 100 = -200. The ten
    // reports match the ten moves, so neither touching nor letting go adds one.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -200);
    EXPECT_EQ(delegate.offsets.size(), 10u);
    EXPECT_GT(view->getScrollVelocity().y, 0);

    const float released = view->getContentOffset().y;
    world.step(5);
    EXPECT_GT(view->getContentOffset().y, released); // inertia carries on
    // Ten seconds is ample for the glide to end. The offset must then lie in the valid range,
    // wherever it came to rest.
    world.step(600);
    EXPECT_FALSE(view->isScrolling());
    EXPECT_LE(view->getContentOffset().y, 0);
    EXPECT_GE(view->getContentOffset().y, -600);
}

TEST_F(ScrollViewTest, BouncesBackFromBothEnds) {
    struct Case {
        float start, dy, end;
    };
    // Each drag starts at an end and pulls outwards. The finger leaves the view on the way, for
    // example 300 + 300 = 600 against a top edge at 500, and the drag still goes on.
    const Case cases[] = {{0, 300, 0}, {-600, -300, -600}};
    for (const auto& c : cases) {
        view->setContentOffset(Vec2(0, c.start));
        drag({200, 300}, c.dy, 10, false);
        const float pulled = view->getContentOffset().y - c.start;
        // Past an end the content follows at half speed and never beyond half the view.
        EXPECT_NEAR(std::abs(pulled), 150, 1) << c.start;
        EXPECT_LE(std::abs(pulled), 200) << c.start;
        world.touch(TouchPhase::Ended, {200, 300 + c.dy});
        world.step(120);
        EXPECT_FLOAT_EQ(view->getContentOffset().y, c.end) << c.start;
        EXPECT_FALSE(view->isScrolling());
        EXPECT_FLOAT_EQ(delegate.offsets.back(), c.end);
    }
}

TEST_F(ScrollViewTest, MovesOnlyAlongItsDirection) {
    struct Case {
        ScrollView::Direction direction;
        Vec2 drag, expected;
    };
    const Case cases[] = {
        {ScrollView::Direction::Vertical, {-40, -40}, {0, -40}},
        {ScrollView::Direction::Horizontal, {-40, -40}, {-40, 0}},
        {ScrollView::Direction::Both, {-40, -40}, {-40, -40}},
    };
    for (const auto& c : cases) {
        // Larger than the view on both axes, giving a range of -600 to 0 each way. A move of -40
        // is therefore valid on either axis, and only the direction setting can hold it back.
        view->setInnerContainerSize(Size(800, 1000));
        view->setDirection(c.direction);
        view->setContentOffset(Vec2(0, 0));
        world.touch(TouchPhase::Began, {200, 300});
        world.touch(TouchPhase::Moved, Vec2(200, 300) + c.drag);
        world.touch(TouchPhase::Ended, Vec2(200, 300) + c.drag);
        // Read before any frame passes, so inertia has not yet added to the offset. The full 40
        // units count, with nothing taken off for the distance that tells a drag from a tap.
        EXPECT_EQ(view->getContentOffset(), c.expected) << int(c.direction);
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheEndsAreHard) {
    view->setBounceEnabled(false);
    view->setContentOffset(Vec2(0, -50));
    // -50 + 200 would be 150, so the drag runs into the end and stops at 0.
    drag({200, 300}, 200, 10);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
    world.step(60);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0);
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsAndCancelsTheClick) {
    world.backend.images["b.png"] = {100, 100};
    Ref<Button> button = Button::create("b.png");
    button->setPosition(100, 200); // inner space; on screen at (200, 300) with offset 0
    int clicks = 0;
    bool cancelled = false;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    button->addTouchEventListener([&](Widget*, TouchEventType t) { cancelled |= t == TouchEventType::Cancelled; });
    // addChild on the view hands the child to the inner container, so positions are in inner space
    // and the button scrolls with the content.
    view->addChild(button, 0, "btn");
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getInnerContainer()->getChildByName("btn"), button.get());
    view->setContentOffset(Vec2(0, -300));
    // View position plus button position plus offset: 100 + 500 - 300 = 300 on screen.
    button->setPosition(100, 500); // on screen at (200, 300) again

    // A small wobble is still a tap.
    world.touch(TouchPhase::Began, {200, 300});
    world.touch(TouchPhase::Moved, {200, 305});
    world.touch(TouchPhase::Ended, {200, 305});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -300);

    // Starts on the button but goes 60 units, far enough to become a scroll. The view takes the
    // touch over, so the button gets Cancelled and the click count stays at 1.
    drag({200, 300}, -60, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(cancelled);
    EXPECT_LT(view->getContentOffset().y, -300);

    // A tap while the content still glides stops it and clicks nothing.
    ASSERT_TRUE(view->isScrolling());
    // The button has moved with the content, so its middle is worked out again. Otherwise a missed
    // button could explain the missing click.
    const Vec2 onButton = button->convertToWorldSpace(Vec2(50, 50));
    world.touch(TouchPhase::Began, onButton);
    EXPECT_FALSE(button->isHighlighted());
    world.touch(TouchPhase::Ended, onButton);
    EXPECT_EQ(clicks, 1);
    const float stopped = view->getContentOffset().y;
    world.step(30);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, stopped);
}

TEST_F(ScrollViewTest, ClippedChildrenTakeNoTouchesOutsideTheView) {
    world.backend.images["b.png"] = {100, 100};
    Ref<Button> button = Button::create("b.png");
    // With offset 0 the button's centre is at 100 + 700 = 800 on screen. The touch hits the
    // button's own area, so only the clipping of the view keeps the click away.
    button->setPosition(100, 700); // on screen at y 800: above the view (100..500)
    int clicks = 0;
    button->addClickEventListener([&](Widget*) { ++clicks; });
    view->addChild(button);
    world.touch(TouchPhase::Began, {200, 800});
    world.touch(TouchPhase::Ended, {200, 800});
    EXPECT_EQ(clicks, 0);
}
