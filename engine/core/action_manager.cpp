// ActionManager: each node's actions, stepped in a fixed order. Removal only
// clears slots and marks entries; the sweep after the pass compacts them, so
// callbacks may stop or start any action, including the one running.
#include <algorithm>

#include "engine/action.hpp"
#include "engine/action_composite.hpp"
#include "engine/action_manager.hpp"
#include "engine/node.hpp"

namespace eng {

namespace {
// How an action steps while nothing is drawn.
enum Unseen : char {
    STEPS,      // as always
    RESTS,      // an endless cosmetic loop: not at all
    ENDS_ONLY,  // a finite cosmetic action: its time runs, only its end is applied
};

Unseen unseenKind(const Action& a) {
    if (!a.isCosmetic()) return STEPS;
    if (dynamic_cast<const RepeatForever*>(&a)) return RESTS;
    return dynamic_cast<const ActionInterval*>(&a) ? ENDS_ONLY : STEPS;
}
}  // namespace

struct ActionManager::Entry {
    bool paused = false;
    bool dead = false;
    bool holey = false;        // listed in m_holey
    std::size_t live = 0;
    std::size_t liveIdle = 0;  // resting loops among the live ones
    Node* target = nullptr;
    std::vector<Ref<Action>> actions;  // null slots are removed ones
    std::vector<char> unseen;          // per slot: its Unseen kind
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& e : m_entries)
        for (auto& a : e->actions)
            if (a) a->stop();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ref<Action> action, Node* target, bool paused) {
    if (!action || !target || action->isRunning()) return;
    Entry* e = findEntry(target);
    if (!e) {
        std::unique_ptr<Entry> fresh;
        if (m_spare.empty()) {
            fresh = std::make_unique<Entry>();
        } else {
            fresh = std::move(m_spare.back());
            m_spare.pop_back();
        }
        fresh->target = target;
        e = fresh.get();
        m_entries.push_back(std::move(fresh));
        m_byTarget[target] = e;
    }
    e->paused = paused;
    Action* raw = action.get();
    const Unseen kind = unseenKind(*raw);
    e->actions.push_back(std::move(action));
    e->unseen.push_back(kind);
    ++e->live;
    e->liveIdle += kind == RESTS;
    raw->startWithTarget(target);
}

void ActionManager::dropEntry(Entry* e) {
    m_byTarget.erase(e->target);
    e->dead = true;
    ++m_dead;
    m_needsSweep = true;
}

void ActionManager::clearSlot(Entry* e, std::size_t k) {
    --e->live;
    e->liveIdle -= e->unseen[k] == RESTS;
    if (!e->holey) {
        e->holey = true;
        m_holey.push_back(e);
    }
    m_needsSweep = true;
}

void ActionManager::dispose(Ref<Action>&& action) {
    if (m_updating) m_released.push_back(std::move(action));
    else action.reset();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = findEntry(action->getTarget());
    if (!e) return;
    for (std::size_t k = 0; k < e->actions.size(); ++k) {
        Ref<Action>& slot = e->actions[k];
        if (slot.get() != action) continue;
        // The slot empties before stop() so a re-entrant call cannot find it
        // again. If it is the action stepping now, update() still holds it.
        Ref<Action> keep = std::move(slot);
        clearSlot(e, k);
        keep->stop();
        dispose(std::move(keep));
        break;
    }
    if (e->live == 0) dropEntry(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = findEntry(target);
    if (!e) return;
    for (auto& slot : e->actions)
        if (slot && slot->getTag() == tag) {
            removeAction(slot.get());
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = findEntry(target);
    if (!e) return;
    dropEntry(e);
    e->live = 0;
    e->liveIdle = 0;
    for (auto& slot : e->actions) {
        if (!slot) continue;
        Ref<Action> keep = std::move(slot);
        keep->stop();
        dispose(std::move(keep));
    }
}

void ActionManager::forgetTarget(Node* target) {
    Entry* e = findEntry(target);
    if (!e) return;
    dropEntry(e);
    e->live = 0;
    e->liveIdle = 0;
    for (auto& slot : e->actions) {
        if (!slot) continue;
        Ref<Action> keep = std::move(slot);
        keep->forgetTarget();
        dispose(std::move(keep));
    }
}

void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    for (auto& e : m_entries)
        if (!e->dead) targets.push_back(e->target);
    for (Node* t : targets) removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Entry* e = findEntry(target);
    if (!e) return nullptr;
    for (auto& slot : e->actions)
        if (slot && slot->getTag() == tag) return slot.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Entry* e = findEntry(target);
    return e ? e->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& e : m_entries)
        if (!e->dead) n += e->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = findEntry(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = findEntry(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = findEntry(target);
    return e && e->paused;
}

void ActionManager::update(float dt) {
    if (m_updating) return;
    if (!(dt >= 0.0f)) dt = 0.0f;
    if (m_needsSweep) sweep();
    m_updating = true;
    const std::size_t entryCount = m_entries.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        Entry* e = m_entries[i].get();
        if (e->dead || e->paused) continue;
        const bool unseen = !m_stepsIdleLoops;
        if (unseen && e->live == e->liveIdle) continue;
        // The node must outlive its own actions' callbacks (RemoveSelf, CallFunc).
        Ref<Node> guard(e->target);
        const std::size_t actionCount = e->actions.size();
        for (std::size_t k = 0; k < actionCount && !e->dead && !e->paused; ++k) {
            Action* a = e->actions[k].get();
            if (!a) continue;
            const Unseen kind = unseen ? Unseen(e->unseen[k]) : STEPS;
            if (kind == RESTS) continue;
            // A callback may remove the action: dispose() keeps it alive until the pass ends.
            if (kind == ENDS_ONLY) static_cast<ActionInterval*>(a)->stepUnseen(dt);
            else a->step(dt);
            if (e->dead || e->actions[k].get() != a) continue;  // stopped by a callback
            if (a->isDone()) removeAction(a);
        }
    }
    m_updating = false;
    m_released.clear();
    if (m_needsSweep) sweep();
}

void ActionManager::sweep() {
    m_needsSweep = false;
    for (Entry* e : m_holey) {
        e->holey = false;
        if (e->dead) continue;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < e->actions.size(); ++k) {
            if (!e->actions[k]) continue;
            if (kept != k) {
                e->actions[kept] = std::move(e->actions[k]);
                e->unseen[kept] = e->unseen[k];
            }
            ++kept;
        }
        e->actions.resize(kept);
        e->unseen.resize(kept);
    }
    m_holey.clear();
    if (m_dead == 0) return;
    m_dead = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::unique_ptr<Entry>& e = m_entries[i];
        if (e->dead) {
            e->actions.clear();
            e->unseen.clear();
            e->paused = e->dead = e->holey = false;
            e->live = e->liveIdle = 0;
            e->target = nullptr;
            m_spare.push_back(std::move(e));
        } else {
            if (kept != i) m_entries[kept] = std::move(e);
            ++kept;
        }
    }
    m_entries.resize(kept);
}

}  // namespace eng
