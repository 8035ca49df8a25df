/*
 * Adds each frame's costs to two sets of totals, one for the current interval and one for the
 * whole run, and words both through the same format(). When an interval is long enough its line is
 * returned and only its own totals start again.
 */
#include "desktop/frame_cost_report.hpp"

#include <algorithm>
#include <cstdio>

void FrameCostReport::Stats::add(const FrameCost& c) {
    const double parts[4] = {c.updateSeconds, c.submitSeconds, c.presentSeconds,
                             c.updateSeconds + c.submitSeconds + c.presentSeconds};
    // The fourth entry is worst for a single frame, not a sum of worsts: frames of 1+5+1 and 4+1+1
    // ms give 7, not 10.
    for (int i = 0; i < 4; ++i) {
        sum[i] += parts[i];
        worst[i] = std::max(worst[i], parts[i]);
    }
    batchSum += c.batches;
    batchWorst = std::max(batchWorst, c.batches);
    ++frames;
}

std::string FrameCostReport::Stats::format() const {
    // At least 1, so a report without frames prints zeros instead of dividing by zero.
    const double n = double(std::max<unsigned long long>(1, frames));
    char text[320];
    std::snprintf(text, sizeof text,
                  "CPU per frame %.2f ms, worst %.2f ms (mean/worst: update %.2f/%.2f, draw submit %.2f/%.2f, "
                  "present %.2f/%.2f ms), %.1f draw batches per frame, worst %u",
                  1000 * sum[3] / n, 1000 * worst[3], 1000 * sum[0] / n, 1000 * worst[0], 1000 * sum[1] / n,
                  1000 * worst[1], 1000 * sum[2] / n, 1000 * worst[2], batchSum / n, batchWorst);
    return text;
}

std::string FrameCostReport::add(const FrameCost& cost, double now) {
    if (m_intervalStart < 0) m_intervalStart = now;
    m_interval.add(cost);
    m_run.add(cost);
    if (now - m_intervalStart < m_intervalSeconds) return {};
    char head[96];
    std::snprintf(head, sizeof head, "frames %llu-%llu (%.1f s): ", m_framesBefore + 1,
                  m_framesBefore + m_interval.frames, now - m_intervalStart);
    std::string line = head + m_interval.format();
    m_framesBefore += m_interval.frames;
    m_interval = Stats();
    m_intervalStart = now;
    return line;
}
