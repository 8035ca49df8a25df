// GameBoard obstacles and after-move processes: walls (broken from both sides
// or by a blast), lock groups, candles, rocket pads and rockets, and the step
// run after every move. The rules of chocolate, bees, pinatas and splitters
// are hooks here that do nothing yet; deleteCandy and the loop already call them.

#include <algorithm>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "pieces/candy_lock_group.hpp"

using eng::Vec2;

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
    for (auto& [key, p] : g_pObjects[KIND_BLOCK].entries())
        if (p->m_nType == 36) return;
    for (auto& [key, p] : g_pObjects[KIND_BLOCK].entries()) {
        if (p->m_nType != 37) continue;
        p->m_bCanFall = true;
        deleteCandy(p.get(), 0.2f, true);
    }
    delay(0.8f);
}

// Spreading chocolate: left to the obstacles work; no spread yet.
bool GameBoard::createCandyBySpreadableChocolate() { return false; }

void GameBoard::replaceCandy(eng::Node* sprite, int cell, int type) {
    if (sprite) sprite->removeFromParent(true);
    unreserve(cell);
    const int kind = CandyBlock::kindOf(type);
    if (kind == KIND_MASK) {
        if (CandyBlock* mask = getObject(KIND_MASK, cell))
            mask->initWithIndex(std::min(50, std::max(type, mask->m_nType + 1)), cell, 0);
        else
            createObject(KIND_MASK, type, cell);
        return;
    }
    CandyBlock* candy = getObject(KIND_CANDY, cell);
    if (!candy) {
        createObject(kind, type, cell);
        return;
    }
    if (candy->m_nType >= 94 && candy->m_nType <= 96) return;
    pieces::runDestroyAnim(candy->m_nType, candy->getRealPosition());
    eng::Ref<CandyBlock> keep(candy);
    if (kind != KIND_CANDY) {
        g_pObjects[KIND_CANDY].removeIf(cell, candy);
        g_pObjects[kind].set(cell, candy);
    }
    candy->initWithIndex(type, cell, 0);
}

// Bees trapping their neighbours: hook for the obstacles work.
void GameBoard::processBeeMakeMaskSurround() {
    for (auto& [key, bee] : g_pObjects[KIND_BEE].entries()) bee->m_bBeeReady = false;
}

// Pinata bursts: hook for the obstacles work.
void GameBoard::processWhenDestroyPinata(CandyBlock* piece) { (void)piece; }

void GameBoard::createReplaceCandyWithPinata(eng::Node* sprite, int cell, int type) {
    if (sprite) sprite->removeFromParent(true);
    CandyBlock* candy = getObject(KIND_CANDY, cell);
    if (!candy) {
        if (CandyBlock* made = createObject(KIND_CANDY, type, cell)) pieces::runCreateAnim(made->getRealPosition());
    } else if (candy->m_nType >= 1 && candy->m_nType <= 6) {
        pieces::runDestroyAnim(candy->m_nType, candy->getRealPosition());
        pieces::runCreateAnim(candy->getRealPosition());
        candy->initWithIndex(type, cell, 0);
    }
}

// Splitters throwing their halves: hook for the obstacles work.
void GameBoard::processWhenDestroySplitter(CandyBlock* piece) { (void)piece; }

int GameBoard::getTargetPosBySplitter(const std::vector<int>* cells, CandyBlock* splitter) {
    (void)cells;
    (void)splitter;
    return -1;
}

void GameBoard::processThreeRocketCandies() {
    std::vector<eng::Ref<CandyBlock>> launchers, charged;
    bool emptyPad = false;
    for (auto& [key, p] : g_pObjects[KIND_BLOCK].entries()) {
        if (p->m_nType == 101 && !hasLockBack(key) && !hasMask(key)) launchers.push_back(p);
        if (p->m_nType == 99) emptyPad = true;
        if (p->m_nType == 100) charged.push_back(p);
    }
    if (charged.empty() || emptyPad) return;
    for (auto& l : launchers) l->runCandyRocketActInRocketPad();
    for (auto& pad : charged) {
        pad->runAction(eng::Sequence::create(eng::DelayTime::create(3.0f), eng::CallFunc::create([q = pad.get()] {
                                                 q->initWithIndex(99, q->m_nIndex, 0);
                                             })));
    }
}

void GameBoard::processRocketCandies() {
    for (auto& [key, p] : g_pObjects[KIND_CANDY].entries()) {
        if (p->m_nType == 29 && !p->m_bMoving && key >= 0 && key < CELL_COUNT) p->runCandyRocketAct();
    }
}

void GameBoard::processAfterOneMove() {
    if (m_bChocolateHit)
        m_bChocolateHit = false;
    else
        createCandyBySpreadableChocolate();
    if (m_dDelay < 0) m_dDelay = 0;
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
