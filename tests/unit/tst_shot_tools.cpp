/*
 * Tests two helpers of the screenshot tool: the one that works out a one-time sign-in code from a
 * secret and a time, and the one that turns the command line into settings and a list of route and
 * file pairs. Both report bad input through an empty optional, and the parser adds an error text.
 * Neither needs a server or a window.
 */
#include "tools/shots/shot_options.h"
#include "tools/shots/totp_code.h"

#include <QtTest>

using namespace orvo::shots;

class TestShotTools : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // RFC 6238's SHA-1 vectors, cut to six digits as the panel asks for them.
    void totpMatchesTheReferenceVectors_data() {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("code");
        // The time is in seconds and RFC 6238 counts steps of 30, so 59 still falls in step 1.
        QTest::newRow("59") << qint64(59) << "287082";
        // Codes are compared as text because a leading zero is part of the code; as a number this
        // one would shrink to 81804.
        QTest::newRow("1111111109") << qint64(1111111109) << "081804";
        QTest::newRow("1234567890") << qint64(1234567890) << "005924";
        // Lies beyond the range of 32 bits, which is why the time is a qint64.
        QTest::newRow("20000000000") << qint64(20000000000) << "353130";
    }
    void totpMatchesTheReferenceVectors() {
        QFETCH(qint64, time);
        QFETCH(QString, code);
        QCOMPARE(totpCode(QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ"), time), code);
    }

    void totpRefusesInvalidSecrets() {
        QCOMPARE(totpCode(QStringLiteral("not base32!"), 59), std::nullopt);
        QCOMPARE(totpCode(QString(), 59), std::nullopt);
    }

    void readsRoutePairsAndSettings() {
        const auto parsed = parseShotOptions(
            {QStringLiteral("orvo-shots"), QStringLiteral("--server"), QStringLiteral("http://h"),
             QStringLiteral("--size"), QStringLiteral("600x800"), QStringLiteral("--route"),
             QStringLiteral("/home"), QStringLiteral("--out"), QStringLiteral("a.png"),
             QStringLiteral("--route"), QStringLiteral("/login"), QStringLiteral("--out"),
             QStringLiteral("b.png")});
        QVERIFY2(parsed.options, qPrintable(parsed.error));
        QCOMPARE(parsed.options->size, QSize(600, 800));
        QCOMPARE(parsed.options->targets.size(), 2);
        // The second pair is checked because it shows that each --out belongs to the --route
        // before it and does not overwrite the first pair.
        QCOMPARE(parsed.options->targets.at(1).route, QStringLiteral("/login"));
        QCOMPARE(parsed.options->targets.at(1).out, QStringLiteral("b.png"));
    }

    void refusesIncompleteCommandLines_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no server") << QStringList{"--route", "/home", "--out", "a.png"};
        QTest::newRow("route without out") << QStringList{"--server", "http://h", "--route", "/"};
        QTest::newRow("out without route") << QStringList{"--server", "http://h", "--out", "a"};
        QTest::newRow("user without password")
            << QStringList{"--server", "http://h", "--user", "u", "--route", "/", "--out", "a"};
        QTest::newRow("bad size") << QStringList{"--server", "http://h", "--size", "big",
                                                 "--route",  "/",        "--out",  "a"};
        QTest::newRow("bad theme")
            << QStringList{"--server", "http://h", "--theme", "blue", "--route", "/", "--out", "a"};
        QTest::newRow("missing value") << QStringList{"--server"};
    }
    void refusesIncompleteCommandLines() {
        QFETCH(QStringList, arguments);
        // The parser expects the program name first, as in a real argument list, so the rows can
        // leave it out.
        arguments.prepend(QStringLiteral("orvo-shots"));
        const auto parsed = parseShotOptions(arguments);
        QVERIFY(!parsed.options);
        QVERIFY(!parsed.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestShotTools)
#include "tst_shot_tools.moc"
