// What the effect pools cost: building the 215 instances at level start, and
// one break effect or row blast taken from a pool during play (no nodes made).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "effects/animation_manager.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"

namespace {

struct World {
    eng::headless::HeadlessBackend backend;
    std::unique_ptr<eng::Director> director;
    eng::Ref<eng::Scene> scene;
    World() {
        backend.setResourceRoot(GLACEY_RES_DIR);
        director = eng::Director::create(backend);
        scene = eng::Scene::create();
        director->runWithScene(scene);
        director->mainLoopStep(1.0f / 60.0f);
    }
};

void BM_BuildManager(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        auto manager = AnimationManager::create();
        benchmark::DoNotOptimize(manager.get());
    }
}
BENCHMARK(BM_BuildManager)->Unit(benchmark::kMillisecond);

void BM_BreakEffectFromPool(benchmark::State& state) {
    World world;
    auto manager = AnimationManager::create();
    world.scene->addChild(manager);
    srand48(1);
    int type = 1;
    for (auto _ : state) {
        manager->runCandyDestroyAnim(type, eng::Vec2(64, 64));
        type = type % 6 + 1;
    }
}
BENCHMARK(BM_BreakEffectFromPool)->Unit(benchmark::kMicrosecond);

void BM_RowBlast(benchmark::State& state) {
    World world;
    auto manager = AnimationManager::create();
    world.scene->addChild(manager);
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager->runAnimRow(eng::Vec2(704, 448), eng::Vec2(64, 448), eng::Vec2(1344, 448)));
    }
}
BENCHMARK(BM_RowBlast)->Unit(benchmark::kMicrosecond);

// Frames of a busy board: every 1.5 s, ten bursts and two row blasts start
// again, so each measured frame has effects in flight.
void BM_FrameWithEffects(benchmark::State& state) {
    World world;
    auto manager = AnimationManager::create();
    world.scene->addChild(manager);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 90 == 0) {
            for (int i = 0; i < 10; ++i) manager->runCandyDestroyAnim(1 + i % 6, eng::Vec2(64 + 128 * i, 448));
            manager->runAnimRow(eng::Vec2(704, 448), eng::Vec2(64, 448), eng::Vec2(1344, 448));
            manager->runAnimRow(eng::Vec2(704, 448), eng::Vec2(704, 64), eng::Vec2(704, 1344));
        }
        world.director->mainLoopStep(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
