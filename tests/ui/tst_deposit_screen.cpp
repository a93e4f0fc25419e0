/*
 * Runs the whole deposit screen against a scripted server: paying, resuming a stored deposit,
 * polling to an end or to the limit, cancelling and opening a checkout address. The session's
 * pending deposit decides where a screen starts, so tests store it before opening one; the
 * scripted replies and hand-fired ticks then move the flow on, and the tests read the outcome from
 * the screen's body, the flow state, the session and the server's request count. Replies arrive
 * through the event loop, so their effects are awaited, while those of a click or a tick itself
 * are checked at once.
 */
#include "app/route_table.h"
#include "context/orvo_app_state.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "deposit_script.h"
#include "manual_timer.h"
#include "platform/app_lifecycle.h"
#include "recording_url_launcher.h"
#include "screens/deposit/deposit_form.h"
#include "screens/deposit/deposit_screen.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "screens/deposit/panels/poll_exhausted_banner.h"
#include "screens/deposit/panels/terminal_result_card.h"
#include "scripted_server.h"
#include "ui_fixture.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"
#include "widgets/themed_dialog.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ManualTimer;
using orvo::test::ManualTimers;
using orvo::test::RecordingUrlLauncher;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;
using namespace orvo::test::deposit;

namespace {

// One gateway that accepts 10 to 500, so the 25 typed in the pay test is within its limits.
const QByteArray kGatewayList =
    "[{\"id\":2,\"name\":\"crypto\",\"display_name\":\"Crypto\",\"provider_type\":\"nowpayments\","
    "\"min_amount\":10,\"max_amount\":500}]";

// Finds the first visible button under root with this label, ignoring case, and returns null if
// there is none. Hidden buttons are passed over, as a label may also exist on a part of the screen
// not shown now.
TerminalButton *buttonLabelled(QWidget *root, const QString &label) {
    for (TerminalButton *button : root->findChildren<TerminalButton *>())
        if (button->isVisible() && button->text().compare(label, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

} // namespace

// The deposit screen's flow against a scripted server, with the poll timer driven by hand.
class DepositScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<OrvoAppState> _state;
    std::unique_ptr<ManualTimers> _timers;
    // Not owned: UrlLauncher keeps the object after init(), and this pointer is only for reading
    // the addresses it recorded.
    RecordingUrlLauncher *_launcher = nullptr;

    // Always stored under kUid, whatever the JSON holds, so a screen opened with kUid finds it and
    // one opened with another id does not.
    void storeDeposit(const QByteArray &json) {
        SessionManager::instance().savePendingDeposit(kUid, json::parse(json).toMap());
    }

    // Without an id the screen starts at the form. With one it resumes the stored deposit,
    // provided that the ids match.
    std::unique_ptr<DepositScreen> openScreen(std::optional<QString> requestedId = {}) {
        auto screen = std::make_unique<DepositScreen>(std::move(requestedId));
        screen->resize(420, 860);
        screen->show();
        return screen;
    }

    static ManualTimer *timerOf(DepositScreen &screen) { return screen.findChild<ManualTimer *>(); }

private Q_SLOTS:
    void initTestCase() { orvo::test::prepareWidgetTests(); }

    void init() {
        _server = std::make_unique<ScriptedServer>();
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        ApiClient::instance().setBaseUrl(_server->baseUrl());
        ApiClient::instance().setToken(QStringLiteral("token"));
        auto launcher = std::make_unique<RecordingUrlLauncher>();
        _launcher = launcher.get();
        UrlLauncher::install(std::move(launcher));
        // Created before any screen, so that the timer a screen gets is a ManualTimer and runs
        // only when fired.
        _timers = std::make_unique<ManualTimers>();
        _state = std::make_unique<OrvoAppState>();
        _state->initialize(registerRoutes);
        // Default replies for all tests; a test that needs another answer scripts the same path
        // again before the request is made.
        _server->on("GET", kGateways, ScriptedReply::json(200, kGatewayList));
        _server->on("GET", kStatus,
                    ScriptedReply::json(200, "{\"status\":\"pending\",\"is_terminal\":false}"));
    }

    void cleanup() {
        // The screens are locals of the test functions and are already gone here, so the state,
        // the timers and the server can be taken down beneath them.
        _state.reset();
        _timers.reset();
        _server.reset();
    }

    void payStartsPollingAndStoresTheDeposit() {
        _server->on("POST", kInitiate, ScriptedReply::json(200, kCryptoDeposit));
        auto screen = openScreen();
        // The form appears only after the gateway list has been answered, so the cards don't exist
        // before this wait ends.
        QTRY_COMPARE(screen->body(), DepositBody::Form);
        auto *form = qobject_cast<DepositForm *>(screen->bodyWidget());
        QVERIFY(form);
        QTest::mouseClick(form->gatewayCards().first(), Qt::LeftButton);
        // Selecting the card and typing the amount update the flow at once, without a server round
        // trip; the pay button then sends what the flow holds.
        QVERIFY(screen->flow().state().selectedGateway);
        QTest::keyClicks(form->amountInput()->field()->editor(), QStringLiteral("25"));
        QCOMPARE(screen->flow().state().amountText, QStringLiteral("25"));
        form->payButton()->click();
        QTRY_COMPARE(screen->body(), DepositBody::Instructions);
        QVERIFY(screen->flow().state().polling);
        // Stored as soon as the deposit has started, so that it can be resumed if the screen is
        // closed while payment is pending.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::optional(kUid));
        QVERIFY(timerOf(*screen)->isActive());
        QVERIFY(timerOf(*screen)->lastInterval == std::chrono::milliseconds(4000));
        QCOMPARE(_server->requestCount(kStatus), 0); // the first poll waits one interval
        // Other requests, such as the gateway list, are skipped. The typed text "25" must go out
        // as a number, along with the id of the chosen gateway, 2.
        for (const auto &request : _server->requests()) {
            if (request.path != kInitiate) continue;
            const JsonObject body = json::parse(request.body).toMap();
            QCOMPARE(body.value(QStringLiteral("gateway_id")).toInteger(), 2);
            QCOMPARE(body.value(QStringLiteral("amount")).toDouble(), 25.0);
        }
    }

    void pollingStopsOnAnEndStatus_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::newRow("terminal failure")
            << QByteArray("{\"status\":\"failed\",\"is_terminal\":true}")
            << QStringLiteral("Payment cancelled or failed");
        // This status ends polling although is_terminal is false, so the flag alone can't be the
        // condition for stopping.
        QTest::newRow("under review, not terminal")
            << QByteArray("{\"status\":\"under_review\",\"is_terminal\":false}")
            << QStringLiteral("Payment under review");
    }

    void pollingStopsOnAnEndStatus() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, title);
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        ManualTimer *timer = timerOf(*screen);
        // Resuming happens while the screen is being opened, so the timer already runs without any
        // wait.
        QVERIFY(timer->isActive());
        timer->fire();
        QTRY_COMPARE(_server->requestCount(kStatus), 1);
        // The first reply is still the pending one from init(). It is recorded, but the body stays
        // on the instructions and the stored deposit is kept.
        QTRY_VERIFY(screen->flow().state().lastStatus);
        QCOMPARE(screen->body(), DepositBody::Instructions);
        QVERIFY(SessionManager::instance().getPendingDepositUid());

        _server->on("GET", kStatus, ScriptedReply::json(200, reply));
        timer->fire();
        QTRY_COMPARE(screen->body(), DepositBody::Result);
        QVERIFY(!timer->isActive());
        QVERIFY(!screen->flow().state().polling);
        // An end status also clears the stored deposit, so a finished payment isn't resumed the
        // next time.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::nullopt);
        auto *card = qobject_cast<TerminalResultCard *>(screen->bodyWidget());
        QVERIFY(card);
        QCOMPARE(card->title(), title);
        // A tick after the end must not send anything: the count stays at two, one pending poll
        // and one that brought the end.
        timer->fire();
        QTest::qWait(50);
        QCOMPARE(_server->requestCount(kStatus), 2);
    }

    void theTickAfterTheLastPollEndsTheRunAndRetryRestarts() {
        // With no reply ever coming, only the ticks can move the counter, which shows that
        // attempts are counted when sent and not when answered.
        _server->on("GET", kStatus, ScriptedReply::never());
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        ManualTimer *timer = timerOf(*screen);
        for (int tick = 0; tick < DepositFlow::kMaxPolls; ++tick)
            timer->fire();
        // All 150 attempts are used up, yet the run is still open, so that the last poll has a
        // full interval to be answered. At 4000 ms each that makes 600 seconds, or 10 minutes.
        QCOMPARE(screen->flow().state().pollAttempts, 150);
        QVERIFY(screen->flow().state().polling);
        QVERIFY(!screen->flow().state().pollExhausted);
        // Tick 151 finds no attempts left and ends the run: it stops the timer and shows the
        // banner.
        timer->fire();
        QVERIFY(screen->flow().state().pollExhausted);
        QVERIFY(!screen->flow().state().polling);
        QVERIFY(!timer->isActive());
        auto *banner = screen->findChild<PollExhaustedBanner *>();
        QVERIFY(banner && banner->isVisible());

        // Retry starts a full new run with the counter at 0; the first attempt is counted at the
        // next tick, not by the click.
        banner->retryButton()->click();
        QCOMPARE(screen->flow().state().pollAttempts, 0);
        QVERIFY(screen->flow().state().polling);
        QVERIFY(!screen->flow().state().pollExhausted);
        QVERIFY(timer->isActive());
        // The banner is read again after its own button was clicked, so it has to be hidden on
        // retry and not deleted.
        QVERIFY(!banner->isVisible());
        timer->fire();
        QCOMPARE(screen->flow().state().pollAttempts, 1);
    }

    void returningToTheForegroundPollsAtOnce() {
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        AppLifecycle::instance().notifyResumed();
        QTRY_COMPARE(_server->requestCount(kStatus), 1);
        // The poll made on return comes on top of the timed ones and takes nothing from the 150
        // attempts.
        QCOMPARE(screen->flow().state().pollAttempts, 0);
    }

    void returningToTheForegroundWithoutPollingAsksNothing() {
        auto screen = openScreen();
        QTRY_COMPARE(screen->body(), DepositBody::Form);
        AppLifecycle::instance().notifyResumed();
        // Proving that no request is made needs a short wait, as one sent by mistake would reach
        // the server only through the event loop.
        QTest::qWait(50);
        QCOMPARE(_server->requestCount(kStatus), 0);
    }

    void continueWithTheStoredIdResumesWithoutANewStart() {
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        QCOMPARE(screen->body(), DepositBody::Instructions);
        QVERIFY(screen->flow().state().polling);
        QVERIFY(timerOf(*screen)->isActive());
        QTest::qWait(50);
        // Resuming relies on the stored data alone. A second initiate request would start another
        // deposit for the same payment.
        QCOMPARE(_server->requestCount(kInitiate), 0);
    }

    void continueWithAnotherIdShowsTheForm() {
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(QStringLiteral("someone-else"));
        QTRY_COMPARE(screen->body(), DepositBody::Form);
        QVERIFY(!screen->flow().state().deposit);
        QVERIFY(!timerOf(*screen)->isActive());
        // The stored deposit belongs to another id than the one asked for, so it is neither shown
        // nor removed, and can still be resumed under its own.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::optional(kUid));
    }

    void cancelAnsweredNoKeepsEverything() {
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        buttonLabelled(screen.get(), QStringLiteral("Cancel deposit"))->click();
        // The click has returned with the dialog still open, so the dialog must not block in a
        // nested event loop; otherwise the test would hang on the line above.
        auto *dialog = screen->findChild<ThemedDialog *>(QStringLiteral("cancelDepositDialog"));
        QVERIFY(dialog);
        buttonLabelled(dialog, QStringLiteral("No"))->click();
        QTest::qWait(50);
        QCOMPARE(screen->body(), DepositBody::Instructions);
        QVERIFY(screen->flow().state().polling);
        QVERIFY(timerOf(*screen)->isActive());
        // Answering No is purely local: the server hears nothing, and polling and the stored
        // deposit go on as before.
        QCOMPARE(_server->requestCount(kCancel), 0);
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::optional(kUid));
    }

    void cancelAnsweredYesWithTheServerGoneStillDropsTheDeposit() {
        storeDeposit(kCryptoDeposit);
        auto screen = openScreen(kUid);
        // The gateway list has to be in before the server goes, because the form shown after the
        // cancel depends on it.
        QTRY_VERIFY(!screen->flow().state().loadingGateways);
        _server.reset(); // nothing answers any more
        buttonLabelled(screen.get(), QStringLiteral("Cancel deposit"))->click();
        auto *dialog = screen->findChild<ThemedDialog *>(QStringLiteral("cancelDepositDialog"));
        buttonLabelled(dialog, QStringLiteral("Yes"))->click();
        QTRY_COMPARE(screen->body(), DepositBody::Form);
        // The deposit is dropped locally even though the cancel request can't succeed, so an
        // unreachable server doesn't hold the user on the old deposit.
        QCOMPARE(SessionManager::instance().getPendingDepositUid(), std::nullopt);
        QVERIFY(!screen->flow().state().polling);
        QVERIFY(!timerOf(*screen)->isActive());
        // The list loaded earlier is still there, so the form can be used without asking the
        // server again.
        QCOMPARE(screen->flow().state().gateways.size(), 1);
    }

    // Only http and https addresses are passed to the launcher; each other scheme listed here
    // leaves its record empty even after the button is pressed.
    void checkoutAddressOpensOnlyOnPressAndOnlyOnTheWeb_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://pay.test/dep-1" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("data") << "data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg=="
                              << false;
        QTest::newRow("http") << "http://pay.test/dep-1" << true;
        QTest::newRow("custom handler") << "tg://resolve?domain=pay" << false;
    }

    void checkoutAddressOpensOnlyOnPressAndOnlyOnTheWeb() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // The address goes into the JSON as it stands, so a row must not contain a quote or a
        // backslash. The hosted_checkout method is what brings up the checkout body instead of the
        // instructions.
        storeDeposit("{\"payment_url\":\"" + address.toUtf8() +
                     "\",\"provider_metadata\":{\"method\":\"hosted_checkout\"}}");
        auto screen = openScreen(kUid);
        QCOMPARE(screen->body(), DepositBody::Checkout);
        QTest::qWait(50);
        // Showing the checkout must not open the browser by itself; the wait gives an automatic
        // launch time to appear in the record.
        QVERIFY(_launcher->opened.isEmpty());
        buttonLabelled(screen.get(), QStringLiteral("Open in browser"))->click();
        // Compares the whole list, so an allowed address must have been opened exactly once and
        // unchanged.
        QCOMPARE(_launcher->opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>{});
    }
};

QTEST_MAIN(DepositScreenTest)
#include "tst_deposit_screen.moc"
