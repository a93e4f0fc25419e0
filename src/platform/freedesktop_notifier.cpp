#include "platform/freedesktop_notifier.h"

#include "platform/dbus_support.h"

#if defined(ORVO_HAVE_DBUS) && defined(Q_OS_LINUX)
#include "platform/notification_clicks.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

namespace orvo {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage methodCall(const QString &method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// org.freedesktop.Notifications. Most services read a message's body as markup, and say so in
// their capabilities: the body carries text as the panel sent it ("AT&T", "PIN <1234>"), which
// such a service would break on or swallow, so it is escaped for them. The capabilities are asked
// once, before the first message; messages wait for the answer. A plain message is sent without
// waiting for its answer; a clickable one waits for the id the service gives it, to match the
// signals a click sends back and to withdraw it.
class FreedesktopNotifier : public DesktopNotifier {
public:
    FreedesktopNotifier() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), &_clicks,
                    SLOT(actionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), &_clicks,
                    SLOT(activationToken(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), &_clicks,
                    SLOT(closed(uint, uint)));
    }

    void notify(const QString &title, const QString &body) override { _send({title, body, {}}); }

    void notifyClickable(const QString &title, const QString &body,
                         std::function<void()> onClick) override {
        _send({title, body, std::move(onClick)});
    }

    void withdrawClickable() override {
        ++_generation;
        _waiting.removeIf([](const Message &message) { return bool(message.onClick); });
        for (const uint id : _clicks.takeAll())
            _close(id);
    }

private:
    struct Message {
        QString title;
        QString body;
        std::function<void()> onClick;
    };

    void _send(Message message) {
        if (_markup) {
            _deliver(message, *_markup);
            return;
        }
        _waiting.append(std::move(message));
        if (!_asking) _askCapabilities();
    }

    void _askCapabilities() {
        _asking = true;
        const QDBusPendingCall pending =
            QDBusConnection::sessionBus().asyncCall(methodCall(QStringLiteral("GetCapabilities")));
        auto *watcher = new QDBusPendingCallWatcher(pending, &_clicks);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &_clicks,
                         [this](QDBusPendingCallWatcher *call) {
                             call->deleteLater();
                             _asking = false;
                             const QDBusPendingReply<QStringList> reply = *call;
                             // Without an answer there is likely no service to show anything;
                             // the next message asks again.
                             if (!reply.isError())
                                 _markup = reply.value().contains(QStringLiteral("body-markup"));
                             const bool markup = _markup.value_or(false);
                             for (const Message &message : std::exchange(_waiting, {}))
                                 _deliver(message, markup);
                         });
    }

    void _deliver(const Message &message, bool markup) {
        // The desktop entry names the client to the service, which groups its messages and
        // finds its settings by it; its icon has the same name.
        const QString entry = QGuiApplication::desktopFileName();
        QVariantMap hints;
        if (!entry.isEmpty()) hints.insert(QStringLiteral("desktop-entry"), entry);
        const QStringList actions = message.onClick
                                        ? QStringList{NotificationClicks::kDefaultAction, QString()}
                                        : QStringList();
        QDBusMessage call = methodCall(QStringLiteral("Notify"));
        constexpr uint kNewNotification = 0;
        constexpr int kServerDefaultTimeout = -1;
        call << QGuiApplication::applicationDisplayName() << kNewNotification << entry
             << message.title << (markup ? message.body.toHtmlEscaped() : message.body) << actions
             << hints << kServerDefaultTimeout;
        if (!message.onClick) {
            QDBusConnection::sessionBus().send(call);
            return;
        }
        const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
        auto *watcher = new QDBusPendingCallWatcher(pending, &_clicks);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &_clicks,
                         [this, generation = _generation,
                          onClick = message.onClick](QDBusPendingCallWatcher *answered) {
                             answered->deleteLater();
                             const QDBusPendingReply<uint> reply = *answered;
                             if (reply.isError()) return;
                             // Withdrawn while the service was still placing it.
                             if (generation != _generation)
                                 _close(reply.value());
                             else
                                 _clicks.expect(reply.value(), onClick);
                         });
    }

    static void _close(uint id) {
        QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
        call << id;
        QDBusConnection::sessionBus().send(call);
    }

    NotificationClicks _clicks;
    std::optional<bool> _markup;
    QList<Message> _waiting;
    bool _asking = false;
    // Counts the withdrawals, so that a message placed before one goes as soon as its id is known.
    int _generation = 0;
};

} // namespace

std::unique_ptr<DesktopNotifier> freedesktopNotifier() {
    return std::make_unique<FreedesktopNotifier>();
}

} // namespace orvo
#else
namespace orvo {

std::unique_ptr<DesktopNotifier> freedesktopNotifier() {
    return nullptr;
}

} // namespace orvo
#endif
