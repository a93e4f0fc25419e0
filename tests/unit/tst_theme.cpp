#include "config/app_theme.h"
#include "config/responsive.h"
#include "config/status_style.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/theme_controller.h"
#include "data/repositories/preferences_store.h"
#include "platform/font_loader.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orvo;

namespace {

// Records every family it was asked for; answers only for the names it was given.
class FakeFontLoader : public FontLoader {
public:
    QHash<QString, QString> known;
    QStringList asked;
    std::optional<QString> familyFor(const QString &name) override {
        asked << name;
        if (known.contains(name)) return known.value(name);
        return std::nullopt;
    }
};

// A store that remembers whether the controller had already notified when it was written.
class OrderedStore : public MemoryPreferencesStore {
public:
    int *notifications = nullptr;
    QList<int> notificationsAtWrite;
    void setValue(const QString &key, const QVariant &value) override {
        notificationsAtWrite << *notifications;
        MemoryPreferencesStore::setValue(key, value);
    }
};

} // namespace

class TestTheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void byIdMatchesExactly_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << "signal-green"
                                 << "signal-green";
        QTest::newRow("blue") << "electric-blue"
                              << "electric-blue";
        QTest::newRow("orange") << "ink-orange"
                                << "ink-orange";
        QTest::newRow("violet") << "violet"
                                << "violet";
        QTest::newRow("amber") << "amber"
                               << "amber";
        QTest::newRow("other case") << "Violet"
                                    << "signal-green";
        QTest::newRow("unknown") << "pink"
                                 << "signal-green";
        QTest::newRow("empty") << ""
                               << "signal-green";
    }
    void byIdMatchesExactly() {
        QFETCH(QString, id);
        QFETCH(QString, expected);
        QCOMPARE(TerminalAccents::byId(id).idText(), expected);
    }

    void loadFallsBackOnUnknownValues_data() {
        QTest::addColumn<QVariant>("mode");
        QTest::addColumn<QVariant>("accent");
        QTest::addColumn<QVariant>("font");
        QTest::addColumn<int>("expectedMode");
        QTest::addColumn<QString>("expectedAccent");
        QTest::addColumn<QString>("expectedFont");
        const int system = int(ThemeMode::System);
        QTest::newRow("nothing stored")
            << QVariant() << QVariant() << QVariant() << system << "signal-green"
            << "";
        QTest::newRow("light") << QVariant("light") << QVariant("amber") << QVariant("Roboto")
                               << int(ThemeMode::Light) << "amber"
                               << "Roboto";
        QTest::newRow("dark") << QVariant("dark") << QVariant("violet") << QVariant()
                              << int(ThemeMode::Dark) << "violet"
                              << "";
        QTest::newRow("system") << QVariant("system") << QVariant() << QVariant() << system
                                << "signal-green"
                                << "";
        QTest::newRow("damaged") << QVariant("Dark") << QVariant("AMBER") << QVariant() << system
                                 << "signal-green"
                                 << "";
    }
    void loadFallsBackOnUnknownValues() {
        QFETCH(QVariant, mode);
        QFETCH(QVariant, accent);
        QFETCH(QVariant, font);
        MemoryPreferencesStore store;
        if (mode.isValid()) store.setValue("app_theme_mode", mode);
        if (accent.isValid()) store.setValue("app_theme_accent", accent);
        if (font.isValid()) store.setValue("app_theme_font_family", font);
        ThemeController controller(store);
        QSignalSpy spy(&controller, &ThemeController::changed);
        controller.load();
        QCOMPARE(spy.count(), 1);
        QTEST(int(controller.mode()), "expectedMode");
        QTEST(controller.accent().idText(), "expectedAccent");
        QTEST(controller.fontFamily(), "expectedFont");
    }

    void settersNotifyBeforeWritingAndSkipNoChange() {
        OrderedStore store;
        int notifications = 0;
        store.notifications = &notifications;
        ThemeController controller(store);
        connect(&controller, &ThemeController::changed, this, [&] { ++notifications; });

        controller.setMode(ThemeMode::System);
        controller.setAccent(TerminalAccents::byId("signal-green"));
        controller.setFontFamily("  ");
        QCOMPARE(notifications, 0);
        QVERIFY(store.values().isEmpty());

        controller.setMode(ThemeMode::Dark);
        controller.setAccent(TerminalAccents::byId("violet"));
        controller.setFontFamily("  Roboto Mono ");
        controller.setFontFamily("Roboto Mono");
        QCOMPARE(notifications, 3);
        QCOMPARE(store.notificationsAtWrite, (QList<int>{1, 2, 3}));
        QCOMPARE(store.value("app_theme_mode").toString(), "dark");
        QCOMPARE(store.value("app_theme_accent").toString(), "violet");
        QCOMPARE(store.value("app_theme_font_family").toString(), "Roboto Mono");
    }

    void resolveFontFamily_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("loaderAsked");
        QTest::newRow("empty") << ""
                               << "Inter" << false;
        QTest::newRow("blank") << "   "
                               << "Inter" << false;
        QTest::newRow("inter any case") << " iNtEr "
                                        << "Inter" << false;
        QTest::newRow("known") << "roboto"
                               << "Roboto" << true;
        QTest::newRow("empty answer") << "nameless"
                                      << "Inter" << true;
        QTest::newRow("unknown") << "Comic Whatever"
                                 << "Inter" << true;
    }
    void resolveFontFamily() {
        QFETCH(QString, name);
        QFETCH(bool, loaderAsked);
        FakeFontLoader loader;
        loader.known.insert("roboto", "Roboto");
        loader.known.insert("nameless", "");
        QTEST(AppTheme::resolveFontFamily(name, loader), "expected");
        QCOMPARE(!loader.asked.isEmpty(), loaderAsked);
    }

    void systemLoaderAnswersEmbeddedAndRefusesUnknown() {
        SystemFontLoader loader;
        QCOMPARE(loader.familyFor("material icons"), QString("Material Icons"));
        QCOMPARE(loader.familyFor("inter"), QString("Inter"));
        QCOMPARE(loader.familyFor("No Such Family 42"), std::nullopt);
    }

    void applyFontFamilySetsAllSlots() {
        TerminalTokens::applyFontFamily(" Roboto ");
        QCOMPARE(TerminalTokens::monoFont(), "Roboto");
        QCOMPARE(TerminalTokens::displayFont(), "Roboto");
        QCOMPARE(TerminalTokens::uiFont(), "Roboto");
        TerminalTokens::applyFontFamily("");
        QCOMPARE(TerminalTokens::uiFont(), "Inter");
    }

    void styleAnnouncesOnlyRealChanges() {
        auto &style = TerminalStyle::instance();
        style.set(TerminalTokens::darkPalette(), TerminalAccents::defaultAccent(),
                  Brightness::Dark);
        QSignalSpy spy(&style, &TerminalStyle::changed);
        style.set(TerminalTokens::darkPalette(), TerminalAccents::byId("signal-green"),
                  Brightness::Dark);
        QCOMPARE(spy.count(), 0);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::defaultAccent(),
                  Brightness::Light);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(&style.palette(), &TerminalTokens::lightPalette());
        QCOMPARE(style.accent().idText(), QString("amber"));

        // Another family in the font slots is a change too: labels must take it.
        TerminalTokens::applyFontFamily("Roboto");
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        QCOMPARE(spy.count(), 3);
        TerminalTokens::applyFontFamily("Inter");
    }

    void statusLook_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("pending") << "pending" << QColor(0xFFB627) << "schedule";
        QTest::newRow("in progress") << "IN_PROGRESS" << QColor(0x3B82F6) << "sync";
        QTest::newRow("completed caps") << "COMPLETED" << QColor(0x22C55E) << "check_circle";
        QTest::newRow("success") << "success" << QColor(0x22C55E) << "check_circle";
        QTest::newRow("failed") << "Failed" << QColor(0xEF4444) << "cancel";
        QTest::newRow("canceled") << "canceled" << QColor(0x6C7680) << "block";
        QTest::newRow("refunded") << "refunded" << QColor(0x8B5CF6) << "replay";
        QTest::newRow("awaiting") << "awaiting_confirmation" << QColor(0xFFB627) << "help_outline";
        QTest::newRow("empty") << "" << QColor(0xFFB627) << "help_outline";
    }
    void statusLook() {
        QFETCH(QString, status);
        QTEST(statusColor(status), "color");
        QTEST(statusIcon(status), "icon");
    }

    void breakpoints_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("breakpoint");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("maxWidth");
        QTest::newRow("599") << 599 << int(Breakpoint::Compact) << false << 16 << -1;
        QTest::newRow("600") << 600 << int(Breakpoint::Medium) << false << 20 << 700;
        QTest::newRow("839") << 839 << int(Breakpoint::Medium) << false << 20 << 700;
        QTest::newRow("840") << 840 << int(Breakpoint::Expanded) << true << 24 << 960;
        QTest::newRow("1199") << 1199 << int(Breakpoint::Expanded) << true << 24 << 960;
        QTest::newRow("1200") << 1200 << int(Breakpoint::Large) << true << 32 << 1200;
        QTest::newRow("1599") << 1599 << int(Breakpoint::Large) << true << 32 << 1200;
        QTest::newRow("1600") << 1600 << int(Breakpoint::ExtraLarge) << true << 32 << 1400;
    }
    void breakpoints() {
        QFETCH(int, width);
        const Breakpoint breakpoint = Responsive::forWidth(width);
        QTEST(int(breakpoint), "breakpoint");
        QTEST(Responsive::isDesktop(breakpoint), "desktop");
        QTEST(Responsive::contentPadding(breakpoint), "padding");
        QTEST(Responsive::contentMaxWidth(breakpoint).value_or(-1), "maxWidth");
    }
};

QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
