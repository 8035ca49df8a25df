// Node: its actions, per-frame update, timers, and pausing. Callbacks are
// only live while the node is running (in the running scene) and not paused.
#include "engine/action.hpp"
#include "engine/action_manager.hpp"
#include "engine/node.hpp"
#include "engine/scheduler.hpp"

namespace eng {

// Forwards a node's actions, updates and timers to the scheduler and action manager, with the
// node's address as the target. updateTargetActivity pushes the joined state of m_running and
// m_userPaused to both after either one changes. Calls that add an action or callback pass the
// same state along, since the new entry may be the first for this target. Without a scheduler or
// action manager, the calls do nothing and the queries report none.
void Node::updateTargetActivity() {
    bool active = m_running && !m_userPaused;
    if (m_scheduler) {
        if (active) m_scheduler->resumeTarget(this);
        else m_scheduler->pauseTarget(this);
    }
    if (m_actionManager) {
        if (active) m_actionManager->resumeTarget(this);
        else m_actionManager->pauseTarget(this);
    }
}

void Node::pause() {
    // Kept apart from m_running, so a paused node stays paused when it leaves and re-enters the
    // scene.
    m_userPaused = true;
    updateTargetActivity();
}

void Node::resume() {
    m_userPaused = false;
    updateTargetActivity();
}

Action* Node::runAction(Ref<Action> action) {
    if (!action || !m_actionManager) return nullptr;
    // One action object runs on one node at a time; running it again (here or
    // elsewhere) runs a copy instead of silently doing nothing.
    if (action->isRunning()) {
        action = action->clone();
        if (!action) return nullptr;
    }
    // The returned pointer does not own the action, and it may name the copy rather than the
    // object passed in.
    Action* raw = action.get();
    m_actionManager->addAction(std::move(action), this, !(m_running && !m_userPaused));
    return raw;
}

void Node::stopAllActions() {
    if (m_actionManager) m_actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that runs on another node is left alone.
    if (m_actionManager && action && action->getTarget() == this) m_actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (m_actionManager) m_actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return m_actionManager ? m_actionManager->getActionByTag(tag, this) : nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return m_actionManager ? m_actionManager->getNumberOfRunningActionsInTarget(this) : 0;
}

void Node::scheduleUpdate(int priority) {
    if (!m_scheduler) return;
    m_scheduler->scheduleUpdate(
        this,
        [this](float dt) {
            Ref<Node> guard(this);  // the update may remove the node's last owner
            update(dt);
        },
        priority, !(m_running && !m_userPaused));
}

void Node::unscheduleUpdate() {
    if (m_scheduler) m_scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    if (!m_scheduler || !fn) return;
    m_scheduler->schedule(
        [this, fn = std::move(fn)](float dt) {
            Ref<Node> guard(this);
            fn(dt);
        },
        this, interval, repeat, delay, !(m_running && !m_userPaused), key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key) {
    // An interval of 0 makes the callback due on each frame.
    schedule(std::move(fn), 0.0f, kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    // A repeat of 0 means one firing in all, as repeat counts the firings after the first.
    schedule(std::move(fn), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (m_scheduler) m_scheduler->unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    if (m_scheduler) m_scheduler->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return m_scheduler && m_scheduler->isScheduled(key, this);
}

}  // namespace eng
