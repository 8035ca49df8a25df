// Formatting of the bot report.

#include "tools/sim/bot_report.hpp"

#include <cstdio>
#include <sstream>

// Turns a finished report into text in three forms: a fixed-width table, a one-line speed summary
// and a JSON object. The formatters only read the report, and the totals of frames and moves are
// summed from the levels on each call. Booster columns and fields appear only when the report says
// boosters were held. Wall-clock figures stay in the speed line and the optional tail of the JSON,
// so the rest depends on the game results alone.
unsigned long BotReport::frames() const {
    unsigned long n = 0;
    for (const auto& l : levels) n += l.frames;
    return n;
}

// summarise adds up moves for decided runs only, while frames cover undecided runs too, so the two
// totals can rest on different sets of runs.
long BotReport::moves() const {
    long n = 0;
    for (const auto& l : levels) n += l.movesTotal;
    return n;
}

namespace {

std::string fixed(double v, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters become spaces, so a line break in an error text cannot break the JSON
        // string. The cast keeps bytes above 127 from looking negative, and so being blanked,
        // where char is signed.
        if (static_cast<unsigned char>(c) < 0x20) {
            out += ' ';
            continue;
        }
        out += c;
    }
    return out + '"';
}

// Boosters played per run, over all kinds.
double boostersPerRun(const BotLevelStats& l) {
    long n = 0;
    for (long b : l.boostersUsed) n += b;
    // The cast keeps the fraction: 3 boosters over 2 runs give 1.5, and a level without runs gives
    // 0.
    return l.runs ? static_cast<double>(n) / l.runs : 0.0;
}

}  // namespace

std::string formatTable(const BotReport& report) {
    std::ostringstream out;
    char line[256];
    const bool boosters = report.boosters > 0;
    // The widths here and in the row format below must change together, or the headings drift from
    // their columns.
    std::snprintf(line, sizeof line, "%5s %4s %6s %6s %4s %4s %6s %9s %-15s %7s %7s %5s %5s", "level", "runs",
                  "win%", "moves", "min", "max", "left", "score", "stars 0/1/2/3", "s/move", "end s", "inv", "err");
    out << line << (boosters ? " boosters/run\n" : "\n");
    for (const auto& l : report.levels) {
        const double rate = l.runs ? 100.0 * l.wins / l.runs : 0.0;
        const std::string stars = std::to_string(l.stars[0]) + "/" + std::to_string(l.stars[1]) + "/" +
                                  std::to_string(l.stars[2]) + "/" + std::to_string(l.stars[3]);
        // A dash in the inv column means the invariants were not checked, which a 0 would hide.
        // The temporary strings behind c_str() live until snprintf returns.
        std::snprintf(line, sizeof line, "%5d %4d %6s %6s %4d %4d %6s %9s %-15s %7s %7s %5s %5d", l.level, l.runs,
                      fixed(rate, 1).c_str(), fixed(l.movesMean, 1).c_str(), l.movesMin, l.movesMax,
                      fixed(l.movesLeftMean, 1).c_str(), fixed(l.scoreMean, 0).c_str(), stars.c_str(),
                      fixed(l.boardTimePerMove, 2).c_str(), fixed(l.finishMean, 1).c_str(), report.checked ? std::to_string(l.violations).c_str() : "-",
                      l.errors);
        out << line;
        // One space, eight more and a value such as 1.50 fill the 13 characters of the added
        // heading.
        if (boosters) out << ' ' << std::string(8, ' ') << fixed(boostersPerRun(l), 2);
        out << '\n';
    }
    for (const auto& l : report.levels)
        if (!l.firstProblem.empty()) out << "level " << l.level << ": " << l.firstProblem << '\n';
    for (const auto& c : report.crashes) out << c << '\n';
    return out.str();
}

std::string formatSpeed(const BotReport& report) {
    // The tiny floor avoids a division by zero; the duration printed is still the measured one.
    const double s = report.wallSeconds > 0 ? report.wallSeconds : 1e-9;
    std::ostringstream out;
    out << "speed: " << report.frames() << " frames, " << report.moves() << " moves in " << fixed(report.wallSeconds, 2)
        << " s: " << fixed(report.frames() / s, 0) << " frames/s, " << fixed(report.moves() / s, 1) << " moves/s";
    return out.str();
}

std::string formatJson(const BotReport& report, bool withSpeed) {
    std::ostringstream out;
    out << "{\"seed\": " << report.baseSeed << ", \"runs\": " << report.runsPerLevel
        << ", \"check\": " << (report.checked ? "true" : "false");
    if (report.boosters > 0) out << ", \"boosters\": " << report.boosters;
    out << ", \"levels\": [";
    bool first = true;
    for (const auto& l : report.levels) {
        // win_rate is a fraction here, where the table prints a percentage: 3 wins in 8 runs give
        // 0.3750 and 37.5.
        out << (first ? "" : ",") << "\n  {\"level\": " << l.level << ", \"runs\": " << l.runs
            << ", \"wins\": " << l.wins << ", \"win_rate\": " << fixed(l.runs ? double(l.wins) / l.runs : 0.0, 4)
            << ", \"moves\": {\"mean\": " << fixed(l.movesMean, 3) << ", \"min\": " << l.movesMin
            << ", \"max\": " << l.movesMax << "}, \"moves_left_mean\": " << fixed(l.movesLeftMean, 3)
            << ", \"score_mean\": " << fixed(l.scoreMean, 1) << ", \"stars\": [" << l.stars[0] << ", " << l.stars[1]
            << ", " << l.stars[2] << ", " << l.stars[3] << "], \"board_seconds_per_move\": "
            << fixed(l.boardTimePerMove, 4) << ", \"end_seconds_mean\": " << fixed(l.finishMean, 3)
            << ", \"frames\": " << l.frames
            << ", \"invariant_failures\": " << l.violations << ", \"errors\": " << l.errors
            << ", \"first_problem\": " << jsonString(l.firstProblem) << ", \"won_moves\": [";
        for (size_t i = 0; i < l.wonMoves.size(); ++i) out << (i ? ", " : "") << l.wonMoves[i];
        out << "]";
        if (report.boosters > 0) {
            out << ", \"boosters_per_run\": " << fixed(boostersPerRun(l), 3) << ", \"boosters_used\": [";
            for (size_t b = 0; b < l.boostersUsed.size(); ++b) out << (b ? ", " : "") << l.boostersUsed[b];
            out << "]";
        }
        out << "}";
        first = false;
    }
    out << "\n], \"crashed_runs\": " << report.crashed << ", \"crashes\": [";
    for (size_t i = 0; i < report.crashes.size(); ++i) out << (i ? ", " : "") << jsonString(report.crashes[i]);
    out << "], \"frames\": " << report.frames() << ", \"moves\": " << report.moves();
    if (withSpeed) {
        const double s = report.wallSeconds > 0 ? report.wallSeconds : 1e-9;
        out << ", \"wall_seconds\": " << fixed(report.wallSeconds, 3)
            << ", \"frames_per_second\": " << fixed(report.frames() / s, 1)
            << ", \"moves_per_second\": " << fixed(report.moves() / s, 2);
    }
    out << "}\n";
    return out.str();
}
