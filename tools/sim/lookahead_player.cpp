#include "tools/sim/lookahead_player.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "board/game_board.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "tools/sim/session_driver.hpp"

namespace {

// Board seconds a copy may run before it counts as stuck.
constexpr float ROLLOUT_LIMIT = 120.0f;
// Values: goals met count above everything; a copy that could not be made or played is worst.
constexpr double GOALS_MET = 1e6;
constexpr double UNPLAYABLE = -1e9;

bool goalsMet(GameLayer* screen) {
    for (int g = 0; g < screen->goalCount(); ++g)
        if (screen->goalCollected(g) < screen->goalRequired(g)) return false;
    return screen->goalCount() > 0;
}

// In the forked copy: make the move, play until the board waits again or the
// level is decided, and report the value.
double rollout(SessionDriver& session, const BotMove& move, long seed) {
    srand48(seed);
    // Nothing a copy finds is reported; the real game checks its own frames.
    session.setChecking(false);
    if (move.isBooster) {
        if (!session.useBooster(move.booster.booster, move.booster.col, move.booster.row)) return UNPLAYABLE;
    } else if (session.swap(move.swap) < SWAP_MATCH_AT_TARGET) {
        return UNPLAYABLE;
    }
    const float until = session.boardTime() + ROLLOUT_LIMIT;
    do {
        if (!session.step()) break;
        GameLayer* screen = session.screen();
        if (!screen || goalsMet(screen) || screen->gameState() != GAME_STATE_PLAYING) break;
    } while (!session.readyForSwap() && session.boardTime() < until);
    return sessionValue(session);
}

// The move played on a copy of the game in a child process; its value.
double valueInACopy(SessionDriver& session, const BotMove& move, long seed) {
    int fds[2];
    if (::pipe(fds) != 0) return UNPLAYABLE;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return UNPLAYABLE;
    }
    if (pid == 0) {
        ::close(fds[0]);
        const double v = rollout(session, move, seed);
        const ssize_t written = ::write(fds[1], &v, sizeof v);
        ::_exit(written == sizeof v ? 0 : 1);
    }
    ::close(fds[1]);
    double v = UNPLAYABLE;
    if (::read(fds[0], &v, sizeof v) != sizeof v) v = UNPLAYABLE;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return v;
}

long mix(long seed, uint64_t a, uint64_t b) {
    uint64_t x = static_cast<uint64_t>(seed) ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xBF58476D1CE4E5B9ull);
    x ^= x >> 31;
    return static_cast<long>(x & 0x7FFFFFFFull);
}

// The first `count` swaps of `ranked` that move different pairs of pieces:
// a swap and its mirror from the neighbour's side make the same move.
std::vector<BotChoice> distinctSwaps(GameBoard* board, const std::vector<BotChoice>& ranked, int count) {
    std::vector<BotChoice> out;
    std::vector<std::pair<int, int>> pairs;
    for (const BotChoice& c : ranked) {
        if (static_cast<int>(out.size()) >= count) break;
        const int a = cellIndex(c.swap.col, c.swap.row), b = board->getPos(a, c.swap.dir);
        const std::pair<int, int> pair(std::min(a, b), std::max(a, b));
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) continue;
        pairs.push_back(pair);
        out.push_back(c);
    }
    return out;
}

BotMove swapMove(const SimSwap& s) {
    BotMove m;
    m.swap = s;
    return m;
}

BotMove boosterMove(const BoosterUse& use) {
    BotMove m;
    m.isBooster = true;
    m.booster = use;
    return m;
}

bool holdsBoosters() {
    for (const BoosterInfo& b : g_BoosterInfos)
        if (b.nCount > 0) return true;
    return false;
}

// Seeds of the booster copies, apart from the swaps' (1..candidates).
constexpr uint64_t BOOSTER_SEED_BASE = 1000;

// A booster a person would play now, if any (see chooseMoveLookingAhead).
std::optional<BotMove> boosterToPlay(SessionDriver& session, long seed, const SimSwap& anyCell) {
    GameLayer* screen = session.screen();
    const std::vector<BoosterUse> targets = finishingBoosterTargets(screen);
    for (size_t t = 0; t < targets.size(); ++t)
        if (valueInACopy(session, boosterMove(targets[t]), mix(seed, BOOSTER_SEED_BASE + t, 1)) >= GOALS_MET)
            return boosterMove(targets[t]);
    if (screen->m_nMoves == 1 && g_BoosterInfos[BOOSTER_MOVES].nCount > 0 &&
        leastGoalShare(screen) >= EXTRA_MOVES_GOAL_SHARE)
        return boosterMove(BoosterUse{BOOSTER_MOVES, anyCell.col, anyCell.row});
    return std::nullopt;
}

}  // namespace

double sessionValue(SessionDriver& session) {
    GameLayer* screen = session.screen();
    if (!screen) return UNPLAYABLE;
    if (goalsMet(screen)) return GOALS_MET + screen->m_nMoves;
    if (screen->gameState() >= GAME_STATE_FAILED) return -GOALS_MET;
    double share = 0;
    for (int g = 0; g < screen->goalCount(); ++g) {
        const int need = std::max(1, screen->goalRequired(g));
        share += std::min(1.0, static_cast<double>(screen->goalCollected(g)) / need);
    }
    return screen->goalCount() > 0 ? 1000.0 * share / screen->goalCount() : 0.0;
}

std::optional<BotMove> chooseMoveLookingAhead(SessionDriver& session, long seed, const LookAheadOptions& options) {
    std::vector<BotChoice> ranked = rankSwaps(session.board(), session.screen());
    if (ranked.empty()) return std::nullopt;
    const bool boosterTime = session.screen()->m_nMoves <= BOOSTER_MOVES_LEFT && holdsBoosters();
    ranked = distinctSwaps(session.board(), ranked, options.candidates);
    if (ranked.size() == 1 && !boosterTime) return swapMove(ranked.front().swap);
    std::fflush(nullptr);  // nothing buffered may be written twice
    size_t best = 0;
    double bestValue = -1e18;
    for (size_t k = 0; k < ranked.size(); ++k) {
        double total = 0;
        for (int r = 0; r < options.rolloutsPerSwap; ++r)
            total += valueInACopy(session, swapMove(ranked[k].swap), mix(seed, k + 1, r + 1));
        // Ties keep the greedy order: the first tried wins.
        const double value = total / options.rolloutsPerSwap;
        if (value > bestValue) {
            best = k;
            bestValue = value;
        }
        // Every copy that meets the goals is worth the same: the first stays.
        if (bestValue >= GOALS_MET) break;
    }
    if (boosterTime && bestValue < GOALS_MET)
        if (auto booster = boosterToPlay(session, seed, ranked[best].swap)) return booster;
    return swapMove(ranked[best].swap);
}
