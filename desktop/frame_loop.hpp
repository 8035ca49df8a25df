#pragma once
// The game's frame structure: the game advances only in fixed steps of
// exactly 1/60 s (as under the simulator's manual clock), however fast the
// display runs. frame(now) runs the steps the wall clock says are due, each
// one director frame, and draws after the last of them only. The desktop
// loop and the browser's frame callback call frame(); offscreen runs call
// step() themselves, one after the other.
//
// Steps are numbered from 1. Hooks run around every step with its number:
// a replay queues the step's input before it, a recording checks the game
// state after it.
#include "engine/fixed_step_clock.hpp"

#include <functional>

namespace eng {
class Director;
}

class FrameLoop {
public:
    using StepHook = std::function<void(unsigned long long step)>;

    explicit FrameLoop(eng::Director& director, eng::FixedStepClock clock = eng::FixedStepClock());

    void setBeforeStep(StepHook hook) { m_before = std::move(hook); }
    void setAfterStep(StepHook hook) { m_after = std::move(hook); }

    /// One displayed frame at wall time `now` (seconds): the due steps, the
    /// last one drawn. Returns how many steps ran (0: nothing new to show).
    int frame(double now);
    /// One step of exactly one game step's time, drawn or not.
    void step(bool draw);

    /// The number of the step running now, or of the last one that ran.
    unsigned long long currentStep() const { return m_step; }
    unsigned long long framesDrawn() const { return m_drawn; }
    /// Wall time when the next step falls due: a loop without vsync sleeps until then.
    double nextStepTime() const { return m_clock.nextStepTime(); }

private:
    eng::Director& m_director;
    eng::FixedStepClock m_clock;
    StepHook m_before, m_after;
    unsigned long long m_step = 0;
    unsigned long long m_drawn = 0;
};
