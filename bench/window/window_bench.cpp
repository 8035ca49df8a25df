// The windowed game's own per-frame work: the game update and the draw pass
// with the SDL backend's batching, on a backend that builds and counts its
// batches but never hands them to SDL, so no rasterising is timed. A frame's
// processor time is split as GLACEY_REPORT_FPS=1 splits it.
//
// BM_BusyFrame: busy_board/40.tmx, seed 1, from the first shot of the bonus
// phase (step 540) over the cascades, line blasts and particles that follow.
// BM_IdleFrame: an idle screen 4 s after it opened (a level, or the map).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/game_app.hpp"
#include "app/player_state.hpp"
#include "dialogs/dialog_clock.hpp"
#include "engine/director.hpp"
#include "engine/scene.hpp"
#include "engine/thread_cpu_clock.hpp"
#include "game/game_layer.hpp"
#include "level/levels_data.hpp"
#include "map/level_layer.hpp"
#include "sdl_backend.hpp"

namespace {

namespace fs = std::filesystem;

constexpr float STEP = 1.0f / 60.0f;
constexpr int BUSY_FROM = 540;   // the bonus phase's first shot leaves the moves counter
constexpr int BUSY_FRAMES = 900;  // to the last particles of its blasts

// The desktop game's start without a window: a new player in a data folder of its own.
class Session {
public:
    // level 0: the map screen; a path: that level file, played as the level its name gives.
    Session(int level, const std::string& levelFile, bool atlas, std::string& error)
        : m_dataDir(fs::temp_directory_path() / ("glacey-window-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(m_dataDir);
        eng::SdlBackendOptions options;
        options.offscreen = true;
        options.audio = false;
        options.rasterise = false;
        options.atlas = atlas;
        options.resourceRoot = GLACEY_RES_DIR;
        m_backend = eng::SdlBackend::create(options, error);
        if (!m_backend) return;
        m_director = eng::Director::create(*m_backend);
        LaunchOptions launch;
        launch.level = level;
        if (!levelFile.empty()) {
            if (!LevelsData::loadLevelFile(levelFile, &error)) return;
            launch.level = LevelsData::standInLevelNumber(levelFile, MAX_LEVEL);
            LevelsData::standInLevelFile(launch.level, levelFile);
        }
        launch.seed = 1;
        launch.dataDir = m_dataDir.string();
        launch.resDir = GLACEY_RES_DIR;
        m_app = std::make_unique<GameApp>();
        if (!m_app->launch(*m_director, launch)) {
            error = "the game could not start";
            return;
        }
        g_nLevelIndex = launch.level;
        // Today's daily reward already taken, so that the map shows without its dialog.
        m_app->settings().setInt("Daily0", static_cast<int>(localMidnight(dialogNow())));
        m_app->settings().setInt("Daily_Number", 3);
        eng::Ref<eng::Scene> scene = launch.level > 0 ? GameLayer::scene() : LevelLayer::scene();
        if (!scene) {
            error = "the first screen could not open";
            return;
        }
        m_director->runWithScene(scene);
        m_ready = true;
    }
    ~Session() {
        m_app.reset();
        m_director.reset();
        m_backend.reset();
        fs::remove_all(m_dataDir);
    }
    bool ready() const { return m_ready; }

    void run(int steps) {
        for (int i = 0; i < steps; ++i) m_director->mainLoopStep(STEP, true);
    }
    // One drawn step, its processor time split into update and draw submission.
    void frame(double& update, double& submit, unsigned& batches) {
        const double start = eng::threadCpuSeconds();
        m_director->mainLoopStep(STEP, true);
        const double all = eng::threadCpuSeconds() - start;
        const eng::SdlFrameCost& cost = m_backend->lastFrameCost();
        submit = cost.submitSeconds;
        update = std::max(0.0, all - submit - cost.presentSeconds);
        batches = cost.batches;
    }

private:
    fs::path m_dataDir;
    std::unique_ptr<eng::SdlBackend> m_backend;
    std::unique_ptr<eng::Director> m_director;
    std::unique_ptr<GameApp> m_app;
    bool m_ready = false;
};

// Means and worsts of the timed frames, in milliseconds, as counters.
struct FrameStats {
    double update = 0, submit = 0, worstUpdate = 0, worstSubmit = 0, worstFrame = 0, batches = 0;
    unsigned worstBatches = 0;
    int frames = 0;
    void add(double u, double s, unsigned b) {
        update += u;
        submit += s;
        worstUpdate = std::max(worstUpdate, u);
        worstSubmit = std::max(worstSubmit, s);
        worstFrame = std::max(worstFrame, u + s);
        batches += b;
        worstBatches = std::max(worstBatches, b);
        ++frames;
    }
    void report(benchmark::State& state) const {
        const double n = std::max(1, frames);
        state.counters["update_ms"] = 1000 * update / n;
        state.counters["submit_ms"] = 1000 * submit / n;
        state.counters["frame_ms"] = 1000 * (update + submit) / n;
        state.counters["worst_update_ms"] = 1000 * worstUpdate;
        state.counters["worst_submit_ms"] = 1000 * worstSubmit;
        state.counters["worst_frame_ms"] = 1000 * worstFrame;
        state.counters["batches"] = batches / n;
        state.counters["worst_batches"] = worstBatches;
    }
};

void timeFrames(benchmark::State& state, Session& session) {
    FrameStats stats;
    for (auto _ : state) {
        double update = 0, submit = 0;
        unsigned batches = 0;
        session.frame(update, submit, batches);
        stats.add(update, submit, batches);
    }
    stats.report(state);
}

// Second argument: atlas pages on (1) or every picture its own texture (0).
void BM_BusyFrame(benchmark::State& state) {
    std::string error;
    Session session(0, std::string(GLACEY_BENCH_DIR) + "/busy_board/40.tmx", state.range(0) != 0, error);
    if (!session.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    session.run(BUSY_FROM);
    timeFrames(state, session);
}
BENCHMARK(BM_BusyFrame)->Arg(1)->Arg(0)->ArgName("atlas")->Iterations(BUSY_FRAMES)->Unit(benchmark::kMicrosecond);

// Levels of every goal: 52 collect, 60 boss, 62 cake, 64 fish; 0 the map.
void BM_IdleFrame(benchmark::State& state) {
    std::string error;
    Session session(int(state.range(0)), "", true, error);
    if (!session.ready()) {
        state.SkipWithError(error.c_str());
        return;
    }
    session.run(240);
    timeFrames(state, session);
}
BENCHMARK(BM_IdleFrame)->Arg(52)->Arg(60)->Arg(62)->Arg(64)->Arg(0)->ArgName("level")->Iterations(300)->Unit(
    benchmark::kMicrosecond);

}  // namespace
