#include "platform/desktop_notifier.h"

#include "platform/dbus_support.h"

#include <QGuiApplication>

#if defined(ORVO_HAVE_DBUS) && defined(Q_OS_LINUX)
#define ORVO_FREEDESKTOP_NOTIFICATIONS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>
#else
#include <QSystemTrayIcon>
#endif

namespace orvo {
namespace {

#ifdef ORVO_FREEDESKTOP_NOTIFICATIONS
// org.freedesktop.Notifications.Notify, sent without waiting for its answer (the id it returns
// would only serve to replace or close the message).
class FreedesktopNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.Notifications"),
            QStringLiteral("/org/freedesktop/Notifications"),
            QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
        constexpr uint kNewNotification = 0;
        constexpr int kServerDefaultTimeout = -1;
        call << QGuiApplication::applicationDisplayName() << kNewNotification << QString() << title
             << body << QStringList() << QVariantMap() << kServerDefaultTimeout;
        QDBusConnection::sessionBus().send(call);
    }
};
#else
// Where there is no freedesktop service to ask: the tray's balloon, shown through an icon
// that exists only for that.
class TrayNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        if (!_icon) {
            _icon = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
            _icon->show();
        }
        _icon->showMessage(title, body);
    }

private:
    std::unique_ptr<QSystemTrayIcon> _icon;
};
#endif

std::unique_ptr<DesktopNotifier> &current() {
    static std::unique_ptr<DesktopNotifier> notifier = systemNotifier();
    return notifier;
}

} // namespace

std::unique_ptr<DesktopNotifier> systemNotifier() {
#ifdef ORVO_FREEDESKTOP_NOTIFICATIONS
    return std::make_unique<FreedesktopNotifier>();
#else
    return std::make_unique<TrayNotifier>();
#endif
}

DesktopNotifier &DesktopNotifier::instance() {
    return *current();
}

void DesktopNotifier::install(std::unique_ptr<DesktopNotifier> notifier) {
    current() = std::move(notifier);
}

} // namespace orvo
