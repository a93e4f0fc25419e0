/*
 * Drives the wallet screen of the running client against a simulated panel that is started once
 * for the class. Before each test a new demo token is fetched; it is stored as the session before
 * launch, so the client opens signed in and can be sent straight to the wallet route. One test
 * reads the balance and the table; the other starts a deposit on the panel, saves it locally
 * before launch, and follows its cancellation through the card, the saved state and the panel.
 */
#include "e2e_app.h"

#include "context/router.h"
#include "data/models/wallet.h"
#include "data/repositories/session_manager.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/transactions_table.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"

#include <QJsonDocument>
#include <QtTest>

using namespace orvo;

// The wallet against the real stand-in panel: what the demo account holds, and a deposit left
// unfinished by the deposit screen.
class TestWalletJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    QString _token;

    // Anything the client should find at start-up, such as a saved pending deposit, must be
    // written before this call, because it launches the client.
    void launchOnWallet() {
        _e2e.storeSession(_token, QStringLiteral("demo"));
        _e2e.launch();
        _e2e.router().go(QStringLiteral("/wallet"));
    }

    // Null until the screen exists, so the waits test the pointer before they ask its flow whether
    // loading has ended.
    WalletScreen *wallet() { return _e2e.app()->findChild<WalletScreen *>(); }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
    }

    void init() {
        _token = _e2e.freshDemoToken();
        QVERIFY(!_token.isEmpty());
    }

    void cleanup() { _e2e.close(); }

    void walletShowsBalanceAndMovements() {
        launchOnWallet();
        QTRY_VERIFY_WITH_TIMEOUT(wallet() && !wallet()->flow().isLoading(), 15000);
        WalletScreen *screen = wallet();
        QCOMPARE(screen->balanceCard()->amount()->parts().integer, QStringLiteral("250"));
        QVERIFY(!screen->pendingCard());
        const TransactionsTable *table = screen->table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QStringList descriptions;
        // Column 1 holds the description. The texts are collected first so that the checks do not
        // depend on the order of the rows.
        for (int row = 0; row < table->rowCount(); ++row)
            descriptions.append(table->rowTexts(row).at(1));
        QVERIFY2(descriptions.contains(QStringLiteral("Welcome deposit")),
                 qPrintable(descriptions.join(QLatin1Char('|'))));
        QVERIFY(descriptions.contains(QStringLiteral("Refund for order ORV-100002")));
    }

    void unfinishedDepositIsOfferedAndCancelled() {
        // What the deposit screen does when a payment starts: ask the server, keep the answer.
        const test::SimReply started = _e2e.sim().api(
            "POST", QStringLiteral("/mobile/v1/wallet/deposit/initiate"),
            QJsonObject{{QStringLiteral("gateway_id"), 2}, {QStringLiteral("amount"), 10.0}},
            _token);
        QCOMPARE(started.status, 201);
        // The reply is written out as text and parsed again because fromJson takes the map that
        // the client's own parser yields, not a QJsonObject.
        const DepositInitResponse deposit = DepositInitResponse::fromJson(
            json::parse(QJsonDocument(started.json()).toJson(QJsonDocument::Compact)).toMap());
        QVERIFY(!deposit.request_uid.isEmpty());
        SessionManager::instance().savePendingDeposit(deposit.request_uid, deposit.toJson());

        launchOnWallet();
        QTRY_VERIFY_WITH_TIMEOUT(wallet() && !wallet()->flow().isLoading(), 15000);
        WalletScreen *screen = wallet();
        QVERIFY(screen->pendingCard());
        QCOMPARE(screen->pendingCard()->title(), QStringLiteral("Payment in progress"));

        screen->pendingCard()->cancelButton()->click();
        // The card goes some time after the click, so the saved uid and the panel's status are
        // read only once it has gone.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->pendingCard(), 15000);
        QVERIFY(!SessionManager::instance().getPendingDepositUid());
        // Asked of the panel itself: a client that only hid the card and forgot the uid would
        // still fail here.
        const test::SimReply status = _e2e.sim().api(
            "GET", QStringLiteral("/mobile/v1/wallet/deposit/status/") + deposit.request_uid, {},
            _token);
        QCOMPARE(status.json().value(QStringLiteral("status")).toString(),
                 QStringLiteral("cancelled"));
    }
};

QTEST_MAIN(TestWalletJourneys)
#include "tst_wallet_journeys.moc"
