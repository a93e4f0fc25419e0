/*
 * Exercises the terminal-styled widgets from outside: clicks and keys are sent to them, grabbed
 * images are read pixel by pixel, and size hints and accessible texts are compared. A fresh window
 * is made before each data row and deleted after it, taking along the widgets parented to it. The
 * theme and the text events are process-wide singletons, so the two tests that switch the theme
 * also switch it back for whatever runs next. Expected colours are taken from the palettes and the
 * accent rather than written out as numbers.
 */
#include "ui_fixture.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "config/text_events.h"
#include "widgets/clamped_text.h"
#include "widgets/empty_state.h"
#include "widgets/terminal/kit_button.h"
#include "widgets/terminal/kit_widget.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal/terminal_svc_logo.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

using namespace orvo;

namespace {

// Counts what a base (the widget's or the button's) calls, as a real widget would restyle and
// rewrite its texts.
template <class Base> class Counting : public Base {
public:
    using Base::Base;
    // Both counters read 0 on a new object even if the base's constructor calls the hooks: during
    // construction of the base, a virtual call does not reach these overrides. They are public so
    // that the test can keep plain pointers to them.
    int restyled = 0;
    int retranslated = 0;

protected:
    void paintEvent(QPaintEvent *) override {}
    void restyle() override { ++restyled; }
    void retranslate() override { ++retranslated; }
};

} // namespace

class TestTerminalKit : public QObject {
    Q_OBJECT

    QWidget *_window = nullptr;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }
    void init() { _window = new QWidget; }
    // Runs after each data row, also after a failed one. Deleting the window deletes its children,
    // so widgets created with it as parent need no delete of their own.
    void cleanup() { delete _window; }

    // A button takes taps, and is drawn with its full fill, only with an action and not loading.
    void buttonTakesTapsOnlyWithActionAndNotLoading_data() {
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<bool>("switchedOff");
        QTest::addColumn<int>("expectedTaps");
        QTest::newRow("action") << true << false << false << 1;
        QTest::newRow("no action") << false << false << false << 0;
        // Loading wins over an action: the callback is set, yet the click must not reach it.
        QTest::newRow("loading") << true << true << false << 0;
        QTest::newRow("loading without action") << false << true << false << 0;
        QTest::newRow("switched off by its screen") << true << false << true << 0;
    }
    void buttonTakesTapsOnlyWithActionAndNotLoading() {
        QFETCH(bool, hasAction);
        QFETCH(bool, loading);
        QFETCH(bool, switchedOff);
        int taps = 0;
        auto *button = new TerminalButton("Place order", TerminalButtonVariant::Primary,
                                          TerminalButtonSize::Md, _window);
        if (hasAction) button->setOnPressed([&] { ++taps; });
        button->setLoading(loading);
        // Enabled is set by hand just for the row that switches the button off. Calling
        // setEnabled(true) for the others would interfere with the state the button works out from
        // its action and loading flag.
        if (switchedOff) button->setEnabled(false);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QTEST(taps, "expectedTaps");

        // Qt's accessibility cache owns the interface, so it is not deleted here. The name must
        // stay "Place order" in all rows, loading included.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Place order"));
        QFETCH(int, expectedTaps);
        // Screen readers must be told the same as the mouse finds: the disabled flag is clear
        // exactly in the row where the click counted.
        QCOMPARE(!accessible->state().disabled, expectedTaps == 1);

        // Drawn as it behaves: the full fill only when it takes taps, else half of it (a busy
        // button keeps its spinner but looks disabled).
        const QImage shown = _window->grab().toImage();
        // Four pixels in from the left edge at half height is past the frame and in the fill. The
        // widget position is used directly as an image position, which holds at a device pixel
        // ratio of 1.
        const QPoint insideFrame = button->geometry().topLeft() + QPoint(4, button->height() / 2);
        const QRgb accent = TerminalStyle::instance().accent().color;
        QCOMPARE(shown.pixel(insideFrame) == accent, expectedTaps == 1);
    }

    void buttonHeightsFollowSize_data() {
        // Enum values travel through the table as int and are cast back in the test, which spares
        // registering the enum as a metatype.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("height");
        QTest::newRow("sm") << int(TerminalButtonSize::Sm) << 32;
        QTest::newRow("md") << int(TerminalButtonSize::Md) << 44;
        QTest::newRow("lg") << int(TerminalButtonSize::Lg) << 44;
    }
    void buttonHeightsFollowSize() {
        QFETCH(int, size);
        // The button has no parent and is not shown, so the height must come from the size alone,
        // without any layout.
        TerminalButton button("Go", TerminalButtonVariant::Secondary, TerminalButtonSize(size));
        QTEST(button.sizeHint().height(), "height");
    }

    // The glow is drawn from a cached blur instead of Qt's drop shadow; it must look the same:
    // the same host painted with each differs by no more than rounding.
    void primaryGlowLooksLikeTheDropShadow_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("hasAction");
        QTest::newRow("sm") << int(TerminalButtonSize::Sm) << true;
        QTest::newRow("lg") << int(TerminalButtonSize::Lg) << true;
        QTest::newRow("sm without action") << int(TerminalButtonSize::Sm) << false;
    }
    void primaryGlowLooksLikeTheDropShadow() {
        QFETCH(int, size);
        QFETCH(bool, hasAction);
        // The button sits at (60, 40), which leaves more than the 24 px blur radius free on the
        // left and above, so the glow there is not cut off by the window's edge.
        _window->resize(260, 140);
        _window->setAutoFillBackground(true);
        auto *button = new TerminalButton("Order", TerminalButtonVariant::Primary,
                                          TerminalButtonSize(size), _window);
        button->setLeadingIcon("shopping_cart");
        if (hasAction) button->setOnPressed([] {});
        button->setGeometry(QRect(QPoint(60, 40), button->sizeHint()));
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // This grab must come before the effect is attached: it holds the kit's own glow, and the
        // second grab of the same window holds Qt's.
        const QImage kit = _window->grab().toImage();

        auto *shadow = new QGraphicsDropShadowEffect;
        // With no offset the shadow spreads evenly to all sides, which makes it a glow.
        shadow->setOffset(0, 0);
        shadow->setBlurRadius(24);
        QColor glow = QColor::fromRgba(TerminalStyle::of(button).accent().color);
        glow.setAlphaF(0.25);
        shadow->setColor(glow);
        // The button takes ownership of the effect, so it goes away with the window.
        button->setGraphicsEffect(shadow);
        const QImage qt = _window->grab().toImage();

        // Equal sizes are a precondition for the loop, which reads both images at the same
        // coordinates.
        QCOMPARE(kit.size(), qt.size());
        int worst = 0;
        for (int y = 0; y < kit.height(); ++y)
            for (int x = 0; x < kit.width(); ++x) {
                const QRgb a = kit.pixel(x, y);
                const QRgb b = qt.pixel(x, y);
                // Keeps the largest difference of any colour channel at any pixel. For example
                // (100, 50, 20) against (101, 48, 20) gives 2, which still passes; a single
                // channel that is off by 3 anywhere fails the test.
                worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                  qAbs(qBlue(a) - qBlue(b))});
            }
        QVERIFY2(worst <= 2, qPrintable(QString("largest channel difference %1").arg(worst)));
    }

    void tappingTheSelectedSegmentStillReports() {
        QStringList reported;
        auto *seg = new TerminalSeg(
            {{"all", "All"}, {"pending", "Pending"}}, "all",
            [&](const QString &value) { reported << value; }, _window);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // Segment 0 is already selected, and its tap must be reported all the same.
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(0).center().toPoint());
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(1).center().toPoint());
        QCOMPARE(reported, (QStringList{"all", "pending"}));
        // After the tap on "pending" the selection is still "all": the control reports the wish
        // through its callback and does not move the selection by itself.
        QCOMPARE(seg->selected(), QString("all"));
    }

    void fieldRowBorderFollowsFocusAndError_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<qreal>("width");
        // The expected colours come from the dark palette and the default accent, so these rows
        // hold only while that theme is in force.
        const auto &dark = TerminalTokens::darkPalette();
        const QRgb accent = TerminalAccents::defaultAccent().color;
        QTest::newRow("idle") << false << "" << dark.line << 1.0;
        QTest::newRow("focused") << true << "" << accent << 2.0;
        QTest::newRow("error") << false << "Required" << dark.danger << 2.0;
        // An error outranks focus: the colour is danger, not the accent, while the width is 2 in
        // either case.
        QTest::newRow("focused error") << true << "Required" << dark.danger << 2.0;
    }
    void fieldRowBorderFollowsFocusAndError() {
        QFETCH(bool, focused);
        QFETCH(QString, error);
        // A second place for the focus. In the unfocused rows it is given the focus explicitly, so
        // the row under test cannot hold it by accident.
        auto *other = new QLineEdit(_window);
        auto *row = new TerminalFieldRow({.label = "IMEI", .error = error}, _window);
        row->move(0, 40);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // A widget has keyboard focus only while its window is active, so activation must come
        // before setFocus is judged.
        _window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(_window));
        (focused ? static_cast<QWidget *>(row->editor()) : other)->setFocus();
        QTRY_COMPARE(row->hasInputFocus(), focused);
        QTEST(row->borderColor().rgba(), "color");
        QTEST(row->borderWidth(), "width");
    }

    // An error of any length shows whole under the frame: wrapped at words, or inside a word
    // wider than the row, and the row grows by as many lines as it takes.
    void fieldRowShowsTheWholeError_data() {
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("lines");
        QTest::newRow("short") << "Enter a URL" << 1;
        QTest::newRow("server detail") << "The client API of this panel is switched off; ask your "
                                          "reseller to enable it in Settings"
                                       << 2;
        QTest::newRow("one long word")
            << "Connection error: https://panel.example.com/mobile/v1/config?lang=es&v=4.0.2.8"
            << 2;
    }
    void fieldRowShowsTheWholeError() {
        QFETCH(QString, error);
        QFETCH(int, lines);
        // The expected line counts in the table depend on this width; a wider window could fit the
        // longer errors on fewer lines.
        _window->resize(300, 400);
        auto *column = new QVBoxLayout(_window);
        auto *row = new TerminalFieldRow({.label = "URL", .error = error});
        column->addWidget(row);
        // The stretch takes up the spare height, so the row gets what it asks for and is not
        // enlarged by the 400 px window.
        column->addStretch(1);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));

        // The ink under the frame spans every line: a text cut to one line spans one.
        const QImage image = row->grab().toImage();
        // The editor's parent is the frame. QRect::bottom() is the last line still inside, so a
        // frame at y = 20 with height 44 ends at 63 and the scan starts at 64.
        const int top = row->editor()->parentWidget()->geometry().bottom() + 1;
        int first = -1;
        int last = -1;
        for (int y = top; y < image.height(); ++y) {
            // The leftmost pixel of each line serves as its background, which requires that the
            // error text does not touch the left edge.
            const QRgb background = image.pixel(0, y);
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background) {
                    // First is set once, at the topmost line with ink, while last moves down with
                    // each further one. One differing pixel is enough, hence the break. Without
                    // any ink both stay -1 and the check below fails.
                    if (first < 0) first = y;
                    last = y;
                    break;
                }
        }
        const int lineStep = 14;
        // With two lines expected, the ink must cover more than 1 * 14 rows, which a single line
        // of text does not reach. With one line expected, any ink at all is enough.
        QVERIFY2(first >= 0 && last - first + 1 > (lines - 1) * lineStep,
                 qPrintable(QString("ink rows %1 to %2").arg(first).arg(last)));

        // Readers are told the whole error too, and the row holds all of it.
        auto *shown = row->findChild<QWidget *>("fieldError");
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->accessibleName(), error);
        // At its actual width the text must have at least the height it needs, otherwise its last
        // line would be clipped even though the name is complete.
        QVERIFY(shown->height() >= shown->heightForWidth(shown->width()));
        QVERIFY(row->rect().contains(shown->geometry()));
    }

    void fieldRowFilterRejectsAndReportsChanges() {
        QStringList changes;
        QString submitted;
        auto *row = new TerminalFieldRow(
            {.filter = new QRegularExpressionValidator(QRegularExpression("[0-9]{0,15}")),
             .onChanged = [&](const QString &text) { changes << text; },
             .onSubmitted = [&](const QString &text) { submitted = text; },
             .autofocus = true},
            _window);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        _window->activateWindow();
        // Nothing sets the focus here: it has to come from the autofocus option once the window is
        // active.
        QTRY_VERIFY(row->editor()->hasFocus());
        // The "a" is refused and typing goes on after it, so the field passes through 3, 35 and
        // 357. Return is reported because QLineEdit emits it only for text its validator accepts,
        // and 357 is acceptable.
        QTest::keyClicks(row->editor(), "35a7");
        QTest::keyClick(row->editor(), Qt::Key_Return);
        QCOMPARE(row->text(), QString("357"));
        QCOMPARE(changes.last(), QString("357"));
        QCOMPARE(submitted, QString("357"));
    }

    void svcLogoSkipsBlankAndUnsafeAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("blank") << "   ";
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("relative") << "logo.png";
    }
    void svcLogoSkipsBlankAndUnsafeAddresses() {
        QFETCH(QString, address);
        TerminalSvcLogo logo(address, "Unlock Box Pro", TerminalSvcLogoSize::Lg);
        // Read straight after construction, with no event loop in between: for these addresses no
        // load may even begin. The initials take over, from the first two of the three words.
        QCOMPARE(logo.isLoading(), false);
        QCOMPARE(logo.showsImage(), false);
        QCOMPARE(logo.initials(), QString("UB"));
        QCOMPARE(logo.sizeHint(), QSize(56, 56));
    }

    // The base follows every theme and text change without a connect of the widget's own, and
    // stops with the widget.
    void kitWidgetFollowsThemeAndTexts_data() {
        QTest::addColumn<bool>("button");
        QTest::newRow("widget") << false;
        QTest::newRow("button") << true;
    }
    void kitWidgetFollowsThemeAndTexts() {
        QFETCH(bool, button);
        QWidget *widget = nullptr;
        // The two instantiations of Counting share no type that has the counters, so the checks
        // below reach them through pointers, the same way for either base.
        const int *restyled = nullptr;
        const int *retranslated = nullptr;
        if (button) {
            auto *counting = new Counting<KitButton>(_window);
            widget = counting;
            restyled = &counting->restyled;
            retranslated = &counting->retranslated;
        } else {
            auto *counting = new Counting<KitWidget>(_window);
            widget = counting;
            restyled = &counting->restyled;
            retranslated = &counting->retranslated;
        }
        TerminalStyle &style = TerminalStyle::instance();
        // Switching to the opposite of the current brightness guarantees a real change, whichever
        // theme is in force at the start.
        const bool dark = style.brightness() == Brightness::Dark;
        style.set(dark ? TerminalTokens::lightPalette() : TerminalTokens::darkPalette(),
                  style.accent(), dark ? Brightness::Light : Brightness::Dark);
        Q_EMIT TextEvents::instance().changed();
        // Exactly one call each: the theme change and the text change reach their own hook, and
        // neither causes a second call of the other.
        QCOMPARE(*restyled, 1);
        QCOMPARE(*retranslated, 1);
        style.set(dark ? TerminalTokens::darkPalette() : TerminalTokens::lightPalette(),
                  style.accent(), dark ? Brightness::Dark : Brightness::Light);
        QCOMPARE(*restyled, 2);
        // The counter pointers dangle from here on, so they are not read again. The signal below
        // must find no connection to the deleted widget. Deleting a child also removes it from its
        // parent, so cleanup does not delete it twice.
        delete widget;
        Q_EMIT TextEvents::instance().changed();
    }

    // Kit widgets that set colours on their parts take the new theme's at once: the base calls
    // their restyle on the change.
    void kitWidgetsTakeTheNewThemeColours() {
        auto *row = new TerminalFieldRow({.label = "IMEI"}, _window);
        auto *empty = new EmptyState("inbox", "No orders yet", _window);
        TerminalStyle &style = TerminalStyle::instance();
        const bool dark = style.brightness() == Brightness::Dark;
        // Refers to a palette from the tokens, not to the style's current one, so it still has the
        // new colours after the theme is switched back.
        const TerminalPalette &next =
            dark ? TerminalTokens::lightPalette() : TerminalTokens::darkPalette();
        style.set(next, style.accent(), dark ? Brightness::Light : Brightness::Dark);
        // Read right after the change, without a turn of the event loop, because the recolouring
        // has to be done by the time set returns.
        const QColor rowText = row->findChild<QLineEdit *>()->palette().color(QPalette::Text);
        QString messageSheet;
        // The message is found by its text, as the widget may hold other labels. If none matches,
        // the sheet stays empty and the last check fails.
        for (QLabel *label : empty->findChildren<QLabel *>())
            if (label->text() == "No orders yet") messageSheet = label->styleSheet();
        // The old theme is restored before the comparisons, because a failed QCOMPARE returns at
        // once and would leave the other theme to later tests.
        style.set(dark ? TerminalTokens::darkPalette() : TerminalTokens::lightPalette(),
                  style.accent(), dark ? Brightness::Dark : Brightness::Light);
        QCOMPARE(rowText, QColor::fromRgba(next.text));
        QVERIFY2(messageSheet.contains(QColor::fromRgba(next.textDim).name()),
                 qPrintable(messageSheet));
    }

    // A retired child leaves the view at once and is deleted on the next turn of the loop.
    void retiredChildGoesAtTheNextTurn() {
        auto *child = new QWidget(_window);
        // A widget that has not been shown yet counts as hidden, so without this the isHidden
        // check would pass whether or not retire hides the child.
        _window->show();
        QPointer<QWidget> watch(child);
        KitWidget::retire(child);
        QVERIFY(child->isHidden());
        // Still alive right after the call, so code running inside the child could finish; the
        // wait below runs the event loop, and the QPointer turns null on deletion.
        QVERIFY(watch);
        QTRY_VERIFY(!watch);
    }

    // Wrapped text shows at most its clamp of lines, the last one cut, or every line without a
    // clamp, where a word wider than the room breaks inside; readers get the whole text.
    void clampedTextLines_data() {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const int none = ClampedText::kNoClamp;
        // Four words at one word a line need 4 lines without a clamp. The twelve-letter word below
        // has no break point and is split into three pieces of four letters.
        const QString words = "wxyz wxyz wxyz wxyz";
        QTest::newRow("cut to one line") << 1 << words << 1;
        QTest::newRow("cut to two lines") << 2 << words << 2;
        QTest::newRow("no clamp") << none << words << 4;
        QTest::newRow("no clamp, one word") << none << "wxyz" << 1;
        QTest::newRow("no clamp, long word") << none << "wxyzwxyzwxyz" << 3;
        QTest::newRow("long word cut") << 2 << "wxyzwxyzwxyz" << 2;
    }
    void clampedTextLines() {
        QFETCH(int, maxLines);
        QFETCH(QString, text);
        QFETCH(int, lines);
        const KitFont font(TextRole::CodeMedium);
        ClampedText shown(text, font, maxLines, &TerminalPalette::text);
        shown.setLineHeight(1.5);
        shown.setContentsMargins(4, 6, 4, 0);
        // Room for one word a line.
        const int width = 8 + qCeil(font.width("wxyz")) + 2;
        // Top margin 6, bottom margin 0 and 18 px a line: four lines give 6 + 72 = 78, two give
        // 42.
        QCOMPARE(shown.heightForWidth(width), 6 + lines * 18);
        QCOMPARE(shown.accessibleName(), text);
    }

    // Text without a clamp asks for the height of all its lines at the width it was given, so a
    // window sized from minimum sizes grows with it; clamped text asks for one line.
    void clampedTextMinimumHeight_data() {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::newRow("clamped") << 2 << 1;
        QTest::newRow("no clamp") << int(ClampedText::kNoClamp) << 3;
    }
    void clampedTextMinimumHeight() {
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        const KitFont font(FontSlot::Mono, 10, 400, 0);
        auto *shown = new ClampedText("one two three four five six seven eight nine ten", font,
                                      maxLines, &TerminalPalette::text, Qt::AlignLeft, _window);
        // 10 * 1.3 makes a line step of 13 px.
        const int step = qCeil(10 * 1.3);
        // Before the widget has been given a width, both rows ask for a single line.
        QCOMPARE(shown->minimumSizeHint().height(), step);
        // The first four words just fit, so the text wraps as "one two three four", "five six
        // seven", "eight nine ten": without a clamp that asks for 3 * 13 = 39 px. With a clamp of
        // 2 the minimum stays at 13, though two lines could be shown.
        shown->resize(qCeil(font.width("one two three four")), 100);
        QCOMPARE(shown->minimumSizeHint().height(), lines * step);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output is included at the end, where
// the class is already known.
QTEST_MAIN(TestTerminalKit)
#include "tst_terminal_kit.moc"
