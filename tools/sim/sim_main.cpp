// glacey-sim: plays a level on the real board without a window, as fast as
// possible, with scripted swaps, and prints the board as JSON lines; or, with
// --bot, lets a bot play levels through the game screen and reports statistics.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/text_list.hpp"
#include "board/game_board.hpp"
#include "level/level_classification.hpp"
#include "level/levels_data.hpp"
#include "tools/sim/board_driver.hpp"
#include "tools/sim/bot_mode.hpp"

namespace {

// The caller picks the stream: asked-for help goes to stdout with exit code 0, while a wrong
// command line puts the same text on stderr ahead of its error.
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: glacey-sim --level N|FILE [--seed S] [--swaps \"COL,ROW,DIR;...\"] [--dump]\n"
                 "                  [--frames N] [--check] [--draw] [--res-dir DIR]\n"
                 "       glacey-sim --bot --level N|A-B|FILE [--runs R] [--seed S] [--jobs J]\n"
                 "                  [--json FILE] [--check] [--draw] [--res-dir DIR]\n"
                 "                  [--player greedy|lookahead] [--boosters N]\n"
                 "  --level N|FILE  level number (Glacey_res/levels/N.tmx) or a level file\n"
                 "  --seed S        random seed (default 1)\n"
                 "  --swaps LIST    swaps made each time the board takes touches again;\n"
                 "                  DIR is up, down, left or right\n"
                 "  --dump          print the board after the initial fill and after each swap\n"
                 "  --frames N      also print the board every N frames\n"
                 "  --check         check the board's invariants after every frame\n"
                 "  --draw          draw every frame as a watched game does (slower, same results)\n"
                 "  --res-dir DIR   folder holding Glacey_res/ (default: GLACEY_RES_DIR or ./res)\n"
                 "  --bot           a bot plays the levels through the game screen\n"
                 "  --runs R        games per level (default 1), each with a seed derived from S\n"
                 "  --jobs J        levels played side by side in J processes (default 1)\n"
                 "  --json FILE     also write the report as JSON\n"
                 "  --player P      greedy (default) or lookahead: tries each candidate swap ahead\n"
                 "  --boosters N    the look-ahead bot holds N of each booster at the start of a run\n"
                 "                  (default 0) and plays them near the end as a person would\n");
}

// Returns the exit code so that a caller can report and leave in one statement. 2 means the
// request could not be carried out; bot mode keeps 1 for runs that finished with bad results.
int fail(const std::string& message) {
    std::fprintf(stderr, "glacey-sim: %s\n", message.c_str());
    return 2;
}

// A positive integer option value, else 0.
long positive(const char* v) {
    // A missing value arrives as null and gives 0 like a malformed one, so callers need a single
    // test. strtol clamps on overflow, which the upper bound then turns into 0 too.
    if (!v || !isInteger(v)) return 0;
    const long n = std::strtol(v, nullptr, 10);
    return n > 0 && n <= 1000000 ? n : 0;
}

// Resolves `level` to a list of level numbers, runs the bot on them and prints the report. Returns
// 0 for a clean report, 1 when a run crashed, broke an invariant or had an error, and 2 when the
// input or the JSON file failed.
int runBotMode(BotOptions options, const std::string& level, const std::string& jsonFile) {
    std::string error;
    // The size test comes first because size() - 4 would wrap around for a shorter string. A bare
    // ".tmx" has no name in front and so goes to the range parser.
    if (level.size() > 4 && level.compare(level.size() - 4, 4, ".tmx") == 0) {
        // A level file plays as the level its name gives (N.tmx), else as level 1.
        if (!LevelsData::loadLevelFile(level, &error)) return fail(error);
        // The file is registered under its number before runBot is called, since the options carry
        // only level numbers and not the path.
        const int n = LevelsData::standInLevelNumber(level, LEVEL_FILE_COUNT);
        LevelsData::standInLevelFile(n, level);
        options.levels = {n};
    } else if (!parseLevelRange(level, options.levels, error)) {
        return fail(error);
    }
    // Checked for both forms of `level` before any game starts, so one number of 1000 or more in a
    // range refuses the whole range.
    for (int l : options.levels)
        if (l >= 1000) return fail("level " + std::to_string(l) + " is out of range");
    // Descriptor 2 is stderr. When it is redirected, no progress is written, which keeps the
    // carriage returns out of log files.
    const bool terminal = ::isatty(2) == 1;
    // Starts at -1 so that a first report of 0 finished runs is still drawn. Afterwards a value of
    // 0 or more tells that a progress line is on the terminal and needs a newline before the
    // table.
    int shown = -1;
    auto progress = [&](int done, int total) {
        if (!terminal || done == shown) return;
        shown = done;
        std::fprintf(stderr, "\rglacey-sim: %d/%d runs", done, total);
        std::fflush(stderr);
    };
    BotReport report = runBot(options, progress);
    if (terminal && shown >= 0) std::fprintf(stderr, "\n");
    std::printf("%s%s\n", formatTable(report).c_str(), formatSpeed(report).c_str());
    if (!jsonFile.empty()) {
        std::ofstream out(jsonFile);
        out << formatJson(report, true);
        // A file that could not be opened leaves the stream in a failed state, so the write above
        // does nothing and this test reports it. The table has been printed by then and is not
        // lost.
        if (!out) return fail(jsonFile + ": cannot be written");
    }
    bool bad = report.crashed > 0;
    for (const auto& l : report.levels) bad = bad || l.violations > 0 || l.errors > 0;
    return bad ? 1 : 0;
}

}  // namespace

// Reads the options, then either hands over to bot mode or plays the scripted swaps one at a time
// on a BoardDriver. Checks that involve two options wait until all are read, so their order on the
// command line does not matter.
int main(int argc, char** argv) {
    std::string level, swapsText, resDir;
    long seed = 1;
    bool dump = false, check = false, bot = false, draw = false;
    long everyFrames = 0;
    BotOptions botOptions;
    std::string jsonFile;
    // Lowest to highest, the resource folder comes from "res", the compiled-in default, this
    // variable and --res-dir. An empty value counts as not set.
    if (const char* env = std::getenv("GLACEY_RES_DIR")) resDir = env;
#ifdef GLACEY_DEFAULT_RES_DIR
    if (resDir.empty()) resDir = GLACEY_DEFAULT_RES_DIR;
#endif
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves `i` past it, so the loop does not read the value as an
        // option of its own. Null when the option was the last argument.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v) return fail("--level needs a level number or file");
            level = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            if (!v || !isInteger(v)) return fail("--seed needs an integer");
            seed = std::strtol(v, nullptr, 10);
        } else if (a == "--swaps") {
            const char* v = value("--swaps");
            if (!v) return fail("--swaps needs a list \"COL,ROW,DIR;...\"");
            swapsText = v;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v || !isInteger(v) || std::strtol(v, nullptr, 10) <= 0) return fail("--frames needs a positive integer");
            everyFrames = std::strtol(v, nullptr, 10);
        } else if (a == "--res-dir") {
            const char* v = value("--res-dir");
            if (!v) return fail("--res-dir needs a folder");
            resDir = v;
        } else if (a == "--bot") {
            bot = true;
        } else if (a == "--runs") {
            botOptions.runs = static_cast<int>(positive(value("--runs")));
            if (botOptions.runs <= 0) return fail("--runs needs a positive integer");
        } else if (a == "--jobs") {
            botOptions.jobs = static_cast<int>(positive(value("--jobs")));
            if (botOptions.jobs <= 0 || botOptions.jobs > 256) return fail("--jobs needs an integer 1..256");
        } else if (a == "--json") {
            const char* v = value("--json");
            if (!v) return fail("--json needs a file name");
            jsonFile = v;
        } else if (a == "--player") {
            const char* v = value("--player");
            const std::string p = v ? v : "";
            if (p == "greedy") botOptions.player = BotPlayer::Greedy;
            else if (p == "lookahead") botOptions.player = BotPlayer::LookAhead;
            else return fail("--player needs greedy or lookahead");
        } else if (a == "--boosters") {
            // 0 is a valid count here, so positive() cannot serve: it returns 0 for bad input.
            const char* v = value("--boosters");
            if (!v || !isInteger(v) || std::strtol(v, nullptr, 10) < 0 || std::strtol(v, nullptr, 10) > 99)
                return fail("--boosters needs a number 0..99");
            botOptions.boosters = static_cast<int>(std::strtol(v, nullptr, 10));
        } else if (a == "--dump") {
            dump = true;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--draw") {
            draw = true;
        } else {
            usage(stderr);
            return fail("unknown option " + a);
        }
    }
    if (level.empty()) {
        usage(stderr);
        return fail("--level is required");
    }
    if (resDir.empty()) resDir = "res";
    if (bot) {
        if (dump || everyFrames > 0 || !swapsText.empty()) return fail("--bot makes its own swaps: no --swaps, --dump or --frames");
        if (botOptions.boosters > 0 && botOptions.player != BotPlayer::LookAhead)
            return fail("--boosters needs --player lookahead (the greedy bot plays no boosters)");
        botOptions.seed = seed;
        botOptions.check = check;
        botOptions.draw = draw;
        botOptions.resDir = resDir;
        return runBotMode(botOptions, level, jsonFile);
    }
    if (!jsonFile.empty()) return fail("--json needs --bot");
    if (botOptions.boosters > 0) return fail("--boosters needs --bot");
    std::vector<SimSwap> swaps;
    std::string error;
    if (!parseSwaps(swapsText, swaps, error)) return fail(error);

    BoardDriver driver(resDir);
    driver.setChecking(check);
    driver.setDrawing(draw);
    if (!driver.load(level, seed, error)) return fail(error);

    // `after` counts the swaps tried, `moves` those the board answered with 1 or more. Both go
    // into every printed line along with the last answer.
    int after = 0, lastResult = 0, moves = 0;
    bool pending = true;  // a line is due at the next settled point
    // Clears `pending` even without --dump, because the waiting code below uses the flag to learn
    // that the board has settled. Further settled points are ignored until a swap sets it again.
    driver.onSettled([&] {
        if (!pending) return;
        pending = false;
        if (dump) std::printf("%s\n", driver.dumpJson(after, lastResult, moves).c_str());
    });
    // Steps the board until `until` holds. False means that a step failed or that total board time
    // went over an hour for the fill plus an hour per swap: with 3 swaps, 14400 s.
    auto run = [&](auto&& until) {
        while (!until()) {
            if (!driver.step()) return false;
            if (everyFrames > 0 && driver.frames() % static_cast<unsigned long>(everyFrames) == 0)
                std::printf("%s\n", driver.dumpJson(after, lastResult, moves).c_str());
            if (driver.board()->m_fTime > 3600.0f * (1 + swaps.size())) return false;
        }
        return true;
    };
    // Returns 0 once the due settled point has come, else the exit code of the failure it has
    // already reported.
    auto settledOrFail = [&]() -> int {
        const float limit = driver.board()->m_fTime + 120.0f;
        // The condition also holds when the time limit passes, so a true result alone does not
        // mean settled; `pending` tells the two apart afterwards.
        if (!run([&] { return !pending || driver.board()->m_fTime > limit; }))
            return fail(driver.violation().empty() ? "the board did not settle" : driver.violation());
        if (pending) return fail("the board did not settle within 120 s of board time");
        return 0;
    };
    // The initial fill must settle before the first swap. With --dump this prints the line whose
    // `after` is 0.
    if (int rc = settledOrFail()) return rc;
    for (const SimSwap& s : swaps) {
        const float limit = driver.board()->m_fTime + 120.0f;
        // A settled board is not taken to be ready for input: the swap waits separately for
        // takesTouches(), with a limit of its own of 120 s of board time.
        if (!run([&] { return driver.takesTouches() || driver.board()->m_fTime > limit; }))
            return fail(driver.violation().empty() ? "the board did not take touches again" : driver.violation());
        if (!driver.takesTouches()) return fail("the board did not take touches again within 120 s");
        // The settled callback holds these variables by reference, so they are updated before the
        // board is stepped again. A refused swap raises `after` but not `moves`, and still waits
        // for its own settled point.
        lastResult = driver.swap(s);
        if (lastResult >= 1) ++moves;
        ++after;
        pending = true;
        if (int rc = settledOrFail()) return rc;
    }
    if (!driver.violation().empty()) return fail(driver.violation());
    return 0;
}
