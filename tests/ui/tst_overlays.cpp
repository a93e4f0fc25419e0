#include "ui_fixture.h"

#include "config/responsive.h"
#include "widgets/bottom_sheet.h"
#include "widgets/themed_dialog.h"

#include <QLabel>
#include <QSignalSpy>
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
    void cleanup() { delete _window; }

    void breakpointIsPublishedOnlyWhenItChanges() {
        Responsive responsive(_window);
        QSignalSpy spy(&responsive, &Responsive::breakpointChanged);
        QCOMPARE(responsive.breakpoint(), Breakpoint::Compact);
        _window->resize(599, 700);
        _window->resize(840, 700);
        _window->resize(900, 700);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Breakpoint>(), Breakpoint::Expanded);
        QCOMPARE(Responsive::of(new QLabel(_window)), Breakpoint::Expanded);
    }

    void bottomSheetRisesAndGoesAwayOnBackdropTap() {
        auto *sheet = new BottomSheet(_window, new QLabel("Choose a gateway"));
        QPointer<BottomSheet> guard(sheet);
        QSignalSpy dismissed(sheet, &BottomSheet::dismissed);
        sheet->open();
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->panel()->geometry().bottom(), _window->rect().bottom());
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(dismissed.count(), 1);
        QTRY_VERIFY(!guard);
    }

    void dialogActionsFinishWithTheirResult() {
        auto *dialog = new ThemedDialog(_window, "Erase account", "This cannot be undone.");
        dialog->addAction("Cancel", 0);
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
            return label->text().contains("&lt;img src=x&gt; &amp; &lt;b&gt;bold&lt;/b&gt;");
        });
        QVERIFY(escaped);
    }
};

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
