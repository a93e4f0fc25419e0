/*
 * Checks that the painted controls can be used without a mouse: reached with Tab, pressed with
 * Space, Return or Enter, and named and pressed through the accessibility interface. makeControl()
 * builds each kind with a tap counter, and tabInto() puts a control in the window and moves the
 * focus there as a user would. The tests then compare the counter, the focus ring and what a
 * screen reader is told. The colours come from the shared TerminalStyle, so cleanup() restores the
 * dark theme after each test.
 */
#include "ui_fixture.h"

#include "config/terminal_style.h"
#include "config/terminal_tokens.h"
#include "widgets/icon_button.h"
#include "widgets/pressable_card.h"
#include "widgets/sidebar_item.h"
#include "widgets/terminal/keyboard_access.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_seg.h"
#include "widgets/terminal_nav_item.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvo;

namespace {

// The kit's painted pressables, each wired to count its activations.
QWidget *makeControl(const QString &kind, int &taps) {
    // Serves both navigation kinds; its label "Orders" is the name the accessibility checks expect
    // from them.
    const NavItem item{QStringLiteral("/orders"), QStringLiteral("Orders"), QStringLiteral("list"),
                       QStringLiteral("list_alt")};
    QAbstractButton *button = nullptr;
    if (kind == QLatin1String("button")) {
        auto *terminal = new TerminalButton(QStringLiteral("Pay"), TerminalButtonVariant::Primary,
                                            TerminalButtonSize::Md);
        // TerminalButton reports through its own callback, so it returns early and skips the
        // clicked() connection made for the other buttons.
        terminal->setOnPressed([&taps] { ++taps; });
        return terminal;
    }
    if (kind == QLatin1String("icon")) button = new IconButton(QStringLiteral("logout"), "Log out");
    if (kind == QLatin1String("nav")) button = new TerminalNavItem(item);
    if (kind == QLatin1String("sidebar")) button = new SidebarItem(item);
    if (button) {
        // The counter is held by reference, so it must outlive every press. Passing the button as
        // context ends the connection along with it.
        QObject::connect(button, &QAbstractButton::clicked, button, [&taps] { ++taps; });
        return button;
    }
    // Every kind not matched above ends up here, "card" included, so a misspelt kind in a data row
    // would test a card.
    return new PressableCard(new QLabel(QStringLiteral("Unlock code")), [&taps] { ++taps; });
}

// Compares channel by channel and allows a difference of up to 47, which leaves room for blending
// where the ring is drawn: 200 against 240 passes, 200 against 248 does not.
bool near(const QColor &a, const QColor &b) {
    return qAbs(a.red() - b.red()) < 48 && qAbs(a.green() - b.green()) < 48 &&
           qAbs(a.blue() - b.blue()) < 48;
}

} // namespace

// Each test gets its own hidden window. Whatever is placed in it through a layout or as a child is
// deleted with it in cleanup().
class TestKeyboardAccess : public QObject {
    Q_OBJECT

    QWidget *_window = nullptr;

    // Shows the control under a line edit in the active window and reaches it with Tab, as a
    // keyboard user would; false when the window or the focus did not get there.
    bool tabInto(QWidget *control) {
        auto *layout = new QVBoxLayout(_window);
        auto *before = new QLineEdit;
        // Adding to the layout hands both widgets over to the window, so the control needs no
        // owner before this call.
        layout->addWidget(before);
        layout->addWidget(control);
        _window->show();
        if (!QTest::qWaitForWindowExposed(_window)) return false;
        _window->activateWindow();
        // A widget gets keyboard focus only in the active window, and being exposed does not yet
        // mean being active.
        if (!QTest::qWaitFor([this] { return _window->isActiveWindow(); })) return false;
        // Starting from the edit lets the focus arrive through a real Tab press. Calling
        // setFocus() on the control would give another focus reason, and the reason matters to the
        // ring.
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        return QTest::qWaitFor([control] { return control->hasFocus(); });
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }
    void init() { _window = new QWidget; }
    void cleanup() {
        delete _window;
        // The style is shared by the whole process, so a light data row would otherwise colour the
        // rows and tests after it.
        TerminalStyle::instance().set(TerminalTokens::darkPalette(),
                                      TerminalAccents::defaultAccent(), Brightness::Dark);
    }

    void pressablesWorkFromTheKeyboard_data() {
        QTest::addColumn<QString>("kind");
        // Stored as a plain int, so the row values are cast here and the role read later is cast
        // the same way.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("light");
        QTest::newRow("button, dark") << "button" << int(QAccessible::Button) << "Pay" << false;
        QTest::newRow("button, light") << "button" << int(QAccessible::Button) << "Pay" << true;
        QTest::newRow("icon button") << "icon" << int(QAccessible::Button) << "Log out" << false;
        QTest::newRow("bottom bar item") << "nav" << int(QAccessible::Button) << "Orders" << true;
        QTest::newRow("side bar item")
            << "sidebar" << int(QAccessible::Button) << "Orders" << false;
        QTest::newRow("card, dark") << "card" << int(QAccessible::Button) << "Unlock code" << false;
        QTest::newRow("card, light") << "card" << int(QAccessible::Button) << "Unlock code" << true;
    }
    void pressablesWorkFromTheKeyboard() {
        QFETCH(QString, kind);
        QFETCH(bool, light);
        // Switched before the control is built. Dark rows set nothing and count on cleanup()
        // having put the dark theme back.
        if (light)
            TerminalStyle::instance().set(TerminalTokens::lightPalette(),
                                          TerminalAccents::all().at(2), Brightness::Light);
        int taps = 0;
        QWidget *control = makeControl(kind, taps);
        control->setMinimumSize(120, 48);
        QVERIFY(tabInto(control));
        QVERIFY(kit::showsFocusRing(control));
        const QImage shot = control->grab().toImage();
        const QColor accent = QColor::fromRgba(TerminalStyle::instance().accent().color);
        // Samples one logical pixel in from the left edge, halfway down, where the ring should
        // run. The image is in device pixels, so at a ratio of 2 this is x = 2.
        const QColor edge = shot.pixelColor(int(shot.devicePixelRatio()), shot.height() / 2);
        QVERIFY2(near(edge, accent), qPrintable(edge.name() + " is not " + accent.name()));

        QTest::keyClick(control, Qt::Key_Space);
        // Space is given time to take effect, whereas Return and Enter below are compared at once
        // and so must act within the key event.
        QTRY_COMPARE(taps, 1);
        QTest::keyClick(control, Qt::Key_Return);
        QCOMPARE(taps, 2);
        // The keypad's Enter is a different key code from Return, so it needs its own check.
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(taps, 3);

        // A pointer press is no keyboard use: the ring goes and stays gone.
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QCOMPARE(taps, 4);
        QVERIFY(!kit::showsFocusRing(control));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
        QVERIFY(iface);
        QTEST(int(iface->role()), "role");
        // The name comes from what the control displays or was given as label; the card takes it
        // from the QLabel inside it, "Unlock code".
        QTEST(iface->text(QAccessible::Name), "name");
    }

    void mouseFocusShowsNoRing() {
        int taps = 0;
        auto *layout = new QVBoxLayout(_window);
        QWidget *control = makeControl(QStringLiteral("card"), taps);
        layout->addWidget(control);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // Gives the focus with the mouse reason but without a click, so the reason alone is
        // tested.
        control->setFocus(Qt::MouseFocusReason);
        // Makes sure the missing ring is not simply due to missing focus.
        QVERIFY(control->hasFocus());
        QVERIFY(!kit::showsFocusRing(control));
    }

    void screenReaderPressActsLikeATap() {
        int taps = 0;
        QWidget *card = makeControl(QStringLiteral("card"), taps);
        // Only gives the card an owner. The window is never shown, so the press has to work
        // without the card being on screen.
        card->setParent(_window);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
        QVERIFY(iface && iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(taps, 1);
    }

    void segmentsMoveWithArrows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("reported");
        QTest::newRow("right") << int(Qt::Key_Right) << "all"
                               << "pending";
        QTest::newRow("down") << int(Qt::Key_Down) << "all"
                              << "pending";
        QTest::newRow("left") << int(Qt::Key_Left) << "pending"
                              << "all";
        // An empty "reported" means the callback must not run: the arrows stop at both ends and do
        // not wrap round.
        QTest::newRow("left at the start") << int(Qt::Key_Left) << "all"
                                           << "";
        QTest::newRow("right at the end") << int(Qt::Key_Right) << "done"
                                          << "";
    }
    void segmentsMoveWithArrows() {
        QFETCH(int, key);
        QFETCH(QString, from);
        // Stays empty unless the callback runs, which is what the two end rows compare against.
        QString reported;
        auto *seg = new TerminalSeg({{"all", "All"}, {"pending", "Pending"}, {"done", "Done"}},
                                    from, [&reported](const QString &value) { reported = value; });
        QVERIFY(tabInto(seg));
        QVERIFY(kit::showsFocusRing(seg));
        QTest::keyClick(seg, Qt::Key(key));
        QTEST(reported, "reported");

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(seg);
        // The name is still that of the old segment: Right on "all" reports "pending", yet the
        // control goes on calling itself "All". It only reports the choice, and showing it is left
        // to the owner.
        QCOMPARE(iface->text(QAccessible::Name).toLower(), from);
    }

    void iconOnlyControlsAreNamedByTheirToolTip() {
        auto *icon =
            new IconButton(QStringLiteral("close"), QStringLiteral("Clear"), true, _window);
        // The tooltip takes the place of the name given to the constructor, so a translated
        // tooltip also renames the button.
        icon->setToolTip(QStringLiteral("Effacer"));
        QCOMPARE(icon->accessibleName(), QStringLiteral("Effacer"));
        icon->setAccessibleName(QStringLiteral("Clear the search"));
        // Once a name has been set explicitly it wins, and later tooltips no longer change it.
        icon->setToolTip(QStringLiteral("Borrar"));
        QCOMPARE(icon->accessibleName(), QStringLiteral("Clear the search"));
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
