/*
 * Checks the text rules behind placing many orders at once: splitting a block of text into
 * numbered lines, judging them, and wording the button, progress, stop reason and result exports.
 * Rows describe a service as JSON members, which service() turns into a ServiceItem, and kEnglish
 * returns the built-in wording, so expected texts are plain English. initTestCase has to run
 * first, since the price labels depend on the decimal places it sets in the shared SessionManager.
 */
#include "data/models/json_value.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/bulk_lines.h"
#include "screens/place_order/bulk_result_text.h"

#include <QtTest>

using namespace orvo;

namespace {

const TranslateFn kEnglish = [](const QString &, const QString &fallback) { return fallback; };

const QByteArray kImei15 = R"("imei_config":{"min_length":15,"max_length":15})";

// Members are inserted as raw JSON after the price. The comma is added just for non-empty input,
// because a trailing one would break the object: empty members give id, name and price 2.5 and
// nothing else.
ServiceItem service(const QByteArray &members) {
    const QByteArray text = R"({"id":7,"name":"Unlock","price":2.5)" +
                            (members.isEmpty() ? QByteArray() : "," + members) + "}";
    return ServiceItem::fromJson(json::parse(text).toMap());
}

// "number|entry|error" per expected line, so a table row reads like the list on screen.
QList<BulkLine> expected(const QStringList &rows) {
    QList<BulkLine> lines;
    for (const QString &row : rows) {
        // The split keeps empty parts, so "1|356938035643809|" yields three, the last being the
        // empty error of a valid line. A row needs both bars, or at(2) runs past the end.
        const QStringList parts = row.split(QLatin1Char('|'));
        lines.append(BulkLine{parts.at(0).toInt(), parts.at(1), parts.at(2)});
    }
    return lines;
}

} // namespace

class TestBulkLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().setDecimalPlaces(2);
    }

    void checks_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("15 digits")
            << kImei15 << "356938035643809" << QStringList{"1|356938035643809|"};
        QTest::newRow("14 digits: the minimum length of the single input")
            << kImei15 << "35693803564380" << QStringList{"1|35693803564380|Minimum length: 15"};
        QTest::newRow("16 digits: what the single input would cut off")
            << kImei15 << "3569380356438091"
            << QStringList{"1|3569380356438091|Maximum length: 15"};
        QTest::newRow("letters where digits are filtered")
            << kImei15 << "35693803564380A" << QStringList{"1|35693803564380A|Digits only"};
        // The entry has 16 characters, one over the maximum, yet the error is about digits: that
        // rule is judged before the length.
        QTest::newRow("a space inside is a character too")
            << kImei15 << "3569380 35643809" << QStringList{"1|3569380 35643809|Digits only"};
        // The single input has no check digit rule; the server judges the number.
        QTest::newRow("wrong check digit passes as in the single input")
            << kImei15 << "356938035643800" << QStringList{"1|356938035643800|"};
        QTest::newRow("letters accepted by an alphanumeric service")
            << QByteArray(R"("imei_config":{"is_alphanumeric":true,"min_length":4})")
            << "SN-12ab\nab1" << QStringList{"1|SN-12ab|", "2|ab1|Minimum length: 4"};
        QTest::newRow("anything goes with custom data")
            << QByteArray(R"("imei_config":{"allow_custom":true,"min_length":15})")
            << "free text, any length" << QStringList{"1|free text, any length|"};
        QTest::newRow("no rules: digits only, any length")
            << QByteArray() << "1\nx1" << QStringList{"1|1|", "2|x1|Digits only"};
        QTest::newRow("blank lines and blanks around entries")
            << kImei15 << "\n  356938035643809  \n\n\t\n490154203237518\n\n"
            << QStringList{"2|356938035643809|", "5|490154203237518|"};
        QTest::newRow("Windows and old Mac line ends")
            << kImei15 << "356938035643809\r\n490154203237518\r\r\n352099001761481\r\n"
            << QStringList{"1|356938035643809|", "2|490154203237518|", "4|352099001761481|"};
        QTest::newRow("repeats point at the first occurrence")
            << kImei15 << "356938035643809\n490154203237518\n356938035643809\n356938035643809"
            << QStringList{"1|356938035643809|", "2|490154203237518|",
                           "3|356938035643809|Same as line 1", "4|356938035643809|Same as line 1"};
        QTest::newRow("a repeated invalid line keeps its own error")
            << kImei15 << "123\n123"
            << QStringList{"1|123|Minimum length: 15", "2|123|Minimum length: 15"};
        QTest::newRow("only blanks") << kImei15 << " \r\n \n" << QStringList{};
    }

    void checks() {
        QFETCH(QByteArray, members);
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(checkBulkLines(text, service(members), kEnglish), expected(lines));
    }

    // Entries are distinct six-digit numbers for a service without length rules, so the limit is
    // the one thing that can fail them. Lines past it stay in the list with an error instead of
    // being dropped: index 499 is the last valid one, index 500 the first refused.
    void atMostFiveHundredLines() {
        QStringList entries;
        for (int i = 0; i < kBulkMaxLines + 2; ++i)
            entries << QString::number(100000 + i);
        const auto lines = checkBulkLines(entries.join(QLatin1Char('\n')), service({}), kEnglish);
        QCOMPARE(lines.size(), kBulkMaxLines + 2);
        QCOMPARE(validLineCount(lines), kBulkMaxLines);
        QVERIFY(lines.at(kBulkMaxLines - 1).valid());
        QCOMPARE(lines.at(kBulkMaxLines).error, QStringLiteral("Over 500 lines"));
    }

    void confirmLabel_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<int>("valid");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("label");
        QTest::newRow("one") << QByteArray() << 1 << qint64(1) << "Place 1 order \u00b7 $2.50";
        // Without allow_quantity the 3 has no effect: 18 x 2.50 = 45.00.
        QTest::newRow("quantity ignored where none may be chosen")
            << QByteArray() << 18 << qint64(3) << "Place 18 orders \u00b7 $45.00";
        // 4 x 3 x 2.50 = 30.00, while the label counts 4 orders, not 12 pieces.
        QTest::newRow("lines times quantity")
            << QByteArray(R"("allow_quantity":true,"currency_symbol":"\u20ac")") << 4 << qint64(3)
            << "Place 4 orders \u00b7 \u20ac30.00";
        QTest::newRow("none") << QByteArray() << 0 << qint64(1) << "Place 0 orders \u00b7 $0.00";
    }

    void confirmLabel() {
        QFETCH(QByteArray, members);
        QFETCH(int, valid);
        QFETCH(qint64, quantity);
        // QTEST fetches the expected column by its name, so label needs no QFETCH.
        QTEST(bulkConfirmLabel(service(members), valid, quantity, kEnglish), "label");
    }

    void resultsForASpreadsheet() {
        const QList<BulkResult> results{
            {1, "356938035643809", BulkLineState::Placed, 11, "ORV-100011", "pending", {}},
            {3, "490154203237518", BulkLineState::Failed, 0, {}, {}, "Refused:\tno\nlonger"},
            {4, "352099001761481", BulkLineState::NotSent, 0, {}, {}, {}}};
        // Status shows the order's status for a placed line, the message for a failed one and
        // fixed words for one not sent. The tab and newline in the message become spaces, since
        // raw they would open a new cell or row.
        QCOMPARE(bulkResultsTsv(results, kEnglish),
                 QStringLiteral("Line\tEntry\tReference\tStatus\n"
                                "1\t356938035643809\tORV-100011\tpending\n"
                                "3\t490154203237518\t\tRefused: no longer\n"
                                "4\t352099001761481\t\tNot sent\n"));
    }

    void resultsForACsvFile() {
        const QList<BulkResult> results{
            {1, "356938035643809", BulkLineState::Placed, 11, "ORV-100011", "pending", {}},
            {2, "=1+2", BulkLineState::Failed, 0, {}, {}, "Refused, \"bad\" entry"}};
        // The bytes start with the UTF-8 byte order mark, and rows end with \r\n. The entry =1+2
        // gets an apostrophe so that a spreadsheet reads it as text and not as a formula. The
        // message holds a comma and quotes, so it is quoted and its quotes are doubled. The escape
        // \xBF ends before Line because L is no hex digit.
        QCOMPARE(bulkResultsCsv(results, kEnglish).bytes(),
                 QByteArray("\xEF\xBB\xBFLine,Entry,Reference,Status\r\n"
                            "1,356938035643809,ORV-100011,pending\r\n"
                            "2,'=1+2,,\"Refused, \"\"bad\"\" entry\"\r\n"));
    }

    void progress_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<qint64>("remaining"); // -1: no estimate
        QTest::addColumn<QString>("text");
        QTest::newRow("no estimate yet") << 0 << qint64(-1) << "0 / 20";
        // 7001 ms is 7.001 s, so rounding up gives 8; the next row's 20 ms gives 1.
        QTest::newRow("rounded up") << 5 << qint64(7001) << "5 / 20 \u00b7 about 8 s left";
        QTest::newRow("never zero") << 19 << qint64(20) << "19 / 20 \u00b7 about 1 s left";
    }

    void progress() {
        QFETCH(int, done);
        QFETCH(qint64, remaining);
        // The column's -1 becomes an empty optional, which drops the estimate from the text.
        const auto estimate = remaining < 0 ? std::nullopt : std::optional<qint64>(remaining);
        QTEST(bulkProgressText(done, 20, estimate, kEnglish), "text");
    }

    void stopReason_data() {
        QTest::addColumn<BulkStop>("reason");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("text");
        QTest::newRow("ran to the end") << BulkStop::None << QString() << QString();
        QTest::newRow("cancelled")
            << BulkStop::Cancelled << QString() << "Cancelled: the remaining lines were not sent";
        // A server text takes the place of the built-in reason after "Stopped:", and the next row
        // shows the fallback when it is empty.
        QTest::newRow("balance, in the server's words")
            << BulkStop::Balance << "Insufficient balance: this order costs 19.50 USD"
            << "Stopped: Insufficient balance: this order costs 19.50 USD";
        QTest::newRow("balance, without words")
            << BulkStop::Balance << QString() << "Stopped: not enough balance";
        QTest::newRow("session") << BulkStop::SignedOut << QString()
                                 << "Stopped: the session has ended";
        QTest::newRow("update") << BulkStop::UpdateRequired << QString()
                                << "Stopped: this version of the app must be updated";
    }

    void stopReason() {
        QFETCH(BulkStop, reason);
        QFETCH(QString, server);
        QTEST(bulkStopText(reason, server, kEnglish), "text");
    }
};

QTEST_GUILESS_MAIN(TestBulkLines)
#include "tst_bulk_lines.moc"
