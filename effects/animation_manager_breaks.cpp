// AnimationManager: the children of code-built instances and the break
// effects of pieces and obstacles (bursts, wall pieces, fragments, candle).
#include <cmath>

#include "effects/animation_manager.hpp"
#include "effects/animation_sprite.hpp"
#include "effects/effects_links.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"

using eng::Rect;
using eng::Vec2;
using effects_link::rnd;

namespace {

// Builds the child sprites of the effects that have no sheet file, and sets the break effects in
// motion. initAnimationByCode gives the children their tags and the run methods find them again by
// those tags, so both sides must change together. A break enters through runCandyDestroyAnim,
// which turns the candy type into an effect, takes an instance, places it and hands it to the
// burst, wall, candle or fragment method. Those methods set the starting look of the children,
// start their actions and pass the instance to hideAfter.
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
const char* const kEffectDir = "Glacey_res/pic/effect/";

// Adds a child cut from `image` (whole image when `rect` is empty), at scale 0
// unless `scale` says otherwise. Returns it, or null when the image is missing.
eng::Sprite* addPart(AnimationSprite* instance, const std::string& image, const Rect& rect, int tag, int z,
                     float scale = 0.0f) {
    const std::string path = effects_link::resPath(kEffectDir + image);
    auto sprite = rect.size.width > 0 ? eng::Sprite::create(path, rect) : eng::Sprite::create(path);
    if (!sprite) return nullptr;
    // At scale 0 a new child stays unseen until the method that plays the effect gives it a size.
    sprite->setScale(scale);
    instance->addChild(sprite, z, tag);
    return sprite.get();
}

// Twelve children over a 2 x 2 grid of side `side`: the four squares repeat.
void addGridParts(AnimationSprite* instance, const std::string& image, float side, int firstTag, int count) {
    for (int tag = firstTag; tag < firstTag + count; ++tag) {
        // For side 32, q = 0 to 3 cut at (0,0), (32,0), (0,32) and (32,32), and q = 4 is back at
        // (0,0). A count of 6 therefore ends on the second square.
        const int q = tag - firstTag;
        addPart(instance, image, Rect((q % 2) * side, ((q / 2) % 2) * side, side, side), tag, 1);
    }
}

// The cast holds because addPart attaches nothing but sprites. A missing image leaves its tag
// empty, so the result can be null and callers must test it.
eng::Sprite* child(AnimationSprite* instance, int tag) {
    return static_cast<eng::Sprite*>(instance->getChildByTag(tag));
}

// A step lasts 0.2 seconds, so 30 degrees per step is 150 degrees a second. The action never ends
// by itself.
eng::Ref<eng::Action> spinForever(float degreesPerStep) {
    return eng::RepeatForever::create(eng::RotateBy::create(0.2f, degreesPerStep));
}

// The piece is gone after 1.0 second, before the instance is hidden at 1.5 and before its flight
// path is finished.
eng::Ref<eng::FiniteTimeAction> fadeLater() {
    return eng::sequence(eng::DelayTime::create(0.6f), eng::FadeOut::create(0.4f));
}

float fragmentFactor() { return (rnd(7) + 7) / 10.0f; }

}  // namespace

// Maps a candy type to its effect, or to -1 when there is none. Types 7 to 24 and 76 to 93 share
// an effect in groups of three: 12 gives (12 - 7) / 3 = 1, the second burst, and 80 gives (80 -
// 76) / 3 = 1, the second jewel effect. The arithmetic needs the six burst values and the six
// jewel values of ANIMATION_TYPE to stay consecutive.
int AnimationManager::breakEffectOf(int t) {
    if (t >= 1 && t <= 6) return ANIM_BURST_RED + (t - 1);
    if (t >= 7 && t <= 24) return ANIM_BURST_RED + (t - 7) / 3;
    if (t >= 31 && t <= 35) return ANIM_SANDWICH;
    if (t == 37) return ANIM_CANDLE;
    if (t >= 38 && t <= 41) return ANIM_WALL;
    if (t >= 44 && t <= 45) return ANIM_ICE;
    if (t >= 48 && t <= 50) return ANIM_MASK;
    if (t >= 52 && t <= 57) return ANIM_LOCK;
    if (t >= 76 && t <= 93) return ANIM_JEWEL_RED + (t - 76) / 3;
    if (t >= 94 && t <= 96) return ANIM_SPLITTER;
    if (t == 97) return ANIM_CHOCOLATE;
    if (t == 98) return ANIM_DEAD_WEIGHT;
    return -1;
}

void AnimationManager::initAnimationByCode(AnimationSprite* instance, ANIMATION_TYPE type) {
    if (!instance) return;
    if (type >= ANIM_BURST_RED && type <= ANIM_BURST_PURPLE) {
        const int c = type - ANIM_BURST_RED;
        // The image holds three colours per row: c = 4 is cut at (85, 85).
        addPart(instance, "explo_eff_circle.png", Rect((c % 3) * 85.0f, (c / 3) * 85.0f, 85, 85), 0, 0);
        addPart(instance, "row_col_effect2.png", Rect(), 1, 0);
        // The row is the colour, and with four columns for six pieces, tags 6 and 7 repeat columns
        // 0 and 1. Tags 2 to 7 are the ones runWallPieces moves.
        for (int tag = 2; tag <= 7; ++tag)
            addPart(instance, "explo_eff_piece.png", Rect(((tag - 2) % 4) * 32.0f, c * 32.0f, 32, 32), tag, 1);
        for (int tag = 12; tag <= 16; ++tag) addPart(instance, "star_effect.png", Rect(), tag, 1);
        return;
    }
    if (type >= ANIM_JEWEL_RED && type <= ANIM_JEWEL_PURPLE) {
        const int j = type - ANIM_JEWEL_RED;
        const float third = 128.0f / 3.0f;
        // The colours fill the first two rows of a 3 x 3 grid (j = 4 is column 1, row 1). The
        // crumb lies in the third row, so it never coincides with a colour's square.
        for (int tag = 1; tag <= 12; ++tag) {
            // Every fourth fragment is the shared crumb square.
            const Rect r = (tag == 1 || tag == 5 || tag == 9)
                               ? Rect(85.3333f, 85.3333f, 42.6667f, 42.6667f)
                               : Rect((j % 3) * third, (j / 3) * third, 42.6667f, 42.6667f);
            addPart(instance, "jewel_block_fragments.png", r, tag, 1);
        }
        return;
    }
    switch (type) {
        case ANIM_SANDWICH: addGridParts(instance, "sandwich_pieces.png", 64, 1, 12); break;
        case ANIM_MASK: addGridParts(instance, "choco_sandwich_pieces.png", 32, 1, 12); break;
        case ANIM_CHOCOLATE: {
            static const Rect kSplash[6] = {{0, 0, 97, 98},  {97, 0, 110, 84},  {214, 0, 43, 83},
                                            {0, 89, 111, 76}, {130, 89, 34, 34}, {190, 83, 66, 90}};
            // Full scale from the start, because runFragments leaves the scale of the chocolate
            // pieces alone.
            for (int tag = 0; tag < 6; ++tag) addPart(instance, "spreadsheet_effect.png", kSplash[tag], tag, 1, 1.0f);
            break;
        }
        // Tags begin at 2 so that runWallPieces can be given the same first tag as for a burst,
        // where 0 and 1 are the circle and the ring.
        case ANIM_WALL: addGridParts(instance, "wall_fragments.png", 32, 2, 6); break;
        case ANIM_CANDLE:
            // Anchored at its foot, the flame stretches and shrinks upward from a fixed base.
            if (auto* flame = addPart(instance, "candle_effect.png", Rect(0, 0, 32, 64), 1, 1))
                flame->setAnchorPoint(Vec2(0.5f, 0));
            addPart(instance, "candle_effect.png", Rect(32, 0, 32, 32), 2, 1);
            break;
        case ANIM_LOCK:
            addPart(instance, "row_col_effect2.png", Rect(), 0, 0);
            addGridParts(instance, "lock_pieces.png", 32, 1, 12);
            break;
        case ANIM_DEAD_WEIGHT: addGridParts(instance, "deadweight_fragments.png", 64, 1, 12); break;
        case ANIM_ICE: addGridParts(instance, "ice_fragments.png", 128, 1, 12); break;
        case ANIM_SPLITTER: addGridParts(instance, "splitter_fragments.png", 32, 1, 12); break;
        // Tags 0 and 1 are the beams of the two halves, 100 to 110 the glows and 200 to 210 the
        // snowflakes. runAnimRow and runAnimRowPart depend on these numbers and on 10 being the
        // last slot.
        case ANIM_ROW_COL:
            addPart(instance, "row_col_effect1.png", Rect(), 0, 1, 1.0f);
            addPart(instance, "row_col_effect1.png", Rect(), 1, 1, 1.0f);
            for (int i = 0; i <= 10; ++i) {
                if (auto* glow = addPart(instance, "row_col_effect2.png", Rect(), 100 + i, 0))
                    glow->setRotation(static_cast<float>(rnd(360)));
                if (auto* flake = addPart(instance, "snowflake.png", Rect(), 200 + i, 0))
                    flake->setRotation(static_cast<float>(rnd(360)));
            }
            break;
        default: break;  // ANIM_EMPTY and the sheet types have no code-built children
    }
}

void AnimationManager::runCandyDestroyAnim(int candyType, Vec2 position) {
    const int effect = breakEffectOf(candyType);
    // breakEffectOf gives -1 for these types, so the method returns at the next test.
    if (candyType >= 58 && candyType <= 75) runPinataDestroyAnim(candyType, position);
    if (effect < 0) return;
    AnimationSprite* instance = takeInstance(static_cast<ANIMATION_TYPE>(effect));
    if (!instance) return;
    instance->setVisible(true);
    instance->setPosition(position);

    if (effect >= ANIM_BURST_RED && effect <= ANIM_BURST_PURPLE) {
        runBurst(instance, effect);
    } else if (effect == ANIM_WALL) {
        runWallPieces(instance, 2);
        hideAfter(instance, 1.5f);
    } else if (effect == ANIM_CANDLE) {
        runCandle(instance);
    } else {
        runFragments(instance, effect);
    }
}

void AnimationManager::runBurst(AnimationSprite* instance, int) {
    if (auto* circle = child(instance, 0)) {
        circle->setScale(0);
        circle->setOpacity(200);
        circle->setPosition(Vec2(0, 0));
        // Actions left from an earlier play would go on changing scale and opacity alongside the
        // new ones.
        circle->stopAllActions();
        // The two actions run side by side: growth from 0.3 to 0.8 seconds and fading from 0.5 to
        // 0.8, so the circle vanishes just as it reaches full size.
        circle->runAction(eng::sequence(eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.5f, 3.0f)));
        circle->runAction(eng::sequence(eng::DelayTime::create(0.5f), eng::FadeTo::create(0.3f, 0)));
    }
    if (auto* ring = child(instance, 1)) {
        ring->setScale(0);
        ring->setOpacity(255);
        ring->setPosition(Vec2(0, 0));
        ring->stopAllActions();
        ring->runAction(eng::sequence(eng::ScaleTo::create(0.2f, 1.5f), eng::DelayTime::create(0.1f),
                                      eng::ScaleTo::create(0.1f, 0.0f)));
    }
    for (int tag = 12; tag <= 16; ++tag) {
        auto* star = child(instance, tag);
        if (!star) continue;
        star->setOpacity(250);
        star->setRotation(static_cast<float>(rnd(360)));
        // Drawn in its own statement, since the order in which two rnd calls inside one argument
        // list run is unspecified.
        const float x = static_cast<float>(rnd(100) - 50);
        star->setPosition(Vec2(x, static_cast<float>(rnd(100) - 50)));
        star->setScale(0.7f);
        star->stopAllActions();
        star->runAction(eng::sequence(eng::DelayTime::create(0.7f), eng::FadeOut::create(0.2f)));
        // The rise lasts from 0.3 to 1.1 seconds, but the star has faded by 0.9, so the end of the
        // path is not seen.
        star->runAction(eng::cosmetic(eng::sequence(eng::DelayTime::create(0.3f), eng::MoveBy::create(0.8f, Vec2(0, 100)))));
    }
    runWallPieces(instance, 2);
    hideAfter(instance, 1.5f);
}

void AnimationManager::runWallPieces(AnimationSprite* instance, int firstTag) {
    for (int k = 0; k < 6; ++k) {
        auto* piece = child(instance, firstTag + k);
        if (!piece) continue;
        piece->setScale(1.5f);
        piece->setOpacity(255);
        piece->setRotation(static_cast<float>(rnd(360)));
        // The curve starts wherever the piece stands, so a reused piece has to return to the
        // centre first.
        piece->setPosition(Vec2(0, 0));
        piece->stopAllActions();
        // Pieces 0 and 1 start from 210 and 240 degrees and fly left, so they turn the opposite
        // way from the rest.
        piece->runAction(spinForever(k <= 1 ? -30.0f : 30.0f));
        // Between 180 and 360 degrees the sine is negative, and the minus sign in control1 turns
        // that into an upward throw. With k = 0 and a draw of 0, control1 is about (-69, 200) and
        // the end about (-139, -1000).
        const float a = (k * 30 + 210 + rnd(30)) * kDegToRad;
        eng::BezierConfig curve;
        curve.control1 = Vec2(80 * std::cos(a), -400 * std::sin(a));
        curve.control2 = Vec2(160 * std::cos(a), -1000);
        curve.endPosition = Vec2(160 * std::cos(a), -1000);
        piece->runAction(eng::cosmetic(eng::BezierTo::create(2.0f, curve)));
        piece->runAction(fadeLater());
    }
}

void AnimationManager::runFragments(AnimationSprite* instance, int effect) {
    const bool chocolate = effect == ANIM_CHOCOLATE;
    const bool lock = effect == ANIM_LOCK;
    // The scales even out the different square sizes: 1.5 x 32 for the mask and 0.75 x 64 for the
    // sandwich both give 48 units, while ice (0.5 x 128) and lock (2.0 x 32) give 64.
    float scale = 1.5f;  // mask, dead weight, splitter
    if (lock) scale = 2.0f;
    else if (effect >= ANIM_JEWEL_RED && effect <= ANIM_JEWEL_PURPLE) scale = 1.0f;
    else if (effect == ANIM_SANDWICH) scale = 0.75f;
    else if (effect == ANIM_ICE) scale = 0.5f;
    const float reach = lock ? 300.0f : 225.0f;    // first control point, x
    const float lift = lock ? 640.0f : 480.0f;     // first control point, y
    const float spread = lock ? 600.0f : 450.0f;   // second control and end point, x
    const float duration = chocolate ? 1.5f : 2.0f;
    // Chocolate pieces are tagged from 0. Elsewhere they start at 1, and in the lock tag 0 is the
    // ring.
    const int firstTag = chocolate ? 0 : 1;
    const int count = chocolate ? 6 : 12;
    // An inclusive limit on k: 5 means six of the twelve pieces, 2 means three of the six.
    const int leftTurners = chocolate ? 2 : 5;

    if (lock) {
        if (auto* ring = child(instance, 0)) {
            ring->setScale(0);
            ring->setOpacity(255);
            ring->runAction(eng::sequence(eng::ScaleTo::create(0.2f, 1.5f), eng::FadeOut::create(1.0f)));
        }
    }
    for (int k = 0; k < count; ++k) {
        auto* piece = child(instance, firstTag + k);
        if (!piece) continue;
        // Separate draws bend each path differently; a draw of 3 gives a factor of 1.0.
        const float f1 = fragmentFactor(), f2 = fragmentFactor(), f3 = fragmentFactor(), f4 = fragmentFactor();
        piece->setOpacity(255);
        if (!chocolate) piece->setScale(scale);
        piece->setRotation(static_cast<float>(rnd(360)));
        piece->setPosition(Vec2(0, 0));
        // Without this, a second play would add another endless spin to the one still running.
        piece->stopAllActions();
        piece->runAction(spinForever(k <= leftTurners ? -30.0f : 30.0f));
        // k % 5 spreads the pieces over five directions, so twelve pieces go round more than
        // twice. k = 7 with a draw of 10 gives 60 + 185 + 10 = 255 degrees, a throw up and
        // slightly left.
        const float a = ((k % 5) * 30 + 185 + rnd(30)) * kDegToRad;
        eng::BezierConfig curve;
        curve.control1 = Vec2(reach * f1 * std::cos(a), -lift * f2 * std::sin(a));
        curve.control2 = Vec2(spread * f3 * std::cos(a), -1000);
        curve.endPosition = Vec2(spread * f4 * std::cos(a), -1000);
        piece->runAction(eng::cosmetic(eng::BezierTo::create(duration, curve)));
        piece->runAction(fadeLater());
    }
    hideAfter(instance, 1.5f);
    if (!lock) effects_link::playEffect(EFF_ROCK, effects_link::boardTime());
}

void AnimationManager::runCandle(AnimationSprite* instance) {
    if (auto* flame = child(instance, 1)) {
        flame->setPositionY(0);
        flame->setOpacity(255);
        flame->setScale(2.0f);
        // Five steps of 0.2 seconds: the flame flickers for 0.8 and has shrunk away at 1.0.
        flame->runAction(eng::sequence(eng::ScaleTo::create(0.2f, 2.0f, 1.3f), eng::ScaleTo::create(0.2f, 2.2f, 1.5f),
                                       eng::ScaleTo::create(0.2f, 2.0f, 1.3f), eng::ScaleTo::create(0.2f, 2.2f, 1.5f),
                                       eng::ScaleTo::create(0.2f, 0.0f)));
    }
    if (auto* glow = child(instance, 2)) {
        glow->setOpacity(255);
        glow->setScale(0);
        // Ends at 1.5 seconds, the moment set for hiding the instance. At scale 10 the 32-unit
        // square covers 320 units.
        glow->runAction(eng::sequence(eng::DelayTime::create(0.5f), eng::ScaleTo::create(0.5f, 10.0f),
                                      eng::FadeOut::create(0.5f)));
    }
    hideAfter(instance, 1.5f);
}
