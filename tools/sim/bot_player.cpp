// The bot's swap weights: a special combination first, then matches that make
// a special, set off specials or take goal pieces, then larger matches.

#include "tools/sim/bot_player.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "level/candy_catalogue.hpp"
#include "pieces/candy_block.hpp"

namespace {

constexpr int W_COMBO = 1000;
constexpr int W_PIECE = 10;
constexpr int W_MAKES_SPECIAL = 40;
constexpr int W_MAKES_WIPE = 80;
constexpr int W_SETS_OFF_SPECIAL = 30;
constexpr int W_GOAL_PIECE = 25;
constexpr int W_GOAL_OBSTACLE = 15;

// Goal piece types that still need pieces.
std::vector<int> openGoals(const GameScreenLink* screen) {
    std::vector<int> types;
    if (!screen) return types;
    for (int g = 0; g < screen->goalCount(); ++g)
        if (screen->goalRequired(g) - screen->goalCollected(g) > 0) types.push_back(screen->goalType(g));
    return types;
}

bool listedType(const std::vector<int>& types, int t) {
    for (int x : types)
        if (x == t) return true;
    return false;
}

// Goal obstacles on or beside the cells a match clears (covers, blocks, locks...).
int goalObstaclesAround(GameBoard* board, const std::vector<int>& cells, const std::vector<int>& goals) {
    int n = 0;
    std::vector<CandyBlock*> seen;
    static const int around[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int cell : cells)
        for (const auto& a : around) {
            const int c = cellCol(cell) + a[0], r = cellRow(cell) + a[1];
            if (!onBoard(c, r)) continue;
            for (int kind = 0; kind < OBJECT_KIND_COUNT; ++kind) {
                if (kind == KIND_CANDY) continue;
                CandyBlock* p = board->getObject(kind, c, r);
                if (!p || !listedType(goals, p->m_nType)) continue;
                bool dup = false;
                for (CandyBlock* s : seen) dup = dup || s == p;
                if (dup) continue;
                seen.push_back(p);
                ++n;
            }
        }
    return n;
}

// Weight of a match swap (`result` 1 or 2): the board's match test is run on
// the swapped types and the types put back, as canSwapCandy itself does.
int matchWeight(GameBoard* board, CandyBlock* a, CandyBlock* b, int result, const std::vector<int>& goals) {
    CandyBlock* moved = result == SWAP_MATCH_AT_TARGET ? a : b;     // the piece that makes the match
    CandyBlock* landing = result == SWAP_MATCH_AT_TARGET ? b : a;   // holds its type during the test
    std::swap(a->m_nType, b->m_nType);
    const int packed = board->getCanBeBrokenCandys(landing);
    std::vector<int> cells;
    int specials = 0, goalPieces = 0;
    for (auto& p : g_pDeletedCandys) {
        cells.push_back(p->m_nIndex);
        // The landing cell shows the moved piece's type now; its special is the moved piece's.
        const int special = p.get() == landing ? moved->m_nSpecial : p->m_nSpecial;
        if (special != SPECIAL_NONE) ++specials;
        if (listedType(goals, p->m_nType)) ++goalPieces;
    }
    std::swap(a->m_nType, b->m_nType);
    g_pDeletedCandys.clear();
    const int h = packed >> 16, v = packed & 0xFFFF;
    int w = W_PIECE * static_cast<int>(cells.size());
    if (h >= 4 || v >= 4) w += W_MAKES_WIPE;
    else if ((h >= 2 && v >= 2) || h == 3 || v == 3 || (h >= 1 && v >= 1)) w += W_MAKES_SPECIAL;
    w += W_SETS_OFF_SPECIAL * specials + W_GOAL_PIECE * goalPieces;
    w += W_GOAL_OBSTACLE * goalObstaclesAround(board, cells, goals);
    return w;
}

}  // namespace

std::optional<BotChoice> chooseSwap(GameBoard* board, const GameScreenLink* screen) {
    const std::vector<BotChoice> ranked = rankSwaps(board, screen);
    if (ranked.empty()) return std::nullopt;
    return ranked.front();
}

std::vector<BotChoice> rankSwaps(GameBoard* board, const GameScreenLink* screen) {
    std::vector<BotChoice> all;
    if (!board) return all;
    const std::vector<int> goals = openGoals(screen);
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* a = board->getObject(KIND_CANDY, i);
        // A piece busy with an animation of its own cannot be picked up (the
        // touch handler refuses it); the same swap from its neighbour can.
        if (!a || a->getNumberOfRunningActions() > 0) continue;
        for (int dir = DIR_UP; dir <= DIR_RIGHT; ++dir) {
            const int result = board->canSwapCandy(i, dir);
            g_pDeletedCandys.clear();
            if (result < SWAP_MATCH_AT_TARGET) continue;
            CandyBlock* b = board->getObject(KIND_CANDY, board->getPos(i, dir));
            if (!b) continue;
            int w;
            if (result == SWAP_SPECIAL_COMBO) {
                w = W_COMBO + W_SETS_OFF_SPECIAL * ((a->m_nSpecial != 0) + (b->m_nSpecial != 0) +
                                                    (a->m_nType == 30) + (b->m_nType == 30));
            } else {
                w = matchWeight(board, a, b, result, goals);
            }
            all.push_back(BotChoice{SimSwap{cellCol(i), cellRow(i), dir}, w});
        }
    }
    // Highest weight first; among equals the first in cell order, as before.
    std::stable_sort(all.begin(), all.end(), [](const BotChoice& a, const BotChoice& b) { return a.weight > b.weight; });
    return all;
}
