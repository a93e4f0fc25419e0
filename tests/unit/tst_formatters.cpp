/*
 * Pins down the exact text of amounts and dates shown to the user. Money is rounded on the exact
 * binary value of the double, with ties going away from zero, and the currency and signed variants
 * add a symbol or a sign to that text. The number of places comes from the session, whose stores
 * are replaced before each test so that a stored setting cannot leak into the next one. Dates are
 * shortened as text, without being parsed.
 */
#include "data/repositories/session_manager.h"
#include "utils/formatters.h"

#include <QtTest>

#include <limits>

using namespace orvo;

class TestFormatters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // Qt Test calls init before each test function and each data row, so the places set in one
        // test are gone in the next.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
    }

    void formatsMoney_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("money");
        QTest::newRow("pads") << 987.5 << 2 << "987.50";
        QTest::newRow("whole with three") << 1.0 << 3 << "1.000";
        QTest::newRow("whole with four") << 12.0 << 4 << "12.0000";
        // 0.125 is exact in binary, so this is a true tie. Rounding half to even would give 0.12.
        QTest::newRow("exact tie away from zero") << 0.125 << 2 << "0.13";
        QTest::newRow("negative exact tie") << -0.125 << 2 << "-0.13";
        QTest::newRow("tie with even neighbour") << 0.625 << 2 << "0.63";
        QTest::newRow("tie at third place") << 1.0625 << 3 << "1.063";
        QTest::newRow("tie at fourth place") << 0.90625 << 4 << "0.9063";
        // The nearest double to 2.675 lies slightly below it, so there is no tie and the result
        // goes down. 2.345 below is stored slightly above and goes up.
        QTest::newRow("binary below half") << 2.675 << 2 << "2.67";
        QTest::newRow("binary below half again") << 1.005 << 2 << "1.00";
        QTest::newRow("binary above half") << 2.345 << 2 << "2.35";
        QTest::newRow("carries") << 9.999 << 2 << "10.00";
        QTest::newRow("half a cent is not a tie at three") << 0.125 << 3 << "0.125";
        // A negative amount keeps its minus even when its digits round to zero, whereas negative
        // zero in the next row loses it.
        QTest::newRow("negative rounding to zero") << -0.004 << 2 << "-0.00";
        QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
        QTest::newRow("no thousands separator") << 1234567.891 << 2 << "1234567.89";
        // This is the closest double below 1e21, where neighbours are 131072 apart, and thus the
        // last value written in plain digits.
        QTest::newRow("just below 1e21")
            << 999999999999999868928.0 << 2 << "999999999999999868928.00";
        // From 1e21 on the places no longer apply: the shortest digits are written with an
        // exponent, so -2.5e22 with 4 places is not padded.
        QTest::newRow("1e21 in exponent form") << 1e21 << 2 << "1e+21";
        QTest::newRow("negative exponent form") << -2.5e22 << 4 << "-2.5e+22";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 2 << "Infinity";
    }
    void formatsMoney() {
        QFETCH(double, amount);
        QFETCH(int, places);
        QFETCH(QString, money);
        QCOMPARE(formatMoney(amount, places), money);
    }

    void formatsCurrencyAndSignedAmounts() {
        QCOMPARE(formatCurrency(9.999, 2), QStringLiteral("$10.00"));
        QCOMPARE(formatCurrency(5, 2, QStringLiteral("€")), QStringLiteral("€5.00"));
        QCOMPARE(formatCurrency(-1.5, 2, QString()), QStringLiteral("-1.50"));
        // An empty symbol means no symbol for formatCurrency, but formatServicePrice replaces it
        // with the dollar sign.
        QCOMPARE(formatServicePrice(3, 3, QString()), QStringLiteral("$3.000"));
        QCOMPARE(formatSignedAmount(0, 2), QStringLiteral("+0.00"));
        // Negative zero is not less than zero, so it takes the plus sign, while -0.004 further
        // down keeps its own minus.
        QCOMPARE(formatSignedAmount(-0.0, 2), QStringLiteral("+0.00"));
        QCOMPARE(formatSignedAmount(2.5, 2), QStringLiteral("+2.50"));
        QCOMPARE(formatSignedAmount(-3.2, 2), QStringLiteral("-3.20"));
        QCOMPARE(formatSignedAmount(-0.004, 2), QStringLiteral("-0.00"));
    }

    // Amounts use 2 places until the stored value has loaded, and follow the server after,
    // within the 2 to 4 the formatter is given.
    void placesFollowTheStoredValueOnceLoaded() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        prefs->setValue(QStringLiteral("money_decimal_places"), 3);
        // The value must be set before this call, because the move leaves prefs empty.
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        SessionManager &session = SessionManager::instance();
        // This has to run before events are processed: the stored 3 has not arrived yet, so 2
        // places apply. QTRY_COMPARE then keeps the event loop turning until the load shows.
        QCOMPARE(formatMoney(1, session.getDecimalPlaces()), QStringLiteral("1.00"));
        QTRY_COMPARE(formatMoney(1, session.getDecimalPlaces()), QStringLiteral("1.000"));
        session.setDecimalPlaces(9);
        QCOMPARE(formatMoney(1, session.getDecimalPlaces()), QStringLiteral("1.0000"));
    }

    void shortensApiDates_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<bool>("showSeconds");
        QTest::addColumn<QString>("shown");
        const QString full = QStringLiteral("2025-01-31T23:59:58.123Z");
        // The T becomes a space and the text is cut to 16 characters, or to 19 with seconds.
        // Shorter text is left whole.
        QTest::newRow("minutes") << std::optional(full) << false << "2025-01-31 23:59";
        QTest::newRow("seconds") << std::optional(full) << true << "2025-01-31 23:59:58";
        QTest::newRow("bare date")
            << std::optional(QStringLiteral("2025-01-31")) << false << "2025-01-31";
        QTest::newRow("short with seconds")
            << std::optional(QStringLiteral("2025-01-31T10:00")) << true << "2025-01-31 10:00";
        QTest::newRow("zone is dropped, not applied")
            << std::optional(QStringLiteral("2025-01-31T23:59:58+05:00")) << false
            << "2025-01-31 23:59";
        // Nothing checks that the text is a date: "yesterday at noon, roughly" cut to 16
        // characters is "yesterday at noo".
        QTest::newRow("malformed is cut the same way")
            << std::optional(QStringLiteral("yesterdayTat noon, roughly")) << false
            << "yesterday at noo";
        QTest::newRow("empty") << std::optional(QString()) << true << "";
        QTest::newRow("absent") << std::optional<QString>() << false << "";
    }
    void shortensApiDates() {
        QFETCH(std::optional<QString>, text);
        QFETCH(bool, showSeconds);
        QFETCH(QString, shown);
        QCOMPARE(formatApiDate(text, showSeconds), shown);
    }
};

QTEST_GUILESS_MAIN(TestFormatters)
#include "tst_formatters.moc"
