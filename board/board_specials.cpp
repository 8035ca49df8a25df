// GameBoard special candies: row and column blasts (stopped by walls), the
// colour wipe and its beams, the mass explosion of converted specials, every
// combination of two swapped specials, and the wipes fired in the bonus phase.

#include <algorithm>
#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

using eng::Vec2;

namespace {

// Folds a special's type back to its plain colour 1..6, three specials to a colour: 7, 8 and 9
// give 1, and 24 gives (24 - 7) / 3 + 1 = 6. Types outside 7..24 come back unchanged, so a colour
// wipe (30) matches none of the six colours.
int colourKey(int type) { return type >= 7 && type <= 24 ? (type - 7) / 3 + 1 : type; }

// Colour counted from 0 of a plain or special candy.
int colourIndex(int type) {
    // The result feeds the type formulas in processSpecialCandy: with index c, 1 + c is the plain
    // candy and 7 + 3c to 9 + 3c are its specials. Type 11 gives 1, hence plain 2 and specials 10
    // to 12. A type outside both ranges falls back to 0.
    if (type >= 1 && type <= 6) return type - 1;
    if (type >= 7 && type <= 24) return (type - 7) / 3;
    return 0;
}

// Half a cell is 64, so index 12 (column 1, row 1) gives (192, 192).
Vec2 centreOf(int index) {
    return Vec2(cellCol(index) * CELL_SIZE + 64, cellRow(index) * CELL_SIZE + 64);
}

bool contains(const std::vector<eng::Ref<CandyBlock>>& list, const CandyBlock* piece) {
    return std::any_of(list.begin(), list.end(), [piece](const eng::Ref<CandyBlock>& p) { return p.get() == piece; });
}

}  // namespace

// A line blast from `index`: each half walks away from it along the row
// (`alongRow`) or the column, hitting every piece it may, until a wall between
// two cells takes the blast. Colour wipes in the line go off after the walk.
void GameBoard::blastLine(int index, int type, float delay, bool alongRow) {
    const int col = cellCol(index), row = cellRow(index);
    const int wallKind = alongRow ? KIND_WALL_RIGHT : KIND_WALL_TOP;
    // Held for the whole blast, so the comparison below can leave out the candy the blast started
    // from.
    eng::Ref<CandyBlock> origin(getObject(KIND_CANDY, index));
    std::vector<eng::Ref<CandyBlock>> wipes, hit;
    Vec2 ends[2] = {centreOf(index), centreOf(index)};
    for (int side = 0; side < 2; ++side) {
        const int step = side == 0 ? -1 : 1;
        // Both halves start on the blast's own cell, so it is visited twice; `hit` stops a piece
        // there from being struck a second time. The piece is dealt with before the wall check, so
        // the cell in front of a wall is still hit.
        for (int i = alongRow ? col : row; i >= 0 && i < BOARD_SIZE; i += step) {
            const int cell = alongRow ? cellIndex(i, row) : cellIndex(col, i);
            CandyBlock* p = getObject(KIND_CANDY, cell);
            if (!p) p = getObject(KIND_BLOCK, cell);
            if (p && p != origin.get() && !contains(hit, p) && p->isAvailableBrokenByRowCol()) {
                hit.emplace_back(p);
                ends[side] = centreOf(cell);
                // Setting off a wipe here would change the board in the middle of the walk, so it
                // is only noted and fired once both halves are done.
                if (p->m_nType == 30) {
                    if (!contains(wipes, p)) wipes.emplace_back(p);
                } else {
                    deleteCandy(p, delay, true);
                }
            }
            // The wall between this cell and the next one in the walk: a right
            // (or top) wall of the cell itself going up, of the previous cell going down.
            const int wallCell = side == 1 ? cell : i == 0 ? -1 : cell - (alongRow ? 1 : BOARD_SIZE);
            // Only the downward or leftward half at its last cell gets here. Without the -1, cell
            // 11 (column 0, row 1) would look at cell 10, the far end of the row below.
            if (wallCell < 0) continue;
            if (CandyBlock* wall = getObject(wallKind, wallCell)) {
                // The beam stops on the shared edge of the two cells, not at a cell centre: a
                // right wall on column 3 gives x = 3 * 128 + 128 = 512.
                ends[side] = alongRow ? Vec2(cellCol(wallCell) * CELL_SIZE + 128, row * CELL_SIZE + 64)
                                      : Vec2(col * CELL_SIZE + 64, cellRow(wallCell) * CELL_SIZE + 128);
                deleteWall(wall, 0, delay, true);
                break;
            }
            deleteWallAll(cell, 0);
        }
    }
    for (auto& w : wipes) processFiveCandy(w.get(), type, 0, -1);
    board_internal::playEffect(board_internal::EFFECT_BLAST_COL, m_fTime);
    board_internal::runAnimRow(centreOf(index), ends[0], ends[1]);
    // `this->` is needed because the parameter `delay` hides the member function of that name.
    this->delay(0.2f);
}

// The historic names: a "col" candy clears its row, a "row" candy its column.
void GameBoard::processColCandy(int index, int type, float delay) { blastLine(index, type, delay, true); }

void GameBoard::processRowCandy(int index, int type, float delay) { blastLine(index, type, delay, false); }

// Gathers every candy of the given colour, plain or special, and sends a beam to each; the beam's
// callback passes the target to processCandiesByFiveCandy. `special` is the swapped partner's
// state: below 1 the targets are cleared, otherwise plain ones are turned into specials and
// explodeRowColCandies sets them off together.
void GameBoard::processFiveCandy(CandyBlock* wipe, int colourType, int special, int cell, bool) {
    if (!wipe) return;
    eng::Ref<CandyBlock> keepWipe(wipe);
    // cell -1: the wipe was set off by a blast or the bonus, with no partner.
    eng::Ref<CandyBlock> partner(cell >= 0 ? getObject(KIND_CANDY, cell) : nullptr);
    board_internal::playEffect(board_internal::EFFECT_COLOR_WIPE, -1);
    auto& list = wipeTargets();
    // The list is a board member shared with explodeRowColCandies, so each wipe starts it afresh.
    list.clear();
    if (colourType >= 1 && colourType <= 6) special = 0;

    const int key = colourKey(colourType);
    for (auto& [k, p] : g_pObjects[KIND_CANDY].entries()) {
        if (k < 0 || k >= CELL_COUNT) continue;
        // Reserved cells already have a beam on the way, so a second wipe does not aim at them.
        // The mark set below is lifted in processCandiesByFiveCandy.
        if (colourKey(p->m_nType) != key || hasLockBack(p->m_nIndex) || isReserved(p->m_nIndex)) continue;
        reserve(p->m_nIndex);
        // The callback captures these references by value, which keeps both pieces alive for as
        // long as it exists, even if they leave the grid first.
        eng::Ref<CandyBlock> target = p;
        eng::Ref<CandyBlock> w(wipe);
        board_internal::runWipeBeam(this, wipe->getRealPosition(), p->getRealPosition(),
                                    [this, target, w, special] { processCandiesByFiveCandy(target.get(), w.get(), special); });
        list.push_back(p);
    }
    // The partner has the wiped colour, so the loop misses it only when its cell is locked or
    // reserved. It is then listed without a beam and still counts in the mass explosion.
    if (partner && !contains(list, partner.get())) list.push_back(partner);

    // With no target there is no callback to remove the wipe, so it is deleted here.
    if (list.empty()) {
        deleteCandy(wipe, 0, true);
        delay(0.5f);
    } else if (special < 1) {
        delay(1.4f);
    } else {
        // The explosion waits for the beams to convert their targets, and the 2.2 s delay outlasts
        // this 1.5 s timer.
        runAfter(1.5f, [this] { explodeRowColCandies(); });
        delay(2.2f);
    }
}

void GameBoard::processCandiesByFiveCandy(CandyBlock* target, CandyBlock* wipe, int special) {
    // The target may have been removed by something else before its beam arrived.
    if (!target || !g_pObjects[KIND_CANDY].contains(target)) return;
    eng::Ref<CandyBlock> keep(target);
    unreserve(target->m_nIndex);
    // Every beam of a wipe carries the same wipe, so the grid check skips it once it is gone.
    if (wipe && g_pObjects[KIND_CANDY].contains(wipe)) deleteCandy(wipe, 0, true);
    const int t = target->m_nType;
    if (special == SPECIAL_ROW || special == SPECIAL_COLUMN) {
        // Picks one of the colour's two line specials at random, whichever kind the partner was:
        // plain 2 becomes 10 or 11. Candies that are already special keep their type.
        if (t >= 1 && t <= 6) target->initWithIndex(3 * t + 4 + static_cast<int>(lrand48() & 1), target->m_nIndex, 0);
    } else if (special == SPECIAL_CROSS) {
        // The third special of the colour: plain 2 becomes 12.
        if (t >= 1 && t <= 6) target->initWithIndex(3 * t + 6, target->m_nIndex, 0);
    } else {
        deleteCandy(target, 0, true);
        const int c = cellCol(target->m_nIndex), r = cellRow(target->m_nIndex);
        static const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        // Clearing a target also hits its four direct neighbours, blocks as well as candies, where
        // isBreakable allows it. The lookup by column and row returns null off the board, so edge
        // cells need no check.
        for (const auto& a : around) {
            for (int kind : {static_cast<int>(KIND_BLOCK), static_cast<int>(KIND_CANDY)}) {
                CandyBlock* n = getObject(kind, c + a[0], r + a[1]);
                if (n && isBreakable(n, target)) deleteCandy(n, 0, true);
            }
        }
    }
}

// Works in two passes: first it collects what every listed special's lines cover, then it deletes.
// A piece where two lines cross is therefore taken once, and early deletions cannot change what
// later lines find.
void GameBoard::explodeRowColCandies() {
    auto list = wipeTargets();  // a copy: deleting pieces may set off new wipes
    if (list.empty()) return;
    std::vector<int> doneCols, doneRows;
    std::vector<eng::Ref<CandyBlock>> collected;
    std::vector<std::pair<eng::Ref<CandyBlock>, int>> wipes;
    struct Line {
        Vec2 from, first, last;
    };
    std::vector<Line> lines;
    auto collectLine = [&](CandyBlock* source, bool column) {
        const int fixed = column ? cellCol(source->m_nIndex) : cellRow(source->m_nIndex);
        // All three points start at the source, so a line that hits nothing stays a single point.
        Line line{source->getRealPosition(), source->getRealPosition(), source->getRealPosition()};
        bool any = false;
        for (int i = 0; i < BOARD_SIZE; ++i) {
            const int cell = column ? cellIndex(fixed, i) : cellIndex(i, fixed);
            CandyBlock* p = getObject(KIND_CANDY, cell);
            if (!p) p = getObject(KIND_BLOCK, cell);
            // Unlike in blastLine, walls do not stop the line: all 11 cells are visited and their
            // walls hit, even where no piece stands.
            deleteWallAll(cell, 0);
            if (!p || !p->isAvailableBrokenByRowCol() || contains(collected, p)) continue;
            if (!any) line.first = centreOf(cell);
            line.last = centreOf(cell);
            any = true;
            if (p->m_nType == 30) {
                bool known = std::any_of(wipes.begin(), wipes.end(), [p](auto& w) { return w.first.get() == p; });
                // A wipe reached by several lines keeps the type of the first source that found
                // it, and so wipes that colour.
                if (!known) wipes.emplace_back(eng::Ref<CandyBlock>(p), source->m_nType);
            } else {
                collected.emplace_back(p);
            }
        }
        lines.push_back(line);
    };
    for (auto& p : list) {
        const int s = p->m_nSpecial;
        if (s == 0) continue;
        const int col = cellCol(p->m_nIndex), row = cellRow(p->m_nIndex);
        // Each column and row is swept once, however many specials share it: two column candies in
        // column 4 make one pass. A cross takes part in both checks.
        if ((s == SPECIAL_COLUMN || s == SPECIAL_CROSS) &&
            std::find(doneCols.begin(), doneCols.end(), col) == doneCols.end()) {
            doneCols.push_back(col);
            collectLine(p.get(), true);
        }
        if ((s == SPECIAL_ROW || s == SPECIAL_CROSS) &&
            std::find(doneRows.begin(), doneRows.end(), row) == doneRows.end()) {
            doneRows.push_back(row);
            collectLine(p.get(), false);
        }
    }
    for (auto& p : collected)
        if (p->isAvailableBrokenByRowCol()) deleteCandy(p.get(), 0.1f, false);
    for (auto& [w, type] : wipes) processFiveCandy(w.get(), type, 0, -1);
    board_internal::playEffect(board_internal::EFFECT_BLAST_COL, m_fTime);
    for (auto& line : lines) board_internal::runAnimRow(line.from, line.first, line.last);
}

// Resolves a swap of two specials, or of a wipe with a candy, by the pair of states in either
// order. A pair that fits no case is left untouched.
void GameBoard::processSpecialCandy(CandyBlock* moved, CandyBlock* other) {
    if (!moved || !other) return;
    eng::Ref<CandyBlock> keepA(moved), keepB(other);
    // States, colours and the centre cell are read up front, because initWithIndex and deleteCandy
    // below alter the pieces.
    const int sm = moved->m_nSpecial, so = other->m_nSpecial;
    auto lineKind = [](int s) { return s == SPECIAL_ROW || s == SPECIAL_COLUMN; };
    auto pair = [&](int x, int y) { return (sm == x && so == y) || (sm == y && so == x); };
    const int cm = colourIndex(moved->m_nType), co = colourIndex(other->m_nType);
    const int at = moved->m_nIndex;

    if (lineKind(sm) && lineKind(so)) {
        // Two line candies act as one cross: the moved piece takes its colour's cross type and the
        // other turns plain. Colour index 1 gives 12 for the moved piece, or 2 for the other.
        moved->initWithIndex(9 + 3 * cm, moved->m_nIndex, 0);
        other->initWithIndex(1 + co, other->m_nIndex, 0);
        deleteCandy(moved, 0, true);
        deleteCandy(other, 0, true);
        delay(0.5f);
        return;
    }
    if (pair(SPECIAL_ROW, SPECIAL_CROSS)) {
        // Blasts the rows next to the centre before the pair itself is deleted: from cell 60 these
        // start at 49 and 71. A negative getPos means there is no such neighbour, as at the
        // board's edge.
        for (int dir : {DIR_DOWN, DIR_UP}) {
            int cell = getPos(at, dir);
            if (cell >= 0) processColCandy(cell, other->m_nType, 0);
        }
        moved->initWithIndex(9 + 3 * cm, moved->m_nIndex, 0);
        other->initWithIndex(7 + 3 * co, other->m_nIndex, 0);
        deleteCandy(moved, 0, true);
        deleteCandy(other, 0, true);
        return;
    }
    if (pair(SPECIAL_COLUMN, SPECIAL_CROSS)) {
        // The same with columns: from cell 60 the blasts start at 59 and 61.
        for (int dir : {DIR_LEFT, DIR_RIGHT}) {
            int cell = getPos(at, dir);
            if (cell >= 0) processRowCandy(cell, other->m_nType, 0);
        }
        moved->initWithIndex(9 + 3 * cm, moved->m_nIndex, 0);
        other->initWithIndex(8 + 3 * co, other->m_nIndex, 0);
        deleteCandy(moved, 0, true);
        deleteCandy(other, 0, true);
        return;
    }
    if (sm == SPECIAL_CROSS && so == SPECIAL_CROSS) {
        // Two crosses blast both neighbouring rows and both neighbouring columns; the moved cross
        // is deleted last.
        for (int dir : {DIR_DOWN, DIR_UP}) {
            int cell = getPos(at, dir);
            if (cell >= 0) processColCandy(cell, moved->m_nType, 0);
        }
        for (int dir : {DIR_LEFT, DIR_RIGHT}) {
            int cell = getPos(at, dir);
            if (cell >= 0) processRowCandy(cell, other->m_nType, 0);
        }
        deleteCandy(moved, 0, true);
        return;
    }
    if (moved->m_nType == 30 && other->m_nType == 30) {
        deleteCandy(moved, 0, true);
        deleteCandy(other, 0, true);
        for (int i = 0; i < CELL_COUNT; ++i) {
            // Looked up afresh for each cell, so a piece already removed by an earlier deletion is
            // not deleted twice. A candy hides a block in the same cell, and locked cells are
            // spared.
            CandyBlock* p = getObject(KIND_CANDY, i);
            if (!p) p = getObject(KIND_BLOCK, i);
            if (p && !hasLockBack(i)) deleteCandy(p, 0, true);
        }
        delay(1.0f);
        return;
    }
    auto candy = [](int t) { return t >= 1 && t <= 24; };
    // The wipe may be either of the two pieces; the partner's colour, state and cell go along, so
    // a special partner leads to the mass explosion.
    if (moved->m_nType == 30 && candy(other->m_nType))
        processFiveCandy(moved, other->m_nType, other->m_nSpecial, other->m_nIndex);
    else if (other->m_nType == 30 && candy(moved->m_nType))
        processFiveCandy(other, moved->m_nType, moved->m_nSpecial, moved->m_nIndex);
}

// Only the show for two swapped wipes: they slide together and grow, then rings spread from the
// midpoint. No piece is deleted here; processSpecialCandy does that.
void GameBoard::processSwapColorWipeAndColorWipe(CandyBlock* a, CandyBlock* b) {
    if (!a || !b) return;
    Vec2 ca = a->getRealPosition(), cb = b->getRealPosition();
    Vec2 mid = (ca + cb) / 2.0f;
    for (CandyBlock* w : {a, b}) {
        w->setLocalZOrder(10000);
        w->setAnchorPoint(Vec2(0.5f, 0.5f));
        w->setPosition(w->getRealPosition());
        w->runAction(eng::Spawn::create(eng::MoveTo::create(0.8f, mid), eng::ScaleTo::create(0.8f, 2.0f)));
    }
    for (int k = 0; k < 5; ++k) {
        auto ring = board_internal::spriteOrEmpty("Glacey_res/pic/effect/ring_colorwipe.png");
        ring->setBlendFunc(eng::BlendFunc{eng::BlendFactor::SrcColor, eng::BlendFactor::SrcAlpha});
        ring->setPosition(mid);
        ring->setScale(0);
        addChild(ring, 10000);
        // Rings start 0.2 s apart, the first at 1.1 s, after the wipes meet at 0.8 s. The last
        // starts at 1.9 s and ends at 2.4 s, just inside the 2.5 s delay below; each then removes
        // itself.
        ring->runAction(eng::Sequence::create(eng::DelayTime::create(1.1f + 0.2f * k), eng::ScaleTo::create(0.5f, 3.0f),
                                              eng::RemoveSelf::create()));
    }
    delay(2.5f);
}

// Fires the wipes left on the board without a swap. Each takes the colour of its first plain
// neighbour, tried left, up, right, down; one with no plain neighbour stays as it is.
void GameBoard::processFiveCandyWhenGettingBonus() {
    for (auto& [key, wipe] : g_pObjects[KIND_CANDY].entries()) {
        if (wipe->m_nType != 30 || key < 0 || key >= CELL_COUNT) continue;
        for (int dir : {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN}) {
            int cell = getPos(wipe->m_nIndex, dir);
            CandyBlock* n = cell >= 0 ? getObject(KIND_CANDY, cell) : nullptr;
            if (n && n->m_nType >= 1 && n->m_nType <= 6) {
                processFiveCandy(wipe.get(), n->m_nType, 0, -1);
                break;
            }
        }
    }
}
