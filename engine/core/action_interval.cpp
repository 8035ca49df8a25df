// Timed property actions. End values are computed so that t = 1 lands
// exactly on them (lerp form, not start + delta * t, where it matters).
#include <algorithm>
#include <cmath>

#include "engine/action_interval.hpp"
#include "engine/node.hpp"

namespace eng {

namespace {
// t is not clamped: going from 0 to 10, an eased t of 1.2 gives 12, which is how overshoot reaches
// the node.
float lerp(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
// Rounds to the nearest step, then clamps, because converting an out-of-range float to uint8_t is
// undefined. From 0 to 255, t = 0.5 gives 127.5 and so 128, while t = 1.1 gives about 280 and so
// 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(lerp(float(a), float(b), t));
    return uint8_t(std::clamp(v, 0.0f, 255.0f));
}
// Cubic Bezier point from four weights that add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and
// 1/8. At t = 1 only b3 is left, so the curve lands on p3.
Vec2 cubic(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Vec2& p3, float t) {
    float u = 1.0f - t;
    float b0 = u * u * u, b1 = 3.0f * u * u * t, b2 = 3.0f * u * t * t, b3 = t * t * t;
    return {b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y};
}
}  // namespace

Ref<DelayTime> DelayTime::create(float duration) {
    auto a = makeRef<DelayTime>();
    a->setDuration(duration);
    return a;
}
// Nothing to apply: the wait is the duration itself, which the elapsed time or an enclosing
// sequence counts.
void DelayTime::update(float) {}

Ref<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
    auto a = makeRef<MoveBy>();
    a->setDuration(duration);
    a->m_delta = delta;
    return a;
}
void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the node's position, so the first update sees only movement made after the
    // start.
    m_start = m_previous = target->getPosition();
}
// Keeps its place among other movers by shifting its start. With a delta of 10 from 0, the node is
// at 5 at t = 0.5; if something moves it to 8, the start becomes 3 and the action ends at 13. Two
// of these on one node therefore add up.
void MoveBy::update(float t) {
    if (!m_target) return;
    // Whatever else moved the node since our last update moves our path too.
    m_start += m_target->getPosition() - m_previous;
    Vec2 p = m_start + m_delta * t;
    m_target->setPosition(p);
    // Has to be the position just set, or the next update would take this action's own movement
    // for an outside one.
    m_previous = p;
}

Ref<MoveTo> MoveTo::create(float duration, const Vec2& position) {
    auto a = makeRef<MoveTo>();
    a->setDuration(duration);
    a->m_end = position;
    return a;
}
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, not at creation, so a repeated or delayed move begins where the node
    // then is. Updates set absolute positions and override other movers.
    m_start = target->getPosition();
}
void MoveTo::update(float t) {
    if (m_target) m_target->setPosition(lerp(m_start, m_end, t));
}

Ref<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
    auto a = makeRef<BezierBy>();
    a->setDuration(duration);
    a->m_config = config;
    return a;
}
void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}
void BezierBy::update(float t) {
    if (!m_target) return;
    m_start += m_target->getPosition() - m_previous;
    // The control points are offsets from the start, hence the zero first point; m_start is then
    // added to the result.
    Vec2 p = m_start + cubic(Vec2(), m_config.control1, m_config.control2, m_config.endPosition, t);
    m_target->setPosition(p);
    m_previous = p;
}

Ref<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    auto a = makeRef<BezierTo>();
    a->setDuration(duration);
    a->m_absolute = config;
    return a;
}
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Here the control points are absolute positions, so the node's own position is the first
    // point of the curve.
    m_startAbsolute = target->getPosition();
}
void BezierTo::update(float t) {
    if (!m_target) return;
    // Absolute curve: ends exactly on endPosition.
    m_target->setPosition(cubic(m_startAbsolute, m_absolute.control1, m_absolute.control2, m_absolute.endPosition, t));
}

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto a = makeRef<ScaleTo>();
    a->setDuration(duration);
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return a;
}
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (!m_target) return;
    m_target->setScaleX(lerp(m_startX, m_endX, t));
    m_target->setScaleY(lerp(m_startY, m_endY, t));
}

Ref<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
Ref<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto a = makeRef<ScaleBy>();
    a->setDuration(duration);
    a->m_byX = scaleX;
    a->m_byY = scaleY;
    return a;
}
// The base start must come first, since it reads the start scales that the end is made from. A
// scale of 2 with a factor of 1.5 ends at 3; running the action again goes on from 3 to 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

Ref<RotateTo> RotateTo::create(float duration, float degrees) {
    auto a = makeRef<RotateTo>();
    a->setDuration(duration);
    a->m_end = degrees;
    return a;
}
void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // The target angle plus whole turns that bring it within half a turn of the start.
    float turns = std::round((m_end - m_start) / 360.0f);
    // From 350 to 10 degrees, turns is round(-340 / 360) = -1 and the end becomes 370, so the node
    // turns 20 degrees forward instead of 340 back. The rotation is then left at 370, not brought
    // back to 10.
    m_nearEnd = turns == 0.0f ? m_end : m_end - turns * 360.0f;
}
void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(lerp(m_start, m_nearEnd, t));
}

Ref<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = makeRef<RotateBy>();
    a->setDuration(duration);
    a->m_delta = degrees;
    return a;
}
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}
void RotateBy::update(float t) {
    // The delta is not reduced to the shortest way, so 720 makes two full turns.
    if (m_target) m_target->setRotation(lerp(m_start, m_start + m_delta, t));
}

Ref<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = makeRef<FadeTo>();
    a->setDuration(duration);
    a->m_to = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Fades from whatever opacity the node has at the start, so a half-faded node does not jump.
    m_from = target->getOpacity();
}
void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_from, m_to, t));
}

Ref<FadeIn> FadeIn::create(float duration) {
    auto a = makeRef<FadeIn>();
    a->setDuration(duration);
    a->m_to = 255;
    return a;
}

Ref<FadeOut> FadeOut::create(float duration) {
    auto a = makeRef<FadeOut>();
    a->setDuration(duration);
    a->m_to = 0;
    return a;
}

Ref<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    auto a = makeRef<TintTo>();
    a->setDuration(duration);
    a->m_to = Color3B(r, g, b);
    return a;
}
void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintTo::update(float t) {
    if (!m_target) return;
    // Each channel is blended and rounded on its own, from the colour read at the start.
    m_target->setColor(Color3B(lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t),
                               lerpByte(m_from.b, m_to.b, t)));
}

// The changes are signed and wider than a byte, so a channel can go down as well as up, by its
// whole range.
Ref<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    auto a = makeRef<TintBy>();
    a->setDuration(duration);
    a->m_dr = dr;
    a->m_dg = dg;
    a->m_db = db;
    return a;
}
void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}
void TintBy::update(float t) {
    if (!m_target) return;
    // Works from the starting colour each time, so clamping loses nothing between frames. From 200
    // with a change of 100, t = 0.5 gives 250, and from t = 0.55 on the channel stays at 255.
    auto ch = [t](uint8_t from, int16_t d) {
        return uint8_t(std::clamp(std::round(float(from) + float(d) * t), 0.0f, 255.0f));
    };
    m_target->setColor(Color3B(ch(m_from.r, m_dr), ch(m_from.g, m_dg), ch(m_from.b, m_db)));
}

}  // namespace eng
