#pragma once

#include <QByteArray>

namespace orvo {

// Figures the kernel keeps about this process, for the start-up and memory measurements.

// Milliseconds since the process was started (the kernel counts in clock ticks, so the figure is
// only as fine as one tick); negative when it cannot be read.
double msSinceProcessStart();

// The status line's value in kB ("VmHWM" for the peak resident size, "VmRSS" for the current
// one); 0 when it cannot be read.
qint64 residentKb(const QByteArray &field);

} // namespace orvo
