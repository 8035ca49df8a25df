#pragma once
// Turns wall time into a whole number of fixed game steps per displayed
// frame, so the game advances exactly as under a ManualClock whatever the
// display rate: the same input on the same steps gives the same game.
//
// Time left under one step carries to the next frame. A frame whose time is
// a hair short of a step still runs it (display timing jitters by a
// millisecond or two, and 0-then-2 steps would stutter at 60 Hz). After a
// stall at most `maxStepsPerFrame` steps run and the rest of the backlog is
// dropped: the game slows down instead of jumping ahead.

namespace eng {

class FixedStepClock {
public:
    explicit FixedStepClock(float stepSeconds = 1.0f / 60.0f, int maxStepsPerFrame = 4);

    /// The steps due at wall time `now` (seconds, any origin). The first call
    /// gives one step; time going backwards or not finite gives none.
    int stepsDue(double now);

    float stepSeconds() const { return m_step; }
    /// Wall time when the next step falls due (for sleeping until then).
    double nextStepTime() const;

private:
    float m_step;
    int m_maxSteps;
    bool m_started = false;
    double m_last = 0.0;
    double m_carried = 0.0;  // wall time not yet turned into steps, may dip below 0 by the tolerance
};

}  // namespace eng
