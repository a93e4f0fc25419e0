/*
 * Checks the QR encoder from its parts to the whole: error correction bytes and format bits
 * against known vectors, then the version chosen for a length, then the finished symbol and its
 * image. The later cases start from QrCode::encode, which gives an empty optional when the data
 * does not fit. Modules are read back through dark(x, y), with x as the column.
 */
#include "qr_code.h"

#include <QtTest/QTest>

using namespace orvo::sim;

class TstSimQrCode : public QObject {
    Q_OBJECT
private slots:
    void reedSolomonMatchesTheHelloWorldVector() {
        // "HELLO WORLD" as version 1-M data codewords and their published error correction.
        const QByteArray data = QByteArray::fromHex("205b0b78d172dc4d4340ec11ec11ec11");
        QCOMPARE(QrCode::reedSolomon(data, 10).toHex(), QByteArray("c4232777ebd7e7e25d17"));
    }

    void formatBitsMatchTheStandardTable_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("bits");
        // Level M and mask 0 are all zero bits, so their check bits are zero too and what remains
        // is the standard's fixed XOR pattern.
        QTest::newRow("M0") << 0 << 0b101010000010010;
        QTest::newRow("M4") << 4 << 0b100010111111001;
        QTest::newRow("M7") << 7 << 0b100101010100000;
    }
    void formatBitsMatchTheStandardTable() {
        QFETCH(int, mask);
        QFETCH(int, bits);
        QCOMPARE(QrCode::formatBits(mask), bits);
    }

    void picksTheSmallestVersion_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("version");
        // Version 1-M holds 16 codewords, 128 bits. The mode takes 4 and the length 8, so 14 bytes
        // use 124 bits and 15 would need 132.
        QTest::newRow("14 bytes fit 1-M") << 14 << 1;
        QTest::newRow("15 bytes need 2") << 15 << 2;
        QTest::newRow("pay link") << 75 << 5;
        QTest::newRow("213 bytes fit 10-M") << 213 << 10;
    }
    void picksTheSmallestVersion() {
        QFETCH(int, length);
        QFETCH(int, version);
        const auto code = QrCode::encode(QByteArray(length, 'a'));
        QVERIFY(code.has_value());
        QCOMPARE(code->version(), version);
        QCOMPARE(code->size(), version * 4 + 17);
    }

    void refusesDataBeyondVersion10() {
        // At version 10 the length field takes 16 bits: 213 bytes use 4 + 16 + 1704 = 1724 of 1728
        // bits, while 214 need 1732.
        QVERIFY(!QrCode::encode(QByteArray(214, 'a')).has_value());
    }

    void symbolCarriesFindersTimingAndItsFormat() {
        const auto code =
            QrCode::encode("http://127.0.0.1:8787/pay/0123456789abcdef0123456789abcdef");
        QVERIFY(code.has_value());
        const int n = code->size();
        for (const auto &[x, y] : {std::pair{0, 0}, std::pair{n - 7, 0}, std::pair{0, n - 7}}) {
            QVERIFY(code->dark(x, y) && code->dark(x + 6, y + 6)); // outer ring
            QVERIFY(!code->dark(x + 1, y + 1));                    // light ring
            QVERIFY(code->dark(x + 3, y + 3));                     // centre
        }
        for (int i = 8; i < n - 8; ++i)
            QCOMPARE(code->dark(i, 6), i % 2 == 0);
        QVERIFY(code->dark(8, n - 8));
        // The first copy of the format bits, read back in the order the standard places them.
        int bits = 0;
        // Row 6 belongs to the timing pattern, so bit 6 sits in row 7; column 6 is skipped the
        // same way after bit 8.
        for (int i = 0; i <= 5; ++i)
            bits |= (code->dark(8, i) ? 1 : 0) << i;
        bits |= (code->dark(8, 7) ? 1 : 0) << 6;
        bits |= (code->dark(8, 8) ? 1 : 0) << 7;
        bits |= (code->dark(7, 8) ? 1 : 0) << 8;
        for (int i = 9; i < 15; ++i)
            bits |= (code->dark(14 - i, 8) ? 1 : 0) << i;
        QCOMPARE(bits, QrCode::formatBits(code->mask()));
    }

    void imageHasQuietZoneAndScale() {
        const auto code = QrCode::encode("hello");
        const QImage image = code->toImage(3);
        // Four light modules border each side. The text fits version 1, so the width is (21 + 8) *
        // 3 = 87 pixels.
        QCOMPARE(image.width(), (code->size() + 8) * 3);
        QCOMPARE(qGray(image.pixel(0, 0)), 255);
        QCOMPARE(qGray(image.pixel(4 * 3, 4 * 3)), 0); // top-left finder corner
    }
};

QTEST_APPLESS_MAIN(TstSimQrCode)
#include "tst_sim_qr_code.moc"
