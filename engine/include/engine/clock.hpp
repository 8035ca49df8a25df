#pragma once
// Where frame time comes from. Only the desktop main loop reads wall time
// (RealClock); tests and the simulator move a ManualClock by exact steps.

namespace eng {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since the clock was made.
    virtual double now() const = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double now() const override;

private:
    long long m_startNanos;
};

class ManualClock : public Clock {
public:
    double now() const override { return m_now; }
    /// Moves time forward by `dt` seconds (negative steps are ignored) and returns dt.
    float step(float dt) {
        if (dt > 0.0f) m_now += dt;
        return dt > 0.0f ? dt : 0.0f;
    }

private:
    double m_now = 0.0;
};

}  // namespace eng
