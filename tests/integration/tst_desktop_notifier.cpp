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
        int timeout;
    };
    QList<Call> calls;

public Q_SLOTS:
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
                const QString &body, const QStringList &, const QVariantMap &, int timeout) {
        calls.append({appName, replacesId, summary, body, timeout});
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

    void aMissingServiceIsNoFailure() {
        QDBusConnection("notifications")
            .unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        const auto notifier = systemNotifier();
        notifier->notify(QStringLiteral("Payment completed"), QString());
        QTest::qWait(100);
        QCOMPARE(_service.calls.size(), 1);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
