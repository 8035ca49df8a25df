/*
 * Feeds the frame loop made-up clock times and checks how many fixed steps each call runs, and
 * that a call draws at most once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "desktop/frame_loop.hpp"
#include "engine/director.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/scene.hpp"

namespace {

TEST(FrameLoopTest, DueStepsRunInOrderAndOnlyTheLastIsDrawn) {
    eng::headless::HeadlessBackend backend;
    auto director = eng::Director::create(backend);
    director->runWithScene(eng::Scene::create());
    FrameLoop loop(*director);
    std::vector<unsigned long long> before, after;
    loop.setBeforeStep([&](unsigned long long s) { before.push_back(s); });
    loop.setAfterStep([&](unsigned long long s) { after.push_back(s); });

    EXPECT_EQ(loop.frame(100.0), 1);
    EXPECT_EQ(loop.frame(100.0 + 1.0 / 120.0), 0);  // a faster display: nothing new yet
    // Three seconds hold 180 steps of 1/60 s, but only 4 are run and the rest are dropped.
    EXPECT_EQ(loop.frame(100.0 + 3.0), 4);          // after a stall
    EXPECT_EQ(before, (std::vector<unsigned long long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(after, before);
    // Three calls ran 1, 0 and 4 steps; the one without a step drew nothing.
    EXPECT_EQ(loop.framesDrawn(), 2u);
    EXPECT_EQ(backend.headlessRenderer().frameCount(), 2u);
    // Every step is exactly one 1/60 s frame of the director.
    EXPECT_EQ(director->getTotalFrames(), 5u);
    EXPECT_DOUBLE_EQ(director->getTotalTime(), 5 * double(1.0f / 60.0f));
}

}  // namespace
