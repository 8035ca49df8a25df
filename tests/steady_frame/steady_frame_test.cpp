// A steady frame allocates nothing: while the board waits for the player,
// frames of the game screen (board, interface, idle loops, effects at rest)
// run without touching the heap.

#include <gtest/gtest.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "board/game_board.hpp"
#include "tools/sim/session_driver.hpp"

namespace {
bool g_counting = false;
bool g_trace = false;
long g_allocations = 0;

void* counted(std::size_t n) {
    if (g_counting) {
        ++g_allocations;
        if (g_trace) {
            g_trace = false;
            void* frames[32];
            backtrace_symbols_fd(frames, backtrace(frames, 32), 2);
            g_trace = true;
        }
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Frames while the board waits for a swap, after it has been waiting for
// `warmup` frames (what starts once the board settles, such as a lesson, has started).
long allocationsWhileWaiting(int level, int warmup, int frames) {
    SessionDriver session(GLACEY_RES_DIR);
    std::string error;
    EXPECT_TRUE(session.open(level, 1, error)) << error;
    for (int i = 0; i < 60 * 120 && !session.readyForSwap(); ++i) session.step();
    EXPECT_TRUE(session.readyForSwap());
    for (int i = 0; i < warmup; ++i) session.step();
    g_allocations = 0;
    g_trace = std::getenv("GLACEY_TRACE_ALLOCATIONS") != nullptr;
    g_counting = true;
    for (int i = 0; i < frames; ++i) session.step();
    g_counting = false;
    EXPECT_TRUE(session.readyForSwap());
    return g_allocations;
}

TEST(SteadyFrame, WaitingForThePlayerAllocatesNothing) {
    for (int level : {1, 50, 150}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(allocationsWhileWaiting(level, 120, 60), 0);
    }
}

}  // namespace
