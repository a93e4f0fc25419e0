/*
 * Pins down the look of the client: which mode, accent and font a stored or given value leads to,
 * and the sizes, weights and colours that come out. ThemeController reads its choices from a
 * preferences store and writes them back. TerminalTokens holds the font slots and TerminalStyle
 * the current palette and accent, and both are shared by the whole process, so cases that change
 * the slots set them back to Inter. Most cases are tables: a _data slot lists the rows, and the
 * slot of the same name runs once for each.
 */
#include "config/accent_ink.h"
#include "config/app_theme.h"
#include "config/responsive.h"
#include "config/status_style.h"
#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_styles.h"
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
    // Maps a requested name to the family answered. The lookup is exact, case included, and the
    // answer may be an empty string.
    QHash<QString, QString> known;
    QStringList asked;
    std::optional<QString> familyFor(const QString &name) override {
        asked << name;
        // Checks for the key first, so that a name known with an empty answer stays distinct from
        // an unknown one, which gives nullopt.
        if (known.contains(name)) return known.value(name);
        return std::nullopt;
    }
};

// A store that remembers whether the controller had already notified when it was written.
class OrderedStore : public MemoryPreferencesStore {
public:
    // Points at a counter owned by the test. It must be set before the first write, because
    // setValue reads through it without a check.
    int *notifications = nullptr;
    QList<int> notificationsAtWrite;
    void setValue(const QString &key, const QVariant &value) override {
        // Takes the count before the value is stored: 0 at the first write would mean the store
        // was written ahead of the signal.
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
        // The comparison respects case, and an id without a match gives the default accent instead
        // of an error, so callers always get a usable one.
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
        // The stored values are QVariants so that an invalid one can stand for a key that was
        // never written.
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
        // Right words in the wrong case count as damaged: the stored form is lower case, and each
        // value falls back on its own default.
        QTest::newRow("damaged") << QVariant("Dark") << QVariant("AMBER") << QVariant() << system
                                 << "signal-green"
                                 << "";
    }
    void loadFallsBackOnUnknownValues() {
        QFETCH(QVariant, mode);
        QFETCH(QVariant, accent);
        QFETCH(QVariant, font);
        MemoryPreferencesStore store;
        // An invalid value is left out altogether; storing it would test an empty entry rather
        // than a missing one.
        if (mode.isValid()) store.setValue("app_theme_mode", mode);
        if (accent.isValid()) store.setValue("app_theme_accent", accent);
        if (font.isValid()) store.setValue("app_theme_font_family", font);
        ThemeController controller(store);
        // Attached before load, which must announce itself exactly once: not once per value, and
        // not zero times when nothing is stored.
        QSignalSpy spy(&controller, &ThemeController::changed);
        controller.load();
        QCOMPARE(spy.count(), 1);
        // QTEST fetches the named column itself and compares with it, so the expected values need
        // no QFETCH.
        QTEST(int(controller.mode()), "expectedMode");
        QTEST(controller.accent().idText(), "expectedAccent");
        QTEST(controller.fontFamily(), "expectedFont");
    }

    void settersNotifyBeforeWritingAndSkipNoChange() {
        // The store and the counter are declared before the controller that uses them, so they are
        // destroyed after it.
        OrderedStore store;
        int notifications = 0;
        store.notifications = &notifications;
        ThemeController controller(store);
        // A direct connection: the counter has gone up by the time the signal returns to the
        // setter, which is what lets the store see the order.
        connect(&controller, &ThemeController::changed, this, [&] { ++notifications; });

        // These three calls name what a fresh controller already has, as a blank family is trimmed
        // to the empty one. They must cause neither a signal nor a write.
        controller.setMode(ThemeMode::System);
        controller.setAccent(TerminalAccents::byId("signal-green"));
        controller.setFontFamily("  ");
        QCOMPARE(notifications, 0);
        QVERIFY(store.values().isEmpty());

        controller.setMode(ThemeMode::Dark);
        controller.setAccent(TerminalAccents::byId("violet"));
        controller.setFontFamily("  Roboto Mono ");
        // The call before it stored the name trimmed, so this one changes nothing. Four calls
        // therefore give three notifications.
        controller.setFontFamily("Roboto Mono");
        QCOMPARE(notifications, 3);
        // Each write sees its own notification already counted. Writing before notifying would
        // give 0, 1, 2.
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
        // Inter is recognised after trimming and without regard to case, and is answered without
        // the loader, like an empty name.
        QTest::newRow("inter any case") << " iNtEr "
                                        << "Inter" << false;
        // The result takes the loader's spelling of the family, not the one that was asked for.
        QTest::newRow("known") << "roboto"
                               << "Roboto" << true;
        // An empty family from the loader is treated like a refusal; passing it on would leave the
        // theme with no family name.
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
        // A request in lower case comes back in the family's own spelling, so callers can compare
        // and store one form.
        QCOMPARE(loader.familyFor("orvoclienticon"), QString("OrvoClientIcon"));
        QCOMPARE(loader.familyFor("inter"), QString("Inter"));
        // Qt puts another font in place of a missing family without saying so. The loader has to
        // answer nullopt instead, or the fallback to Inter would never be chosen.
        QCOMPARE(loader.familyFor("No Such Family 42"), std::nullopt);
    }

    void applyFontFamilySetsAllSlots() {
        TerminalTokens::applyFontFamily(" Roboto ");
        QCOMPARE(TerminalTokens::monoFont(), "Roboto");
        QCOMPARE(TerminalTokens::displayFont(), "Roboto");
        QCOMPARE(TerminalTokens::uiFont(), "Roboto");
        // An empty name means Inter. The call also puts the slots back for the cases that follow.
        TerminalTokens::applyFontFamily("");
        QCOMPARE(TerminalTokens::uiFont(), "Inter");
    }

    void styleAnnouncesOnlyRealChanges() {
        auto &style = TerminalStyle::instance();
        // The instance is shared and may hold anything an earlier case left. This call brings it
        // to a known state before the spy is attached, so its own signal is not counted.
        style.set(TerminalTokens::darkPalette(), TerminalAccents::defaultAccent(),
                  Brightness::Dark);
        QSignalSpy spy(&style, &TerminalStyle::changed);
        // Looks the accent up by id instead of taking the default directly; both name the same
        // accent, so nothing changes.
        style.set(TerminalTokens::darkPalette(), TerminalAccents::byId("signal-green"),
                  Brightness::Dark);
        QCOMPARE(spy.count(), 0);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::defaultAccent(),
                  Brightness::Light);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        QCOMPARE(spy.count(), 2);
        // Compares addresses: the style hands out the shared palette itself, not a copy of it.
        QCOMPARE(&style.palette(), &TerminalTokens::lightPalette());
        QCOMPARE(style.accent().idText(), QString("amber"));

        // Another family in the font slots is a change too: labels must take it.
        TerminalTokens::applyFontFamily("Roboto");
        // Palette and accent are the same as before, so only the new family can cause a signal
        // here. The identical call after it must stay silent, which makes 2 + 1 = 3.
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        style.set(TerminalTokens::lightPalette(), TerminalAccents::byId("amber"),
                  Brightness::Light);
        QCOMPARE(spy.count(), 3);
        // Puts the shared slots back, since later cases expect Inter.
        TerminalTokens::applyFontFamily("Inter");
    }

    // Every role against the look the screens draw it in: a role whose size, weight, spacing or
    // family slot drifts changes every text that names it.
    void textRoleFonts_data() {
        QTest::addColumn<TextRole>("role");
        // The family slot is named as text here and turned into the matching getter in the test.
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        // Spacing is in pixels. The qreal casts in the rows matter: QtTest checks the type of each
        // value against its column, and a plain 0 would be an int.
        QTest::addColumn<qreal>("spacing");
        QTest::newRow("DisplayLarge")
            << TextRole::DisplayLarge << "display" << 56 << 500 << qreal(-1.6);
        // The spacing does not follow the size by itself. This row and the next keep it at -0.02
        // of the size, 40 * -0.02 = -0.8 and 32 * -0.02 = -0.64, so a new size needs a new spacing
        // to keep the proportion.
        QTest::newRow("DisplayMedium")
            << TextRole::DisplayMedium << "display" << 40 << 500 << qreal(-0.8);
        QTest::newRow("DisplaySmall")
            << TextRole::DisplaySmall << "display" << 32 << 500 << qreal(-0.64);
        QTest::newRow("HeadlineLarge")
            << TextRole::HeadlineLarge << "display" << 28 << 600 << qreal(-0.28);
        QTest::newRow("HeadlineMedium")
            << TextRole::HeadlineMedium << "display" << 22 << 600 << qreal(-0.22);
        QTest::newRow("HeadlineSmall")
            << TextRole::HeadlineSmall << "display" << 18 << 500 << qreal(0);
        QTest::newRow("TitleLarge") << TextRole::TitleLarge << "mono" << 14 << 700 << qreal(2.24);
        QTest::newRow("TitleMedium") << TextRole::TitleMedium << "mono" << 12 << 600 << qreal(1.8);
        QTest::newRow("TitleSmall") << TextRole::TitleSmall << "mono" << 11 << 600 << qreal(1.65);
        QTest::newRow("BodyLarge") << TextRole::BodyLarge << "ui" << 15 << 400 << qreal(0.07);
        QTest::newRow("BodyMedium") << TextRole::BodyMedium << "ui" << 13 << 400 << qreal(0.065);
        QTest::newRow("BodySmall") << TextRole::BodySmall << "ui" << 11 << 400 << qreal(0);
        // The three label rows share a spacing of 0.12 of the size: 11 gives 1.32, 10 gives 1.2
        // and 9 gives 1.08.
        QTest::newRow("LabelLarge") << TextRole::LabelLarge << "mono" << 11 << 600 << qreal(1.32);
        QTest::newRow("LabelMedium") << TextRole::LabelMedium << "mono" << 10 << 500 << qreal(1.2);
        QTest::newRow("LabelSmall") << TextRole::LabelSmall << "mono" << 9 << 500 << qreal(1.08);
        // Shares slot and size with HeadlineSmall but is heavier, 600 against 500, so the two
        // roles cannot stand in for each other.
        QTest::newRow("PanelTitleSmall")
            << TextRole::PanelTitleSmall << "display" << 18 << 600 << qreal(0);
        QTest::newRow("PanelTitleMedium")
            << TextRole::PanelTitleMedium << "display" << 20 << 600 << qreal(0);
        QTest::newRow("PanelTitleLarge")
            << TextRole::PanelTitleLarge << "display" << 22 << 600 << qreal(0);
        // Differs from PanelTitleLarge only in its spacing of -0.2, and from HeadlineMedium by
        // just 0.02 of a pixel.
        QTest::newRow("PageTitle") << TextRole::PageTitle << "display" << 22 << 600 << qreal(-0.2);
        QTest::newRow("PlaceholderTitle")
            << TextRole::PlaceholderTitle << "display" << 22 << 700 << qreal(0);
        QTest::newRow("CopySmall") << TextRole::CopySmall << "ui" << 12 << 400 << qreal(0);
        QTest::newRow("CopyMedium") << TextRole::CopyMedium << "ui" << 13 << 400 << qreal(0);
        QTest::newRow("CopyLarge") << TextRole::CopyLarge << "ui" << 14 << 400 << qreal(0);
        QTest::newRow("ItemMedium") << TextRole::ItemMedium << "ui" << 13 << 500 << qreal(0);
        QTest::newRow("ItemLarge") << TextRole::ItemLarge << "ui" << 15 << 500 << qreal(0);
        QTest::newRow("ItemMediumStrong")
            << TextRole::ItemMediumStrong << "ui" << 13 << 600 << qreal(0);
        QTest::newRow("ItemLargeStrong")
            << TextRole::ItemLargeStrong << "ui" << 16 << 600 << qreal(0);
        QTest::newRow("PriceMedium") << TextRole::PriceMedium << "ui" << 14 << 700 << qreal(0);
        QTest::newRow("PriceLarge") << TextRole::PriceLarge << "ui" << 16 << 700 << qreal(0);
        QTest::newRow("BarTitle") << TextRole::BarTitle << "ui" << 11 << 600 << qreal(1.8);
        QTest::newRow("CodeXSmall") << TextRole::CodeXSmall << "mono" << 10 << 400 << qreal(0);
        QTest::newRow("CodeXSmallTracked")
            << TextRole::CodeXSmallTracked << "mono" << 10 << 400 << qreal(0.8);
        QTest::newRow("CodeSmall") << TextRole::CodeSmall << "mono" << 11 << 400 << qreal(0);
        QTest::newRow("CodeMedium") << TextRole::CodeMedium << "mono" << 12 << 400 << qreal(0);
        QTest::newRow("CodeMediumEmphasis")
            << TextRole::CodeMediumEmphasis << "mono" << 12 << 500 << qreal(0);
        QTest::newRow("CodeLarge") << TextRole::CodeLarge << "mono" << 13 << 400 << qreal(0);
        QTest::newRow("CapsLabel") << TextRole::CapsLabel << "mono" << 10 << 600 << qreal(1.2);
        QTest::newRow("CodeSmallStrong")
            << TextRole::CodeSmallStrong << "mono" << 11 << 600 << qreal(0);
        QTest::newRow("ReferenceSmall")
            << TextRole::ReferenceSmall << "mono" << 12 << 600 << qreal(0.3);
        QTest::newRow("CodeLargeStrong")
            << TextRole::CodeLargeStrong << "mono" << 13 << 600 << qreal(0);
        QTest::newRow("FigureSmall") << TextRole::FigureSmall << "mono" << 12 << 700 << qreal(0);
        QTest::newRow("FigureMedium") << TextRole::FigureMedium << "mono" << 13 << 700 << qreal(0);
        QTest::newRow("FigureLarge") << TextRole::FigureLarge << "mono" << 15 << 700 << qreal(0);
        QTest::newRow("FigureXLarge") << TextRole::FigureXLarge << "mono" << 18 << 700 << qreal(0);
        QTest::newRow("FigureXXLarge")
            << TextRole::FigureXXLarge << "mono" << 20 << 700 << qreal(0);
        QTest::newRow("FigureHuge") << TextRole::FigureHuge << "mono" << 22 << 700 << qreal(0);
        QTest::newRow("CardTitle") << TextRole::CardTitle << "mono" << 14 << 700 << qreal(0);
        QTest::newRow("CodeTracked") << TextRole::CodeTracked << "mono" << 12 << 700 << qreal(0.6);
        QTest::newRow("ReferenceMedium")
            << TextRole::ReferenceMedium << "mono" << 12 << 700 << qreal(0.8);
        QTest::newRow("ReferenceLarge")
            << TextRole::ReferenceLarge << "mono" << 18 << 700 << qreal(0.4);
        QTest::newRow("BrandMark") << TextRole::BrandMark << "mono" << 13 << 700 << qreal(1.5);
        QTest::newRow("ProfileName") << TextRole::ProfileName << "mono" << 15 << 700 << qreal(0);
        QTest::newRow("Monogram") << TextRole::Monogram << "mono" << 22 << 800 << qreal(0);
    }
    void textRoleFonts() {
        QFETCH(TextRole, role);
        QFETCH(QString, slot);
        QFETCH(int, size);
        QFETCH(int, weight);
        // The match is allowed to be off by less than 1/64. For example 1.32 pixels are 84.48
        // sixty-fourths; kept as 84 they read back as 1.3125.
        QFETCH(qreal, spacing);
        const QHash<QString, FontFamilyFn> slotFamilies{{"mono", &TerminalTokens::monoFont},
                                                        {"display", &TerminalTokens::displayFont},
                                                        {"ui", &TerminalTokens::uiFont}};
        // Compares function pointers. The spec holds the getter of a slot and not a family name,
        // which is how a role follows a later change of font.
        QVERIFY(textRoleSpec(role).family == slotFamilies.value(slot));

        // A family other than the default shows that textFont reads the slot at the time of the
        // call.
        TerminalTokens::applyFontFamily("Roboto");
        const QFont font = textFont(role);
        // Goes back to Inter before the first comparison on the font: a failed check returns at
        // once and would leave Roboto in place for the rows that follow.
        TerminalTokens::applyFontFamily("Inter");
        QCOMPARE(font.family(), QString("Roboto"));
        QCOMPARE(font.pixelSize(), size);
        QCOMPARE(font.weight(), QFont::Weight(weight));
        // QFont keeps the spacing in 64ths of a pixel.
        QVERIFY2(qAbs(font.letterSpacing() - spacing) < 1.0 / 64,
                 qPrintable(QString::number(font.letterSpacing())));
        // The number means something else as a percentage, so the type is checked too, but only
        // for roles that set a spacing. The style compared after it is built with the slots back
        // at Inter, so its Roboto must come from the argument.
        if (spacing != 0) QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
        // The type scale in a family given by the caller keeps the same look.
        QCOMPARE(textStyle(role, "Roboto", TerminalTokens::darkPalette()).font, font);
    }

    void typeScaleColours_data() {
        QTest::addColumn<TextRole>("role");
        // Tells which of the two palette colours the role takes: textDim when true, text when
        // false.
        QTest::addColumn<bool>("dim");
        QTest::addColumn<qreal>("lineHeight");
        QTest::newRow("body medium") << TextRole::BodyMedium << false << qreal(1.45);
        QTest::newRow("body small") << TextRole::BodySmall << true << qreal(1.4);
        QTest::newRow("display large") << TextRole::DisplayLarge << false << qreal(1.05);
        QTest::newRow("label medium") << TextRole::LabelMedium << true << qreal(0);
        QTest::newRow("headline small") << TextRole::HeadlineSmall << false << qreal(0);
    }
    void typeScaleColours() {
        QFETCH(TextRole, role);
        QFETCH(bool, dim);
        const TerminalPalette &palette = TerminalTokens::lightPalette();
        const TextStyle style = textStyle(role, "Inter", palette);
        // The colour comes from the palette passed in, whatever TerminalStyle currently holds.
        // fromRgba keeps the alpha byte, which the QColor constructor for a QRgb would ignore.
        QCOMPARE(style.color, QColor::fromRgba(dim ? palette.textDim : palette.text));
        QTEST(style.lineHeight, "lineHeight");
    }

    void contrastFollowsRelativeLuminance_data() {
        QTest::addColumn<QRgb>("a");
        QTest::addColumn<QRgb>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so white on black
        // gives 1.05 / 0.05 = 21, the highest value there is.
        QTest::newRow("black on white") << QRgb(0xFF000000) << QRgb(0xFFFFFFFF) << 21.0;
        QTest::newRow("same colour") << QRgb(0xFF53B8FF) << QRgb(0xFF53B8FF) << 1.0;
        // At 1.07 the bare accent all but vanishes on the light page, which is why text there
        // needs a darker ink.
        QTest::newRow("default accent on the light page")
            << QRgb(0xFFB8FF3D) << QRgb(0xFFF4F1EA) << 1.07;
        // The lighter colour comes first here and second in the black on white row. Both orders
        // must give a ratio of at least 1.
        QTest::newRow("order is irrelevant") << QRgb(0xFFF4F1EA) << QRgb(0xFF7AD600) << 1.63;
    }
    void contrastFollowsRelativeLuminance() {
        QFETCH(QRgb, a);
        QFETCH(QRgb, b);
        QFETCH(double, ratio);
        // The expected ratios are written to two decimals, hence the tolerance of 0.01.
        QVERIFY2(qAbs(AccentInk::contrast(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(AccentInk::contrast(a, b))));
    }

    // Every accent, as text and as an icon, on every surface of the light palette.
    void accentInkIsReadableOnLightSurfaces_data() {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QRgb>("surface");
        QTest::addColumn<InkSize>("size");
        const TerminalPalette &light = TerminalTokens::lightPalette();
        const std::pair<const char *, QRgb> surfaces[] = {{"bg", light.bg},
                                                          {"surface", light.surface},
                                                          {"surfaceRaised", light.surfaceRaised},
                                                          {"surfaceHigh", light.surfaceHigh}};
        // Crosses every accent with four surfaces and two sizes, so five accents would make 40
        // rows and a new accent is covered without a change here. The %s in the row name reads up
        // to a zero byte, so the id must point at zero-terminated text.
        for (const auto &accent : TerminalAccents::all())
            for (const auto &[name, surface] : surfaces)
                for (const auto &[sizeName, size] :
                     {std::pair{"text", InkSize::Text}, std::pair{"large", InkSize::Large}})
                    QTest::addRow("%s on %s, %s", accent.id.data(), name, sizeName)
                        << accent.idText() << surface << size;
    }
    void accentInkIsReadableOnLightSurfaces() {
        QFETCH(QString, accent);
        QFETCH(QRgb, surface);
        QFETCH(InkSize, size);
        const TerminalAccent &a = TerminalAccents::byId(accent);
        const QColor ink = AccentInk::on(a, Brightness::Light, surface, size);
        const double ratio = AccentInk::contrast(ink.rgb(), surface);
        // WCAG level AA asks for 3:1 for large text and icons and 4.5:1 for normal text.
        const double needed = size == InkSize::Large ? 3.0 : 4.5;
        QVERIFY2(ratio >= needed,
                 qPrintable(QStringLiteral("%1 at %2:1").arg(ink.name()).arg(ratio, 0, 'f', 2)));
        // Still the accent, only as dark as it must be: the same hue, not a near-black.
        QVERIFY2(qAbs(ink.hslHueF() - QColor::fromRgba(a.color).hslHueF()) < 0.01,
                 qPrintable(ink.name()));
        // An upper bound as well: text has to land between 4.5 and 4.75, large ink between 3 and
        // 3.25. Darkening must stop as soon as the ratio is met. An accent already well above the
        // need on a light surface would not pass this line, which matters when adding one.
        QVERIFY2(ratio < needed + 0.25, qPrintable(QString::number(ratio)));
    }

    void accentInkLeavesTheDarkPaletteAlone() {
        const TerminalPalette &dark = TerminalTokens::darkPalette();
        // On dark surfaces the accent comes back exactly as it is, whichever surface or size is
        // asked for.
        for (const auto &accent : TerminalAccents::all())
            for (const QRgb surface : {dark.bg, dark.surface, dark.surfaceRaised})
                for (const InkSize size : {InkSize::Text, InkSize::Large})
                    QCOMPARE(AccentInk::on(accent, Brightness::Dark, surface, size),
                             QColor::fromRgba(accent.color));
    }

    // Links in the standard controls are text like any other.
    void themeLinksAreReadable_data() {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<bool>("light");
        for (const auto &accent : TerminalAccents::all()) {
            // Light and dark rows share one test, but the checks differ: dark links have exact
            // colours, light ones only a contrast to reach.
            QTest::addRow("%s light", accent.id.data()) << accent.idText() << true;
            QTest::addRow("%s dark", accent.id.data()) << accent.idText() << false;
        }
    }
    void themeLinksAreReadable() {
        QFETCH(QString, accent);
        QFETCH(bool, light);
        const TerminalAccent &a = TerminalAccents::byId(accent);
        const TerminalPalette &palette =
            light ? TerminalTokens::lightPalette() : TerminalTokens::darkPalette();
        // The family name passed below is empty, which stands for the default family, so the
        // result does not depend on the fonts installed.
        FakeFontLoader loader;
        const QPalette qp =
            AppTheme::buildTheme(palette, a, light ? Brightness::Light : Brightness::Dark,
                                 QString(), loader)
                .palette;
        // Fills keep the accent itself in both palettes.
        QCOMPARE(qp.color(QPalette::Highlight), QColor::fromRgba(a.color));
        // The dark palette takes the accent and its deep shade unchanged, so the exact colours can
        // be compared and the contrast check is skipped.
        if (!light) {
            QCOMPARE(qp.color(QPalette::Link), QColor::fromRgba(a.color));
            QCOMPARE(qp.color(QPalette::LinkVisited), QColor::fromRgba(a.deep));
            return;
        }
        // A palette has one colour per link role for all backgrounds, so that single colour must
        // reach the ratio for text on both the page and the surface.
        for (const auto role : {QPalette::Link, QPalette::LinkVisited})
            for (const QRgb surface : {palette.bg, palette.surface})
                QVERIFY2(AccentInk::contrast(qp.color(role).rgb(), surface) >= 4.5,
                         qPrintable(qp.color(role).name()));
    }

    void statusLook_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("icon");
        // QColor takes these as 0xRRGGBB and makes them opaque, so no alpha byte is needed.
        QTest::newRow("pending") << "pending" << QColor(0xFFB627) << "schedule";
        // Case must not matter: the rows mix upper, lower and capitalised forms.
        QTest::newRow("in progress") << "IN_PROGRESS" << QColor(0x3B82F6) << "sync";
        QTest::newRow("completed caps") << "COMPLETED" << QColor(0x22C55E) << "check_circle";
        QTest::newRow("success") << "success" << QColor(0x22C55E) << "check_circle";
        QTest::newRow("failed") << "Failed" << QColor(0xEF4444) << "cancel";
        QTest::newRow("canceled") << "canceled" << QColor(0x6C7680) << "block";
        QTest::newRow("refunded") << "refunded" << QColor(0x8B5CF6) << "replay";
        // Gets the same look as an empty status. Pending shares the colour, so only the icon tells
        // the two apart.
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
        // Here -1 stands for no maximum, since the real answer is an optional and a column needs a
        // plain value.
        QTest::addColumn<int>("maxWidth");
        // The rows come in pairs on both sides of a limit, such as 599 and 600. A limit belongs to
        // the wider class, so 600 is already Medium.
        QTest::newRow("599") << 599 << int(Breakpoint::Compact) << false << 16 << -1;
        QTest::newRow("600") << 600 << int(Breakpoint::Medium) << false << 20 << 700;
        QTest::newRow("839") << 839 << int(Breakpoint::Medium) << false << 20 << 700;
        // From here on the layout counts as desktop; 839, one pixel less, does not.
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
        // Turns the empty optional of the compact class into the -1 of its row.
        QTEST(Responsive::contentMaxWidth(breakpoint).value_or(-1), "maxWidth");
    }
};

// Fonts need a GUI application object, which this macro creates before the first case runs; the
// macros without a GUI would not do.
QTEST_MAIN(TestTheme)
#include "tst_theme.moc"
