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
    BY_MEMBER,  // a sequence with callbacks: its time runs while a cosmetic member only moves on
};

Unseen unseenKind(const Action& a) {
    if (!a.isCosmetic()) return dynamic_cast<const Sequence*>(&a) ? BY_MEMBER : STEPS;
    if (dynamic_cast<const RepeatForever*>(&a)) return RESTS;
    return dynamic_cast<const ActionInterval*>(&a) ? ENDS_ONLY : STEPS;
}

// Longest stretch an action is put aside for (an hour of frames); longer ones step.
constexpr unsigned kMaxParkedSteps = 60 * 60 * 60;
}  // namespace

namespace detail {

struct ActionSlot {
    Ref<Action> action;  // null: removed
    Unseen unseen = STEPS;
    unsigned long parkedAt = 0;  // put aside on this update (0: not)
    unsigned long due = 0;       // the update that ends it
    double elapsedAtDue = 0;     // its time then, after the additions put aside
};

struct ActionEntry {
    bool paused = false;
    bool dead = false;
    bool holey = false;        // listed in m_holey
    std::size_t live = 0;
    std::size_t liveIdle = 0;  // resting loops among the live ones
    std::size_t parked = 0;    // put-aside actions among the live ones
    unsigned long nextDue = 0; // the earliest due update among them
    std::size_t index = 0;     // in m_entries
    Node* target = nullptr;
    std::vector<ActionSlot> slots;
};

}  // namespace detail

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& e : m_entries) {
        if (!e->dead) e->target->m_actionsOwner = nullptr;
        for (auto& slot : e->slots)
            if (slot.action) slot.action->stop();
    }
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    return target && target->m_actionsOwner == this ? target->m_actionsEntry : nullptr;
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
        fresh->index = m_entries.size();
        e = fresh.get();
        m_entries.push_back(std::move(fresh));
        m_quietUntil.push_back(0);
        target->m_actionsOwner = this;
        target->m_actionsEntry = e;
    }
    if (paused && !e->paused && e->parked > 0) wakeEntry(e);
    e->paused = paused;
    m_quietUntil[e->index] = 0;
    Action* raw = action.get();
    const Unseen kind = unseenKind(*raw);
    e->slots.push_back(Slot{std::move(action), kind, 0, 0, 0});
    ++m_startsAndEnds;
    ++e->live;
    e->liveIdle += kind == RESTS;
    raw->startWithTarget(target);
}

void ActionManager::dropEntry(Entry* e) {
    e->target->m_actionsOwner = nullptr;
    e->target->m_actionsEntry = nullptr;
    e->dead = true;
    ++m_dead;
    m_quietUntil[e->index] = ~0ul;  // passed over until swept
    m_needsSweep = true;
    m_parked -= e->parked;
    e->parked = 0;
}

void ActionManager::clearSlot(Entry* e, std::size_t k) {
    ++m_startsAndEnds;
    m_quietUntil[e->index] = 0;
    Slot& slot = e->slots[k];
    --e->live;
    e->liveIdle -= slot.unseen == RESTS;
    if (slot.parkedAt != 0) {
        slot.parkedAt = 0;
        --e->parked;
        --m_parked;
    }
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
    for (std::size_t k = 0; k < e->slots.size(); ++k) {
        Slot& slot = e->slots[k];
        if (slot.action.get() != action) continue;
        // The slot empties before stop() so a re-entrant call cannot find it
        // again. If it is the action stepping now, dispose() keeps it alive.
        Ref<Action> keep = std::move(slot.action);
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
    for (auto& slot : e->slots)
        if (slot.action && slot.action->getTag() == tag) {
            removeAction(slot.action.get());
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = findEntry(target);
    if (!e) return;
    dropEntry(e);
    e->live = 0;
    e->liveIdle = 0;
    for (auto& slot : e->slots) {
        if (!slot.action) continue;
        Ref<Action> keep = std::move(slot.action);
        ++m_startsAndEnds;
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
    for (auto& slot : e->slots) {
        if (!slot.action) continue;
        Ref<Action> keep = std::move(slot.action);
        ++m_startsAndEnds;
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
    for (auto& slot : e->slots)
        if (slot.action && slot.action->getTag() == tag) return slot.action.get();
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
    Entry* e = findEntry(target);
    if (!e) return;
    if (!e->paused && e->parked > 0) wakeEntry(e);
    e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = findEntry(target)) {
        e->paused = false;
        m_quietUntil[e->index] = 0;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Entry* e = findEntry(target);
    return e && e->paused;
}

void ActionManager::setStepsIdleLoops(bool on) {
    if (on && m_parked > 0) wakeParked();
    m_stepsIdleLoops = on;
}

void ActionManager::wakeParked() {
    for (auto& e : m_entries)
        if (!e->dead && e->parked > 0) wakeEntry(e.get());
}

void ActionManager::wakeEntry(Entry* e) {
    // Put-aside actions have had no additions since the update that put them
    // aside; that update and every one since that reached the node (the
    // current one only if the pass has been there) was m_parkedDt long.
    const bool reached = !m_updating || e->index <= m_passIndex;
    const unsigned long last = reached ? m_frame : m_frame - 1;
    m_quietUntil[e->index] = 0;
    for (auto& slot : e->slots) {
        if (!slot.action || slot.parkedAt == 0) continue;
        const auto steps = static_cast<unsigned>(last + 1 - slot.parkedAt);
        static_cast<ActionInterval*>(slot.action.get())->stepUnseen(m_parkedDt, steps);
        slot.parkedAt = 0;
    }
    m_parked -= e->parked;
    e->parked = 0;
}

void ActionManager::update(float dt) {
    if (m_updating) return;
    if (!(dt >= 0.0f)) dt = 0.0f;
    if (m_needsSweep) sweep();
    if (m_parked > 0 && dt != m_parkedDt) wakeParked();
    ++m_frame;
    m_updating = true;
    const bool unseen = !m_stepsIdleLoops;
    const std::size_t entryCount = m_entries.size();
    for (std::size_t i = 0; i < entryCount; ++i) {
        if (unseen) {
            // Most entries are quiet on most frames: pass over them in a tight
            // loop (the list may have grown, so its start is read again each time).
            const unsigned long* quietUntil = m_quietUntil.data();
            const unsigned long frame = m_frame;
            while (i < entryCount && quietUntil[i] > frame) ++i;
            if (i == entryCount) break;
        }
        m_passIndex = i;
        Entry* e = m_entries[i].get();
        if (e->dead || e->paused) continue;
        // Nothing to do on a node whose actions all rest or wait for a later frame.
        if (unseen && e->live == e->liveIdle + e->parked && (e->parked == 0 || m_frame < e->nextDue)) {
            m_quietUntil[i] = e->parked == 0 ? ~0ul : e->nextDue;
            continue;
        }
        // The node must outlive its own actions' callbacks (RemoveSelf, CallFunc).
        Ref<Node> guard(e->target);
        const std::size_t actionCount = e->slots.size();
        for (std::size_t k = 0; k < actionCount && !e->dead && !e->paused; ++k) {
            Slot& slot = e->slots[k];
            Action* a = slot.action.get();
            if (!a) continue;
            const Unseen kind = unseen ? slot.unseen : STEPS;
            if (kind == RESTS) continue;
            // A callback may remove the action: dispose() keeps it alive until the pass ends.
            if (kind == ENDS_ONLY) {
                auto* interval = static_cast<ActionInterval*>(a);
                if (slot.parkedAt == 0) {
                    const unsigned steps = interval->stepsToEnd(dt, kMaxParkedSteps, slot.elapsedAtDue);
                    if (steps > 1) {
                        park(e, slot, m_frame + steps - 1, dt);
                        continue;
                    }
                    interval->stepUnseen(dt);
                } else {
                    if (m_frame < slot.due) continue;
                    // Every frame since it was put aside was m_parkedDt long (else it was woken).
                    unpark(e, slot);
                    interval->stepUnseenTo(slot.elapsedAtDue);
                }
            } else if (kind == BY_MEMBER) {
                auto* sequence = static_cast<Sequence*>(a);
                if (slot.parkedAt == 0) {
                    if (const unsigned steps = sequence->quietSteps(dt, kMaxParkedSteps, slot.elapsedAtDue);
                        steps > 0) {
                        park(e, slot, m_frame + steps, dt);
                        continue;
                    }
                } else {
                    if (m_frame < slot.due) continue;
                    // The frames put aside ended no member; this one steps as usual.
                    unpark(e, slot);
                    sequence->stepUnseenTo(slot.elapsedAtDue);
                }
                a->step(dt);
            } else {
                a->step(dt);
            }
            if (e->dead || e->slots[k].action.get() != a) continue;  // stopped by a callback
            if (a->isDone()) removeAction(a);
        }
    }
    m_updating = false;
    m_released.clear();
    if (m_needsSweep) sweep();
}

void ActionManager::park(Entry* e, Slot& slot, unsigned long due, float dt) {
    slot.parkedAt = m_frame;
    slot.due = due;
    e->nextDue = e->parked == 0 ? due : std::min(e->nextDue, due);
    ++e->parked;
    ++m_parked;
    m_parkedDt = dt;
}

void ActionManager::unpark(Entry* e, Slot& slot) {
    slot.parkedAt = 0;
    --e->parked;
    --m_parked;
    if (e->parked > 0 && e->nextDue <= m_frame) {
        e->nextDue = ~0ul;
        for (const Slot& other : e->slots)
            if (other.action && other.parkedAt != 0) e->nextDue = std::min(e->nextDue, other.due);
    }
}

void ActionManager::sweep() {
    m_needsSweep = false;
    for (Entry* e : m_holey) {
        e->holey = false;
        if (e->dead) continue;
        std::erase_if(e->slots, [](const Slot& slot) { return !slot.action; });
    }
    m_holey.clear();
    // Compacting walks every entry: wait until an eighth of them are dropped.
    if (m_dead == 0 || m_dead * 8 < m_entries.size()) return;
    m_dead = 0;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::unique_ptr<Entry>& e = m_entries[i];
        if (e->dead) {
            e->slots.clear();
            e->paused = e->dead = e->holey = false;
            e->live = e->liveIdle = e->parked = 0;
            e->target = nullptr;
            m_spare.push_back(std::move(e));
        } else {
            e->index = kept;
            m_quietUntil[kept] = m_quietUntil[i];
            if (kept != i) m_entries[kept] = std::move(e);
            ++kept;
        }
    }
    m_entries.resize(kept);
    m_quietUntil.resize(kept);
}

}  // namespace eng
