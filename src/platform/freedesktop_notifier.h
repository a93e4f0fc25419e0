#pragma once

#include "platform/desktop_notifier.h"

#include <memory>

namespace orvo {

// The freedesktop notification service on the session bus; null where the client was built
// without D-Bus.
std::unique_ptr<DesktopNotifier> freedesktopNotifier();

} // namespace orvo
