/*
 * Runs the engine frame by frame and records which callbacks fire, in which frame and in what
 * order. Tests register updates, timers and actions on nodes, call step() with a number of frames,
 * then compare a log or counter. A frame lasts 1/60 s, so intervals translate into whole frame
 * numbers. Timers belong to a node and a key, and they advance while that node is in the running
 * scene and not paused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/scheduler.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;
using test::kFrame;

class SchedulerTest : public EngineFixture {};

// Node whose per-frame update writes its name to a log shared with the other callbacks, so their
// relative order can be compared. The log is borrowed and must outlive the frames in which the
// node updates.
class Ticker : public Node {
public:
    static Ref<Ticker> create(std::vector<std::string>* log, std::string name) {
        Ref<Ticker> t(new Ticker());
        t->m_log = log;
        t->setName(std::move(name));
        return t;
    }
    void update(float) override { m_log->push_back("update " + getName()); }

private:
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(SchedulerTest, OneFrameRunsUpdatesThenTimersThenActions) {
    std::vector<std::string> log;
    auto late = Ticker::create(&log, "late");
    auto early = Ticker::create(&log, "early");
    auto second = Ticker::create(&log, "second");
    for (auto& t : {late, early, second}) scene->addChild(t);
    // Lower priorities run first and equal ones in the order they were scheduled. That puts
    // "early" and "second" (-1) before "late" (5), although "late" was registered first.
    late->scheduleUpdate(5);
    early->scheduleUpdate(-1);
    second->scheduleUpdate(-1);
    // Registered before both timers but still runs after them: the phase decides, not the order of
    // registration.
    late->runAction(CallFunc::create([&] { log.push_back("action"); }));
    early->schedule([&](float) { log.push_back("timer a"); }, "a");
    late->schedule([&](float) { log.push_back("timer b"); }, "b");
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"update early", "update second", "update late", "timer a", "timer b",
                                             "action"}));
}

TEST_F(SchedulerTest, IntervalsRepeatsAndDelays) {
    struct Case {
        const char* name;
        // Counts the firings after the first one, so 2 means three in total and 0 means a single
        // shot.
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // frames (1-based) in which it fires, within 40
    };
    const unsigned forever = Node::kRepeatForever;
    // At 1/60 s a frame, 0.1 s is 6 frames. Without a delay the first firing waits one interval:
    // 6, 12, 18. With a delay it comes when the delay ends, so 0.25 s gives frame 15 and the next
    // follows one interval later, at 21.
    const Case cases[] = {
        {"every frame", 0.0f, forever, 0.0f, {}},  // checked by count below
        {"0.05 s", 0.05f, forever, 0.0f, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39}},
        {"0.1 s, twice more", 0.1f, 2, 0.0f, {6, 12, 18}},
        {"delay then interval", 0.1f, 1, 0.25f, {15, 21}},
        {"once after delay", 0.0f, 0, 0.5f, {30}},
        {"once at once", 0.0f, 0, 0.0f, {1}},
        {"negative values count as zero", -1.0f, 0, -3.0f, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n = Node::create();
        scene->addChild(n);
        std::vector<int> fired;
        int frame = 0;
        // The callback reads frame by reference, so it stores the number of the step being run;
        // that is why frame is declared outside the loop.
        n->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay, "k");
        for (frame = 1; frame <= 40; ++frame) step();
        if (c.frames.empty()) EXPECT_EQ(fired.size(), 40u);
        else EXPECT_EQ(fired, c.frames);
        // Takes the timer out of the running scene before fired and frame, which its callback
        // refers to, go out of scope; later cases keep stepping.
        n->removeFromParent();
    }
}

// The argument is the time gathered since the previous firing, not the length of the last frame: 6
// frames of 1/60 s add up to 0.1. Twelve steps cover exactly two intervals.
TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItLastRan) {
    std::vector<float> got;
    scene->schedule([&](float dt) { got.push_back(dt); }, 0.1f, 1, 0.0f, "k");
    step(12);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NEAR(got[0], 0.1f, 1e-5);
    EXPECT_NEAR(got[1], 0.1f, 1e-5);
}

// Timer "a" is scheduled first and so runs first, which lets it cancel "b" before its turn. Its
// callback goes on using its captures after unscheduling itself, so the scheduler must keep a
// running callback alive until it returns.
TEST_F(SchedulerTest, ChangesDuringAFrameTakeEffectSafely) {
    std::vector<std::string> log;
    Ref<Node> a = Node::create(), b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->schedule(
        [&](float) {
            log.push_back("a");
            a->unschedule("a");                                        // itself
            b->unschedule("b");                                        // one later in this frame
            b->schedule([&](float) { log.push_back("c"); }, "c");      // added: from the next frame
        },
        "a");
    b->schedule([&](float) { log.push_back("b"); }, "b");
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(a->isScheduled("a"));
    EXPECT_TRUE(b->isScheduled("c"));
}

TEST_F(SchedulerTest, ReschedulingAKeyReplacesIt) {
    int first = 0, second = 0;
    scene->schedule([&](float) { ++first; }, "k");
    // Same node and same key: the second call drops the first timer before it ever ran, leaving
    // one entry. The same key on another node is a separate timer, as the next test shows.
    scene->schedule([&](float) { ++second; }, "k");
    step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(director->getScheduler().getTimerCount(), 1u);
}

TEST_F(SchedulerTest, PauseAndResumePerTarget) {
    int a = 0, b = 0;
    Ref<Node> na = Node::create(), nb = Node::create();
    scene->addChild(na);
    scene->addChild(nb);
    na->schedule([&](float) { ++a; }, "t");
    nb->schedule([&](float) { ++b; }, "t");
    na->pause();
    step(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
    na->resume();
    // Frames spent paused are not made up: the count is 5 after resuming, not 10.
    step(5);
    EXPECT_EQ(a, 5);
    na->unscheduleAllCallbacks();
    step(5);
    EXPECT_EQ(a, 5);
}

TEST_F(SchedulerTest, NodesOutsideTheRunningSceneWait) {
    int calls = 0;
    Ref<Node> n = Node::create();
    // Scheduling is accepted before the node has a parent; the timer just stands still. The five
    // frames run before addChild() count for nothing afterwards.
    n->schedule([&](float) { ++calls; }, "t");
    step(5);
    EXPECT_EQ(calls, 0);
    scene->addChild(n);
    step(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(SchedulerTest, UpdateThatRemovesItsOwnNode) {
    int calls = 0;
    WeakRef<Node> weak;
    {
        // The inner scope drops the test's own reference, leaving the scene as owner, so the
        // removal frees the node while its callback is running.
        Ref<Node> n = Node::create();
        weak = WeakRef<Node>(n.get());
        scene->addChild(n);
        // The callback holds a raw pointer on purpose. A Ref would make the node own itself
        // through its timer, and the weak reference could stay valid.
        Node* raw = n.get();
        n->schedule(
            [&calls, raw](float) {
                ++calls;
                raw->removeFromParent();
            },
            "t");
    }
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak.isValid());
}

}  // namespace
}  // namespace eng
