#pragma once

#include <functional>

namespace orvo {

// Runs work once the first frame of any window has been painted. Start-up work that the first
// frame does not show (the window icon, say) waits for it, so the window appears sooner.
void afterFirstFrame(std::function<void()> work);

} // namespace orvo
