// Wall time to fixed game steps.
#include "engine/fixed_step_clock.hpp"

#include <cmath>

namespace eng {

namespace {
// A frame this close to a whole step counts as one (fraction of a step).
constexpr double kJitterTolerance = 0.125;
}  // namespace

FixedStepClock::FixedStepClock(float stepSeconds, int maxStepsPerFrame)
    : m_step(std::isfinite(stepSeconds) && stepSeconds > 0.0f ? stepSeconds : 1.0f / 60.0f),
      m_maxSteps(maxStepsPerFrame > 0 ? maxStepsPerFrame : 1) {}

int FixedStepClock::stepsDue(double now) {
    if (!std::isfinite(now)) return 0;
    if (!m_started) {
        m_started = true;
        m_last = now;
        return 1;
    }
    if (now < m_last) {
        m_last = now;  // a clock reset: start counting again from here
        return 0;
    }
    m_carried += now - m_last;
    m_last = now;
    const double step = m_step;
    int steps = 0;
    while (m_carried >= step * (1.0 - kJitterTolerance) && steps < m_maxSteps) {
        m_carried -= step;
        ++steps;
    }
    // Whole steps still due after the most a frame may run are dropped.
    if (m_carried >= step * (1.0 - kJitterTolerance)) m_carried = 0.0;
    return steps;
}

double FixedStepClock::nextStepTime() const {
    return m_last + (m_step * (1.0 - kJitterTolerance) - m_carried);
}

}  // namespace eng
