/*
 * Checks the tray's menu, the decision between staying in the tray and quitting, and the real
 * window acting on it. Most tests drive an OrderWatch and BalanceSightings directly and read the
 * result from TrayWatch, either as items or as a QMenu filled by fillTrayMenu() and refilled on
 * its changed signal. The window tests drop that state and build a whole OrvoApp instead, finding
 * the menu among the top-level widgets. Several switches are shared by the whole process, so
 * cleanup() puts them back after each test.
 */
#include "app/orvo_app.h"
#include "app/tray_presence.h"
#include "context/order_watch.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "context/tray_watch.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/api/balance_sightings.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "fake_order_source.h"
#include "screens/profile/notifications_card.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/terminal/terminal_switch.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::watchedOrder;

// Lets the enum be used as a test data column. The macro has to stand at global scope, outside the
// namespaces.
Q_DECLARE_METATYPE(orvo::TrayWatch::CloseAction)

namespace {

using Entry = TrayWatch::Entry;
using CloseAction = TrayWatch::CloseAction;

// Folds text and clickability into one string, "> Quit" against "Open orders: 0", so that a single
// list comparison covers both.
QStringList texts(const QList<TrayWatch::Item> &items) {
    QStringList result;
    for (const TrayWatch::Item &item : items)
        result.append((item.actionable ? QStringLiteral("> ") : QString()) + item.text);
    return result;
}

// Leaves the separators out, so that an index here matches the index in TrayWatch::items().
QList<QAction *> entries(const QMenu &menu) {
    QList<QAction *> result;
    for (QAction *action : menu.actions())
        if (!action->isSeparator()) result.append(action);
    return result;
}

// The entry of the tray's menu with `text`, as the user would pick it.
QAction *trayEntry(const QString &text) {
    // The window offers no handle on the tray's menu, but a QMenu is a window of its own and so is
    // listed among the top-level widgets even while hidden. Returns null when no menu holds the
    // text.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *menu = qobject_cast<QMenu *>(widget))
            for (QAction *action : entries(*menu))
                if (action->text() == text) return action;
    return nullptr;
}

} // namespace

// The tray's menu and the choice made when the window closes, read from the order watch of a
// signed-in account, the balance the server last reported and the notifications settings.
class TrayWatchTest : public QObject {
    Q_OBJECT

    std::unique_ptr<OrvoAppState> _state;
    // Built on a reference to *_state, so it has to be reset before the state is.
    std::unique_ptr<TrayWatch> _tray;

    OrderWatch &watch() { return _state->orderWatch(); }

    // Learns orders 1 to count as pending plus a completed order 100, which must never be counted.
    // With count 3 the watch gets four orders and the menu says 3; with count 0 it still gets the
    // completed one.
    void openOrders(int count) {
        QList<OrderItem> orders;
        for (int id = 1; id <= count; ++id)
            orders.append(watchedOrder(id, QStringLiteral("pending")));
        orders.append(watchedOrder(100, QStringLiteral("completed"), QStringLiteral("CODE")));
        watch().learn(orders);
    }

    void keepInTray(bool on, bool notify = true) {
        // The settings are changed on a copy and set back whole, so the fields not named here keep
        // their values.
        WatchSettings settings = watch().settings();
        settings.keepInTray = on;
        settings.notify = notify;
        watch().setSettings(settings);
    }

    // The whole window of a signed-in account with an order open and staying in the tray chosen,
    // on a desktop with a tray.
    std::unique_ptr<OrvoApp> appWatchingInTheTray(test::ScriptedServer &server) {
        // The app brings its own state, so the fixture's tray and state go first, the tray before
        // the state it refers to.
        _tray.reset();
        _state.reset();
        // The session has to exist before the app is built, so that the app starts signed in.
        test::startSessionOn(server);
        // Replaces the desktop's answer, so the result does not depend on the machine running the
        // test.
        TrayPresence::setAvailability([] { return true; });
        auto app = std::make_unique<OrvoApp>();
        OrderWatch &watch = app->state().orderWatch();
        // Notifications are left at their default, which is on; staying in the tray needs them
        // too.
        WatchSettings settings = watch.settings();
        settings.keepInTray = true;
        watch.setSettings(settings);
        watch.learn({watchedOrder(1, QStringLiteral("pending"))});
        app->show();
        return app;
    }

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        SessionManager::instance().setDecimalPlaces(2);
        _state = std::make_unique<OrvoAppState>();
        // The account is set before the tray watch is built, so the watch starts out on a
        // signed-in account.
        watch().setAccount(QStringLiteral("account-a"));
        _tray = std::make_unique<TrayWatch>(*_state);
    }

    void cleanup() {
        test::await(LocaleManager::instance().setLocale(QStringLiteral("en")));
        // The tray watch goes before the state it was built on.
        _tray.reset();
        _state.reset();
        // An empty function removes the stub that a window test may have installed.
        TrayPresence::setAvailability({});
        // Hiding the window into the tray turns this application-wide flag off, and a test can end
        // in that condition. True is Qt's default.
        QApplication::setQuitOnLastWindowClosed(true);
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
    }

    void menuEntries_data() {
        QTest::addColumn<int>("open");
        QTest::addColumn<bool>("balanceSeen");
        QTest::addColumn<QStringList>("expected");
        const QString show = QStringLiteral("> Open Orvo Client");
        const QString quit = QStringLiteral("> Quit");
        // Two decimals come from setDecimalPlaces(2) in init(); the reported currency code follows
        // the amount.
        const QString balance = QStringLiteral("Balance: $1234.50 EUR");
        QTest::newRow("nothing open, no balance yet")
            << 0 << false << QStringList{QStringLiteral("Open orders: 0"), show, quit};
        QTest::newRow("one open, no balance yet")
            << 1 << false << QStringList{QStringLiteral("Open orders: 1"), show, quit};
        QTest::newRow("nothing open, balance seen")
            << 0 << true << QStringList{balance, QStringLiteral("Open orders: 0"), show, quit};
        QTest::newRow("one open, balance seen")
            << 1 << true << QStringList{balance, QStringLiteral("Open orders: 1"), show, quit};
        QTest::newRow("several open, balance seen")
            << 3 << true << QStringList{balance, QStringLiteral("Open orders: 3"), show, quit};
    }

    void menuEntries() {
        QFETCH(int, open);
        QFETCH(bool, balanceSeen);
        QFETCH(QStringList, expected);
        openOrders(open);
        // Without a report the balance line is missing altogether, not shown as zero.
        if (balanceSeen) BalanceSightings::instance().report(1234.5, QStringLiteral("EUR"));
        QCOMPARE(texts(_tray->items()), expected);

        // The same expectation is checked a second time on a real menu, since fillTrayMenu() has
        // to carry over both text and state.
        QMenu menu;
        fillTrayMenu(menu, *_tray);
        const QList<QAction *> actions = entries(menu);
        QCOMPARE(actions.size(), expected.size());
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions[i]->isEnabled(), expected[i].startsWith(QStringLiteral("> ")));
            // A bool used as a repeat count gives the prefix once for an enabled entry and not at
            // all for a disabled one.
            QCOMPARE(QStringLiteral("> ").repeated(actions[i]->isEnabled()) + actions[i]->text(),
                     expected[i]);
        }
    }

    // Staying in the tray needs the notifications on as well: without them nothing is watched.
    void closeAction_data() {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<int>("open");
        QTest::addColumn<CloseAction>("expected");
        // Runs through the 16 combinations of the four conditions. Just one of them, switch on,
        // notifying, tray present and 2 orders open, expects KeepInTray; changing a single
        // condition leads to Quit.
        for (const bool keep : {false, true})
            for (const bool notify : {false, true})
                for (const bool tray : {false, true})
                    for (const int open : {0, 2}) {
                        const QByteArray name = QByteArray(keep ? "switch on" : "switch off") +
                                                (notify ? ", notifying" : ", notifications off") +
                                                (tray ? ", tray" : ", no tray") +
                                                (open ? ", orders open" : ", nothing open");
                        const bool toTray = keep && notify && tray && open > 0;
                        QTest::newRow(name.constData())
                            << keep << notify << tray << open
                            << (toTray ? CloseAction::KeepInTray : CloseAction::Quit);
                    }
    }

    void closeAction() {
        QFETCH(bool, keep);
        QFETCH(bool, notify);
        QFETCH(bool, trayAvailable);
        QFETCH(int, open);
        QFETCH(CloseAction, expected);
        keepInTray(keep, notify);
        openOrders(open);
        // Availability is passed in as an argument, so this test needs neither a TrayPresence nor
        // a real tray.
        QCOMPARE(_tray->closeAction(trayAvailable), expected);
    }

    void signingOutEndsTheStayInTheTray() {
        keepInTray(true);
        openOrders(1);
        // Establishes that the stay was in force, so that the Quit below can come only from the
        // sign-out.
        QCOMPARE(_tray->closeAction(true), CloseAction::KeepInTray);
        watch().setAccount(std::nullopt);
        QCOMPARE(_tray->closeAction(true), CloseAction::Quit);
    }

    // Once the session is gone the menu says so, whether or not orders were open, and shows
    // nothing of the account any more.
    void theMenuSaysWhenTheSessionEnded_data() {
        QTest::addColumn<int>("open");
        QTest::newRow("orders open") << 1;
        QTest::newRow("nothing open") << 0;
    }

    void theMenuSaysWhenTheSessionEnded() {
        QFETCH(int, open);
        openOrders(open);
        BalanceSightings::instance().report(5, QStringLiteral("USD"));
        QMenu menu;
        fillTrayMenu(menu, *_tray);
        // The menu is the context object, so the connection ends with it and the lambda cannot run
        // on a destroyed menu, although _tray lives on until cleanup().
        connect(_tray.get(), &TrayWatch::changed, &menu, [&] { fillTrayMenu(menu, *_tray); });
        watch().setAccount(std::nullopt);
        const QStringList expected{QStringLiteral("Signed out: sign in to keep watching"),
                                   QStringLiteral("> Open Orvo Client"), QStringLiteral("> Quit")};
        // The exact list also shows that the balance of 5 and the order count are gone.
        QCOMPARE(texts(_tray->items()), expected);
        QStringList shown;
        // Reads the menu as well as the items: it can match only if signing out emitted changed
        // and the menu was refilled.
        for (QAction *action : entries(menu))
            shown.append(QStringLiteral("> ").repeated(action->isEnabled()) + action->text());
        QCOMPARE(shown, expected);
    }

    void aBalanceIsShownOnlyToItsAccount() {
        BalanceSightings::instance().report(5, QStringLiteral("USD"));
        watch().setAccount(QStringLiteral("account-b"));
        // The balance line would come first, so an order count in first place means that the
        // balance reported for account-a is hidden from account-b.
        QCOMPARE(_tray->items().first().entry, Entry::OpenOrders);
        watch().setAccount(QStringLiteral("account-a"));
        // Coming back shows the amount again without a new report, so a sighting is kept for its
        // account and not erased by the switch.
        QCOMPARE(_tray->items().first().text, QStringLiteral("Balance: $5.00 USD"));
    }

    void theMenuFollowsTheCountTheBalanceAndTheLanguage() {
        QMenu menu;
        fillTrayMenu(menu, *_tray);
        // From here on the menu is refilled only through this signal, so each check below also
        // proves that the change was announced.
        connect(_tray.get(), &TrayWatch::changed, &menu, [&] { fillTrayMenu(menu, *_tray); });

        openOrders(2);
        QCOMPARE(entries(menu).first()->text(), QStringLiteral("Open orders: 2"));
        // The list names order 1 alone, and order 2 still counts as open: learning updates the
        // orders it is given and does not close those left out. The count goes from 2 to 1.
        watch().learn({watchedOrder(1, QStringLiteral("completed"), QStringLiteral("A"))});
        QCOMPARE(entries(menu).first()->text(), QStringLiteral("Open orders: 1"));
        BalanceSightings::instance().report(7, QStringLiteral("USD"));
        // The balance is placed ahead of the order count, so the first entry changes its meaning
        // here.
        QCOMPARE(entries(menu).first()->text(), QStringLiteral("Balance: $7.00 USD"));

        test::await(LocaleManager::instance().setLocale(QStringLiteral("de")));
        // The shared locale has already changed; this is the step that makes the state take up the
        // new strings.
        _state->updateStrings();
        QStringList shown;
        for (QAction *action : entries(menu))
            shown.append(action->text());
        QCOMPARE(shown, (QStringList{"Guthaben: $7.00 USD", "Offene Aufträge: 1",
                                     "Orvo Client öffnen", "Beenden"}));
    }

    void openAndQuitReachTheirSeams() {
        QMenu menu;
        fillTrayMenu(menu, *_tray);
        QSignalSpy shown(_tray.get(), &TrayWatch::showRequested);
        QSignalSpy quit(_tray.get(), &TrayWatch::quitRequested);
        const QList<QAction *> actions = entries(menu);

        // With no balance reported the entries are count, open and quit, at indexes 0, 1 and 2.
        // The count is for reading only and must reach neither signal.
        actions[0]->trigger();
        QCOMPARE(shown.count() + quit.count(), 0);
        actions[1]->trigger();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(quit.count(), 0);
        actions[2]->trigger();
        QCOMPARE(shown.count(), 1);
        QCOMPARE(quit.count(), 1);
    }

    void theWindowComesBackFromTheMenu() {
        QWidget window;
        TrayPresence presence(*_tray, window);
        // No order is open, so closing is not held back here. The Show entry must still bring up
        // the window, which was never shown.
        QVERIFY(!presence.keepOnClose());
        _tray->trigger(Entry::Show);
        QVERIFY(window.isVisible());
    }

    // Closing hides the window into the tray and keeps the client running without it; the menu
    // brings it back, which makes closing the last window quit again, and Quit ends the client.
    void theClosedWindowWaitsInTheTray() {
        test::ScriptedServer server;
        const std::unique_ptr<OrvoApp> app = appWatchingInTheTray(server);
        // QWidget::close() returns false when the close event is refused, which is how the window
        // stays alive while it is hidden.
        QVERIFY(!app->close());
        QVERIFY(!app->isVisible());
        // With the flag left on, Qt could end the client as soon as another window, such as a
        // dialog, closed while this one was hidden.
        QVERIFY(!QApplication::quitOnLastWindowClosed());

        QAction *show = trayEntry(QStringLiteral("Open Orvo Client"));
        QVERIFY(show);
        show->trigger();
        QVERIFY(app->isVisible());
        QVERIFY(QApplication::quitOnLastWindowClosed());

        // Closed a second time, to show that coming back from the tray leaves the hiding in
        // working order, and that Quit works from the hidden state.
        QVERIFY(!app->close());
        QVERIFY(!app->isVisible());
        QAction *quit = trayEntry(QStringLiteral("Quit"));
        QVERIFY(quit);
        // Queued so that it fires inside exec() below; a quit requested before the event loop runs
        // would have no effect.
        QTimer::singleShot(0, quit, &QAction::trigger);
        // Only a guard against a Quit that never arrives, so the test fails instead of hanging.
        QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
        // Quit ends the loop with 0, whereas the guard timer ends it with 1, so the code tells the
        // two apart.
        QCOMPARE(QApplication::exec(), 0);
    }

    // The server ended the session while the window was away: the menu says so, and the window
    // comes back on sign-in.
    void aSessionEndedInTheTrayLeadsToSignIn() {
        test::ScriptedServer server;
        const std::unique_ptr<OrvoApp> app = appWatchingInTheTray(server);
        // Confirms the signed-in starting point, so that the move to /login below is a real
        // change.
        QCOMPARE(app->state().router().location(), QStringLiteral("/home"));
        QVERIFY(!app->close());
        QVERIFY(trayEntry(QStringLiteral("Open orders: 1")));

        // Emitted by hand in place of a refused request. The menu text is checked straight after
        // it without waiting, while the route may take a few turns of the event loop.
        Q_EMIT ApiClient::instance().onUnauthorized();
        QVERIFY(trayEntry(QStringLiteral("Signed out: sign in to keep watching")));
        QTRY_COMPARE(app->state().router().location(), QStringLiteral("/login"));
        // The change of route must not pull the window out of the tray by itself; the user does
        // that through the menu.
        QVERIFY(!app->isVisible());
        trayEntry(QStringLiteral("Open Orvo Client"))->trigger();
        QVERIFY(app->isVisible());
        QCOMPARE(app->state().router().location(), QStringLiteral("/login"));
    }

    void withoutATrayTheWindowClosesAsBefore() {
        _tray.reset();
        _state.reset();
        // The app starts without a server or a token here, and the account is set by hand on its
        // order watch instead.
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        OrvoApp app;
        OrderWatch &watch = app.state().orderWatch();
        watch.setAccount(QStringLiteral("account-a"));
        WatchSettings settings = watch.settings();
        settings.keepInTray = true;
        watch.setSettings(settings);
        // An account, an open order and the switch are all in place, so the missing tray is the
        // one reason left for the window to close.
        watch.learn({watchedOrder(1, QStringLiteral("pending"))});
        app.show();

        // Accepted this time, and the quit flag below stays on, so closing the last window ends
        // the client as usual.
        QVERIFY(app.close());
        QVERIFY(!app.isVisible());
        QVERIFY(QApplication::quitOnLastWindowClosed());
    }

    void theCardKeepsTheTraySwitch() {
        auto card = std::make_unique<NotificationsCard>(watch());
        card->resize(400, card->sizeHint().height());
        card->show();
        // Staying in the tray is off until the user asks for it.
        QVERIFY(!card->traySwitch()->isChecked());
        QTest::mouseClick(card->traySwitch(), Qt::LeftButton);
        QVERIFY(watch().settings().keepInTray);
        // Turning on the tray switch must leave the notifications on, since closeAction() needs
        // both.
        QVERIFY(watch().settings().notify);

        // Taken down from user to owner: the card and the tray watch refer to the state. The
        // stores from init() stay installed, so the new state can get the switch only from what
        // was saved.
        card.reset();
        _tray.reset();
        _state.reset();
        _state = std::make_unique<OrvoAppState>();
        card = std::make_unique<NotificationsCard>(watch());
        QVERIFY(card->traySwitch()->isChecked());
        QVERIFY(card->notifySwitch()->isChecked());
    }
};

QTEST_MAIN(TrayWatchTest)
#include "tst_tray_watch.moc"
