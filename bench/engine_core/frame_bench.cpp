// One frame of a busy screen: a few hundred nodes with running actions and
// per-frame callbacks, on the headless backend.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/action_manager.hpp"
#include "engine/actions.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"
#include "engine/scheduler.hpp"
#include "engine/sprite.hpp"

// Counts heap allocations, to show that a steady frame makes none.
static std::atomic<long> g_allocations{0};

// Replacing the global operators pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    // Atomic because the replaced operator serves the whole program, whichever thread allocates.
    // Frees are not counted, so the number only rises.
    ++g_allocations;
    // malloc(0) may return null, which would look like exhausted memory here, so a request for
    // zero bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator above comes from malloc, so both forms of delete must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

// Fills a scene with sprites that keep moving for as long as frames are stepped. The callbacks
// capture this, so an instance must stay where it was constructed.
struct BusyScreen {
    explicit BusyScreen(int nodes, bool record) {
        backend.headlessRenderer().setRecording(record);
        director = Director::create(backend);
        scene = Scene::create();
        director->runWithScene(scene);
        Ref<Texture> tex = makeRef<Texture>(128, 128, "piece.png");
        for (int i = 0; i < nodes; ++i) {
            Ref<Sprite> s = Sprite::createWithTexture(tex);
            // Eleven sprites per row, with integer division choosing the row: sprite 25 is in
            // column 3 of row 2, at (174, 80).
            s->setPosition(float(i % 11) * 58.0f, float(i / 11) * 40.0f);
            // Neighbours get draw orders 0, 1 and 2 in turn, so the drawing order differs from the
            // order of adding.
            scene->addChild(s, i % 3);
            // Deals four kinds of work out evenly; 300 nodes give 75 of each.
            switch (i % 4) {
                case 0:
                    // The two moves cancel out, so the sprite is back at its start every 0.6
                    // seconds and does not drift however long the run lasts.
                    s->runAction(RepeatForever::create(Sequence::create(
                        MoveBy::create(0.3f, Vec2(0, -40)), MoveBy::create(0.3f, Vec2(0, 40)),
                        CallFunc::create([this] { ++calls; }))));
                    break;
                case 1:
                    s->runAction(RepeatForever::create(Sequence::create(
                        EaseSineInOut::create(ScaleTo::create(0.5f, 1.2f)), EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)))));
                    break;
                case 2:
                    // Both branches last one second, so the turn and the pair of fades start over
                    // together.
                    s->runAction(RepeatForever::create(
                        Spawn::create(RotateBy::create(1.0f, 360.0f),
                                      Sequence::create(FadeTo::create(0.5f, 100), FadeTo::create(0.5f, 255)))));
                    break;
                default:
                    s->runAction(RepeatForever::create(Sequence::create(
                        DelayTime::create(0.2f), BezierBy::create(0.4f, BezierConfig{Vec2(10, 30), Vec2(20, 30), Vec2(30, 0)}),
                        MoveBy::create(0.2f, Vec2(-30, 0)))));
                    // This quarter also has a scheduled callback, so the scheduler has work in
                    // each frame besides the action manager.
                    s->schedule([this](float) { ++calls; }, "tick");
                    break;
            }
        }
    }
    // Declared before the director, which is created on it, so that it is destroyed after the
    // director and the scene.
    headless::HeadlessBackend backend;
    std::unique_ptr<Director> director;
    Ref<Scene> scene;
    long calls = 0;
};

void BM_Frame(benchmark::State& state) {
    BusyScreen screen(int(state.range(0)), false);
    // One frame before the count starts keeps the building of the screen and any first-frame work
    // out of the allocation figure.
    screen.director->mainLoopStep(1.0f / 60.0f);
    long before = g_allocations.load();
    for (auto _ : state) screen.director->mainLoopStep(1.0f / 60.0f);
    state.counters["actions"] = double(screen.director->getActionManager().getNumberOfRunningActions());
    // An average over the timed frames: 1200 allocations in 600 iterations would show as 2.
    state.counters["allocs_per_frame"] = double(g_allocations.load() - before) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(300)->Arg(1000);

// Only the scheduler and action passes: what the simulator pays per frame.
void BM_UpdatesOnly(benchmark::State& state) {
    BusyScreen screen(int(state.range(0)), false);
    for (auto _ : state) {
        // Calling the two passes directly bypasses mainLoopStep(), so drawing is not part of the
        // time.
        screen.director->getScheduler().update(1.0f / 60.0f);
        screen.director->getActionManager().update(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UpdatesOnly)->Arg(300);

// Drawing with every call recorded, as tests do.
void BM_FrameRecorded(benchmark::State& state) {
    BusyScreen screen(int(state.range(0)), true);
    for (auto _ : state) screen.director->mainLoopStep(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameRecorded)->Arg(300);

}  // namespace
