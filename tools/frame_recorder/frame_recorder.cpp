/*
 * Turns a frame tool's command line into settings, then runs an offscreen, silent backend whose
 * frames are saved as numbered PNG files. Errors are not returned to the caller: they print a
 * message under the tool's name and end the process, with code 2 for a bad command line and 1 for
 * a backend or file failure. A tool parses first, since the recorder needs the resource folder,
 * then steps the director and calls save after a step.
 */
#include "frame_recorder.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const std::string& tool, const std::string& message, int code) {
    std::fprintf(stderr, "%s: %s\n", tool.c_str(), message.c_str());
    std::exit(code);
}

template <class T>
T number(const std::string& tool, const std::string& flag, const std::string& text) {
    T value{};
    // Parsing stops at the first character that does not fit, so the end check is what rejects
    // "6x". Empty text and values too large for T come back as an error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) fail(tool, flag + " wants a number, not '" + text + "'", 2);
    return value;
}

} // namespace

bool FrameToolArgs::has(const std::string& s) const {
    return std::find(switches.begin(), switches.end(), s) != switches.end();
}

FrameToolArgs parseFrameToolArgs(int argc, char** argv, const std::string& tool, const std::string& usage,
                                 std::string defaultResDir, std::string defaultOutDir,
                                 const std::vector<std::string>& switches) {
    FrameToolArgs a;
    a.resDir = std::move(defaultResDir);
    a.outDir = std::move(defaultOutDir);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the value is not read again as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(tool, arg + " needs a value", 2);
            return argv[++i];
        };
        if (arg == "--res-dir") a.resDir = value();
        else if (arg == "--out") a.outDir = value();
        else if (arg == "--only") a.only = value();
        else if (arg == "--every") a.every = number<int>(tool, arg, value());
        else if (arg == "--seed") a.seed = number<long>(tool, arg, value());
        else if (arg == "--help") {
            std::printf("usage: %s\n", usage.c_str());
            std::exit(0);
        } else if (std::find(switches.begin(), switches.end(), arg) != switches.end()) {
            a.switches.push_back(arg);
        } else {
            fail(tool, "unknown option " + arg + " (see --help)", 2);
        }
    }
    // Callers compute frame % every, so zero would divide by zero.
    if (a.every < 1) fail(tool, "--every must be at least 1", 2);
    return a;
}

OffscreenRecorder::OffscreenRecorder(std::string tool, const std::string& resDir) : m_tool(std::move(tool)) {
    eng::SdlBackendOptions options;
    options.offscreen = true;
    options.audio = false;
    options.resourceRoot = resDir;
    std::string error;
    m_backend = eng::SdlBackend::create(options, error);
    // fail does not return, so the backend is non-null below.
    if (!m_backend) fail(m_tool, error, 1);
    m_director = eng::Director::create(*m_backend);
}

void OffscreenRecorder::save(const std::filesystem::path& dir, int frame) {
    char name[32];
    // Pads to three digits, so frame 7 becomes frame_007.png.
    std::snprintf(name, sizeof name, "frame_%03d.png", frame);
    std::string error;
    if (!m_backend->saveScreenshot((dir / name).string(), error)) fail(m_tool, error, 1);
    ++m_written;
}
