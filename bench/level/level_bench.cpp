// Level load and the classification of all 300 levels (the starter levels
// copied round-robin into a temporary folder, so every file exists).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "level/level_classification.hpp"
#include "level/levels_data.hpp"

namespace fs = std::filesystem;

namespace {

// Times the reading of single level files and the classification of a full set. The first reads
// straight from the resource folder; the second works on a temporary folder, filled before the
// timed loop and deleted when the benchmark function returns.
const std::string kLevels = std::string(GLACEY_RES_DIR) + "/Glacey_res/levels";

void BM_LoadLevel(benchmark::State& state) {
  const std::string path = kLevels + "/" + std::to_string(state.range(0)) + ".tmx";
  for (auto _ : state) {
    auto record = LevelsData::loadLevelFile(path);
    if (!record) state.SkipWithError("level did not load");
    benchmark::DoNotOptimize(record.get());
  }
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(8)->Arg(12)->Unit(benchmark::kMicrosecond);

struct ThreeHundredLevels {
  fs::path dir;
  ThreeHundredLevels() {
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/glacey-bench-levels-XXXXXX";
    dir = mkdtemp(tmpl);
    fs::create_symlink(fs::path(kLevels) / "tilesets", dir / "tilesets");
    // The sources repeat every 12 files: level 13 is a copy of 1, and level 300 of 12.
    for (int n = 1; n <= LEVEL_FILE_COUNT; ++n)
      fs::copy_file(fs::path(kLevels) / (std::to_string((n - 1) % 12 + 1) + ".tmx"), dir / (std::to_string(n) + ".tmx"));
  }
  // Removes the tilesets link itself, not the folder it points to.
  ~ThreeHundredLevels() { fs::remove_all(dir); }
};

void BM_ClassifyAllLevels(benchmark::State& state) {
  ThreeHundredLevels levels;
  for (auto _ : state) {
    initializeFromDirectory(levels.dir.string());
    benchmark::DoNotOptimize(g_nLevelType[300]);
  }
}
BENCHMARK(BM_ClassifyAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
