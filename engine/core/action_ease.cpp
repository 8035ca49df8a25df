// The shared part of the easing wrappers.
#include "engine/action_ease.hpp"

namespace eng {

// The wrapper takes over the inner duration, so both cover the same time. After false there is no
// inner action, and the other methods use m_inner unchecked.
bool ActionEase::initWithAction(Ref<FiniteTimeAction> action) {
    if (!action) return false;
    setDuration(action->getDuration());
    m_inner = std::move(action);
    return true;
}

bool ActionEase::isCosmetic() const { return Action::isCosmetic() || m_inner->isCosmetic(); }

void ActionEase::cloneInner() {
    if (Ref<FiniteTimeAction> copy = m_inner->cloneFinite()) m_inner = std::move(copy);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (m_inner->isRunning()) m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // ease() should give exactly 1.0f at the end: an inner Sequence, Spawn or Repeat finishes its
    // last part only on that value.
    if (m_target) m_inner->update(ease(t));
}

}  // namespace eng
