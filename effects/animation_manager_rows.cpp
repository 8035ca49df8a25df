// AnimationManager: the beams and glows of row and column blasts, and the
// snowfall of the snow boss.
#include <algorithm>
#include <cmath>

#include "effects/animation_manager.hpp"
#include "effects/animation_sprite.hpp"
#include "effects/effects_links.hpp"
#include "engine/actions.hpp"
#include "engine/sprite.hpp"

using eng::Vec2;
using effects_link::rnd;

namespace {

// Plays both halves of a row or column blast, and fills a parent node with passing snow.
// runAnimRow divides one instance's glow and snowflake children between the two directions, and
// runAnimRowPart sends a beam outward and lights the cells with a delay that grows with their
// distance. The time they return is shorter than the visible glow. The snowfall creates its own
// sprites instead, which wait hidden, cross to the left and hide again.
constexpr float kCell = 128.0f;
constexpr float kStep = 0.07f;  // seconds per cell the beam travels
constexpr float kDegToRad = static_cast<float>(M_PI) / 180.0f;
constexpr float kScreenWidth = 648.0f;

eng::Node* child(AnimationSprite* instance, int tag) { return instance->getChildByTag(tag); }

}  // namespace

float AnimationManager::runAnimRow(Vec2 centre, Vec2 end1, Vec2 end2) {
    AnimationSprite* instance = takeInstance(ANIM_ROW_COL);
    if (!instance) return 0.0f;
    instance->setVisible(true);
    instance->setPosition(centre);
    const int a = static_cast<int>(centre.distance(end1) / kCell);
    // Slots are numbered through both halves. With end1 at 384 units and end2 at 640, a = 3 and b
    // = 5 + 3 + 1 = 9: the first half lights slots 0 to 3, the second 4 to 8.
    const int b = static_cast<int>(centre.distance(end2) / kCell + a + 1);
    const float busy1 = runAnimRowPart(instance, centre, end1, 0, a);
    // Glow and snowflake slots end at 10, hence the limit.
    const float busy2 = runAnimRowPart(instance, centre, end2, a + 1, std::min(b, 10));
    // The last light starts after at most 0.7 seconds and lasts 1.3, so hiding at 3.0 cuts nothing
    // off.
    instance->runAction(eng::sequence(eng::DelayTime::create(3.0f), eng::Hide::create()));
    return std::max(busy1, busy2);
}

float AnimationManager::runAnimRowPart(AnimationSprite* instance, Vec2 from, Vec2 to, int first, int last) {
    if (!instance) return 0.0f;
    const int n = static_cast<int>(from.distance(to) / kCell);
    // With n = 5 the beam covers the whole distance in 4 * 0.07 = 0.28 seconds. A single cell
    // gives a duration of zero.
    const int travelCells = n > 0 ? n - 1 : 0;
    const float theta = effects_link::watchAngle(from, to);

    // The second half starts at a + 1, which is at least 1, so 0 identifies the first half.
    if (auto* beam = child(instance, first == 0 ? 0 : 1)) {
        beam->setPosition(Vec2(0, 0));
        beam->stopAllActions();
        beam->setVisible(true);
        beam->setScale(1.5f);
        beam->runAction(eng::sequence(eng::MoveTo::create(travelCells * kStep, to - from), eng::Hide::create()));
        beam->setRotation(180.0f - theta);
    }

    // The second half starts one cell out: the first half lit the centre.
    const int m = first > 0 ? 1 : 0;
    const int lastLit = last - m;
    const Vec2 dir(std::cos(theta * kDegToRad), std::sin(theta * kDegToRad));
    for (int i = first; i <= lastLit; ++i) {
        const int k = (i - first) + m;
        // Positions are relative to the instance, which stands at the centre, so `from` has to be
        // that same centre.
        const Vec2 at = dir * (k * kCell);
        // Each cell waits one step longer than the one before it, so the lights run outward.
        const float wait = k * kStep;
        if (auto* glow = child(instance, 100 + i)) {
            glow->setRotation(static_cast<float>(rnd(360)));
            glow->setOpacity(255);
            glow->setScale(0);
            glow->setVisible(true);
            glow->setPosition(at);
            glow->runAction(eng::sequence(eng::DelayTime::create(wait), eng::ScaleTo::create(0.3f, 1.6f),
                                          eng::FadeTo::create(1.0f, 0), eng::Hide::create()));
        }
        if (auto* flake = child(instance, 200 + i)) {
            flake->setOpacity(255);
            // Reset so a reused instance does not flash full-size flakes
            // before their glow arrives.
            flake->setScale(0);
            flake->setVisible(true);
            flake->setPosition(at);
            flake->runAction(eng::sequence(eng::DelayTime::create(wait), eng::ScaleTo::create(0.1f, 1.5f),
                                           eng::MoveBy::create(1.0f, Vec2(0, -60)), eng::FadeOut::create(0.1f),
                                           eng::Hide::create()));
        }
    }
    // Slots 4 to 8 give 4 * 0.07 + 0.5 = 0.78 seconds. A glow needs 1.3 seconds after its wait, so
    // this time is over while the last ones are still fading.
    const float busy = (lastLit - first) * kStep + 0.5f;
    effects_link::boardDelay(busy);
    return busy;
}

namespace {

// One crossing from S to the left, `repeats` times, after `wait` each time.
void runPasses(eng::Node* node, Vec2 start, float wait, int repeats) {
    // With no pass to run, a node that was created hidden is never shown.
    if (repeats <= 0) return;
    // The wait is inside the repeated sequence, so it precedes every crossing. The start is set
    // anew each time because MoveBy only shifts the node from where it stands.
    auto pass = eng::sequence(eng::DelayTime::create(wait), eng::Show::create(),
                              eng::CallFunc::create([node, start]() { node->setPosition(start); }),
                              eng::MoveBy::create(1.0f, Vec2(-2 * kScreenWidth, 0)), eng::Hide::create());
    node->runAction(eng::Repeat::create(pass, repeats));
}

void removeLater(eng::Node* node, float seconds, int repeats) {
    if (repeats <= 0) return;  // stays (hidden) until its parent goes
    node->runAction(eng::sequence(eng::DelayTime::create(seconds), eng::RemoveSelf::create()));
}

void turnForever(eng::Node* node) {
    // The 10 outweighs the small draw, so the turning direction is the same for all nodes; a draw
    // of 0 gives 100 degrees a second.
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.1f, static_cast<float>(rnd(5) - 10))));
}

}  // namespace

void AnimationManager::runAnimSnow(eng::Node* parent, int yMin, int yMax, bool withRings, bool, int count,
                                   int ringCount, int repeats) {
    if (!parent) return;
    const int W = static_cast<int>(kScreenWidth);
    const int span = yMax - yMin;
    auto startPoint = [&](float xOffset) {
        // The offset pushes the start to the right: a draw of 100 with 777.6 starts at 877.6,
        // beyond the width of 648, and the crossing ends at -418.4.
        const float x = static_cast<float>(rnd(W)) + xOffset;
        return Vec2(x, static_cast<float>(yMin + rnd(span)));
    };

    for (int i = 0; i < count; ++i) {
        auto piece = eng::Sprite::create(effects_link::resPath("Glacey_res/pic/effect/snow_piece.png"));
        // Every round loads the same image, so one failure ends the loop instead of repeating it.
        if (!piece) break;
        // Width and height are drawn separately and with different divisors, so the pieces vary in
        // shape as well as size.
        const float sx = rnd(10) / 200.0f + 0.1f;
        piece->setScaleX(sx);
        piece->setScaleY(rnd(10) / 300.0f + 0.1f);
        piece->setVisible(false);
        piece->setOpacity(200);
        const Vec2 start = startPoint(1.2f * W);
        // Waits are spread in steps of 0.05 seconds: i = 45 waits 2.25, and i = 70 begins at 0
        // again.
        runPasses(piece.get(), start, (i % 70) / 20.0f, repeats);
        turnForever(piece.get());
        removeLater(piece.get(), (i % 100) / 20.0f + repeats + 1, repeats);
        parent->addChild(piece, 10);
    }

    eng::Animation flurryAnim;
    flurryAnim.delayPerUnit = 0.1f;
    // Below ten pieces count / 10 is 0 and no flurry is made, so the frames are not needed.
    if (count >= 10) {
        auto sheet = eng::Sprite::create(effects_link::resPath("Glacey_res/pic/effect/snow_effect.png"));
        if (sheet && sheet->getTexture()) {
            eng::Ref<eng::Texture> texture(sheet->getTexture());
            // Eight frames lie in two rows of four: n = 5 is cut at (128, 128). At 0.1 seconds
            // each, a round takes 0.8.
            for (int n = 0; n < 8; ++n)
                flurryAnim.frames.push_back(
                    eng::SpriteFrame::create(texture, eng::Rect((n % 4) * 128.0f, (n / 4) * 128.0f, 128, 128)));
        }
    }
    for (int i = 0; i < count / 10; ++i) {
        auto flurry = eng::Sprite::create();
        if (!flurry) break;
        flurry->setVisible(false);
        const Vec2 start = startPoint(static_cast<float>(W));
        flurry->runAction(eng::RepeatForever::create(eng::Animate::create(flurryAnim)));
        flurry->setScale(0.5f);
        runPasses(flurry.get(), start, (i % 70) / 20.0f, repeats);
        removeLater(flurry.get(), (i % 100) / 20.0f + repeats + 1, repeats);
        parent->addChild(flurry, 10);
    }

    if (!withRings) return;
    for (int i = 0; i < ringCount; ++i) {
        auto ring = eng::Sprite::create(effects_link::resPath("Glacey_res/pic/effect/row_col_effect2.png"));
        if (!ring) break;
        ring->setScale(5.0f);
        // 20 out of 255 leaves the enlarged ring as a faint haze.
        ring->setOpacity(20);
        ring->setVisible(false);
        const Vec2 start = startPoint(1.2f * W);
        const float wait = (i % 70) / 20.0f;
        runPasses(ring.get(), start, wait, repeats);
        turnForever(ring.get());
        removeLater(ring.get(), wait + repeats + 1, repeats);
        parent->addChild(ring, 10);
    }
}
