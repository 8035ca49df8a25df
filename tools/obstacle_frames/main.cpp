// glacey-obstacle-frames: records every Nth frame of the obstacle scenes into
// PNG files, offscreen (no display needed).
//   glacey-obstacle-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/random.hpp"
#include "app/resource_path.hpp"
#include "board/game_board.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "obstacle_scenes.hpp"
#include "sdl_backend.hpp"

int main(int argc, char** argv) {
    std::string resDir = GLACEY_RES_DIR_DEFAULT;
    std::string outDir = "obstacle-frames";
    std::string only;
    int every = 6;
    long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "glacey-obstacle-frames: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--res-dir") resDir = value("--res-dir");
        else if (arg == "--out") outDir = value("--out");
        else if (arg == "--only") only = value("--only");
        else if (arg == "--every") every = std::atoi(value("--every").c_str());
        else if (arg == "--seed") seed = std::atol(value("--seed").c_str());
        else if (arg == "--help") {
            std::printf("usage: glacey-obstacle-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME]\n");
            return 0;
        } else {
            std::fprintf(stderr, "glacey-obstacle-frames: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (every < 1) {
        std::fprintf(stderr, "glacey-obstacle-frames: --every must be at least 1\n");
        return 2;
    }

    eng::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    options.resourceRoot = resDir;
    std::string error;
    auto backend = eng::SdlBackend::create(options, error);
    if (!backend) {
        std::fprintf(stderr, "glacey-obstacle-frames: %s\n", error.c_str());
        return 1;
    }
    setResourceRoot(resDir);
    auto director = eng::Director::create(*backend);
    constexpr float dt = 1.0f / 60.0f;
    int written = 0;
    for (const auto& scene : obstacleScenes()) {
        if (!only.empty() && scene.name != only) continue;
        // The previous board must be gone before the next one fills the
        // shared grids: its last tick would act on the new board's pieces.
        director->replaceScene(eng::Scene::create());
        director->mainLoopStep(dt);
        GameBoard* board = nullptr;
        // The board seeds itself when it loads: with the override every run
        // fills the board alike.
        setRandomSeedOverride(seed);
        auto root = buildObstacleScene(scene, &board);
        if (!root || !board) {
            std::fprintf(stderr, "glacey-obstacle-frames: level %d cannot be opened\n", scene.level);
            return 1;
        }
        director->replaceScene(root);
        for (int f = 0; f < static_cast<int>(scene.warmup * 60.0f + 0.5f); ++f) director->mainLoopStep(dt);
        const std::filesystem::path dir = std::filesystem::path(outDir) / scene.name;
        std::filesystem::create_directories(dir);
        const int frames = static_cast<int>(scene.seconds * 60.0f + 0.5f);
        size_t next = 0;
        for (int f = 0; f <= frames; ++f) {
            while (next < scene.events.size() && scene.events[next].first * 60.0f <= f + 0.5f) scene.events[next++].second(board);
            director->mainLoopStep(dt);
            if (f % every != 0) continue;
            char name[32];
            std::snprintf(name, sizeof name, "frame_%03d.png", f);
            if (!backend->saveScreenshot((dir / name).string(), error)) {
                std::fprintf(stderr, "glacey-obstacle-frames: %s\n", error.c_str());
                return 1;
            }
            ++written;
        }
    }
    GameBoard::setGameScreen(nullptr);
    std::printf("%d frames written under %s\n", written, outDir.c_str());
    return 0;
}
