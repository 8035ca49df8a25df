// A bot run: open the game screen, swap each time the session waits for the
// player, until the level is won (bonus phase included) or failed.

#include "tools/sim/bot_run.hpp"

#include <algorithm>
#include <cstdint>

#include "board/game_board.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/candy_block.hpp"
#include "tools/sim/bot_player.hpp"
#include "tools/sim/lookahead_player.hpp"
#include "tools/sim/session_driver.hpp"

namespace {

// Plays a level through a SessionDriver and condenses many such runs into statistics. Each pass of
// the play loop lets the chosen bot act if the board waits and moves remain, then steps the
// session; the outcome is read from the session, the screen and the global score once the loop
// ends. Failures are recorded as text in the result, and summarise counts them but averages
// decided runs only.
std::string describeSwap(GameBoard* board, const SimSwap& s, int answer) {
    static const char* dirs[5] = {"?", "up", "down", "left", "right"};
    std::string text = std::to_string(s.col) + "," + std::to_string(s.row) + "," + dirs[s.dir] + " answered " +
                       std::to_string(answer);
    if (CandyBlock* p = board ? board->getObject(KIND_CANDY, s.col, s.row) : nullptr)
        text += ", piece type " + std::to_string(p->m_nType) + " with " +
                std::to_string(p->getNumberOfRunningActions()) + " running actions";
    return text + " at board time " + std::to_string(board ? board->m_fTime : 0.0f);
}

}  // namespace

long deriveSeed(long baseSeed, int level, int run) {
    // splitmix64 over the three, folded to a positive long.
    uint64_t x = static_cast<uint64_t>(baseSeed) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(level) << 32 ^
                 static_cast<uint64_t>(run);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    // Keeping 31 bits makes the seed non-negative and lets it fit a 32-bit long; different inputs
    // can therefore share a seed.
    return static_cast<long>(x & 0x7FFFFFFFull);
}

BotRunResult playLevelOnce(const std::string& resDir, int level, long seed, bool check, bool draw, int moveLimit,
                           BotPlayer player, int boosters) {
    BotRunResult r;
    r.level = level;
    r.seed = seed;
    SessionDriver session(resDir);
    session.setChecking(check);
    session.setDrawing(draw);
    if (!session.open(level, seed, r.error)) return r;
    GameLayer* screen = session.screen();
    r.movesGiven = screen->m_nMoves;
    if (player == BotPlayer::LookAhead) {
        // Every count is overwritten, even with 0, before the screen refreshes; the look-ahead bot
        // reads these same globals to see what it holds.
        for (BoosterInfo& b : g_BoosterInfos) b.nCount = boosters;
        screen->updateBooster(nullptr);
    }
    // Bound on board time: generous for every move plus the win sequence;
    // a session still open after it is stuck.
    const float limit = 120.0f * static_cast<float>(std::max(1, r.movesGiven) + 5);
    int swapsMade = 0;
    auto makeSwap = [&](const SimSwap& sw) {
        const int answer = session.swap(sw);
        ++swapsMade;
        if (answer >= SWAP_MATCH_AT_TARGET) return true;
        r.error = "the board refused a swap it offered: " + describeSwap(session.board(), sw, answer);
        return false;
    };
    while (session.end() == SessionEnd::Playing) {
        // A level with 20 moves gets 120 * (20 + 5) = 3000 board seconds. Moves added later by
        // boosters do not raise the limit.
        if (session.boardTime() > limit) {
            r.error = "the session was not decided within " + std::to_string(static_cast<int>(limit)) +
                      " s of board time";
            break;
        }
        // The board settles a frame before the session sees the last move
        // spent; a swap then would be a move the level does not give.
        if (session.readyForSwap() && screen->m_nMoves > 0) {
            // A limit of 0 stops before the first swap. Boosters do not count towards it, and the
            // run ends undecided without an error.
            if (moveLimit >= 0 && swapsMade >= moveLimit) break;
            // A board without a swap reshuffles on its own; keep stepping.
            if (player == BotPlayer::LookAhead) {
                // Adding the swap count gives the trial copies a new seed after each swap, yet
                // keeps the whole run repeatable.
                if (auto move = chooseMoveLookingAhead(session, seed + swapsMade)) {
                    if (move->isBooster) {
                        const BoosterUse& use = move->booster;
                        const int movesBefore = screen->m_nMoves;
                        if (session.useBooster(use.booster, use.col, use.row)) {
                            ++r.boostersUsed[use.booster];
                            // Counting gained moves as given keeps movesUsed right: 20 moves plus
                            // 5 extra with 7 left make 18 used.
                            r.movesGiven += std::max(0, screen->m_nMoves - movesBefore);  // the extra moves
                        } else if (screen->gameState() == GAME_STATE_PLAYING) {
                            // A refusal is an error only while the game is still playing;
                            // otherwise the loop carries on until the session ends.
                            r.error = "the game refused booster " + std::to_string(use.booster) + " at cell " +
                                      std::to_string(use.col) + "," + std::to_string(use.row);
                            break;
                        }
                        continue;
                    }
                    if (!makeSwap(move->swap)) break;
                }
            } else if (auto choice = chooseSwap(session.board(), screen)) {
                if (!makeSwap(choice->swap)) break;
            }
        }
        if (!session.step()) break;
    }
    r.violation = session.violation();
    const SessionEnd end = session.end();
    r.decided = end != SessionEnd::Playing;
    r.won = end == SessionEnd::Won;
    r.movesUsed = r.movesGiven - std::max(0, screen->m_nMoves);
    r.score = g_nScore;
    // summarise uses this as an index into its four star counters, so it must stay within 0 to 3.
    r.stars = std::clamp(screen->m_nStars, 0, 3);
    r.boardTime = session.boardTime();
    r.playTime = session.playTime();
    r.frames = session.frames();
    return r;
}

BotLevelStats summarise(int level, const std::vector<BotRunResult>& runs) {
    BotLevelStats s;
    s.level = level;
    int counted = 0;
    double moves = 0, left = 0, score = 0, time = 0, finish = 0;
    for (const BotRunResult& r : runs) {
        ++s.runs;
        s.frames += r.frames;
        if (!r.violation.empty()) {
            ++s.violations;
            // Violations are looked at before errors, so a run with both is reported by its
            // violation.
            if (s.firstProblem.empty()) s.firstProblem = "seed " + std::to_string(r.seed) + ": " + r.violation;
        }
        if (!r.error.empty()) {
            ++s.errors;
            if (s.firstProblem.empty()) s.firstProblem = "seed " + std::to_string(r.seed) + ": " + r.error;
        }
        // Undecided runs have already added to the runs, frames, violations and errors; their
        // partial moves and scores would distort the figures below.
        if (!r.decided) continue;
        if (r.won) {
            ++s.wins;
            s.wonMoves.push_back(r.movesUsed);
        }
        // The first decided run sets both bounds, since a minimum starting from 0 would never
        // rise.
        s.movesMin = counted == 0 ? r.movesUsed : std::min(s.movesMin, r.movesUsed);
        s.movesMax = counted == 0 ? r.movesUsed : std::max(s.movesMax, r.movesUsed);
        ++counted;
        moves += r.movesUsed;
        left += r.movesGiven - r.movesUsed;
        score += r.score;
        time += r.playTime;
        finish += r.boardTime - r.playTime;
        s.movesTotal += r.movesUsed;
        ++s.stars[r.stars];
        for (size_t b = 0; b < r.boostersUsed.size(); ++b) s.boostersUsed[b] += r.boostersUsed[b];
    }
    if (counted > 0) {
        s.movesMean = moves / counted;
        s.movesLeftMean = left / counted;
        s.scoreMean = score / counted;
        s.finishMean = finish / counted;
    }
    // Total time over total moves, not a mean of each run's ratio: 60 s for 20 moves and 30 s for
    // 5 give 90 / 25 = 3.6, not 4.5.
    if (s.movesTotal > 0) s.boardTimePerMove = time / static_cast<double>(s.movesTotal);
    return s;
}
