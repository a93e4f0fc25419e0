#pragma once

namespace orvo::sim {

// SIGTERM and SIGINT end the event loop instead of the process, so the sim closes its database
// and leaves main() normally (exit-time checks such as leak detection then run) when a test or a
// terminal stops it. Call once, after the application object exists.
void quitOnTerminationSignals();

} // namespace orvo::sim
