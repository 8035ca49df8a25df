// Smoke: a sprite that drops puffs into its parent on a timer.
#include "effects/smoke.hpp"

#include "effects/effects_links.hpp"
#include "engine/actions.hpp"

namespace {
// Runs a sprite that drops puffs beside itself while its owner moves it. smokeStart schedules
// smokeFunc under this key, and each call adds one puff that removes itself. smokeEnd and
// selfRemove stop the timer, and without a parent no puff is made.
const char* const kPuffKey = "Smoke::smokeFunc";
}

eng::Ref<Smoke> Smoke::create() { return eng::createInit<Smoke>(); }

bool Smoke::init() { return eng::Sprite::init(); }

void Smoke::setInitInfo(const char* file) {
    if (!file) return;
    setTexture(effects_link::resPath(file));
}

void Smoke::setInitInfo(eng::Ref<eng::Texture> texture) {
    if (!texture) return;
    setTexture(texture);
    // Resets the rect to the full pixel size, so a smaller rect set earlier does not crop the new
    // image.
    setTextureRect(eng::Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh())));
}

void Smoke::smokeStart() {
    schedule([this](float dt) { smokeFunc(dt); }, 0.15f, kPuffKey);
}

// Cancels every callback scheduled on this sprite, not just the puff timer.
void Smoke::smokeEnd() { unscheduleAllCallbacks(); }

void Smoke::smokeFunc(float) {
    // Puffs go beside the smoke (on the board) so they stay where they were dropped.
    eng::Node* board = getParent();
    if (!board) return;
    auto puff = eng::Sprite::create(effects_link::resPath("Glacey_res/pic/effect/row_col_effect_piece.png"));
    if (!puff) return;
    // rnd(60) gives 0 to 59, so the offset runs from -30 to 29.
    const float dx = static_cast<float>(effects_link::rnd(60) - 30);
    const float dy = static_cast<float>(effects_link::rnd(60) - 30);
    puff->setPosition(getPosition() + eng::Vec2(dx, dy));
    puff->setScale(0);
    puff->setRotation(static_cast<float>(effects_link::rnd(360)));
    // A puff lives 0.5 s and a new one comes every 0.15 s, so three or four are alive at once.
    puff->runAction(eng::sequence(eng::ScaleTo::create(0.2f, 3.5f), eng::FadeOut::create(0.3f),
                                  eng::RemoveSelf::create()));
    board->addChild(puff, 10000);
}

void Smoke::selfRemove() {
    unscheduleAllCallbacks();
    removeFromParent(true);
}
