/*
 * Exercises the path from stored appearance preferences to what widgets actually show. One test
 * feeds a ThemeController and an AppearanceBinding by hand, one runs a whole OrvoApp window
 * against a scripted server whose config names a font, and one applies AppTheme directly to qApp
 * around a single component. TerminalStyle, TerminalTokens and the application palette are shared
 * by the whole process, so each test sets what it depends on first, and cleanup() puts the style
 * and font family back after every row.
 */
#include "coro_wait.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/startup.h"
#include "config/app_theme.h"
#include "config/appearance_binding.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/theme_controller.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "platform/color_scheme.h"
#include "platform/font_loader.h"
#include "screens/deposit/instructions/note_input.h"
#include "screens/place_order/fields/quantity_stepper.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ScriptedReply;

namespace {

// Knows a single family, so the result does not depend on the fonts installed on the machine
// running the tests.
class OneFamilyLoader : public FontLoader {
public:
    std::optional<QString> familyFor(const QString &name) override {
        // Case is ignored but spaces are not: "roboto" gives "Roboto", while " roboto " and
        // "Inter" give nothing.
        if (name.compare("Roboto", Qt::CaseInsensitive) == 0) return QString("Roboto");
        return std::nullopt;
    }
};

// The page's label with exactly this text.
QLabel *labelOn(QWidget *page, const QString &text) {
    for (QLabel *label : page->findChildren<QLabel *>())
        if (label->text() == text) return label;
    return nullptr;
}

// Family, pixel size and weight of the label, so a failure shows all three at once.
QString fontOf(const QLabel *label) {
    // This text can never equal an expected font, so a missing label fails the comparison readably
    // instead of dereferencing null.
    if (!label) return QStringLiteral("no such label");
    const QFont font = label->font();
    // pixelSize() is -1 for a font set in points, so this also catches a label whose size was
    // given in the wrong unit.
    return QStringLiteral("%1 %2px %3").arg(font.family()).arg(font.pixelSize()).arg(font.weight());
}

} // namespace

class TestAppearanceBinding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void modeChoosesPaletteAndSystemFollowsTheDesktop_data() {
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
        // In the two fixed modes the desktop is the opposite of the stored mode, so a binding that
        // wrongly followed the desktop would fail both rows.
        QTest::newRow("light on a dark desktop") << "light" << true << false;
        QTest::newRow("dark on a light desktop") << "dark" << false << true;
        QTest::newRow("system, light desktop") << "system" << false << false;
        QTest::newRow("system, dark desktop") << "system" << true << true;
    }
    void modeChoosesPaletteAndSystemFollowsTheDesktop() {
        QFETCH(QString, storedMode);
        QFETCH(bool, desktopDark);
        QPalette desktop;
        desktop.setColor(QPalette::Window, desktopDark ? Qt::black : Qt::white);
        QGuiApplication::setPalette(desktop);
        // Built after the application palette is set, so the desktop's window colour is already in
        // place at the scheme's first read.
        ColorScheme scheme;

        MemoryPreferencesStore store;
        store.setValue("app_theme_mode", storedMode);
        store.setValue("app_theme_accent", "violet");
        // Spaces and lower case are deliberate: the loader does not trim, so the later "Roboto"
        // proves that the name was trimmed before it was looked up.
        store.setValue("app_theme_font_family", " roboto ");
        ThemeController controller(store);
        OneFamilyLoader loader;
        AppearanceBinding binding(controller, scheme, loader, *qApp);
        // Connected before load(), or the signal would be missed. Exactly one is expected,
        // although mode, accent and family were all stored.
        QSignalSpy applied(&binding, &AppearanceBinding::applied);
        controller.load();
        QCOMPARE(applied.count(), 1);

        QFETCH(bool, dark);
        const auto &style = TerminalStyle::instance();
        // Addresses are compared, not colours: the style must refer to the shared palette object
        // itself.
        QCOMPARE(&style.palette(),
                 dark ? &TerminalTokens::darkPalette() : &TerminalTokens::lightPalette());
        QCOMPARE(style.brightness(), dark ? Brightness::Dark : Brightness::Light);
        QCOMPARE(style.accent().idText(), QString("violet"));
        QCOMPARE(TerminalTokens::uiFont(), QString("Roboto"));
        QCOMPARE(qApp->palette().color(QPalette::Highlight).rgba(),
                 TerminalAccents::byId("violet").color);
        TerminalTokens::applyFontFamily("Inter");
    }

    // Labels whose screen sets their font keep its size and weight through everything that
    // restyles the window: being put into the window, the server's font arriving, a page built
    // afresh for the route, and a change of theme; and each time they take the current family.
    void labelsKeepTheirTextStyleThroughAppearanceChanges_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::newRow("sign-in title") << false << "/login"
                                       << "Sign In" << 22 << 600;
        QTest::newRow("home title bar") << true << "/home"
                                        << "Home" << 11 << 600;
        QTest::newRow("orders title bar") << true << "/orders"
                                          << "My Orders" << 11 << 600;
    }
    void labelsKeepTheirTextStyleThroughAppearanceChanges() {
        QFETCH(bool, signedIn);
        QFETCH(QString, route);
        QFETCH(QString, text);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        const auto expected = [&](const QString &family) {
            return QStringLiteral("%1 %2px %3").arg(family).arg(pixelSize).arg(weight);
        };

        test::ScriptedServer server;
        ScriptedReply config =
            ScriptedReply::json(200, R"({"site_name":"Panel","font_family":"JetBrains Mono"})");
        // Holding the config back leaves time to check the page in Inter before the server's
        // family replaces it.
        config.delayMs = 100;
        server.on("GET", "/mobile/v1/config", config);
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // The memory stores must be installed first, so that the address and the session are
        // written to them and restoreSession() reads them back.
        SessionManager::instance().saveServerUrl(server.baseUrl());
        if (signedIn) test::await(SessionManager::instance().saveSession("tok-1", "alice"));
        test::await(restoreSession());
        OrvoApp window;
        window.resize(1280, 800);
        window.state().router().go(route);
        window.show();
        QCOMPARE(fontOf(labelOn(window.currentPage(), text)), expected("Inter"));

        QTRY_COMPARE(TerminalTokens::displayFont(), QString("JetBrains Mono"));
        // Checked without waiting: once the new family is current, the visible labels must already
        // have been restyled.
        QCOMPARE(fontOf(labelOn(window.currentPage(), text)), expected("JetBrains Mono"));

        // The label is looked up again after each step, because a page built afresh makes any
        // pointer into the old one invalid.
        window.state().router().go(route);
        QCOMPARE(fontOf(labelOn(window.currentPage(), text)), expected("JetBrains Mono"));

        window.state().themeController().setMode(ThemeMode::Light);
        QCOMPARE(fontOf(labelOn(window.currentPage(), text)), expected("JetBrains Mono"));
    }

    // The application's sheet dresses every editor as an input field; editors whose component
    // gives them a font keep its size and weight under it, also when the sheet is applied again.
    void editorsKeepTheFontTheirComponentGivesThem_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("quantity stepper") << "stepper" << 18 << true;
        QTest::newRow("deposit note") << "note" << 12 << false;
    }
    void editorsKeepTheFontTheirComponentGivesThem() {
        QFETCH(QString, component);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        OneFamilyLoader loader;
        const auto applyTheme = [&loader](const TerminalPalette &palette, Brightness brightness) {
            // The shared style changes before applyTo() restyles the widgets, so whatever reads it
            // during the restyling finds the new palette.
            TerminalStyle::instance().set(palette, TerminalAccents::defaultAccent(), brightness);
            AppTheme::buildTheme(palette, TerminalAccents::defaultAccent(), brightness, QString(),
                                 loader)
                .applyTo(*qApp);
        };
        applyTheme(TerminalTokens::darkPalette(), Brightness::Dark);

        std::unique_ptr<QWidget> host;
        QWidget *editor = nullptr;
        if (component == "stepper") {
            host = std::make_unique<QuantityStepper>();
            editor = host->findChild<QLineEdit *>();
        } else {
            host = std::make_unique<NoteInput>(500, QStringLiteral("Note"));
            editor = host->findChild<QPlainTextEdit *>();
        }
        QVERIFY(editor);
        host->resize(400, 120);
        host->show();
        // QFontInfo reports the font in effect after matching, not the one requested, so a size
        // overridden by the application's sheet shows up here.
        const auto fontOf = [editor] {
            const QFontInfo info(editor->font());
            return QStringLiteral("%1px bold=%2").arg(info.pixelSize()).arg(info.bold());
        };
        const QString expected = QStringLiteral("%1px bold=%2").arg(pixelSize).arg(bold);
        QCOMPARE(fontOf(), expected);

        // The other palette is used so that the sheet really changes while the editor is on
        // screen.
        applyTheme(TerminalTokens::lightPalette(), Brightness::Light);
        QCOMPARE(fontOf(), expected);
    }

    // Runs after each data row, failed ones included. The scripted server dies with its test
    // function, so the client must forget its address.
    void cleanup() {
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        TerminalTokens::applyFontFamily("Inter");
        TerminalStyle::instance().set(TerminalTokens::darkPalette(),
                                      TerminalAccents::defaultAccent(), Brightness::Dark);
    }
};

QTEST_MAIN(TestAppearanceBinding)
#include "tst_appearance_binding.moc"
