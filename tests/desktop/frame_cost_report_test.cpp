// GLACEY_REPORT_FPS=1's per-frame cost lines: one per interval of wall time,
// with that interval's means and worsts, and the whole run's on request.
#include <gtest/gtest.h>

#include <string>

#include "desktop/frame_cost_report.hpp"

namespace {

constexpr double MS = 0.001;

TEST(FrameCostReport, EachIntervalGivesItsOwnMeansAndWorsts) {
    FrameCostReport report(1.0);
    struct Frame {
        double at, update, submit, present;
        unsigned batches;
        const char* line;  // "" when no line is due
    };
    const Frame frames[] = {
        {0.0, 1 * MS, 2 * MS, 3 * MS, 4, ""},
        {0.5, 3 * MS, 0 * MS, 1 * MS, 6, ""},
        // The interval ends: two frames of 6 and 4 ms.
        {1.0, 2 * MS, 1 * MS, 2 * MS, 5,
         "frames 1-3 (1.0 s): CPU per frame 5.00 ms, worst 6.00 ms (mean/worst: update 2.00/3.00, draw submit "
         "1.00/2.00, present 2.00/3.00 ms), 5.0 draw batches per frame, worst 6"},
        // The next one starts afresh: its worsts are its own.
        {1.5, 0.5 * MS, 0.5 * MS, 1 * MS, 3, ""},
        {2.0, 0.5 * MS, 0.5 * MS, 1 * MS, 3,
         "frames 4-5 (1.0 s): CPU per frame 2.00 ms, worst 2.00 ms (mean/worst: update 0.50/0.50, draw submit "
         "0.50/0.50, present 1.00/1.00 ms), 3.0 draw batches per frame, worst 3"},
    };
    for (const Frame& f : frames)
        EXPECT_EQ(report.add(FrameCost{f.update, f.submit, f.present, f.batches}, f.at), f.line) << f.at;
    EXPECT_EQ(report.total(),
              "CPU per frame 3.80 ms, worst 6.00 ms (mean/worst: update 1.40/3.00, draw submit 0.80/2.00, "
              "present 1.60/3.00 ms), 4.2 draw batches per frame, worst 6");
}

TEST(FrameCostReport, NoFramesReportsZeros) {
    FrameCostReport report;
    EXPECT_EQ(report.total(),
              "CPU per frame 0.00 ms, worst 0.00 ms (mean/worst: update 0.00/0.00, draw submit 0.00/0.00, "
              "present 0.00/0.00 ms), 0.0 draw batches per frame, worst 0");
}

}  // namespace
