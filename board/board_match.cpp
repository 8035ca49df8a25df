// GameBoard matching and clearing: the colour test, the per-piece match finder
// (lines and 2x2 squares), the clearing loop with its special-piece table,
// neighbour damage, deleteCandy, cakes leaving the board, flying pieces.

#include <algorithm>
#include <climits>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

namespace {

// Types 7 to 24 come in threes per colour: 13, 14 and 15 all give (t - 7) / 3 + 1 = 3, the key of
// plain type 3. Other types are their own key, so canMatch() has to rule out those that may not
// form a line.
int colourKey(int type) { return type >= 7 && type <= 24 ? (type - 7) / 3 + 1 : type; }

bool listed(const std::vector<eng::Ref<CandyBlock>>& list, const CandyBlock* piece) {
    return std::any_of(list.begin(), list.end(), [piece](const eng::Ref<CandyBlock>& p) { return p.get() == piece; });
}

void eraseFrom(std::vector<eng::Ref<CandyBlock>>& list, const CandyBlock* piece) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [piece](const eng::Ref<CandyBlock>& p) { return p.get() == piece; }),
               list.end());
}

bool isCake(int t) { return t >= 25 && t <= 28; }

// The special a match of (h, v) earns.
int specialFor(int h, int v) {
    // h and v count the pieces beside the centre, so h == 3 means four in a row and h >= 4 five.
    // The order matters: h = 3 with v = 2 is a cross, because that test comes before the one for a
    // line of four. Counts of 1 come only from a square, as getCanBeBrokenCandys() drops a single
    // neighbour otherwise.
    if (h >= 4 || v >= 4) return SPECIAL_COLOR_WIPE;
    if (h >= 2 && v >= 2) return SPECIAL_CROSS;
    if (h == 3 && v <= 1) return SPECIAL_COLUMN;
    if (h <= 1 && v == 3) return SPECIAL_ROW;
    if (h >= 1 && v >= 1) return SPECIAL_ROCKET;
    return SPECIAL_NONE;
}

}  // namespace

// Pieces created in the current deleteEquals() call are refused, so that a fresh special is not
// used up by the next pass of the same call. A lock prevents a match, but a mask is not tested
// here: masked pieces do match.
bool GameBoard::canMatch(const CandyBlock* p) const {
    if (p->m_nSpecial == SPECIAL_COLOR_WIPE || listed(g_pCreatedCandys, p)) return false;
    const int t = p->m_nType;
    if (isCake(t) || isSplitterType(t) || t == CANDY_DEAD_WEIGHT) return false;
    if (hasLockBack(p->m_nIndex) || !board_internal::breakable(t)) return false;
    return CandyBlock::kindOf(t) != KIND_BLOCK;
}

namespace {
// Pieces in a line from one cell: at most the board's width, so they live on
// the stack (the no-match scan runs this for every cell of a settled frame).
struct PieceLine {
    CandyBlock* items[BOARD_SIZE];
    int count = 0;
    void push_back(CandyBlock* p) { items[count++] = p; }
    std::size_t size() const { return static_cast<std::size_t>(count); }
    bool empty() const { return count == 0; }
    CandyBlock* const* begin() const { return items; }
    CandyBlock* const* end() const { return items + count; }
};
}  // namespace

// Finds what goes with this piece as the centre. The result holds the horizontal count in the
// upper 16 bits and the vertical one in the lower: two beside and three above give (2 << 16) | 3.
// A match replaces the content of g_pDeletedCandys, centre first; on 0 the list keeps its old
// content, so test the result before reading it.
int GameBoard::getCanBeBrokenCandys(CandyBlock* piece) {
    // A piece that may not match has no line, and nothing is touched then.
    if (!piece || cellBlocks(piece->m_nIndex) < 0 || !canMatch(piece)) return 0;
    const int col = cellCol(piece->m_nIndex), row = cellRow(piece->m_nIndex);
    const int colour = colourKey(piece->m_nType);
    auto passes = [&](int c, int r) -> CandyBlock* {
        CandyBlock* p = getObject(KIND_CANDY, c, r);
        return p && colourKey(p->m_nType) == colour && canMatch(p) ? p : nullptr;
    };
    PieceLine hl, vl, sl;
    for (int c = col - 1; c >= 0; --c) {
        CandyBlock* p = passes(c, row);
        if (!p) break;
        hl.push_back(p);
    }
    for (int c = col + 1; c < BOARD_SIZE; ++c) {
        CandyBlock* p = passes(c, row);
        if (!p) break;
        hl.push_back(p);
    }
    for (int r = row - 1; r >= 0; --r) {
        CandyBlock* p = passes(col, r);
        if (!p) break;
        vl.push_back(p);
    }
    for (int r = row + 1; r < BOARD_SIZE; ++r) {
        CandyBlock* p = passes(col, r);
        if (!p) break;
        vl.push_back(p);
    }
    // Neighbours (-1,-1), (0,-1), (1,-1), (1,0), (1,1), (0,1), (-1,1), (-1,0).
    static const int nb[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
    // Diagonals lower right, upper right, upper left, lower left with their two sides.
    static const int diag[4][3] = {{2, 1, 3}, {4, 3, 5}, {6, 5, 7}, {0, 7, 1}};
    for (const auto& d : diag) {
        CandyBlock* corner = passes(col + nb[d[0]][0], row + nb[d[0]][1]);
        if (corner && passes(col + nb[d[1]][0], row + nb[d[1]][1]) && passes(col + nb[d[2]][0], row + nb[d[2]][1]))
            sl.push_back(corner);
    }
    const int h = static_cast<int>(hl.size()), v = static_cast<int>(vl.size());
    if (h <= 1 && v <= 1 && sl.empty()) return 0;

    g_pDeletedCandys.clear();
    g_pDeletedCandys.emplace_back(piece);
    auto add = [](const PieceLine& list) {
        for (CandyBlock* p : list)
            if (!listed(g_pDeletedCandys, p)) g_pDeletedCandys.emplace_back(p);
    };
    int H = 0, V = 0;
    // A square with short arms has no line on both axes, so single neighbours are counted here,
    // giving 1 and 1, 1 and 2 or 2 and 1, which specialFor() turns into a rocket. Otherwise only
    // arms of two or more count.
    if (!sl.empty() && ((h == 1 && (v == 1 || v == 2)) || (h == 2 && v == 1))) {
        add(hl);
        add(vl);
        H = h;
        V = v;
    } else {
        if (h >= 2) {
            add(hl);
            H = h;
        }
        if (v >= 2) {
            add(vl);
            V = v;
        }
    }
    add(sl);

    // Adds pieces of the colour that touch a corner and lie within the box around the match. With
    // h = 3, v = 1 and a square, the single vertical neighbour was left out above; it stands next
    // to the corner and joins here.
    if (!sl.empty()) {
        int minC = BOARD_SIZE, maxC = -1, minR = BOARD_SIZE, maxR = -1;
        for (auto& p : g_pDeletedCandys) {
            minC = std::min(minC, cellCol(p->m_nIndex));
            maxC = std::max(maxC, cellCol(p->m_nIndex));
            minR = std::min(minR, cellRow(p->m_nIndex));
            maxR = std::max(maxR, cellRow(p->m_nIndex));
        }
        static const int orth[4][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
        for (CandyBlock* s : sl) {
            for (const auto& o : orth) {
                int c = cellCol(s->m_nIndex) + o[0], r = cellRow(s->m_nIndex) + o[1];
                if (c < minC || c > maxC || r < minR || r > maxR) continue;
                CandyBlock* p = passes(c, r);
                if (p && !listed(g_pDeletedCandys, p)) g_pDeletedCandys.emplace_back(p);
            }
        }
    }
    return (H << 16) | V;
}

namespace {
// The colour of each cell's piece for one pass of the clearing scan, read
// once (the pieces lie all over the heap; the scan looks at each cell from
// up to twelve neighbours).
constexpr int kNoColour = INT_MIN;
struct CellColours {
    int at[CELL_COUNT];
    void read() {
        for (int i = 0; i < CELL_COUNT; ++i) {
            const CandyBlock* p = g_pObjects[KIND_CANDY].get(i);
            at[i] = p ? colourKey(p->m_nType) : kNoColour;
        }
    }
    // Cells off the board have no colour, so mayMatch() can look two cells past an edge without
    // checks of its own.
    int get(int c, int r) const { return onBoard(c, r) ? at[cellIndex(c, r)] : kNoColour; }
};

// Whether the piece at (c, r) has a line of three or a square of four by
// colour alone. Where it has none, getCanBeBrokenCandys finds none either
// (it asks for the colour and more) and changes nothing.
bool mayMatch(const CellColours& k, int c, int r) {
    const int x = k.get(c, r);
    if (x == kNoColour) return false;
    auto same = [&](int dc, int dr) { return k.get(c + dc, r + dr) == x; };
    const bool left = same(-1, 0), right = same(1, 0), down = same(0, -1), up = same(0, 1);
    if ((left && (right || same(-2, 0))) || (right && same(2, 0))) return true;
    if ((down && (up || same(0, -2))) || (up && same(0, 2))) return true;
    return (left && down && same(-1, -1)) || (right && down && same(1, -1)) || (right && up && same(1, 1)) ||
           (left && up && same(-1, 1));
}
}  // namespace

CandyBlock* GameBoard::getEqualCenterCandy() {
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = getObject(KIND_CANDY, i);
        if (p && getCanBeBrokenCandys(p) != 0) return p;
    }
    return nullptr;
}

// Clears one match per pass until none is left. A pass picks the centre, works out the special it
// earns, collects the neighbours to damage, deletes the match, places the special and only then
// hits the neighbours. True means that something was cleared or a cake left, which makes onTick()
// wait and fill again.
bool GameBoard::deleteEquals() {
    if (g_pObjects[KIND_CANDY].any([](const CandyBlock* p) { return p->m_bMoving; })) return false;
    g_pCreatedCandys.clear();
    bool result = false;

    // Every pass removes or unmasks pieces, so a board runs out of matches; the
    // bound only guards against a piece that never leaves its cell.
    CellColours colours;
    for (int pass = 0; pass < 4 * CELL_COUNT; ++pass) {
        eng::Ref<CandyBlock> chosen;
        int best = 0;
        // Read anew for each pass, as the previous one removed pieces and may have placed a
        // special.
        colours.read();
        for (int i = 0; i < CELL_COUNT; ++i) {
            CandyBlock* p = getObject(KIND_CANDY, i);
            if (p && p->m_nType == CANDY_ROCKET) continue;
            // Empty cells fail this test too, so p is not null from here on.
            if (!mayMatch(colours, cellCol(i), cellRow(i))) continue;
            int packed = getCanBeBrokenCandys(p);
            // Both arms add up: a line of five scores 4, and so does a corner of two lines of
            // three with 2 + 2. On a tie the first one found stays.
            int s = (packed >> 16) + (packed & 0xFFFF);
            if (s <= 0) continue;
            if (s > best) {
                best = s;
                chosen = eng::Ref<CandyBlock>(p);
            }
            // A match that contains m_pSelected or m_pTarget beats a larger one, and that piece
            // becomes the centre, so a special appears in its cell unless a mask is there. The
            // pointer is cleared, so it has this effect once.
            if (m_pSelected && listed(g_pDeletedCandys, m_pSelected.get())) {
                chosen = m_pSelected;
                m_pSelected = nullptr;
                break;
            }
            if (m_pTarget && listed(g_pDeletedCandys, m_pTarget.get())) {
                chosen = m_pTarget;
                m_pTarget = nullptr;
                break;
            }
        }
        if (!chosen) break;

        // The list holds the match scanned last, which need not be the chosen one, so the search
        // is repeated to fill it again and to get the counts for this centre.
        int packed = getCanBeBrokenCandys(chosen.get());
        int special = specialFor(packed >> 16, packed & 0xFFFF);
        eng::Ref<CandyBlock> place = chosen;
        // Keeps the special out of masked cells: the first matched piece without a mask lends its
        // cell. If they are all masked, the last piece's cell is used.
        if (special != SPECIAL_NONE && hasMask(chosen->m_nIndex)) {
            place = g_pDeletedCandys.empty() ? chosen : g_pDeletedCandys.back();
            for (auto& p : g_pDeletedCandys)
                if (!hasMask(p->m_nIndex)) {
                    place = p;
                    break;
                }
        }
        const int cell = place->m_nIndex;
        const int chosenType = chosen->m_nType;
        if (g_pDeletedCandys.size() > 2)
            board_internal::playEffect(board_internal::EFFECT_BLAST_COL_OGG, m_fTime);

        // Collected while the match is still on the grids, because isBreakable() depends on masks
        // that the deletion can change. A neighbour touching several matched pieces is listed, and
        // so hit, once.
        std::vector<eng::Ref<CandyBlock>> damaged;
        for (auto& p : g_pDeletedCandys) {
            if (isCake(p->m_nType)) continue;
            const int c = cellCol(p->m_nIndex), r = cellRow(p->m_nIndex);
            static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& a : around) {
                for (int kind : {static_cast<int>(KIND_BLOCK), static_cast<int>(KIND_CANDY)}) {
                    CandyBlock* n = getObject(kind, c + a[0], r + a[1]);
                    if (n && isBreakable(n, p.get()) && !listed(damaged, n) && !listed(g_pDeletedCandys, n))
                        damaged.emplace_back(n);
                }
            }
        }

        while (!g_pDeletedCandys.empty()) {
            eng::Ref<CandyBlock> p = g_pDeletedCandys.front();
            if (!isCake(p->m_nType)) deleteCandy(p.get(), 0, true);
            // Cakes are not passed to deleteCandy(), so without this erase the loop would never
            // get past one.
            eraseFrom(g_pDeletedCandys, p.get());
        }
        result = true;

        if (special != SPECIAL_NONE) {
            int type;
            // Plain type 3 earning SPECIAL_COLUMN becomes 8 + 3 * 2 = 14, which colourKey() maps
            // back to 3. The clamp keeps the offset within the six colours.
            const int colour = std::max(0, std::min(5, chosenType - 1));
            if (special == SPECIAL_COLOR_WIPE)
                type = 30;
            else if (special == SPECIAL_ROCKET)
                type = 29;
            else if (chosenType >= 7 && chosenType <= 24)
                type = chosenType;
            else
                type = (special == SPECIAL_ROW ? 7 : special == SPECIAL_COLUMN ? 8 : 9) + 3 * colour;
            if (CandyBlock* made = createObject(KIND_CANDY, type, cell)) {
                made->go(cell, 0, true, nullptr);
                made->runCandyAction(special);
                g_pCreatedCandys.emplace_back(made);
                if (special >= SPECIAL_ROW && special <= SPECIAL_CROSS)
                    board_internal::runCustAnimation(2, made->getRealPosition());
            }
        }
        for (auto& n : damaged) deleteCandy(n.get(), 0, true);
        ++m_nCombo;
    }

    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = getObject(KIND_CANDY, i);
        if (p && isCake(p->m_nType) && checkCakeSuccess(p)) result = true;
    }
    return result;
}

// Tells whether clearing one piece also hits the piece next to it. Splitters (94 to 96) are hit
// whatever the colour; beyond them only blocks are, and some of those set conditions of their own.
// A matched piece under a mask hits nothing around it.
bool GameBoard::isBreakable(CandyBlock* neighbour, CandyBlock* matched) const {
    if (!neighbour || !matched) return false;
    if (!board_internal::breakable(neighbour->m_nType)) return false;
    if (hasMask(matched->m_nIndex)) return false;
    const int mt = matched->m_nType;
    if (CandyBlock::kindOf(mt) == KIND_BLOCK || mt == 29 || mt == 30 || (mt >= 94 && mt <= 96) || mt == 98) return false;
    if (hasLockBack(neighbour->m_nIndex)) return false;
    if (CandyBlock::kindOf(mt) != KIND_CANDY) return false;
    const int nt = neighbour->m_nType;
    if (nt >= 94 && nt <= 96) return true;
    if (CandyBlock::kindOf(nt) != KIND_BLOCK) return false;
    if (nt >= 76 && nt <= 93) {
        // Three block types share a colour: matched type 14 gives (14 - 7) / 3 = 2, which fits
        // blocks 82 to 84 only. The -1 fits none.
        int colour = mt >= 1 && mt <= 6 ? mt - 1 : mt >= 7 && mt <= 24 ? (mt - 7) / 3 : -1;
        return colour == (nt - 76) / 3;
    }
    if (nt == 102) return getObject(KIND_BEE, neighbour->m_nIndex) != nullptr;
    return true;
}

// Hits one piece and sets off what follows from it: walls, pinata and splitter throws, score, the
// blast of its special, locks and candles. False means that the piece was not hit.
bool GameBoard::deleteCandy(CandyBlock* piece, float delay, bool withSpecial) {
    if (!piece) return false;
    const int type = piece->m_nType;
    const int cell = piece->m_nIndex;
    if (isCake(type) && cellBottom(cell) < 0) return false;
    if (type == 101) return false;
    // Keeps the piece alive to the end of the method, since the list and the grid it is taken from
    // may hold the last references.
    eng::Ref<CandyBlock> keep(piece);
    eraseFrom(g_pDeletedCandys, piece);
    // A piece that already left its grid (hit earlier in the same pass, now
    // breaking or flying) is not hit twice: it would score and count twice.
    if (!board_internal::isRegistered(piece)) return false;

    if (type == 102) {
        if (CandyBlock* bee = getObject(KIND_BEE, cell)) {
            if (!bee->goNewHoneyComb(piece)) deleteCandy(bee, delay, true);
        }
    }
    // Noted before destroy(), because the early return below depends on whether a mask was there
    // when the hit came. A masked piece fires no special and opens no lock.
    const bool masked = hasMask(cell);
    deleteWallAll(cell, 0);
    processWhenDestroyPinata(piece);
    processWhenDestroySplitter(piece);
    // Done before destroy() and the blasts, so a hit that comes back to this piece in a chain
    // stops at the isRegistered() test above. Pieces without m_bCanFall are not taken off the grid
    // here.
    if (piece->m_bCanFall) g_pObjects[CandyBlock::kindOf(type)].removeIf(cell, piece);
    const int special = piece->m_nSpecial;

    board_internal::addScore(piece->destroy(delay));
    if (GameScreenLink* s = gameScreen()) s->startUpdate();

    // Cells cleared during a move are collected for detect_Msg(), which picks the praise by their
    // number. Outside a move they are recorded only while the boss countdown stands at 1.
    if (m_nMoveState > 0) {
        m_arrClearedCells.push_back(cell);
        if (m_nBossCountdown == 1) {
            if (m_nMoveState == 1) m_arrBossCells.erase(std::remove(m_arrBossCells.begin(), m_arrBossCells.end(), cell), m_arrBossCells.end());
            removeChildByTag(500000 + cell);
        }
    } else if (m_nBossCountdown == 1) {
        m_arrClearedCells.push_back(cell);
        m_arrBossCells.erase(std::remove(m_arrBossCells.begin(), m_arrBossCells.end(), cell), m_arrBossCells.end());
        removeChildByTag(500000 + cell);
    }
    if (masked) return true;

    if (withSpecial) {
        if (special == SPECIAL_COLUMN) {
            processRowCandy(cell, type, delay);
        } else if (special == SPECIAL_CROSS) {
            processRowCandy(cell, type, delay);
            processColCandy(cell, type, delay);
        } else if (special == SPECIAL_ROW) {
            processColCandy(cell, type, delay);
        }
    }
    processFishes();
    processLocks(piece->m_nType);
    if (type == 36) processCandles();
    return true;
}

bool GameBoard::checkCakeSuccess(CandyBlock* cake) {
    if (!cake || hasLockBack(cake->m_nIndex) || cellBottom(cake->m_nIndex) < 0) return false;
    deleteCandy(cake, 0.3f, true);
    return true;
}

// A piece is entered once however often it is reported, and isSettled() stays false until
// removeInFlyingCandyToTarget() takes it out.
void GameBoard::addInFlyingCandyToTarget(CandyBlock* piece) {
    if (!piece || listed(m_arrFlyingToTarget, piece)) return;
    m_arrFlyingToTarget.emplace_back(piece);
    if (GameScreenLink* s = gameScreen()) s->playCharacterAnimation("jump");
}

void GameBoard::removeInFlyingCandyToTarget(CandyBlock* piece) { eraseFrom(m_arrFlyingToTarget, piece); }

bool GameBoard::isFlyingCandyToTarget(CandyBlock* piece) const { return listed(m_arrFlyingToTarget, piece); }
