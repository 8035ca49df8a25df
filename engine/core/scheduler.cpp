// Scheduler: per-frame updates and timers. Removal only marks entries dead;
// they are swept after the frame's pass (or at the next one), so callbacks
// can add and remove entries, even their own, while the pass runs.
#include <algorithm>
#include <cmath>

#include "engine/action.hpp"
#include "engine/scheduler.hpp"

namespace eng {

// Runs per-frame updates and timers for targets known only by address. m_updates and m_timers own
// the entries, while one TargetState per target holds the pause flag and plain pointers to that
// target's entries. A pass runs the updates in priority order, then the timers, then merges
// updates added meanwhile and sweeps. Since update sweeps only before or after its loops, the
// entries and states they point to stay valid while callbacks run.
struct Scheduler::TargetState {
    bool paused = false;
    UpdateEntry* update = nullptr;
    std::vector<Timer*> timers;
};

struct Scheduler::UpdateEntry {
    Callback fn;
    TargetState* state = nullptr;
    const void* target = nullptr;
    int priority = 0;
    bool dead = false;
};

// elapsed counts towards delay while waitingForDelay is set and towards interval afterwards; it
// stands still while the target is paused.
struct Scheduler::Timer {
    Callback fn;
    TargetState* state = nullptr;
    const void* target = nullptr;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned repeat = 0;  // fires left after the next one
    bool forever = false;
    bool waitingForDelay = false;
    bool dead = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState* Scheduler::findState(const void* target) const {
    auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : it->second.get();
}

Scheduler::TargetState& Scheduler::stateFor(const void* target, bool paused) {
    auto& slot = m_targets[target];
    if (!slot) slot = std::make_unique<TargetState>();
    // The caller knows the target's state; a stale state left by a dead
    // target at the same address must not leak into a new one.
    slot->paused = paused;
    return *slot;
}

void Scheduler::scheduleUpdate(const void* target, Callback fn, int priority, bool paused) {
    if (!target || !fn) return;
    // A target has at most one update entry, so the earlier one is retired here and the new one
    // brings its own priority.
    unscheduleUpdate(target);
    TargetState& st = stateFor(target, paused);
    auto entry = std::make_unique<UpdateEntry>();
    entry->fn = std::move(fn);
    entry->state = &st;
    entry->target = target;
    entry->priority = priority;
    st.update = entry.get();
    if (m_updating) {
        // Runs from the next frame; merged into priority order after this pass.
        m_updates.push_back(std::move(entry));
        ++m_pendingUpdates;
        return;
    }
    auto at = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                               [](int p, const std::unique_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    TargetState* st = findState(target);
    if (!st || !st->update) return;
    st->update->dead = true;
    st->update = nullptr;
    m_needsSweep = true;
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    if (!target || !fn) return;
    // A key names one live timer per target, so scheduling it again replaces the old timer and
    // starts its clock anew.
    unschedule(key, target);
    TargetState& st = stateFor(target, paused);
    auto t = std::make_unique<Timer>();
    t->fn = std::move(fn);
    t->state = &st;
    t->target = target;
    t->key = key;
    // Zero, negative, NaN and infinite intervals all become 0, which means due on every pass.
    t->interval = interval > 0.0f && std::isfinite(interval) ? interval : 0.0;
    t->delay = delay > 0.0f && std::isfinite(delay) ? delay : 0.0;
    t->waitingForDelay = t->delay > 0.0;
    t->forever = repeat == kRepeatForever;
    t->repeat = t->forever ? 0 : repeat;
    st.timers.push_back(t.get());
    m_timers.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    TargetState* st = findState(target);
    if (!st) return;
    for (Timer* t : st->timers)
        if (!t->dead && t->key == key) {
            t->dead = true;
            m_needsSweep = true;
        }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    TargetState* st = findState(target);
    if (!st) return false;
    for (Timer* t : st->timers)
        if (!t->dead && t->key == key) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetState* st = findState(target);
    if (!st) return;
    if (st->update) {
        st->update->dead = true;
        st->update = nullptr;
    }
    for (Timer* t : st->timers) t->dead = true;
    m_needsSweep = true;
}

void Scheduler::unscheduleAll() {
    for (auto& [target, st] : m_targets) {
        st->update = nullptr;
    }
    for (auto& u : m_updates) u->dead = true;
    for (auto& t : m_timers) t->dead = true;
    m_needsSweep = true;
}

void Scheduler::pauseTarget(const void* target) {
    // Nothing is remembered for a target without a state, which is why scheduling takes a paused
    // flag of its own.
    if (TargetState* st = findState(target)) st->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetState* st = findState(target)) st->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    TargetState* st = findState(target);
    return st && st->paused;
}

std::size_t Scheduler::getUpdateCount() const {
    return std::size_t(std::count_if(m_updates.begin(), m_updates.end(), [](auto& u) { return !u->dead; }));
}

std::size_t Scheduler::getTimerCount() const {
    return std::size_t(std::count_if(m_timers.begin(), m_timers.end(), [](auto& t) { return !t->dead; }));
}

void Scheduler::update(float dt) {
    if (m_updating) return;  // a callback stepping the scheduler again would re-enter the pass
    // The negated test also turns NaN into 0.
    if (!(dt >= 0.0f)) dt = 0.0f;
    if (m_needsSweep) sweep();
    m_updating = true;

    // The count is fixed first: updates added by callbacks sit past it and wait for the next
    // frame.
    const std::size_t updateCount = m_updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* u = m_updates[i].get();
        if (u->dead || u->state->paused) continue;
        u->fn(dt);
    }

    // Counted after the updates ran, so a timer added by an update callback takes part in this
    // frame, whereas one added by a timer callback waits.
    const std::size_t timerCount = m_timers.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* t = m_timers[i].get();
        if (t->dead || t->state->paused) continue;
        t->elapsed += dt;
        double due = t->waitingForDelay ? t->delay : t->interval;
        // The small tolerance lets a timer fire when rounding leaves the sum just short of the due
        // time.
        if (t->elapsed + kActionTimeEpsilon < due) continue;
        float sinceLast = float(t->elapsed);
        if (t->waitingForDelay || t->interval > 0.0 || !t->forever) ++m_firings;
        if (t->waitingForDelay) {
            t->waitingForDelay = false;
            // The remainder carries over: a delay of 0.5 reached at 0.6 leaves 0.1 towards the
            // next interval, so firings do not drift.
            t->elapsed -= t->delay;
        } else if (t->interval > 0.0) {
            // With interval 1 and elapsed 2.5 this leaves 1.5, which the fmod below cuts to 0.5,
            // for a single firing.
            t->elapsed -= t->interval;
        } else {
            t->elapsed = 0.0;
        }
        // At most one firing per frame: whole intervals beyond the next are dropped.
        if (t->interval > 0.0 && t->elapsed >= t->interval) t->elapsed = std::fmod(t->elapsed, t->interval);
        // Firing within the tolerance can leave a tiny negative rest, which is cleared here.
        if (t->elapsed < 0.0 || t->interval == 0.0) t->elapsed = 0.0;
        // A repeat of 2 gives three firings: the count goes 2, 1, 0, and the firing that finds 0
        // is the last.
        bool last = !t->forever && t->repeat == 0;
        if (!t->forever && t->repeat > 0) --t->repeat;
        if (last) {
            // Marked before the call, so the callback finds its key free and may schedule under it
            // again.
            t->dead = true;
            m_needsSweep = true;
        }
        // Keep the callable alive even if it unschedules itself.
        t->fn(sinceLast);
    }

    m_updating = false;
    if (m_pendingUpdates > 0) {
        // A stable sort keeps the order among equal priorities, so late entries run after those
        // already there.
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             return a->priority < b->priority;
                         });
        m_pendingUpdates = 0;
    }
    if (m_needsSweep) sweep();
}

// Timers leave their target's list before they are freed, and states go last because dead timers
// are still reached through state. A state with no entries left is dropped, and its pause flag
// with it.
void Scheduler::sweep() {
    m_needsSweep = false;
    for (auto& t : m_timers) {
        if (!t->dead) continue;
        auto& list = t->state->timers;
        list.erase(std::remove(list.begin(), list.end(), t.get()), list.end());
    }
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    std::erase_if(m_updates, [](const std::unique_ptr<UpdateEntry>& u) { return u->dead; });
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        if (!it->second->update && it->second->timers.empty()) it = m_targets.erase(it);
        else ++it;
    }
}

}  // namespace eng
