#pragma once
// Per-frame updates and timers, keyed by target (any address, usually a Node).
//
// Order within one update(dt), fixed and deterministic:
//   1. per-frame updates, by priority (lower first), then in order of scheduling;
//   2. timers, in order of creation (a re-scheduled key keeps its place).
// A callback added during update(dt) first runs in the next frame; one removed
// during update(dt) never runs again, even later in the same frame. Paused
// targets are skipped. A timer fires at most once per frame; time left over
// (less than one interval) carries into its next interval.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ref.hpp"

namespace eng {

class Scheduler : public RefCounted {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;

    Scheduler();

    void update(float dt);

    void scheduleUpdate(const void* target, Callback fn, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    /// `fn` runs every `interval` seconds (0: every frame), `repeat` more times
    /// after the first, the first time after `delay` (0: after one interval).
    /// The callback gets the time since it last ran (or since it was scheduled).
    /// `paused` sets the target's paused state. Scheduling a key again replaces
    /// it (the new one goes to the end of the order).
    void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    /// Affects the target's current callbacks; `paused` of a later schedule call sets it anew.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    std::size_t getUpdateCount() const;
    std::size_t getTimerCount() const;
    /// Timer callbacks run so far, not counting those that run every frame
    /// (endless ones of interval 0, after their delay).
    std::size_t getTimerFirings() const { return m_firings; }

protected:
    ~Scheduler() override;

private:
    struct TargetState;
    struct UpdateEntry;
    struct Timer;

    TargetState& stateFor(const void* target, bool paused);
    TargetState* findState(const void* target) const;
    void sweep();

    std::unordered_map<const void*, std::unique_ptr<TargetState>> m_targets;
    std::vector<std::unique_ptr<UpdateEntry>> m_updates;  // sorted by priority, then insertion
    std::vector<std::unique_ptr<Timer>> m_timers;         // in order of creation
    std::size_t m_pendingUpdates = 0;                     // appended during update(), merged after
    std::size_t m_firings = 0;
    bool m_updating = false;
    bool m_needsSweep = false;
};

}  // namespace eng
