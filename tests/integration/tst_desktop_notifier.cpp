#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Stands in for the desktop's notification daemon on a private bus and keeps what it was asked.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call {
        QString appName;
        uint replacesId;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> calls;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    int capabilityQuestions = 0;
    // The ids asked to close, as text: Qt 6.4 compares empty lists of numbers through a null
    // pointer, which the sanitizer stops.
    QStringList closed;

public Q_SLOTS:
    QStringList GetCapabilities() {
        ++capabilityQuestions;
        return capabilities;
    }

    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int timeout) {
        calls.append({appName, replacesId, appIcon, summary, body, actions, hints, timeout});
        return uint(calls.size());
    }

    void CloseNotification(uint id) { closed.append(QString::number(id)); }
};

} // namespace

class TestDesktopNotifier : public QObject {
    Q_OBJECT

    QProcess _bus;
    FakeNotifications _service;

    // Sends a signal of the service, as it does for a click, a token or a closed message.
    static void send(const QString &name, const QVariantList &arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, name);
        signal.setArguments(arguments);
        QDBusConnection("notifications").send(signal);
    }

    static void invoke(uint message, const QString &action) {
        send(QStringLiteral("ActionInvoked"), {message, action});
    }

    // A notifier that has had its answer about the service's capabilities.
    std::unique_ptr<DesktopNotifier> readyNotifier() {
        auto notifier = systemNotifier();
        const qsizetype before = _service.calls.size();
        notifier->notify(QStringLiteral("Ready"), QString());
        if (!QTest::qWaitFor([&] { return _service.calls.size() == before + 1; })) return {};
        return notifier;
    }

private Q_SLOTS:
    void initTestCase() {
        _bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QVERIFY(_bus.waitForStarted());
        QTRY_VERIFY(_bus.canReadLine());
        const QString address = QString::fromUtf8(_bus.readLine()).trimmed();
        auto bus = QDBusConnection::connectToBus(address, "notifications");
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService("org.freedesktop.Notifications"));
        QVERIFY(bus.registerObject(kPath, &_service, QDBusConnection::ExportAllSlots));
        // The notifier under test reaches the same private bus as its session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Orvo Client"));
        QGuiApplication::setDesktopFileName(QStringLiteral("app.orvo.Client"));
    }

    void init() {
        _service.calls.clear();
        _service.closed.clear();
        _service.capabilityQuestions = 0;
        _service.capabilities = {QStringLiteral("actions"), QStringLiteral("body")};
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus("notifications");
        _bus.terminate();
        _bus.waitForFinished();
    }

    // Servers that read the body as markup get the panel's text escaped; the others get it as
    // it is. The title is plain text for every server.
    void sendsTitleAndBodyToTheDesktopService_data() {
        QTest::addColumn<bool>("markup");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        const QString plain = QStringLiteral("Completed\n$12.50 USD");
        const QString carrier = QStringLiteral("iPhone 15 AT&T USA Clean Unlock\nPIN <1234>");
        const QString link = QStringLiteral("See <a href=\"https://panel.example/x\">here</a>");
        QTest::newRow("plain text, markup server") << true << plain << plain;
        QTest::newRow("plain text, plain server") << false << plain << plain;
        QTest::newRow("ampersand and angle brackets, markup server")
            << true << carrier
            << QStringLiteral("iPhone 15 AT&amp;T USA Clean Unlock\nPIN &lt;1234&gt;");
        QTest::newRow("ampersand and angle brackets, plain server") << false << carrier << carrier;
        QTest::newRow("a link, markup server")
            << true << link
            << QStringLiteral(
                   "See &lt;a href=&quot;https://panel.example/x&quot;&gt;here&lt;/a&gt;");
        QTest::newRow("a link, plain server") << false << link << link;
    }

    void sendsTitleAndBodyToTheDesktopService() {
        QFETCH(bool, markup);
        QFETCH(QString, body);
        QFETCH(QString, expected);
        if (markup) _service.capabilities.append(QStringLiteral("body-markup"));
        const auto notifier = systemNotifier();
        notifier->notify(QStringLiteral("Zahlung <abgeschlossen> & gut"), body);
        notifier->notifyClickable(QStringLiteral("Completed · ORV-100001"), body, [] {});
        QTRY_COMPARE(_service.calls.size(), 2);
        for (const FakeNotifications::Call &call : std::as_const(_service.calls)) {
            QCOMPARE(call.appName, QStringLiteral("Orvo Client"));
            QCOMPARE(call.replacesId, 0u); // a new message, not a replacement
            QCOMPARE(call.body, expected);
            QCOMPARE(call.timeout, -1); // the desktop's own display time
            QCOMPARE(call.appIcon, QStringLiteral("app.orvo.Client"));
            QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
                     QStringLiteral("app.orvo.Client"));
        }
        QCOMPARE(_service.calls.first().summary, QStringLiteral("Zahlung <abgeschlossen> & gut"));
        QCOMPARE(_service.capabilityQuestions, 1);
    }

    // The service answers a click with ActionInvoked for the message's id; only the body's
    // default action of that message counts. The activation token sent just before it is in
    // the environment while the click is handled, where Qt takes it to raise the window.
    void aClickRunsTheMessagesAction() {
        const auto notifier = systemNotifier();
        int clicked = 0;
        QString tokenSeen;
        notifier->notifyClickable(QStringLiteral("Completed · ORV-100001"),
                                  QStringLiteral("IMEI unlock"), [&] {
                                      ++clicked;
                                      tokenSeen = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
                                  });
        QTRY_COMPARE(_service.calls.size(), 1);
        QCOMPARE(_service.calls.last().actions, (QStringList{"default", ""}));
        const uint id = uint(_service.calls.size());
        invoke(id + 1, QStringLiteral("default"));
        invoke(id, QStringLiteral("other"));
        send(QStringLiteral("ActivationToken"), {id, QStringLiteral("token-1")});
        invoke(id, QStringLiteral("default"));
        QTRY_COMPARE(clicked, 1);
        QCOMPARE(tokenSeen, QStringLiteral("token-1"));
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
        invoke(id, QStringLiteral("default"));
        QTest::qWait(100);
        QCOMPARE(clicked, 1);
    }

    // Withdrawing closes every clickable message still shown, whatever stage it was in, and none
    // sent after it.
    void withdrawingClosesTheClickableMessages_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("shown") << "shown";
        QTest::newRow("being placed") << "placing";
        QTest::newRow("waiting for the capabilities") << "waiting";
    }

    void withdrawingClosesTheClickableMessages() {
        QFETCH(QString, stage);
        const bool waiting = stage == QLatin1String("waiting");
        const bool placed = stage == QLatin1String("shown");
        const std::unique_ptr<DesktopNotifier> notifier =
            waiting ? systemNotifier() : readyNotifier();
        QVERIFY(notifier);
        const uint first = uint(_service.calls.size()) + 1;
        notifier->notifyClickable(QStringLiteral("Completed"), QString(), [] {});
        if (placed) QTRY_COMPARE(uint(_service.calls.size()), first);

        notifier->withdrawClickable();
        notifier->notifyClickable(QStringLiteral("Next session"), QString(), [] {});
        QTRY_VERIFY(!_service.calls.isEmpty() &&
                    _service.calls.last().summary == QLatin1String("Next session"));
        const uint next = uint(_service.calls.size());
        QCOMPARE(next, waiting ? first : first + 1);
        QStringList closed;
        if (!waiting) closed.append(QString::number(first));
        QTRY_COMPARE(_service.closed, closed);
        // The next session's message stays until that session ends in turn.
        notifier->withdrawClickable();
        closed.append(QString::number(next));
        QTRY_COMPARE(_service.closed, closed);
    }

    void aMissingServiceIsNoFailure() {
        QDBusConnection("notifications")
            .unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        const auto notifier = systemNotifier();
        notifier->notify(QStringLiteral("Payment completed"), QString());
        QTest::qWait(100);
        QCOMPARE(_service.calls.size(), 0);
    }
};

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktop_notifier.moc"
