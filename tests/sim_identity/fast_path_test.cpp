// The simulator's fast path (no draw pass, idle loops resting) plays the same
// games as the drawing path, frame for frame: the board after every frame of
// scripted swaps, and the bot's report, on levels of every mode and feature.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

// Plain collect, cake, fish, boss, belts (one turning), rocket pads,
// splitters, fish with bees and locks, channels, fish with bees on a conveyor.
constexpr int LEVELS[] = {1, 9, 14, 21, 41, 44, 48, 50, 31, 70};
constexpr long SEEDS[] = {1, 7};
// Some match, some are refused; either way the board runs through its steps.
constexpr const char* SWAPS = "3,3,up;4,4,left;5,2,right;2,5,down;6,6,up;4,3,right;3,5,left";

std::string run(const std::string& args, int* status) {
    const std::string command =
        std::string(GLACEY_SIM_EXE) + " --res-dir " + GLACEY_RES_DIR + " " + args + " 2>/dev/null";
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char buf[1 << 16];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    *status = ::pclose(p);
    return out;
}

nlohmann::json withoutWallClock(const fs::path& file) {
    std::ifstream in(file);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object())
        for (const char* key : {"wall_seconds", "frames_per_second", "moves_per_second"}) j.erase(key);
    return j;
}

class FastPath : public ::testing::TestWithParam<int> {};

TEST_P(FastPath, DumpsEveryFrameAlike) {
    const int level = GetParam();
    for (long seed : SEEDS) {
        const std::string args = "--level " + std::to_string(level) + " --seed " + std::to_string(seed) +
                                 " --swaps \"" + SWAPS + "\" --dump --frames 1 --check";
        int fastStatus = -1, drawnStatus = -1;
        const std::string fast = run(args, &fastStatus);
        const std::string drawn = run(args + " --draw", &drawnStatus);
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        EXPECT_EQ(fastStatus, drawnStatus);
        EXPECT_GT(fast.size(), 1000u);
        EXPECT_TRUE(fast == drawn) << "the fast path's frames differ from the drawing path's";
    }
}

TEST_P(FastPath, BotReportsAlike) {
    const int level = GetParam();
    const fs::path dir = fs::temp_directory_path() / ("glacey-fast-path-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (long seed : SEEDS) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        const std::string args =
            "--bot --level " + std::to_string(level) + " --runs 1 --check --seed " + std::to_string(seed);
        int fastStatus = -1, drawnStatus = -1;
        run(args + " --json " + (dir / "fast.json").string(), &fastStatus);
        run(args + " --draw --json " + (dir / "drawn.json").string(), &drawnStatus);
        const nlohmann::json fast = withoutWallClock(dir / "fast.json");
        EXPECT_EQ(fastStatus, drawnStatus);
        ASSERT_TRUE(fast.is_object());
        EXPECT_GT(fast["moves"].get<long>(), 0);
        EXPECT_EQ(fast, withoutWallClock(dir / "drawn.json"));
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, FastPath, ::testing::ValuesIn(LEVELS));

}  // namespace
