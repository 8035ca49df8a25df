#pragma once
// What the offscreen frame tools (effects, obstacles, dialogs) share: their
// common flags and an offscreen SDL backend with a director that saves
// numbered PNG frames. Tool mains only; errors end the program.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.hpp"
#include "sdl_backend.hpp"

struct FrameToolArgs {
    std::string resDir;
    std::string outDir;
    std::string only;  // one case by name, "" for all
    int every = 6;     // keep every Nth frame
    long seed = 1;
    std::vector<std::string> switches;  // the tool's own switches given on the command line
    bool has(const std::string& s) const;
};

// Reads --res-dir R, --out DIR, --only NAME, --every N, --seed S, --help and
// the tool's own `switches`. Prints the usage and exits 0 for --help; a
// message and exit 2 for anything else it does not understand.
FrameToolArgs parseFrameToolArgs(int argc, char** argv, const std::string& tool, const std::string& usage,
                                 std::string defaultResDir, std::string defaultOutDir,
                                 const std::vector<std::string>& switches = {});

class OffscreenRecorder {
public:
    // An offscreen, silent backend of the design size and its director; exits 1 when SDL cannot give one.
    OffscreenRecorder(std::string tool, const std::string& resDir);
    eng::Director& director() { return *m_director; }
    eng::SdlBackend& backend() { return *m_backend; }
    // Writes what the last frame drew as DIR/frame_NNN.png; exits 1 when it cannot.
    void save(const std::filesystem::path& dir, int frame);
    int written() const { return m_written; }

private:
    std::string m_tool;
    std::unique_ptr<eng::SdlBackend> m_backend;
    std::unique_ptr<eng::Director> m_director;
    int m_written = 0;
};
