/*
 * Exports the order and wallet lists to CSV and compares the files with the same lists fetched
 * straight from the panel. openSeeded() adds history to the demo account, signs in with the token
 * from init() and opens the list; the test then scripts the save dialog's answer, starts the
 * export and waits for its notice. The file is read back by a small parser kept here, and the
 * expected results are worked out here too, so that the export does not vouch for itself. Amounts
 * are the exception, as they are expected in the form formatMoney() gives.
 */
#include "e2e_app.h"
#include "scripted_save_dialog.h"

#include "context/router.h"
#include "screens/csv_export.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "utils/formatters.h"
#include "widgets/export_progress.h"
#include "widgets/notice.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/terminal/terminal_seg.h"

#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

// Given to the panel at its start and used for the expected amounts, so the two change together.
constexpr int kPlaces = 3;

// Reads a CSV file the way a spreadsheet does: quoted cells may hold commas, doubled quotes and
// line breaks; rows end with CRLF.
QList<QStringList> readCsv(const QByteArray &bytes) {
    // Goes through the text once with a single flag for being inside quotes, where commas and line
    // breaks are plain content. The line a,"b ""c""" followed by CRLF gives one row with the cells
    // a and b "c".
    QList<QStringList> rows;
    // Drops the three bytes of the UTF-8 mark without looking at them; the orders test checks that
    // they are there.
    const QString text = QString::fromUtf8(bytes.mid(3));
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // After the last character this is a null QChar, which equals none of the characters it is
        // compared with.
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (quoted) {
            // Has to be tested before the single quote, or the first half of a doubled quote would
            // end the quoted part. The extra step skips the second half.
            if (c == u'"' && next == u'"') {
                cell += c;
                ++i;
            } else if (c == u'"') {
                // Only the quoting ends here. The cell itself ends at the next comma or CRLF.
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\r' && next == u'\n') {
            // CRLF ends the last cell and the row together, and the extra step skips the line
            // feed.
            rows << (row << cell);
            row.clear();
            cell.clear();
            ++i;
        } else {
            cell += c;
        }
    }
    // A last row without its CRLF is not returned, so a file that is cut short shows up as a
    // missing row.
    return rows;
}

// The seeded results as a spreadsheet must show them: line-break tags become line breaks, bold
// goes, and a result that reads as a formula is kept as text by its leading apostrophe.
QString expectedResult(const QString &code) {
    // Matches the line-break tag with or without a slash, and with or without spaces before it.
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"));
    QString text = code;
    text.replace(lineBreak, QStringLiteral("\n"));
    text.remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"));
    // The first character is looked at after the tags are gone, so a formula set in bold counts as
    // well: =1+1 in bold tags is expected as '=1+1.
    return text.startsWith(u'=') ? u'\'' + text : text;
}

// Gives a field as its cell should read. A missing or null field becomes an empty string, like an
// empty cell. Numbers are read as integers, which suits quantities; prices and amounts need
// formatMoney() instead.
QString text(const QJsonObject &object, const char *name) {
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

} // namespace

// The orders and wallet exports against the stand-in panel, read back as a spreadsheet would.
class TestExportJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    // Points at the dialog handed over in init() and owns nothing.
    test::ScriptedSaveDialog *_dialog = nullptr;
    QString _token;

    // Every page of a list straight from the panel, as the export must have written it.
    QJsonArray allItems(const QString &path, int perPage) {
        // The page number is appended to `path` as it stands, so `path` must end in "?" or "&":
        // "/mobile/v1/orders?" becomes "/mobile/v1/orders?page=1&per_page=100".
        QJsonArray items;
        for (int page = 1;; ++page) {
            const QJsonObject reply =
                _e2e.sim()
                    .api("GET", path + QStringLiteral("page=%1&per_page=%2").arg(page).arg(perPage),
                         {}, _token)
                    .json();
            for (const QJsonValue &item : reply.value(QStringLiteral("items")).toArray())
                items.append(item);
            // With 252 orders at 100 a page, page 3 brings the last 52 and ends the loop. A reply
            // without total_pages reads as 0 and ends it after the first page.
            if (page >= reply.value(QStringLiteral("total_pages")).toInt()) return items;
        }
    }

    // A file that cannot be opened gives an empty array, not an error of its own.
    QByteArray readExport(const QString &name) {
        QFile file(_e2e.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Null while the window has no notice, so the waits test the pointer before they read its
    // text.
    Notice *notice() { return _e2e.app()->findChild<Notice *>(); }

    // The demo account with `history` seeded, signed in on `route` once its list has loaded.
    template <typename Screen> Screen *openSeeded(const QJsonObject &history, const char *route) {
        const test::SimReply seeded =
            _e2e.sim().control(QStringLiteral("/users/demo/history"), history);
        // QVERIFY2 needs a function that returns nothing, so it stands in a lambda. A failure is
        // recorded but leaves only the lambda, not openSeeded().
        [&] { QVERIFY2(seeded.status == 200, seeded.body.constData()); }();
        _e2e.storeSession(_token, QStringLiteral("demo"));
        _e2e.launch();
        _e2e.router().go(QLatin1String(route));
        auto *screen = _e2e.page<Screen>();
        // A null screen ends this lambda before its flow is touched. The pointer is still
        // returned, so callers check it again.
        [&] {
            QVERIFY(screen);
            QTRY_VERIFY_WITH_TIMEOUT(!screen->flow().isLoading(), 15000);
        }();
        return screen;
    }

    // Waits for the notice that tells an export saved its file.
    bool savedNoticeShown() {
        return QTest::qWaitFor(
            [&] { return notice() && notice()->text().startsWith(QStringLiteral("Saved")); },
            15000);
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error, {QStringLiteral("--order-speed"), QStringLiteral("0"),
                                    QStringLiteral("--decimal-places"), QString::number(kPlaces)}),
                 qPrintable(error));
    }

    void init() {
        // The app is not launched here, because openSeeded() has to seed the history and store the
        // session first.
        _token = _e2e.freshDemoToken();
        QVERIFY(!_token.isEmpty());
        auto dialog = std::make_unique<test::ScriptedSaveDialog>();
        _dialog = dialog.get();
        SaveDialog::install(std::move(dialog));
    }

    void cleanup() {
        _e2e.close();
        // Puts the native dialog back. From here until the next init() `_dialog` must not be used.
        SaveDialog::install(std::make_unique<NativeSaveDialog>());
    }

    // 250 seeded orders and the two of the demo account: three pages of the export, every field
    // as the panel holds it.
    void ordersExportAcrossThreePagesMatchesThePanelFieldByField() {
        auto *screen = openSeeded<OrdersScreen>(QJsonObject{{"orders", 250}}, "/orders");
        QVERIFY(screen);

        // The path is set before the shortcut, which is what makes the app ask for it.
        _dialog->answer = _e2e.filePath(QStringLiteral("orders.csv"));
        QTest::keyClick(screen->window(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(savedNoticeShown());
        QCOMPARE(notice()->text(), QStringLiteral("Saved orders.csv (rows: 252)"));
        QCOMPARE(_dialog->requests.size(), 1);
        QVERIFY(_dialog->requests.first().suggestedName.startsWith(QStringLiteral("orders-")));

        const QByteArray bytes = readExport(QStringLiteral("orders.csv"));
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QStringList> rows = readCsv(bytes);
        QCOMPARE(rows.first(),
                 (QStringList{"Reference", "Service", "Type", "IMEI", "Quantity", "Price",
                              "Currency", "Status", "Created", "Completed", "Result"}));
        const QJsonArray orders = allItems(QStringLiteral("/mobile/v1/orders?"), 100);
        QCOMPARE(orders.size(), 252);
        // The header adds one row, so order i stands in row i + 1. The file has to keep the
        // panel's order, as rows are matched by position.
        QCOMPARE(rows.size(), orders.size() + 1);
        int withLineBreaks = 0;
        int formulas = 0;
        int nonLatin = 0;
        for (qsizetype i = 0; i < orders.size(); ++i) {
            const QJsonObject order = orders.at(i).toObject();
            const QStringList &row = rows.at(i + 1);
            const QString where = text(order, "reference_id");
            QCOMPARE(row.size(), 11);
            QCOMPARE(row.at(0), where);
            QCOMPARE(row.at(1), text(order, "service_name"));
            QCOMPARE(row.at(2), text(order, "service_type"));
            QCOMPARE(row.at(3), text(order, "imei"));
            QCOMPARE(row.at(4), text(order, "quantity"));
            QCOMPARE(row.at(5),
                     formatMoney(order.value(QStringLiteral("price")).toDouble(), kPlaces));
            QCOMPARE(row.at(6), text(order, "currency"));
            QCOMPARE(row.at(7), text(order, "status"));
            QCOMPARE(row.at(8), text(order, "created_at"));
            QCOMPARE(row.at(9), text(order, "completed_at"));
            // The message carries the order's reference, so a failure tells which of the 252
            // results differs.
            QVERIFY2(row.at(10) == expectedResult(text(order, "code")), qPrintable(where));
            // Each test adds 1 or 0 to its count.
            withLineBreaks += row.at(10).contains(u'\n');
            formulas += row.at(10).startsWith(QStringLiteral("'="));
            nonLatin += row.at(10).contains(QStringLiteral("解锁码"));
        }
        // Without these counts the loop could pass on data that held no line breaks, formulas or
        // Chinese text, and would then prove nothing about them.
        QVERIFY(withLineBreaks > 10);
        QVERIFY(formulas > 5);
        QVERIFY(nonLatin > 5);
    }

    // The export takes what the list shows: the status filter and the search.
    void ordersExportFollowsTheFilterAndTheSearch() {
        auto *screen = openSeeded<OrdersScreen>(QJsonObject{{"orders", 60}}, "/orders");
        QVERIFY(screen);
        QLineEdit *search = screen->searchField()->editor();
        // This is the start of a reference, so it may match several orders.
        search->setText(QStringLiteral("ORV-10001"));
        QTest::keyClick(search, Qt::Key_Return);
        auto *seg = screen->findChild<TerminalSeg *>();
        // The segment is chosen by its index. The wait below confirms that index 3 really set the
        // "completed" filter.
        QTest::mouseClick(seg, Qt::LeftButton, {}, seg->segmentRect(3).center().toPoint());
        QTRY_VERIFY_WITH_TIMEOUT(screen->flow().statusFilter() == QStringLiteral("completed") &&
                                     !screen->flow().isLoading(),
                                 15000);

        _dialog->answer = _e2e.filePath(QStringLiteral("found.csv"));
        // Started by the button here, where the other tests use Ctrl+E.
        QTest::mouseClick(screen->csvExport().button(), Qt::LeftButton);
        QVERIFY(savedNoticeShown());
        const QList<QStringList> rows = readCsv(readExport(QStringLiteral("found.csv")));
        // The same search and filter go to the panel, with a closing "&" for the page number that
        // allItems() appends.
        const QJsonArray expected = allItems(
            QStringLiteral("/mobile/v1/orders?search=ORV-10001&status_filter=completed&"), 100);
        // There must be something to compare, yet far fewer than the 60 seeded orders, or the
        // search would not have narrowed the list.
        QVERIFY(!expected.isEmpty() && expected.size() < 10);
        QCOMPARE(rows.size(), expected.size() + 1);
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(rows.at(i + 1).at(0), text(expected.at(i).toObject(), "reference_id"));
            QCOMPARE(rows.at(i + 1).at(7), QStringLiteral("completed"));
        }
    }

    // Every movement over seven pages, amounts signed as the table shows them.
    void walletExportHoldsEveryMovement() {
        auto *screen = openSeeded<WalletScreen>(QJsonObject{{"transactions", 130}}, "/wallet");
        QVERIFY(screen);

        _dialog->answer = _e2e.filePath(QStringLiteral("wallet.csv"));
        QTest::keyClick(screen->window(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(savedNoticeShown());
        QCOMPARE(_dialog->requests.size(), 1);
        QVERIFY(
            _dialog->requests.first().suggestedName.startsWith(QStringLiteral("transactions-")));
        const QList<QStringList> rows = readCsv(readExport(QStringLiteral("wallet.csv")));
        QCOMPARE(rows.first(), (QStringList{"Type", "Description", "Date", "Amount", "Balance"}));
        const QJsonArray movements =
            allItems(QStringLiteral("/mobile/v1/wallet/transactions?"), 20);
        // The 130 seeded movements and five others. At 20 a page, that makes six full pages and
        // one of 15.
        QCOMPARE(movements.size(), 135);
        QCOMPARE(rows.size(), movements.size() + 1);
        int negative = 0;
        int positive = 0;
        for (qsizetype i = 0; i < movements.size(); ++i) {
            const QJsonObject item = movements.at(i).toObject();
            const QStringList &row = rows.at(i + 1);
            const double amount = item.value(QStringLiteral("amount")).toDouble();
            const QString description = text(item, "description");
            QCOMPARE(row.at(0), text(item, "transaction_type"));
            // A spreadsheet may take a leading minus for a formula, so such a description is
            // expected with an apostrophe in front.
            QCOMPARE(row.at(1), description.startsWith(u'-') ? u'\'' + description : description);
            QCOMPARE(row.at(2), text(item, "created_at"));
            // The plus is added here, for zero too, while a negative amount brings its own minus
            // from formatMoney(). Amounts get no apostrophe, unlike descriptions.
            QCOMPARE(row.at(3), (amount >= 0 ? QStringLiteral("+") : QString()) +
                                    formatMoney(amount, kPlaces));
            QCOMPARE(row.at(4),
                     formatMoney(item.value(QStringLiteral("balance_after")).toDouble(), kPlaces));
            negative += row.at(3).startsWith(u'-');
            positive += row.at(3).startsWith(u'+');
        }
        QVERIFY(negative > 10 && positive > 10);
    }

    // Cancel on the progress panel stops the run; no file is written.
    void cancelDuringTheExportWritesNothing() {
        // So many orders take many pages, which keeps the export running long enough to be
        // cancelled.
        auto *screen = openSeeded<OrdersScreen>(QJsonObject{{"orders", 900}}, "/orders");
        QVERIFY(screen);

        _dialog->answer = _e2e.filePath(QStringLiteral("cancelled.csv"));
        QTest::keyClick(screen->window(), Qt::Key_E, Qt::ControlModifier);
        ExportProgress *progress = screen->csvExport().progress();
        // Checked without waiting: the panel has to be up as soon as the shortcut has been
        // handled, and gone as soon as Cancel has been clicked.
        QVERIFY(progress->isVisible());
        QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
        QVERIFY(!progress->isVisible());
        // The notice may come later than the click, so it is waited for before the running state
        // and the file are checked.
        QTRY_VERIFY_WITH_TIMEOUT(notice() && notice()->text() == QStringLiteral("Export cancelled"),
                                 15000);
        QVERIFY(!screen->csvExport().isRunning());
        QVERIFY(!QFile::exists(_e2e.filePath(QStringLiteral("cancelled.csv"))));
    }
};
QTEST_MAIN(TestExportJourneys)
#include "tst_export_journeys.moc"
