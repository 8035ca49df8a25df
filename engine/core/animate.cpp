// Frame animation on a sprite.
#include <algorithm>
#include <cmath>

#include "engine/animate.hpp"
#include "engine/sprite.hpp"

namespace eng {

Ref<Animate> Animate::create(const Animation& animation) {
    auto a = makeRef<Animate>();
    a->m_animation = animation;
    // update() multiplies by the loop count, and a count of 0 would make its total 0 and its last
    // index wrap around.
    if (a->m_animation.loops == 0) a->m_animation.loops = 1;
    a->setDuration(a->m_animation.frames.empty() ? 0.0f : a->m_animation.getDuration());
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    // No frame index has this value, so the first update() sets a frame even when the index is 0.
    m_shown = static_cast<std::size_t>(-1);
    if (m_sprite) m_original = m_sprite->getSpriteFrame();
}

void Animate::stop() {
    if (m_sprite && m_animation.restoreOriginalFrame) m_sprite->setSpriteFrame(m_original);
    m_sprite = nullptr;
    m_original = SpriteFrame();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const std::size_t n = m_animation.frames.size();
    if (!m_sprite || n == 0) return;
    const double total = double(n) * m_animation.loops;
    // With 4 frames and 2 loops, t = 0.5 gives position 4, which is frame 0 of the second pass.
    // The epsilon lifts a product that rounding left just under a whole number.
    double pos = std::floor(double(std::clamp(t, 0.0f, 1.0f)) * total + kActionTimeEpsilon);
    // At t = 1 the position equals the total, so it is held at the last index and the last frame
    // stays shown.
    std::size_t index = std::min(std::size_t(pos), std::size_t(total) - 1);
    if (index == m_shown) return;
    m_shown = index;
    m_sprite->setSpriteFrame(m_animation.frames[index % n]);
}

}  // namespace eng
