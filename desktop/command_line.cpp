/*
 * Turns the argument list into a CommandLine or into one error message, without printing anything
 * or exiting. A single loop reads each flag together with its value, and the first problem ends
 * the parse. Rules between flags are checked only after that loop, so the order of flags on the
 * line does not matter to them. The usage text is a plain string of its own and has to be kept in
 * step with the flags and ranges tested here.
 */
#include "desktop/command_line.hpp"

#include <charconv>
#include <utility>

namespace {

// from_chars takes no leading space or plus sign, and ptr == last refuses trailing text: "12"
// passes, "12x" and " 12" fail. A number too large for T sets ec instead of wrapping.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && !text.empty();
}

} // namespace

std::string commandLineUsage() {
    return "Usage: glacey [options]\n"
           "  --level N|FILE       start straight into level N (1..150) or a level file (.tmx)\n"
           "  --seed S             seed every random choice with S\n"
           "  --data-dir D         keep stored settings in D\n"
           "  --res-dir R          read game data from R (the folder holding Glacey_res/)\n"
           "  --screenshot FILE    render offscreen, save FILE as PNG and exit\n"
           "  --frames N           frames to render before the screenshot (default 60)\n"
           "  --analytics FILE     append one line per analytics event to FILE\n"
           "  --record FILE        record the session's input and state checks in FILE\n"
           "  --replay FILE        play a recording or input script back (offscreen with\n"
           "                       --screenshot), checking the game state; exit status 3\n"
           "                       when a check fails\n"
           "  --help               show this text\n";
}

CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
    CommandLineResult result;
    CommandLine& o = result.options;
    // Returns a copy of result, so the options read so far travel with the message; callers must
    // test error first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on, so a bad flag after --help still gives an error, which main reports
            // before it looks at help.
            o.help = true;
            continue;
        }
        // A flag missing from this list is refused as unknown even if a branch below handles it,
        // so a new option needs both.
        const bool takesValue = flag == "--level" || flag == "--seed" || flag == "--data-dir" ||
                                flag == "--res-dir" || flag == "--screenshot" || flag == "--frames" ||
                                flag == "--analytics" || flag == "--record" || flag == "--replay";
        if (!takesValue) return fail("unknown option '" + flag + "'");
        if (i + 1 >= args.size()) return fail("option " + flag + " needs a value");
        // Taken as the value whatever it looks like: "--record --seed" names a file "--seed".
        const std::string& value = args[++i];
        if (flag == "--level") {
            int n = 0;
            // The size test wants something before the ending, so ".tmx" alone is tried as a
            // number and refused. The match is case-sensitive.
            const bool isFile = value.size() > 4 && value.compare(value.size() - 4, 4, ".tmx") == 0;
            if (isFile) {
                o.levelFile = value;
            } else if (!parseNumber(value, n) || n < 1 || n > 150) {
                return fail("--level wants a level number from 1 to 150 or a level file (.tmx), not '" + value + "'");
            } else {
                o.level = n;
            }
        } else if (flag == "--seed") {
            long s = 0;
            if (!parseNumber(value, s)) return fail("--seed wants an integer, not '" + value + "'");
            // Negative seeds and 0 are accepted; the optional keeps a given 0 apart from no seed.
            o.seed = s;
        } else if (flag == "--frames") {
            int n = 0;
            if (!parseNumber(value, n) || n < 1 || n > 1000000)
                return fail("--frames wants a positive number of frames, not '" + value + "'");
            o.frames = n;
            // The default of 60 looks the same as a given 60, and the --replay check below must
            // tell them apart.
            o.framesGiven = true;
        } else if (value.empty()) {
            // Only the path flags get here, as the number flags have already refused empty text.
            // An empty path would read as a flag that was not given.
            return fail("option " + flag + " needs a non-empty value");
        } else if (flag == "--data-dir") {
            o.dataDir = value;
        } else if (flag == "--res-dir") {
            o.resDir = value;
        } else if (flag == "--screenshot") {
            o.screenshotFile = value;
        } else if (flag == "--analytics") {
            o.analyticsFile = value;
        } else if (flag == "--record") {
            o.recordFile = value;
        } else if (flag == "--replay") {
            o.replayFile = value;
        }
    }
    if (!o.replayFile.empty()) {
        // The script says how the game starts, and it plays in a data folder of its own.
        for (const auto& [given, name] : {std::pair{o.level.has_value() || !o.levelFile.empty(), "--level"},
                                          std::pair{o.seed.has_value(), "--seed"},
                                          std::pair{!o.dataDir.empty(), "--data-dir"},
                                          std::pair{o.framesGiven, "--frames"}})
            if (given) return fail(std::string("--replay takes the game's start from the script; drop ") + name);
    }
    // prepare() puts a level number in the recording's header, not the name of a level file.
    if (!o.levelFile.empty() && !o.recordFile.empty())
        return fail("--record cannot record a session of a level file (--level FILE)");
    return result;
}
