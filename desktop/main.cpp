// The glacey executable: flags, the SDL backend, the director and the game,
// then either the real-time loop in a window or an offscreen screenshot.
#include "app/build_info.hpp"
#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "desktop/command_line.hpp"
#include "desktop/exit_question.hpp"
#include "desktop/first_scene.hpp"
#include "desktop/frame_cost_report.hpp"
#include "desktop/frame_loop.hpp"
#include "desktop/play_session.hpp"
#include "desktop/resource_root.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/thread_cpu_clock.hpp"
#include "level/levels_data.hpp"
#include "sdl_backend.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

std::string executableDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Offscreen: steps back to back, as fast as the machine goes, only the last one drawn.
int renderScreenshot(FrameLoop& loop, eng::Director& director, eng::SdlBackend& backend, const CommandLine& options,
                     const PlaySession& session) {
    if (session.replaying()) {
        while (!director.isEnded() && !session.done(loop.currentStep()))
            loop.step(loop.currentStep() + 1 >= session.lastStep());
        // A failed check stopped it early: show the game where it went wrong.
        if (loop.framesDrawn() == 0) director.mainLoopStep(0.0f, true);
    } else {
        for (int i = 0; i < options.frames && !director.isEnded(); ++i) loop.step(i == options.frames - 1);
    }
    std::string error;
    if (!backend.saveScreenshot(options.screenshotFile, error)) {
        std::cerr << "glacey: cannot save " << options.screenshotFile << ": " << error << "\n";
        return 1;
    }
    return 0;
}

void runWindowed(FrameLoop& loop, eng::Director& director, eng::SdlBackend& backend, const PlaySession& session) {
    // GLACEY_REPORT_FPS=1: a line of per-frame costs every 5 s, and the frame rate on exit.
    const char* reportFlag = std::getenv("GLACEY_REPORT_FPS");
    const bool report = reportFlag && *reportFlag == '1';
    FrameCostReport costs;
    eng::RealClock clock;
    double busy = 0; // seconds spent in frames (not waiting for the next one)
    while (!backend.quitRequested() && !director.isEnded() && !session.done(loop.currentStep())) {
        const double start = clock.now();
        const double startCpu = eng::threadCpuSeconds();
        const unsigned long long drawnBefore = loop.framesDrawn();
        loop.frame(start);
        const double cpu = eng::threadCpuSeconds() - startCpu;
        busy += clock.now() - start;
        if (report && loop.framesDrawn() > drawnBefore) {
            // What the backend did not spend drawing and presenting went on the steps' updates.
            const eng::SdlFrameCost& drawn = backend.lastFrameCost();
            const FrameCost cost{std::max(0.0, cpu - drawn.submitSeconds - drawn.presentSeconds), drawn.submitSeconds,
                                 drawn.presentSeconds, drawn.batches};
            if (const std::string line = costs.add(cost, clock.now()); !line.empty())
                std::fprintf(stderr, "glacey: %s\n", line.c_str());
        }
        // Vsync usually paces us; without it, wait for the next step to fall due.
        const double left = loop.nextStepTime() - clock.now();
        if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.001));
    }
    if (report) {
        const double seconds = clock.now();
        std::fprintf(stderr,
                     "glacey: %llu frames drawn, %llu game steps in %.2f s: %.1f frames per second, "
                     "%.2f ms of main thread per frame, %.1f draw batches per frame (%s renderer); %s\n",
                     loop.framesDrawn(), loop.currentStep(), seconds, loop.framesDrawn() / std::max(seconds, 1e-9),
                     1000 * busy / std::max<double>(1, loop.framesDrawn()),
                     double(backend.batchesDrawn()) / std::max<double>(1, loop.framesDrawn()),
                     backend.rendererName().c_str(), costs.total().c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "glacey: " << parsed.error << "\n" << commandLineUsage();
        return 2;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        std::cout << "Glacey " << glaceyVersion() << ", a match-3 puzzle game.\n" << commandLineUsage();
        return 0;
    }

    const std::string resRoot =
        findResourceRoot(resourceRootCandidates(options.resDir, executableDir(), GLACEY_INSTALLED_RES_DIR));
    if (resRoot.empty()) {
        std::cerr << "glacey: cannot find the game data (a folder holding Glacey_res/)"
                  << (options.resDir.empty() ? std::string() : " in " + options.resDir)
                  << "; use --res-dir\n";
        return 1;
    }

    eng::SdlBackendOptions backendOptions;
    backendOptions.offscreen = !options.screenshotFile.empty();
    backendOptions.audio = options.screenshotFile.empty();
    backendOptions.resourceRoot = resRoot;
    // GLACEY_ATLAS=0: every picture its own texture (to measure what the atlas pages save).
    if (const char* atlas = std::getenv("GLACEY_ATLAS"); atlas && *atlas == '0') backendOptions.atlas = false;
    std::string error;
    auto backend = eng::SdlBackend::create(backendOptions, error);
    if (!backend) {
        std::cerr << "glacey: " << error << "\n";
        return 1;
    }
    auto director = eng::Director::create(*backend);

    // Before the app: the replay's data folder goes after the app's last save into it.
    PlaySession session;
    GameApp app;
    LaunchOptions launch;
    launch.level = options.level.value_or(0);
    if (!options.levelFile.empty()) {
        // A designer's file: refuse it at once with its problem rather than
        // falling back to the title screen.
        if (!LevelsData::loadLevelFile(options.levelFile, &error)) {
            std::cerr << "glacey: " << error << "\n";
            return 1;
        }
        launch.level = LevelsData::standInLevelNumber(options.levelFile, MAX_LEVEL);
        LevelsData::standInLevelFile(launch.level, options.levelFile);
    }
    launch.seed = options.seed;
    launch.dataDir = options.dataDir;
    launch.resDir = resRoot;
    launch.analyticsFile = options.analyticsFile;
    if (!session.prepare(options, launch, error)) {
        std::cerr << "glacey: " << error << "\n";
        return 1;
    }
    if (!app.launch(*director, launch)) {
        std::cerr << "glacey: the game could not start\n";
        return 1;
    }
    installExitQuestion(app);
    backend->setOnBackground([&] { app.applicationDidEnterBackground(); });
    backend->setOnForeground([&] { app.applicationWillEnterForeground(); });

    FrameLoop loop(*director);
    session.attach(loop, *backend, *director);
    director->runWithScene(createFirstScene(launch.level));

    if (!options.screenshotFile.empty()) {
        const int shot = renderScreenshot(loop, *director, *backend, options, session);
        const int replayed = session.finish(loop.currentStep());
        return replayed != 0 ? replayed : shot;
    }
    runWindowed(loop, *director, *backend, session);
    return session.finish(loop.currentStep());
}
