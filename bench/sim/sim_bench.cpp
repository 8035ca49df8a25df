// Simulator benchmark: a whole starter level played by the bot through the
// game screen, from opening to the end of the session, on a fixed seed.

#include <benchmark/benchmark.h>

#include "tools/sim/bot_run.hpp"

namespace {

void BM_BotPlaysWholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double frames = 0, moves = 0;
    for (auto _ : state) {
        BotRunResult r = playLevelOnce(GLACEY_RES_DIR, level, 3, false);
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
BENCHMARK(BM_BotPlaysWholeLevel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
