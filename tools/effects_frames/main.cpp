// glacey-effects-frames: records every Nth frame of the effect scenes into
// PNG files, offscreen (no display needed).
//   glacey-effects-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME] [--board]
// Without --board the effects play on a stand-in board of sprites; with it,
// the real board plays the same cases from one swap.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board_scenes.hpp"
#include "effect_scenes.hpp"
#include "engine/director.hpp"
#include "frame_recorder.hpp"

int main(int argc, char** argv) {
    const FrameToolArgs args = parseFrameToolArgs(
        argc, argv, "glacey-effects-frames",
        "glacey-effects-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME] [--board]",
        GLACEY_RES_DIR_DEFAULT, "effects-frames", {"--board"});
    const std::string& outDir = args.outDir;
    const std::string& only = args.only;
    const int every = args.every;
    const long seed = args.seed;
    const bool realBoard = args.has("--board");
    OffscreenRecorder recorder("glacey-effects-frames", args.resDir);
    eng::Director* director = &recorder.director();
    std::string error;
    auto save = [&](const std::filesystem::path& dir, int f) { recorder.save(dir, f); };
    if (realBoard) {
        for (const auto& c : boardCases()) {
            if (!only.empty() && c.name != only) continue;
            const std::filesystem::path dir = std::filesystem::path(outDir) / c.name;
            std::filesystem::create_directories(dir);
            if (!playBoardCase(*director, c.name, [&](int f) { if (f % every == 0) save(dir, f); }, error)) {
                std::fprintf(stderr, "glacey-effects-frames: %s\n", error.c_str());
                return 1;
            }
        }
    }
    for (const auto& effect : realBoard ? std::vector<EffectScene>{} : effectScenes()) {
        if (!only.empty() && effect.name != only) continue;
        srand48(seed);
        const std::filesystem::path dir = std::filesystem::path(outDir) / effect.name;
        std::filesystem::create_directories(dir);
        director->replaceScene(effect.build());
        const int frames = static_cast<int>(effect.seconds * 60.0f + 0.5f);
        for (int f = 0; f <= frames; ++f) {
            director->mainLoopStep(1.0f / 60.0f);
            if (f % every == 0) save(dir, f);
        }
    }
    std::printf("%d frames written under %s\n", recorder.written(), outDir.c_str());
    return 0;
}
