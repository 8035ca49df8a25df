// CandyBlock destruction: one hit (mask absorbs, degrade, or removal with the
// flight to the goal panel), the end of a removed piece, and the per-type
// decorations added whenever a piece is typed.

#include <cmath>
#include <cstdlib>

#include "board/game_board.hpp"
#include "board/game_screen_link.hpp"
#include "engine/actions.hpp"
#include "pieces/candy_block.hpp"
#include "pieces/piece_support.hpp"

using eng::Vec2;

// A hit ends in one of four ways, tried in this order: a mask in the cell takes it, the piece
// turns into its next type, a piece that cannot fall stays and returns 0, or the piece is removed.
// Otherwise the result is a score. A removed piece is not taken out of its own grid here; that is
// left to the caller, as the mask and cover branches do it.
int CandyBlock::destroy(float delay) {
    GameBoard* board = GameBoard::g_this;
    if (m_nType == 97 && board) board->m_bChocolateHit = true;

    CandyBlock* mask = board ? board->getObject(5, m_nIndex) : nullptr;
    if (mask && kindOf(m_nType) == 3) {
        eng::Ref<CandyBlock> keepMask(mask);
        // The covered piece survives, so it is entered in the grid again. The mask leaves its grid
        // before its own destroy(); if it has a next type, initWithIndex registers it again
        // through go().
        g_pObjects[3].set(m_nIndex, this);
        g_pObjects[5].removeIf(m_nIndex, mask);
        mask->destroy(delay);
        return pieces::scoreOf(m_nType);
    }

    const int next = pieces::nextOf(m_nType);
    if (next != 0) {
        initWithIndex(next, m_nIndex, 0);
        // m_nType is already the new type here, so animation and score belong to what the piece
        // has become.
        pieces::runDestroyAnim(m_nType, getRealPosition());
        return pieces::scoreOf(m_nType);
    }

    if (!m_bCanFall) return 0;
    // Has to run before the type is folded below, or a special candy would get the animation of
    // the plain one.
    pieces::runDestroyAnim(m_nType, getRealPosition());
    if (m_pMaskMark) {
        m_pMaskMark->removeFromParent(true);
        m_pMaskMark = nullptr;
    }
    if (kindOf(m_nType) == 3 && board) {
        if (CandyBlock* cover = board->getObject(1, m_nIndex)) {
            int coverNext = pieces::nextOf(cover->m_nType);
            if (coverNext != 0) {
                pieces::runDestroyAnim(cover->m_nType, cover->getRealPosition());
                cover->initWithIndex(coverNext, cover->m_nIndex, 0);
            } else {
                eng::Ref<CandyBlock> keepCover(cover);
                g_pObjects[1].removeIf(cover->m_nIndex, cover);
                cover->destroy(0);
            }
        }
    }
    // Folds types 7 to 24, three by three, into 1 to 6: 7, 8 and 9 give 1, 10 gives 2, and 24
    // gives (24 - 7) / 3 + 1 = 6. Goal icon, picture, count and returned score go by this type.
    if (m_nType >= 7 && m_nType <= 24) m_nType = (m_nType - 7) / 3 + 1;
    setLocalZOrder(13);
    // The piece leaves the board: a fall it was still waiting to start would
    // register it in its cell again.
    stopAllActions();
    m_bMoving = false;

    GameScreenLink* screen = GameBoard::gameScreen();
    eng::Node* icon = screen ? screen->goalIconFor(m_nType) : nullptr;
    if (!icon || !board) {
        // The wait runs on a child node, so stopAllActions on the piece does not cancel it, but
        // re-typing would, as that removes the children. The child goes with the piece, so a plain
        // this is enough in the callback. A flight to an icon ignores delay.
        auto waiter = eng::Node::create();
        addChild(waiter);
        waiter->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                                eng::CallFunc::create([this] { destroySelf(); })));
        return pieces::scoreOf(m_nType);
    }

    removeAllChildren(true);
    m_pLockLabel = nullptr;
    pieces::setSmallTexture(this, m_nType);
    // Types 25 to 28 and, for their first half second, 94 to 96 hide the sprite behind a child
    // picture. That child has just been removed, so the sprite itself must show again.
    setOpacity(255);
    setVisible(true);
    board->addInFlyingCandyToTarget(this);
    // The icon's position, from its parent's space into the board's.
    Vec2 iconWorld = icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition())
                                       : icon->getPosition();
    Vec2 target = board->convertToNodeSpace(iconWorld) - Vec2(45, 48);
    Vec2 from = getPosition();
    // The first point pulls the piece down before it rises; the second lies at half height, up to
    // 499 units right of the target. From (256, 640) to (500, 1400) they are (256, 440) and (500
    // to 999, 1020).
    eng::BezierConfig curve{Vec2(from.x, from.y - 200),
                            Vec2(target.x + static_cast<float>(lrand48() % 500),
                                 target.y - (target.y - from.y) / 2),
                            target};
    // The arrival callback shares this handle, so the piece stays alive for its whole flight;
    // destroySelf() ends that hold by stopping the actions. The handle also keeps m_nType readable
    // for the return below after the direct destroySelf() of the bonus phase.
    eng::Ref<CandyBlock> self(this);
    auto arrive = [self, target]() {
        if (GameScreenLink* s = GameBoard::gameScreen()) s->targetCandyReached(self.get(), target);
        self->destroySelf();
    };

    if (m_nType >= 25 && m_nType <= 28) {
        pieces::playEffect(pieces::EFFECT_CAKE_DOWN, -1);
        auto glow = pieces::spriteOrEmpty("Glacey_res/pic/effect/guanghuan.png");
        glow->setPosition(getRealPosition() - Vec2(0, 128));
        glow->setScale(0);
        board->addChild(glow, 1000);
        glow->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::ScaleTo::create(2.0f, 5.0f)));
        // Removal at 1.3 s cuts the growth short: after 1.0 of its 2.0 s the glow has reached
        // about half of scale 5.
        glow->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::FadeOut::create(0.3f),
                                              eng::RemoveSelf::create()));
        runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::MoveBy::create(0.2f, Vec2(0, -128)),
                                        eng::DelayTime::create(0.4f),
                                        eng::EaseOut::create(eng::BezierTo::create(1.0f, curve), 2.5f)));
        // 1.9 s is the length of the sequence above, 0.3 + 0.2 + 0.4 + 1.0. Change both together,
        // or the piece is removed before or after it lands.
        runAction(eng::Sequence::create(eng::DelayTime::create(1.9f), eng::CallFunc::create(arrive)));
    } else if (pieces::levelType() == 3 && screen && screen->isBonusPhase()) {
        destroySelf();
    } else {
        runAction(eng::EaseOut::create(eng::BezierTo::create(1.0f, curve), 2.5f));
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create(arrive)));
    }
    return pieces::scoreOf(m_nType);
}

void CandyBlock::destroySelf() {
    eng::Ref<CandyBlock> keep(this);  // alive until this call returns
    GameScreenLink* screen = GameBoard::gameScreen();
    if (screen) screen->countDeliveredPiece(m_nType);
    if (GameBoard* board = GameBoard::g_this) board->removeInFlyingCandyToTarget(this);
    // Comes after the count and the in-flight list have changed, so the refresh runs on the new
    // state.
    if (screen) screen->updateGameInfos();
    if (m_pMaskMark) {
        m_pMaskMark->removeFromParent(true);
        m_pMaskMark = nullptr;
    }
    stopAllActions();
    removeFromParent(true);
}

// Adds children without clearing old ones, so it relies on initWithIndex having removed them.
// Types without a branch get no decoration, and the result is 0 in every case.
int CandyBlock::initAnimationOfCandy() {
    const int t = m_nType;
    auto centreChild = [this](const std::string& path) {
        auto s = pieces::spriteOrEmpty(path);
        s->setPosition(Vec2(64, 64));
        addChild(s, 10);
        return s;
    };
    if (t >= 7 && t <= 24) {
        // The remainder picks the variant: 7 gives 0 (row), 8 gives 1 (column), 9 gives 2 (cross).
        addAnimationRowCol((t - 7) % 3);
    } else if (t >= 25 && t <= 28) {
        auto cake = centreChild(pieces::imageOf(t));
        // The jumps add up to zero, as do the turns below, and both loops last 2.6 s, so the cake
        // neither drifts nor falls out of step.
        cake->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.15f, Vec2(0, 20)), eng::MoveBy::create(0.15f, Vec2(0, -20)),
            eng::MoveBy::create(0.15f, Vec2(0, 10)), eng::MoveBy::create(0.15f, Vec2(0, -10)),
            eng::DelayTime::create(2.0f))));
        cake->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::RotateBy::create(0.15f, -10), eng::RotateBy::create(0.3f, 20), eng::RotateBy::create(0.15f, -10),
            eng::DelayTime::create(2.0f))));
        for (int i = 0; i < 5; ++i) {
            auto spark = pieces::spriteOrEmpty("Glacey_res/pic/effect/row_col_effect_piece.png");
            spark->setPosition(Vec2(static_cast<float>(lrand48() % 128), static_cast<float>(lrand48() % 128)));
            spark->setScale(0);
            addChild(spark, 11);
            // The waits before and after add up to 1.2 s whatever i is, so each cycle lasts 2.0 s
            // and the sparks stay 0.3 s apart.
            spark->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::DelayTime::create(0.3f * i), eng::ScaleTo::create(0.4f, 1.0f), eng::ScaleTo::create(0.4f, 0.0f),
                eng::DelayTime::create(0.3f * (4 - i)))));
        }
        setOpacity(0);
    } else if (t == 29) {
        auto fire = eng::Node::create();
        fire->setName("fire");
        addChild(fire, 10);
        for (int i = 0; i < 5; ++i) {
            auto flame = pieces::spriteOrEmpty("Glacey_res/pic/effect/row_col_effect2.png");
            flame->setPosition(Vec2(30, 30));
            flame->setOpacity(0);
            fire->addChild(flame);
            // MoveTo leaves the flame at (-70, -70), so each round puts it back before showing it.
            // A round lasts 0.5 s for each flame, which keeps them 0.05 s apart.
            flame->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::DelayTime::create(0.05f * i),
                eng::CallFunc::create([f = flame.get()] {
                    f->setPosition(Vec2(30, 30));
                    f->setOpacity(255);
                }),
                eng::Spawn::create(eng::MoveTo::create(0.3f, Vec2(-70, -70)), eng::FadeOut::create(0.3f)),
                eng::DelayTime::create(0.05f * (4 - i)))));
        }
    } else if (t == 30) {
        auto anim = centreChild("Glacey_res/pic/effect/colorwipe_ani.png");
        pieces::setFrameLoop(anim.get(), 4, 128, 0, 0.1f);
        for (int k = 0; k < 2; ++k) {
            auto ring = centreChild("Glacey_res/pic/effect/ring_colorwipe.png");
            ring->setScale(0);
            ring->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f * k), eng::ScaleTo::create(0.5f, 1.5f),
                                                  eng::FadeOut::create(0.2f), eng::RemoveSelf::create()));
        }
        // initWithIndex has just reset this to 0, so it is set again here.
        m_nSpecial = SPECIAL_COLOR_WIPE;
    } else if (t == 37) {
        auto flame = pieces::spriteOrEmpty("Glacey_res/pic/effect/candle_effect.png", eng::Rect(0, 0, 32, 64));
        flame->setAnchorPoint(Vec2(0.5f, 0));
        flame->setPosition(Vec2(64, 90));
        flame->setScale(2.4f, 1.7f);
        addChild(flame, 10);
        flame->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.7f, 2.0f, 1.3f),
                                                                          eng::ScaleTo::create(0.7f, 2.4f, 1.7f))));
        auto glow = pieces::spriteOrEmpty("Glacey_res/pic/effect/candle_effect.png", eng::Rect(32, 0, 32, 32));
        glow->setPosition(Vec2(64, 100));
        glow->setScale(0);
        addChild(glow, 9);
        glow->runAction(eng::ScaleTo::create(1.0f, 5.0f));
    } else if (t >= 94 && t <= 96) {
        auto body = centreChild(pieces::imageOf(t));
        setOpacity(0);
        body->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.1f, 1.3f, 0.7f), eng::ScaleTo::create(0.1f, 0.7f, 1.3f),
            eng::ScaleTo::create(0.1f, 1.3f, 0.7f), eng::ScaleTo::create(0.1f, 0.7f, 1.3f), eng::Hide::create()));
        runAction(eng::Sequence::create(eng::DelayTime::create(0.5f),
                                        eng::CallFunc::create([this] { setOpacity(255); })));
    } else if (t == 99 || t == 100) {
        auto glow = pieces::spriteOrEmpty("Glacey_res/pic/jewels_common/rocketpad.png", eng::Rect(114, 206, 38, 38));
        glow->setOpacity(200);
        glow->setPosition(Vec2(64, 77));
        glow->setScale(5);
        addChild(glow, 5);
        if (t == 99)
            glow->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0f, 0.0f), eng::RemoveSelf::create()));
        else
            glow->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(1.0f, 3.0f), eng::ScaleTo::create(1.0f, 5.0f))));
    }
    return 0;
}

void CandyBlock::addAnimationRowCol(int variant) {
    m_nSpecial = variant == 0 ? SPECIAL_ROW : variant == 1 ? SPECIAL_COLUMN : SPECIAL_CROSS;
    auto glow = pieces::specialBand(variant);
    addChild(glow, 10);
    pieces::setFrameLoop(glow.get(), 3, 64, variant == 2 ? 64 : 0, 0.2f);
    // Stripes drifting along the candy's line(s).
    auto stripe = [this](float rotation) {
        auto s = pieces::spriteOrEmpty("Glacey_res/pic/effect/row_col_effect2.png");
        s->setPosition(Vec2(64, 64));
        s->setRotation(rotation);
        s->setOpacity(0);
        addChild(s, 11);
        Vec2 dir = rotation == 0 ? Vec2(40, 0) : Vec2(0, 40);
        // MoveBy would carry the stripe 40 units further each round, so it is first set back to
        // the centre. One round takes 0.6 + 0.3 = 0.9 s.
        s->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::CallFunc::create([p = s.get()] { p->setPosition(Vec2(64, 64)); }),
            eng::Spawn::create(eng::FadeIn::create(0.3f), eng::MoveBy::create(0.6f, dir)), eng::FadeOut::create(0.3f))));
    };
    if (variant != 1) stripe(0);
    if (variant != 0) stripe(90);
}
