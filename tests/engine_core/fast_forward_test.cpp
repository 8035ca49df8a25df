// Fast-forward of unseen cosmetic actions: while nothing is drawn they are put
// aside until the frame their time runs out. Everything the program can see
// (callbacks, timers, touches, running-action counts, random draws, the frame
// an action ends on) must happen exactly as when every frame is drawn.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/action_manager.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/layer.hpp"
#include "engine/scene.hpp"
#include "engine/sprite.hpp"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a scenario sees, frame by frame.
struct Seen {
    // Each entry begins with its frame number, so comparing two logs compares the timing of events
    // as well as their order.
    std::vector<std::string> log;
    int frame = 0;
    void note(const std::string& what) { log.push_back(std::to_string(frame) + " " + what); }
};

struct Scenario {
    const char* name;
    // Sets up `scene`; may return a per-frame hook run before each frame's step.
    std::function<std::function<void(Director&)>(Scene& scene, Seen& run)> setUp;
    int frames = 120;
    std::vector<float> frameTimes = {};  // default: kFrame every frame
};

// Plays a scenario from scratch with its own backend, director and scene, so that two runs differ
// in nothing but the drawing flag.
Seen play(const Scenario& s, bool drawing) {
    headless::HeadlessBackend backend;
    auto director = Director::create(backend);
    // Set before the first step, so that an undrawn run has no drawn frame at all.
    director->setDrawing(drawing);
    auto scene = Scene::create();
    director->runWithScene(scene);
    Seen run;
    auto hook = s.setUp(*scene, run);
    // The loop counts in run.frame itself, because callbacks stamp their notes with it while the
    // step runs. Frames start at 1, and the closing note below carries frames + 1.
    for (run.frame = 1; run.frame <= s.frames; ++run.frame) {
        // The hook comes before the step: a pause made in frame 20 already holds for that frame's
        // step, and a count read here is the one the previous step left.
        if (hook) hook(*director);
        // Frame 1 takes entry 1, and entry 0 is first used when the frame number reaches the
        // table's size. With seven entries, the double-length entry 3 falls on frames 3, 10, 17
        // and so on.
        const float dt = s.frameTimes.empty() ? kFrame : s.frameTimes[size_t(run.frame) % s.frameTimes.size()];
        director->mainLoopStep(dt);
    }
    run.note("running " + std::to_string(director->getActionManager().getNumberOfRunningActions()));
    return run;
}

// A fresh node on the scene, which keeps it alive.
Node* addNode(Scene& scene) {
    auto node = Node::create();
    scene.addChild(node);
    return node.get();
}

// A node's running-action count, each frame it changes.
std::function<void(Director&)> watchCount(Node* node, Seen& run) {
    // Shared, because std::function copies the lambda and some scenarios capture the watcher in a
    // hook of their own; all copies must see the same last count. The starting value is the
    // largest size_t, which no real count equals, so the first call always makes a note.
    auto last = std::make_shared<std::size_t>(~std::size_t{0});
    return [node, &run, last](Director&) {
        const std::size_t n = node->getNumberOfRunningActions();
        if (n != *last) run.note("count " + std::to_string(n));
        *last = n;
    };
}

const Scenario kScenarios[] = {
    {"a timer due in the middle of a put-aside stretch stops the action and starts another",
     [](Scene& scene, Seen& run) {
         Node* n = addNode(scene);
         n->runAction(FadeTo::create(1.5f, 0));
         // At 0.7 s this sequence is in its second member (0.4 s to 1.0 s) and the fade has 0.8 s
         // left, so the timer interrupts both halfway.
         n->runAction(Sequence::create(ScaleTo::create(0.4f, 2.0f), RotateBy::create(0.6f, 90)));
         n->scheduleOnce(
             [n, &run](float) {
                 // Noted before the stop, so that the log holds the count a callback sees in the
                 // middle of a step.
                 run.note("timer, running " + std::to_string(n->getNumberOfRunningActions()));
                 n->stopAllActions();
                 n->runAction(ScaleTo::create(0.25f, 1.0f));
             },
             0.7f, "mid");
         return watchCount(n, run);
     }},
    {"an action ends on the very frame a touch arrives",
     [](Scene& scene, Seen& run) {
         auto layer = Layer::create();
         scene.addChild(layer);
         layer->setTouchEnabled(true);
         Layer* l = layer.get();
         l->setOnTouchesBegan([l, &run](const std::vector<Touch*>&) {
             run.note("touch, running " + std::to_string(l->getNumberOfRunningActions()));
         });
         l->runAction(FadeTo::create(0.5f, 0));  // its 30th frame ends it
         // The frame 30 touch is delivered before that frame's step: 29 steps are done and the
         // fade still counts as running. The touch in frame 31 comes after the step that ended it.
         return std::function<void(Director&)>([l, &run](Director& d) {
             if (run.frame == 30 || run.frame == 31) {
                 d.handleTouches(TouchPhase::Began, {run.frame}, {Vec2(10, 10)});
                 d.handleTouches(TouchPhase::Ended, {run.frame}, {Vec2(10, 10)});
             }
             (void)l;
         });
     }},
    {"a random draw inside a callback among cosmetic steps keeps its frame",
     [](Scene& scene, Seen& run) {
         Node* node = addNode(scene);
         // Both runs seed their generator alike, so the numbers match only if the draws come in
         // the same order and number. It is shared so that copies of the callback advance one
         // generator.
         auto rng = std::make_shared<std::mt19937>(7);
         // One round lasts 0.3 + 0.2 = 0.5 s, so the 2 s run draws at about 0.3, 0.8, 1.3 and 1.8
         // s. The tint below runs from 0.45 to 0.75 s, across the border between two rounds.
         node->runAction(RepeatForever::create(Sequence::create(
             ScaleTo::create(0.3f, 1.5f), CallFunc::create([rng, &run] { run.note("draw " + std::to_string((*rng)())); }),
             FadeTo::create(0.2f, 10))));
         node->runAction(Sequence::create(DelayTime::create(0.45f), TintTo::create(0.3f, 1, 2, 3)));
         return watchCount(node, run);
     }},
    {"a node paused and resumed while its fade is put aside",
     [](Scene& scene, Seen& run) {
         Node* n = addNode(scene);
         n->runAction(FadeTo::create(1.0f, 0));
         n->runAction(Sequence::create(DelayTime::create(0.2f), ScaleTo::create(0.5f, 2.0f)));
         auto count = watchCount(n, run);
         return std::function<void(Director&)>([n, &run, count](Director& d) {
             // The pause holds for the steps of frames 20 to 49. The fade has 19 of its 60 steps
             // behind it by then and needs 41 more from frame 50 on, so it ends in frame 90.
             if (run.frame == 20) n->pause();
             if (run.frame == 50) n->resume();
             count(d);
         });
     }},
    {"a sequence with callbacks keeps each member's end and start on its frame",
     [](Scene& scene, Seen& run) {
         Node* n = addNode(scene);
         // Logs scale and position as well as the moment, so the node's properties must be up to
         // date whenever a callback reads them, even if the member that set them was put aside.
         auto note = [n, &run](const char* what) {
             return CallFunc::create([n, &run, what] {
                 run.note(std::string(what) + " scale " + std::to_string(n->getScaleX()) + " x " +
                          std::to_string(n->getPositionX()));
             });
         };
         n->runAction(Sequence::create(DelayTime::create(0.35f), ScaleTo::create(0.2f, 2.0f), note("scaled"),
                                       MoveBy::create(0.3f, Vec2(30, 0)), note("moved"), FadeOut::create(0.5f),
                                       note("faded")));
         // Stopped by a timer while its first member is put aside.
         Node* m = addNode(scene);
         m->runAction(Sequence::create(DelayTime::create(1.0f), note("never")));
         // Fires halfway through the 1 s delay, so the delay's callback must not be reached.
         m->scheduleOnce([m, &run](float) { run.note("stop"); m->stopAllActions(); }, 0.5f, "stop");
         return watchCount(n, run);
     }},
    {"a sequence with callbacks paused while its member is put aside",
     [](Scene& scene, Seen& run) {
         Node* n = addNode(scene);
         // Never ends, so an endless action goes through the same pause as the finite sequence
         // next to it.
         n->runAction(RepeatForever::create(RotateBy::create(0.5f, 90)));
         n->runAction(Sequence::create(FadeTo::create(0.6f, 20), CallFunc::create([&run] { run.note("faded"); }),
                                       DelayTime::create(0.3f), CallFunc::create([&run] { run.note("waited"); })));
         auto count = watchCount(n, run);
         return std::function<void(Director&)>([n, &run, count](Director& d) {
             // 14 of the fade's 36 steps are done here. The other 22 start with frame 40, which
             // puts the "faded" note at about frame 61 and the "waited" note 18 frames later.
             if (run.frame == 15) n->pause();
             if (run.frame == 40) n->resume();
             count(d);
         });
     }},
    {"frames of changing length bring put-aside actions up to date",
     [](Scene& scene, Seen& run) {
         Node* node = addNode(scene);
         // The longest action here, at 1 s. The 90 uneven frames add up to about 1.6 s, enough for
         // all four to end within the run.
         node->runAction(RotateBy::create(1.0f, 30));
         node->runAction(Sequence::create(DelayTime::create(0.55f), FadeOut::create(0.35f)));
         node->runAction(Repeat::create(ScaleTo::create(0.2f, 3.0f), 3));
         node->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create([&run] { run.note("called"); })));
         return watchCount(node, run);
     },
     90, {kFrame, kFrame, kFrame, 2 * kFrame, kFrame, 0.5f * kFrame, kFrame}},
};

TEST(FastForward, UnseenFramesLookTheSameToTheProgram) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        const Seen drawn = play(s, true);
        const Seen unseen = play(s, false);
        // Guards the comparison below: two nearly empty logs would match without proving anything.
        EXPECT_GT(drawn.log.size(), 2u);
        EXPECT_EQ(unseen.log, drawn.log);
    }
}

TEST(FastForward, DrawingAgainCatchesUpPutAsideActions) {
    headless::HeadlessBackend backend;
    auto director = Director::create(backend);
    auto scene = Scene::create();
    director->runWithScene(scene);
    auto node = Node::create();
    scene->addChild(node);
    auto fade = FadeTo::create(1.0f, 0);
    node->runAction(fade);
    director->setDrawing(false);
    for (int i = 0; i < 30; ++i) director->mainLoopStep(kFrame);
    director->setDrawing(true);
    director->mainLoopStep(kFrame);
    // The first drawn step must add its own frame to the 30 put aside, neither losing nor
    // repeating any of them.
    EXPECT_NEAR(fade->getElapsed(), 31 * kFrame, 1e-6);
    // 255 * (1 - 31/60) is 123.25; the tolerance of 1 leaves room for rounding to a whole opacity.
    EXPECT_NEAR(node->getOpacity(), 255 * (1 - 31.0 / 60), 1.0);
    // 31 + 29 = 60 frames, the fade's full second: having been put aside must not delay its end.
    for (int i = 0; i < 29; ++i) director->mainLoopStep(kFrame);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getOpacity(), 0);
}

}  // namespace
}  // namespace eng
