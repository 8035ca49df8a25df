#pragma once
// Writes a session as an input script while it is played: the header, then
// every delivered input on its step, calendar-clock readings, and a check of
// the game state every second of game time. Every line reaches the file at
// once, so a crash keeps what led up to it. A recording stops growing at a
// size limit (a note says so) rather than filling the disk.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "replay/input_script.hpp"

struct RecordingHeader {
    std::string build;
    std::optional<long> seed;
    int level = 0;
    long long startClock = 0;
    std::optional<std::vector<std::string>> save;  // the settings file's lines, none for a new player
};

class SessionRecorder {
public:
    static constexpr unsigned long long kCheckEverySteps = 60;
    static constexpr long kMaxBytes = 4l << 20;

    /// Null, with `error` naming the file, when it cannot be written.
    static std::unique_ptr<SessionRecorder> create(const std::string& path, const RecordingHeader& header,
                                                   std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    /// The step now running; later lines belong to it.
    void setStep(unsigned long long step) { m_step = step; }
    void input(const eng::InputEvent& event);
    void clock(long long seconds);
    /// A check of the state as step `step` starts (before its input).
    void check(unsigned long long step, const StateCheck& state);
    /// Ends the file after the last step (the destructor does too).
    void finish();
    const std::string& path() const { return m_path; }

private:
    SessionRecorder(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}
    void write(const std::string& line);
    void writeStepped(unsigned long long step, const std::string& line);

    std::FILE* m_file;
    std::string m_path;
    unsigned long long m_step = 0;
    unsigned long long m_writtenStep = 1;  // the step the file's lines have reached
    bool m_full = false;
    bool m_finished = false;
};
