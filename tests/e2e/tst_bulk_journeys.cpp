/*
 * Runs bulk orders through the order screen and compares what the client reports with the panel's
 * own order count. Both tests share one launched app, one session and the token used for direct
 * requests. Each sets up its conditions on the panel, pastes lines into the bulk editor, submits
 * and waits for the BulkOrderFlow to finish before reading its results. Counts are taken as
 * differences, so orders left by an earlier test do not matter.
 */
#include "e2e_app.h"
#include "recording_clipboard.h"

#include "context/router.h"
#include "screens/place_order/bulk/bulk_list_input.h"
#include "screens/place_order/bulk/bulk_order_panel.h"
#include "screens/place_order/bulk/bulk_result_table.h"
#include "screens/place_order/bulk/bulk_run_panel.h"
#include "screens/place_order/bulk_order_flow.h"
#include "screens/place_order/fields/order_form_fields.h"
#include "screens/place_order/place_order_screen.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_switch.h"
#include "widgets/themed_dialog.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace orvo;

namespace {

// The first seeded service: an IMEI of exactly 15 digits and a required "model" text field.
const QString kServicePath = QStringLiteral("/place-order/1");

// Ten fixed digits and the serial padded to five make 15: imei(3) is "356938035600003". Serials
// must stay within 0 to 99999 to keep that length.
QString imei(int serial) {
    return QStringLiteral("3569380356%1").arg(serial, 5, 10, QLatin1Char('0'));
}

} // namespace

// A bulk run through the whole client against the real stand-in panel.
class TestBulkJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    QString _token;
    test::RecordingClipboard *_clipboard = nullptr;

    // Only the total is read, so a page of one order is enough.
    int orderCount() {
        return _e2e.sim()
            .api("GET", QStringLiteral("/mobile/v1/orders?per_page=1"), {}, _token)
            .json()
            .value(QStringLiteral("total"))
            .toInt();
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        // Slow order steps keep the earlier orders pending, so the panel reports them again.
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("3600")}),
                 qPrintable(error));
        _e2e.installStores();
        _token = _e2e.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
        // Enough for the first test with room to spare; the second test sets its own amount.
        QCOMPARE(
            _e2e.sim().control(QStringLiteral("/users/demo/balance"), {{"balance", 5000}}).status,
            200);
        auto clipboard = std::make_unique<test::RecordingClipboard>();
        _clipboard = clipboard.get();
        Clipboard::install(std::move(clipboard));
        _e2e.launch();
    }

    void cleanupTestCase() { _e2e.close(); }

    // Twenty lines: seventeen new devices, two already on order and one line a digit short.
    void twentyLinesWithTwoDuplicatesAndOneInvalid() {
        // Places serials 3 and 11 directly on the panel, with the same service and model, so that
        // the pasted list meets them as duplicates. The count is taken afterwards and already
        // includes them.
        for (int serial : {3, 11})
            QCOMPARE(_e2e.sim()
                         .api("POST", QStringLiteral("/mobile/v1/orders"),
                              {{"service_id", 1},
                               {"imei", imei(serial)},
                               {"custom_data", QJsonObject{{"model", "A2643"}}}},
                              _token)
                         .status,
                     201);
        const int before = orderCount();
        QStringList lines;
        for (int serial = 0; serial < 20; ++serial)
            lines << (serial == 7 ? imei(serial).left(14) : imei(serial));

        _e2e.router().push(kServicePath);
        auto *screen = _e2e.page<PlaceOrderScreen>();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->fields(), 15000);
        auto *bulk = screen->findChild<BulkOrderPanel *>();
        QVERIFY(bulk);
        bulk->bulkSwitch()->click();
        // Windows line ends must still give one entry per line.
        bulk->input()->editor()->setPlainText(lines.join(QStringLiteral("\r\n")));
        // Row 1 is the model field, filled in once for the whole run.
        screen->fields()->findChildren<TerminalFieldRow *>().at(1)->editor()->setText("A2643");
        QCOMPARE(bulk->validLines(), 19);
        QCOMPARE(bulk->lines().at(7).error, QStringLiteral("Minimum length: 15"));
        QVERIFY(screen->submitButton()->text().startsWith(QStringLiteral("Place 19 orders")));
        screen->submitButton()->click();

        // The first duplicate asks once; skipping holds for the second as well.
        QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<ThemedDialog *>(), 15000);
        auto *question = screen->findChild<ThemedDialog *>();
        // The dialog can be found as a child before it is on screen, so its visibility is awaited
        // separately.
        QTRY_VERIFY(question->isVisible());
        TerminalButton *skip = nullptr;
        // Picks the button by its label, so the order of the dialog's buttons does not matter.
        for (TerminalButton *candidate : question->findChildren<TerminalButton *>())
            if (candidate->text() == QStringLiteral("Skip duplicates")) skip = candidate;
        QVERIFY(skip);
        skip->click();
        BulkOrderFlow *flow = bulk->flow();
        QTRY_VERIFY_WITH_TIMEOUT(flow->isFinished(), 30000);
        // An answered dialog may still exist as a child, so visibility is tested and not absence.
        // No visible dialog after the finish means that no second question is left open.
        const auto dialogs = screen->findChildren<ThemedDialog *>();
        QVERIFY(std::none_of(dialogs.begin(), dialogs.end(),
                             [](const ThemedDialog *dialog) { return dialog->isVisible(); }));

        int placed = 0;
        QStringList skipped;
        for (const BulkResult &result : flow->results()) {
            if (result.state == BulkLineState::Placed) ++placed;
            if (result.state == BulkLineState::Skipped) skipped << result.entry;
        }
        // The short line gets no result at all: 17 placed and 2 skipped make up the 19. Skipped
        // entries are expected in the order they were pasted.
        QCOMPARE(flow->results().size(), 19);
        QCOMPARE(placed, 17);
        QCOMPARE(skipped, QStringList({imei(3), imei(11)}));
        QCOMPARE(orderCount(), before + 17);
        QCOMPARE(bulk->runPanel()->progressText(), QStringLiteral("19 / 19"));

        bulk->runPanel()->copyButton()->click();
        QCOMPARE(_clipboard->copied.size(), 1);
        QCOMPARE(_clipboard->copied.first().count(QLatin1Char('\n')), 20);

        // A reference opens its order; the results wait underneath.
        BulkResultTable *table = bulk->runPanel()->table();
        QTest::mouseClick(table, Qt::LeftButton, {}, table->referenceRect(0).center());
        // The expected route is built from the first result's order id, tying the clicked cell to
        // the order it stands for.
        QCOMPARE(_e2e.location(),
                 QStringLiteral("/order/") + QString::number(flow->results().at(0).orderId));
        _e2e.router().pop();
        QCOMPARE(_e2e.page<PlaceOrderScreen>(), screen);
        QCOMPARE(flow->results().size(), 19);
    }

    // Money for two orders and four lines: the run stops at the refusal and says why.
    void aLackOfBalanceStopsTheRun() {
        // 39 covers two orders but not a third, which puts the price of one above 13 and at most
        // 19.5.
        QCOMPARE(
            _e2e.sim().control(QStringLiteral("/users/demo/balance"), {{"balance", 39}}).status,
            200);
        const int before = orderCount();
        _e2e.router().push(kServicePath);
        auto *screen = _e2e.page<PlaceOrderScreen>();
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->fields(), 15000);
        auto *bulk = screen->findChild<BulkOrderPanel *>();
        bulk->bulkSwitch()->click();
        // Serials not used by the first test, so no duplicate question can hold up the run.
        bulk->input()->editor()->setPlainText(
            QStringList{imei(101), imei(102), imei(103), imei(104)}.join(QLatin1Char('\n')));
        screen->fields()->findChildren<TerminalFieldRow *>().at(1)->editor()->setText("A2643");
        screen->submitButton()->click();
        BulkOrderFlow *flow = bulk->flow();
        QVERIFY(flow);
        QTRY_VERIFY_WITH_TIMEOUT(flow->isFinished(), 30000);
        QCOMPARE(flow->stopReason(), BulkStop::Balance);
        QVERIFY(bulk->runPanel()->stopText().startsWith(
            QStringLiteral("Stopped: Insufficient balance")));
        int placed = 0;
        for (const BulkResult &result : flow->results())
            if (result.state == BulkLineState::Placed) ++placed;
        QCOMPARE(placed, 2);
        // The panel's count confirms that nothing beyond the two reported orders was placed.
        QCOMPARE(orderCount(), before + 2);
    }
};

QTEST_MAIN(TestBulkJourneys)
#include "tst_bulk_journeys.moc"
