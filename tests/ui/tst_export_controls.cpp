/*
 * Presses the CSV export controls of the orders and wallet screens and checks three things: the
 * requests that reach a scripted server, the file written and the notice shown. init() scripts the
 * server, installs a save dialog with a prepared answer and builds the app state; open() then
 * shows a screen and waits for its first load. Each test starts the export with a click or Ctrl+E
 * and takes the arrival of a Notice as the sign that it has ended. Requests made by the list
 * itself are kept apart by counting them before the export starts.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "screens/csv_export.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "scripted_save_dialog.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/export_progress.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::RecordedRequest;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

const QString kOrders = QStringLiteral("/mobile/v1/orders");
const QString kTransactions = QStringLiteral("/mobile/v1/wallet/transactions");

// The same two records on every page, whatever page is asked for, with the page count given.
ScriptedReply twoOrders(int totalPages, int delayMs = 0) {
    QJsonArray items;
    // The ids do not depend on the page, so a three-page export receives six records of which two
    // are distinct; that is where "rows: 2" in the notice comes from.
    for (int id = 1; id <= 2; ++id)
        items.append(QJsonObject{{"id", id},
                                 {"reference_id", QStringLiteral("ORV-%1").arg(id)},
                                 {"service_name", "Unlock"},
                                 {"status", "completed"},
                                 {"price", 12.5},
                                 {"currency", "USD"},
                                 {"created_at", "2024-05-01T10:20:30Z"}});
    ScriptedReply reply = ScriptedReply::json(
        200, QJsonDocument(QJsonObject{{"items", items}, {"total_pages", totalPages}}).toJson());
    // A delay keeps the export between pages long enough for a test to look at its progress panel.
    reply.delayMs = delayMs;
    return reply;
}

// One positive and one negative amount, so that both signs appear in the file. As with the orders,
// the ids repeat on every page.
ScriptedReply twoMovements(int totalPages) {
    QJsonArray items;
    for (int id = 1; id <= 2; ++id)
        items.append(QJsonObject{{"id", id},
                                 {"amount", id == 1 ? 10 : -4.5},
                                 {"currency", "USD"},
                                 {"balance_after", 5.5},
                                 {"transaction_type", "order"},
                                 {"description", "Order"},
                                 {"created_at", "2024-05-01T10:20:30Z"}});
    return ScriptedReply::json(
        200, QJsonDocument(QJsonObject{{"items", items}, {"total_pages", totalPages}}).toJson());
}

// Keeps the order in which the requests arrived, so comparing the result checks the sequence as
// well as the set of pages. A request without a page parameter would show up as an empty string.
QStringList pagesAsked(const QList<RecordedRequest> &requests) {
    QStringList pages;
    for (const RecordedRequest &request : requests)
        pages << request.query.queryItemValue(QStringLiteral("page"));
    return pages;
}

// Cuts the first three bytes off unchecked, so the first line is bare header text. Every line must
// end in CRLF: "a\r\nb\r\n" splits into "a", "b" and an empty piece, and removeLast() drops that
// piece. Without the final CRLF the last record would be dropped instead. A file that cannot be
// opened gives an empty list.
QStringList linesOf(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

// The export controls of the orders and wallet screens against a scripted server: what they ask
// for, what they write and what they say.
class ExportControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    // Built after the server has its replies and destroyed before the server goes.
    std::unique_ptr<OrvoAppState> _state;
    // Not owned: init() hands the dialog over to SaveDialog::install() and keeps this pointer to
    // set the answer and read the requests. Use it only inside a test, as cleanup() installs
    // another dialog.
    test::ScriptedSaveDialog *_dialog = nullptr;
    // One directory for the whole run, which is why init() has to remove the file an earlier test
    // wrote.
    QTemporaryDir _dir;

    QString path() const { return _dir.filePath(QStringLiteral("export.csv")); }

    // Returns a screen that is active and has finished its first load. Qt gives window shortcuts
    // only to an active window, and a load still under way would add to the request counts the
    // tests take next.
    template <typename Screen> std::unique_ptr<Screen> open() {
        auto screen = std::make_unique<Screen>();
        screen->resize(1280, 800);
        screen->show();
        screen->activateWindow();
        // QVERIFY and QTRY_VERIFY leave the enclosing function with a plain return, which does not
        // compile in one that returns a pointer. The lambda takes that return; after a failure the
        // test is marked as failed but its body still goes on with the screen.
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(screen.get()));
            QTRY_VERIFY(!screen->flow().isLoading());
        }();
        return screen;
    }

    // Null until a notice is shown, so QTRY_VERIFY(notice(...)) waits for the export to report its
    // end.
    Notice *notice(const QWidget &screen) { return screen.findChild<Notice *>(); }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        test::startSessionOn(*_server);
        _server->on("GET", kOrders, twoOrders(3));
        // The three decimal places stated here are the reason the files hold 12.500 and +10.000
        // rather than the plain 12.5 and 10 of the records.
        _server->on(
            "GET", QStringLiteral("/mobile/v1/wallet/balance"),
            ScriptedReply::json(200, R"({"balance":5.5,"currency":"USD","decimal_places":3})"));
        _server->on("GET", kTransactions, twoMovements(3));
        // The raw pointer has to be taken before the move below empties the unique_ptr.
        auto dialog = std::make_unique<test::ScriptedSaveDialog>();
        _dialog = dialog.get();
        _dialog->answer = path();
        SaveDialog::install(std::move(dialog));
        QFile::remove(path());
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
    }

    void cleanup() {
        _state.reset();
        // Delivers the pending deleteLater() calls of all objects now, while the server still
        // exists, instead of leaving them to a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        _server.reset();
        SaveDialog::install(std::make_unique<NativeSaveDialog>());
    }

    // Pages one to three in order, 100 at a time, with the list's status and search; a record
    // seen on an earlier page is written once, and money has the places the server states with
    // the balance, asked for first since nothing had loaded it.
    void ordersExportAsksForEveryPageWithTheListsFilter() {
        auto screen = open<OrdersScreen>();
        QLineEdit *search = screen->searchField()->editor();
        search->setText(QStringLiteral("ORV"));
        QTest::keyClick(search, Qt::Key_Return);
        auto *seg = screen->findChild<TerminalSeg *>();
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(3).center().toPoint());
        // Both conditions matter: the filter must be set, and the list request it causes must be
        // over before the requests are counted.
        QTRY_VERIFY(screen->flow().statusFilter() && !screen->flow().isLoading());
        const int before = _server->requestCount(kOrders);

        QTest::mouseClick(screen->csvExport().button(), Qt::LeftButton);
        QTRY_VERIFY(notice(*screen));
        QCOMPARE(notice(*screen)->text(), QStringLiteral("Saved export.csv (rows: 2)"));
        const QList<RecordedRequest> asked = _server->requestsTo(kOrders).mid(before);
        QCOMPARE(pagesAsked(asked), (QStringList{"1", "2", "3"}));
        for (const RecordedRequest &request : asked) {
            QCOMPARE(request.query.queryItemValue(QStringLiteral("per_page")),
                     QStringLiteral("100"));
            QCOMPARE(request.query.queryItemValue(QStringLiteral("status_filter")),
                     QStringLiteral("completed"));
            QCOMPARE(request.query.queryItemValue(QStringLiteral("search")), QStringLiteral("ORV"));
        }
        const QStringList lines = linesOf(path());
        // The header and two records, although three pages of two were received.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(1), QStringLiteral("ORV-1,Unlock,IMEI,,,12.500,USD,completed,"
                                             "2024-05-01T10:20:30Z,,"));
        QVERIFY(!screen->csvExport().progress()->isVisible());
        QVERIFY(!screen->csvExport().isRunning());
    }

    // The panel over the screen counts the pages while they come in.
    void progressCountsThePages() {
        _server->on("GET", kOrders, twoOrders(3));
        auto screen = open<OrdersScreen>();
        // Replaced only after open(), so the list loads without delay and just the export's pages
        // take 300 ms each.
        _server->on("GET", kOrders, twoOrders(3, 300));
        QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
        ExportProgress *progress = screen->csvExport().progress();
        QVERIFY(progress->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("Exporting…"));
        QCOMPARE(progress->cancelButton()->text(), QStringLiteral("Cancel"));
        // The total is known only from the first reply, so the count appears once that page is in.
        // The number is that of pages received, not of the page being fetched, and the next checks
        // must run before the second reply.
        QTRY_COMPARE(progress->text(), QStringLiteral("Exporting… page 1 of 3"));
        QCOMPARE(progress->done(), 1);
        QCOMPARE(progress->total(), 3);
        // A second Ctrl+E while it runs asks nothing.
        QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
        // Still the one request from the first key press: the second stops before the dialog is
        // even asked.
        QCOMPARE(_dialog->requests.size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(notice(*screen), 5000);
        QVERIFY(!progress->isVisible());
    }

    void aFailedPageSaysWhyAndWritesNothing() {
        auto screen = open<OrdersScreen>();
        // Set after the list has loaded, so the export alone meets the error. The notice gives a
        // general reason and leaves out the server's own "boom".
        _server->on("GET", kOrders, ScriptedReply::json(500, R"({"detail":"boom"})"));
        QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(notice(*screen));
        QCOMPARE(notice(*screen)->text(), QStringLiteral("Export failed: Server error"));
        QVERIFY(!QFile::exists(path()));
        QVERIFY(!screen->csvExport().progress()->isVisible());
        QVERIFY(!screen->csvExport().isRunning());
    }

    void aCancelledDialogStartsNothing() {
        // An answer without a value stands for a dialog the user closed without choosing a file.
        _dialog->answer.reset();
        auto screen = open<OrdersScreen>();
        const int before = _server->requestCount(kOrders);
        QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(_dialog->requests.size(), 1);
        // Nothing signals that no request was made, so a wrongly sent one gets 50 ms to arrive
        // before the counts are compared.
        QTest::qWait(50);
        QCOMPARE(_server->requestCount(kOrders), before);
        QVERIFY(!notice(*screen));
        QVERIFY(!screen->csvExport().isRunning());
    }

    // Every page of movements, amounts signed as the table shows them.
    void walletExportWritesEveryPage() {
        auto screen = open<WalletScreen>();
        const int before = _server->requestCount(kTransactions);
        QTest::keyClick(screen.get(), Qt::Key_E, Qt::ControlModifier);
        QTRY_VERIFY(notice(*screen));
        QCOMPARE(_dialog->requests.first().filter, QStringLiteral("CSV files (*.csv)"));
        QCOMPARE(_dialog->requests.first().suffix, QStringLiteral("csv"));
        QCOMPARE(pagesAsked(_server->requestsTo(kTransactions).mid(before)),
                 (QStringList{"1", "2", "3"}));
        // With three places 10 becomes +10.000 and -4.5 becomes -4.500; the balance 5.5 is written
        // without a plus sign.
        QCOMPARE(linesOf(path()), (QStringList{"Type,Description,Date,Amount,Balance",
                                               "order,Order,2024-05-01T10:20:30Z,+10.000,5.500",
                                               "order,Order,2024-05-01T10:20:30Z,-4.500,5.500"}));
    }
};

QTEST_MAIN(ExportControlsTest)
#include "tst_export_controls.moc"
