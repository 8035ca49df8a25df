#pragma once
// The glacey executable's flags. Parsing never exits; the caller decides.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    std::optional<int> level;           // --level N: start straight into level N
    std::string levelFile;              // --level FILE.tmx: start straight into that level file
    std::optional<long> seed;           // --seed S: reproducible chance
    std::string dataDir;                // --data-dir D: where stored settings live
    std::string resDir;                 // --res-dir R: folder holding Glacey_res/
    std::string screenshotFile;         // --screenshot FILE: render offscreen, save PNG, exit
    int frames = 60;                    // --frames N: frames rendered before the screenshot
    std::string analyticsFile;          // --analytics FILE: append analytics events
    std::string recordFile;             // --record FILE: write the session as an input script
    std::string replayFile;             // --replay FILE: play an input script back, checking it
    bool framesGiven = false;
    bool help = false;
};

struct CommandLineResult {
    CommandLine options;
    std::string error; // empty when the arguments were understood
};

CommandLineResult parseCommandLine(const std::vector<std::string>& args);
std::string commandLineUsage();
