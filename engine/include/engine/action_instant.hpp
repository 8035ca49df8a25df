#pragma once
// Instant actions: each takes no time.

#include <functional>

#include "engine/action.hpp"
#include "engine/vec2.hpp"

namespace eng {

class Show : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new Show(*this)); }
    static Ref<Show> create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new Hide(*this)); }
    static Ref<Hide> create();
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new ToggleVisibility(*this)); }
    static Ref<ToggleVisibility> create();
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new Place(*this)); }
    static Ref<Place> create(const Vec2& position);
    void update(float t) override;

private:
    Vec2 m_position;
};

/// Calls any callable once. A null callable does nothing.
class CallFunc : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new CallFunc(*this)); }
    static Ref<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> m_fn;
};

/// Calls a callable with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new CallFuncN(*this)); }
    static Ref<CallFuncN> create(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> m_fn;
};

/// Removes the node it runs on from its parent (with clean-up by default).
class RemoveSelf : public ActionInstant {
public:
    Ref<Action> clone() const override { return Ref<Action>(new RemoveSelf(*this)); }
    static Ref<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;

private:
    bool m_cleanup = true;
};

}  // namespace eng
