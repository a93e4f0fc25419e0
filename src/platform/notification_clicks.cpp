#include "platform/notification_clicks.h"

namespace orvo {

const QString NotificationClicks::kDefaultAction = QStringLiteral("default");

void NotificationClicks::expect(uint id, std::function<void()> onClick) {
    _clicks.insert(id, std::move(onClick));
}

void NotificationClicks::actionInvoked(uint id, const QString &action) {
    if (action != kDefaultAction) return;
    const std::function<void()> onClick = _clicks.take(id);
    if (onClick) onClick();
}

void NotificationClicks::closed(uint id, uint) {
    _clicks.remove(id);
}

} // namespace orvo
