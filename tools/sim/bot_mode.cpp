// Worker processes for the bot mode: each plays all runs of one level and
// reports every finished run as one line on a pipe; a worker that dies is
// reported as a crash of the run it was playing.

#include "tools/sim/bot_mode.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>

#include "app/text_list.hpp"

// "3-5" gives 3, 4, 5, and a single "7" is read as the range 7 to 7. On failure `out` is left
// empty.
bool parseLevelRange(const std::string& text, std::vector<int>& out, std::string& error) {
    out.clear();
    // The search starts at the second character, so a leading minus sign is not taken for the
    // range dash.
    const auto dash = text.find('-', 1);
    const std::string a = dash == std::string::npos ? text : text.substr(0, dash);
    const std::string b = dash == std::string::npos ? text : text.substr(dash + 1);
    // Six characters at most keeps the values at 999999 or below, well inside an int.
    if (!isInteger(a) || !isInteger(b) || a.size() > 6 || b.size() > 6) {
        error = "bad level \"" + text + "\" (expected N or A-B)";
        return false;
    }
    const int from = toInt(a), to = toInt(b);
    if (from < 1 || to < from) {
        error = "bad level range \"" + text + "\" (levels start at 1, A <= B)";
        return false;
    }
    for (int l = from; l <= to; ++l) out.push_back(l);
    return true;
}

namespace {

// Run `run` of `level` as the options ask, in this process or a worker.
BotRunResult playRun(const BotOptions& options, int level, int run) {
    // The seed depends only on the base seed, level and run number, so a run gets the same one in
    // a worker or in this process, and runBot can work out the seed of a run that never reported.
    return playLevelOnce(options.resDir, level, deriveSeed(options.seed, level, run), options.check, options.draw, -1,
                         options.player, options.boosters);
}

}  // namespace

std::vector<BotRunResult> playLevelRuns(const BotOptions& options, int level) {
    std::vector<BotRunResult> runs;
    for (int r = 0; r < options.runs; ++r) runs.push_back(playRun(options, level, r));
    return runs;
}

namespace {

// Tabs and newlines cannot occur in the text fields (they are replaced).
std::string clean(std::string s) {
    // A tab separates fields and a newline ends a record on the pipe, so either one inside a
    // message would break the record apart.
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

// One result as a line of 14 tab-separated fields, the last a comma-separated list. decode reads
// them by position, so both functions must change together.
std::string encode(const BotRunResult& r) {
    std::ostringstream out;
    out.precision(9);  // enough for a float to come back unchanged
    out << r.level << '\t' << r.seed << '\t' << r.won << '\t' << r.decided << '\t' << r.movesGiven << '\t'
        << r.movesUsed << '\t' << r.score << '\t' << r.stars << '\t' << r.boardTime << '\t' << r.playTime << '\t' << r.frames << '\t'
        << clean(r.error) << '\t' << clean(r.violation) << '\t';
    for (size_t b = 0; b < r.boostersUsed.size(); ++b) out << (b ? "," : "") << r.boostersUsed[b];
    out << '\n';
    return out.str();
}

// Split at every tab, keeping empty fields.
std::vector<std::string> fields(const std::string& line) {
    // Starts with one empty field, so "a", tab, tab, "b" gives "a", "" and "b". The error and
    // violation fields are often empty, and dropping them would shift the booster list.
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == '\t') out.emplace_back();
        else out.back() += c;
    }
    return out;
}

bool decode(const std::string& line, BotRunResult& r) {
    auto f = fields(line);
    // A line of the wrong shape is dropped and its run not counted; finish then reports the level
    // as short of runs.
    if (f.size() != 14) return false;
    r.level = std::atoi(f[0].c_str());
    r.seed = std::atol(f[1].c_str());
    r.won = f[2] == "1";
    r.decided = f[3] == "1";
    r.movesGiven = std::atoi(f[4].c_str());
    r.movesUsed = std::atoi(f[5].c_str());
    r.score = std::atoi(f[6].c_str());
    r.stars = std::atoi(f[7].c_str());
    r.boardTime = std::strtof(f[8].c_str(), nullptr);
    r.playTime = std::strtof(f[9].c_str(), nullptr);
    r.frames = std::strtoul(f[10].c_str(), nullptr, 10);
    r.error = f[11];
    r.violation = f[12];
    const std::vector<std::string> used = componentsSeparatedByString(f[13], ",");
    for (size_t b = 0; b < r.boostersUsed.size() && b < used.size(); ++b) r.boostersUsed[b] = std::atoi(used[b].c_str());
    return true;
}

// A pipe may take only part of the data per call, hence the loop. On an error the rest is given
// up, and the parent notices the missing runs.
void writeAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// The parent's view of one child. Results arrive in run order, so runs.size() is also the number
// of the run being played. An fd of -1 marks a finished worker for removal.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    int level = 0;
    std::string pending;  // bytes after the last full line
    std::vector<BotRunResult> runs;
};

}  // namespace

// Keeps up to `jobs` workers going, one level each, and collects their lines through poll until no
// level or worker is left.
BotReport runBot(const BotOptions& options, const std::function<void(int, int)>& progress) {
    BotReport report;
    report.baseSeed = options.seed;
    report.runsPerLevel = options.runs;
    report.checked = options.check;
    report.boosters = options.boosters;
    const auto start = std::chrono::steady_clock::now();
    const int total = static_cast<int>(options.levels.size()) * options.runs;
    int done = 0;
    std::map<int, std::vector<BotRunResult>> byLevel;
    std::vector<Worker> workers;
    size_t next = 0;
    // A forked child copies unwritten stdio buffers and flushes them before it exits, so without
    // this pending output would appear twice.
    std::fflush(nullptr);

    auto launch = [&](int level) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // Each result is sent as soon as its run ends, so a crash loses only the current run
            // and those after it.
            for (int r = 0; r < options.runs; ++r) writeAll(fds[1], encode(playRun(options, level, r)));
            ::close(fds[1]);
            // _exit skips the exit handlers and static destructors inherited from the parent, but
            // also the stdio flush, which is therefore done by hand.
            std::fflush(nullptr);
            ::_exit(0);
        }
        ::close(fds[1]);
        // The parent has closed its write end by now. Otherwise reading would never reach the end
        // of the pipe, and later workers would inherit the open end.
        Worker w;
        w.pid = pid;
        w.fd = fds[0];
        w.level = level;
        workers.push_back(std::move(w));
        return true;
    };
    // Called once the pipe has ended. An abnormal exit or too few results counts as a crash, but
    // results that did arrive are kept.
    auto finish = [&](Worker& w) {
        int status = 0;
        ::waitpid(w.pid, &status, 0);
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!clean || static_cast<int>(w.runs.size()) < options.runs) {
            // With 10 runs and 7 results, 3 are lost: the message names the seed of run 7 (counted
            // from 0), and both crashed and done grow by 3, so progress still reaches the total. A
            // worker that fails after its last result adds one crash and no progress.
            const int lost = options.runs - static_cast<int>(w.runs.size());
            std::string why = WIFSIGNALED(status) ? std::string("signal ") + strsignal(WTERMSIG(status))
                                                  : "exit status " + std::to_string(WEXITSTATUS(status));
            const long seed = deriveSeed(options.seed, w.level, static_cast<int>(w.runs.size()));
            report.crashes.push_back("level " + std::to_string(w.level) + ": run with seed " + std::to_string(seed) +
                                     " crashed (" + why + ")");
            report.crashed += lost > 0 ? lost : 1;
            done += lost > 0 ? lost : 0;
            if (progress) progress(done, total);
        }
        byLevel[w.level] = std::move(w.runs);
    };

    // With fewer than one job no worker would ever start and the loop would not end.
    const int jobs = std::max(1, options.jobs);
    while (next < options.levels.size() || !workers.empty()) {
        while (static_cast<int>(workers.size()) < jobs && next < options.levels.size()) {
            const int level = options.levels[next++];
            if (!launch(level)) {
                // No process to spare: play the level here.
                byLevel[level] = playLevelRuns(options, level);
                done += options.runs;
                if (progress) progress(done, total);
            }
        }
        // Polling an empty list without a timeout would block for ever; this happens when the
        // levels were played in this process.
        if (workers.empty()) continue;
        std::vector<pollfd> fds;
        for (const Worker& w : workers) fds.push_back(pollfd{w.fd, POLLIN, 0});
        // An interrupted poll is not an error here; the list is rebuilt and polled again.
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        // fds[i] belongs to workers[i], so finished workers are only marked inside this loop and
        // erased after it.
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            char buf[4096];
            // A read can end in the middle of a line or hold several. Full lines are decoded and
            // the remainder waits in `pending` for the next read.
            const ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n > 0) {
                w.pending.append(buf, static_cast<size_t>(n));
                size_t nl;
                while ((nl = w.pending.find('\n')) != std::string::npos) {
                    BotRunResult r;
                    if (decode(w.pending.substr(0, nl), r)) {
                        w.runs.push_back(r);
                        ++done;
                        if (progress) progress(done, total);
                    }
                    w.pending.erase(0, nl + 1);
                }
                continue;
            }
            ::close(w.fd);
            w.fd = -1;
            finish(w);
        }
        std::erase_if(workers, [](const Worker& w) { return w.fd < 0; });
    }
    // The map is sorted by level, so the report's order does not depend on which worker finished
    // first.
    for (auto& [level, runs] : byLevel) report.levels.push_back(summarise(level, runs));
    report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}
