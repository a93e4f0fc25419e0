#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "deposit_script.h"
#include "manual_timer.h"
#include "recording_notifier.h"
#include "screens/deposit/deposit_screen.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ManualTimer;
using orvo::test::ManualTimers;
using orvo::test::RecordingNotifier;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;
using namespace orvo::test::deposit;

// A deposit followed in the background tells the desktop how it ended, in the window's language
// and with the result card's title; the user looking at the window gets no second message.
class DepositNotificationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    std::unique_ptr<ManualTimers> _timers;
    // Not owned: DesktopNotifier holds the object, and each init() points this at the one it has
    // just installed.
    RecordingNotifier *_notifier = nullptr;

    // The deposit screen resuming a stored deposit, its window shown and active (or, when
    // `elsewhere`, another window of the desktop taking the focus).
    std::unique_ptr<DepositScreen> openScreen(QWidget &other, bool elsewhere) {
        // Stored before the screen is built, because a screen given kUid resumes what the session
        // holds under that id.
        SessionManager::instance().savePendingDeposit(kUid, json::parse(kCryptoDeposit).toMap());
        auto screen = std::make_unique<DepositScreen>(kUid);
        screen->resize(420, 860);
        screen->show();
        // An empty result means the window was not shown or activated in time, so callers check
        // the pointer before using the screen.
        if (!QTest::qWaitForWindowExposed(screen.get())) return {};
        screen->activateWindow();
        if (elsewhere) {
            other.show();
            other.activateWindow();
            // The focus must really have moved before a poll is fired, since the active window
            // decides between a notification and silence.
            if (!QTest::qWaitForWindowActive(&other)) return {};
        } else if (!QTest::qWaitForWindowActive(screen.get())) {
            return {};
        }
        return screen;
    }

    int polls() const { return _server->requestCount(kStatus); }

    void pollWith(DepositScreen &screen, const QByteArray &reply) {
        // The reply is scripted and the count taken before the tick, so the request that follows
        // is sure to meet this reply and to be seen as new.
        _server->on("GET", kStatus, ScriptedReply::json(200, reply));
        const int before = polls();
        screen.findChild<ManualTimer *>()->fire();
        // Switching windows may also count as coming back to the foreground, which polls once more.
        QTRY_VERIFY(polls() > before);
        // A request counted by the server has not yet been answered on the screen. On a fresh
        // screen lastStatus is empty until the first reply is handled, so this waits for that
        // reply.
        QTRY_VERIFY(screen.flow().state().lastStatus);
        // Let that extra poll, if any, be answered before the caller counts again.
        QTest::qWait(200);
    }

private Q_SLOTS:
    void initTestCase() { orvo::test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        ApiClient::instance().setBaseUrl(_server->baseUrl());
        ApiClient::instance().setToken(QStringLiteral("token"));
        auto notifier = std::make_unique<RecordingNotifier>();
        // Taken before the move, which leaves the unique_ptr empty.
        _notifier = notifier.get();
        DesktopNotifier::install(std::move(notifier));
        // In place before any screen is made, so that the timer found among the screen's children
        // is a ManualTimer and polls come only when a test fires it.
        _timers = std::make_unique<ManualTimers>();
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        _server->on("GET", QStringLiteral("/mobile/v1/wallet/gateways"),
                    ScriptedReply::json(200, "[]"));
    }

    void cleanup() {
        // The locale outlives a test. The active-window test sets none of its own, so a German or
        // French row must not leak into it.
        test::await(LocaleManager::instance().setLocale(QStringLiteral("en")));
        _state.reset();
        _timers.reset();
        _server.reset();
    }

    void anEndReachedInTheBackgroundIsNotified_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        // The body joins the display status and the credited amount with a line break: 12.5 and
        // USD give "$12.50 USD" as the second line.
        QTest::newRow("completed")
            << "en"
            << QByteArray("{\"status\":\"completed\",\"status_display\":\"Completed\","
                          "\"amount_credited\":12.5,\"currency_requested\":\"USD\","
                          "\"is_terminal\":true}")
            << "Payment completed"
            << "Completed\n$12.50 USD";
        // An end for the user although is_terminal is false. With neither a display status nor an
        // amount in the reply, the body stays empty.
        QTest::newRow("under review")
            << "en" << QByteArray("{\"status\":\"under_review\",\"is_terminal\":false}")
            << "Payment under review"
            << "";
        QTest::newRow("expired") << "en"
                                 << QByteArray("{\"status\":\"expired\",\"status_display\":"
                                               "\"Expired\",\"is_terminal\":true}")
                                 << "Payment time expired"
                                 << "Expired";
        QTest::newRow("cancelled")
            << "en" << QByteArray("{\"status\":\"cancelled\",\"is_terminal\":true}")
            << "Payment cancelled"
            << "";
        QTest::newRow("failed") << "en"
                                << QByteArray("{\"status\":\"failed\",\"is_terminal\":true}")
                                << "Payment cancelled or failed"
                                << "";
        // The same status as the English "expired" row, so only the locale can account for the
        // different title.
        QTest::newRow("expired, German")
            << "de" << QByteArray("{\"status\":\"expired\",\"is_terminal\":true}")
            << "Zahlungsfrist abgelaufen"
            << "";
        QTest::newRow("completed, French")
            << "fr" << QByteArray("{\"status\":\"completed\",\"is_terminal\":true}")
            << "Paiement effectué"
            << "";
    }
    void anEndReachedInTheBackgroundIsNotified() {
        QFETCH(QString, locale);
        QFETCH(QByteArray, reply);
        test::await(LocaleManager::instance().setLocale(locale));
        // The app state was initialized in init(), before this row's locale was set, so its
        // strings are refreshed before the screen is built.
        _state->updateStrings();
        QWidget other;
        auto screen = openScreen(other, true);
        QVERIFY(screen);

        pollWith(*screen, kPending);
        QCOMPARE(_notifier->shown.size(), 0); // still going: nothing to tell

        // Two ticks in flight both bring the end; the second is no news.
        _server->on("GET", kStatus, ScriptedReply::json(200, reply));
        // Both ticks are fired before the event loop runs again, so the second request leaves
        // before the first reply is handled. The count must therefore rise by exactly two.
        const int before = polls();
        screen->findChild<ManualTimer *>()->fire();
        screen->findChild<ManualTimer *>()->fire();
        QTRY_COMPARE(polls(), before + 2);
        QTRY_COMPARE(_notifier->shown.size(), 1);
        QTEST(_notifier->shown.first().first, "title");
        QTEST(_notifier->shown.first().second, "body");
        // The first reply may already have produced the notification; this leaves time for the
        // second to be handled before the count is checked again.
        QTest::qWait(100);
        QCOMPARE(_notifier->shown.size(), 1);
    }

    void nothingIsNotifiedWhileTheWindowIsActive() {
        QWidget other;
        auto screen = openScreen(other, false);
        QVERIFY(screen);
        pollWith(*screen, "{\"status\":\"completed\",\"is_terminal\":true}");
        // Polling ends only once the completed status has been handled, so the empty list below
        // shows silence and not a reply still on its way.
        QTRY_VERIFY(!screen->flow().state().polling);
        QCOMPARE(_notifier->shown.size(), 0);
    }
};

QTEST_MAIN(DepositNotificationsTest)
#include "tst_deposit_notifications.moc"
