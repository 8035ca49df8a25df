// A steady frame allocates nothing: while the board waits for the player,
// frames of the game screen (board, interface, idle loops, effects at rest)
// run without touching the heap; so do the quiet frames of a level being
// played (no action starts or ends, no timer fires), in cascades too.

#include <gtest/gtest.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "board/game_board.hpp"
#include "engine/action_manager.hpp"
#include "engine/director.hpp"
#include "engine/scheduler.hpp"
#include "game/game_layer.hpp"
#include "tools/sim/bot_player.hpp"
#include "tools/sim/session_driver.hpp"

namespace {
bool g_counting = false;
long g_allocations = 0;
// The call stack of the first allocation counted (GLACEY_TRACE_ALLOCATIONS=1 prints it).
void* g_firstStack[32];
int g_firstDepth = 0;

void* counted(std::size_t n) {
    if (g_counting && ++g_allocations == 1) {
        g_counting = false;  // backtrace may allocate
        g_firstDepth = backtrace(g_firstStack, 32);
        g_counting = true;
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
// The no-throw forms too (std::stable_sort's buffer), so that every form
// frees what the same allocator made (the sanitizer build checks it).
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return counted(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept { return operator new(n, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

void countFrom() {
    g_allocations = 0;
    g_counting = true;
}

long countedSoFar() {
    g_counting = false;
    if (g_allocations > 0 && std::getenv("GLACEY_TRACE_ALLOCATIONS"))
        backtrace_symbols_fd(g_firstStack, g_firstDepth, 2);
    return g_allocations;
}

// Frames while the board waits for a swap, after it has been waiting for
// `warmup` frames (what starts once the board settles, such as a lesson, has started).
long allocationsWhileWaiting(int level, int warmup, int frames) {
    SessionDriver session(GLACEY_RES_DIR);
    std::string error;
    EXPECT_TRUE(session.open(level, 1, error)) << error;
    for (int i = 0; i < 60 * 120 && !session.readyForSwap(); ++i) session.step();
    EXPECT_TRUE(session.readyForSwap());
    for (int i = 0; i < warmup; ++i) session.step();
    countFrom();
    for (int i = 0; i < frames; ++i) session.step();
    const long allocations = countedSoFar();
    EXPECT_TRUE(session.readyForSwap());
    return allocations;
}

TEST(SteadyFrame, WaitingForThePlayerAllocatesNothing) {
    for (int level : {1, 50, 150}) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(allocationsWhileWaiting(level, 120, 60), 0);
    }
}

struct QuietFrames {
    long quiet = 0;       // frames where no action started or ended and no timer fired
    long allocating = 0;  // those of them that allocated
};

// Frames of a level the bot plays for `moves` moves (or until it is decided).
QuietFrames quietFramesWhilePlaying(int level, int moves) {
    QuietFrames counts;
    SessionDriver session(GLACEY_RES_DIR);
    std::string error;
    EXPECT_TRUE(session.open(level, 1, error)) << error;
    const eng::Director* director = eng::Director::current();
    if (!director) return counts;
    const eng::ActionManager& actions = director->getActionManager();
    const eng::Scheduler& scheduler = director->getScheduler();
    int made = 0;
    for (int frame = 0; frame < 60 * 600 && session.end() == SessionEnd::Playing; ++frame) {
        if (session.readyForSwap() && session.screen()->m_nMoves > 0) {
            if (made == moves) break;
            if (auto choice = chooseSwap(session.board(), session.screen())) {
                session.swap(choice->swap);
                ++made;
            }
        }
        const std::size_t changes = actions.getStartsAndEnds(), firings = scheduler.getTimerFirings();
        countFrom();
        session.step();
        g_counting = false;
        if (actions.getStartsAndEnds() != changes || scheduler.getTimerFirings() != firings) continue;
        ++counts.quiet;
        counts.allocating += countedSoFar() > 0;
    }
    EXPECT_GT(made, 0);
    return counts;
}

TEST(SteadyFrame, QuietFramesOfARunningLevelAllocateNothing) {
    // Levels of every kind of goal and obstacle (conveyors, bees, fish, boss, chocolate...).
    for (int level : {1, 4, 5, 7, 8, 10, 11, 21, 28, 50, 70, 150}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const QuietFrames counts = quietFramesWhilePlaying(level, 10);
        EXPECT_GT(counts.quiet, 100);
        EXPECT_EQ(counts.allocating, 0) << "of " << counts.quiet << " quiet frames";
    }
}

}  // namespace
