#pragma once
// How one run of the game plays with regard to input: live (recorded to
// --record FILE, or else to the rotated session recordings of a windowed
// game), or replaying an input script (--replay FILE) in a temporary data
// folder of its own, so a replay never touches the player's progress.
//
//   PlaySession session;                      // before the GameApp: it outlives the app's last save
//   session.prepare(options, launch, error);  // before GameApp::launch
//   session.attach(loop, backend, director);  // before the first scene
//   ... run frames until session.done(loop.currentStep()) ...
//   return session.finish(loop.currentStep());  // the exit status
#include <memory>
#include <string>

#include "replay/session_clock.hpp"
#include "replay/session_player.hpp"
#include "replay/session_recorder.hpp"

struct CommandLine;
struct LaunchOptions;
class FrameLoop;
namespace eng {
class Director;
class SdlBackend;
}  // namespace eng

class PlaySession {
public:
    PlaySession() = default;
    /// Removes the replay's data folder.
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// Reads the script or the starting save, fills in how the game
    /// launches and starts the calendar clock. False with `error` when the
    /// script cannot be used (nothing has been changed on disk then).
    bool prepare(const CommandLine& options, LaunchOptions& launch, std::string& error);
    /// Hooks the recording and the replay into every step.
    void attach(FrameLoop& loop, eng::SdlBackend& backend, eng::Director& director);

    bool replaying() const { return m_player != nullptr; }
    /// The replay has run its script (or a check failed).
    bool done(unsigned long long step) const { return m_player && m_player->done(step); }
    unsigned long long lastStep() const { return m_player ? m_player->script().lastStep : 0; }
    /// Ends the recording and reports the replay; returns the exit status: 0, 3 when a check failed, 1 when the replay
    /// stopped early (the window closed, or the game quit with checks still
    /// to come; input after the game quit is not needed).
    int finish(unsigned long long step);

private:
    void startRecording(const std::string& path, const RecordingHeader& header);

    std::unique_ptr<SessionClock> m_clock;
    std::unique_ptr<SessionPlayer> m_player;
    std::unique_ptr<SessionRecorder> m_recorder;
    std::string m_tempDataDir;  // the replay's own data folder, removed at the end
    eng::Director* m_director = nullptr;
    bool m_followWallClock = false;
    bool m_finished = false;
};
