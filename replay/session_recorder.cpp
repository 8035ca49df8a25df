// Recording a session as it is played.
#include "replay/session_recorder.hpp"

#include <cerrno>
#include <cstring>

// Writes a session as script lines, starting with the header that create() puts down. Later lines
// pass through writeStepped, which adds an "at" line when the step has risen, and then through
// write, which drops everything once the file is full or finished. Steps must therefore be
// reported in rising order.
std::unique_ptr<SessionRecorder> SessionRecorder::create(const std::string& path, const RecordingHeader& header,
                                                         std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return nullptr;
    }
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder(file, path));
    recorder->write("glacey-input 1");
    if (!header.build.empty()) recorder->write("build " + header.build);
    if (header.seed) recorder->write("seed " + std::to_string(*header.seed));
    if (header.level > 0) recorder->write("level " + std::to_string(header.level));
    recorder->write("clock " + std::to_string(header.startClock));
    if (header.save)
        for (const std::string& line : *header.save) recorder->write("save " + line);
    return recorder;
}

SessionRecorder::~SessionRecorder() {
    // Must come before fclose, since it may still write the closing lines.
    finish();
    std::fclose(m_file);
}

void SessionRecorder::write(const std::string& line) {
    if (m_full || m_finished) return;
    // The note is written as a script comment, so a recording that reached the limit can still be
    // read.
    if (std::ftell(m_file) + long(line.size()) > kMaxBytes) {
        std::fputs("# the recording stops here: it reached its size limit\n", m_file);
        std::fflush(m_file);
        m_full = true;
        return;
    }
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
    std::fflush(m_file);
}

void SessionRecorder::writeStepped(unsigned long long step, const std::string& line) {
    // Several lines on one step share a single "at": two inputs on step 90 give "at 90" and then
    // both lines.
    if (step > m_writtenStep) {
        write("at " + std::to_string(step));
        m_writtenStep = step;
    }
    write(line);
}

void SessionRecorder::input(const eng::InputEvent& event) { writeStepped(m_step, formatInputLine(event)); }

void SessionRecorder::clock(long long seconds) { writeStepped(m_step, "clock " + std::to_string(seconds)); }

void SessionRecorder::check(unsigned long long step, const StateCheck& state) {
    writeStepped(step, formatCheckLine(state));
}

void SessionRecorder::finish() {
    if (m_finished) return;
    // Keeps quiet steps after the last line, so a replay runs as long as the session did.
    if (m_step > m_writtenStep) write("at " + std::to_string(m_step));
    if (!m_full) write("end");
    // Set last, because write() refuses lines once it is true.
    m_finished = true;
}
