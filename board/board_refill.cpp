// GameBoard refill: which piece comes to rest in each empty cell, along which
// path, after how long a wait (so that pieces sharing cells never overtake),
// new pieces at spawn points, cakes, and the initial fill of a level.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "level/refill_rules.hpp"

namespace {

// Path cells reach one row above the board (new pieces start there).
constexpr int PATH_CELLS = BOARD_SIZE * (BOARD_SIZE + 1);

// Bounds that keep the initial fill finite on boards where no reshuffle can
// produce a move or no recolouring can avoid a match.
constexpr int INITIAL_FILL_RESHUFFLES = 50;
// The limit applies to each reshuffle attempt, so one initial fill makes at most 50 * 2000 =
// 100000 recolours.
constexpr int INITIAL_FILL_RECOLOURS = 2000;

// Both ends belong to the range, which matches the test loadLevelRecord uses when it counts the
// cakes of a level.
bool isCake(int t) { return t >= 25 && t <= 28; }

}  // namespace

// Tells whether a piece resting in this cell could still drop into an open cell further down.
// fillBoard skips such cells, so a piece is sent to a place where it can stay. During the initial
// fill the answer is false, which makes every empty cell a target of its own.
bool GameBoard::isFallable(int index) const {
    if (g_bInit) return false;
    const int col = cellCol(index), row = cellRow(index);
    // Walls are stored on the right and top edge of a cell. The left edge of (c, r) is therefore
    // the right wall of (c - 1, r), and its bottom edge the top wall of (c, r - 1).
    auto rightWall = [this](int c, int r) { return getObject(KIND_WALL_RIGHT, c, r) != nullptr; };
    auto topWall = [this](int c, int r) { return getObject(KIND_WALL_TOP, c, r) != nullptr; };
    auto open = [this](int c, int r) {
        if (!cellExists(c, r)) return false;
        const int cell = cellIndex(c, r);
        if (hasLockBack(cell)) return false;
        return !getObject(KIND_CANDY, cell) && !getObject(KIND_BLOCK, cell);
    };
    // below-left
    {
        const int c = col - 1, r = row - 1;
        // Four wall edges meet at the corner the diagonal crosses. The way is shut when both
        // vertical or both horizontal edges are walls, when the left and bottom of this cell are,
        // or when the right and top of the target are. From (3, 5) to (2, 4), walls right of (2,
        // 5) and above (3, 4) shut it, while either one alone does not.
        bool closed = (rightWall(col - 1, row) && rightWall(col - 1, row - 1)) ||
                      (topWall(col - 1, row - 1) && topWall(col, row - 1)) ||
                      (rightWall(col - 1, row) && topWall(col, row - 1)) ||
                      (rightWall(col - 1, row - 1) && topWall(col - 1, row - 1));
        if (!closed && open(c, r)) return true;
    }
    // below-right
    {
        const int c = col + 1, r = row - 1;
        // Mirror image of the test above: here the third pair is the left and top of the target,
        // and the fourth the right and bottom of this cell.
        bool closed = (rightWall(col, row - 1) && rightWall(col, row)) ||
                      (topWall(col, row - 1) && topWall(col + 1, row - 1)) ||
                      (rightWall(col, row - 1) && topWall(col + 1, row - 1)) ||
                      (rightWall(col, row) && topWall(col, row - 1));
        if (!closed && open(c, r)) return true;
    }
    // below, under the run of channel cells starting at this cell
    {
        // Pieces pass straight through channel cells, so the landing cell is the first one below
        // the run. With channels in rows 6 and 5 and row = 6, r ends at 4. A run that reaches the
        // bottom leaves r at -1, hence the check before the walls are read.
        int r = row;
        while (r >= 0 && cellChannels(cellIndex(col, r)) >= 0) --r;
        if (r == row) r = row - 1;
        if (r >= 0 && !topWall(col, r) && open(col, r)) return true;
    }
    return false;
}

namespace {

// One depth-first search upwards from an empty cell. Neighbouring columns reach the same cells
// through their diagonals, and the failed set keeps those from being searched again. It holds for
// one board state, so a new search needs a new object.
struct FillSearch {
    GameBoard* board;
    std::set<int> failed;  // cells already known to yield nothing in this search

    bool exists(int c, int r) const { return board->cellExists(c, r); }
    bool rightWall(int c, int r) const { return board->getObject(KIND_WALL_RIGHT, c, r) != nullptr; }
    bool topWall(int c, int r) const { return board->getObject(KIND_WALL_TOP, c, r) != nullptr; }

    // Returns the piece that would arrive at this cell and, in travel order, the cells it passes,
    // from its present cell to the target. Straight above is tried first, then upper left, then
    // upper right. Each recursion goes one row up, which is why it ends. The path is written on
    // success alone.
    CandyBlock* find(int col, int row, std::vector<int>& path, bool& isNew) {
        const int target = cellIndex(col, row);
        if (failed.count(target)) return nullptr;
        // A channel cell can be entered from straight above and not diagonally, so its loop looks
        // at one source instead of three.
        const bool channel = onBoard(col, row) && board->cellChannels(target) >= 0;
        struct Source {
            int c, r;
            bool diagonal;
            bool closed;
        };
        auto right = [this](int c, int r) { return rightWall(c, r); };
        auto top = [this](int c, int r) { return topWall(c, r); };
        Source sources[3] = {
            {col, row + 1, false, topWall(col, row)},
            {col - 1, row + 1, true, diagonalSourceClosed(col, row, -1, right, top)},
            {col + 1, row + 1, true, diagonalSourceClosed(col, row, +1, right, top)},
        };
        // Stays false when no source is a cell, a channel or a walled edge. That is what makes the
        // target a spawn point, so a wall on top of a cell keeps new pieces from appearing there.
        bool considered = false;
        for (int s = 0; s < (channel ? 1 : 3); ++s) {
            const Source& src = sources[s];
            if (src.closed) {
                considered = true;
                continue;
            }
            const int sc = src.c, sr = src.r;
            if (exists(sc, sr)) {
                considered = true;
                const int cell = cellIndex(sc, sr);
                // If the cell beside the target is empty and open from above, a piece in the
                // diagonal source falls straight into that one first. For target (3, 4) and source
                // (2, 5), an empty (2, 4) without a top wall takes precedence.
                if (src.diagonal && exists(sc, row) && !topWall(sc, row) &&
                    !board->getObject(KIND_CANDY, sc, row) && !board->getObject(KIND_BLOCK, sc, row))
                    continue;
                CandyBlock* piece = board->getObject(KIND_CANDY, cell);
                if (!piece) piece = board->getObject(KIND_BLOCK, cell);
                // During the initial fill the pieces placed by the level count as absent: the
                // search goes on upwards past them, and they stay where the level put them.
                if (g_bInit && board->cellJewels(cell) >= 0) piece = nullptr;
                if (piece) {
                    // A piece that cannot move also ends the search through its cell; nothing
                    // behind it is pulled past.
                    bool movable = CandyBlock::kindOf(piece->m_nType) != KIND_BLOCK && !board->hasMask(cell) &&
                                   !board->hasLockBack(cell);
                    // A cake that stands on a bottom cell stays there. fillBoard keeps to the same
                    // rule by ending a cake's path at the first such cell.
                    if (isCake(piece->m_nType) && board->cellBottom(cell) >= 0) movable = false;
                    if (!movable) continue;
                    path = {cell, target};
                    return piece;
                }
                std::vector<int> sub;
                if (CandyBlock* p = find(sc, sr, sub, isNew)) {
                    path = std::move(sub);
                    path.push_back(target);
                    return p;
                }
                continue;
            }
            if (src.diagonal) continue;
            // A position straight above that is no board cell may still be a channel, and then the
            // search continues through it instead of creating a piece here.
            if (onBoard(sc, sr) && board->cellChannels(cellIndex(sc, sr)) >= 0) {
                considered = true;
                std::vector<int> sub;
                if (CandyBlock* p = find(sc, sr, sub, isNew)) {
                    path = std::move(sub);
                    path.push_back(target);
                    return p;
                }
            }
        }
        if (!considered) {
            // A cake that is still needed goes before the weighted random choice; 0 means none is
            // due.
            int type = board->getCreateAvailCakeIndex();
            if (type == 0) type = board->getCandyIndex();
            // A weight on a piece of another layer (a block, a wall) cannot
            // make a falling piece; such a level gets a plain red instead.
            if (CandyBlock::kindOf(type) != KIND_CANDY) type = 1;
            const int above = cellIndex(col, row + 1);
            // This puts a real piece on the board, so the search is not a mere query: whoever
            // calls it has to move the new piece along the path.
            CandyBlock* piece = board->createObject(KIND_CANDY, type, above);
            if (!piece) return nullptr;
            isNew = true;
            path = {above, target};
            return piece;
        }
        failed.insert(target);
        return nullptr;
    }
};

}  // namespace

// When nothing can arrive, the result is null, the path is empty and isNew is false. The failed
// set starts empty at each call because earlier moves have changed the board.
CandyBlock* GameBoard::getCanFillCandy(int index, std::vector<int>& path, bool& isNew) {
    path.clear();
    isNew = false;
    FillSearch search{this, {}};
    return search.find(cellCol(index), cellRow(index), path, isNew);
}

// Draws a type in proportion to the level's weights; negative weights count as zero. With weights
// 2, 0, 3 the sum is 5: r = 0 or 1 gives type 1, and r = 2, 3 or 4 gives type 3.
int GameBoard::getCandyIndex() {
    if (!m_pLevel) return 1;
    const int* w = m_pLevel->nColorWeights;
    long sum = 0;
    for (int i = 0; i < LEVEL_WEIGHT_COUNT; ++i) sum += std::max(0, w[i]);
    if (sum <= 0) return 1;  // the loader rejects such levels; never divide by zero
    const long r = lrand48() % sum;
    long total = 0;
    int last = 1;
    for (int i = 0; i < LEVEL_WEIGHT_COUNT; ++i) {
        if (w[i] <= 0) continue;
        total += w[i];
        last = i + 1;
        // ">" gives each type exactly its weight's share of 0..sum-1; ">="
        // would give the first type one share too many and the last none.
        if (total > r) return i + 1;
    }
    return last;
}

// Returns the cake type a new piece should have, or 0 for an ordinary one. The limit covers cakes
// of all types on the board together, and goals are served in their listed order.
int GameBoard::getCreateAvailCakeIndex() {
    if (pieces::levelType() != 1) return 0;
    int cakes = 0;
    for (auto& [key, p] : g_pObjects[KIND_CANDY].entries())
        if (isCake(p->m_nType)) ++cakes;
    if (cakes >= m_nCakeLimit) return 0;
    GameScreenLink* screen = gameScreen();
    if (!screen) return 0;
    for (int g = 0; g < screen->goalCount(); ++g) {
        const int t = screen->goalType(g);
        if (!isCake(t)) continue;
        // Cakes on the board and in flight count as already delivered, so no surplus is made. With
        // 5 required, 2 collected, 1 on the board and 1 flying, 1 remains and another may be
        // created.
        int remaining = screen->goalRequired(g) - screen->goalCollected(g);
        for (auto& [key, p] : g_pObjects[KIND_CANDY].entries())
            if (p->m_nType == t) --remaining;
        for (auto& p : m_arrFlyingToTarget)
            if (p->m_nType == t) --remaining;
        if (remaining > 0) return t;
    }
    return 0;
}

// With initial set, fills the board, then recolours and reshuffles it, and returns 0. Otherwise it
// performs one refill and returns how many moves it gave out. The inner call places pieces at once
// because loadLevelRecord has set g_bInit.
int GameBoard::fillBoard(bool initial) {
    if (initial) {
        fillBoard(false);
        for (int attempt = 0; attempt < INITIAL_FILL_RESHUFFLES; ++attempt) {
            // Recolour random pieces until no match is made of them. Matches of
            // authored pieces only stay; they do not hide later random ones.
            auto randomMatch = [this]() {
                for (int i = 0; i < CELL_COUNT; ++i) {
                    CandyBlock* p = getObject(KIND_CANDY, i);
                    if (!p || getCanBeBrokenCandys(p) == 0) continue;
                    // What is left in the list when this returns true are the random pieces of the
                    // match, and the recolouring loop picks from them. The list is not empty then,
                    // so the modulo by its size is valid.
                    g_pDeletedCandys.erase(std::remove_if(g_pDeletedCandys.begin(), g_pDeletedCandys.end(),
                                                          [this](const eng::Ref<CandyBlock>& q) {
                                                              return cellJewels(q->m_nIndex) >= 0;
                                                          }),
                                           g_pDeletedCandys.end());
                    if (!g_pDeletedCandys.empty()) return true;
                }
                g_pDeletedCandys.clear();
                return false;
            };
            for (int n = 0; n < INITIAL_FILL_RECOLOURS && randomMatch(); ++n) {
                auto& list = g_pDeletedCandys;
                eng::Ref<CandyBlock> p = list[lrand48() % list.size()];
                list.clear();
                const int t = p->m_nType;
                p->initWithIndex(((t + static_cast<int>(lrand48() % 5) + 1) % 6) + 1, p->m_nIndex, 0);
            }
            g_pDeletedCandys.clear();
            // A reshuffle can form new matches, so the next attempt recolours again before it
            // looks for a possible move.
            if (!isNoMatch()) break;
            replaceCandiesInNoMatch();
        }
        g_pDeletedCandys.clear();
        return 0;
    }

    if (m_bBusy) return 0;
    const float d = g_bInit ? 0.0f : 0.1f;
    // Per path cell: when the last piece passes it, from which side, and whether that piece was
    // new. A time of 0 means that none has passed yet. The tables cover this one refill.
    std::array<float, PATH_CELLS> passTime{};
    std::array<int, PATH_CELLS> entry{};
    std::array<bool, PATH_CELLS> passNew{};
    int count = 0;
    bool moved = true;
    // A move can empty a cell that was already visited, so sweeps repeat until one changes
    // nothing. The cap guarantees an end.
    for (int sweep = 0; moved && sweep < 4 * CELL_COUNT; ++sweep) {
        moved = false;
        for (int t = 0; t < CELL_COUNT; ++t) {
            const int col = cellCol(t), row = cellRow(t);
            if (!cellExists(col, row) || getObject(KIND_CANDY, t) || getObject(KIND_BLOCK, t) || hasLockBack(t))
                continue;
            if (isFallable(t)) continue;
            std::vector<int> path;
            bool isNew = false;
            CandyBlock* found = getCanFillCandy(t, path, isNew);
            if (!found || path.size() < 2) continue;
            eng::Ref<CandyBlock> p(found);
            if (isNew) {
                auto existsCell = [this](int c) { return c < CELL_COUNT && cellExists(cellCol(c), cellRow(c)); };
                while (path.size() >= 2 && !existsCell(path[0]) && !existsCell(path[1])) path.erase(path.begin());
                p->setPosition(eng::Vec2(cellCol(path[0]) * CELL_SIZE, cellRow(path[0]) * CELL_SIZE));
            }
            if (isCake(p->m_nType)) {
                for (size_t k = 1; k < path.size(); ++k)
                    if (path[k] < CELL_COUNT && cellBottom(path[k]) >= 0) {
                        path.resize(k + 1);
                        break;
                    }
            }
            const int end = path.back();
            ++count;
            p->go(end, d, true, nullptr);
            p->stopAllActions();
            p->setOpacity(255);
            p->setScale(1.0f);
            p->setVisible(true);
            if (isCake(p->m_nType)) p->setOpacity(0);

            float wait = 0;
            float arrival = 0;
            std::vector<float> arrivals(path.size(), 0.0f);
            bool newBefore = false;
            for (size_t k = 1; k < path.size(); ++k) {
                // Each step is d / 11 shorter than the one before, so pieces speed up. With d =
                // 0.1 the first three cells are reached after 0.1, 0.191 and 0.273 seconds.
                arrival += d - static_cast<float>(k - 1) * d / 11.0f;
                arrivals[k] = arrival;
                const int cell = path[k];
                if (cell < 0 || cell >= PATH_CELLS) continue;
                // 1 means the piece came from the right, 2 from straight above, 3 from the left.
                const int change = 2 + (cellCol(cell) - cellCol(path[k - 1]));
                if (passTime[cell] > 0) {
                    // A piece from the same side may follow closely, one from another side waits a
                    // full step. If the cell was last passed at 0.3 and this piece would arrive at
                    // 0.1, the wait is 0.21 or 0.3. The largest wait over all shared cells counts.
                    const float gap = entry[cell] == change ? 0.01f : d;
                    wait = std::max(wait, passTime[cell] + gap - arrival);
                    if (passNew[cell]) newBefore = true;
                }
            }
            if (isNew && newBefore) wait += d;
            // Needs its own loop: the wait is final once the whole path has been checked, and
            // times stored earlier would be too small.
            for (size_t k = 1; k < path.size(); ++k) {
                const int cell = path[k];
                if (cell < 0 || cell >= PATH_CELLS) continue;
                passTime[cell] = arrivals[k] + wait;
                entry[cell] = 2 + (cellCol(cell) - cellCol(path[k - 1]));
                passNew[cell] = isNew;
            }
            if (g_bInit) {
                p->go(end, 0, true, &path);
            } else {
                if (isNew) {
                    // It slides in through the top edge of the first cell it
                    // enters: above it the piece would stand over the goal
                    // panel, the mascot or the holes of a shaped board.
                    auto exists = [this](int c) { return c < CELL_COUNT && cellExists(cellCol(c), cellRow(c)); };
                    const auto first = std::find_if(path.begin(), path.end(), exists);
                    if (first != path.end()) p->setEntryEdge((cellRow(*first) + 1) * CELL_SIZE);
                }
                // The path is captured by value because the local vector is gone when the delayed
                // call runs.
                auto travel = eng::CallFunc::create([q = p.get(), end, path, d] { q->go(end, d, true, &path); });
                p->runAction(eng::Sequence::create(eng::DelayTime::create(wait), travel));
            }
            moved = true;
        }
    }
    return count;
}
