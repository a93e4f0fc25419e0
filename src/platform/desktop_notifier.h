#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace orvo {

// Passing messages on the desktop, for news that arrives while the window is in the background.
// Tests install a recording double.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    static DesktopNotifier &instance();
    static void install(std::unique_ptr<DesktopNotifier> notifier);

    // Fire and forget: a desktop without a notification service simply shows nothing, since the
    // window tells the same news when the user returns to it.
    virtual void notify(const QString &title, const QString &body) = 0;
    // As notify(); `onClick` runs when the user clicks the message, on desktops that report it.
    virtual void notifyClickable(const QString &title, const QString &body,
                                 std::function<void()> onClick);
    // Takes back every clickable message still on the desktop. Each leads into the session that
    // was signed in when it was shown, and tells that account's business: none outlives it.
    virtual void withdrawClickable();
};

// The desktop's own service: freedesktop notifications on the session bus where Qt has D-Bus,
// else a message from a tray icon.
std::unique_ptr<DesktopNotifier> systemNotifier();

} // namespace orvo
