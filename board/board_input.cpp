// GameBoard swap input: the touch path (select, drag of 30 units, swap) and
// canSwapCandy, which decides whether and how two neighbours may exchange.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"

using eng::Vec2;

void GameBoard::onTouchesBegan(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchBeganAt(convertToNodeSpace(touches.front()->getLocation()));
}

void GameBoard::onTouchesMoved(const std::vector<eng::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    touchMovedAt(convertToNodeSpace(touches.front()->getLocation()));
}

void GameBoard::onTouchesEnded(const std::vector<eng::Touch*>& touches) {
    (void)touches;
    touchEndedAt();
}

void GameBoard::touchBeganAt(Vec2 location) {
    stopHint();
    GameScreenLink* screen = gameScreen();
    if (board_internal::gameOver() || isRunning() || m_fTouchDelay > 0 ||
        (screen && screen->gameState() != 1)) {
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        return;
    }
    m_ptTouchStart = location;
    m_pSelected = nullptr;
    m_pTarget = nullptr;
    CandyBlock* hit = nullptr;
    for (auto& [key, piece] : g_pObjects[KIND_CANDY].entries()) {
        if (piece->getBoundingBox().containsPoint(location)) {
            hit = piece.get();
            break;
        }
    }
    if (!hit || hit->getNumberOfRunningActions() > 0) return;
    m_pSelected = eng::Ref<CandyBlock>(hit);
    if (m_pHintRect) {
        m_pHintRect->setPosition(hit->getRealPosition());
        m_pHintRect->setVisible(true);
    }
    board_internal::playEffect(board_internal::EFFECT_BLOCK_SELECT, -1);
}

void GameBoard::touchMovedAt(Vec2 location) {
    if (!m_pSelected || isRunning()) return;
    int dx = static_cast<int>(location.x - m_ptTouchStart.x);
    int dy = static_cast<int>(location.y - m_ptTouchStart.y);
    if (std::abs(dx) <= 29 && std::abs(dy) <= 29) return;
    int dir;
    if (std::abs(dx) > std::abs(dy))
        dir = dx > 0 ? DIR_RIGHT : DIR_LEFT;
    else if (std::abs(dy) > std::abs(dx))
        dir = dy > 0 ? DIR_UP : DIR_DOWN;
    else {
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        return;
    }
    int targetCell = getPos(m_pSelected->m_nIndex, dir);
    CandyBlock* target = targetCell >= 0 ? getObject(KIND_CANDY, targetCell) : nullptr;
    if (!target) return;
    if (target->m_bMoving) {
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        return;
    }
    m_pTarget = eng::Ref<CandyBlock>(target);
    if (m_pHintRect) m_pHintRect->setVisible(false);
    removeChildByTag(100);
    removeChildByTag(101);
    m_arrClearedCells.clear();

    const int r = canSwapCandy(m_pSelected->m_nIndex, dir);
    m_nLastSwapResult = r;
    if (r == SWAP_REFUSED) return;
    if (r == SWAP_NO_MATCH) {
        m_pSelected->swapAndSwap(m_pTarget.get());
        delay(0.3f);
        return;
    }
    if (r == SWAP_MATCH_AT_TARGET) {
        m_pSelected->swap(m_pTarget.get());
    } else if (r == SWAP_MATCH_AT_SOURCE) {
        std::swap(m_pSelected, m_pTarget);
        m_pSelected->swap(m_pTarget.get());
    } else {
        m_pSelected->swap(m_pTarget.get());
        eng::Ref<CandyBlock> a = m_pSelected, b = m_pTarget;
        if (a->m_nType == 30 && b->m_nType == 30) {
            runAfter(0.5f, [this, a, b] { processSwapColorWipeAndColorWipe(a.get(), b.get()); });
            runAfter(2.5f, [this, a, b] { processSpecialCandy(a.get(), b.get()); });
            delay(3.5f);
        } else {
            runAfter(0.3f, [this, a, b] { processSpecialCandy(a.get(), b.get()); });
        }
        delay(0.5f);
    }
    if (GameScreenLink* s = gameScreen()) s->decreaseMoves();
    m_nMoveState = MOVE_STATE_PLAYER;
    m_nFutileReshuffles = 0;
    m_nCombo = 0;
}

void GameBoard::touchEndedAt() { m_ptTouchStart = Vec2(0, 0); }

bool GameBoard::delayTouching(float seconds) {
    if (seconds > m_fTouchDelay) {
        m_fTouchDelay = seconds;
        return true;
    }
    return false;
}

int GameBoard::canSwapCandy(int index, int dir) {
    CandyBlock* a = getObject(KIND_CANDY, index);
    if (!a) return SWAP_NO_MATCH;
    int p = getPos(index, dir);
    if (p < 0) return SWAP_REFUSED;
    CandyBlock* b = getObject(KIND_CANDY, p);
    if (!b || cellBlocks(p) == -1) return SWAP_REFUSED;
    if (hasMask(index) || hasMask(p) || hasLockBack(index) || hasLockBack(p)) return SWAP_REFUSED;
    switch (dir) {
    case DIR_DOWN: if (getObject(KIND_WALL_TOP, p)) return SWAP_REFUSED; break;
    case DIR_UP: if (getObject(KIND_WALL_TOP, index)) return SWAP_REFUSED; break;
    case DIR_RIGHT: if (getObject(KIND_WALL_RIGHT, index)) return SWAP_REFUSED; break;
    case DIR_LEFT: if (getObject(KIND_WALL_RIGHT, p)) return SWAP_REFUSED; break;
    default: break;
    }
    if (CandyBlock::kindOf(a->m_nType) == KIND_BLOCK || CandyBlock::kindOf(b->m_nType) == KIND_BLOCK)
        return SWAP_REFUSED;

    g_pDeletedCandys.clear();
    g_pDeletedCandys.emplace_back(a);
    g_pDeletedCandys.emplace_back(b);
    const int sa = a->m_nSpecial, sb = b->m_nSpecial;
    auto striped = [](int s) { return s >= SPECIAL_ROW && s <= SPECIAL_CROSS; };
    auto plain = [](int t) { return t >= 1 && t <= 6; };
    if (striped(sa) && striped(sb)) return SWAP_SPECIAL_COMBO;
    if (a->m_nType == 30 && (plain(b->m_nType) || (sb >= 2 && sb <= 5))) return SWAP_SPECIAL_COMBO;
    if (a->m_nType != 30 && sb == 5 && (plain(a->m_nType) || (sa >= 2 && sa <= 5))) return SWAP_SPECIAL_COMBO;

    g_pDeletedCandys.clear();
    std::swap(a->m_nType, b->m_nType);
    int result = SWAP_NO_MATCH;
    if (getCanBeBrokenCandys(b) != 0)
        result = SWAP_MATCH_AT_TARGET;
    else if (getCanBeBrokenCandys(a) != 0)
        result = SWAP_MATCH_AT_SOURCE;
    std::swap(a->m_nType, b->m_nType);
    return result;
}
