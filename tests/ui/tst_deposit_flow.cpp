/*
 * Takes a deposit through gateway loading, start, polling, receipt upload and cancel. After the
 * steps it compares the flow's state, the body chooseBody derives from that state, the number of
 * requests per path and the uid held by SessionManager. That singleton is shared by test and flow,
 * so a stored deposit outlives the flow object and has to be in place before a flow that should
 * resume it starts. Replies need the event loop, hence the QTRY waits, while timed polls come only
 * from ManualTimer::fire().
 */
#include "data/repositories/session_manager.h"
#include "deposit_script.h"
#include "manual_timer.h"
#include "platform/app_lifecycle.h"
#include "screens/deposit/deposit_body.h"
#include "screens/deposit/deposit_flow.h"
#include "screens/deposit/instructions/receipt_file.h"
#include "scripted_server.h"
#include "ui_fixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orvo;
using orvo::test::ManualTimer;
using orvo::test::ManualTimers;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;
using namespace orvo::test::deposit;

namespace {

// Tests pick gateways by position: index 0 has id 2 and limits of 10 to 500, index 1 has neither
// limits nor a display name.
const QByteArray kGatewayList =
    "[{\"id\":2,\"name\":\"crypto\",\"display_name\":\"Crypto\",\"provider_type\":\"nowpayments\","
    "\"min_amount\":10,\"max_amount\":500},"
    "{\"id\":3,\"name\":\"free\",\"provider_type\":\"stripe\"}]";
// The upload tests store this one, since their deposit has to be a manual payment.
const QByteArray kManualDeposit =
    "{\"request_uid\":\"dep-1\",\"provider_metadata\":{\"method\":\"manual_payment\","
    "\"amount\":40}}";
// The PNG signature alone is enough for a file to pass as an image here, whatever bytes follow it.
const QByteArray kPng("\x89PNG\r\n\x1A\n", 8);

// Ignores the key and hands back the fallback, so the messages expected below are the fallback
// texts and no translations have to be loaded.
QString english(const QString &, const QString &fallback) {
    return fallback;
}

} // namespace

// The deposit's work without a screen, against a scripted server, with the poll timer driven by
// hand: what is asked of the server, in which order, and what the state says afterwards.
class DepositFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    // Kept for the whole test because timerOf() expects each flow to own a ManualTimer child.
    std::unique_ptr<ManualTimers> _timers;
    // Belongs to the test object, so all tests share the directory and it is removed at the end of
    // the run.
    QTemporaryDir _dir;

    // The uid is always kUid, whatever the JSON says. Only a flow started with that id resumes the
    // deposit.
    static void storeDeposit(const QByteArray &json) {
        SessionManager::instance().savePendingDeposit(kUid, json::parse(json).toMap());
    }

    static std::optional<QString> storedUid() {
        return SessionManager::instance().getPendingDepositUid();
    }

    // A started flow, continuing the stored deposit `requestedId` when given.
    static std::unique_ptr<DepositFlow> startFlow(std::optional<QString> requestedId = {}) {
        auto flow = std::make_unique<DepositFlow>(std::move(requestedId), english);
        // Returns before any reply can be handled, so a caller that has not yet run the event loop
        // still sees the loading state.
        flow->start();
        return flow;
    }

    // The timer is a child of the flow and dies with it, so the pointer must not be used after the
    // flow is reset.
    static ManualTimer *timerOf(DepositFlow &flow) { return flow.findChild<ManualTimer *>(); }

    // A flow with its gateways loaded and the first one chosen.
    std::unique_ptr<DepositFlow> flowWithGateway(int index = 0) {
        auto flow = startFlow();
        // The QTRY macros leave with a plain return, which does not fit a function that returns a
        // value. On a timeout the result is null, so callers check it with QVERIFY before use.
        if (!QTest::qWaitFor([&] { return !flow->state().loadingGateways; })) return {};
        flow->selectGateway(flow->state().gateways.at(index));
        return flow;
    }

    // A file of `size` bytes that starts like `head`.
    PickedFile receipt(const QByteArray &head, qint64 size) {
        const QString path = _dir.filePath(QStringLiteral("receipt.png"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // Writes only the head and lets resize() fill the rest with zeros, so a 10 MiB receipt
            // needs no buffer of that size. Each call overwrites the same file, since opening it
            // for writing empties it.
            file.write(head);
            file.resize(size);
        }
        return PickedFile{path, QStringLiteral("receipt.png")};
    }

private Q_SLOTS:
    void init() {
        _server = std::make_unique<ScriptedServer>();
        test::startSessionOn(*_server);
        _timers = std::make_unique<ManualTimers>();
        // These are defaults: a gateway list and a status that keeps polling alive. A test that
        // needs something else calls on() again for the same path before the request is made.
        _server->on("GET", kGateways, ScriptedReply::json(200, kGatewayList));
        _server->on("GET", kStatus, ScriptedReply::json(200, kPending));
    }

    void cleanup() {
        _timers.reset();
        _server.reset();
    }

    void gatewaysLoad_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("count");
        QTest::addColumn<DepositBody>("body");
        QTest::newRow("listed") << 200 << 2 << DepositBody::Form;
        // A failed load ends in the same body as an empty list; the state is not left loading.
        QTest::newRow("failed: shown as none") << 500 << 0 << DepositBody::NoGateways;
    }

    void gatewaysLoad() {
        QFETCH(int, status);
        _server->on("GET", kGateways,
                    ScriptedReply::json(status, status == 200 ? kGatewayList : "{}"));
        auto flow = startFlow();
        QSignalSpy changed(flow.get(), &DepositFlow::changed);
        // Must come before the first wait, because the reply can only arrive once the event loop
        // runs.
        QCOMPARE(chooseBody(flow->state()), DepositBody::Loading);
        QTRY_VERIFY(!flow->state().loadingGateways);
        // The list and the end of loading are announced together, so a listener never sees one
        // without the other.
        QCOMPARE(changed.size(), 1);
        QTEST(int(flow->state().gateways.size()), "count");
        QTEST(chooseBody(flow->state()), "body");
    }

    void payStoresTheDepositAndPollsAfterOneInterval() {
        _server->on("POST", kInitiate, ScriptedReply::json(200, kCryptoDeposit));
        auto flow = flowWithGateway();
        QVERIFY(flow);
        flow->setAmountText(QStringLiteral("25"));
        flow->pay();
        // The flag is raised inside pay() itself, not when the request goes out; the second press
        // below relies on that.
        QVERIFY(flow->state().initiating);
        flow->pay(); // a second press while the first start is under way asks nothing more
        QTRY_VERIFY(flow->state().deposit);
        QVERIFY(!flow->state().initiating);
        QVERIFY(flow->state().polling);
        QCOMPARE(chooseBody(flow->state()), DepositBody::Instructions);
        QCOMPARE(storedUid(), std::optional(kUid));
        QCOMPARE(_server->requestCount(kInitiate), 1);
        // Reads the start request while it is still the latest one. After the timer fires, last()
        // would return the status request instead.
        const JsonObject body = json::parse(_server->last().body).toMap();
        QCOMPARE(body.value(QStringLiteral("gateway_id")).toInteger(), 2);
        // The typed text "25" goes out as a JSON number, beside the id 2 of the gateway at index
        // 0.
        QCOMPARE(body.value(QStringLiteral("amount")).toDouble(), 25.0);
        ManualTimer *timer = timerOf(*flow);
        QVERIFY(timer->isActive());
        QVERIFY(timer->lastInterval == std::chrono::milliseconds(DepositFlow::kPollIntervalMs));
        QCOMPARE(_server->requestCount(kStatus), 0); // the first poll waits one interval
        timer->fire();
        QTRY_COMPARE(_server->requestCount(kStatus), 1);
    }

    void amountIsCheckedBeforeAnyRequest_data() {
        QTest::addColumn<int>("gateway");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("error"); // empty: the start is sent
        // A lone dot passes as typed text but yields no usable amount, and it gets the same
        // message as zero.
        QTest::newRow("only a dot") << 0 << "." << QStringLiteral("Amount \u2014");
        QTest::newRow("zero") << 0 << "0" << QStringLiteral("Amount \u2014");
        // Both limits are inclusive: 10 and 500 are sent, while 500.01 is refused with the range
        // in the message.
        QTest::newRow("minimum") << 0 << "10" << QString();
        QTest::newRow("maximum") << 0 << "500" << QString();
        QTest::newRow("a cent above") << 0 << "500.01"
                                      << "Min 10.00 - Max 500.00";
        // The gateway at index 1 names no limits. They read as 0, so 5 lies above the maximum and
        // the message shows 0.00 twice.
        QTest::newRow("no limits") << 1 << "5"
                                   << "Min 0.00 - Max 0.00";
    }

    void amountIsCheckedBeforeAnyRequest() {
        QFETCH(int, gateway);
        QFETCH(QString, amount);
        QFETCH(QString, error);
        _server->on("POST", kInitiate, ScriptedReply::json(200, kCryptoDeposit));
        auto flow = flowWithGateway(gateway);
        QVERIFY(flow);
        flow->setAmountText(amount);
        flow->pay();
        // Holds at once when the amount was refused, and after the reply when it was sent, so one
        // wait serves both kinds of row.
        QTRY_VERIFY(!flow->state().initiating);
        QCOMPARE(flow->state().amountError, error);
        // Gives a request sent by mistake time to reach the server; without the pause a count of 0
        // would prove nothing.
        QTest::qWait(50);
        QCOMPARE(_server->requestCount(kInitiate), error.isEmpty() ? 1 : 0);
        if (error.isEmpty()) return;

        // Typing clears the shown error at once; choosing a gateway does too.
        QSignalSpy changed(flow.get(), &DepositFlow::changed);
        // The edit alone clears the error: "500.01" becomes "500.010", which is still above the
        // maximum, yet amountError goes empty.
        flow->setAmountText(amount + u'0');
        QCOMPARE(flow->state().amountError, QString());
        QCOMPARE(changed.size(), 1);
        flow->setAmountText(amount);
        QCOMPARE(changed.size(), 1); // no error left to clear: the field shows the text itself
    }

    void startRefused_data() {
        QTest::addColumn<bool>("serverUp");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("server's message")
            << true << 422 << QByteArray("{\"message\":\"Gateway closed\"}")
            << QStringLiteral("Gateway closed");
        // The status and reply of this row are never delivered, because the server is gone before
        // pay() runs.
        QTest::newRow("no server")
            << false << 0 << QByteArray() << QStringLiteral("Connection error");
    }

    void startRefused() {
        QFETCH(bool, serverUp);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        _server->on("POST", kInitiate, ScriptedReply::json(status, reply));
        auto flow = flowWithGateway();
        QVERIFY(flow);
        flow->setAmountText(QStringLiteral("25"));
        // Only now, after the gateways have loaded and one is chosen, so that the start is the
        // only request that meets a missing server.
        if (!serverUp) _server.reset();
        flow->pay();
        QTRY_VERIFY(!flow->state().initiating);
        QTEST(flow->state().amountError, "error");
        QVERIFY(!flow->state().deposit);
        QVERIFY(!flow->state().polling);
        // A refused start must leave nothing behind that could later be resumed.
        QCOMPARE(storedUid(), std::nullopt);
        QCOMPARE(chooseBody(flow->state()), DepositBody::Form);
    }

    void aNewStartReplacesTheStoredDeposit() {
        SessionManager::instance().savePendingDeposit(
            QStringLiteral("older"), json::parse("{\"provider_metadata\":{}}").toMap());
        _server->on("POST", kInitiate, ScriptedReply::json(200, kCryptoDeposit));
        auto flow = flowWithGateway();
        QVERIFY(flow);
        // A stored deposit is not picked up unless its id is asked for, so the flow opens on the
        // form.
        QVERIFY(!flow->state().deposit);
        flow->setAmountText(QStringLiteral("25"));
        flow->pay();
        QTRY_COMPARE(storedUid(), std::optional(kUid));
        // The older deposit is replaced on this device only; the server is not asked to cancel it.
        QCOMPARE(_server->requestCount(QStringLiteral("/mobile/v1/wallet/deposit/cancel/older")),
                 0);
    }

    void continuing_data() {
        QTest::addColumn<QByteArray>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("requested");
        QTest::addColumn<bool>("resumed");
        QTest::newRow("same id") << kCryptoDeposit << kUid << true;
        QTest::newRow("another id") << kCryptoDeposit << QStringLiteral("someone-else") << false;
        QTest::newRow("nothing stored") << QByteArray() << kUid << false;
        QTest::newRow("no id asked") << kCryptoDeposit << QString() << false;
        // The metadata is a string where a map is needed. Such a deposit is not resumed, but it is
        // not erased either.
        QTest::newRow("unreadable")
            << QByteArray("{\"provider_metadata\":\"not a map\"}") << kUid << false;
    }

    void continuing() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, requested);
        QFETCH(bool, resumed);
        if (!stored.isEmpty()) storeDeposit(stored);
        auto flow = startFlow(requested.isEmpty() ? std::nullopt : std::optional(requested));
        // Checked without a wait: start() resumes the deposit and its polling directly, without
        // waiting for the gateways to load.
        QCOMPARE(bool(flow->state().deposit), resumed);
        QCOMPARE(flow->state().polling, resumed);
        QCOMPARE(timerOf(*flow)->isActive(), resumed);
        QTRY_VERIFY(!flow->state().loadingGateways);
        QCOMPARE(chooseBody(flow->state()),
                 resumed ? DepositBody::Instructions : DepositBody::Form);
        QCOMPARE(_server->requestCount(kInitiate), 0);
        // Looking at a stored deposit never removes it, whether or not it was resumed.
        QCOMPARE(storedUid(), stored.isEmpty() ? std::nullopt : std::optional(kUid));
    }

    void pollingStopsOnAnEndStatus_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::newRow("terminal failure")
            << QByteArray("{\"status\":\"failed\",\"is_terminal\":true}") << "failed";
        // The status name counts as well as the flag: under_review ends polling although
        // is_terminal is false.
        QTest::newRow("under review, not terminal")
            << QByteArray("{\"status\":\"under_review\",\"is_terminal\":false}") << "under_review";
    }

    void pollingStopsOnAnEndStatus() {
        QFETCH(QByteArray, reply);
        storeDeposit(kCryptoDeposit);
        auto flow = startFlow(kUid);
        QSignalSpy ended(flow.get(), &DepositFlow::ended);
        ManualTimer *timer = timerOf(*flow);
        // The first tick meets the default pending reply, which shows that an ordinary status is
        // recorded without ending the run or dropping the stored deposit.
        timer->fire();
        QTRY_VERIFY(flow->state().lastStatus);
        QCOMPARE(chooseBody(flow->state()), DepositBody::Instructions);
        QCOMPARE(storedUid(), std::optional(kUid));
        QCOMPARE(ended.size(), 0);

        // Two ticks in flight both bring the end; the second is no news.
        _server->on("GET", kStatus, ScriptedReply::json(200, reply));
        timer->fire();
        timer->fire();
        // One pending poll plus the two ticks just fired make 3. The count rises when a request
        // arrives, so the result still has to be waited for.
        QTRY_COMPARE(_server->requestCount(kStatus), 3);
        QTRY_COMPARE(chooseBody(flow->state()), DepositBody::Result);
        // Leaves time for the second end reply to come in, since a repeated signal would show up
        // only then.
        QTest::qWait(50);
        QCOMPARE(ended.size(), 1);
        QTEST(ended.first().first().value<DepositStatusResponse>().status.value_or(QString()),
              "status");
        // The end stops the timer and removes the stored uid together, so a finished deposit
        // cannot be resumed.
        QVERIFY(!timer->isActive());
        QVERIFY(!flow->state().polling);
        QCOMPARE(storedUid(), std::nullopt);
    }

    void aFailedPollIsAskedAgainAtTheNextTick() {
        _server->on("GET", kStatus, ScriptedReply::json(500, "{}"));
        storeDeposit(kCryptoDeposit);
        auto flow = startFlow(kUid);
        timerOf(*flow)->fire();
        QTRY_COMPARE(_server->requestCount(kStatus), 1);
        // The request has been counted but its 500 reply may still be on the way; the pause lets
        // the flow handle it before the state is read.
        QTest::qWait(50);
        QVERIFY(flow->state().polling);
        QVERIFY(!flow->state().lastStatus);
        timerOf(*flow)->fire();
        QTRY_COMPARE(_server->requestCount(kStatus), 2);
    }

    void theTickAfterTheLastPollEndsTheRunAndRetryRestarts() {
        // Replies never come, so the count below can grow only through ticks: an attempt is
        // counted when it is made, not when it is answered.
        _server->on("GET", kStatus, ScriptedReply::never());
        storeDeposit(kCryptoDeposit);
        auto flow = startFlow(kUid);
        ManualTimer *timer = timerOf(*flow);
        for (int tick = 0; tick < DepositFlow::kMaxPolls; ++tick)
            timer->fire();
        QCOMPARE(flow->state().pollAttempts, 150);
        QVERIFY(flow->state().polling);
        QVERIFY(!flow->state().pollExhausted);
        // After 150 ticks the flow is still polling. Tick 151 finds the limit reached, stops the
        // timer and sets pollExhausted.
        timer->fire();
        QVERIFY(flow->state().pollExhausted);
        QVERIFY(!flow->state().polling);
        QVERIFY(!timer->isActive());
        QCOMPARE(storedUid(), std::optional(kUid)); // still offered by the wallet

        flow->retryPolling();
        // A retry starts a full new run from 0, and the counter moves again only with the next
        // tick.
        QCOMPARE(flow->state().pollAttempts, 0);
        QVERIFY(flow->state().polling);
        QVERIFY(!flow->state().pollExhausted);
        QVERIFY(timer->isActive());
        timer->fire();
        QCOMPARE(flow->state().pollAttempts, 1);
    }

    void returningToTheForegroundPollsAtOnceOnlyWhilePolling_data() {
        QTest::addColumn<bool>("polling");
        QTest::newRow("polling") << true;
        QTest::newRow("form") << false;
    }

    void returningToTheForegroundPollsAtOnceOnlyWhilePolling() {
        QFETCH(bool, polling);
        storeDeposit(kCryptoDeposit);
        // The deposit is stored in both rows. Without the id the flow shows the form, so the form
        // row also proves that a stored deposit alone does not cause a poll.
        auto flow = startFlow(polling ? std::optional(kUid) : std::nullopt);
        QTRY_VERIFY(!flow->state().loadingGateways);
        AppLifecycle::instance().notifyResumed();
        QTest::qWait(100);
        QCOMPARE(_server->requestCount(kStatus), polling ? 1 : 0);
        // The extra poll on return is not counted as an attempt, so switching between apps does
        // not use up the limit.
        QCOMPARE(flow->state().pollAttempts, 0);
    }

    void cancelDropsTheDepositWhateverTheServerSays_data() {
        QTest::addColumn<bool>("serverUp");
        QTest::newRow("answered") << true;
        QTest::newRow("no server") << false;
    }

    void cancelDropsTheDepositWhateverTheServerSays() {
        QFETCH(bool, serverUp);
        _server->on("POST", kCancel, ScriptedReply::json(200, "{}"));
        storeDeposit(kCryptoDeposit);
        auto flow = startFlow(kUid);
        QTRY_VERIFY(!flow->state().loadingGateways);
        flow->selectGateway(flow->state().gateways.first());
        flow->setAmountText(QStringLiteral("25"));
        if (serverUp) {
            // Polls once so that lastStatus holds a value, which makes the later check that cancel
            // clears it meaningful. In the other row it was empty all along.
            timerOf(*flow)->fire();
            QTRY_VERIFY(flow->state().lastStatus);
        } else {
            // Removed before cancel() so that the cancel request fails, which must not keep the
            // deposit alive.
            _server.reset();
        }
        flow->cancel();
        QTRY_VERIFY(!flow->state().deposit);
        // Asked only while the server exists, since the pointer is null in the other row.
        if (serverUp) QCOMPARE(_server->requestCount(kCancel), 1);
        QCOMPARE(storedUid(), std::nullopt);
        QVERIFY(!flow->state().lastStatus);
        QVERIFY(!flow->state().polling);
        QVERIFY(!flow->state().pollExhausted);
        QVERIFY(!timerOf(*flow)->isActive());
        QCOMPARE(chooseBody(flow->state()), DepositBody::Form);
        // The form comes back as it was left.
        QCOMPARE(flow->state().gateways.size(), 2);
        // The chosen gateway and the typed amount belong to the form, not to the deposit, so
        // cancelling leaves them alone.
        QCOMPARE(flow->state().selectedGateway->id, 2);
        QCOMPARE(flow->state().amountText, QStringLiteral("25"));
    }

    void aReplyForACancelledDepositIsNoNews() {
        ScriptedReply slow =
            ScriptedReply::json(200, "{\"status\":\"completed\",\"is_terminal\":true}");
        // The reply takes 300 ms and the test waits 500 ms after the cancel, so it does arrive and
        // is ignored, not merely missed.
        slow.delayMs = 300;
        _server->on("GET", kStatus, slow);
        storeDeposit(kCryptoDeposit);
        auto flow = startFlow(kUid);
        QSignalSpy ended(flow.get(), &DepositFlow::ended);
        timerOf(*flow)->fire();
        // The poll has to reach the server before the cancel; otherwise no reply would be under
        // way to ignore.
        QTRY_COMPARE(_server->requestCount(kStatus), 1);
        flow->cancel();
        QTRY_VERIFY(!flow->state().deposit);
        QTest::qWait(500);
        QVERIFY(!flow->state().lastStatus);
        QCOMPARE(ended.size(), 0);
        QCOMPARE(chooseBody(flow->state()), DepositBody::Form);
    }

    // The flow may go at any moment (the screen was closed): the answers still on their way touch
    // nothing of it.
    void closingWhileTheServerIsAskedTouchesNothing_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("gateways") << "gateways";
        QTest::newRow("start") << "start";
        QTest::newRow("poll") << "poll";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("upload") << "upload";
    }

    void closingWhileTheServerIsAskedTouchesNothing() {
        QFETCH(QString, step);
        // The server stays silent for the step under test, so its request is still open when the
        // flow is destroyed.
        if (step == u"gateways") _server->on("GET", kGateways, ScriptedReply::never());
        if (step == u"start") _server->on("POST", kInitiate, ScriptedReply::never());
        if (step == u"poll") _server->on("GET", kStatus, ScriptedReply::never());
        if (step == u"cancel") _server->on("POST", kCancel, ScriptedReply::never());
        if (step == u"upload") _server->on("POST", kProof, ScriptedReply::never());
        // Polling, cancelling and uploading need a deposit, so those rows resume a stored one; the
        // other two begin with nothing stored.
        const bool resuming = step != u"gateways" && step != u"start";
        if (resuming) storeDeposit(step == u"upload" ? kManualDeposit : kCryptoDeposit);
        auto flow = resuming ? startFlow(kUid) : startFlow();
        if (step == u"start") {
            QTRY_VERIFY(!flow->state().loadingGateways);
            flow->selectGateway(flow->state().gateways.first());
            flow->setAmountText(QStringLiteral("25"));
            flow->pay();
            QTRY_COMPARE(_server->requestCount(kInitiate), 1);
        } else if (step == u"poll") {
            timerOf(*flow)->fire();
            QTRY_COMPARE(_server->requestCount(kStatus), 1);
        } else if (step == u"cancel") {
            flow->cancel();
            QTRY_COMPARE(_server->requestCount(kCancel), 1);
        } else if (step == u"upload") {
            flow->uploadProof(receipt(kPng, 64), QString());
            QTRY_COMPARE(_server->requestCount(kProof), 1);
        } else {
            // The gateway request is sent by start() itself, so this row needs no further action.
            QTRY_COMPARE(_server->requestCount(kGateways), 1);
        }
        flow.reset();
        // Runs the event loop after the flow is gone, so that anything still holding on to it gets
        // its chance to run.
        QTest::qWait(100);
        // A cancel the user confirmed is carried out locally even when the screen is gone.
        QCOMPARE(storedUid(), step == u"cancel" || !resuming ? std::nullopt : std::optional(kUid));
    }

    void proofUpload_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::addColumn<bool>("sent");
        // The size limit is inclusive. The file is accepted at exactly kMaxReceiptBytes and
        // refused at one byte more, before any request is made.
        QTest::newRow("accepted, exactly 10 MiB")
            << kMaxReceiptBytes << kPng << 200 << QByteArray("{}") << QString() << true;
        QTest::newRow("one byte more") << kMaxReceiptBytes + 1 << kPng << 200 << QByteArray("{}")
                                       << QStringLiteral("Image too large (max 10 MB)") << false;
        // The type is judged by the first bytes: the file is named receipt.png, yet its PDF head
        // gets it refused without a request.
        QTest::newRow("not an image")
            << qint64(2048) << QByteArray("%PDF-1.7\n") << 200 << QByteArray("{}")
            << QStringLiteral("Only JPEG, PNG, GIF or WebP images allowed") << false;
        QTest::newRow("server's message")
            << qint64(64) << kPng << 413 << QByteArray("{\"message\":\"Too big here\"}")
            << QStringLiteral("Too big here") << true;
        // Only 200 counts as accepted. A 201 is a success in HTTP terms but still ends in the
        // general upload error.
        QTest::newRow("answered but not 200") << qint64(64) << kPng << 201 << QByteArray("{}")
                                              << QStringLiteral("Error uploading receipt") << true;
        // With no message in the reply, the error text is built from the status code.
        QTest::newRow("refused without a message")
            << qint64(64) << kPng << 404 << QByteArray("{}")
            << QStringLiteral("Request failed with status 404") << true;
    }

    void proofUpload() {
        QFETCH(qint64, size);
        QFETCH(QByteArray, head);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        QFETCH(bool, sent);
        _server->on("POST", kProof, ScriptedReply::json(status, reply));
        storeDeposit(kManualDeposit);
        auto flow = startFlow(kUid);
        QVERIFY(timerOf(*flow)->isActive()); // a manual transfer is polled too
        flow->uploadProof(receipt(head, size), QString());
        if (sent) {
            QVERIFY(flow->proofUpload().uploading);
            QTRY_VERIFY(!flow->proofUpload().uploading);
        } else {
            // A file refused on the device never enters the uploading state, so the error is there
            // as soon as the call returns.
            QVERIFY(!flow->proofUpload().uploading);
        }
        QCOMPARE(flow->proofUpload().error, error);
        QTest::qWait(50);
        QCOMPARE(_server->requestCount(kProof), sent ? 1 : 0);
        const bool accepted = error.isEmpty();
        QCOMPARE(flow->state().proofUploaded, accepted);
        QCOMPARE(chooseBody(flow->state()),
                 accepted ? DepositBody::PendingReview : DepositBody::Instructions);
        // Acceptance ends the polling and drops the stored deposit, as the payment now waits for
        // review. After a refusal both stay, so the user can try again.
        QCOMPARE(flow->state().polling, !accepted);
        QCOMPARE(timerOf(*flow)->isActive(), !accepted);
        QCOMPARE(storedUid(), accepted ? std::nullopt : std::optional(kUid));
    }

    void proofNote_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("sentNote"); // empty: no note part at all
        // A note that is empty after trimming is left out of the form altogether, not sent as an
        // empty field.
        QTest::newRow("only spaces") << "   \n  " << QByteArray();
        QTest::newRow("trimmed") << "  paid from BCP  " << QByteArray("paid from BCP");
    }

    void proofNote() {
        QFETCH(QString, typed);
        QFETCH(QByteArray, sentNote);
        _server->on("POST", kProof, ScriptedReply::json(200, "{}"));
        storeDeposit(kManualDeposit);
        auto flow = startFlow(kUid);
        flow->uploadProof(receipt(kPng, 64), typed);
        flow->uploadProof(receipt(kPng, 64), typed); // already on its way: asks nothing more
        QTRY_VERIFY(flow->state().proofUploaded);
        QCOMPARE(_server->requestCount(kProof), 1);
        const QByteArray body = _server->last().body;
        QCOMPARE(body.contains("name=\"note\""), !sentNote.isEmpty());
        // In a multipart body a blank line precedes the content and a line break follows it.
        // Matching both sides proves the note was sent without its outer spaces.
        if (!sentNote.isEmpty()) QVERIFY(body.contains("\r\n\r\n" + sentNote + "\r\n"));
        QVERIFY(body.contains("filename=\"receipt.png\""));
    }

    void aCancelledDepositTakesItsReceiptErrorWithIt() {
        // A 201 leaves the upload failed and the deposit in place, which is the state this test
        // needs before cancelling.
        _server->on("POST", kProof, ScriptedReply::json(201, "{}"));
        _server->on("POST", kCancel, ScriptedReply::json(200, "{}"));
        storeDeposit(kManualDeposit);
        auto flow = startFlow(kUid);
        flow->uploadProof(receipt(kPng, 64), QString());
        QTRY_COMPARE(flow->proofUpload().error, QStringLiteral("Error uploading receipt"));
        flow->cancel();
        QTRY_VERIFY(!flow->state().deposit);
        // The error belongs to the cancelled deposit and must not show up beside the next one.
        QCOMPARE(flow->proofUpload().error, QString());
        QVERIFY(!flow->proofUpload().uploading);
    }

    void anUploadErrorStaysUntilTheNextUploadStarts() {
        ScriptedReply slow = ScriptedReply::json(200, "{}");
        // The delay keeps the second upload open long enough to see that the old error is already
        // gone while it runs.
        slow.delayMs = 200;
        _server->on("POST", kProof, ScriptedReply::json(201, "{}"));
        storeDeposit(kManualDeposit);
        auto flow = startFlow(kUid);
        flow->uploadProof(receipt(kPng, 64), QString());
        QTRY_COMPARE(flow->proofUpload().error, QStringLiteral("Error uploading receipt"));
        _server->on("POST", kProof, slow);
        flow->uploadProof(receipt(kPng, 64), QString());
        QVERIFY(flow->proofUpload().uploading);
        // Cleared when the upload starts, not when its reply arrives, so an old error never stands
        // beside a running upload.
        QCOMPARE(flow->proofUpload().error, QString());
        QTRY_VERIFY(flow->state().proofUploaded);
    }
};

QTEST_MAIN(DepositFlowTest)
#include "tst_deposit_flow.moc"
