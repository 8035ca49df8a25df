// GameBoard swap input: the touch path (select, drag of 30 units, swap) and
// canSwapCandy, which decides whether and how two neighbours may exchange.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board_internal.hpp"
#include "board/game_board.hpp"
#include "engine/actions.hpp"

using eng::Vec2;

// The first touch of an event is converted to board space and drives a swap by drag or by two
// taps. touchBeganAt picks m_pSelected, or completes a swap with the candy tapped before;
// touchMovedAt turns a long enough drag into a direction, and touchEndedAt keeps an undragged
// candy in m_pTapSelected. Both ways meet in swapSelectedTowards, which asks canSwapCandy for a
// verdict before anything moves and then starts the exchange.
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

namespace {

// The direction from cell a to its neighbour b, or 0 when they are not neighbours.
int neighbourDirection(int a, int b) {
    const int dc = cellCol(b) - cellCol(a), dr = cellRow(b) - cellRow(a);
    if (dr == 0 && dc == 1) return DIR_RIGHT;
    if (dr == 0 && dc == -1) return DIR_LEFT;
    if (dc == 0 && dr == 1) return DIR_UP;
    if (dc == 0 && dr == -1) return DIR_DOWN;
    return 0;
}

}  // namespace

void GameBoard::touchBeganAt(Vec2 location) {
    // This must come before the hit test: a pulsing hint piece has a changed bounding box, and its
    // running actions would make the check below refuse it.
    stopHint();
    GameScreenLink* screen = gameScreen();
    // Whoever hid the highlight (a booster, a hint) has let the tapped candy go.
    if (m_pTapSelected && !(m_pHintRect && m_pHintRect->isVisible())) m_pTapSelected = nullptr;
    // While the board cannot accept a move the whole choice is dropped, so later move events of
    // this touch find nothing to drag.
    if (board_internal::gameOver() || isRunning() || m_fTouchDelay > 0 ||
        (screen && (screen->gameState() != 1 || !screen->hasMovesLeft()))) {
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        m_pTapSelected = nullptr;
        return;
    }
    m_ptTouchStart = location;
    m_pSelected = nullptr;
    m_pTarget = nullptr;
    m_bDragged = false;
    m_bTapDeselected = false;
    m_nNudgedDir = 0;
    CandyBlock* hit = nullptr;
    for (auto& [key, piece] : g_pObjects[KIND_CANDY].entries()) {
        if (piece->getBoundingBox().containsPoint(location)) {
            hit = piece.get();
            break;
        }
    }
    if (m_pTapSelected) {
        // Moving the reference out empties m_pTapSelected, so a tapped candy serves for one
        // further touch at most.
        eng::Ref<CandyBlock> first = std::move(m_pTapSelected);
        // The candy may have left the board since it was tapped. The reference keeps the object
        // alive, but only the grid tells whether it is still in play.
        const bool still = isExistsObject(KIND_CANDY, first.get()) && !first->m_bMoving;
        const int dir = hit && still ? neighbourDirection(first->m_nIndex, hit->m_nIndex) : 0;
        if (dir != 0) {
            m_pSelected = first;
            swapSelectedTowards(dir);
            m_pSelected = nullptr;  // this touch is used up
            return;
        }
        if (m_pHintRect) m_pHintRect->setVisible(false);
        m_bTapDeselected = true;
        // Tapping the same candy again, or no candy, just removes the choice.
        if (!hit || hit == first.get()) return;
        // Another candy: let the first go; a drag from this one still swaps.
    }
    if (!hit || hit->getNumberOfRunningActions() > 0) return;
    m_pSelected = eng::Ref<CandyBlock>(hit);
    if (m_pHintRect) {
        m_pHintRect->setPosition(hit->getRealPosition());
        // After letting another candy go the highlight stays hidden, and touchEndedAt will not
        // choose this one for a tap swap.
        m_pHintRect->setVisible(!m_bTapDeselected);
    }
    board_internal::playEffect(board_internal::EFFECT_BLOCK_SELECT, -1);
}

void GameBoard::touchMovedAt(Vec2 location) {
    if (!m_pSelected || isRunning()) return;
    int dx = static_cast<int>(location.x - m_ptTouchStart.x);
    int dy = static_cast<int>(location.y - m_ptTouchStart.y);
    // The casts drop fractions, so a drag of 29.9 units counts as 29 and is ignored, while 30 on
    // either axis is enough.
    if (std::abs(dx) <= 29 && std::abs(dy) <= 29) return;
    m_bDragged = true;
    int dir;
    if (std::abs(dx) > std::abs(dy))
        dir = dx > 0 ? DIR_RIGHT : DIR_LEFT;
    else if (std::abs(dy) > std::abs(dx))
        dir = dy > 0 ? DIR_UP : DIR_DOWN;
    else {
        // An exact diagonal such as 30 and -30 has no leading axis, so the touch gives up its
        // candy.
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        return;
    }
    swapSelectedTowards(dir);
}

void GameBoard::swapSelectedTowards(int dir) {
    if (!m_pSelected) return;
    // A short push towards the obstacle and back tells the player why nothing moves.
    auto nudge = [this, dir] {
        // Move events keep coming while the finger is held, so the same direction is not nudged
        // twice in a row.
        if (dir == m_nNudgedDir || m_pSelected->getNumberOfRunningActions() > 0) return;
        m_nNudgedDir = dir;
        const Vec2 step = dir == DIR_RIGHT ? Vec2(1, 0) : dir == DIR_LEFT ? Vec2(-1, 0) : dir == DIR_UP ? Vec2(0, 1) : Vec2(0, -1);
        // The way back aims at the cell's own position rather than an opposite offset, so no error
        // can add up.
        const Vec2 home(cellCol(m_pSelected->m_nIndex) * CELL_SIZE, cellRow(m_pSelected->m_nIndex) * CELL_SIZE);
        m_pSelected->runAction(eng::Sequence::create(eng::EaseOut::create(eng::MoveBy::create(0.07f, step * 24.0f), 2.0f),
                                                     eng::EaseIn::create(eng::MoveTo::create(0.1f, home), 2.0f)));
    };
    int targetCell = getPos(m_pSelected->m_nIndex, dir);
    CandyBlock* target = targetCell >= 0 ? getObject(KIND_CANDY, targetCell) : nullptr;
    if (!target) {
        nudge();
        return;
    }
    if (target->m_bMoving) {
        m_pSelected = nullptr;
        m_pTarget = nullptr;
        return;
    }
    m_pTarget = eng::Ref<CandyBlock>(target);
    if (m_pHintRect) m_pHintRect->setVisible(false);
    removeChildByTag(100);
    removeChildByTag(101);
    // processSnowBoss drops marked cells that it finds in this list, so cells from an earlier swap
    // must not remain.
    m_arrClearedCells.clear();

    const int r = canSwapCandy(m_pSelected->m_nIndex, dir);
    m_nLastSwapResult = r;
    // m_pSelected stays set, so the same touch can still be dragged in another direction.
    if (r == SWAP_REFUSED) {
        nudge();
        return;
    }
    // Returning here skips decreaseMoves, so a swap without a match costs the player nothing.
    if (r == SWAP_NO_MATCH) {
        m_pSelected->swapAndSwap(m_pTarget.get());
        delay(0.3f);
        return;
    }
    if (r == SWAP_MATCH_AT_TARGET) {
        m_pSelected->swap(m_pTarget.get());
    } else if (r == SWAP_MATCH_AT_SOURCE) {
        // Here the neighbour makes the match once it reaches the source cell. Exchanging the roles
        // leaves m_pSelected as the matching candy, as in the case above.
        std::swap(m_pSelected, m_pTarget);
        m_pSelected->swap(m_pTarget.get());
    } else {
        m_pSelected->swap(m_pTarget.get());
        // The timers capture these references by value, so both candies stay alive until the
        // callbacks run, even if the selection changes.
        eng::Ref<CandyBlock> a = m_pSelected, b = m_pTarget;
        if (a->m_nType == CANDY_COLOR_WIPE && b->m_nType == CANDY_COLOR_WIPE) {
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

// A touch that neither dragged nor let a tapped candy go leaves its candy
// chosen for a tap-tap swap.
void GameBoard::touchEndedAt() {
    m_ptTouchStart = Vec2(0, 0);
    // A set m_pTarget means that a swap was already tried. The visible highlight is required
    // because touchBeganAt forgets a tapped candy whose highlight is gone.
    if (m_pSelected && !m_pTarget && !m_bDragged && !m_bTapDeselected && m_pHintRect && m_pHintRect->isVisible())
        m_pTapSelected = m_pSelected;
}

// The wait can only be lengthened: with 2 seconds left, a call with 1 changes nothing and returns
// false, while 3 replaces it and returns true.
bool GameBoard::delayTouching(float seconds) {
    if (seconds > m_fTouchDelay) {
        m_fTouchDelay = seconds;
        return true;
    }
    return false;
}

// Judges the swap without moving a piece. The early returns leave g_pDeletedCandys as it was, so
// its content belongs to this swap only when the result is neither a refusal nor the answer for an
// empty source cell.
int GameBoard::canSwapCandy(int index, int dir) {
    CandyBlock* a = getObject(KIND_CANDY, index);
    if (!a) return SWAP_NO_MATCH;
    int p = getPos(index, dir);
    if (p < 0) return SWAP_REFUSED;
    CandyBlock* b = getObject(KIND_CANDY, p);
    if (!b || cellBlocks(p) == -1) return SWAP_REFUSED;
    if (hasMask(index) || hasMask(p) || hasLockBack(index) || hasLockBack(p)) return SWAP_REFUSED;
    // A wall is stored with the cell below it or to the left of it. Going up or right therefore
    // checks the source cell, going down or left the neighbour.
    switch (dir) {
    case DIR_DOWN: if (getObject(KIND_WALL_TOP, p)) return SWAP_REFUSED; break;
    case DIR_UP: if (getObject(KIND_WALL_TOP, index)) return SWAP_REFUSED; break;
    case DIR_RIGHT: if (getObject(KIND_WALL_RIGHT, index)) return SWAP_REFUSED; break;
    case DIR_LEFT: if (getObject(KIND_WALL_RIGHT, p)) return SWAP_REFUSED; break;
    default: break;
    }
    if (CandyBlock::kindOf(a->m_nType) == KIND_BLOCK || CandyBlock::kindOf(b->m_nType) == KIND_BLOCK)
        return SWAP_REFUSED;

    // Special combinations need no match, so the list holds just the two candies if one of the
    // tests below succeeds.
    g_pDeletedCandys.clear();
    g_pDeletedCandys.emplace_back(a);
    g_pDeletedCandys.emplace_back(b);
    const int sa = a->m_nSpecial, sb = b->m_nSpecial;
    auto striped = [](int s) { return s >= SPECIAL_ROW && s <= SPECIAL_CROSS; };
    auto plain = [](int t) { return t >= 1 && t <= 6; };
    if (striped(sa) && striped(sb)) return SWAP_SPECIAL_COMBO;
    if (a->m_nType == CANDY_COLOR_WIPE && (plain(b->m_nType) || (sb >= 2 && sb <= 5))) return SWAP_SPECIAL_COMBO;
    if (a->m_nType != 30 && sb == 5 && (plain(a->m_nType) || (sa >= 2 && sa <= 5))) return SWAP_SPECIAL_COMBO;

    g_pDeletedCandys.clear();
    // The types are exchanged for a trial while the pieces stay put. With type 1 at the source and
    // 2 at the target, b now carries 1 in the target cell, so a match found for b is a match at
    // the target. That side is tested first and wins if both would match.
    std::swap(a->m_nType, b->m_nType);
    int result = SWAP_NO_MATCH;
    if (getCanBeBrokenCandys(b) != 0)
        result = SWAP_MATCH_AT_TARGET;
    else if (getCanBeBrokenCandys(a) != 0)
        result = SWAP_MATCH_AT_SOURCE;
    // The trial must be undone on every path, so no return may be added between the two exchanges.
    std::swap(a->m_nType, b->m_nType);
    return result;
}
