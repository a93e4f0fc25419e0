/*
 * Checks one-time codes against the RFC vectors, the base32 form of the secret, and how far a code
 * may drift from the given time. The time is always passed in, so no case depends on the clock.
 */
#include "totp.h"

#include <QtTest/QTest>

using namespace orvo::sim;

class TstSimTotp : public QObject {
    Q_OBJECT
private slots:
    void rfc6238Vectors_data() {
        QTest::addColumn<qint64>("time");
        QTest::addColumn<QString>("code");
        // RFC 6238 appendix B, SHA-1 column, eight digits.
        QTest::newRow("59") << qint64(59) << "94287082";
        QTest::newRow("1111111109") << qint64(1111111109) << "07081804";
        QTest::newRow("1111111111") << qint64(1111111111) << "14050471";
        QTest::newRow("1234567890") << qint64(1234567890) << "89005924";
        QTest::newRow("2000000000") << qint64(2000000000) << "69279037";
        QTest::newRow("20000000000") << qint64(20000000000) << "65353130";
    }
    void rfc6238Vectors() {
        QFETCH(qint64, time);
        QFETCH(QString, code);
        const QByteArray secret = "12345678901234567890";
        QCOMPARE(totpCode(secret, time, 8), code);
        // Both lengths cut the same number by a power of ten, so six digits are the tail of eight:
        // 94287082 gives 287082.
        QCOMPARE(totpCode(secret, time), code.right(6));
    }

    void base32RoundTripsTheRfcSecret() {
        const QString encoded = QStringLiteral("GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ");
        QCOMPARE(base32Encode("12345678901234567890"), encoded);
        QCOMPARE(base32Decode(encoded.toLower()).value(), QByteArray("12345678901234567890"));
        // The digit 1 is not in the base32 alphabet, which runs A to Z and 2 to 7.
        QVERIFY(!base32Decode(QStringLiteral("GEZ1")).has_value());
    }

    void acceptsOneStepOfDriftOnly() {
        const QByteArray secret = "12345678901234567890";
        const qint64 now = 1111111109;
        // This moment is second 29 of its 30-second step, so 30 seconds either way lands in the
        // neighbouring step and 90 back lands three steps away.
        QVERIFY(totpMatches(secret, totpCode(secret, now - 30), now));
        QVERIFY(totpMatches(secret, QStringLiteral(" %1 ").arg(totpCode(secret, now + 30)), now));
        QVERIFY(!totpMatches(secret, totpCode(secret, now - 90), now));
        QVERIFY(!totpMatches(secret, QString(), now));
    }
};

QTEST_APPLESS_MAIN(TstSimTotp)
#include "tst_sim_totp.moc"
