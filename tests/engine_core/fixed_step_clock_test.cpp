#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/fixed_step_clock.hpp"

namespace eng {
namespace {

constexpr double kStep = 1.0 / 60.0;

// Feeds wall times (the fake clock) and collects the steps due at each.
std::vector<int> stepsAt(const std::vector<double>& times, int maxSteps = 4) {
    FixedStepClock clock(float(kStep), maxSteps);
    std::vector<int> steps;
    for (double t : times) steps.push_back(clock.stepsDue(t));
    return steps;
}

std::vector<double> evenFrames(int count, double interval, double start = 0.0) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) times.push_back(start + i * interval);
    return times;
}

int sum(const std::vector<int>& v, size_t from = 0) {
    int total = 0;
    for (size_t i = from; i < v.size(); ++i) total += v[i];
    return total;
}

TEST(FixedStepClockTest, DisplayRatesGiveOneGameSecondPerWallSecond) {
    struct Case {
        std::string name;
        double interval;
        int maxPerFrame;  // the most steps any frame after the first may run
    };
    const std::vector<Case> cases = {
        {"60 Hz", 1.0 / 60.0, 1},
        {"120 Hz", 1.0 / 120.0, 1},
        {"144 Hz", 1.0 / 144.0, 1},
        {"30 Hz", 1.0 / 30.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten seconds of frames: 600 steps (one on the first frame), give or take one.
        const int frames = int(std::lround(10.0 / c.interval)) + 1;
        const auto steps = stepsAt(evenFrames(frames, c.interval, 1000.0));
        EXPECT_EQ(steps[0], 1);
        EXPECT_NEAR(sum(steps, 1), 600, 1);
        for (size_t i = 1; i < steps.size(); ++i) ASSERT_LE(steps[i], c.maxPerFrame) << "frame " << i;
    }
}

TEST(FixedStepClockTest, JitteryVsyncAt60HzRunsExactlyOneStepEveryFrame) {
    // Frames arrive up to 1.5 ms early or late around a 60 Hz beat.
    std::vector<double> times;
    const double offsets[] = {0.0, 0.0015, -0.0012, 0.0009, -0.0015, 0.0011};
    for (int i = 0; i < 600; ++i) times.push_back(i * kStep + offsets[i % 6]);
    const auto steps = stepsAt(times);
    for (size_t i = 0; i < steps.size(); ++i) ASSERT_EQ(steps[i], 1) << "frame " << i;
}

TEST(FixedStepClockTest, LongStallRunsAFewStepsThenSlowsInsteadOfCatchingUp) {
    // 60 Hz, then the process stalls for 5 s (a dragged window, a debugger), then 60 Hz again.
    std::vector<double> times = evenFrames(10, kStep);
    const double resume = times.back() + 5.0;
    for (int i = 0; i < 10; ++i) times.push_back(resume + i * kStep);
    const auto steps = stepsAt(times, 4);
    EXPECT_EQ(steps[10], 4);  // the stall: the most one frame may run, the rest dropped
    for (size_t i = 11; i < steps.size(); ++i) EXPECT_EQ(steps[i], 1) << "frame " << i;
    // Game time lost the stall: 9 + 4 + 9 steps after the first, not 300 more.
    EXPECT_EQ(sum(steps, 1), 9 + 4 + 9);
}

TEST(FixedStepClockTest, BadWallTimesRunNothing) {
    FixedStepClock clock;
    EXPECT_EQ(clock.stepsDue(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(clock.stepsDue(10.0), 1);
    EXPECT_EQ(clock.stepsDue(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(clock.stepsDue(5.0), 0);  // backwards: counting restarts from here
    EXPECT_EQ(clock.stepsDue(5.0 + kStep), 1);
}

TEST(FixedStepClockTest, NextStepTimeIsWhenTheNextStepFallsDue) {
    FixedStepClock clock;
    clock.stepsDue(2.0);
    const double next = clock.nextStepTime();
    EXPECT_GT(next, 2.0);
    EXPECT_LE(next, 2.0 + kStep);
    EXPECT_EQ(clock.stepsDue(next - 0.001), 0);
    EXPECT_EQ(clock.stepsDue(next + 1e-9), 1);
}

}  // namespace
}  // namespace eng
