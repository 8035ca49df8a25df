// Booster targets: every cell is scored by the goal items it holds, and each
// booster is aimed where its reach covers most of them.

#include "tools/sim/booster_targets.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "board/game_board.hpp"
#include "game/game_layer.hpp"
#include "level/booster_catalogue.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/candy_block.hpp"

namespace {

// Taps tried per booster: enough for the last few goal items, few enough
// that the copies stay cheap.
constexpr int HAMMER_TARGETS = 6;
constexpr int BOMB_TARGETS = 4;
constexpr int SHOVEL_TARGETS = 3;
constexpr int RAINBOW_TARGETS = 2;

// Whether a piece of `type` counts for `goal` now or once hit (a double
// cover turns single, a candle is lit...).
bool countsFor(int type, int goal) {
    if (goal >= CANDY_RED && goal <= CANDY_PURPLE)
        return type >= CANDY_RED && type <= CANDY_PURPLE_CROSS && candyColor(type) == goal;
    for (int t = type, steps = 0; t > 0 && t < CANDY_TYPE_COUNT && steps < 8; t = g_CandyInfos[t].nNextType, ++steps)
        if (t == goal) return true;
    return false;
}

// Goal items on each cell: every layer's piece that counts for an open goal.
std::array<int, CELL_COUNT> goalItemsByCell(GameLayer* screen) {
    std::array<int, CELL_COUNT> items{};
    GameBoard* board = screen->board();
    std::vector<int> open;
    for (int g = 0; g < screen->goalCount(); ++g)
        if (screen->goalCollected(g) < screen->goalRequired(g)) open.push_back(screen->goalType(g));
    for (int i = 0; i < CELL_COUNT; ++i)
        for (int kind = 0; kind < KIND_COUNT; ++kind)
            if (CandyBlock* p = board->getObject(kind, i))
                for (int goal : open)
                    if (countsFor(p->m_nType, goal)) {
                        ++items[i];
                        break;
                    }
    return items;
}

// The `count` best of (score, use) with a score above 0, best first, the
// first in cell order among equals.
void addBest(std::vector<std::pair<int, BoosterUse>> scored, int count, std::vector<BoosterUse>& out) {
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [score, use] : scored) {
        if (score <= 0 || count-- <= 0) break;
        out.push_back(use);
    }
}

}  // namespace

std::vector<BoosterUse> finishingBoosterTargets(GameLayer* screen) {
    std::vector<BoosterUse> out;
    if (!screen || !screen->board()) return out;
    const auto items = goalItemsByCell(screen);
    auto held = [](int b) { return g_BoosterInfos[b].nCount > 0; };
    auto itemsAt = [&](int c, int r) { return onBoard(c, r) ? items[cellIndex(c, r)] : 0; };

    if (held(BOOSTER_HAMMER)) {
        std::vector<std::pair<int, BoosterUse>> scored;
        for (int i = 0; i < CELL_COUNT; ++i) {
            CandyBlock* p = screen->targetPieceAt(cellCol(i), cellRow(i));
            if (p && p->isAvailableBrokenByTool()) scored.push_back({items[i], {BOOSTER_HAMMER, cellCol(i), cellRow(i)}});
        }
        addBest(std::move(scored), HAMMER_TARGETS, out);
    }
    if (held(BOOSTER_BOMB)) {
        std::vector<std::pair<int, BoosterUse>> scored;
        for (int i = 0; i < CELL_COUNT; ++i) {
            const int c = cellCol(i), r = cellRow(i);
            if (!screen->targetPieceAt(c, r)) continue;
            int sum = 0;
            for (int dc = -1; dc <= 1; ++dc)
                for (int dr = -1; dr <= 1; ++dr) sum += itemsAt(c + dc, r + dr);
            scored.push_back({sum, {BOOSTER_BOMB, c, r}});
        }
        addBest(std::move(scored), BOMB_TARGETS, out);
    }
    if (held(BOOSTER_SHOVEL)) {
        std::vector<std::pair<int, BoosterUse>> scored;
        for (int r = 0; r < BOARD_SIZE; ++r) {
            int sum = 0, first = -1;
            for (int c = 0; c < BOARD_SIZE; ++c) {
                sum += itemsAt(c, r);
                if (first < 0 && screen->targetPieceAt(c, r)) first = c;
            }
            if (first >= 0) scored.push_back({sum, {BOOSTER_SHOVEL, first, r}});
        }
        addBest(std::move(scored), SHOVEL_TARGETS, out);
    }
    if (held(BOOSTER_RAINBOW)) {
        // Per colour: the goal items on the cells its pieces stand on, and one of its pieces to tap.
        std::vector<std::pair<int, BoosterUse>> scored;
        for (int colour = CANDY_RED; colour <= CANDY_PURPLE; ++colour) {
            int sum = 0, tapAt = -1;
            for (int i = 0; i < CELL_COUNT; ++i) {
                CandyBlock* p = screen->board()->getObject(KIND_CANDY, i);
                if (!p || p->m_nType < CANDY_RED || p->m_nType > CANDY_PURPLE_CROSS || candyColor(p->m_nType) != colour) continue;
                sum += items[i];
                if (tapAt < 0) tapAt = i;
            }
            if (tapAt >= 0) scored.push_back({sum, {BOOSTER_RAINBOW, cellCol(tapAt), cellRow(tapAt)}});
        }
        addBest(std::move(scored), RAINBOW_TARGETS, out);
    }
    return out;
}

double leastGoalShare(const GameLayer* screen) {
    double least = 1.0;
    for (int g = 0; screen && g < screen->goalCount(); ++g) {
        const int need = std::max(1, screen->goalRequired(g));
        least = std::min(least, std::min(1.0, static_cast<double>(screen->goalCollected(g)) / need));
    }
    return least;
}
