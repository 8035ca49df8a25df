// Fixed game steps per displayed frame.
#include "desktop/frame_loop.hpp"

#include "engine/director.hpp"

FrameLoop::FrameLoop(eng::Director& director, eng::FixedStepClock clock) : m_director(director), m_clock(clock) {}

int FrameLoop::frame(double now) {
    const int due = m_clock.stepsDue(now);
    // With 3 steps due, i = 0 and 1 run undrawn and i = 2 draws; if the director ends before that,
    // this frame draws nothing.
    for (int i = 0; i < due && !m_director.isEnded(); ++i) step(i == due - 1);
    return due;
}

void FrameLoop::step(bool draw) {
    ++m_step;
    if (m_before) m_before(m_step);
    m_director.mainLoopStep(m_clock.stepSeconds(), draw);
    if (draw) ++m_drawn;
    if (m_after) m_after(m_step);
}
