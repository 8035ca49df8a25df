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
#include "sdl_backend.hpp"

int main(int argc, char** argv) {
    std::string resDir = GLACEY_RES_DIR_DEFAULT;
    std::string outDir = "effects-frames";
    std::string only;
    int every = 6;
    bool realBoard = false;
    long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "glacey-effects-frames: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--res-dir") resDir = value("--res-dir");
        else if (arg == "--out") outDir = value("--out");
        else if (arg == "--only") only = value("--only");
        else if (arg == "--every") every = std::atoi(value("--every").c_str());
        else if (arg == "--seed") seed = std::atol(value("--seed").c_str());
        else if (arg == "--board") realBoard = true;
        else if (arg == "--help") {
            std::printf("usage: glacey-effects-frames [--res-dir R] [--out DIR] [--every N] [--seed S] [--only NAME] [--board]\n");
            return 0;
        } else {
            std::fprintf(stderr, "glacey-effects-frames: unknown option %s (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (every < 1) {
        std::fprintf(stderr, "glacey-effects-frames: --every must be at least 1\n");
        return 2;
    }

    eng::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    options.resourceRoot = resDir;
    std::string error;
    auto backend = eng::SdlBackend::create(options, error);
    if (!backend) {
        std::fprintf(stderr, "glacey-effects-frames: %s\n", error.c_str());
        return 1;
    }
    auto director = eng::Director::create(*backend);
    int written = 0;
    auto save = [&](const std::filesystem::path& dir, int f) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%03d.png", f);
        if (!backend->saveScreenshot((dir / name).string(), error)) {
            std::fprintf(stderr, "glacey-effects-frames: %s\n", error.c_str());
            std::exit(1);
        }
        ++written;
    };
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
    std::printf("%d frames written under %s\n", written, outDir.c_str());
    return 0;
}
