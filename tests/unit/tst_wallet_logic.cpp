/*
 * Checks the small wallet and deposit rules that turn plain values into text, icons, amounts and
 * layout choices. Qt Test pairs a slot with the slot of the same name ending in _data, runs it
 * once per row, and QFETCH reads the columns by name. Most rules here depend on their arguments
 * alone, but the limits and credited amount texts also read the decimal places held by the
 * SessionManager singleton. That shared state is why init prepares the session first.
 */
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_helper_text.h"
#include "screens/deposit/panels/limits_text.h"
#include "screens/deposit/panels/terminal_result_card.h"
#include "screens/wallet/transaction_rules.h"
#include "utils/formatters.h"

#include <QtTest>

#include <memory>

using namespace orvo;

class WalletLogicTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and, for a function with data, before every
    // row, so no row sees what an earlier one left in the session.
    void init() {
        // Memory stores go in before the first use of the session below, which keeps the tests
        // from depending on stored settings.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // Some tests raise the places to 3 or 4 on the shared instance, so the starting value of 2
        // must be set again here.
        SessionManager::instance().setDecimalPlaces(2);
    }

    void suggestedAmounts_data() {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QList<double>>("expected");
        // A later row shows that 1000 is a preset too. It also lies within 5 to 2000, so this row
        // proves that the list stops at four entries.
        QTest::newRow("wide limits keep the first four presets")
            << 5.0 << 2000.0 << QList<double>{10, 25, 50, 100};
        QTest::newRow("only the presets inside") << 20.0 << 80.0 << QList<double>{25, 50};
        // With no preset between 1 and 5, the list is the minimum plus one and two thirds of the
        // range: 1 + 1.33 gives 2 and 1 + 2.67 gives 4. The maximum itself is not offered.
        QTest::newRow("no preset fits: thirds rounded") << 1.0 << 5.0 << QList<double>{1, 2, 4};
        // With both limits at 0 the minimum and both thirds are 0, and the repeats collapse into a
        // single entry.
        QTest::newRow("no limits: one zero") << 0.0 << 0.0 << QList<double>{0};
        QTest::newRow("both limits inclusive") << 100.0 << 100.0 << QList<double>{100};
        // A third of the range is 3.33, so 33.33 becomes 33 and 36.67 becomes 37.
        QTest::newRow("thirds rounded half up") << 30.0 << 40.0 << QList<double>{30, 33, 37};
        // The thirds are 0.6 and 0.8, which both round to 1. The minimum is not rounded, or 0.4
        // would turn into 0, below the limit.
        QTest::newRow("a rounded third equal to another is kept once")
            << 0.4 << 1.0 << QList<double>{0.4, 1};
        // One fitting preset is enough: the thirds are used only when none fits, not to fill up a
        // short list.
        QTest::newRow("top of the presets") << 900.0 << 5000.0 << QList<double>{1000};
    }
    void suggestedAmounts() {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QList<double>, expected);
        QCOMPARE(AmountInput::_suggestedAmounts(min, max), expected);
    }

    void limitsTextFillsBothPlaceholdersInOrder_data() {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("expected");
        QTest::newRow("english") << "Min %s - Max %s" << 2 << "Min 5.00 - Max 2000.00";
        QTest::newRow("server decimals") << "Min %s - Max %s" << 3 << "Min 5.000 - Max 2000.000";
        QTest::newRow("placeholders reordered by words only")
            << "De %s a %s" << 2 << "De 5.00 a 2000.00";
        QTest::newRow("no placeholder") << "Limits" << 2 << "Limits";
    }
    void limitsTextFillsBothPlaceholdersInOrder() {
        QFETCH(QString, hint);
        QFETCH(int, places);
        QFETCH(QString, expected);
        // limitsText takes no places argument and reads them from the session, so they must be set
        // before the call.
        SessionManager::instance().setDecimalPlaces(places);
        QCOMPARE(limitsText(hint, 5, 2000), expected);
    }

    void resultLookByStatus_data() {
        QTest::addColumn<bool>("hasStatus");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("titleKey");
        // The tone is carried as an int, a type Qt Test can store and print, and is cast back to
        // int when compared.
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("extraLine");
        QTest::newRow("completed")
            << true << "completed"
            << "deposit.payment_completed" << int(ResultTone::Accent) << "check" << false;
        QTest::newRow("under review")
            << true << "under_review"
            << "deposit.payment_under_review" << int(ResultTone::Warn) << "gpp_maybe" << true;
        QTest::newRow("expired") << true << "expired"
                                 << "deposit.payment_expired" << int(ResultTone::Dim) << "schedule"
                                 << false;
        QTest::newRow("cancelled")
            << true << "cancelled"
            << "deposit.payment_cancelled" << int(ResultTone::Dim) << "highlight_off" << false;
        QTest::newRow("failed") << true << "failed"
                                << "deposit.payment_failed" << int(ResultTone::Danger) << "close"
                                << false;
        // Status matching is case sensitive, and an unmatched status gets the same look as a
        // failed payment.
        QTest::newRow("capitals are another status")
            << true << "COMPLETED"
            << "deposit.payment_failed" << int(ResultTone::Danger) << "close" << false;
        // The empty text is only a filler for the column. With hasStatus false the test passes
        // std::nullopt instead.
        QTest::newRow("no status")
            << false << ""
            << "deposit.payment_failed" << int(ResultTone::Danger) << "close" << false;
    }
    void resultLookByStatus() {
        QFETCH(bool, hasStatus);
        QFETCH(QString, status);
        QFETCH(QString, titleKey);
        QFETCH(int, tone);
        QFETCH(QString, icon);
        QFETCH(bool, extraLine);
        const ResultLook look = resultLookFor(hasStatus ? std::optional(status) : std::nullopt);
        QCOMPARE(look.titleKey, titleKey);
        QCOMPARE(int(look.tone), tone);
        QCOMPARE(look.icon, icon);
        // Only the presence of an extra line is checked, not which key it uses.
        QCOMPARE(!look.extraKey.isEmpty(), extraLine);
    }

    void creditedAmountUsesSessionDecimals() {
        QCOMPARE(creditedAmountText(12.5, QStringLiteral("USD")), QStringLiteral("$12.50 USD"));
        // Changing the places between two calls shows that they are read on each call. The dollar
        // sign stays in front for EUR as well; only the code at the end changes.
        SessionManager::instance().setDecimalPlaces(4);
        QCOMPARE(creditedAmountText(12.5, QStringLiteral("EUR")), QStringLiteral("$12.5000 EUR"));
    }

    void helperTextByProvider_data() {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("key");
        QTest::newRow("binance") << "binance_pay"
                                 << "deposit.help_binance_pay";
        QTest::newRow("crypto processor") << "nowpayments"
                                          << "deposit.help_nowpayments";
        // This provider, an empty one and one in the wrong case share the hosted checkout text,
        // which is the fallback.
        QTest::newRow("manual") << "manual"
                                << "deposit.help_hosted_checkout";
        QTest::newRow("empty") << ""
                               << "deposit.help_hosted_checkout";
        QTest::newRow("case matters") << "BINANCE_PAY"
                                      << "deposit.help_hosted_checkout";
    }
    void helperTextByProvider() {
        QFETCH(QString, provider);
        QFETCH(QString, key);
        QCOMPARE(gatewayHelpFor(provider).key, key);
    }

    void transactionRules_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("positive");
        QTest::addColumn<QString>("signedText");
        QTest::newRow("deposit") << "deposit" << 50.0 << "add" << true << "+50.00";
        QTest::newRow("automatic deposit") << "auto_deposit" << 5.5 << "add" << true << "+5.50";
        QTest::newRow("order") << "order" << -12.25 << "shopping_cart" << false << "-12.25";
        QTest::newRow("refund") << "refund" << 3.0 << "replay" << true << "+3.00";
        // The sign test is "not below zero", so 0 gets a plus sign even on an order, whose icon
        // still follows the type.
        QTest::newRow("zero counts as money in")
            << "order" << 0.0 << "shopping_cart" << true << "+0.00";
        QTest::newRow("unknown kind") << "adjustment" << -1.0 << "swap_horiz" << false << "-1.00";
        QTest::newRow("kinds are compared exactly")
            << "Deposit" << 1.0 << "swap_horiz" << true << "+1.00";
    }
    void transactionRules() {
        QFETCH(QString, type);
        QFETCH(double, amount);
        QFETCH(QString, icon);
        QFETCH(bool, positive);
        QFETCH(QString, signedText);
        QCOMPARE(transactionIcon(type), icon);
        QCOMPARE(isPositiveAmount(amount), positive);
        // Here the places are an argument, so the session value plays no part.
        QCOMPARE(formatSignedAmount(amount, 2), signedText);
    }

    void tableDateIsCutToTheMinute() {
        // The T becomes a space and the seconds and zone mark are dropped, while the hour stays as
        // received. A missing date gives an empty text.
        QCOMPARE(formatApiDate(QStringLiteral("2024-05-01T10:20:30Z")),
                 QStringLiteral("2024-05-01 10:20"));
        QCOMPARE(formatApiDate(std::nullopt), QString());
    }

    void topBlockThreshold_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("row");
        // The widths 759 and 760 pin the switch from both sides, so moving the threshold by one
        // pixel fails a row.
        QTest::newRow("759 stacks") << 759 << false;
        QTest::newRow("760 side by side") << 760 << true;
        QTest::newRow("narrow") << 300 << false;
    }
    void topBlockThreshold() {
        QFETCH(int, width);
        QFETCH(bool, row);
        QCOMPARE(walletTopBlockIsRow(width), row);
    }
};

QTEST_GUILESS_MAIN(WalletLogicTest)
#include "tst_wallet_logic.moc"
