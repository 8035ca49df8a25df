// Reading and writing input scripts.
#include "replay/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Turns script text into an InputScript and turns events and checks back into lines of the same
// format. readInputScript loads the bytes and passes them to parseInputScript, which gives the
// text to one ScriptReader. The reader takes a line at a time and keeps a current step that timing
// lines, taps and drags only move forward, so entries come out in step order. Inside the reader a
// problem goes through fail(), whose false travels back up and ends the reading with no script.
// The format functions share their phase and key names with the reader, which keeps both
// directions in agreement.
constexpr std::size_t kMaxFileBytes = 16u << 20;
constexpr std::size_t kMaxLineBytes = 1u << 16;
// Bounds the absolute value and is itself allowed, so -100000 and 100000 both pass.
constexpr float kMaxCoordinate = 100000.0f;
constexpr int kMaxTouchId = 1023;

// A name outside this table is refused while reading. A field added to the recorded state must be
// added here too, or recordings that carry it can no longer be read.
const char* const kCheckFields[] = {"screen", "level", "score", "moves", "paused", "dialog", "coins", "boosters", "board"};

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be the number: "12x" fails because parsing stops at the x, and from_chars
// also refuses leading spaces, a plus sign and values too large for T. On false, `out` may already
// hold the leading part, so callers must not use it.
template <class T>
bool parseInteger(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

bool parseCoordinate(const std::string& text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars accepts "inf" and "nan" as floats, so the finite test is needed besides the range
    // test.
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty() && std::isfinite(out) &&
           std::fabs(out) <= kMaxCoordinate;
}

bool knownCheckField(const std::string& name) {
    for (const char* f : kCheckFields)
        if (name == f) return true;
    return false;
}

// "screen, level, ...": the error names the fields from the same table it checks against.
std::string checkFieldList() {
    std::string list;
    for (const char* f : kCheckFields) list += (list.empty() ? "" : ", ") + std::string(f);
    return list;
}

// phaseFromName compares against these same names, so changing one changes both what is written
// and what can be read, and existing scripts that use the old word stop loading.
const char* phaseName(eng::TouchPhase phase) {
    switch (phase) {
    case eng::TouchPhase::Began: return "began";
    case eng::TouchPhase::Moved: return "moved";
    case eng::TouchPhase::Ended: return "ended";
    case eng::TouchPhase::Cancelled: return "cancelled";
    }
    return "began";
}

// Tries the phases listed here one by one; a new phase must join this list as well as the switch
// in phaseName before scripts can use it.
std::optional<eng::TouchPhase> phaseFromName(const std::string& name) {
    for (auto p : {eng::TouchPhase::Began, eng::TouchPhase::Moved, eng::TouchPhase::Ended, eng::TouchPhase::Cancelled})
        if (name == phaseName(p)) return p;
    return std::nullopt;
}

// Null means the key has no word in the format. formatInputLine relies on that to write a comment
// instead, while readKey asks only for the two named keys.
const char* keyName(eng::KeyCode key) {
    switch (key) {
    case eng::KeyCode::Back: return "back";
    case eng::KeyCode::Menu: return "menu";
    default: return nullptr;
    }
}

// Reads the lines of one script, keeping the current step.
class ScriptReader {
public:
    // Keeps a reference to the caller's error string, which must outlive the reader.
    ScriptReader(const std::string& fileName, std::string& error) : m_error(error) { m_script.fileName = fileName; }

    std::optional<InputScript> read(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++m_line;
            // The file is opened in binary mode, so lines ending in CRLF keep their '\r'. Word
            // splitting would drop it as white space, but the build and save values are cut from
            // the raw line and would carry it along.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() > kMaxLineBytes) {
                fail("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
                return std::nullopt;
            }
            if (m_ended) {
                const std::vector<std::string> w = splitWords(line);
                // Blank lines and comments are still allowed after 'end'. Words from splitWords
                // are never empty, so w[0][0] exists once the list is not empty.
                if (w.empty() || w[0][0] == '#') continue;
                fail("nothing may follow 'end'");
                return std::nullopt;
            }
            if (!readLine(line)) return std::nullopt;
        }
        if (!m_sawMagic) {
            m_line = std::max(m_line, 1);
            fail("not an input script: the first line must be 'glacey-input 1'");
            return std::nullopt;
        }
        // Trailing timing lines count: after a last input on step 40, "at 500" makes the run last
        // until step 500. A script with only a header gets 1, the starting step. A missing 'end'
        // is no error, so a recording cut short can still be read.
        m_script.lastStep = std::max(m_script.lastStep, m_step);
        // The script is moved out, so a reader serves for one text only.
        return std::move(m_script);
    }

private:
    // Returns false in every case so that a handler can report and give up in one statement.
    bool fail(const std::string& problem) {
        m_error = m_script.fileName + ":" + std::to_string(m_line) + ": " + problem;
        return false;
    }

    bool readLine(const std::string& line) {
        const std::vector<std::string> w = splitWords(line);
        if (w.empty() || w[0][0] == '#') return true;
        const std::string& cmd = w[0];
        // Comments and blank lines may come before the magic line, but no command may.
        if (!m_sawMagic) {
            if (cmd != "glacey-input") return fail("not an input script: the first line must be 'glacey-input 1'");
            if (w.size() != 2 || w[1] != "1") return fail("unknown script version (this game reads 'glacey-input 1')");
            m_sawMagic = true;
            return true;
        }
        if (cmd == "build" || cmd == "seed" || cmd == "level" || cmd == "save") return readHeader(cmd, w, line);
        // 'clock' is taken before m_inBody is set because it is legal in both places and does not
        // itself close the header.
        if (cmd == "clock") return readClock(w);
        // From here on any command closes the header, even a timing line that leaves the step
        // unchanged.
        m_inBody = true;
        if (cmd == "at" || cmd == "wait") return readTiming(cmd, w);
        if (cmd == "touch") return readTouch(w);
        if (cmd == "tap") return readTap(w);
        if (cmd == "drag") return readDrag(w);
        if (cmd == "key") return readKey(w);
        if (cmd == "focus") return readFocus(w);
        if (cmd == "check") return readCheck(w);
        if (cmd == "expect") return readExpect(w);
        if (cmd == "end") {
            if (w.size() != 1) return fail("'end' takes nothing after it");
            m_ended = true;
            return true;
        }
        return fail("unknown command '" + cmd + "'");
    }

    // A repeated build, seed or level line replaces the earlier value, while each save line adds
    // one more line to the list.
    bool readHeader(const std::string& cmd, const std::vector<std::string>& w, const std::string& line) {
        if (m_inBody) return fail("'" + cmd + "' belongs before the first input or timing line");
        if (cmd == "save") {
            // The rest of the line after "save " is one line of the settings file, as it stands.
            const std::size_t at = line.find("save");
            // Only white space can precede the command, so the first "save" found is the command
            // itself. Just one space after it is removed, so indentation in the settings line
            // survives: "save   a" with three spaces stores "a" with two in front.
            std::string rest = line.substr(at + 4);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            // The list is created by the first save line, so a script without any stays distinct
            // from one that saves a single empty line.
            if (!m_script.save) m_script.save.emplace();
            m_script.save->push_back(rest);
            return true;
        }
        if (cmd == "build") {
            // Everything from the first non-blank character is kept, inner spaces included; a bare
            // "build" finds none and stores an empty string.
            const std::size_t from = line.find_first_not_of(" \t", line.find("build") + 5);
            m_script.build = from == std::string::npos ? std::string() : line.substr(from);
            return true;
        }
        if (w.size() != 2) return fail("'" + cmd + "' wants one number");
        if (cmd == "seed") {
            long seed = 0;
            if (!parseInteger(w[1], seed)) return fail("'seed' wants an integer, not '" + w[1] + "'");
            m_script.seed = seed;
            return true;
        }
        int level = 0;
        if (!parseInteger(w[1], level) || level < 1 || level > 150)
            return fail("'level' wants a level number from 1 to 150, not '" + w[1] + "'");
        m_script.level = level;
        return true;
    }

    // In the header this sets the launch time, and the last such line wins. Once the body has
    // begun, it becomes an entry that changes the clock on the current step.
    bool readClock(const std::vector<std::string>& w) {
        long long seconds = 0;
        if (w.size() != 2 || !parseInteger(w[1], seconds) || seconds < 0)
            return fail("'clock' wants seconds since 1970 (a whole number, not negative)");
        if (!m_inBody) {
            m_script.startClock = seconds;
            return true;
        }
        ScriptEntry e = entry(ScriptEntry::Type::Clock, m_step);
        e.clockSeconds = seconds;
        m_script.entries.push_back(e);
        return true;
    }

    // 'at' names a step and 'wait' adds to the current one: "at 10" and then "wait 5" leads to
    // step 15. Naming the current step again is allowed, going back is not.
    bool readTiming(const std::string& cmd, const std::vector<std::string>& w) {
        unsigned long long n = 0;
        if (w.size() != 2 || !parseInteger(w[1], n)) return fail("'" + cmd + "' wants a number of steps");
        unsigned long long target = cmd == "at" ? n : m_step + n;
        if (cmd == "at" && n < m_step)
            return fail("step " + std::to_string(n) + " comes before step " + std::to_string(m_step) +
                        ", which the script has already reached");
        // n is tested as well because the sum can wrap: at step 10, a wait of 2^64 - 1 gives a
        // target of 9, which would pass the first test alone.
        if (target > kMaxScriptSteps || n > kMaxScriptSteps)
            return fail("step " + std::to_string(target) + " is past the longest run (" +
                        std::to_string(kMaxScriptSteps) + " steps)");
        m_step = target;
        return true;
    }

    // Moves the step for taps and drags, which take time without a timing line. The current step
    // never exceeds kMaxScriptSteps, so adding a small count cannot overflow.
    bool advance(unsigned long long steps) {
        if (m_step + steps > kMaxScriptSteps) return fail("the script runs past the longest run");
        m_step += steps;
        return true;
    }

    bool readTouch(const std::vector<std::string>& w) {
        int id = 0;
        float x = 0, y = 0;
        if (w.size() != 5) return fail("'touch' wants: touch ID began|moved|ended|cancelled X Y");
        if (!parseInteger(w[1], id) || id < 0 || id > kMaxTouchId)
            return fail("touch id '" + w[1] + "' is not a number from 0 to " + std::to_string(kMaxTouchId));
        const auto phase = phaseFromName(w[2]);
        if (!phase) return fail("unknown touch phase '" + w[2] + "' (began, moved, ended, cancelled)");
        if (!point(w[3], w[4], x, y)) return false;
        addInput(eng::InputEvent::touch(*phase, id, eng::Vec2(x, y)), m_step);
        return true;
    }

    // Press and release fall on neighbouring steps, and the current step stays on the release: a
    // tap at step 10 ends on 11, and the next line also belongs to 11 unless a timing line comes
    // between.
    bool readTap(const std::vector<std::string>& w) {
        float x = 0, y = 0;
        if (w.size() != 3) return fail("'tap' wants: tap X Y");
        if (!point(w[1], w[2], x, y)) return false;
        addInput(eng::InputEvent::touch(eng::TouchPhase::Began, 0, eng::Vec2(x, y)), m_step);
        if (!advance(1)) return false;
        addInput(eng::InputEvent::touch(eng::TouchPhase::Ended, 0, eng::Vec2(x, y)), m_step);
        return true;
    }

    bool readDrag(const std::vector<std::string>& w) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (w.size() != 6 || w[3] != "to") return fail("'drag' wants: drag X1 Y1 to X2 Y2");
        if (!point(w[1], w[2], x1, y1) || !point(w[4], w[5], x2, y2)) return false;
        const eng::Vec2 from(x1, y1), to(x2, y2);
        addInput(eng::InputEvent::touch(eng::TouchPhase::Began, 0, from), m_step);
        // With kDragSteps at 8, a drag pressed on step 10 moves on steps 11 to 17 and is released
        // on 18.
        for (int i = 1; i < kDragSteps; ++i) {
            if (!advance(1)) return false;
            // Dividing by kDragSteps - 1 makes t run from 1/7 to 1, so the last move already
            // reaches the target and the release adds no jump. From x 0 to 70, the moves land at
            // about 10, 20 and so on up to 70.
            const float t = float(i) / float(kDragSteps - 1);
            addInput(eng::InputEvent::touch(eng::TouchPhase::Moved, 0, from + (to - from) * t), m_step);
        }
        if (!advance(1)) return false;
        addInput(eng::InputEvent::touch(eng::TouchPhase::Ended, 0, to), m_step);
        return true;
    }

    // The event is a key release; no press is added. A wrong word count and an unknown key both
    // fall through to the same message.
    bool readKey(const std::vector<std::string>& w) {
        if (w.size() == 2)
            for (auto k : {eng::KeyCode::Back, eng::KeyCode::Menu})
                if (w[1] == keyName(k)) {
                    addInput(eng::InputEvent::keyReleased(k), m_step);
                    return true;
                }
        return fail("'key' wants: key back|menu");
    }

    bool readFocus(const std::vector<std::string>& w) {
        if (w.size() != 2 || (w[1] != "lost" && w[1] != "gained")) return fail("'focus' wants: focus lost|gained");
        addInput(eng::InputEvent::focus(w[1] == "gained"), m_step);
        return true;
    }

    bool readCheck(const std::vector<std::string>& w) {
        if (w.size() < 2) return fail("'check' wants FIELD=VALUE pairs");
        StateCheck check;
        for (std::size_t i = 1; i < w.size(); ++i) {
            // Splits at the first '=', so a value may contain more of them: "level=a=b" gives the
            // value "a=b". An empty name or value is refused.
            const std::size_t eq = w[i].find('=');
            if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size())
                return fail("'" + w[i] + "' is not FIELD=VALUE");
            if (!addField(check, w[i].substr(0, eq), w[i].substr(eq + 1))) return false;
        }
        // All pairs of one line form a single entry, so they are compared together against one
        // state and count as one check.
        addCheck(std::move(check));
        return true;
    }

    // A one-field check in another spelling; it produces the same kind of entry as 'check'.
    bool readExpect(const std::vector<std::string>& w) {
        if (w.size() != 3) return fail("'expect' wants: expect FIELD VALUE");
        StateCheck check;
        if (!addField(check, w[1], w[2])) return false;
        addCheck(std::move(check));
        return true;
    }

    // Only the name is checked. The value is kept as text, so "024" and "24" are different
    // expectations.
    bool addField(StateCheck& check, const std::string& name, const std::string& value) {
        if (!knownCheckField(name))
            return fail("unknown state field '" + name + "' (" + checkFieldList() + ")");
        check.emplace_back(name, value);
        return true;
    }

    bool point(const std::string& xs, const std::string& ys, float& x, float& y) {
        if (parseCoordinate(xs, x) && parseCoordinate(ys, y)) return true;
        return fail("'" + xs + " " + ys + "' is not a point in design units");
    }

    ScriptEntry entry(ScriptEntry::Type type, unsigned long long step) const {
        ScriptEntry e;
        e.type = type;
        e.step = step;
        // The player names this line when a check fails.
        e.line = m_line;
        return e;
    }
    void addInput(const eng::InputEvent& event, unsigned long long step) {
        ScriptEntry e = entry(ScriptEntry::Type::Input, step);
        e.input = event;
        m_script.entries.push_back(e);
        m_script.lastStep = std::max(m_script.lastStep, step);
    }
    void addCheck(StateCheck check) {
        // lastStep needs no update here, because read() raises it to the current step at the end.
        ScriptEntry e = entry(ScriptEntry::Type::Check, m_step);
        e.check = std::move(check);
        m_script.entries.push_back(std::move(e));
    }

    std::string& m_error;
    InputScript m_script;
    int m_line = 0;
    // Lines before any timing line belong to step 1. SessionRecorder starts its written step at
    // the same value and leaves out "at 1", so the two must change together.
    unsigned long long m_step = 1;
    bool m_sawMagic = false;
    bool m_inBody = false;
    bool m_ended = false;
};

}  // namespace

std::optional<InputScript> parseInputScript(const std::string& text, const std::string& fileName, std::string& error) {
    return ScriptReader(fileName, error).read(text);
}

std::optional<InputScript> readInputScript(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The last block is usually short: read() then fails but gcount() is above zero, and this
    // second test keeps those bytes. The next round reads nothing and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Testing after each block stops an oversized file early, at most one buffer past the
        // limit.
        if (text.size() > kMaxFileBytes) {
            error = path + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MB; not an input script";
            return std::nullopt;
        }
    }
    return parseInputScript(text, path, error);
}

// to_chars without a precision gives the shortest text that restores the same float and ignores
// the locale, so the decimal sign is a point, as parseCoordinate expects.
std::string formatCoordinate(float value) {
    char buffer[32];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

std::string formatInputLine(const eng::InputEvent& event) {
    switch (event.kind) {
    case eng::InputEvent::Kind::Touch:
        return "touch " + std::to_string(event.touchId) + " " + phaseName(event.phase) + " " +
               formatCoordinate(event.point.x) + " " + formatCoordinate(event.point.y);
    case eng::InputEvent::Kind::Key: {
        const char* name = keyName(event.key);
        // A key without a script name becomes a comment line, so the recording stays readable and
        // a replay passes over that key.
        return name ? std::string("key ") + name : std::string("# key ") + std::to_string(int(event.key));
    }
    case eng::InputEvent::Kind::Focus: return event.focused ? "focus gained" : "focus lost";
    }
    return "";
}

// The reader splits lines at white space and refuses empty values, so names and values must
// contain no spaces and a missing value needs a mark such as "-". At least one field is needed for
// the line to be read back.
std::string formatCheckLine(const StateCheck& check) {
    std::string line = "check";
    for (const auto& [name, value] : check) line += " " + name + "=" + value;
    return line;
}
