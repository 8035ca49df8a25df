// The action base classes: targets, and stepping by frame time.
#include "engine/action.hpp"

namespace eng {

void Action::startWithTarget(Node* target) {
    // The target is set before update() can run, since the stepping methods and most updates do
    // nothing while it is null.
    m_target = target;
    // The count moves on every start, even on the same target, so a restart can be told from the
    // run before it.
    ++m_runs;
}

void Action::stop() { m_target = nullptr; }

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    if (!m_target) return;
    if (dt > 0.0f) m_elapsed += dt;
    float t = 1.0f;
    // Ending within the epsilon gives exactly 1.0f, which the composites test for with ==. A zero
    // duration ends on the first step.
    if (m_duration > 0.0f && m_elapsed + kActionTimeEpsilon < m_duration) t = float(m_elapsed / m_duration);
    update(t);
}

void ActionInterval::stepUnseen(float dt) { stepUnseen(dt, 1); }

void ActionInterval::stepUnseen(float dt, unsigned steps) {
    if (!m_target) return;
    // Adding dt once per step, not dt * steps, gives the same rounding as stepping frame by frame.
    if (dt > 0.0f)
        for (unsigned i = 0; i < steps; ++i) m_elapsed += dt;
    if (isDone()) update(1.0f);
}

void ActionInterval::stepUnseenTo(double elapsed) {
    if (!m_target) return;
    m_elapsed = elapsed;
    if (isDone()) update(1.0f);
}

unsigned ActionInterval::stepsToEnd(float dt, unsigned limit, double& elapsedThen) const {
    if (!(dt > 0.0f)) return 0;
    double elapsed = m_elapsed;
    for (unsigned n = 1; n <= limit; ++n) {
        elapsed += dt;
        if (elapsed + kActionTimeEpsilon >= m_duration) {
            elapsedThen = elapsed;
            return n;
        }
    }
    return 0;
}

bool ActionInterval::isDone() const { return m_elapsed + kActionTimeEpsilon >= m_duration; }

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    if (!m_target || m_done) return;
    // Set before update(), so a callback that restarts the action keeps the cleared flag of the
    // new run.
    m_done = true;
    update(1.0f);
}

}  // namespace eng
