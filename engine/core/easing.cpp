// The Penner easing curves (formulas in easing.hpp). Each pins its end points
// so that float rounding never leaves an eased action short of its target.
#include <cmath>
#include <numbers>

#include "engine/easing.hpp"

namespace eng::easing {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// Also true outside 0..1, so the curves that test it hold their end value there.
bool atEnd(float t) { return t <= 0.0f || t >= 1.0f; }
// Meaningful only after atEnd() returned true; a value inside the range would give 1.
float clampEnd(float t) { return t <= 0.0f ? 0.0f : 1.0f; }
}  // namespace

// Not clamped, unlike the other curves: a value outside 0..1 passes through.
float linear(float t) { return t; }

float easeIn(float t, float rate) {
    if (atEnd(t)) return clampEnd(t);
    return std::pow(t, rate);
}

float easeOut(float t, float rate) {
    if (atEnd(t)) return clampEnd(t);
    // Avoids dividing by zero below; with rate 0 the curve jumps to 1 as soon as t leaves 0.
    if (rate == 0.0f) return 1.0f;
    return std::pow(t, 1.0f / rate);
}

float easeInOut(float t, float rate) {
    if (atEnd(t)) return clampEnd(t);
    t *= 2.0f;
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the two halves meet at 0.5.
    if (t < 1.0f) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate);
}

float sineIn(float t) {
    if (atEnd(t)) return clampEnd(t);
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    return 0.5f * (1.0f - std::cos(t * kPi));
}

float exponentialIn(float t) {
    if (atEnd(t)) return clampEnd(t);
    // The bare formula gives about 0.001 at t = 0, so the pinned ends matter for more than
    // rounding here.
    return std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    return 1.0f - std::pow(2.0f, -10.0f * t);
}

float exponentialInOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));
}

float backIn(float t) {
    if (atEnd(t)) return clampEnd(t);
    const float s = kBackOvershoot;
    // Negative until t reaches about 0.63: at t = 0.5 the result is about -0.088, so callers must
    // accept values outside 0..1.
    return t * t * ((s + 1.0f) * t - s);
}

float backOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    const float s = kBackOvershoot;
    // Shifts t to -1..0, which mirrors backIn(): t = 0.5 gives about 1.088.
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float backInOut(float t) {
    if (atEnd(t)) return clampEnd(t);
    // Each half is scaled by 0.5, which would halve the overshoot too; the larger s keeps it at
    // about 0.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.0f;
    if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s)) + 1.0f;
}

float elasticIn(float t, float period) {
    if (atEnd(t)) return clampEnd(t);
    // A period of zero or less cannot be divided by usefully, so a default takes its place.
    if (period <= 0.0f) period = 0.3f;
    // The quarter period puts the sine at -1 where the shifted t is 0, so the curve arrives at
    // exactly 1.
    const float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticOut(float t, float period) {
    if (atEnd(t)) return clampEnd(t);
    if (period <= 0.0f) period = 0.3f;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (atEnd(t)) return clampEnd(t);
    if (period <= 0.0f) period = 0.3f * 1.5f;
    const float s = period / 4.0f;
    // Maps t to -1..1 with the middle at 0, where both branches give 0.5.
    t = t * 2.0f - 1.0f;
    if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

}  // namespace eng::easing
