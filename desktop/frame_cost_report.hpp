#pragma once
// GLACEY_REPORT_FPS=1: where the main thread's processor time goes per
// displayed frame. A frame's time is split into the game update (input,
// scheduler, actions, the board: every step the frame ran), the draw pass
// building and handing over its batches, and the renderer's present (where a
// software renderer rasterises). Every interval of wall time gives one line
// with the mean and worst of each; total() covers the whole run.
#include <string>

struct FrameCost {
    double updateSeconds = 0, submitSeconds = 0, presentSeconds = 0;
    unsigned batches = 0;
};

class FrameCostReport {
public:
    explicit FrameCostReport(double intervalSeconds = 5.0) : m_intervalSeconds(intervalSeconds) {}

    /// One displayed frame, ended at wall time `now` (seconds). Returns the
    /// interval's line when this frame completes one, else "".
    std::string add(const FrameCost& cost, double now);
    /// The whole run so far, in the same words as an interval's line.
    std::string total() const { return m_run.format(); }

private:
    struct Stats {
        unsigned long long frames = 0;
        double sum[4] = {}, worst[4] = {};  // update, submit, present, all three
        double batchSum = 0;
        unsigned batchWorst = 0;
        void add(const FrameCost& cost);
        std::string format() const;
    };
    double m_intervalSeconds;
    double m_intervalStart = -1;
    unsigned long long m_framesBefore = 0;
    Stats m_interval, m_run;
};
