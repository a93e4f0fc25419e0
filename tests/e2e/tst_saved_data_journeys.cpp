/*
 * Checks that the data a user last saw survive a start without the server. One long journey
 * records what three screens show online, stops the panel, restarts the client and expects the
 * same lists with an offline notice. It then brings the panel back on the same port, retries, and
 * finally signs out. The snapshot store is installed before each launch and removed only after the
 * window is closed.
 */
#include "e2e_app.h"

#include "app/responsive_shell.h"
#include "context/router.h"
#include "data/repositories/saved_views.h"
#include "screens/home/home_screen.h"
#include "screens/orders/orders_flow.h"
#include "screens/orders/orders_screen.h"
#include "screens/wallet/wallet_flow.h"
#include "screens/wallet/wallet_screen.h"
#include "widgets/desktop_sidebar.h"
#include "widgets/saved_data_notice.h"
#include "widgets/terminal/terminal_button.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace orvo;

namespace {

QStringList referencesOf(const QList<OrderItem> &orders) {
    QStringList references;
    for (const OrderItem &order : orders)
        references << order.reference_id;
    return references;
}

// A movement without a description adds an empty string, so the list keeps its length and
// positions for the comparisons.
QStringList descriptionsOf(const QList<TransactionItem> &movements) {
    QStringList descriptions;
    for (const TransactionItem &movement : movements)
        descriptions << movement.description.value_or(QString());
    return descriptions;
}

} // namespace

// What the user last saw, kept across a start without the server: the real window against the
// stand-in panel, stopped and started again on the same address.
class TestSavedDataJourneys : public QObject {
    Q_OBJECT

    test::E2eApp _e2e;
    // Outlives each window, so a restarted client finds the snapshots of the one before.
    QTemporaryDir _saved;
    QString _token;

    // Looks the page up anew on each call, which matters in waits that begin before the page is
    // there.
    template <typename T> T *shown() { return _e2e.page<T>(); }

    void go(const QString &route) { _e2e.router().go(route); }

    // Waits for the offline mark because the client may still be trying to reach the server when
    // the saved data are already on screen.
    static void expectOffline(SavedDataNotice *notice) {
        QTRY_VERIFY_WITH_TIMEOUT(notice->isOffline(), 15000);
        QVERIFY(notice->isVisible());
        QVERIFY(notice->text().startsWith(QStringLiteral("Offline — showing saved data from ")));
        QVERIFY(notice->retryButton()->isVisible());
    }

private Q_SLOTS:
    void initTestCase() {
        QString error;
        QVERIFY2(_e2e.start(error), qPrintable(error));
    }

    void init() {
        _token = _e2e.freshDemoToken();
        QVERIFY(!_token.isEmpty());
        installSnapshotStore(std::make_unique<SnapshotStore>(_saved.path()));
    }

    void cleanup() {
        // The window goes first, so no screen is left that could still ask for the store.
        _e2e.close();
        installSnapshotStore(nullptr);
    }

    void savedDataCarryAStartWithoutTheServer() {
        _e2e.storeSession(_token, QStringLiteral("demo"));
        // The path depends on the server's address and the user, so the panel must later return on
        // the same address for this snapshot to belong to it.
        const QString file =
            snapshotStore()->filePath(_e2e.sim().baseUrl(), QStringLiteral("demo"));

        // A first session with the server: each screen saves what it showed.
        _e2e.launch();
        QTRY_VERIFY_WITH_TIMEOUT(shown<HomeScreen>() && !shown<HomeScreen>()->isLoading(), 15000);
        const QStringList recent = referencesOf(shown<HomeScreen>()->orders());
        // Two empty lists would compare equal after the restart and prove nothing.
        QVERIFY(!recent.isEmpty());
        go(QStringLiteral("/orders"));
        QTRY_VERIFY_WITH_TIMEOUT(
            shown<OrdersScreen>() && !shown<OrdersScreen>()->flow().isLoading(), 15000);
        const QStringList orders = referencesOf(shown<OrdersScreen>()->flow().orders());
        go(QStringLiteral("/wallet"));
        QTRY_VERIFY_WITH_TIMEOUT(
            shown<WalletScreen>() && !shown<WalletScreen>()->flow().isLoading(), 15000);
        const QStringList movements = descriptionsOf(shown<WalletScreen>()->flow().transactions());
        // Checked while the first session is still open: saving happens as the screens load, not
        // on closing.
        QVERIFY(QFile::exists(file));
        _e2e.close();

        // The next start finds no server: the saved data show, marked offline.
        const QString port = QString::number(QUrl(_e2e.sim().baseUrl()).port());
        _e2e.sim().stop();
        _e2e.restart();
        HomeScreen *home = shown<HomeScreen>();
        QVERIFY(home);
        // No wait here: the saved copy must already be showing when restart() returns.
        QVERIFY(!home->isLoading());
        QCOMPARE(referencesOf(home->orders()), recent);
        expectOffline(home->savedNotice());

        go(QStringLiteral("/orders"));
        OrdersScreen *ordersScreen = shown<OrdersScreen>();
        QCOMPARE(referencesOf(ordersScreen->flow().orders()), orders);
        expectOffline(ordersScreen->savedNotice());

        go(QStringLiteral("/wallet"));
        WalletScreen *wallet = shown<WalletScreen>();
        QCOMPARE(descriptionsOf(wallet->flow().transactions()), movements);
        QVERIFY(wallet->balanceCard());
        expectOffline(wallet->savedNotice());

        // The server is back: Retry brings the live data and the notice goes.
        QString error;
        // With its old port the panel has the address the client still holds, so Retry needs no
        // new setup.
        QVERIFY2(_e2e.sim().start(_e2e.filePath(QStringLiteral("sim.db")), false, error,
                                  {QStringLiteral("--port"), port}),
                 qPrintable(error));
        wallet->savedNotice()->retryButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!wallet->savedNotice()->isVisible(), 15000);
        // A hidden notice alone would not do; the flow must also have let go of its saved copy.
        QCOMPARE(wallet->flow().saved().state(), SavedCopy::State::None);
        QCOMPARE(descriptionsOf(wallet->flow().transactions()), movements);

        go(QStringLiteral("/home"));
        // Fetched again, since the earlier pointer belongs to a page that the navigation may have
        // replaced.
        home = shown<HomeScreen>();
        QTRY_VERIFY_WITH_TIMEOUT(!home->savedNotice()->isVisible(), 15000);
        QCOMPARE(home->saved().state(), SavedCopy::State::None);

        // Signing out takes the saved data with the session.
        Q_EMIT _e2e.app()->shell()->sidebar()->logoutRequested();
        QTRY_COMPARE_WITH_TIMEOUT(_e2e.location(), QStringLiteral("/login"), 15000);
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestSavedDataJourneys)
#include "tst_saved_data_journeys.moc"
