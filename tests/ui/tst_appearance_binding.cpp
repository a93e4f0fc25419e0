#include "ui_fixture.h"

#include "config/appearance_binding.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/theme_controller.h"
#include "data/repositories/preferences_store.h"
#include "platform/color_scheme.h"
#include "platform/font_loader.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace orvo;

namespace {

class OneFamilyLoader : public FontLoader {
public:
    std::optional<QString> familyFor(const QString &name) override {
        if (name.compare("Roboto", Qt::CaseInsensitive) == 0) return QString("Roboto");
        return std::nullopt;
    }
};

} // namespace

class TestAppearanceBinding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void modeChoosesPaletteAndSystemFollowsTheDesktop_data() {
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<bool>("desktopDark");
        QTest::addColumn<bool>("dark");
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
        ColorScheme scheme;

        MemoryPreferencesStore store;
        store.setValue("app_theme_mode", storedMode);
        store.setValue("app_theme_accent", "violet");
        store.setValue("app_theme_font_family", " roboto ");
        ThemeController controller(store);
        OneFamilyLoader loader;
        AppearanceBinding binding(controller, scheme, loader, *qApp);
        QSignalSpy applied(&binding, &AppearanceBinding::applied);
        controller.load();
        QCOMPARE(applied.count(), 1);

        QFETCH(bool, dark);
        const auto &style = TerminalStyle::instance();
        QCOMPARE(&style.palette(),
                 dark ? &TerminalTokens::darkPalette() : &TerminalTokens::lightPalette());
        QCOMPARE(style.brightness(), dark ? Brightness::Dark : Brightness::Light);
        QCOMPARE(style.accent().idText(), QString("violet"));
        QCOMPARE(TerminalTokens::uiFont(), QString("Roboto"));
        QCOMPARE(qApp->palette().color(QPalette::Highlight).rgba(),
                 TerminalAccents::byId("violet").color);
        TerminalTokens::applyFontFamily("Inter");
    }
};

QTEST_MAIN(TestAppearanceBinding)
#include "tst_appearance_binding.moc"
