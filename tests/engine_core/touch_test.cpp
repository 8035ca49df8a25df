/*
 * Sends touches and a key release through the engine and checks who receives them. One-by-one
 * layers and menus are offered a touch from the top down until one claims it; all-at-once layers
 * get the touches that no claimer above them has taken. The helpers build layers that write to a
 * shared log, so the order across layers can be compared. Calls to handleTouches() act
 * immediately, while input queued on the backend waits for the next step().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layer.hpp"
#include "engine/menu.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;

class TouchTest : public EngineFixture {
protected:
    // A one-by-one layer that claims every touch and logs its phases.
    Ref<Layer> claimer(const std::string& name, bool claims = true) {
        Ref<Layer> l = Layer::create();
        l->setTouchMode(TouchMode::OneByOne);
        l->setTouchEnabled(true);
        // The return value decides the claim. A layer that returns false has its "began" logged
        // but hears nothing more of that touch.
        l->setOnTouchBegan([this, name, claims](Touch*) {
            log.push_back(name + " began");
            return claims;
        });
        l->setOnTouchEnded([this, name](Touch*) { log.push_back(name + " ended"); });
        return l;
    }
    // Sets no touch mode, so the layer works in the default all-at-once way: one call carries the
    // whole set of touches, and the log notes how many there were.
    Ref<Layer> group(const std::string& name) {
        Ref<Layer> l = Layer::create();
        l->setTouchEnabled(true);
        l->setOnTouchesBegan([this, name](const std::vector<Touch*>& t) {
            log.push_back(name + " began " + std::to_string(t.size()));
        });
        l->setOnTouchesEnded([this, name](const std::vector<Touch*>&) { log.push_back(name + " ended"); });
        return l;
    }
    // Presses and lifts at the same point without running a frame in between; the handlers have
    // run by the time it returns.
    void tap(Vec2 p, int id = 1) {
        director->handleTouches(TouchPhase::Began, {id}, {p});
        director->handleTouches(TouchPhase::Ended, {id}, {p});
    }
    // Activating the item adds its name to hits, which is borrowed and must outlive the taps. Both
    // images share one texture, so tests tell them apart by visibility, not by content.
    Ref<MenuItemSprite> button(Vec2 pos, std::vector<std::string>* hits, const std::string& name) {
        Ref<Texture> tex = makeRef<Texture>(100, 50, "button.png");
        auto item = MenuItemSprite::create(Sprite::createWithTexture(tex), Sprite::createWithTexture(tex), nullptr,
                                           [hits, name](Ref<Node>) { hits->push_back(name); });
        item->setPosition(pos);
        return item;
    }
    std::vector<std::string> log;
};

// The search ends with the first claim, so "high" gets both phases and the other two are not
// asked.
TEST_F(TouchTest, TopmostClaimerTakesTheTouch) {
    scene->addChild(claimer("low"), 0);
    scene->addChild(claimer("high"), 1);
    scene->addChild(claimer("later"), 0);  // same z as "low", drawn after it: above it
    tap(Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "high ended"}));
}

// Being asked is not the same as owning the touch: "high" declines, so the end goes to "low",
// which accepted.
TEST_F(TouchTest, UnclaimedTouchesFallThrough) {
    scene->addChild(claimer("low"), 0);
    scene->addChild(claimer("high", false), 1);
    tap(Vec2(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"high began", "low began", "low ended"}));
}

TEST_F(TouchTest, AllAtOnceLayersGetWhatIsNotSwallowedBelowThemOnly) {
    scene->addChild(group("bottom"), 0);
    scene->addChild(claimer("middle"), 1);
    scene->addChild(group("top"), 2);
    // Two fingers in one call. The one-by-one layer is asked once per touch and claims both; the
    // group above it still gets them in a single call, the group below gets none. "middle" is
    // logged before "top" although it lies lower, because one-by-one layers are served first.
    director->handleTouches(TouchPhase::Began, {1, 2}, {Vec2(1, 1), Vec2(2, 2)});
    director->handleTouches(TouchPhase::Ended, {1, 2}, {Vec2(1, 1), Vec2(2, 2)});
    EXPECT_EQ(log, (std::vector<std::string>{"middle began", "middle began", "top began 2", "middle ended",
                                             "middle ended", "top ended"}));
}

TEST_F(TouchTest, TouchLocationsAreTracked) {
    Ref<Layer> l = Layer::create();
    l->setTouchEnabled(true);
    std::vector<Vec2> moved;
    l->setOnTouchesMoved([&](const std::vector<Touch*>& t) {
        // Recorded before the checks, so a size of 1 marks the first move. The start stays at (1,
        // 1) throughout, while the previous location advances from (1, 1) to (5, 5).
        moved.push_back(t[0]->getLocation());
        EXPECT_EQ(t[0]->getStartLocation(), Vec2(1, 1));
        EXPECT_EQ(t[0]->getPreviousLocation(), moved.size() == 1 ? Vec2(1, 1) : Vec2(5, 5));
    });
    scene->addChild(l);
    director->handleTouches(TouchPhase::Began, {3}, {Vec2(1, 1)});
    director->handleTouches(TouchPhase::Moved, {3}, {Vec2(5, 5)});
    director->handleTouches(TouchPhase::Moved, {3}, {Vec2(9, 9)});
    EXPECT_EQ(moved, (std::vector<Vec2>{Vec2(5, 5), Vec2(9, 9)}));
}

TEST_F(TouchTest, MenuActivatesTheItemUnderAFinishedTouchAndClaimsIt) {
    std::vector<std::string> hits;
    // Lies under the menu and logs whatever the menu leaves unclaimed.
    scene->addChild(group("game"), 0);
    Ref<Menu> menu = Menu::create();
    // Puts the menu's origin at the screen's, so item positions can be used directly as touch
    // points.
    menu->setPosition(Vec2(0, 0));
    auto play = button(Vec2(100, 100), &hits, "play");
    auto off = button(Vec2(300, 100), &hits, "off");
    off->setEnabled(false);
    menu->addChild(play);
    menu->addChild(off);
    scene->addChild(menu, 1);

    tap(Vec2(120, 110));  // on "play": the layer below gets nothing
    EXPECT_EQ(hits, (std::vector<std::string>{"play"}));
    EXPECT_TRUE(log.empty());

    // Pressed on the item, released elsewhere: no activation.
    director->handleTouches(TouchPhase::Began, {1}, {Vec2(100, 100)});
    // A press selects the item and swaps its images at once; activation waits for the release.
    EXPECT_TRUE(play->isSelected());
    EXPECT_TRUE(play->getSelectedImage()->isVisible());
    EXPECT_FALSE(play->getNormalImage()->isVisible());
    // Sliding off deselects the item, so the release that follows activates nothing. The menu
    // still owns the touch, and the layer below hears none of it.
    director->handleTouches(TouchPhase::Moved, {1}, {Vec2(500, 500)});
    EXPECT_FALSE(play->isSelected());
    EXPECT_TRUE(play->getNormalImage()->isVisible());
    director->handleTouches(TouchPhase::Ended, {1}, {Vec2(500, 500)});
    EXPECT_EQ(hits.size(), 1u);

    tap(Vec2(300, 100));  // disabled item: not claimed, falls through
    tap(Vec2(600, 1000)); // empty space: falls through
    // Exactly the last two taps, one touch each; the earlier presses on "play" left no entry here.
    EXPECT_EQ(log, (std::vector<std::string>{"game began 1", "game ended", "game began 1", "game ended"}));
    // A hidden menu activates nothing, even though the point lies on "play".
    menu->setVisible(false);
    tap(Vec2(100, 100));
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(TouchTest, MenuTakesOneTouchAtATime) {
    std::vector<std::string> hits;
    Ref<Menu> menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    menu->addChild(button(Vec2(100, 100), &hits, "a"));
    scene->addChild(menu);
    scene->addChild(group("under"), -1);
    // Claims the touch for the menu until finger 1 is lifted. Finger 2 lands on the same item
    // meanwhile but goes to the layer below, and lifting it does not disturb the pending press.
    director->handleTouches(TouchPhase::Began, {1}, {Vec2(100, 100)});
    director->handleTouches(TouchPhase::Began, {2}, {Vec2(100, 100)});  // second finger: not the menu's
    director->handleTouches(TouchPhase::Ended, {2}, {Vec2(100, 100)});
    director->handleTouches(TouchPhase::Ended, {1}, {Vec2(100, 100)});
    EXPECT_EQ(hits, (std::vector<std::string>{"a"}));
    EXPECT_EQ(log, (std::vector<std::string>{"under began 1", "under ended"}));
}

TEST_F(TouchTest, HandlerRemovingTheMenuIsSafe) {
    Ref<Menu> menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    Ref<Texture> tex = makeRef<Texture>(100, 50, "b.png");
    // A raw pointer, since a Ref in the handler would close a cycle from menu to item to handler
    // and back, and the menu would never be freed.
    Menu* raw = menu.get();
    menu->addChild(MenuItemSprite::create(Sprite::createWithTexture(tex), nullptr, nullptr,
                                          [raw](Ref<Node>) { raw->removeFromParent(); }));
    WeakRef<Menu> weak(menu.get());
    scene->addChild(menu);
    // Leaves the scene as the owner. The handler's removal then frees the menu while it is still
    // dealing with the touch, so the dispatch must hold on to it until the handler returns.
    menu.reset();
    tap(Vec2(0, 0));
    EXPECT_FALSE(weak.isValid());
    // The same point again: the director must not keep a pointer to the menu that has gone.
    tap(Vec2(0, 0));
}

// The release is queued and handed out by step(), and only to the layer that enabled the keyboard.
// The numeric value is pinned as well, so renumbering the enum fails here.
TEST_F(TouchTest, BackKeyReachesKeyboardLayers) {
    std::vector<KeyCode> keys;
    Ref<Layer> l = Layer::create();
    l->setKeyboardEnabled(true);
    l->setOnKeyReleased([&](KeyCode k) { keys.push_back(k); });
    scene->addChild(l);
    scene->addChild(Layer::create());  // not listening
    backend.queueKeyRelease(KeyCode::Back);
    step();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(int(keys[0]), 6);
}

TEST_F(TouchTest, QueuedTouchesArriveAtTheStartOfTheNextFrame) {
    std::vector<std::string> order;
    Ref<Layer> l = Layer::create();
    l->setTouchEnabled(true);
    l->setOnTouchesBegan([&](const std::vector<Touch*>&) { order.push_back("touch"); });
    l->schedule([&](float) { order.push_back("timer"); }, "t");
    scene->addChild(l);
    // Queuing calls no handler. Within the frame touches come before timers, so a timer already
    // sees the effect of input from the same frame.
    backend.queueTouch(TouchPhase::Began, 1, Vec2(5, 5));
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "timer"}));
}

}  // namespace
}  // namespace eng
