// Board benchmarks: the full match scan, one swap resolved until the board is
// settled, a level load, and a colour wipe swapped with a striped candy.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "board/game_board.hpp"
#include "level/candy_catalogue.hpp"
#include "level/level_record.hpp"
#include "tools/sim/board_driver.hpp"

namespace {

// The first move the board offers, or none.
bool firstMove(GameBoard* b, SimSwap& out) {
    for (int i = 0; i < CELL_COUNT; ++i)
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir)
            if (b->canSwapCandy(i, dir) > 0) {
                out = SimSwap{cellCol(i), cellRow(i), dir};
                return true;
            }
    return false;
}

// An 11 x 11 board of three colours in a pattern without any match, a colour
// wipe at (5,5) and a red striped candy beside it.
std::unique_ptr<LevelRecord> wipeBoard() {
    auto rec = std::make_unique<LevelRecord>();
    for (int c = 0; c < BOARD_SIZE; ++c)
        for (int r = 0; r < BOARD_SIZE; ++r) {
            rec->nBlocks[c][r] = 0;
            rec->nJewels[c][r] = (c + 2 * r) % 3 + 1;
        }
    rec->nJewels[5][5] = 30;
    rec->nJewels[6][5] = 7;
    for (int& w : rec->nColorWeights) w = 0;
    for (int t = 0; t < 6; ++t) rec->nColorWeights[t] = 10;
    return rec;
}

void BM_MatchScanFullBoard(benchmark::State& state) {
    BoardDriver d(GLACEY_RES_DIR);
    std::string error;
    if (!d.load("1", 1, error) || !d.settle()) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameBoard* b = d.board();
    for (auto _ : state) {
        int found = 0;
        for (int i = 0; i < CELL_COUNT; ++i) found += b->getCanBeBrokenCandys(b->getObject(KIND_CANDY, i)) != 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_MatchScanFullBoard);

void BM_SwapResolvedUntilSettled(benchmark::State& state) {
    BoardDriver d(GLACEY_RES_DIR);
    std::string error;
    long seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (!d.load("5", seed++, error) || !d.settle() || !d.waitForTouches()) {
            state.SkipWithError("level 5 did not settle");
            return;
        }
        SimSwap move;
        const bool has = firstMove(d.board(), move);
        state.ResumeTiming();
        if (has) {
            d.swap(move);
            d.settle();
        }
    }
}
BENCHMARK(BM_SwapResolvedUntilSettled)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state) {
    BoardDriver d(GLACEY_RES_DIR);
    std::string error;
    for (auto _ : state) {
        if (!d.load("7", 3, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        d.step();  // the previous board leaves at the end of a frame
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_ColourWipeWithStripedUntilSettled(benchmark::State& state) {
    BoardDriver d(GLACEY_RES_DIR);
    for (auto _ : state) {
        state.PauseTiming();
        if (!d.loadRecord(wipeBoard(), 0, 4) || !d.settle() || !d.waitForTouches()) {
            state.SkipWithError("the wipe board did not settle");
            return;
        }
        state.ResumeTiming();
        d.swap(SimSwap{5, 5, DIR_RIGHT});
        d.settle();
    }
}
BENCHMARK(BM_ColourWipeWithStripedUntilSettled)->Unit(benchmark::kMillisecond);

}  // namespace
