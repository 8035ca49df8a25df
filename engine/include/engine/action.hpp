#pragma once
// The action base classes. An action runs on one node at a time:
// startWithTarget reads the "from" values, step(dt) advances it by frame time,
// update(t) applies progress t (0..1; easings may overshoot), stop() ends it.
// Compound actions drive their children through update(t), so every action
// can sit inside every other.

#include "engine/ref.hpp"

namespace eng {

class Node;

/// Times closer than this to an end count as reaching it, so that sums of
/// frame times (1/60 s) land on the durations they should.
inline constexpr double kActionTimeEpsilon = 1e-6;

class Action : public RefCounted {
public:
    virtual void startWithTarget(Node* target);
    /// Ends the action; it no longer touches its target. Safe to call twice.
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual void update(float t);
    virtual bool isDone() const { return true; }
    /// A fresh, not running copy with the same settings (and copies of any
    /// member actions). Null for action kinds that cannot be copied.
    virtual Ref<Action> clone() const { return nullptr; }

    /// The node it runs on; null when it is not running.
    Node* getTarget() const { return m_target; }
    bool isRunning() const { return m_target != nullptr; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    /// Lets go of a target that is being destroyed, without stop() touching it.
    void forgetTarget() { m_target = nullptr; }
    /// Whether the action only changes how its node looks (scale, turn,
    /// opacity, colour, frames) and never calls back into the program. An
    /// endless cosmetic loop need not step while nothing is drawn.
    virtual bool isCosmetic() const { return m_cosmetic; }
    /// Declares an action cosmetic although it calls back (a frame loop that
    /// only sets texture rectangles, say).
    void markCosmetic() { m_cosmetic = true; }

protected:
    Action() = default;
    /// Copies the settings, not the run: the copy has no target.
    Action(const Action& other) : RefCounted(other), m_tag(other.m_tag), m_cosmetic(other.m_cosmetic) {}
    ~Action() override = default;

    /// Counts starts, so a compound action can tell, after running a child
    /// (whose callback may stop or restart it), whether it is still the same run.
    unsigned runId() const { return m_runs; }
    bool stillRunning(unsigned run) const { return m_target && m_runs == run; }

    Node* m_target = nullptr;
    int m_tag = -1;

private:
    unsigned m_runs = 0;
    bool m_cosmetic = false;
};

/// An action with a known duration (seconds; 0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    Ref<FiniteTimeAction> cloneFinite() const { return refCast<FiniteTimeAction>(clone()); }

protected:
    /// Negative durations count as 0.
    void setDuration(float d) { m_duration = d > 0.0f ? d : 0.0f; }
    float m_duration = 0.0f;
};

/// Runs over its duration: each step adds dt and applies elapsed/duration.
/// Done in the step that reaches the duration (a zero duration: the first step).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// As step(dt) for an action nobody sees: the same time is added, but
    /// only the end is applied, in the step that reaches it. For cosmetic
    /// actions while nothing is drawn.
    void stepUnseen(float dt);
    /// How many more steps of `dt` end the action (the same additions step()
    /// makes); 0 when none within `limit` steps or `dt` adds no time.
    /// `elapsedThen` gets the time those additions come to.
    unsigned stepsToEnd(float dt, unsigned limit, double& elapsedThen) const;
    /// `steps` steps of `dt` nobody sees, all at once: the same additions in
    /// turn, then the end applied if they reach it.
    void stepUnseen(float dt, unsigned steps);
    /// The same, when the time the additions come to is known already.
    void stepUnseenTo(double elapsed);
    float getElapsed() const { return float(m_elapsed); }

protected:
    double m_elapsed = 0.0;
};

/// Takes no time: its first step applies it and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

private:
    bool m_done = false;
};

/// `action` marked cosmetic (see Action::markCosmetic), for effects whose
/// place and looks nothing reads.
template <class T>
Ref<T> cosmetic(Ref<T> action) {
    if (action) action->markCosmetic();
    return action;
}

}  // namespace eng
