/*
 * Starts actions on scene nodes, advances the director by an exact number of frames and checks
 * what state the nodes are left in. The frame counts matter: a duration of 0.5 s is 30 frames of
 * 1/60 s, and several tests look both one frame before the end and at the end. The cases go from
 * how time is shared out inside sequences and repeats, through callbacks that stop, remove or
 * restart what is running, to the end values of moves, fades, turns and eases. The last ones cover
 * reuse, tags, pausing and loops that rest while drawing is off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action_manager.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;
using test::kFrame;

// Adds one plain node to the fixture's scene. Both the scene and this handle keep it alive, so
// tests about destruction must drop the handle themselves.
class ActionTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the scene used below comes from it.
        EngineFixture::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    Ref<Node> node;
};

TEST_F(ActionTest, InstantMembersTakeNoFrameTime) {
    std::vector<std::string> log;
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }),
                                     CallFunc::create([&] { log.push_back("b"); }),
                                     MoveBy::create(1.0f, Vec2(60, 0))));
    EXPECT_TRUE(log.empty());  // nothing runs before the first frame
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4);  // the move got the whole first frame
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextMember) {
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(0.25f, Vec2(0, 100))));
    step(3, 0.1f);  // 0.3 s: the second move has had 0.05 s
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    // 0.05 s of a 0.25 s move is a fifth of the way, so 20 of 100 units. Dropping the leftover at
    // the switch would give less.
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3);
}

TEST_F(ActionTest, LongChainsDoNotDrift) {
    // 100 steps of 0.1 s end exactly on frame 600 of 1/60 s.
    std::vector<Ref<FiniteTimeAction>> chain;
    // 0.1 has no exact float form and is not a whole multiple of the frame time in floats, so
    // small errors over 100 members could shift the end by a frame.
    for (int i = 0; i < 100; ++i) chain.push_back(DelayTime::create(0.1f));
    int firedAt = -1, frame = 0;
    // Reads frame by reference when it fires, so it records the number of the step in progress.
    chain.push_back(CallFunc::create([&] { firedAt = frame; }));
    node->runAction(Sequence::create(chain));
    // The bound of 610 lets a late callback show up as a wrong number instead of looping for ever
    // when it does not come.
    for (frame = 1; frame <= 610 && firedAt < 0; ++frame) step();
    EXPECT_EQ(firedAt, 600);
}

TEST_F(ActionTest, DoneFiresInTheTickThatReachesTheEnd) {
    bool called = false;
    node->runAction(Sequence::create(MoveTo::create(0.5f, Vec2(30, 0)), CallFunc::create([&] { called = true; })));
    // One frame short of 0.5 s. The next step must finish the move exactly on 30, call back and
    // drop the sequence, all in the same tick.
    step(29);
    EXPECT_FALSE(called);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getPositionX(), 30.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverOfASequence) {
    int count = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++count; }))));
    // One second holds ten passes of 0.1 s. Each pass moves from where the last one ended, giving
    // 100 units, and the loop itself still counts as running.
    step(60);
    EXPECT_EQ(count, 10);
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatRunsItsCountAndCarriesTime) {
    int count = 0;
    node->runAction(Repeat::create(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++count; })), 3));
    // A single 0.25 s frame covers two whole passes (20 units, two calls) and half of the third (5
    // units), so one step may cross several ends.
    step(1, 0.25f);
    EXPECT_EQ(count, 2);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-3);
    // Only 0.05 s of the third pass is left, so ten frames run well past the end and must not
    // start a fourth.
    step(10);
    EXPECT_EQ(count, 3);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
}

TEST_F(ActionTest, CallFuncRemovingItsOwnNode) {
    bool after = false;
    WeakRef<Node> weak(node.get());
    // The callback uses a raw pointer, because a captured Ref would keep the node alive and the
    // weak check below could not succeed.
    Node* raw = node.get();
    node->runAction(Sequence::create(CallFunc::create([raw] { raw->removeFromParent(); }),
                                     CallFunc::create([&] { after = true; })));
    node.reset();  // the scene holds the only handle
    step(3);
    // Removing the node in the middle of its sequence must stop the members that follow, even
    // those due in the same frame.
    EXPECT_FALSE(after);
    EXPECT_FALSE(weak.isValid());
}

TEST_F(ActionTest, RemoveSelfEndsTheNode) {
    WeakRef<Node> weak(node.get());
    node->runAction(Sequence::create(FadeOut::create(0.1f), RemoveSelf::create()));
    node.reset();
    // The fade takes six frames, so the node must outlive five and be gone after the sixth, when
    // RemoveSelf gets its turn.
    step(5);
    EXPECT_TRUE(weak.isValid());
    step(1);
    EXPECT_FALSE(weak.isValid());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionTest, StoppingAllActionsFromInsideACallback) {
    bool after = false;
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { node->stopAllActions(); }),
                                     CallFunc::create([&] { after = true; })));
    node->runAction(RotateBy::create(1.0f, 60.0f));  // steps after the callback in the same frame
    // The callback fires on the sixth frame, with one action added before it and one after it, so
    // the stop happens while the manager is working through this node's actions.
    step(6);
    // Values are taken after the frame with the stop, so the test fixes only that nothing moves
    // later, not how far each action got in that frame.
    float x = node->getPositionX(), r = node->getRotation();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    step(10);
    EXPECT_FALSE(after);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getRotation(), r);
}

TEST_F(ActionTest, CallbackRestartingItsOwnSequenceDoesNotContinueTheOldRun) {
    int first = 0, second = 0;
    Ref<Sequence> seq;
    seq = Sequence::create(CallFunc::create([&] {
                               ++first;
                               if (first == 1) {
                                   node->stopAllActions();
                                   // Runs again the very sequence whose callback is executing. The
                                   // guard on first limits this to one restart.
                                   node->runAction(seq);
                               }
                           }),
                           CallFunc::create([&] { ++second; }));
    node->runAction(seq);
    step();
    EXPECT_EQ(first, 1);
    // When the callback returns, the old run must not go on to its second member, although the
    // same sequence has been started again.
    EXPECT_EQ(second, 0);
    step();  // the restarted run goes from the top next frame
    // This time the guard is false, so the run passes on to the second callback.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    seq.reset();
}

TEST_F(ActionTest, ActionsOfARemovedNodeNeverCallBack) {
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([&] { ++calls; })));
    step(30);
    node->removeFromParent();
    // Runs well past the 1 s mark at which the callback would have fired. The test's handle still
    // keeps the node alive, so it is the removal that silences the action.
    step(120);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestMember) {
    bool done = false;
    node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.5f, Vec2(30, 0)), FadeOut::create(1.0f)),
                                     CallFunc::create([&] { done = true; })));
    // After 0.5 s the shorter move is complete while the fade is halfway (255 / 2 is about 128),
    // so the following callback must still wait.
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_FALSE(done);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    step(30);
    EXPECT_TRUE(done);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, ByActionsAreRelativeToTheirStartAndFromValuesAreReadAtStart) {
    node->setPosition(10, 10);
    node->setScale(2.0f);
    // The expected results chain: to (100, 100), then by (10, 0) gives (110, 100); scale to 3,
    // then by (2, 0.5) gives (6, 1.5). The starting scale of 2 drops out, because ScaleTo is
    // absolute.
    node->runAction(Sequence::create(MoveTo::create(0.1f, Vec2(100, 100)), MoveBy::create(0.1f, Vec2(10, 0)),
                                     ScaleTo::create(0.1f, 3.0f), ScaleBy::create(0.1f, 2.0f, 0.5f)));
    node->setOpacity(255);
    node->runAction(Sequence::create(DelayTime::create(0.5f), FadeTo::create(0.5f, 0)));
    step(6);
    node->setOpacity(100);  // changed during the delay: the fade starts from here
    step(24);
    EXPECT_EQ(node->getPosition(), Vec2(110, 100));
    EXPECT_FLOAT_EQ(node->getScaleX(), 6.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 100);
    // Frame 45 is 0.75 s, halfway through the fade, so the opacity is half of the 100 read when
    // the fade began and not half of 255.
    step(15);
    EXPECT_EQ(node->getOpacity(), 50);
}

TEST_F(ActionTest, RotateToTakesTheShorterWay) {
    // Holds the angle expected after half of the 1 s turn and after all of it.
    struct Case {
        float from, to, mid, end;
    };
    // The end is the start plus the shortest difference and is not wrapped back into one turn.
    // From 350 to 10 the difference is +20, so the node ends on 370; from 0 to 270 it is -90, so
    // it ends on -90.
    const Case cases[] = {
        {0, 90, 45, 90}, {350, 10, 360, 370}, {10, 350, 0, -10}, {0, 270, -45, -90}, {-170, 170, -180, -190},
        {720, 90, 765, 810},
    };
    for (const Case& c : cases) {
        // Names the failing pair in the test output, as the same checks run for each case.
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Ref<Node> n = Node::create();
        scene->addChild(n);
        n->setRotation(c.from);
        n->runAction(RotateTo::create(1.0f, c.to));
        step(30);
        EXPECT_NEAR(n->getRotation(), c.mid, 1e-3);
        step(30);
        EXPECT_NEAR(n->getRotation(), c.end, 1e-4);
    }
}

TEST_F(ActionTest, MovesAddUp) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    node->runAction(MoveBy::create(1.0f, Vec2(0, 60)));
    // Moves that overlap must each add their own share to the current position. If one wrote an
    // absolute position it would undo the others; here x ends on 60 - 30 = 30.
    node->runAction(MoveBy::create(0.5f, Vec2(-30, 0)));
    step(60);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60.0f, 1e-3);
}

TEST_F(ActionTest, BezierPassesItsControlPolygonAndEndsOnTheEnd) {
    node->setPosition(0, 0);
    // At half time the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = 37.5 + 12.5 = 50 and y =
    // 37.5 + 37.5 = 75.
    node->runAction(BezierTo::create(1.0f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}));
    Ref<Node> other = Node::create();
    scene->addChild(other);
    other->setPosition(50, 50);
    // The same points are taken as offsets from the start here, so the end is (50, 50) + (100, 0)
    // = (150, 50).
    other->runAction(BezierBy::create(1.0f, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 75.0f, 1e-3);
    step(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    EXPECT_NEAR(other->getPositionX(), 150.0f, 1e-3);
    EXPECT_NEAR(other->getPositionY(), 50.0f, 1e-3);
}

TEST_F(ActionTest, PropertyActionsReachTheirTargets) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    // Starts transparent and hidden, so that both FadeIn and Show have something to change.
    n->setOpacity(0);
    n->setVisible(false);
    n->runAction(Spawn::create(FadeIn::create(0.2f), TintTo::create(0.2f, 10, 20, 30), Show::create(),
                               ScaleTo::create(0.2f, 0.5f, 4.0f), RotateBy::create(0.2f, -45.0f)));
    step(12);
    EXPECT_EQ(n->getOpacity(), 255);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_TRUE(n->isVisible());
    // Compared exactly: at its end an action must land on its target value and not merely near it.
    EXPECT_EQ(n->getScaleX(), 0.5f);
    EXPECT_EQ(n->getScaleY(), 4.0f);
    EXPECT_EQ(n->getRotation(), -45.0f);
    // Both members are instant, so one frame is enough for the whole sequence.
    n->runAction(Sequence::create(Hide::create(), Place::create(Vec2(7, 8))));
    step();
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
}

TEST_F(ActionTest, EasedActionsEndExactlyAndMayOvershootOnTheWay) {
    using Make = std::function<Ref<FiniteTimeAction>(Ref<FiniteTimeAction>)>;
    // Each entry wraps the action it is given in a different ease. The std::function type lets
    // lambdas of different types share one table.
    const std::pair<const char*, Make> eases[] = {
        {"in", [](auto a) { return EaseIn::create(a, 3.0f); }},
        {"out", [](auto a) { return EaseOut::create(a, 3.0f); }},
        {"inout", [](auto a) { return EaseInOut::create(a, 2.0f); }},
        {"elastic in", [](auto a) { return EaseElasticIn::create(a); }},
        {"elastic out", [](auto a) { return EaseElasticOut::create(a, 1.0f); }},
        {"elastic inout", [](auto a) { return EaseElasticInOut::create(a); }},
        {"back in", [](auto a) { return EaseBackIn::create(a); }},
        {"back out", [](auto a) { return EaseBackOut::create(a); }},
        {"back inout", [](auto a) { return EaseBackInOut::create(a); }},
        {"sine in", [](auto a) { return EaseSineIn::create(a); }},
        {"sine out", [](auto a) { return EaseSineOut::create(a); }},
        {"sine inout", [](auto a) { return EaseSineInOut::create(a); }},
        {"expo in", [](auto a) { return EaseExponentialIn::create(a); }},
        {"expo out", [](auto a) { return EaseExponentialOut::create(a); }},
        {"expo inout", [](auto a) { return EaseExponentialInOut::create(a); }},
    };
    for (auto& [name, make] : eases) {
        SCOPED_TRACE(name);
        Ref<Node> n = Node::create();
        scene->addChild(n);
        // Start and targets mix large and small values with no exact float form, so an end
        // computed as start plus difference could miss by a rounding error. The check below allows
        // none.
        n->setPosition(0.3f, 1151.0f);
        // The ease wraps a whole sequence of 0.3 s and 0.2 s, so eased time may run back or past
        // the end across the border between the two moves.
        n->runAction(make(Sequence::create(MoveTo::create(0.3f, Vec2(0.7f, 0.1f)), MoveTo::create(0.2f, Vec2(648, 0.3f)))));
        step(30);
        EXPECT_EQ(n->getPosition(), Vec2(648, 0.3f));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
    // Elastic-out swings past its target and back before settling, also
    // through a sequence.
    node->runAction(EaseElasticOut::create(Sequence::create(MoveTo::create(1.0f, Vec2(100, 0)))));
    float most = 0, leastAfterMost = 1000;
    for (int i = 0; i < 60; ++i) {
        step();
        float x = node->getPositionX();
        if (x > most) {
            most = x;
            // A new peak restarts the minimum, so leastAfterMost covers only the frames from the
            // highest point on and ignores the climb from 0.
            leastAfterMost = 1000;
        }
        leastAfterMost = std::min(leastAfterMost, x);
    }
    // Together these require an overshoot of more than a tenth, a dip back below the target and
    // still an exact finish.
    EXPECT_GT(most, 110.0f);
    EXPECT_LT(leastAfterMost, 100.0f);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, AnimateShowsFramesInTurn) {
    Ref<Texture> tex = makeRef<Texture>(64, 16, "strip.png");
    Ref<Sprite> s = Sprite::createWithTexture(tex, Rect(0, 0, 16, 16));
    scene->addChild(s);
    Animation anim;
    // The 64 x 16 strip is cut into four squares, so the left edge of the shown rectangle (0, 16,
    // 32 or 48) identifies the frame.
    for (int i = 0; i < 4; ++i) anim.frames.push_back(SpriteFrame::create(tex, Rect(16.0f * i, 0, 16, 16)));
    anim.delayPerUnit = 0.1f;
    anim.loops = 2;
    anim.restoreOriginalFrame = true;
    s->runAction(Animate::create(anim));
    std::vector<float> shown;
    // Eight samples of 0.1 s span two loops of four frames. Each falls exactly on a border, where
    // the next frame is already showing, so the list begins with 16 and not 0.
    for (int i = 0; i < 8; ++i) {
        step(6);
        shown.push_back(s->getTextureRect().getMinX());
    }
    // Each 0.1 s shows the next frame; at the end the original comes back.
    EXPECT_EQ(shown, (std::vector<float>{16, 32, 48, 0, 16, 32, 48, 0}));
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, IllFormedCallsAreHarmless) {
    // A null action is refused with a null result, and wrappers that cannot work without an inner
    // action come back empty.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(EaseIn::create(nullptr, 2.0f));
    // Goes to the manager directly, since runAction on a node would supply that node as the
    // target.
    director->getActionManager().addAction(MoveBy::create(1, Vec2(1, 1)), nullptr, false);

    int calls = 0;
    auto count = CallFunc::create([&] { ++calls; });
    node->runAction(Sequence::create(MoveBy::create(-1.0f, Vec2(5, 0)), count));  // negative: instant
    node->runAction(Sequence::create(std::vector<Ref<FiniteTimeAction>>{}));    // empty
    node->runAction(Sequence::create(nullptr, nullptr));
    node->runAction(Repeat::create(MoveBy::create(1, Vec2(1, 0)), 0));
    node->runAction(Repeat::create(nullptr, 3));
    node->runAction(Spawn::create(std::vector<Ref<FiniteTimeAction>>{}));
    node->runAction(Animate::create(Animation{}));  // no frames, and not a sprite
    step();
    EXPECT_EQ(calls, 1);
    // Only the move with the negative duration leaves a trace: it applies its full 5 units at
    // once. The repeat with a count of 0 must add nothing.
    EXPECT_EQ(node->getPositionX(), 5.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // A zero-length loop runs once per frame instead of spinning.
    node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
    // Three frames add exactly three calls to the one already counted.
    step(3);
    EXPECT_EQ(calls, 4);
}

TEST_F(ActionTest, RunningOneActionTwiceRunsACopy) {
    int calls = 0;
    Ref<Node> other = Node::create();
    scene->addChild(other);
    Ref<Action> pulse = Sequence::create(EaseSineOut::create(FadeTo::create(0.5f, 0)), CallFunc::create([&] { ++calls; }));
    pulse->setTag(3);
    // The returned pointer tells which object really runs. The first call uses pulse itself; the
    // later ones find it busy and run copies, which keep its tag.
    Action* first = node->runAction(pulse);
    Action* second = other->runAction(pulse);
    Action* third = node->runAction(pulse);
    EXPECT_EQ(first, pulse.get());
    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    EXPECT_EQ(second->getTag(), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    step(30);
    // The copies call the same captured counter, so all three runs add to it.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(other->getOpacity(), 0);
    Ref<Action> copy = pulse->clone();
    // A clone starts idle, whatever the state of the action it was taken from.
    EXPECT_FALSE(copy->isRunning());
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Ref<Action> a = MoveBy::create(1.0f, Vec2(60, 0));
    a->setTag(5);
    node->runAction(a);
    EXPECT_EQ(node->getActionByTag(5), a.get());
    step(30);
    node->stopActionByTag(5);
    // Once stopped, the action can no longer be found by its tag, but the local handle keeps it
    // alive for the second run below.
    EXPECT_EQ(node->getActionByTag(5), nullptr);
    EXPECT_FALSE(a->isRunning());
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    node->runAction(a);  // a stopped action can run again, from the current value
    // The second run applies the full 60 units again on top of the 30 already covered.
    step(60);
    EXPECT_NEAR(node->getPositionX(), 90.0f, 1e-3);
}

TEST_F(ActionTest, PauseStopsActionsUntilResume) {
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(30);
    node->pause();
    // These 30 frames must not count towards the move, which still needs its remaining half second
    // after the resume.
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    node->resume();
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

}  // namespace
TEST_F(ActionTest, IdleLoopsRestWhileNothingIsDrawnAndStillCount) {
    int calls = 0;
    node->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.5f, 2.0f), ScaleTo::create(0.5f, 1.0f))));
    node->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
    // Calls back, so it must step; a finite cosmetic action must end on time.
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; }))));
    node->runAction(FadeTo::create(0.5f, 0));
    auto frames = Sprite::create();
    scene->addChild(frames);
    // A loop with a callback would normally have to step, as the one above does. Marking it
    // cosmetic declares that its calls may be skipped while nothing is drawn.
    auto marked = RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.1f)));
    marked->markCosmetic();
    frames->runAction(marked);

    director->setDrawing(false);
    step(60);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
    // This is the telling check: after 60 frames the scale loop is back at 1 even if it was
    // stepped, whereas a stepped rotation would stand near 180.
    EXPECT_FLOAT_EQ(node->getRotation(), 0.0f);
    EXPECT_EQ(node->getOpacity(), 0);
    // Both calls come from the unmarked loop, at 0.5 s and 1 s. The marked one contributes none.
    EXPECT_EQ(calls, 2);
    // The fade has finished, leaving the scale, rotation and callback loops. Resting loops still
    // count, both here and in the manager's total of four.
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(frames->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(director->getActionManager().getNumberOfRunningActions(), 4u);

    director->setDrawing(true);
    step(15);
    EXPECT_GT(node->getScale(), 1.0f);
    EXPECT_GT(node->getRotation(), 0.0f);
    // The unmarked loop is not due within these 15 frames, so the extra call shows that the marked
    // one is running again.
    EXPECT_GE(calls, 3);
}

}  // namespace eng
