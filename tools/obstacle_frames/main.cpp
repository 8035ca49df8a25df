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
#include "frame_recorder.hpp"
#include "obstacle_scenes.hpp"

int main(int argc, char** argv) {
    const FrameToolArgs args = parseFrameToolArgs(
        argc, argv, "glacey-obstacle-frames",
        "glacey-obstacle-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME]",
        GLACEY_RES_DIR_DEFAULT, "obstacle-frames");
    const std::string& resDir = args.resDir;
    const std::string& outDir = args.outDir;
    const std::string& only = args.only;
    const int every = args.every;
    const long seed = args.seed;
    OffscreenRecorder recorder("glacey-obstacle-frames", resDir);
    eng::Director* director = &recorder.director();
    setResourceRoot(resDir);
    constexpr float dt = 1.0f / 60.0f;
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
            if (f % every == 0) recorder.save(dir, f);
        }
    }
    GameBoard::setGameScreen(nullptr);
    std::printf("%d frames written under %s\n", recorder.written(), outDir.c_str());
    return 0;
}
