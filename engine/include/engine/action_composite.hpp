#pragma once
// Actions made of actions: Sequence, Spawn, Repeat, RepeatForever.
// Null members are skipped, so an empty or all-null list is a valid action
// that takes no time.

#include <concepts>
#include <vector>

#include "engine/action.hpp"

namespace eng {

/// Runs its actions one after another. Time left over when one ends inside a
/// frame goes to the next in the same frame; instant members take no time.
class Sequence : public ActionInterval {
public:
    /// Copies the members too.
    Ref<Action> clone() const override;
    bool isCosmetic() const override;
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, Ref<FiniteTimeAction>> && ...))
    static Ref<Sequence> create(A&&... actions) {
        return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(std::forward<A>(actions))...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    std::size_t size() const { return m_actions.size(); }
    /// How many coming steps of `dt` (at most `limit`) would only move a
    /// started cosmetic member on without ending it: steps nobody needs to
    /// see. 0 when the current member is not cosmetic or ends in the next step.
    /// `elapsedThen` gets the time those steps' additions come to.
    unsigned quietSteps(float dt, unsigned limit, double& elapsedThen) const;

private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
    std::vector<double> m_ends;  // cumulative end time of each member
    std::size_t m_current = 0;
    bool m_currentStarted = false;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    /// Copies the members too.
    Ref<Action> clone() const override;
    bool isCosmetic() const override;
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... A>
        requires(sizeof...(A) > 0 && (std::convertible_to<A, Ref<FiniteTimeAction>> && ...))
    static Ref<Spawn> create(A&&... actions) {
        return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(std::forward<A>(actions))...});
    }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ref<FiniteTimeAction>> m_actions;
    std::vector<char> m_finished;
};

/// Runs `action` `times` times (0: does nothing and takes no time).
class Repeat : public ActionInterval {
public:
    /// Copies the members too.
    Ref<Action> clone() const override;
    bool isCosmetic() const override;
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Ref<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
};

/// Restarts `action` whenever it ends, carrying the leftover time. Never done.
/// A zero-length action runs once per frame. Null for a null action.
class RepeatForever : public Action {
public:
    /// Copies the members too.
    Ref<Action> clone() const override;
    bool isCosmetic() const override;
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    Ref<FiniteTimeAction> m_inner;
    double m_elapsed = 0.0;
};

template <class... A>
[[nodiscard]] Ref<Sequence> sequence(A&&... actions) {
    return Sequence::create(std::forward<A>(actions)...);
}
template <class... A>
[[nodiscard]] Ref<Spawn> spawn(A&&... actions) {
    return Spawn::create(std::forward<A>(actions)...);
}

}  // namespace eng
