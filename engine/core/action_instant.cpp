// Instant actions.
#include "engine/action_instant.hpp"
#include "engine/node.hpp"

namespace eng {

Ref<Show> Show::create() { return makeRef<Show>(); }
// Progress is ignored here and in the other instant actions; ActionInstant::step() calls update()
// once per run, with 1.
void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Ref<Hide> Hide::create() { return makeRef<Hide>(); }
void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

Ref<ToggleVisibility> ToggleVisibility::create() { return makeRef<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // Flips on every call, so it depends on being updated just once per run.
    if (m_target) m_target->setVisible(!m_target->isVisible());
}

Ref<Place> Place::create(const Vec2& position) {
    auto a = makeRef<Place>();
    a->m_position = position;
    return a;
}
void Place::update(float) {
    if (m_target) m_target->setPosition(m_position);
}

Ref<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = makeRef<CallFunc>();
    a->m_fn = std::move(fn);
    return a;
}
void CallFunc::update(float) {
    // An empty function is allowed and does nothing; calling an empty std::function would throw.
    if (m_target && m_fn) m_fn();
}

Ref<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    auto a = makeRef<CallFuncN>();
    a->m_fn = std::move(fn);
    return a;
}
void CallFuncN::update(float) {
    // The node is passed as it is at the time of the call, so one callback can serve several
    // targets.
    if (m_target && m_fn) m_fn(m_target);
}

Ref<RemoveSelf> RemoveSelf::create(bool cleanup) {
    auto a = makeRef<RemoveSelf>();
    a->m_cleanup = cleanup;
    return a;
}
void RemoveSelf::update(float) {
    // Nothing follows this call, so it does no harm here if the removal stops this action and
    // clears m_target.
    if (m_target) m_target->removeFromParent(m_cleanup);
}

}  // namespace eng
