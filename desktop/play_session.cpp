// Recording and replaying a run of the game.
#include "desktop/play_session.hpp"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/build_info.hpp"
#include "app/game_app.hpp"
#include "desktop/command_line.hpp"
#include "desktop/frame_loop.hpp"
#include "engine/director.hpp"
#include "engine/settings_store.hpp"
#include "replay/game_state_digest.hpp"
#include "replay/recording_rotation.hpp"
#include "sdl_backend.hpp"

namespace fs = std::filesystem;

namespace {

// The calendar clock of a hand-written script that sets none: a fixed day,
// so scripts repeat exactly (2026-01-01 12:00 UTC).
constexpr long long kScriptClock = 1767268800;

// No value means the file could not be opened, while an empty file gives an empty list, so a
// missing save and an empty one stay distinct. A carriage return stays at the end of its line.
std::optional<std::vector<std::string>> readLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A fresh folder only this run uses.
std::string makeTempDataDir(std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/glacey-replay-XXXXXX";
    // mkdtemp creates the folder and replaces the X's in place, so pattern holds the real path
    // from here on.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a temporary data folder for the replay in " + pattern.substr(0, pattern.rfind('/'));
        return "";
    }
    return pattern;
}

// Text after the number, as in "12x", makes the variable count as unset rather than as 12.
std::optional<long> seedFromEnvironment() {
    const char* v = std::getenv("GLACEY_SEED");
    if (!v || !*v) return std::nullopt;
    char* end = nullptr;
    const long seed = std::strtol(v, &end, 10);
    return *end == '\0' ? std::optional<long>(seed) : std::nullopt;
}

}  // namespace

PlaySession::~PlaySession() {
    m_recorder.reset();
    m_clock.reset();
    if (!m_tempDataDir.empty()) {
        std::error_code ec;
        // The error code form keeps a failed delete from throwing out of the destructor.
        fs::remove_all(m_tempDataDir, ec);
    }
}

// Has to run before the app is launched, because it fills in launch and, for a replay, the folder
// the app is given for its data. False with error set stops the start; a recording that cannot be
// created is only reported and the game goes on without it.
bool PlaySession::prepare(const CommandLine& options, LaunchOptions& launch, std::string& error) {
    RecordingHeader header;
    header.build = glaceyVersion();
    std::string dataDir;  // the live run's data folder (not a replay's)
    if (!options.replayFile.empty()) {
        std::error_code ec;
        // Tested before startRecording() is given the path. equivalent() compares the files
        // themselves, so a link or another spelling of the path is caught too, and a record file
        // that does not exist yet counts as different.
        if (!options.recordFile.empty() && fs::equivalent(options.replayFile, options.recordFile, ec)) {
            error = options.recordFile + ": --record would write over the script being replayed";
            return false;
        }
        auto script = readInputScript(options.replayFile, error);
        if (!script) return false;
        if (!script->build.empty() && script->build != glaceyVersion())
            std::cerr << "glacey: " << options.replayFile << " was recorded by build " << script->build
                      << ", this is build " << glaceyVersion() << "; its checks may not match\n";
        m_tempDataDir = makeTempDataDir(error);
        if (m_tempDataDir.empty()) return false;
        // A script without a save leaves the new folder empty.
        if (script->save) {
            std::ofstream out(m_tempDataDir + "/settings.txt", std::ios::binary);
            for (const std::string& line : *script->save) out << line << '\n';
            if (!out) {
                error = m_tempDataDir + "/settings.txt: cannot write the recorded save";
                return false;
            }
        }
        launch.dataDir = m_tempDataDir;
        launch.level = script->level;
        launch.seed = script->seed;
        // Chance comes from the script alone, not from this shell.
        if (!script->seed) unsetenv("GLACEY_SEED");
        // Filled for a replay as well, since --record may go with --replay: the new recording then
        // starts from the same seed, level, clock and save.
        header.seed = script->seed;
        header.level = script->level;
        header.startClock = script->startClock.value_or(kScriptClock);
        header.save = script->save;
        // Moves the script away, so anything needed from it must be read above this line.
        m_player = std::make_unique<SessionPlayer>(std::move(*script));
    } else {
        // --seed wins over GLACEY_SEED. Settling it here gives the app and the recording's header
        // the same seed.
        if (!launch.seed) launch.seed = seedFromEnvironment();
        header.seed = launch.seed;
        header.level = launch.level;
        header.startClock = static_cast<long long>(std::time(nullptr));
        dataDir = eng::resolveDataDirectory("glacey", launch.dataDir, "GLACEY_DATA_DIR");
        // Read before the app launches, so the header holds the save as the session found it, not
        // as play changes it.
        header.save = readLines(dataDir + "/settings.txt");
    }
    // Offscreen steps run faster than real time: their calendar is game time alone.
    m_followWallClock = !m_player && options.screenshotFile.empty();
    m_clock = std::make_unique<SessionClock>(header.startClock);
    m_clock->install();

    std::string recordPath = options.recordFile;
    // Ordinary windowed play is recorded without being asked. Replays and screenshot runs are
    // recorded only when --record names a file. As !m_player holds here, the live branch above has
    // filled dataDir.
    const bool sessionRecording = recordPath.empty() && !m_player && options.screenshotFile.empty() &&
                                  options.levelFile.empty();
    if (sessionRecording) {
        std::string rotationError;
        recordPath = newSessionRecordingPath(dataDir, header.startClock, rotationError);
        if (recordPath.empty()) std::cerr << "glacey: " << rotationError << "; this session is not recorded\n";
    }
    if (!recordPath.empty()) startRecording(recordPath, header);
    return true;
}

void PlaySession::startRecording(const std::string& path, const RecordingHeader& header) {
    std::string error;
    // On failure m_recorder stays null, which is how the rest of the class knows that nothing is
    // recorded.
    m_recorder = SessionRecorder::create(path, header, error);
    if (!m_recorder) std::cerr << "glacey: " << error << "; this session is not recorded\n";
}

// Call after prepare(), which creates the clock that the step hook uses untested. The hooks keep
// this object, the backend and the director by reference or pointer, so all three must outlive the
// last step.
void PlaySession::attach(FrameLoop& loop, eng::SdlBackend& backend, eng::Director& director) {
    m_director = &director;
    // Decoding on the main thread makes "loaded" happen on the same step every run.
    backend.setBackgroundDecoding(false);
    if (m_player) backend.setLiveInput(false);
    if (m_recorder) backend.setInputObserver([this](const eng::InputEvent& e) { m_recorder->input(e); });

    // Built once here, not on every step.
    SessionPlayer::Hooks hooks;
    hooks.deliver = [&backend, &director](const eng::InputEvent& e) { backend.deliverInput(director, e); };
    // Clock changes from a script go to the recorder too, so a recording made during a replay
    // carries them.
    hooks.setClock = [this](long long seconds) {
        m_clock->set(seconds);
        if (m_recorder) m_recorder->clock(seconds);
    };
    hooks.state = currentGameState;
    loop.setBeforeStep([this, hooks = std::move(hooks)](unsigned long long step) {
        // Clock and recorder learn the step number first, so that input and clock changes handled
        // below fall under this step.
        m_clock->setStep(step);
        if (m_recorder) m_recorder->setStep(step);
        if (m_player) {
            m_player->beforeStep(step, hooks);
        } else if (m_followWallClock && m_clock->resync(static_cast<long long>(std::time(nullptr))) && m_recorder) {
            // A time taken from the wall clock is recorded at its step, because a replay does not
            // follow the wall clock itself. m_recorder is tested last in the condition so that
            // resync() runs even when nothing is recorded.
            m_recorder->clock(m_clock->now());
        }
    });
    // The state after a step is what the next step starts from: its check goes there.
    loop.setAfterStep([this](unsigned long long step) {
        if (m_recorder && step % SessionRecorder::kCheckEverySteps == 0 && !m_director->isEnded())
            m_recorder->check(step + 1, currentGameState());
    });
}

int PlaySession::finish(unsigned long long step) {
    // A second call does nothing and returns 0, so the first call's status is the one to keep.
    if (m_finished) return 0;
    m_finished = true;
    if (m_recorder) {
        // The state the session ended in, unless a check of it was just written.
        // (A game that quit has no next step to check.)
        const bool quit = m_director && m_director->isEnded();
        if (step > 0 && step % SessionRecorder::kCheckEverySteps != 0 && !quit)
            m_recorder->check(step + 1, currentGameState());
        m_recorder->finish();
    }
    int status = 0;
    if (m_player) {
        const InputScript& script = m_player->script();
        if (!m_player->failure().empty()) {
            std::cerr << "glacey: replay failed: " << m_player->failure() << "\n";
            status = 3;
        } else {
            // Quitting before the script's end still passes if no checks were left. With lastStep
            // 500, a game that ends at step 480 gives status 0 when its checks are all done and 1
            // when one was still to come.
            const bool quit = m_director && m_director->isEnded() && step < script.lastStep;
            if (step < script.lastStep && !(quit && !m_player->checksLeft())) {
                std::cerr << "glacey: " << script.fileName << ": the replay stopped at step " << step << " of "
                          << script.lastStep << (quit ? ": the game quit with checks still to come" : "") << "\n";
                status = 1;
            } else {
                std::cerr << "glacey: replayed " << script.fileName << ": " << m_player->checksPassed()
                          << " checks matched over " << std::min(step, script.lastStep) << " steps"
                          << (quit ? " (then the game quit)" : "") << "\n";
            }
        }
    }
    m_recorder.reset();
    return status;
}
