// Simulator benchmark: a whole starter level played by the bot through the
// game screen, from opening to the end of the session, on a fixed seed.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tools/sim/bot_run.hpp"
#include "tools/sim/session_driver.hpp"

namespace {

// Second argument 1: the drawing path (every frame drawn, every loop
// stepped), as the simulator ran before its fast path; the ratio is the gain.
void BM_BotPlaysWholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const bool draw = state.range(1) != 0;
    double frames = 0, moves = 0;
    for (auto _ : state) {
        BotRunResult r = playLevelOnce(GLACEY_RES_DIR, level, 3, false, draw);
        if (!r.error.empty() || !r.decided) {
            state.SkipWithError(r.error.empty() ? "the session was not decided" : r.error.c_str());
            return;
        }
        frames += static_cast<double>(r.frames);
        moves += r.movesUsed;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotPlaysWholeLevel)
    ->ArgsProduct({{1, 4, 50, 150}, {0, 1}})
    ->ArgNames({"level", "draw"})
    ->Unit(benchmark::kMillisecond);

// The same with the look-ahead bot: its cost per move against the greedy one's.
// Its copies run in child processes, so the rates count wall-clock time.
void BM_LookAheadPlaysWholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double moves = 0;
    for (auto _ : state) {
        BotRunResult r = playLevelOnce(GLACEY_RES_DIR, level, 3, false, false, -1, BotPlayer::LookAhead);
        if (!r.error.empty() || !r.decided) {
            state.SkipWithError(r.error.empty() ? "the session was not decided" : r.error.c_str());
            return;
        }
        moves += r.movesUsed;
    }
    state.counters["moves/s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LookAheadPlaysWholeLevel)->Arg(1)->Arg(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// A copy of a settled game by fork that changes nothing and ends: what the
// copy itself costs per rollout, apart from the play in it.
void BM_ForkACopyOfTheGame(benchmark::State& state) {
    SessionDriver session(GLACEY_RES_DIR);
    std::string error;
    if (!session.open(4, 3, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    while (!session.readyForSwap() && session.boardTime() < 60) session.step();
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(0);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}
BENCHMARK(BM_ForkACopyOfTheGame)->Unit(benchmark::kMicrosecond);

}  // namespace
