#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

using namespace orvo;

namespace {

// Stands in for the desktop's notification daemon on a private bus and keeps what it was asked.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId;
        QString summary;
        QString body;
        QStringList actions;
        int timeout;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &, int timeout) {
        calls.append({appName, replacesId, summary, body, actions, timeout});
        return uint(calls.size());
    }
};

} // namespace

class TestDesktopNotifier : public QObject {
    Q_OBJECT

    QProcess _bus;
    FakeNotifications _service;

private Q_SLOTS:
    void initTestCase() {
        _bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QVERIFY(_bus.waitForStarted());
        QTRY_VERIFY(_bus.canReadLine());
        const QString address = QString::fromUtf8(_bus.readLine()).trimmed();
        auto bus = QDBusConnection::connectToBus(address, "notifications");
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(bus.registerObject("/org/freedesktop/Notifications", &_service,
                                   QDBusConnection::ExportAllSlots));
        // The notifier under test reaches the same private bus as its session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus("notifications");
        _bus.terminate();
        _bus.waitForFinished();
    }

    void sendsTitleAndBodyToTheDesktopService() {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvo Client"));
        const auto notifier = systemNotifier();
        notifier->notify(QStringLiteral("Zahlung abgeschlossen"),
                         QStringLiteral("Completed\n$12.50 USD"));
        QTRY_COMPARE(_service.calls.size(), 1);
        const FakeNotifications::Call call = _service.calls.first();
        QCOMPARE(call.appName, QStringLiteral("Orvo Client"));
        QCOMPARE(call.replacesId, 0u); // a new message, not a replacement
        QCOMPARE(call.summary, QStringLiteral("Zahlung abgeschlossen"));
        QCOMPARE(call.body, QStringLiteral("Completed\n$12.50 USD"));
        QCOMPARE(call.timeout, -1); // the desktop's own display time
    }

    // The service answers a click with ActionInvoked for the message's id; only the body's
    // default action of that message counts.
    void aClickRunsTheMessagesAction() {
        const auto notifier = systemNotifier();
        int clicked = 0;
        notifier->notifyClickable(QStringLiteral("Completed · ORV-100001"),
                                  QStringLiteral("IMEI unlock"), [&clicked] { ++clicked; });
        QTRY_COMPARE(_service.calls.size(), 2);
        QCOMPARE(_service.calls.last().actions, (QStringList{"default", ""}));
        const uint id = uint(_service.calls.size());
        const auto invoke = [](uint message, const QString &action) {
            QDBusMessage signal = QDBusMessage::createSignal(
                QStringLiteral("/org/freedesktop/Notifications"),
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
            signal << message << action;
            QDBusConnection("notifications").send(signal);
        };
        invoke(id + 1, QStringLiteral("default"));
        invoke(id, QStringLiteral("other"));
        invoke(id, QStringLiteral("default"));
        QTRY_COMPARE(clicked, 1);
        invoke(id, QStringLiteral("default"));
        QTest::qWait(100);
        QCOMPARE(clicked, 1);
    }

    void aMissingServiceIsNoFailure() {
        QDBusConnection("notifications")
            .unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        const auto notifier = systemNotifier();
        notifier->notify(QStringLiteral("Payment completed"), QString());
        QTest::qWait(100);
        QCOMPARE(_service.calls.size(), 2);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
