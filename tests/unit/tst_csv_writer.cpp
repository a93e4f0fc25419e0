/*
 * Checks how table cells become CSV text, first one cell at a time and then as whole files in
 * memory and on disk. A cell may go through two separate steps: an apostrophe in front of text a
 * spreadsheet would run as a formula, and quotes around text that would break the row. The column
 * type matters only to the first step, where a plain signed number is spared in a number column.
 * The file tests build a writer from its column types, add rows, and compare either its bytes or
 * what a save leaves in a temporary folder.
 */
#include "utils/csv_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;

class TestCsvWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodesCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("number");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << "ORV-100001" << false << "ORV-100001";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("comma") << "Unlock, clean" << false << "\"Unlock, clean\"";
        QTest::newRow("quotes doubled")
            << "the \"fast\" one" << false << "\"the \"\"fast\"\" one\"";
        // The one quote is doubled and the result wrapped in two more, which makes four.
        QTest::newRow("only a quote") << "\"" << false << "\"\"\"\"";
        QTest::newRow("line break kept inside")
            << "Code: 1234\nIMEI: 35" << false << "\"Code: 1234\nIMEI: 35\"";
        QTest::newRow("CRLF kept inside") << "a\r\nb" << false << "\"a\r\nb\"";
        QTest::newRow("inner equals is harmless") << "a=b" << false << "a=b";
        // Both steps apply: the apostrophe goes inside the enclosing quotes, and the inner quotes
        // are doubled.
        QTest::newRow("formula") << "=HYPERLINK(\"x\")" << false << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+1+2" << false << "'+1+2";
        QTest::newRow("minus") << "-cmd" << false << "'-cmd";
        QTest::newRow("at") << "@SUM(A1)" << false << "'@SUM(A1)";
        // A leading tab calls for the apostrophe but not for quotes; the carriage return in the
        // next row calls for both.
        QTest::newRow("tab") << "\t=1" << false << "'\t=1";
        QTest::newRow("carriage return") << "\r=1" << false << "\"'\r=1\"";
        QTest::newRow("formula with comma") << "=1,2" << false << "\"'=1,2\"";
        // Only the very first character decides, so the equals sign behind a space gets no
        // apostrophe.
        QTest::newRow("leading space is not a prefix") << " =1" << false << " =1";
        // Here the minus is a sign and the cell must stay a number; the same text in a text
        // column, further down, gets the apostrophe.
        QTest::newRow("negative in a number column") << "-25.00" << true << "-25.00";
        QTest::newRow("positive sign in a number column") << "+30.00" << true << "+30.00";
        QTest::newRow("signed whole number") << "-7" << true << "-7";
        QTest::newRow("unsigned number") << "12.50" << true << "12.50";
        QTest::newRow("negative in a text column") << "-25.00" << false << "'-25.00";
        QTest::newRow("positive in a text column") << "+30.00" << false << "'+30.00";
        // A number column is no free pass: the whole text must be a plain number, not just its
        // beginning.
        QTest::newRow("formula in a number column") << "-1+cmd" << true << "'-1+cmd";
        QTest::newRow("exponent is not plain") << "-2.5e+22" << true << "'-2.5e+22";
        QTest::newRow("bare sign is not a number") << "-" << true << "'-";
        QTest::newRow("dangling point is not plain") << "-3." << true << "'-3.";
        // The comma counts twice: it makes the text no plain number, hence the apostrophe, and it
        // separates cells, hence the quotes.
        QTest::newRow("comma decimal is not plain") << "-3,5" << true << "\"'-3,5\"";
        QTest::newRow("cyrillic") << "Разблокировка, чисто" << false << "\"Разблокировка, чисто\"";
        QTest::newRow("chinese") << "解锁码" << false << "解锁码";
        QTest::newRow("arabic") << "رمز الفتح" << false << "رمز الفتح";
    }
    void encodesCells() {
        QFETCH(QString, text);
        QFETCH(bool, number);
        QFETCH(QString, cell);
        QCOMPARE(CsvWriter::encodeCell(text, number ? CsvColumn::Number : CsvColumn::Text), cell);
    }

    // A byte-order mark first, CRLF after every row, headers as text even over number columns,
    // short rows padded and long ones cut to the columns, and non-Latin text as UTF-8.
    void writesTheWholeFile() {
        CsvWriter writer({CsvColumn::Text, CsvColumn::Number, CsvColumn::Text});
        // The second title stands over a number column and still gets its apostrophe.
        writer.addHeader({QStringLiteral("-ref"), QStringLiteral("+price"), QStringLiteral("ü")});
        writer.addRow(
            {QStringLiteral("ORV-1"), QStringLiteral("-4.50"), QStringLiteral("línea 1\nлиния 2")});
        // One cell for three columns: the two missing ones still get their separators, giving
        // ORV-2 and two commas.
        writer.addRow({QStringLiteral("ORV-2")});
        writer.addRow({QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("b"),
                       QStringLiteral("extra")});
        const QByteArray expected =
            QByteArray("\xEF\xBB\xBF") + QStringLiteral("'-ref,'+price,ü\r\n"
                                                        "ORV-1,-4.50,\"línea 1\nлиния 2\"\r\n"
                                                        "ORV-2,,\r\n"
                                                        "a,1,b\r\n")
                                             .toUtf8();
        QCOMPARE(writer.bytes(), expected);
    }

    // Without a header or rows not even a line break follows the mark.
    void anEmptyTableIsJustTheMark() {
        const CsvWriter writer({CsvColumn::Text});
        QCOMPARE(writer.bytes(), QByteArray("\xEF\xBB\xBF"));
    }

    void savesTheBytesReplacingAnOlderFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("orders.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than the new content, so a save that wrote over the start without cutting the
        // rest would leave a tail and fail the comparison.
        old.write("an older, longer export that must go entirely");
        old.close();

        CsvWriter writer({CsvColumn::Text});
        writer.addRow({QStringLiteral("新")});
        QString error;
        QVERIFY2(writer.save(path, error), qPrintable(error));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), writer.bytes());
        // The listing also shows that the save left no second file beside the target.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 QStringList{QStringLiteral("orders.csv")});
    }

    // A folder that is not there: nothing is written and the reason comes back.
    void aFailedSaveSaysWhyAndLeavesNothing() {
        QTemporaryDir dir;
        // The folder gone is never created, so the path cannot be opened for writing.
        const QString path = dir.filePath(QStringLiteral("gone/orders.csv"));
        CsvWriter writer({CsvColumn::Text});
        writer.addRow({QStringLiteral("x")});
        QString error;
        QVERIFY(!writer.save(path, error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(TestCsvWriter)
#include "tst_csv_writer.moc"
