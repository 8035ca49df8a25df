// CandyBlock rockets: the rocket's choice of target, its curved flight and
// arrival, and the launcher that fires three rockets.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/actions.hpp"
#include "pieces/candy_block.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

namespace {

// One piece per cell of the candy and block grids, the block one when both exist.
std::vector<eng::Ref<CandyBlock>> rocketCandidates() {
    // Walks cells upward from 0, so candidates come out in cell order and empty cells add nothing.
    // Rockets parked by a launcher under negative keys are not visited.
    std::vector<eng::Ref<CandyBlock>> out;
    for (int i = 0; i < CELL_COUNT; ++i) {
        CandyBlock* p = g_pObjects[KIND_BLOCK].get(i);
        if (!p) p = g_pObjects[KIND_CANDY].get(i);
        if (p) out.emplace_back(p);
    }
    return out;
}

}  // namespace

// Builds a pool of possible targets in stages, each tried only while the pool is still empty: main
// targets, then trapped pieces with goals and cake paths, then covered cells, then plain candies.
// One entry is drawn at random from the pool, and the flight ends in destroyByRocket. With no
// target at all the rocket is deleted on the spot.
void CandyBlock::runCandyRocketAct() {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    GameScreenLink* screen = GameBoard::gameScreen();
    const auto candidates = rocketCandidates();
    std::vector<eng::Ref<CandyBlock>> taken;
    // A reserved cell already has a rocket on its way. Only the first and the last stage ask this
    // in full, so in the stages between two rockets may still pick the same piece.
    auto free = [board](CandyBlock* p) {
        return !p->m_bMoving && !board->hasLockBack(p->m_nIndex) && !board->isReserved(p->m_nIndex);
    };
    const auto& mainTargets = board->m_arrTargets[0];
    if (!mainTargets.empty()) {
        for (auto& p : candidates)
            if (free(p.get()) && p.get() != this &&
                std::find(mainTargets.begin(), mainTargets.end(), p->m_nType) != mainTargets.end())
                taken.push_back(p);
    }
    // The three sources below share one pool and may add the same piece more than once. A repeated
    // piece has a proportionally higher chance in the final draw.
    if (taken.empty()) {
        // At most six, taken in cell order, so pieces in low-numbered cells come first.
        int trapped = 0;
        for (auto& p : candidates) {
            if (trapped >= 6) break;
            if (p.get() != this && !board->hasLockBack(p->m_nIndex) && p->isAvailableBrokenByRocket(true)) {
                taken.push_back(p);
                ++trapped;
            }
        }
        std::vector<eng::Ref<CandyBlock>> goals;
        if (screen)
            for (auto& p : candidates)
                if (p.get() != this && screen->isTargetCandy(p->m_nType)) goals.push_back(p);
        // Up to five goal pieces go in once each. From more than five, six random draws are made
        // and may repeat, so a common goal piece cannot swamp the pool.
        if (goals.size() >= 1 && goals.size() <= 5)
            taken.insert(taken.end(), goals.begin(), goals.end());
        else if (goals.size() > 5)
            for (int k = 0; k < 6; ++k) taken.push_back(goals[lrand48() % goals.size()]);
        // For each unlocked piece of type 25 to 28, scans its column from the row beneath it down
        // to row 0. Example from row 5: a breakable candy in row 4 is added, a locked row 3 is
        // skipped, and a type 31 block in row 2 is added and ends the scan.
        if (pieces::levelType() == 1) {
            for (auto& cake : candidates) {
                if (cake->m_nType < 25 || cake->m_nType > 28 || board->hasLockBack(cake->m_nIndex)) continue;
                const int col = cellCol(cake->m_nIndex);
                for (int r = cellRow(cake->m_nIndex) - 1; r >= 0; --r) {
                    const int cell = cellIndex(col, r);
                    if (board->hasLockBack(cell)) continue;
                    CandyBlock* block = board->getObject(KIND_BLOCK, cell);
                    const int bt = block ? block->m_nType : 0;
                    if ((bt >= 31 && bt <= 35) || (bt >= 76 && bt <= 93) || bt == 97) {
                        taken.emplace_back(block);
                        break;
                    }
                    CandyBlock* candy = board->getObject(KIND_CANDY, cell);
                    if (candy && candy->m_nType == 98) {
                        taken.emplace_back(candy);
                        break;
                    }
                    if (board->getObject(KIND_BEE, cell)) {
                        taken.emplace_back(block ? block : board->getObject(KIND_BEE, cell));
                        break;
                    }
                    if (candy && candy != this && candy->isAvailableBrokenByRocket(false)) taken.emplace_back(candy);
                }
            }
        }
    }
    if (taken.empty() && pieces::levelType() == 2) {
        for (auto& p : candidates)
            if (p.get() != this && p->isAvailableBrokenByRocket(false) && board->getObject(KIND_COVER, p->m_nIndex))
                taken.push_back(p);
    }
    if (taken.empty()) {
        for (auto& p : candidates)
            if (p.get() != this && free(p.get()) && p->m_nType >= 1 && p->m_nType <= 24) taken.push_back(p);
    }
    if (taken.empty()) {
        // Broken in place through the board, so that it also leaves its grid
        // (a bare destroy would leave the grid pointing at a removed piece).
        board->deleteCandy(this, 0, true);
        return;
    }
    // The pool cannot be empty here because of the return above. The handle keeps the target alive
    // through the flight even if the board drops it meanwhile.
    eng::Ref<CandyBlock> target = taken[lrand48() % taken.size()];

    // Keeps other rockets from choosing this one as a free piece while it flies; destroyByRocket
    // clears it.
    m_bMoving = true;
    removeChildByName("fire");
    setLocalZOrder(13);
    // Paired with the unreserve in destroyByRocket.
    board->reserve(target->m_nIndex);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // The anchor is now the middle of the piece, so the position moves by half of 128 units to
    // keep the picture from jumping.
    setPosition(getPosition() + Vec2(64, 64));

    const Vec2 p0 = getPosition(), p3 = target->getRealPosition();
    const float dist = (p3 - p0).length();
    // The sign picks at random to which side the path bends. Both control points sit at thirds of
    // the straight line, shifted by an eighth of the distance: 100 units for a flight of 800.
    const float s = (lrand48() & 1) ? 1.0f : -1.0f;
    const float a = (pieces::watchAngleDeg(p0, p3) - 90.0f) * 3.14159265f / 180.0f;
    const Vec2 offset = Vec2(std::cos(a), std::sin(a)) * (s * dist / 8.0f);
    eng::BezierConfig curve{p0 + (p3 - p0) / 3.0f + offset, p0 + (p3 - p0) * (2.0f / 3.0f) + offset, p3};
    // Speed is 1000 units per second. The floor keeps the duration above zero when start and
    // target coincide.
    const float t = std::max(dist / 1000.0f, 0.01f);
    // The callback holds handles to both pieces, so neither can be freed before it runs. For a
    // distance of 800 the flight takes 0.8 s, the hit comes at 1.0 s after the hidden pause, and
    // the board delay at the end asks for 1.1 s.
    eng::Ref<CandyBlock> self(this);
    runAction(eng::Sequence::create(eng::EaseInOut::create(eng::BezierTo::create(t, curve), 1.5f), eng::Hide::create(),
                                    eng::DelayTime::create(0.2f),
                                    eng::CallFunc::create([self, target] { self->destroyByRocket(target.get()); })));
    const float angle = pieces::watchAngleDeg(p0, p3);
    // Starts 30 degrees to one side of the base angle and turns 60 back during the flight, ending
    // 30 degrees to the other side, so the nose follows the bend.
    setRotation(45 - angle + 30 * s);
    runAction(eng::RotateBy::create(t, -60 * s));
    runAction(eng::Sequence::create(eng::ScaleTo::create(t / 2, 2.0f), eng::ScaleTo::create(t / 2, 1.0f)));
    schedule([this](float dt) { createPath(dt); }, 0.05f, "rocketPath");
    board->delay(t + 0.3f);
}

void CandyBlock::destroyByRocket(CandyBlock* target) {
    GameBoard* board = GameBoard::g_this;
    m_bMoving = false;
    unschedule("rocketPath");
    if (!board) return;
    eng::Ref<CandyBlock> keep(this);
    // Another effect may have taken the target off its grid during the flight. The handle still
    // points to it then, so membership is tested before each delete and a piece already gone is
    // not broken twice.
    if (target) {
        eng::Ref<CandyBlock> keepTarget(target);
        board->unreserve(target->m_nIndex);
        if (g_pObjects[KIND_CANDY].contains(target)) board->deleteCandy(target, 0, true);
        if (g_pObjects[KIND_BLOCK].contains(target)) board->deleteCandy(target, 0, true);
    }
    // The rocket too may have left the candy grid before arrival.
    if (g_pObjects[KIND_CANDY].contains(this)) board->deleteCandy(this, 0, true);
    GameScreenLink* screen = GameBoard::gameScreen();
    if (screen && screen->gameState() != 1) board->m_nMoveState = MOVE_STATE_BONUS;
}

void CandyBlock::runCandyRocketActInRocketPad() {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    for (int tag = 100; tag <= 102; ++tag) {
        eng::Node* part = getChildByTag(tag);
        if (!part) continue;
        // The part waits 0.5 s and shakes for 10 times 0.1 s, then is flattened at 1.5 s, the
        // moment the real rockets below become visible. It grows back after two more seconds.
        std::vector<eng::Ref<eng::FiniteTimeAction>> steps{eng::DelayTime::create(0.5f)};
        for (int k = 0; k < 10; ++k) {
            steps.push_back(eng::RotateTo::create(0.05f, -10));
            steps.push_back(eng::RotateTo::create(0.05f, 10));
        }
        steps.push_back(eng::ScaleTo::create(0.0f, 1.0f, 0.0f));
        steps.push_back(eng::RotateTo::create(0.0f, 0));
        steps.push_back(eng::DelayTime::create(2.0f));
        steps.push_back(eng::EaseOut::create(eng::ScaleTo::create(0.3f, 1.0f, 1.0f), 2.5f));
        part->runAction(eng::Sequence::create(steps));
    }
    // Launcher rockets live at keys outside the board: i - 10 * cell, and for
    // cell 0 (whose keys would be 0..2) at -1000 - i.
    for (int i = 0; i < 3; ++i) {
        // Cell 12 gives keys -120, -119 and -118. The step of ten between cells keeps the triples
        // of neighbouring launchers apart.
        const int key = m_nIndex == 0 ? -1000 - i : i - 10 * m_nIndex;
        CandyBlock* rocket = board->createObject(KIND_CANDY, 29, key);
        if (!rocket) continue;
        rocket->setPosition(getPosition());
        rocket->setVisible(false);
        // Each rocket picks its target when it starts, not here, so it sees the reservations made
        // by those that started before it.
        rocket->runAction(eng::Sequence::create(eng::DelayTime::create(1.5f), eng::Show::create(),
                                                eng::CallFunc::create([rocket] { rocket->runCandyRocketAct(); })));
    }
    board->delay(3.5f);
}
