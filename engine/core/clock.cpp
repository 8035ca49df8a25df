// The wall clock and the thread's processor clock.
#include <chrono>
#include <ctime>

#include "engine/clock.hpp"
#include "engine/thread_cpu_clock.hpp"

namespace eng {

namespace {
long long steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : m_startNanos(steadyNanos()) {}

// The subtraction is done in whole nanoseconds and only the difference becomes a double, so a
// large clock reading costs no precision.
double RealClock::now() const { return double(steadyNanos() - m_startNanos) * 1e-9; }

double threadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
#endif
    // Reached when the thread clock is not defined or its call fails; std::clock counts the whole
    // process, not just this thread.
    return double(std::clock()) / CLOCKS_PER_SEC;
}

}  // namespace eng
