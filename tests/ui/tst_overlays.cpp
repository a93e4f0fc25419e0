/*
 * Tests the layers drawn over a window, the bottom sheet and the themed dialog, and the
 * breakpoints that follow the window's width. Before each test init() shows a new 500 by 700
 * window and cleanup() deletes it, so no widget state passes from one test to the next. Simulated
 * clicks and keys are delivered synchronously, so their direct effects are checked at once. The
 * QTRY macros run the event loop for effects that may come later, such as the deletion of a closed
 * sheet.
 */
#include "ui_fixture.h"

#include "config/responsive.h"
#include "config/terminal_style.h"
#include "config/text_events.h"
#include "widgets/bottom_sheet.h"
#include "widgets/terminal/material_icon.h"
#include "widgets/themed_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvo;

class TestOverlays : public QObject {
    Q_OBJECT

    QWidget *_window = nullptr;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }
    void init() {
        _window = new QWidget;
        _window->resize(500, 700);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
    }
    // Deleting the window deletes its children, so labels and line edits created with it as parent
    // need no cleanup in the tests.
    void cleanup() { delete _window; }

    void breakpointIsPublishedOnlyWhenItChanges() {
        Responsive responsive(_window);
        QSignalSpy spy(&responsive, &Responsive::breakpointChanged);
        QCOMPARE(responsive.breakpoint(), Breakpoint::Compact);
        // 599 is still compact, 840 goes straight to expanded and 900 stays there, so three
        // resizes give one signal.
        _window->resize(599, 700);
        _window->resize(840, 700);
        _window->resize(900, 700);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Breakpoint>(), Breakpoint::Expanded);
        // A widget inside the window gets the window's breakpoint, not one worked out from its own
        // small size.
        QCOMPARE(Responsive::of(new QLabel(_window)), Breakpoint::Expanded);
    }

    void bottomSheetRisesAndGoesAwayOnBackdropTap() {
        auto *sheet = new BottomSheet(_window, new QLabel("Choose a gateway"));
        // The sheet deletes itself some time after it is dismissed. The QPointer turns null at
        // that moment, so the test can wait for it without touching freed memory.
        QPointer<BottomSheet> guard(sheet);
        QSignalSpy dismissed(sheet, &BottomSheet::dismissed);
        sheet->open();
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->panel()->geometry().bottom(), _window->rect().bottom());
        // The panel rests on the bottom edge, so a point near the top left corner hits the
        // backdrop.
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(dismissed.count(), 1);
        QTRY_VERIFY(!guard);
    }

    // While a sheet or a dialog is open, Tab and Shift+Tab go round its own controls and never
    // reach the screen behind it.
    void tabStaysInsideAnOpenOverlay_data() {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("bottom sheet") << true;
        QTest::newRow("dialog") << false;
    }
    void tabStaysInsideAnOpenOverlay() {
        QFETCH(bool, sheet);
        // A focusable field behind the overlay gives Tab somewhere to land if the focus leaks out.
        auto *behind = new QLineEdit(_window);
        behind->show();
        _window->activateWindow();
        // Keyboard focus belongs to the active window. Without this wait focusWidget() could be
        // null and the key press would have no target.
        QVERIFY(QTest::qWaitForWindowActive(_window));
        QList<QWidget *> inside;
        if (sheet) {
            auto *content = new QWidget;
            auto *column = new QVBoxLayout(content);
            for (const char *label : {"English", "Español", "Deutsch"}) {
                auto *choice = new TerminalButton(label, TerminalButtonVariant::Secondary);
                choice->setOnPressed([] {});
                column->addWidget(choice);
                inside << choice;
            }
            (new BottomSheet(_window, content))->open();
        } else {
            auto *dialog = new ThemedDialog(_window, "Erase account", "This cannot be undone.");
            inside << dialog->addAction("Cancel", 0) << dialog->addAction("Erase", 1);
            dialog->open();
            QVERIFY(QTest::qWaitForWindowActive(dialog));
        }
        QSet<QWidget *> visited;
        // Each direction gets one press more than there are controls, so the focus has to wrap
        // round. With three buttons, presses 0 to 3 go forward and 4 to 7 go back; with two, 0 to
        // 2 and 3 to 5.
        for (int press = 0; press < 2 * inside.size() + 2; ++press) {
            const bool back = press > inside.size();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                            back ? Qt::ShiftModifier : Qt::NoModifier);
            QWidget *focused = QApplication::focusWidget();
            QVERIFY2(
                inside.contains(focused),
                qPrintable(QString("press %1 left the overlay for %2")
                               .arg(press)
                               .arg(focused ? focused->metaObject()->className() : "nothing")));
            visited << focused;
        }
        // A focus stuck on one button would pass the check inside the loop, but would leave
        // visited with a single entry.
        QCOMPARE(visited.size(), inside.size());
    }

    void dialogActionsFinishWithTheirResult() {
        auto *dialog = new ThemedDialog(_window, "Erase account", "This cannot be undone.");
        dialog->addAction("Cancel", 0);
        // 7 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so the test shows that the
        // action's own number reaches finished().
        auto *erase = dialog->addAction("Erase", 7, TerminalButtonVariant::Primary);
        QSignalSpy finished(dialog, &QDialog::finished);
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::mouseClick(erase, Qt::LeftButton, {}, erase->rect().center());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 7);
    }

    void dialogShowsServerTextLiterally() {
        ThemedDialog dialog(_window, "Notice", "<img src=x> & <b>bold</b>");
        const auto labels = dialog.findChildren<QLabel *>();
        const bool escaped = std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            // Looks for the entities in the label's raw text: a label that interprets rich text
            // then draws the tags as characters. contains() leaves room for markup the dialog may
            // put around the message.
            return label->text().contains("&lt;img src=x&gt; &amp; &lt;b&gt;bold&lt;/b&gt;");
        });
        QVERIFY(escaped);
    }

    // The icon stands before the title, and every text is written again in the language chosen
    // while the dialog is open; a server's text is left as it came.
    void dialogIconAndTextsFollowTheLanguage() {
        QHash<QString, QString> strings;
        // The hash is captured by reference, so filling it later changes what the dialog gets from
        // the same function. It is empty at first, which yields the fallbacks. It is declared
        // before the dialog and so outlives it.
        const TranslateFn t = [&strings](const QString &key, const QString &fallback) {
            return strings.value(key, fallback);
        };
        ThemedDialog dialog(_window, t, {"order.duplicate", "Duplicate order"},
                            {{}, "Already pending"});
        dialog.setTitleIcon("warning",
                            [](const TerminalStyle &style) { return style.palette().warn; });
        auto *yes = dialog.addAction({"common.yes", "Yes"}, 1);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Finds the first visible label containing the text, or null. Hidden labels are skipped,
        // so a match means the text is on show.
        const auto labelShowing = [&dialog](const QString &text) -> QLabel * {
            for (QLabel *label : dialog.findChildren<QLabel *>())
                if (label->isVisible() && label->text().contains(text)) return label;
            return nullptr;
        };
        QLabel *icon = labelShowing(MaterialIcon::glyph("warning"));
        QVERIFY(icon);
        QCOMPARE(icon->font().family(), MaterialIcon::font(22).family());
        QVERIFY(icon->geometry().right() < labelShowing("Duplicate order")->x());

        strings = {{"order.duplicate", "Doppelte Bestellung"}, {"common.yes", "Ja"}};
        // The labels are checked right after the signal with no wait, so the dialog has to rewrite
        // its texts during the emit.
        Q_EMIT TextEvents::instance().changed();
        QVERIFY(labelShowing("Doppelte Bestellung"));
        QVERIFY(!labelShowing("Duplicate order"));
        QVERIFY(labelShowing("Already pending"));
        QCOMPARE(yes->text(), QStringLiteral("Ja"));
    }
};

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
