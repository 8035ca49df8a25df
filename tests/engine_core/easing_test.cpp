/*
 * Runs every easing curve in one table through the same checks: both ends, the halfway value and
 * the behaviour close to the ends. Curves with extra parameters are wrapped in lambdas, so that
 * all fit one float-to-float signature. A second test takes single points where the back and
 * elastic curves must go below 0 or above 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/easing.hpp"

namespace eng {
namespace {

struct Curve {
    const char* name;
    std::function<float(float)> f;
    float atHalf;  // the Penner value at t = 0.5
};

TEST(Easing, EndPointsAreExactAndMidpointsMatchTheFormulas) {
    using namespace easing;
    const float pi = 3.14159265f;
    const Curve curves[] = {
        {"linear", linear, 0.5f},
        {"easeIn 2", [](float t) { return easeIn(t, 2); }, 0.25f},
        {"easeOut 2", [](float t) { return easeOut(t, 2); }, std::sqrt(0.5f)},
        {"easeInOut 3", [](float t) { return easeInOut(t, 3); }, 0.5f},
        {"sineIn", sineIn, 1.0f - std::cos(pi / 4)},
        {"sineOut", sineOut, std::sin(pi / 4)},
        {"sineInOut", sineInOut, 0.5f},
        {"exponentialIn", exponentialIn, std::pow(2.0f, -5.0f)},
        {"exponentialOut", exponentialOut, 1.0f - std::pow(2.0f, -5.0f)},
        {"exponentialInOut", exponentialInOut, 0.5f},
        {"backIn", backIn, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"backOut", backOut, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"backInOut", backInOut, 0.5f},
        {"elasticIn", [](float t) { return elasticIn(t); }, -std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.075f) * 2 * pi / 0.3f)},
        {"elasticOut", [](float t) { return elasticOut(t); }, std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * pi / 0.3f) + 1},
        {"elasticInOut", [](float t) { return elasticInOut(t); }, 0.5f},
    };
    for (const Curve& c : curves) {
        SCOPED_TRACE(c.name);
        // Compared with ==, so a curve has to return its ends outright: a bare 2^(10(t-1)) would
        // still give about 0.001 at t = 0.
        EXPECT_EQ(c.f(0.0f), 0.0f);
        EXPECT_EQ(c.f(1.0f), 1.0f);
        EXPECT_NEAR(c.f(0.5f), c.atHalf, 1e-5);
        // Continuous near the ends (no jump from the pinned values).
        EXPECT_NEAR(c.f(1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(c.f(1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Easing, OvershootingCurvesLeaveTheUnitRange) {
    using namespace easing;
    EXPECT_LT(backIn(0.2f), 0.0f);
    EXPECT_GT(backOut(0.8f), 1.0f);
    // With period 0.3: 2^-1 * sin((0.1 - 0.075) * 2 * pi / 0.3) + 1 = 0.5 * 0.5 + 1 = 1.25.
    EXPECT_GT(elasticOut(0.1f, 0.3f), 1.0f);
}

}  // namespace
}  // namespace eng
