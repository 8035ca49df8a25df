#include "tools/sim/lookahead_player.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/game_board.hpp"
#include "game/game_layer.hpp"
#include "tools/sim/session_driver.hpp"

namespace {

// Board seconds a copy may run before it counts as stuck.
constexpr float ROLLOUT_LIMIT = 120.0f;

bool goalsMet(GameLayer* screen) {
    for (int g = 0; g < screen->goalCount(); ++g)
        if (screen->goalCollected(g) < screen->goalRequired(g)) return false;
    return screen->goalCount() > 0;
}

// In the forked copy: make the swap, play until the board waits again or the
// level is decided, and report the value.
double rollout(SessionDriver& session, const SimSwap& swap, long seed) {
    srand48(seed);
    if (session.swap(swap) < SWAP_MATCH_AT_TARGET) return -1e9;
    const float until = session.boardTime() + ROLLOUT_LIMIT;
    do {
        if (!session.step()) break;
        GameLayer* screen = session.screen();
        if (!screen || goalsMet(screen) || screen->gameState() != GAME_STATE_PLAYING) break;
    } while (!session.readyForSwap() && session.boardTime() < until);
    return sessionValue(session);
}

long mix(long seed, uint64_t a, uint64_t b) {
    uint64_t x = static_cast<uint64_t>(seed) ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xBF58476D1CE4E5B9ull);
    x ^= x >> 31;
    return static_cast<long>(x & 0x7FFFFFFFull);
}

}  // namespace

double sessionValue(SessionDriver& session) {
    GameLayer* screen = session.screen();
    if (!screen) return -1e9;
    if (goalsMet(screen)) return 1e6 + screen->m_nMoves;
    if (screen->gameState() >= GAME_STATE_FAILED) return -1e6;
    double share = 0;
    for (int g = 0; g < screen->goalCount(); ++g) {
        const int need = std::max(1, screen->goalRequired(g));
        share += std::min(1.0, static_cast<double>(screen->goalCollected(g)) / need);
    }
    return screen->goalCount() > 0 ? 1000.0 * share / screen->goalCount() : 0.0;
}

std::optional<BotChoice> chooseSwapLookingAhead(SessionDriver& session, long seed, const LookAheadOptions& options) {
    std::vector<BotChoice> ranked = rankSwaps(session.board(), session.screen());
    if (ranked.size() <= 1) return ranked.empty() ? std::nullopt : std::optional<BotChoice>(ranked.front());
    if (static_cast<int>(ranked.size()) > options.candidates) ranked.resize(options.candidates);
    std::fflush(nullptr);  // nothing buffered may be written twice
    std::optional<BotChoice> best;
    double bestValue = -1e18;
    for (size_t k = 0; k < ranked.size(); ++k) {
        double total = 0;
        for (int r = 0; r < options.rolloutsPerSwap; ++r) {
            int fds[2];
            if (::pipe(fds) != 0) return ranked.front();
            const pid_t pid = ::fork();
            if (pid < 0) {
                ::close(fds[0]);
                ::close(fds[1]);
                return ranked.front();
            }
            if (pid == 0) {
                ::close(fds[0]);
                const double v = rollout(session, ranked[k].swap, mix(seed, k + 1, r + 1));
                const ssize_t written = ::write(fds[1], &v, sizeof v);
                ::_exit(written == sizeof v ? 0 : 1);
            }
            ::close(fds[1]);
            double v = -1e9;
            if (::read(fds[0], &v, sizeof v) != sizeof v) v = -1e9;
            ::close(fds[0]);
            int status = 0;
            ::waitpid(pid, &status, 0);
            total += v;
        }
        // Ties keep the greedy order: the first tried wins.
        const double value = total / options.rolloutsPerSwap;
        if (!best || value > bestValue) {
            best = ranked[k];
            bestValue = value;
        }
    }
    return best;
}
