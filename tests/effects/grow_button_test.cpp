// GrowButton: press, slide off and back, release, a second finger, hiding,
// the grow animation and the disabled image fallback.
#include <gtest/gtest.h>

#include "effects/grow_button.hpp"
#include "effects_world.hpp"
#include "engine/sprite.hpp"

namespace {

using eng::TouchPhase;
using eng::Vec2;

const Vec2 kOn(300, 300);     // the button's centre; its item is 100 x 40
// The item spans y 280 to 320 around kOn, so this point is 80 units past its edge.
const Vec2 kOff(300, 400);

// Gives each test its own world and one button already in the scene. The button is declared after
// the world, so its handle is released before the director is torn down.
struct ButtonTest : ::testing::Test {
    EffectsWorld world;
    eng::Ref<GrowButton> button;
    int clicks = 0;

    void SetUp() override { button = make("Glacey_res/pic/effect/button_off.png"); }
    // Buttons made here share the clicks counter, because the callback captures the fixture. A
    // failed creation is reported and returned as null instead of being dereferenced.
    eng::Ref<GrowButton> make(const std::string& disabled) {
        auto b = GrowButton::buttonWithSpriteFileName(
            "Glacey_res/pic/effect/button.png", "Glacey_res/pic/effect/button_down.png", disabled,
            world.scene(), [this](eng::Ref<eng::Node>) { ++clicks; }, 7);
        EXPECT_TRUE(b);
        if (b) {
            b->setPosition(kOn);
            world.scene()->addChild(b);
        }
        return b;
    }
    // Hands the touch straight to the director and then runs one frame, so the checks that follow
    // see the state after that frame.
    void touch(TouchPhase phase, Vec2 at, int id = 1) {
        world.director().handleTouches(phase, {id}, {at});
        world.frame();
    }
    // The pressed look is judged by which item image is visible, not by the tracking state, so
    // tests check the two separately.
    bool showsPressed() const { return button->getItem()->getSelectedImage()->isVisible(); }
};

TEST_F(ButtonTest, ReleaseOnTheButtonClicksOnce) {
    touch(TouchPhase::Began, kOn);
    EXPECT_TRUE(showsPressed());
    EXPECT_EQ(clicks, 0);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(showsPressed());
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonTest, SlidingOffReleasesAndSlidingBackPressesAgain) {
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Moved, kOff);
    EXPECT_FALSE(showsPressed());
    touch(TouchPhase::Ended, kOff);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->getItem()->getNormalImage()->isVisible());

    // A second gesture, which comes back before the release: only where the finger ends decides
    // the click, not that it left on the way.
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Moved, kOff);
    touch(TouchPhase::Moved, kOn);
    EXPECT_TRUE(showsPressed());
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, CancelledTouchActivatesNothing) {
    touch(TouchPhase::Began, kOn);
    // The cancel arrives on the button itself, so the missing click comes from the phase and not
    // from the position.
    touch(TouchPhase::Cancelled, kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(showsPressed());
    EXPECT_FALSE(button->isTracking());
}

TEST_F(ButtonTest, ASecondFingerIsRefused) {
    touch(TouchPhase::Began, kOn, 1);
    // No touch object is passed, so the refusal has to rest on finger 1 already being tracked.
    EXPECT_FALSE(button->onTouchBegan(nullptr));
    touch(TouchPhase::Began, kOn, 2);
    // The release of finger 2 must neither click nor end the tracking of finger 1, whose own
    // release still counts below.
    touch(TouchPhase::Ended, kOn, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isTracking());
    touch(TouchPhase::Ended, kOn, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenButtonIgnoresTouchesAndShowingEnablesIt) {
    button->setVisible(false);
    // Visibility drives the item's enabled state in both directions, without a separate setEnabled
    // call.
    EXPECT_FALSE(button->getItem()->isEnabled());
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 0);
    button->setVisible(true);
    EXPECT_TRUE(button->getItem()->isEnabled());
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AButtonInAHiddenParentIgnoresTouches) {
    auto dialog = eng::Node::create();
    world.scene()->addChild(dialog);
    // The fixture's handle keeps the button alive while it has no parent. The dialog stays at its
    // default position, so kOn still hits the button after the move.
    button->removeFromParent(false);
    dialog->addChild(button);
    // Hides only the parent: the button's own setVisible is not called, so the touch handling has
    // to take its ancestors into account.
    dialog->setVisible(false);
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 0);
    dialog->setVisible(true);
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, GrowsOnlyWhenAsked) {
    eng::Node* item = button->getItem();
    touch(TouchPhase::Began, kOn);
    // Runs as long as the growing press further down, so a scale of 1 here means no growth and not
    // a check made too early.
    world.run(0.4f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    touch(TouchPhase::Ended, kOn);

    int downs = 0, ups = 0;
    button->m_bGrowOnPress = true;
    // The selector receives the button itself and not the inner item whose scale is animated.
    button->setDownSelector([&](eng::Node* b) { EXPECT_EQ(b, button.get()); ++downs; });
    button->setUpSelector([&](eng::Node*) { ++ups; });
    touch(TouchPhase::Began, kOn);
    world.run(0.4f);
    EXPECT_NEAR(item->getScale(), 1.2f, 1e-3);
    EXPECT_EQ(downs, 1);
    touch(TouchPhase::Ended, kOn);
    world.run(0.5f);
    EXPECT_NEAR(item->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(ups, 1);
    // One click from the plain press above and one from the growing press: the animation does not
    // hold back the click.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TagOpacityAndChildNodeReachTheItem) {
    button->setTag(42);
    EXPECT_EQ(button->getTag(), 42);
    EXPECT_EQ(button->getItem()->getTag(), 42);
    button->setOpacity(0);
    EXPECT_EQ(button->getItem()->getOpacity(), 0);
    // Invisible by opacity but still taking touches (a touch shield).
    touch(TouchPhase::Began, kOn);
    touch(TouchPhase::Ended, kOn);
    EXPECT_EQ(clicks, 1);

    auto caption = eng::Node::create();
    button->addChildNode(caption);
    EXPECT_EQ(caption->getParent(), button->getItem());
    // The child is placed at the centre of the 100 x 40 item, in the item's own coordinates.
    EXPECT_EQ(caption->getPosition(), Vec2(50, 20));
}

TEST_F(ButtonTest, AMissingImageGivesNoButton) {
    // The first call uses the overload without a disabled image and lacks the normal one; the
    // second has both main images and lacks only the disabled one. Either gap yields null.
    EXPECT_FALSE(GrowButton::buttonWithSpriteFileName("Glacey_res/pic/effect/nope.png",
                                                      "Glacey_res/pic/effect/button_down.png", world.scene(),
                                                      [](eng::Ref<eng::Node>) {}));
    EXPECT_FALSE(GrowButton::buttonWithSpriteFileName("Glacey_res/pic/effect/button.png",
                                                      "Glacey_res/pic/effect/button_down.png",
                                                      "Glacey_res/pic/effect/nope.png", world.scene(),
                                                      [](eng::Ref<eng::Node>) {}, 3));
}

TEST_F(ButtonTest, EmptyDisabledFileUsesThePressedImage) {
    auto other = make("");
    // The cast gives null for an image that is not a sprite, so both results are asserted before
    // their textures are compared.
    auto* disabled = dynamic_cast<eng::Sprite*>(other->getItem()->getDisabledImage());
    auto* pressed = dynamic_cast<eng::Sprite*>(other->getItem()->getSelectedImage());
    ASSERT_NE(disabled, nullptr);
    ASSERT_NE(pressed, nullptr);
    EXPECT_EQ(disabled->getTexture(), pressed->getTexture());
    other->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
}

}  // namespace
