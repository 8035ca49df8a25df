// The browser build of glacey: the SDL backend on the page's canvas, the
// director and the game, advanced by the same per-frame step as the desktop
// loop from the browser's animation-frame callback. Nothing here waits: the
// page mounts the saves (web/saves.js) before main runs.
#include "app/game_app.hpp"
#include "desktop/command_line.hpp"
#include "desktop/first_scene.hpp"
#include "desktop/frame_loop.hpp"
#include "engine/clock.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "sdl_backend.hpp"
#include "web/test_hook.hpp"

#include <emscripten.h>

#include <iostream>
#include <memory>

namespace {

// Where the page puts things: the packaged data and the IndexedDB-backed saves.
constexpr const char* kResourceRoot = "/res";
constexpr const char* kSavesDir = "/saves/glacey";

struct WebGame {
    std::unique_ptr<eng::SdlBackend> backend;
    std::unique_ptr<eng::Director> director;
    GameApp app;
    std::unique_ptr<FrameLoop> loop;
    eng::RealClock clock;
};

// Lives for the page's lifetime: main returns while the frames go on.
WebGame* g_game = nullptr;

// Main-thread time spent in the game's frames, for the frame-rate report.
double g_busySeconds = 0;

void frame() {
    const double start = g_game->clock.now();
    g_game->loop->frame(start);
    g_busySeconds += g_game->clock.now() - start;
}

} // namespace

// Frames drawn, game steps and main-thread seconds in frames so far (bench/web).
extern "C" EMSCRIPTEN_KEEPALIVE double glacey_frames_drawn() {
    return g_game ? static_cast<double>(g_game->loop->framesDrawn()) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double glacey_steps() {
    return g_game ? static_cast<double>(g_game->loop->currentStep()) : 0;
}
extern "C" EMSCRIPTEN_KEEPALIVE double glacey_busy_seconds() { return g_busySeconds; }

int main(int argc, char** argv) {
    // The page passes only ?level= and ?seed= on, as the desktop flags.
    CommandLineResult parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "glacey: " << parsed.error << "; starting on the title screen\n";
        parsed.options = CommandLine();
    }

    eng::SdlBackendOptions backendOptions;
    backendOptions.resourceRoot = kResourceRoot;
    std::string error;
    auto game = std::make_unique<WebGame>();
    game->backend = eng::SdlBackend::create(backendOptions, error);
    if (!game->backend) {
        std::cerr << "glacey: " << error << "\n";
        return 1;
    }
    game->backend->setBackgroundDecoding(false); // no threads in the page
    game->director = eng::Director::create(*game->backend);

    LaunchOptions launch;
    launch.level = parsed.options.level.value_or(0);
    launch.seed = parsed.options.seed;
    launch.dataDir = kSavesDir;
    launch.resDir = kResourceRoot;
    if (!game->app.launch(*game->director, launch)) {
        std::cerr << "glacey: the game could not start\n";
        return 1;
    }
    // A page is left with the browser's own controls: the back key on the
    // map asks no exit question here.
    game->backend->setOnBackground([app = &game->app] { app->applicationDidEnterBackground(); });
    game->backend->setOnForeground([app = &game->app] { app->applicationWillEnterForeground(); });

    game->director->runWithScene(createFirstScene(launch.level));
    game->loop = std::make_unique<FrameLoop>(*game->director);
    g_game = game.release();
    installTestHook(*g_game->director);
    std::cout << "glacey: running (" << g_game->backend->rendererName() << " renderer)\n";
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
