/*
 * Checks two pieces of display logic without showing a widget: which page numbers a pager offers
 * around the current page, and which label an order status code gets. The _data methods fill
 * tables that Qt Test feeds row by row to the method of the same base name. QFETCH reads the
 * inputs there, and QTEST compares a result with the named column of the current row.
 */
#include "widgets/pagination_window.h"
#include "widgets/status_badge.h"

#include <QtTest>

#include <climits>

using namespace orvo;

class TestFeedbackLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pageWindow_data() {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::newRow("1 of 10") << 1 << 10 << 1 << 5;
        // Centring on page 2 would give 0 to 4, so the window slides right to 1 to 5 and keeps its
        // five pages.
        QTest::newRow("2 of 10") << 2 << 10 << 1 << 5;
        QTest::newRow("5 of 10") << 5 << 10 << 3 << 7;
        // The same slide happens at the other end: 7 to 11 becomes 6 to 10.
        QTest::newRow("9 of 10") << 9 << 10 << 6 << 10;
        QTest::newRow("10 of 10") << 10 << 10 << 6 << 10;
        QTest::newRow("4 of 6") << 4 << 6 << 2 << 6;
        // A current page beyond the total gives the same window as the last page, not an empty or
        // reversed range.
        QTest::newRow("past the end") << 12 << 10 << 6 << 10;
    }
    void pageWindow() {
        QFETCH(int, current);
        QFETCH(int, total);
        const auto window = PaginationWindow::around(current, total);
        QTEST(window.start, "start");
        QTEST(window.end, "end");
    }

    void pageCount_data() {
        QTest::addColumn<qint64>("reported");
        QTest::addColumn<int>("count");
        QTest::newRow("plain") << qint64(7) << 7;
        QTest::newRow("none reads as one") << qint64(0) << 1;
        QTest::newRow("negative reads as one") << qint64(-3) << 1;
        QTest::newRow("largest int") << qint64(INT_MAX) << INT_MAX;
        QTest::newRow("one past an int") << qint64(INT_MAX) + 1 << INT_MAX;
        // The value is 2^32 + 1, whose low 32 bits are 1. A plain cast to int would report a
        // single page, so the count has to be limited before it is narrowed.
        QTest::newRow("wraps to one when cast") << (qint64(1) << 32) + 1 << INT_MAX;
    }
    void pageCount() {
        QFETCH(qint64, reported);
        QTEST(PaginationWindow::pageCount(reported), "count");
    }

    void statusLabels_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("pending") << "pending"
                                 << "common.order_status_pending"
                                 << "Pending";
        QTest::newRow("IN_PROGRESS") << "IN_PROGRESS"
                                     << "common.order_status_processing"
                                     << "Processing";
        QTest::newRow("awaiting") << "awaiting_confirmation"
                                  << "common.order_status_processing"
                                  << "Processing";
        QTest::newRow("success") << "success"
                                 << "common.order_status_completed"
                                 << "Completed";
        QTest::newRow("error") << "error"
                               << "common.order_status_rejected"
                               << "Rejected";
        QTest::newRow("canceled") << "canceled"
                                  << "common.order_status_cancelled"
                                  << "Cancelled";
        QTest::newRow("refunded") << "Refunded"
                                  << "common.order_status_refunded"
                                  << "Refunded";
        // A code outside the known set has no translation key. Its fallback is the code itself
        // with the first letter raised, underscore kept.
        QTest::newRow("unknown") << "on_hold"
                                 << ""
                                 << "On_hold";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void statusLabels() {
        QFETCH(QString, code);
        const StatusLabel label = StatusLabel::forCode(code);
        QTEST(label.key, "key");
        QTEST(label.fallback, "label");
        const Translate translate = [](const QString &key, const QString &) { return "t:" + key; };
        const QString shown = StatusBadge::labelFor(code, translate);
        // With an empty key the bare fallback is expected. Had the translator been asked anyway,
        // the result would be "t:".
        QCOMPARE(shown, label.key.isEmpty() ? label.fallback : "t:" + label.key);
    }
};

QTEST_MAIN(TestFeedbackLogic)
#include "tst_feedback_logic.moc"
