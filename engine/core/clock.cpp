// The wall clock.
#include <chrono>

#include "engine/clock.hpp"

namespace eng {

namespace {
long long steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : m_startNanos(steadyNanos()) {}

double RealClock::now() const { return double(steadyNanos() - m_startNanos) * 1e-9; }

}  // namespace eng
