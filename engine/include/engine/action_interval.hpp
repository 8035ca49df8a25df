#pragma once
// Timed actions on one property of a node. "To" actions read their start
// value when they start; "By" actions are relative to the value at start.

#include <cstdint>

#include "engine/action.hpp"
#include "engine/color.hpp"
#include "engine/vec2.hpp"

namespace eng {

/// Waits.
class DelayTime : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new DelayTime(*this)); }
    static Ref<DelayTime> create(float duration);
    void update(float t) override;
};

/// Moves by `delta`. Several moves on one node add up (each moves the node by
/// its own share, whatever else moved it meanwhile).
class MoveBy : public ActionInterval {
public:
    Ref<Action> clone() const override { return Ref<Action>(new MoveBy(*this)); }
    static Ref<MoveBy> create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

/// Moves to `position`, ending exactly on it (does not add up with other moves).
class MoveTo : public ActionInterval {
public:
    Ref<Action> clone() const override { return Ref<Action>(new MoveTo(*this)); }
    static Ref<MoveTo> create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

/// Cubic Bézier: start, control1, control2, endPosition.
struct BezierConfig {
    Vec2 control1;
    Vec2 control2;
    Vec2 endPosition;
};

/// Points of the config relative to the start position; adds up like MoveBy.
class BezierBy : public ActionInterval {
public:
    Ref<Action> clone() const override { return Ref<Action>(new BezierBy(*this)); }
    static Ref<BezierBy> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

/// Points of the config in the parent's space.
/// Does not add up with other moves: it follows its absolute curve.
class BezierTo : public ActionInterval {
public:
    Ref<Action> clone() const override { return Ref<Action>(new BezierTo(*this)); }
    static Ref<BezierTo> create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig m_absolute;
    Vec2 m_startAbsolute;
};

class ScaleTo : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new ScaleTo(*this)); }
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_endX = 1.0f, m_endY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
};

/// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    Ref<Action> clone() const override { return Ref<Action>(new ScaleBy(*this)); }
    static Ref<ScaleBy> create(float duration, float scale);
    static Ref<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    float m_byX = 1.0f, m_byY = 1.0f;
};

/// Turns the shorter way to `degrees` (clockwise positive).
class RotateTo : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new RotateTo(*this)); }
    static Ref<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end = 0.0f;
    float m_start = 0.0f;
    float m_nearEnd = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new RotateBy(*this)); }
    static Ref<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_delta = 0.0f;
    float m_start = 0.0f;
};

/// Opacity from its value at start to `opacity`.
class FadeTo : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new FadeTo(*this)); }
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

class FadeIn : public FadeTo {
public:
    Ref<Action> clone() const override { return Ref<Action>(new FadeIn(*this)); }
    static Ref<FadeIn> create(float duration);
};

class FadeOut : public FadeTo {
public:
    Ref<Action> clone() const override { return Ref<Action>(new FadeOut(*this)); }
    static Ref<FadeOut> create(float duration);
};

class TintTo : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new TintTo(*this)); }
    static Ref<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to;
    Color3B m_from;
};

/// Adds signed amounts to the colour at start (clamped to 0..255).
class TintBy : public ActionInterval {
public:
    bool isCosmetic() const override { return true; }
    Ref<Action> clone() const override { return Ref<Action>(new TintBy(*this)); }
    static Ref<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

}  // namespace eng
