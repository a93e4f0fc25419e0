#include "platform/notification_clicks.h"

namespace orvo {
namespace {

// Qt's Wayland plugin hands the token found here to the compositor when a window asks to be
// activated. Without one a compositor keeps the focus where it was: the window would only flash
// in the task bar after the user clicked the message.
const char *const kActivationToken = "XDG_ACTIVATION_TOKEN";

} // namespace

const QString NotificationClicks::kDefaultAction = QStringLiteral("default");

void NotificationClicks::expect(uint id, std::function<void()> onClick) {
    _clicks.insert(id, std::move(onClick));
}

QList<uint> NotificationClicks::takeAll() {
    const QList<uint> ids = _clicks.keys();
    _clicks.clear();
    _tokens.clear();
    return ids;
}

void NotificationClicks::actionInvoked(uint id, const QString &action) {
    if (action != kDefaultAction) return;
    const std::function<void()> onClick = _clicks.take(id);
    const QString token = _tokens.take(id);
    if (!onClick) return;
    if (!token.isEmpty()) qputenv(kActivationToken, token.toUtf8());
    onClick();
    // Where no window asked for the focus (or on X11, where it is not read), a token left behind
    // would be stale, and programs the client starts would inherit it.
    qunsetenv(kActivationToken);
}

// The service sends the token just before the ActionInvoked it belongs to.
void NotificationClicks::activationToken(uint id, const QString &token) {
    if (_clicks.contains(id)) _tokens.insert(id, token);
}

void NotificationClicks::closed(uint id, uint) {
    _clicks.remove(id);
    _tokens.remove(id);
}

} // namespace orvo
