// CandyBlock movement: sending a piece to a cell (at once, eased, or along a
// fall path with a bounce), swaps, the conveyor wrap, the bee's flight, trails.

#include <algorithm>
#include <cmath>

#include "board/game_board.hpp"
#include "engine/actions.hpp"
#include "engine/renderer.hpp"
#include "pieces/candy_block.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

namespace {

// Unit vector of a belt tile (0..11).
Vec2 conveyorDirection(int tile) {
    // y grows upward, since row + 1 is the cell above, so {0, -1} points down. A number off the
    // table gives no direction, and the conveyor wrap then adds no offset.
    static const int dirs[12][2] = {{1, 0}, {1, 0}, {0, -1}, {0, -1}, {-1, 0}, {0, 1},
                                    {0, 1}, {1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    if (tile < 0 || tile > 11) return Vec2(0, 0);
    return Vec2(dirs[tile][0], dirs[tile][1]);
}

}  // namespace

namespace {
// Step i of a path travel: each step is a little shorter than the one before;
// the first two carry an extra 0.1 s to ease in.
float pathStepTime(float duration, int i) {
    // For duration 1.1 the steps take 1.2, 1.1, 0.9, 0.8 s and so on. From step 11 the max holds
    // them at 0, so the rest of a long path is instant instead of getting negative times.
    return std::max(0.0f, duration - i * (duration / 11.0f)) + (i < 2 ? 0.1f : 0.0f);
}
}  // namespace

float CandyBlock::pathEntryTime(float duration) { return pathStepTime(duration, 0) + pathStepTime(duration, 1); }

// The cell is claimed in the grid before the piece has moved, so lookups find it at its
// destination during the whole travel. m_nType has to be set already, since its kind chooses the
// grid.
void CandyBlock::go(int index, float duration, bool path, const std::vector<int>* cells) {
    m_bMoving = true;
    ObjectGrid& grid = g_pObjects[kindOf(m_nType)];
    // Only our own entry is dropped: during a swap the other piece may already
    // have taken the old key.
    grid.removeIf(m_nIndex, this);
    m_nIndex = index;
    grid.set(index, this);

    const Vec2 target = cellCorner(index);
    if (duration == 0) {
        stopAllActions();
        setPosition(target);
        m_bMoving = false;
        return;
    }
    if (!path) {
        // Called once for the piece and once for its mark, because one action object cannot drive
        // two nodes.
        auto slide = [&]() {
            return eng::EaseInOut::create(eng::MoveTo::create(duration, target), 3.6f);
        };
        runAction(eng::Sequence::create(slide(), eng::CallFunc::create([this] { goResult(); })));
        if (m_pMaskMark) m_pMaskMark->runAction(slide());
        return;
    }
    if (!cells || cells->empty()) return;  // claimed only; the travel starts later

    const int n = static_cast<int>(cells->size());
    auto buildSteps = [&]() {
        std::vector<eng::Ref<eng::FiniteTimeAction>> steps;
        for (int i = 0; i < n; ++i) {
            Vec2 to = cellCorner((*cells)[i]);
            if (i < 2)
                steps.push_back(eng::EaseIn::create(eng::MoveTo::create(pathStepTime(duration, i), to), 2.0f));
            else
                steps.push_back(eng::MoveTo::create(pathStepTime(duration, i), to));
        }
        // The bounce grows with the path: 5 cells at duration 1.1 give s = 0.413 s and h = 48,
        // while a single cell gives h = 0 and so no bounce.
        float s = (duration / 11.0f) * (n - 1) + 0.013f;
        float h = 12.0f * (n - 1);
        steps.push_back(eng::EaseOut::create(eng::MoveBy::create(s, Vec2(0, h)), 1.5f));
        steps.push_back(eng::EaseIn::create(eng::MoveBy::create(s, Vec2(0, -h)), 1.5f));
        return steps;
    };
    auto steps = buildSteps();
    // Added to the piece's steps alone. goResult() sets the piece on the cell of m_nIndex, so a
    // path ending elsewhere would finish with a jump.
    steps.push_back(eng::CallFunc::create([this] { goResult(); }));
    runAction(eng::Sequence::create(steps));
    if (m_pMaskMark) m_pMaskMark->runAction(eng::Sequence::create(buildSteps()));
}

void CandyBlock::goResult() {
    m_bMoving = false;
    m_bEntryClip = false;
    setPosition(cellCorner(m_nIndex));
}

void CandyBlock::setEntryEdge(float edge) {
    m_bEntryClip = true;
    m_fEntryEdge = edge;
}

void CandyBlock::visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld,
                       const eng::Color4B& inherited) {
    if (!m_bEntryClip || !isVisible()) {
        Sprite::visit(renderer, parentToWorld, inherited);
        return;
    }
    // Everything below the edge, as wide as anything on the board, in world units.
    constexpr float FAR = 100000.0f;
    // The transform may flip an axis, so the rectangle is built from the smaller coordinates and
    // absolute differences of the two corners.
    const Vec2 a = parentToWorld.apply(Vec2(-FAR, -FAR)), b = parentToWorld.apply(Vec2(FAR, m_fEntryEdge));
    renderer.pushClip(eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)));
    Sprite::visit(renderer, parentToWorld, inherited);
    renderer.popClip();
}

void CandyBlock::swap(CandyBlock* other) {
    if (!other) return;
    eng::Ref<CandyBlock> self(this), keep(other);
    int a = m_nIndex, b = other->m_nIndex;
    // With a = 10 and b = 11, the first go() clears 10 and writes this piece over the other at 11;
    // the second finds 11 no longer its own, leaves it and takes 10. At 0.19 s against 0.2 s, this
    // piece is due to land first.
    go(b, 0.19f, false);
    other->go(a, 0.2f, false);
    g_pObjects[3].set(b, this);
    g_pObjects[3].set(a, other);
}

void CandyBlock::swapAndSwap(CandyBlock* other) {
    if (!other) return;
    Vec2 mine = cellCorner(m_nIndex), theirs = cellCorner(other->m_nIndex);
    // Out and back in 0.3 s. Grid, index and m_bMoving are untouched, so to the board neither
    // piece has moved.
    runAction(eng::Sequence::create(eng::MoveTo::create(0.15f, theirs), eng::MoveTo::create(0.15f, mine)));
    other->runAction(
        eng::Sequence::create(eng::MoveTo::create(0.15f, mine), eng::MoveTo::create(0.15f, theirs)));
}

// The grid is not changed here, and goResult() ends on the cell of m_nIndex, so the caller has to
// make that toIndex before the travel ends. On a belt going right the piece slides 64 units right,
// vanishes, reappears 64 units left of the target cell and slides in, taking 2 * duration in all.
void CandyBlock::goFromOutToInOfConveyor(float duration, int fromIndex, int toIndex) {
    GameBoard* board = GameBoard::g_this;
    if (!board) return;
    Vec2 dFrom = conveyorDirection(board->cellConveyor(fromIndex));
    Vec2 dTo = conveyorDirection(board->cellConveyor(toIndex));
    Vec2 out = getPosition() + dFrom * 64.0f;
    Vec2 entry = cellCorner(toIndex) - dTo * 64.0f;
    Vec2 end = cellCorner(toIndex);
    auto moves = [&](eng::Node* node) {
        return std::vector<eng::Ref<eng::FiniteTimeAction>>{
            eng::MoveTo::create(duration, out), eng::Hide::create(),
            eng::CallFunc::create([node, entry] { node->setPosition(entry); }), eng::Show::create(),
            eng::MoveTo::create(duration, end)};
    };
    stopAllActions();
    auto steps = moves(this);
    steps.push_back(eng::CallFunc::create([this] { goResult(); }));
    runAction(eng::Sequence::create(steps));
    if (m_pMaskMark) {
        m_pMaskMark->stopAllActions();
        m_pMaskMark->runAction(eng::Sequence::create(moves(m_pMaskMark)));
    }
}

bool CandyBlock::goNewHoneyComb(CandyBlock* from) {
    GameBoard* board = GameBoard::g_this;
    if (!board) return false;
    CandyBlock* comb = nullptr;
    for (auto& [key, piece] : g_pObjects[4].entries()) {
        // Looks for a type 102 piece with no kind 11 piece in its cell and no reservation. The
        // first in grid order is taken, not the nearest.
        if (piece->m_nType == 102 && piece.get() != from && !board->getObject(11, piece->m_nIndex) &&
            !board->isReserved(piece->m_nIndex)) {
            comb = piece.get();
            break;
        }
    }
    if (!comb) return false;
    // Reserved before take-off, so another search during the flight passes over this cell.
    board->reserve(comb->m_nIndex);
    Vec2 start = getPosition(), end = comb->getPosition();
    float angle = pieces::watchAngleDeg(start, end) + 90.0f;
    float rad = angle * 3.14159265f / 180.0f;
    Vec2 c1 = start + Vec2(std::cos(rad), std::sin(rad)) * 300.0f;
    eng::Ref<CandyBlock> target(comb);
    // The second control point is the end itself, so the bend sits in the early part of the
    // flight. The handle in the callback keeps the honeycomb alive until the landing has read its
    // index.
    runAction(eng::Sequence::create(eng::BezierTo::create(1.0f, eng::BezierConfig{c1, end, end}),
                                    eng::CallFunc::create([this, target] { goNewHoneyCombEnd(target.get()); })));
    board->delay(1.5f);
    return true;
}

void CandyBlock::goNewHoneyCombEnd(CandyBlock* honeycomb) {
    m_bBeeReady = true;
    if (honeycomb) go(honeycomb->m_nIndex, 0, false);
}

// Leaves one fading sprite behind per call. It is added to the parent, not to the piece, so it
// stays where it was dropped while the piece moves on.
void CandyBlock::createPath(float) {
    eng::Node* parent = getParent();
    if (!parent) return;
    if (m_nType == 29) {
        auto s = pieces::spriteOrEmpty("Glacey_res/pic/effect/row_col_effect2.png");
        // At rotation 0 the angle is -135 degrees, so at scale 1 the sprite starts about 46 units
        // left of and 46 below the piece's position, the direction in which the flames of type 29
        // drift.
        float a = (-getRotation() - 135.0f) * 3.14159265f / 180.0f;
        s->setScale(0.5f);
        s->setPosition(getPosition() +
                       Vec2(getScaleX() * 65 * std::cos(a), getScaleY() * 65 * std::sin(a)));
        parent->addChild(s, getLocalZOrder() + 1);
        s->runAction(eng::Sequence::create(eng::ScaleTo::create(0.4f, 1.5f), eng::FadeOut::create(0.5f),
                                           eng::RemoveSelf::create()));
    } else if (m_nType >= 25 && m_nType <= 28) {
        auto s = pieces::spriteOrEmpty("Glacey_res/pic/effect/cake_path.png");
        s->setPosition(getPosition() + Vec2(64, 64));
        parent->addChild(s, getLocalZOrder() - 1);
        s->runAction(eng::Sequence::create(eng::FadeOut::create(0.6f), eng::RemoveSelf::create()));
    } else if (m_nType == -1) {
        auto s = pieces::spriteOrEmpty("Glacey_res/pic/effect/getcoin_path.png");
        s->setPosition(getPosition());
        s->setScale(0.25f);
        parent->addChild(s, getLocalZOrder() - 1);
        s->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3f),
            eng::Spawn::create(eng::ScaleTo::create(0.5f, 0.0f), eng::FadeOut::create(0.6f)),
            eng::RemoveSelf::create()));
    }
}
