#include "platform/desktop_notifier.h"

#include "platform/dbus_support.h"

#include <QGuiApplication>

#if defined(ORVO_HAVE_DBUS) && defined(Q_OS_LINUX)
#define ORVO_FREEDESKTOP_NOTIFICATIONS
#include "platform/notification_clicks.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#else
#include <QSystemTrayIcon>
#endif

namespace orvo {
namespace {

#ifdef ORVO_FREEDESKTOP_NOTIFICATIONS
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// org.freedesktop.Notifications.Notify. A plain message is sent without waiting for its answer;
// a clickable one waits for the id the service gives it, to match the ActionInvoked signal that a
// click sends back.
class FreedesktopNotifier : public DesktopNotifier {
public:
    FreedesktopNotifier() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), &_clicks,
                    SLOT(actionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), &_clicks,
                    SLOT(closed(uint, uint)));
    }

    void notify(const QString &title, const QString &body) override {
        QDBusConnection::sessionBus().send(_call(title, body, {}));
    }

    void notifyClickable(const QString &title, const QString &body,
                         std::function<void()> onClick) override {
        const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(
            _call(title, body, {NotificationClicks::kDefaultAction, QString()}));
        auto *watcher = new QDBusPendingCallWatcher(pending, &_clicks);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &_clicks,
                         [this, onClick = std::move(onClick)](QDBusPendingCallWatcher *call) {
                             const QDBusPendingReply<uint> reply = *call;
                             if (!reply.isError()) _clicks.expect(reply.value(), onClick);
                             call->deleteLater();
                         });
    }

private:
    static QDBusMessage _call(const QString &title, const QString &body,
                              const QStringList &actions) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
        constexpr uint kNewNotification = 0;
        constexpr int kServerDefaultTimeout = -1;
        call << QGuiApplication::applicationDisplayName() << kNewNotification << QString() << title
             << body << actions << QVariantMap() << kServerDefaultTimeout;
        return call;
    }

    NotificationClicks _clicks;
};
#else
// Where there is no freedesktop service to ask: the tray's balloon, shown through an icon
// that exists only for that. A click on the balloon answers the last message shown.
class TrayNotifier : public DesktopNotifier {
public:
    void notify(const QString &title, const QString &body) override {
        notifyClickable(title, body, {});
    }

    void notifyClickable(const QString &title, const QString &body,
                         std::function<void()> onClick) override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        if (!_icon) {
            _icon = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
            QObject::connect(_icon.get(), &QSystemTrayIcon::messageClicked, _icon.get(), [this] {
                if (_onClick) _onClick();
            });
            _icon->show();
        }
        _onClick = std::move(onClick);
        _icon->showMessage(title, body);
    }

private:
    std::unique_ptr<QSystemTrayIcon> _icon;
    std::function<void()> _onClick;
};
#endif

std::unique_ptr<DesktopNotifier> &current() {
    static std::unique_ptr<DesktopNotifier> notifier = systemNotifier();
    return notifier;
}

} // namespace

void DesktopNotifier::notifyClickable(const QString &title, const QString &body,
                                      std::function<void()>) {
    notify(title, body);
}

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
