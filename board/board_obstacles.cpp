// GameBoard obstacles and after-move processes: walls (broken from both sides
// or by a blast), lock groups, candles, spreading chocolate, bees, pinatas,
// splitters, rocket pads and rockets, and the step run after every move.

#include <algorithm>
#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "board/obstacles_internal.hpp"
#include "pieces/candy_lock_group.hpp"

using eng::Vec2;

namespace obstacles {

bool isFreePlainCandy(const GameBoard* board, int cell) {
    CandyBlock* p = board ? board->getObject(KIND_CANDY, cell) : nullptr;
    return p && isPlainCandy(p->m_nType) && p->m_nSpecial == 0 && !board->hasMask(cell) &&
           !board->hasLockBack(cell);
}

// A wall belongs to the lower-numbered of its two cells, hence the swap: between 12 and 11 it is
// the right wall of 11. Pass real neighbours only, since the last cell of a row and the first of
// the next also differ by one.
bool wallBetween(const GameBoard* board, int a, int b) {
    if (a > b) std::swap(a, b);
    if (b == a + 1) return board->getObject(KIND_WALL_RIGHT, a) != nullptr;
    if (b == a + BOARD_SIZE) return board->getObject(KIND_WALL_TOP, a) != nullptr;
    return false;
}

eng::Ref<eng::Sprite> thrownPieceSprite(int type) {
    if (CandyBlock::kindOf(type) == KIND_MASK)
        return pieces::spriteOrEmpty("Glacey_res/pic/jewels_common/block_mask_trapped1_s.png");
    return pieces::spriteOrEmpty(pieces::imageOf(type));
}

}  // namespace obstacles

namespace {

// The centre suits sprites anchored in their middle; cellCorner() is for those anchored at (0, 0).
Vec2 cellCentre(int cell) { return Vec2(cellCol(cell) * CELL_SIZE + 64, cellRow(cell) * CELL_SIZE + 64); }
Vec2 cellCorner(int cell) { return Vec2(cellCol(cell) * CELL_SIZE, cellRow(cell) * CELL_SIZE); }

bool listed(const std::vector<eng::Ref<CandyBlock>>& list, const CandyBlock* p) {
    for (auto& q : list)
        if (q.get() == p) return true;
    return false;
}

// Draws one entry at random and takes it out of `pool`.
int drawFrom(std::vector<int>& pool) {
    // The pool must not be empty, as its size is the divisor. Removing the drawn entry means
    // repeated draws give different cells.
    const size_t k = static_cast<size_t>(lrand48()) % pool.size();
    const int v = pool[k];
    pool.erase(pool.begin() + static_cast<long>(k));
    return v;
}

}  // namespace

// m_arrWallCells lists the cells from which the wall still has to be hit. A normal hit strikes off
// one cell, and the wall gives way once the list is empty: with 11 and 12 listed, a clear at 11
// returns false and a later one at 12 breaks it. A direct hit empties the list, so one is enough.
// True means that a stage was broken.
bool GameBoard::deleteWall(CandyBlock* wall, int cell, float delay, bool direct) {
    (void)delay;
    if (!wall) return false;
    if (direct) wall->m_arrWallCells.clear();
    auto& sides = wall->m_arrWallCells;
    sides.erase(std::remove(sides.begin(), sides.end(), cell), sides.end());
    if (!sides.empty()) return false;
    if (!pieces::breakable(wall->m_nType)) return false;
    const bool right = CandyBlock::kindOf(wall->m_nType) == KIND_WALL_RIGHT;
    pieces::runDestroyAnim(wall->m_nType, wall->getRealPosition() + (right ? Vec2(55, 0) : Vec2(0, 55)));
    const int next = pieces::nextOf(wall->m_nType);
    // The next stage reuses the same object in place; 0 means there is none, and the wall leaves
    // its grid and the scene.
    if (next != 0) {
        wall->initWithIndex(next, wall->m_nIndex, 0);
    } else {
        eng::Ref<CandyBlock> keep(wall);
        g_pObjects[CandyBlock::kindOf(wall->m_nType)].removeIf(wall->m_nIndex, wall);
        wall->removeFromParent(true);
    }
    return true;
}

bool GameBoard::deleteWallAll(int cell, float delay) {
    if (cell < 0 || cell >= CELL_COUNT) return false;
    bool any = false;
    const int col = cellCol(cell), row = cellRow(cell);
    // Walls at this cell can be stored with a neighbour: its left wall is the right wall of col -
    // 1, and its lower wall is the top wall of row - 1.
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!onBoard(c, r)) continue;
            if (deleteWall(getObject(KIND_WALL_RIGHT, c, r), cell, delay, false)) any = true;
            if (deleteWall(getObject(KIND_WALL_TOP, c, r), cell, delay, false)) any = true;
        }
    return any;
}

void GameBoard::processLocks(int type) {
    for (size_t i = 0; i < m_arrLockGroups.size();) {
        // The group is still used after the erase, which may drop the last other reference. The
        // index stays put then, because the next group has moved into slot i.
        eng::Ref<CandyLockGroup> group = m_arrLockGroups[i];
        if (group->checkLockBreak(type)) {
            group->lockBreak();
            m_arrLockGroups.erase(m_arrLockGroups.begin() + static_cast<long>(i));
            group->setVisible(false);
        } else {
            ++i;
        }
    }
}

void GameBoard::processCandles() {
    // Blocks of type 37 go only when no type 36 is left, so the one just deleted must already be
    // off the grid when this runs.
    for (auto& [key, p] : g_pObjects[KIND_BLOCK].entries())
        if (p->m_nType == 36) return;
    for (auto& [key, p] : g_pObjects[KIND_BLOCK].entries()) {
        if (p->m_nType != 37) continue;
        // deleteCandy() takes only pieces with this flag off the grid; without it the block would
        // stay registered.
        p->m_bCanFall = true;
        deleteCandy(p.get(), 0.2f, true);
    }
    delay(0.8f);
}

// Spreads at most once per call: the first unlocked chocolate in cell order with a suitable
// neighbour, tried left, up, right, down. The target must be a resting plain candy without lock,
// mask or reservation, and with no wall in between.
bool GameBoard::createCandyBySpreadableChocolate() {
    static const int kOrder[4] = {DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};
    // The walk ends where a spread starts, so the grid does not change under it.
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        CandyBlock* choc = g_pObjects[KIND_BLOCK].get(cell);
        if (!choc || choc->m_nType != CANDY_CHOCOLATE || hasLockBack(cell)) continue;
        for (int dir : kOrder) {
            const int n = getPos(cell, dir);
            if (n < 0 || !cellExists(cellCol(n), cellRow(n)) || isReserved(n)) continue;
            CandyBlock* candy = getObject(KIND_CANDY, n);
            if (!candy || !obstacles::isPlainCandy(candy->m_nType) || CandyBlock::kindOf(candy->m_nType) != KIND_CANDY)
                continue;
            if (candy->m_bMoving || hasLockBack(n) || hasMask(n) || obstacles::wallBetween(this, cell, n)) continue;

            // Keeps other searches off the cell during the 0.6 s flight; replaceCandy() releases
            // it on landing.
            reserve(n);
            auto sprite = pieces::spriteOrEmpty(pieces::imageOf(97));
            sprite->setAnchorPoint(Vec2(0, 0));
            sprite->setPosition(cellCorner(cell));
            addChild(sprite, 10);
            auto landing = obstacles::startLanding(m_nPendingTimers);
            sprite->runAction(eng::sequence(
                eng::spawn(eng::sequence(eng::ScaleTo::create(0.3f, 2.0f), eng::ScaleTo::create(0.3f, 1.0f)),
                           eng::MoveTo::create(0.6f, cellCorner(n))),
                eng::CallFuncN::create([this, landing, n](eng::Node* node) {
                    landing->land();
                    replaceCandy(node, n, 97);
                })));
            delay(1.2f);
            return true;
        }
    }
    return false;
}

// The landing step for chocolate, bee masks and splitter halves. It looks at the cell afresh,
// since the board may have changed during the flight, and releases the reservation first so that
// no early return can leave the cell blocked.
void GameBoard::replaceCandy(eng::Node* sprite, int cell, int type) {
    if (sprite) sprite->removeFromParent(true);
    unreserve(cell);
    const int kind = CandyBlock::kindOf(type);
    if (kind == KIND_MASK) {
        // A mask that is already there grows by a stage: type 48 landing on 49 gives max(48, 50) =
        // 50, and 50 is the top.
        if (CandyBlock* mask = getObject(KIND_MASK, cell))
            mask->initWithIndex(std::min(50, std::max(type, mask->m_nType + 1)), cell, 0);
        else
            createObject(KIND_MASK, type, cell);
        return;
    }
    if (kind != KIND_CANDY && kind != KIND_BLOCK) return;  // thrown pieces are candies, blocks or masks
    CandyBlock* candy = getObject(KIND_CANDY, cell);
    if (!candy) {
        // The cell may have been cleared meanwhile; a block that stands there
        // now is left alone rather than replaced.
        if (!getObject(KIND_BLOCK, cell)) createObject(kind, type, cell);
        return;
    }
    if (obstacles::isSplitter(candy->m_nType)) return;
    if (kind != KIND_CANDY && getObject(kind, cell)) return;
    pieces::runDestroyAnim(candy->m_nType, candy->getRealPosition());
    eng::Ref<CandyBlock> keep(candy);
    if (kind != KIND_CANDY) {
        // The same object moves to the other grid and takes the new type, so keep has to hold it
        // between the two grids.
        g_pObjects[KIND_CANDY].removeIf(cell, candy);
        g_pObjects[kind].set(cell, candy);
        candy->setLocalZOrder(kind);
    }
    candy->initWithIndex(type, cell, 0);
}

void GameBoard::processBeeMakeMaskSurround() {
    static const int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
    // Bees get ready only after a move: while the board waits, skip the snapshot and its heap use.
    if (!g_pObjects[KIND_BEE].any([](const CandyBlock* bee) { return bee->m_bBeeReady; })) return;
    for (auto& [cell, bee] : g_pObjects[KIND_BEE].entries()) {
        if (!bee->m_bBeeReady || cell < 0 || cell >= CELL_COUNT) continue;
        // Cleared before the surroundings are looked at, so a bee without a suitable neighbour
        // uses up its turn too and is not tried again every tick.
        bee->m_bBeeReady = false;
        std::vector<std::pair<int, int>> found;  // (position in the order, cell)
        for (int k = 0; k < 8; ++k) {
            const int c = cellCol(cell) + kAround[k][0], r = cellRow(cell) + kAround[k][1];
            if (!cellExists(c, r)) continue;
            const int n = cellIndex(c, r);
            if (cellConveyor(n) >= 0 || hasMask(n) || hasLockBack(n)) continue;
            CandyBlock* candy = getObject(KIND_CANDY, n);
            if (!candy || candy->m_nType < 1 || candy->m_nType > 24) continue;
            found.emplace_back(k, n);
        }
        if (found.empty()) continue;
        delay(1.9f);
        const Vec2 centre = cellCentre(cell);
        for (auto [k, n] : found) {
            const int dx = kAround[k][0], dy = kAround[k][1];
            // Anchors the mask on the side facing the bee: for a neighbour to the left (d = -1)
            // that is its right edge, placed 64 left of the bee's centre, so the mask grows
            // outwards from the bee's cell.
            auto anchorOf = [](int d) { return d == 0 ? 0.5f : d < 0 ? 1.0f : 0.0f; };
            auto mask = pieces::spriteOrEmpty("Glacey_res/pic/jewels_common/block_mask_trapped1_s.png");
            mask->setAnchorPoint(Vec2(anchorOf(dx), anchorOf(dy)));
            mask->setPosition(centre + Vec2(dx * 64.0f, dy * 64.0f));
            mask->setScale(0);
            addChild(mask, 11);
            // The masks appear 0.2 s apart but land together: k = 0 takes 0 + 0.1 + 1.6 = 1.7 s
            // and k = 7 takes 1.4 + 0.1 + 0.2 = 1.7 s, just inside the 1.9 s of busy time.
            const float wait = 0.2f * static_cast<float>(k);
            auto landing = obstacles::startLanding(m_nPendingTimers);
            mask->runAction(eng::sequence(eng::DelayTime::create(wait),
                                          eng::EaseOut::create(eng::ScaleTo::create(0.1f, 1.0f), 2.0f),
                                          eng::DelayTime::create(std::max(0.0f, 1.9f - wait - 0.3f)),
                                          eng::CallFuncN::create([this, landing, n = n](eng::Node* node) {
                                              landing->land();
                                              replaceCandy(node, n, 48);
                                          })));
        }
    }
}

// Pinatas have three types per colour, and only the last one bursts. Type 63 gives (63 - 58) % 3 =
// 2 and colour 5 / 3 = 1, so it throws candies of type 2; the earlier stages do nothing here.
void GameBoard::processWhenDestroyPinata(CandyBlock* piece) {
    if (!piece || !obstacles::isPinata(piece->m_nType) || (piece->m_nType - 58) % 3 != 2) return;
    const int colour = (piece->m_nType - 58) / 3;
    const int type = colour + 1;
    std::vector<int> targets;
    for (auto& [cell, p] : g_pObjects[KIND_CANDY].entries()) {
        if (cell < 0 || cell >= CELL_COUNT || !obstacles::isPlainCandy(p->m_nType) || p->m_nType == type) continue;
        // Candies already due to be cleared are left out, as a throw at them would be lost.
        if (hasMask(cell) || hasLockBack(cell) || listed(g_pDeletedCandys, p.get())) continue;
        targets.push_back(cell);
    }
    if (targets.empty()) return;
    // With fewer candies than throws, free cells are added as targets. If there are still too few,
    // the loop below ends early, since each target is drawn once.
    if (static_cast<int>(targets.size()) < piece->m_nBurstCount) {
        for (int cell = 0; cell < CELL_COUNT; ++cell) {
            if (!cellExists(cellCol(cell), cellRow(cell))) continue;
            if (getObject(KIND_CANDY, cell) || getObject(KIND_BLOCK, cell) || hasMask(cell) || hasLockBack(cell))
                continue;
            targets.push_back(cell);
        }
    }
    const Vec2 from = piece->getRealPosition();
    for (int i = 0; i < piece->m_nBurstCount && !targets.empty(); ++i) {
        const int cell = drawFrom(targets);
        auto sprite = pieces::spriteOrEmpty(pieces::imageOf(type));
        sprite->setPosition(from);
        sprite->setScale(2.0f);
        addChild(sprite, 100, 100 + i);
        auto landing = obstacles::startLanding(m_nPendingTimers);
        sprite->runAction(eng::sequence(
            eng::spawn(eng::MoveTo::create(0.8f, cellCentre(cell)), eng::ScaleTo::create(0.8f, 0.5f),
                       eng::sequence(eng::RotateTo::create(0.4f, 180.0f), eng::RotateTo::create(0.4f, 360.0f))),
            eng::Hide::create(), eng::CallFuncN::create([this, landing, cell, type](eng::Node* node) {
                landing->land();
                createReplaceCandyWithPinata(node, cell, type);
            })));
    }
    delay(1.5f);
}

// Pinata throws do not reserve their cells, so the landing decides by what is there now: an empty
// cell gets a new candy, a piece of type 1 to 6 is changed in place, and anything else stays as it
// is.
void GameBoard::createReplaceCandyWithPinata(eng::Node* sprite, int cell, int type) {
    if (sprite) sprite->removeFromParent(true);
    CandyBlock* candy = getObject(KIND_CANDY, cell);
    if (!candy) {
        // A block (chocolate, say) that took the cell meanwhile stays.
        if (getObject(KIND_BLOCK, cell) || !cellExists(cellCol(cell), cellRow(cell))) return;
        if (CandyBlock* made = createObject(KIND_CANDY, type, cell)) pieces::runCreateAnim(made->getRealPosition());
    } else if (candy->m_nType >= 1 && candy->m_nType <= 6) {
        pieces::runDestroyAnim(candy->m_nType, candy->getRealPosition());
        pieces::runCreateAnim(candy->getRealPosition());
        candy->initWithIndex(type, cell, 0);
    }
}

// A 96 splits into two pieces of type 95, and a 95 into two of type 94, which does not split
// again.
void GameBoard::processWhenDestroySplitter(CandyBlock* piece) {
    if (!piece || (piece->m_nType != 95 && piece->m_nType != 96)) return;
    const int half = piece->m_nType - 1;
    const std::vector<int>& list = m_arrTargets[piece->m_nType == 95 ? 1 : 2];
    const Vec2 from = cellCorner(piece->m_nIndex);
    for (int i = 0; i < 2; ++i) {
        // The target list is tried first, then the whole board. Reserving at once makes the second
        // half choose another cell, because the search skips reserved ones. A half that finds no
        // cell is dropped.
        int target = list.empty() ? -1 : getTargetPosBySplitter(&list, piece);
        if (target < 0) target = getTargetPosBySplitter(nullptr, piece);
        if (target < 0) continue;
        reserve(target);
        auto sprite = pieces::spriteOrEmpty(pieces::imageOf(half));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(from);
        addChild(sprite, 12);
        const Vec2 to = cellCorner(target);
        const Vec2 top = (from + to) / 2.0f + Vec2(0, 150);
        auto landing = obstacles::startLanding(m_nPendingTimers);
        sprite->runAction(eng::sequence(
            eng::EaseInOut::create(eng::BezierTo::create(0.8f, eng::BezierConfig{top, top, to}), 1.5f),
            eng::CallFuncN::create([this, landing, target, half](eng::Node* node) {
                landing->land();
                replaceCandy(node, target, half);
            })));
    }
    delay(0.8f);
}

// Null cells means the whole board. Otherwise each group of four is first column, first row, last
// column, last row, ends included: 0, 0, 2, 3 covers three columns and four rows. Cells that are
// empty or hold a resting plain candy qualify; -1 means none did.
int GameBoard::getTargetPosBySplitter(const std::vector<int>* cells, CandyBlock* splitter) {
    std::vector<int> candidates;
    for (int cell = 0; cell < CELL_COUNT; ++cell) {
        const int col = cellCol(cell), row = cellRow(cell);
        if ((splitter && cell == splitter->m_nIndex) || !cellExists(col, row)) continue;
        if (isReserved(cell) || hasLockBack(cell)) continue;
        if (cells) {
            bool inside = false;
            // Rectangles of four integers; an incomplete last group is ignored.
            for (size_t k = 0; k + 3 < cells->size() && !inside; k += 4)
                inside = col >= (*cells)[k] && row >= (*cells)[k + 1] && col <= (*cells)[k + 2] &&
                         row <= (*cells)[k + 3];
            if (!inside) continue;
        }
        CandyBlock* candy = getObject(KIND_CANDY, cell);
        const bool empty = !candy && !getObject(KIND_BLOCK, cell);
        const bool plain = candy && obstacles::isPlainCandy(candy->m_nType) && !candy->m_bMoving && !hasMask(cell);
        if (empty || plain) candidates.push_back(cell);
    }
    return candidates.empty() ? -1 : drawFrom(candidates);
}

void GameBoard::processThreeRocketCandies() {
    // Runs on every idle tick: without a charged pad, with an empty one, or
    // while charged pads already wait to empty (they must not fire the
    // launchers again) there is nothing to do, and no snapshot to make.
    constexpr int TAG_PAD_RESET = 9901;
    const ObjectGrid& blocks = g_pObjects[KIND_BLOCK];
    bool anyCharged = false;
    // A single uncharged pad is enough to hold the launch back, so the launchers fire only when
    // the pads are charged together.
    const bool notNow = blocks.any([&](const CandyBlock* p) {
        if (p->m_nType == CANDY_ROCKET_PAD) return true;
        if (p->m_nType != CANDY_ROCKET_PAD_CHARGED) return false;
        anyCharged = true;
        return p->getActionByTag(TAG_PAD_RESET) != nullptr;
    });
    if (notNow || !anyCharged) return;
    std::vector<eng::Ref<CandyBlock>> launchers, charged;
    for (auto& [key, p] : blocks.entries()) {
        if (p->m_nType == CANDY_ROCKET_LAUNCHER && !hasLockBack(key) && !hasMask(key)) launchers.push_back(p);
        if (p->m_nType == CANDY_ROCKET_PAD_CHARGED) charged.push_back(p);
    }
    for (auto& l : launchers) l->runCandyRocketActInRocketPad();
    for (auto& pad : charged) {
        auto reset = eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([q = pad.get()] {
                                               q->initWithIndex(99, q->m_nIndex, 0);
                                           }));
        // The check at the top looks for this tag, so the launchers do not fire again during the 3
        // s until the pads go back to type 99.
        reset->setTag(TAG_PAD_RESET);
        pad->runAction(reset);
    }
}

void GameBoard::processRocketCandies() {
    // Type 29 is what a square earns in deleteEquals(). It goes off without a further match, on a
    // quiet tick once it has stopped moving.
    if (!g_pObjects[KIND_CANDY].any([](const CandyBlock* p) { return p->m_nType == 29 && !p->m_bMoving; })) return;
    for (auto& [key, p] : g_pObjects[KIND_CANDY].entries()) {
        if (p->m_nType == 29 && !p->m_bMoving && key >= 0 && key < CELL_COUNT) p->runCandyRocketAct();
    }
}

// Runs chocolate, conveyor and boss in that order, each allowing for the time the earlier ones
// asked for. A move that set m_bChocolateHit skips one spread.
void GameBoard::processAfterOneMove() {
    if (m_bChocolateHit)
        m_bChocolateHit = false;
    else
        createCandyBySpreadableChocolate();
    // onTick() lets the delay run below zero; the test for exactly 0 further down needs it
    // clamped.
    if (m_dDelay < 0) m_dDelay = 0;
    // Aims just inside the end of the busy time, before a tick can find the board quiet: after a
    // spread that is 1.2 - 0.02 = 1.18 s.
    const double t = m_dDelay - 0.02;
    if (t <= 0)
        processConveyor();
    else
        runAfter(static_cast<float>(t), [this] { processConveyor(); });
    if (m_nBossPeriod >= 1) {
        if (m_dDelay == 0 && !isExistsConveyor())
            processSnowBoss();
        else
            runAfter(0.5f, [this] { processSnowBoss(); });
    }
}
