#pragma once
// The input-script format (docs/formats.md, "Input scripts and recordings"):
// what a recording writes and what a test writes by hand. A script is a
// header (build, seed, level, starting save, calendar clock) and then input
// on numbered game steps, with checks of the game state after some steps.
//
// Reading never trusts the file: every problem is reported as
// "<file>:<line>: <problem>" and nothing is returned.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input_event.hpp"

// Field name and expected text, e.g. {"moves", "24"}; see StateDigest.
using StateCheck = std::vector<std::pair<std::string, std::string>>;

struct ScriptEntry {
    enum class Type {
        Input,  // delivered before the step runs
        Clock,  // the calendar clock reads `clockSeconds` from this step on
        Check,  // compared with the game state after the step ran
    };
    Type type = Type::Input;
    unsigned long long step = 1;
    int line = 0;
    eng::InputEvent input;
    long long clockSeconds = 0;
    StateCheck check;
};

struct InputScript {
    std::string fileName;
    std::string build;                    // "" when the file names none
    std::optional<long> seed;             // none: chance is seeded from the calendar clock
    int level = 0;                        // 0: the title screen
    std::optional<long long> startClock;  // calendar clock at launch
    std::optional<std::vector<std::string>> save;  // the settings file's lines at launch
    std::vector<ScriptEntry> entries;     // in step order
    unsigned long long lastStep = 0;      // the run ends after this step
};

// The most steps a script may run (a day of play).
constexpr unsigned long long kMaxScriptSteps = 60ull * 60 * 60 * 24;
// Steps a hand-written drag takes from press to release.
constexpr int kDragSteps = 8;

std::optional<InputScript> parseInputScript(const std::string& text, const std::string& fileName,
                                            std::string& error);
// Reads and parses a file (at most a few megabytes).
std::optional<InputScript> readInputScript(const std::string& path, std::string& error);

// The lines a recording writes.
std::string formatInputLine(const eng::InputEvent& event);
std::string formatCheckLine(const StateCheck& check);
// Shortest text that reads back as exactly the same float.
std::string formatCoordinate(float value);
