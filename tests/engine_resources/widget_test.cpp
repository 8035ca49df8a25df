/*
 * Drives buttons and check boxes with simulated touches and checks the events, images and states
 * that follow. The fixture registers images by size, and addButton puts a button in the scene
 * whose listeners write to a log owned by the test. Touches go in through the director, so hit
 * testing, drawing order and the enabled and visible flags take part as they do in a running
 * program. The last test leaves touches aside and looks up widgets by name in a tree.
 */
#include "test_backend.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/layout_loader.hpp"
#include "engine/ui/text.hpp"

#include <gtest/gtest.h>

using namespace eng;
using namespace eng::ui;
using restest::World;

namespace {

struct WidgetTest : ::testing::Test {
    World world;
    void SetUp() override {
        // The texture size sets the widget's area, so the touch points used in the tests depend on
        // these numbers.
        world.backend.images["btn.png"] = {100, 50};
        world.backend.images["btn_down.png"] = {100, 50};
        world.backend.images["btn_off.png"] = {100, 50};
        world.backend.images["box.png"] = {40, 40};
        world.backend.images["tick.png"] = {30, 30};
    }
    // A button centred at (200, 300): its area is x 150..250, y 275..325.
    Ref<Button> addButton(std::vector<std::string>& log) {
        Ref<Button> b = Button::create("btn.png", "btn_down.png", "btn_off.png");
        b->setPosition(200, 300);
        // The log is held by reference and must outlive each touch the button can receive.
        b->addTouchEventListener([&log](Widget*, TouchEventType t) {
            // Indexed by the enum's value, so the order of these names must match the order of
            // TouchEventType.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(names[int(t)]);
        });
        // Goes to the same log as the touch events, so tests can also see that the click comes
        // after "ended".
        b->addClickEventListener([&log](Widget*) { log.push_back("click"); });
        world.scene->addChild(b);
        return b;
    }
};

} // namespace

TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedInside) {
    struct Case {
        const char* name;
        // Needs at least one point. Two points make a tap without moves.
        std::vector<Vec2> path; // began, moves..., ended
        std::vector<std::string> expected;
    };
    // With the area ending at x 250, a point at 400 is outside. A release there gives "cancelled"
    // and no click, but coming back in before the release still clicks. A touch that starts
    // outside is not picked up when it slides in.
    const Case cases[] = {
        {"tap inside", {{200, 300}, {205, 301}}, {"began", "ended", "click"}},
        {"slide out and release", {{200, 300}, {400, 300}, {400, 300}}, {"began", "moved", "cancelled"}},
        {"out and back in", {{200, 300}, {400, 300}, {210, 310}, {210, 310}}, {"began", "moved", "moved", "ended", "click"}},
        {"press outside", {{400, 300}, {200, 300}}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> log;
        Ref<Button> b = addButton(log);
        world.touch(TouchPhase::Began, c.path.front());
        // Runs over the points between the first and the last. Writing i + 1 on the left avoids
        // subtracting from an unsigned size.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) world.touch(TouchPhase::Moved, c.path[i]);
        world.touch(TouchPhase::Ended, c.path.back());
        EXPECT_EQ(log, c.expected) << c.name;
        // Without this the button would stay in the scene for the next row, with listeners that
        // refer to a log already destroyed.
        b->removeFromParent();
    }
}

TEST_F(WidgetTest, PressedAndDisabledButtonsShowTheirImages) {
    std::vector<std::string> log;
    Ref<Button> b = addButton(log);
    EXPECT_STREQ(b->shownState(), "normal");
    EXPECT_EQ(b->getImageRenderer()->getTexture()->getPath(), "btn.png");
    world.touch(TouchPhase::Began, {200, 300});
    EXPECT_STREQ(b->shownState(), "pressed");
    EXPECT_EQ(b->getImageRenderer()->getTexture()->getPath(), "btn_down.png");
    world.touch(TouchPhase::Moved, {400, 300});
    EXPECT_STREQ(b->shownState(), "normal"); // dragged off: no longer pressed
    world.touch(TouchPhase::Ended, {400, 300});

    // The press above was released first, so the button is disabled with no touch in progress.
    b->setEnabled(false);
    EXPECT_EQ(b->getImageRenderer()->getTexture()->getPath(), "btn_off.png");
    // Drops the entries of the drag, so that anything found later comes from the disabled or
    // hidden button.
    log.clear();
    world.touch(TouchPhase::Began, {200, 300});
    world.touch(TouchPhase::Ended, {200, 300});
    EXPECT_TRUE(log.empty());

    // Enabled again so that being hidden is the only thing left that can block the touch.
    b->setEnabled(true);
    b->setVisible(false); // hidden buttons take no touches either
    world.touch(TouchPhase::Began, {200, 300});
    world.touch(TouchPhase::Ended, {200, 300});
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, ASecondFingerOnAHeldButtonIsNotAPress) {
    std::vector<std::string> log;
    Ref<Button> b = addButton(log);
    world.touch(TouchPhase::Began, {200, 300}, 1);
    // Finger 2 lands inside the area while finger 1 still holds the button. Neither its press nor
    // its release may add an entry, and it must not end the first finger's press, which still
    // gives a click.
    world.touch(TouchPhase::Began, {210, 300}, 2);
    world.touch(TouchPhase::Ended, {210, 300}, 2);
    world.touch(TouchPhase::Ended, {200, 300}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended", "click"}));
}

TEST_F(WidgetTest, TopmostButtonTakesTheTouch) {
    std::vector<std::string> below, above;
    // Both buttons cover the same area, so drawing order alone decides which one gets the touch.
    Ref<Button> a = addButton(below);
    Ref<Button> b = addButton(above); // added later: drawn above
    world.touch(TouchPhase::Began, {200, 300});
    world.touch(TouchPhase::Ended, {200, 300});
    EXPECT_TRUE(below.empty());
    EXPECT_EQ(above.back(), "click");
}

TEST_F(WidgetTest, CheckBoxTogglesAndReports) {
    Ref<CheckBox> c = CheckBox::create("box.png", "", "tick.png");
    c->setPosition(100, 100);
    world.scene->addChild(c);
    std::vector<CheckBoxEventType> events;
    c->addEventListener([&](CheckBox*, CheckBoxEventType t) { events.push_back(t); });

    // The box starts selected, so the first tap reports Unselected and the second Selected. The
    // tap at (300, 300) misses the 40 x 40 box and changes nothing.
    c->setSelected(true); // in code: no event
    EXPECT_TRUE(events.empty());
    auto tap = [&](Vec2 p) {
        world.touch(TouchPhase::Began, p);
        world.touch(TouchPhase::Ended, p);
    };
    tap({100, 100});
    tap({100, 100});
    tap({300, 300}); // outside
    EXPECT_EQ(events, (std::vector<CheckBoxEventType>{CheckBoxEventType::Unselected, CheckBoxEventType::Selected}));
    EXPECT_TRUE(c->isSelected());
    c->setEnabled(false);
    tap({100, 100});
    // Still the two events from before: the tap on the disabled box reports nothing.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTest, FindByNameSearchesEveryDepth) {
    Ref<Widget> root = Widget::create();
    // A plain Node rather than a Widget, so the search has to go down through nodes that are not
    // widgets to reach the text.
    Ref<Node> group = Node::create();
    Ref<Text> deep = Text::create("hi", "", 20);
    deep->setName("lblLevel");
    Ref<Button> first = Button::create("btn.png");
    first->setName("buttonClose");
    Ref<Button> second = Button::create("btn.png");
    second->setName("buttonClose");
    group->addChild(deep);
    group->addChild(second);
    root->addChild(first);
    root->addChild(group);
    EXPECT_EQ(root->findByName("lblLevel"), deep.get());
    EXPECT_EQ(root->findByName<Text>("lblLevel"), deep.get());
    EXPECT_EQ(root->findByName<Button>("lblLevel"), nullptr); // wrong kind
    // Two buttons share this name; the one directly under root, added before group, is found
    // first.
    EXPECT_EQ(root->findByName("buttonClose"), first.get()); // first depth-first
    EXPECT_EQ(root->findByName("nothing"), nullptr);
}
