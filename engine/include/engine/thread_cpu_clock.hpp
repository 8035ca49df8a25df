#pragma once
// The calling thread's own processor time, for per-frame cost reports: unlike
// wall time it leaves out waiting (vsync, other processes, a GPU or the
// renderer's own threads).

namespace eng {

/// Seconds of processor time the calling thread has used so far.
double threadCpuSeconds();

}  // namespace eng
