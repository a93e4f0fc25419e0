#include "coro_wait.h"
#include "panel_sim.h"
#include "ui_fixture.h"

#include "app/orvo_app.h"
#include "app/orvo_app_state.h"
#include "app/router.h"
#include "app/startup.h"
#include "data/api/api_client.h"
#include "data/models/wallet.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/wallet/pending_deposit_card.h"
#include "screens/wallet/transactions_table.h"
#include "screens/wallet/wallet_screen.h"
#include "widgets/gradient_balance_card.h"
#include "widgets/terminal/terminal_big_num.h"
#include "widgets/terminal/terminal_button.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;

// The wallet against the real stand-in panel: what the demo account holds, and a deposit left
// unfinished by the deposit screen.
class TestWalletJourneys : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    test::PanelSim _sim;
    QString _token;
    std::unique_ptr<OrvoApp> _app;

    void launchOnWallet() {
        SessionManager::instance().saveServerUrl(_sim.baseUrl());
        test::await(SessionManager::instance().saveSession(_token, QStringLiteral("demo")));
        LocaleManager::instance().init();
        test::await(restoreSession());
        _app = std::make_unique<OrvoApp>();
        _app->resize(1280, 800);
        _app->show();
        _app->state().router().go(QStringLiteral("/wallet"));
    }

    WalletScreen *wallet() { return _app->findChild<WalletScreen *>(); }

private Q_SLOTS:
    void initTestCase() {
        test::prepareWidgetTests();
        QString error;
        QVERIFY2(_sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error),
                 qPrintable(error));
    }

    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        _sim.control(QStringLiteral("/reset"));
        _token = _sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
        QVERIFY(!_token.isEmpty());
    }

    void cleanup() {
        _app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void walletShowsBalanceAndMovements() {
        launchOnWallet();
        QTRY_VERIFY_WITH_TIMEOUT(wallet() && !wallet()->isLoading(), 15000);
        WalletScreen *screen = wallet();
        QCOMPARE(screen->balanceCard()->amount()->parts().integer, QStringLiteral("250"));
        QVERIFY(!screen->pendingCard());
        const TransactionsTable *table = screen->table();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 5);
        QStringList descriptions;
        for (int row = 0; row < table->rowCount(); ++row)
            descriptions.append(table->rowTexts(row).at(1));
        QVERIFY2(descriptions.contains(QStringLiteral("Welcome deposit")),
                 qPrintable(descriptions.join(QLatin1Char('|'))));
        QVERIFY(descriptions.contains(QStringLiteral("Refund for order ORV-100002")));
    }

    void unfinishedDepositIsOfferedAndCancelled() {
        // What the deposit screen does when a payment starts: ask the server, keep the answer.
        const test::SimReply started = _sim.api(
            "POST", QStringLiteral("/mobile/v1/wallet/deposit/initiate"),
            QJsonObject{{QStringLiteral("gateway_id"), 2}, {QStringLiteral("amount"), 10.0}},
            _token);
        QCOMPARE(started.status, 201);
        const DepositInitResponse deposit = DepositInitResponse::fromJson(
            json::parse(QJsonDocument(started.json()).toJson(QJsonDocument::Compact)).toMap());
        QVERIFY(!deposit.request_uid.isEmpty());
        SessionManager::instance().savePendingDeposit(deposit.request_uid, deposit.toJson());

        launchOnWallet();
        QTRY_VERIFY_WITH_TIMEOUT(wallet() && !wallet()->isLoading(), 15000);
        WalletScreen *screen = wallet();
        QVERIFY(screen->pendingCard());
        QCOMPARE(screen->pendingCard()->title(), QStringLiteral("Payment in progress"));

        screen->pendingCard()->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->pendingCard(), 15000);
        QVERIFY(!SessionManager::instance().getPendingDepositUid());
        const test::SimReply status = _sim.api(
            "GET", QStringLiteral("/mobile/v1/wallet/deposit/status/") + deposit.request_uid, {},
            _token);
        QCOMPARE(status.json().value(QStringLiteral("status")).toString(),
                 QStringLiteral("cancelled"));
    }
};

QTEST_MAIN(TestWalletJourneys)
#include "tst_wallet_journeys.moc"
