/*
 * Exercises the small shared widgets one at a time in a plain window: page controls, list
 * entrances, the pressable card, the balance card, the loading skeleton and the notice. init()
 * makes a new window that is still hidden, tests that need it on screen show it themselves, and
 * cleanup() deletes it together with the widgets placed in it. Reduced motion is a process-wide
 * switch: the tests about movement turn it off and cleanup() turns it on again, which lets the
 * others compare end states without waiting.
 */
#include "ui_fixture.h"

#include "widgets/animated_list_item.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/icon_button.h"
#include "widgets/notice.h"
#include "widgets/pagination_controls.h"
#include "widgets/pressable_card.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/motion.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace orvo;

namespace {

// The texts a widget shows as plain text (painted ones included), as a screen reader finds them.
QStringList shownTexts(QWidget *root) {
    QStringList texts;
    // Searches all levels below root but not root itself.
    for (QWidget *widget : root->findChildren<QWidget *>()) {
        // A child of a hidden parent is not visible either, so hidden page controls give no texts,
        // matching the empty indicator of the "1 of 1" row.
        if (!widget->isVisible()) continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        // Buttons have another role, so the page numbers on them are left out; that is why "5 of
        // 10" expects an empty indicator although five numbers are on screen.
        if (accessible && accessible->role() == QAccessible::StaticText)
            texts << accessible->text(QAccessible::Name);
    }
    return texts;
}

} // namespace

class TestFeedbackWidgets : public QObject {
    Q_OBJECT

    QWidget *_window = nullptr;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }
    void init() {
        _window = new QWidget;
        _window->resize(480, 640);
    }
    void cleanup() {
        // Takes the child widgets along, so tests must not delete what they parented to the
        // window.
        delete _window;
        Motion::setReduced(true);
    }

    // An empty "pages" list means no numbered buttons, and an empty "indicator" means no "current
    // / total" text. The rows that show the controls have one or the other, never both.
    void paginationStates_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<bool>("next");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QString>("indicator");
        QTest::newRow("1 of 1") << 1 << 1 << false << false << false << false << QList<int>{} << "";
        QTest::newRow("1 of 3") << 1 << 3 << false << true << false << true << QList<int>{}
                                << "1 / 3";
        QTest::newRow("3 of 3") << 3 << 3 << false << true << true << false << QList<int>{}
                                << "3 / 3";
        // Five numbers centred on the current page: 5 - 2 = 3 up to 5 + 2 = 7.
        QTest::newRow("5 of 10") << 5 << 10 << false << true << true << true
                                 << QList<int>{3, 4, 5, 6, 7} << "";
        // The same position as the row above; compact alone swaps the numbers for the text.
        QTest::newRow("5 of 10 compact")
            << 5 << 10 << true << true << true << true << QList<int>{} << "5 / 10";
    }
    void paginationStates() {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(bool, compact);
        QList<int> requested;
        auto *controls = new PaginationControls(
            current, total, [&](int page) { requested << page; }, compact, _window);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QTEST(controls->isVisible(), "shown");
        QTEST(controls->pageButtons(), "pages");
        QTEST(shownTexts(controls).join(QString()), "indicator");
        QTEST(controls->indicatorText(), "indicator");
        // With a single page there is nothing to press, so that row ends here.
        if (!controls->isVisible()) return;
        QTEST(controls->previousButton()->isEnabled(), "previous");
        QTEST(controls->nextButton()->isEnabled(), "next");
        // Both can be clicked in every row, since click() does nothing on a disabled button.
        controls->previousButton()->click();
        controls->nextButton()->click();
        // The controls report a page but do not move to it: on 5 of 10, previous asks for 4 and
        // next then asks for 6, not 5. On 1 of 3 only 2 is asked for, and on 3 of 3 only 2.
        QList<int> expected;
        if (current >= 2) expected << current - 1;
        if (current < total) expected << current + 1;
        QCOMPARE(requested, expected);
    }

    // Each entry is drawn hidden (transparent, 20 px low) until its own start, which the item's
    // timer brings index × 50 ms after creation, uncapped; the starts come in list order and each
    // ends with the entry fully shown in place.
    void listItemsStartFiftyMillisecondsApart() {
        Motion::setReduced(false);
        // Delays of 0, 50, 100 and 950 ms; the jump to 19 would reveal an upper limit on the
        // delay.
        const QList<int> indexes{0, 1, 2, 19};
        QList<AnimatedListItem *> items;
        QList<int> started;
        auto *column = new QVBoxLayout(_window);
        for (int index : indexes) {
            auto *child = new QLabel("row");
            auto *item = new AnimatedListItem(index, child);
            column->addWidget(item);
            items << item;
            auto *fade = qobject_cast<QGraphicsOpacityEffect *>(item->graphicsEffect());
            QVERIFY(fade && fade->opacity() == 0);
            QCOMPARE(child->y(), 20);
            auto *start = item->findChild<QTimer *>();
            QVERIFY(start && start->isActive() && start->isSingleShot());
            QCOMPARE(start->interval(), index * 50);
            // Connected after the item's own handler: by then the entrance must be running.
            connect(start, &QTimer::timeout, this, [&started, item, index] {
                // An entry whose entrance was not running would be missing from the list, and the
                // wait for its size below would time out.
                if (item->hasStarted()) started << index;
            });
        }
        _window->show();
        QTRY_COMPARE_WITH_TIMEOUT(started.size(), indexes.size(), 5000);
        QCOMPARE(started, indexes);
        for (AnimatedListItem *item : items) {
            // The opacity effect is taken off when the entrance ends, so its absence marks the
            // end, and only then must the row be at y 0.
            QTRY_VERIFY(!item->graphicsEffect());
            QCOMPARE(item->findChild<QLabel *>()->y(), 0);
        }
    }

    void pressableCardShrinksWhileHeldAndTapsOnRelease() {
        int taps = 0;
        auto *card = new PressableCard(
            new QLabel("card"), [&] { ++taps; }, _window);
        card->setGeometry(10, 10, 200, 80);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QTest::mousePress(card, Qt::LeftButton, {}, QPoint(100, 40));
        // Read right after the press with no wait, so the card has to reach its held size within
        // the event itself. The tap counts on release, not here.
        QCOMPARE(card->scale(), 0.97);
        QCOMPARE(taps, 0);
        QTest::mouseRelease(card, Qt::LeftButton, {}, QPoint(100, 40));
        QCOMPARE(card->scale(), 1.0);
        QCOMPARE(taps, 1);
        QCOMPARE(card->cursor().shape(), Qt::PointingHandCursor);
        // A card without a callback keeps the ordinary arrow, so the hand is shown only where a
        // press does something.
        QCOMPARE(PressableCard(new QLabel("x")).cursor().shape(), Qt::ArrowCursor);
    }

    void pressableCardHoverLookFollowsPointer() {
        auto *card = new PressableCard(new QLabel("card"), {}, _window);
        card->setGeometry(10, 10, 200, 80);
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // Window coordinates: the card covers x 10 to 210 and y 10 to 90, so this point lies on it
        // and (400, 400) further down lies off it.
        QTest::mouseMove(_window, QPoint(100, 40));
        QTRY_VERIFY(card->isHovered());
        QCOMPARE(card->hoverProgress(), 1.0);
        QTest::mouseMove(_window, QPoint(400, 400));
        QTRY_VERIFY(!card->isHovered());
        QCOMPARE(card->hoverProgress(), 0.0);
    }

    void balanceCardHidesBlankCurrency_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("pill");
        // Spaces around a code do not count as blank; only a text with nothing else in it hides
        // the pill.
        QTest::newRow("code") << " EUR " << true;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("empty") << "" << false;
    }
    void balanceCardHidesBlankCurrency() {
        QFETCH(QString, currency);
        GradientBalanceCard card(10.5, "Balance", currency, 2);
        QTEST(card.showsCurrency(), "pill");
    }

    void skeletonSweepsOnlyWhileShown() {
        Motion::setReduced(false);
        auto *skeleton = new ListScreenSkeleton(_window);
        // Not running yet, because the window has not been shown. The sweep follows visibility,
        // starting on show and stopping on hide, with no call from the owner.
        QVERIFY(!skeleton->isSweeping());
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        QVERIFY(skeleton->isSweeping());
        skeleton->hide();
        QVERIFY(!skeleton->isSweeping());
    }

    void noticeReplacesThePreviousOne() {
        _window->show();
        QVERIFY(QTest::qWaitForWindowExposed(_window));
        // QPointer turns null when its notice is destroyed, which is how the test sees the
        // deletion without touching a dead object.
        QPointer<Notice> first = Notice::show(_window, "Copied", Notice::Duration::Short);
        QPointer<Notice> second = Notice::show(_window, "Exported");
        // Gone from view at once, not a frame later when it is deleted.
        QVERIFY(first && !first->isVisible());
        // Deletion comes through the event loop, after the hiding checked above, so it needs a
        // wait.
        QTRY_VERIFY(!first);
        QVERIFY(second);
        QCOMPARE(second->text(), QString("Exported"));
        QCOMPARE(Notice::durationMs(Notice::Duration::Short), 1000);
    }
};

QTEST_MAIN(TestFeedbackWidgets)
#include "tst_feedback_widgets.moc"
