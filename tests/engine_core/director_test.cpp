/*
 * Steps a director on a headless backend and checks what happens in each frame and in which order.
 * Several tests give scenes, layers or a draw probe a shared string log and compare it as a whole,
 * which fixes the order of events as well as their number. A scene change is only requested by
 * replaceScene and takes effect at the end of a step, so tests step once before they look at the
 * new scene. The rest covers stopping and ending, coordinate conversion, clocks and unusable frame
 * times.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/actions.hpp"
#include "engine/clock.hpp"
#include "engine/layer.hpp"
#include "engine/scheduler.hpp"
#include "engine/sprite.hpp"
#include "engine_fixture.hpp"

namespace eng {
namespace {

using test::EngineFixture;
using test::kFrame;

class DirectorTest : public EngineFixture {
protected:
    // Outlives the scenes, which log their exit when the director goes.
    std::vector<std::string> log;
    // The log belongs to this derived class and would be destroyed before the base members.
    // Running the base tear-down here lets leaving scenes write to it while it still exists.
    void TearDown() override {
        EngineFixture::TearDown();
        log.clear();
    }
};

// Records its own entering and leaving by name. The log is only pointed to, so it must outlive the
// scene, and create sets it before the scene can be entered.
class LoggingScene : public Scene {
public:
    static Ref<LoggingScene> create(std::vector<std::string>* log, std::string name) {
        Ref<LoggingScene> s(new LoggingScene());
        s->init();
        s->m_log = log;
        s->setName(std::move(name));
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back("enter " + getName());
    }
    void onExit() override {
        // Logged before the base class leaves, mirroring onEnter, which logs after the base class
        // has entered.
        m_log->push_back("exit " + getName());
        Scene::onExit();
    }

private:
    std::vector<std::string>* m_log = nullptr;
};

// Draws nothing; logs that it was asked to.
class DrawProbe : public Node {
public:
    explicit DrawProbe(std::vector<std::string>* log) : m_log(log) {}
    void draw(Renderer&, const AffineTransform&, const Color4B&) override { m_log->push_back("draw"); }

private:
    std::vector<std::string>* m_log;
};

TEST_F(DirectorTest, OnlyOneDirectorAtATime) {
    EXPECT_EQ(Director::current(), director.get());
    headless::HeadlessBackend other;
    // Creation is refused with a null result while another director exists, even on a different
    // backend.
    EXPECT_FALSE(Director::create(other));
    director.reset();
    scene.reset();
    EXPECT_EQ(Director::current(), nullptr);
}

TEST_F(DirectorTest, FrameOrderIsInputThenUpdatesThenActionsThenDrawing) {
    Ref<Layer> layer = Layer::create();
    layer->setTouchEnabled(true);
    layer->setOnTouchesBegan([&](const std::vector<Touch*>&) { log.push_back("input"); });
    layer->schedule([&](float) { log.push_back("timer"); }, "t");
    layer->runAction(RepeatForever::create(CallFunc::create([&] { log.push_back("action"); })));
    layer->addChild(Ref<Node>(new DrawProbe(&log)));
    scene->addChild(layer);
    // The touch waits in the backend's queue until the step below, so all four stages log within
    // that one frame.
    backend.queueTouch(TouchPhase::Began, 1, Vec2(1, 1));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"input", "timer", "action", "draw"}));
}

TEST_F(DirectorTest, ReplaceSceneWithoutFadeSwapsAtTheEndOfTheFrameUpdates) {
    auto first = LoggingScene::create(&log, "first");
    director->replaceScene(first);
    EXPECT_EQ(director->getRunningScene(), scene.get());  // not yet
    step();
    EXPECT_EQ(director->getRunningScene(), first.get());
    EXPECT_FALSE(scene->isRunning());

    int oldCalls = 0;
    first->schedule([&](float) { ++oldCalls; }, "t");
    auto second = LoggingScene::create(&log, "second");
    // Requests the change from a timer of the scene being replaced. The swap waits until the
    // updates are over, so that scene is not taken down while its own callback runs.
    first->scheduleOnce([&](float) { director->replaceScene(second); }, 0.0f, "go");
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter first", "exit first", "enter second"}));
    step(5);
    EXPECT_EQ(oldCalls, 1);  // cleaned up when it left
}

TEST_F(DirectorTest, FadeShowsTheOldSceneThenTheNewAndTheOldLeavesWhenTheNewIsFullyShown) {
    auto oldScene = LoggingScene::create(&log, "old");
    director->replaceScene(oldScene);
    step();
    auto tex = makeRef<Texture>(8, 8, "old.png");
    oldScene->addChild(Sprite::createWithTexture(tex));
    auto newScene = LoggingScene::create(&log, "new");
    newScene->addChild(Sprite::createWithTexture(makeRef<Texture>(8, 8, "new.png")));
    // Drops the entry of the old scene, so that the log holds only what the fade causes.
    log.clear();

    director->replaceScene(newScene, 1.0f);
    step();  // applied at the end of this frame's updates
    EXPECT_EQ(log, (std::vector<std::string>{"enter new"}));
    EXPECT_TRUE(director->isInTransition());
    EXPECT_EQ(director->getRunningScene(), newScene.get());

    auto& r = backend.headlessRenderer();
    // Mid-fade, the first draw call belongs to the scene being shown and the last one to the veil,
    // whose alpha is read from its first vertex.
    auto drawnTexture = [&] { return r.lastFrame().front().texturePath; };
    auto veil = [&] { return int(r.lastFrame().back().vertices[0].color.a); };
    step(15);  // 0.25 s in: old scene under a half-dark veil
    EXPECT_EQ(drawnTexture(), "old.png");
    EXPECT_NEAR(veil(), 128, 1);
    step(30);  // 0.75 s: the new scene, veil lifting
    EXPECT_EQ(drawnTexture(), "new.png");
    EXPECT_NEAR(veil(), 128, 1);
    EXPECT_TRUE(oldScene->isRunning());
    // Brings the fade to 59 of its 60 frames, so the old scene must still be running here and
    // leave on the very next step.
    step(14);
    EXPECT_TRUE(oldScene->isRunning());
    step();  // 1.0 s: fully shown, the old scene leaves
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter new", "exit old"}));
    // Only the new scene's sprite is drawn now.
    EXPECT_EQ(r.lastFrameDrawCalls(), 1u);  // no veil any more
}

TEST_F(DirectorTest, TouchesAreIgnoredDuringAFade) {
    int touches = 0;
    auto next = Scene::create();
    Ref<Layer> l = Layer::create();
    l->setTouchEnabled(true);
    l->setOnTouchesBegan([&](const std::vector<Touch*>&) { ++touches; });
    next->addChild(l);
    director->replaceScene(next, 0.5f);
    // Starts the fade, so the touch queued next arrives in the middle of it.
    step();
    backend.queueTouch(TouchPhase::Began, 1, Vec2(1, 1));
    step();
    EXPECT_EQ(touches, 0);
    step(30);
    backend.queueTouch(TouchPhase::Began, 2, Vec2(1, 1));
    step();
    // Just the second touch arrives: the one sent during the fade is dropped and not held back for
    // later.
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, StoppedAnimationRunsNothingAndEndStopsForGood) {
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, "t");
    auto& r = backend.headlessRenderer();
    step(2);
    std::size_t frames = r.frameCount();
    director->stopAnimation();
    // While stopped, steps neither run timers nor draw, though nothing has been removed: the same
    // timer goes on after the restart.
    step(10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(r.frameCount(), frames);
    director->startAnimation();
    step();
    EXPECT_EQ(calls, 3);
    director->end();
    EXPECT_TRUE(director->isEnded());
    EXPECT_TRUE(backend.quitRequested());
    // Ending also asks the backend to quit, and steps made after it have no effect.
    step(5);
    EXPECT_EQ(calls, 3);
}

TEST_F(DirectorTest, DesignResolutionAndViewConversion) {
    backend.setWindowSizeInPixels(Size(1296, 2302));  // twice the design size
    director->setDesignResolution(Size(648, 1151), ResolutionPolicy::ShowAll);
    EXPECT_EQ(director->getVisibleSize(), Size(648, 1151));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(director->getWinSize(), Size(648, 1151));
    // View coordinates are pixels with y pointing down from the top, design coordinates have y
    // pointing up from the bottom. The top right corner (1296, 0) thus becomes (648, 1151).
    Vec2 d = director->convertToDesign(Vec2(1296, 0));  // window top-right
    EXPECT_FLOAT_EQ(d.x, 648.0f);
    EXPECT_FLOAT_EQ(d.y, 1151.0f);
    // The reverse doubles and flips: (324, 0) on the bottom edge becomes (648, 2302).
    Vec2 v = director->convertToView(Vec2(324, 0));
    EXPECT_FLOAT_EQ(v.x, 648.0f);
    EXPECT_FLOAT_EQ(v.y, 2302.0f);
    director->setAnimationInterval(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30.0f);
    director->setAnimationInterval(-1.0f);  // ignored
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30.0f);
}

TEST_F(DirectorTest, ManualClockMovesOnlyWhenStepped) {
    ManualClock clock;
    EXPECT_EQ(clock.now(), 0.0);
    director->mainLoopStep(clock.step(kFrame));
    // A negative step must not turn the clock back.
    clock.step(-1.0f);
    EXPECT_NEAR(clock.now(), kFrame, 1e-9);
    EXPECT_NEAR(director->getTotalTime(), kFrame, 1e-9);
    RealClock real;
    double a = real.now();
    // Two readings may be equal, so the test asks only that time does not run backwards.
    EXPECT_GE(real.now(), a);
}

TEST_F(DirectorTest, BadFrameTimesCountAsZero) {
    Ref<Node> n = Node::create();
    scene->addChild(n);
    n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director->mainLoopStep(-1.0f);
    // NaN fails any ordinary comparison, so a test for negative values alone would let it through.
    director->mainLoopStep(std::numeric_limits<float>::quiet_NaN());
    // Taken at face value, this would finish the move at once and leave the node at 60.
    director->mainLoopStep(std::numeric_limits<float>::infinity());
    EXPECT_EQ(n->getPositionX(), 0.0f);
}

}  // namespace
}  // namespace eng
