/*
 * Checks how ColorScheme turns the desktop portal's value, or failing that the platform palette,
 * into a dark or light preference. A private dbus-daemon carries the traffic: FakePortal answers
 * Read with its scheme field and emits SettingChanged, and the ColorScheme under test reaches it
 * as if it were the session bus. initTestCase() has to set the bus address before the first
 * ColorScheme is built, and each test sets the scheme field before building its own.
 */
#include "platform/color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using namespace orvo;

namespace {

// Stands in for the desktop portal's settings interface on a private bus.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;

public Q_SLOTS:
    // Answers only for the one key it knows; any other group or key gets an empty variant.
    QDBusVariant Read(const QString &group, const QString &key) {
        if (group != "org.freedesktop.appearance" || key != "color-scheme") return {};
        // The portal wraps the value in a second variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }

Q_SIGNALS:
    void SettingChanged(const QString &group, const QString &key, const QDBusVariant &value);
};

} // namespace

class TestColorSchemePortal : public QObject {
    Q_OBJECT

    QProcess _bus;
    FakePortal _portal;

private Q_SLOTS:
    void initTestCase() {
        // The daemon writes its address to standard output, from where it is read below. Without
        // forking it stays this process's child, so cleanupTestCase() can terminate it.
        _bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        QVERIFY(_bus.waitForStarted());
        QTRY_VERIFY(_bus.canReadLine());
        const QString address = QString::fromUtf8(_bus.readLine()).trimmed();
        auto bus = QDBusConnection::connectToBus(address, "portal");
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerService("org.freedesktop.portal.Desktop"));
        QVERIFY(bus.registerObject("/org/freedesktop/portal/desktop", &_portal,
                                   QDBusConnection::ExportAllSlots |
                                       QDBusConnection::ExportAllSignals));
        // The client under test reaches the same private bus as its session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    }

    void cleanupTestCase() {
        QDBusConnection::disconnectFromBus("portal");
        _bus.terminate();
        _bus.waitForFinished();
    }

    void portalValues_data() {
        QTest::addColumn<uint>("value");
        // An optional bool as a number: 1 is dark, 0 is light and -1 is no preference, which
        // unknown values such as 7 share with 0.
        QTest::addColumn<int>("dark");
        QTest::newRow("dark") << 1u << 1;
        QTest::newRow("light") << 2u << 0;
        QTest::newRow("no preference") << 0u << -1;
        QTest::newRow("unknown") << 7u << -1;
    }
    void portalValues() {
        QFETCH(uint, value);
        const auto dark = ColorScheme::darkFromPortalValue(value);
        QTEST(dark ? int(*dark) : -1, "dark");
    }

    void followsThePortalLive() {
        _portal.scheme = 1;
        ColorScheme scheme;
        QTRY_VERIFY(scheme.prefersDark());

        // The spy is attached after the first value has arrived, so it counts only the changes
        // made below.
        QSignalSpy changed(&scheme, &ColorScheme::changed);
        // The field changes along with the signal, so that reading the value again would agree
        // with it.
        _portal.scheme = 2;
        Q_EMIT _portal.SettingChanged("org.freedesktop.appearance", "color-scheme",
                                      QDBusVariant(2u));
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!scheme.prefersDark());

        Q_EMIT _portal.SettingChanged("org.freedesktop.appearance", "accent-color",
                                      QDBusVariant(1u));
        Q_EMIT _portal.SettingChanged("org.freedesktop.appearance", "color-scheme",
                                      QDBusVariant(1u));
        QTRY_COMPARE(changed.count(), 2);
        QVERIFY(scheme.prefersDark());
    }

    void noPreferenceFallsBackToThePlatformPalette_data() {
        QTest::addColumn<QColor>("window");
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << QColor(Qt::white) << false;
        QTest::newRow("dark") << QColor(0x11, 0x11, 0x11) << true;
    }
    void noPreferenceFallsBackToThePlatformPalette() {
        QFETCH(QColor, window);
        _portal.scheme = 0;
        QPalette platform;
        platform.setColor(QPalette::Window, window);
        QGuiApplication::setPalette(platform);
        ColorScheme scheme;
        QSignalSpy changed(&scheme, &ColorScheme::changed);
        QTEST(scheme.prefersDark(), "dark");

        // The application's own theme must not be taken for the desktop's preference.
        QPalette own;
        // Picks the opposite of the platform's shade: white (lightness 255) gets a black window,
        // #111111 (lightness 17) a white one. An answer that followed the application palette
        // would flip here.
        own.setColor(QPalette::Window, window.lightness() < 128 ? Qt::white : Qt::black);
        QGuiApplication::setPalette(own);
        QTEST(scheme.prefersDark(), "dark");
        QCOMPARE(changed.count(), 0);
    }
};

// The palette calls need a QGuiApplication, so the variant without a GUI would not do.
QTEST_MAIN(TestColorSchemePortal)
#include "tst_color_scheme_portal.moc"
