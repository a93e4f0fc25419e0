/*
 * Drives the client's API layer over real HTTP against a simulated panel that is started once and
 * keeps its data for the whole run. Each test, and each data row, gets a new client, service and
 * session stores, while panel state such as balances, orders and the demo token carries over.
 * Tests change the panel through control calls, then check what the client reports: decoded
 * values, typed exceptions or signals. Because state is shared, tests that alter a global setting
 * put it back before checking, and the one that erases an account comes last.
 */
#include "coro_wait.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "panel_sim.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

using namespace orvo;
using orvo::test::await;
using orvo::test::PanelSim;

namespace {

// Seeded services: the first iPhone unlock (15-digit IMEI, required "model" text field), a
// serial-number service with a required select, credits sold by quantity, a 49.00 activation.
constexpr qint64 kIphoneUnlock = 1;
constexpr qint64 kSerialUnlock = 2;
constexpr qint64 kCredits = 83;
constexpr qint64 kActivation = 88;

// Awaits a task that is meant to fail and returns the exception by value, so callers can inspect
// it after the task is gone. An exception of another type isn't caught and reaches the caller; a
// task that succeeds aborts the whole run, since there is no error to return.
template <typename Exception, typename T> Exception failureOf(QCoro::Task<T> task) {
    try {
        await(std::move(task));
    } catch (const Exception &error) {
        return error;
    }
    qFatal("the operation did not fail as expected");
}

// Gives -1 when the exception carries no HTTP status, which matches none of the expected codes, so
// such a failure shows up as a plain mismatch.
int statusOf(const ApiException &error) {
    return error.statusCode.value_or(-1);
}

} // namespace

// The client's own ApiService against the stand-in panel: every operation, its error paths and
// each deposit kind to its end. A shape mistake on either side fails here.
class TstPanelSimContract : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these in declaration order, with init and cleanup around each data row too. The
    // order matters at the end: eraseTwoFactorAccount removes the "secure" user that
    // twoFactorFlowWithLockout signs in with.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { _sim.stop(); }

    void configTranslationsAndLegal();
    void signInAndAccount();
    void signInRefusalsRaiseNoLogout_data();
    void signInRefusalsRaiseNoLogout();
    void twoFactorFlowWithLockout();
    void versionGateRaisesUpdateRequired();
    void expiredTokenRaisesUnauthorized();
    void catalogue();
    void orderErrors_data();
    void orderErrors();
    void duplicateOrderFlow();
    void walletAndDecimalPlaces();
    void depositOfEachKind_data();
    void depositOfEachKind();
    void cancelOnlyOpenDeposits();
    void receiptRefusals_data();
    void receiptRefusals();
    void eraseTwoFactorAccount();

private:
    void signIn(const QString &username = QStringLiteral("demo"),
                const QString &password = QStringLiteral("demo1234"));
    double balance() { return await(_api->getBalance()).balance; }

    QTemporaryDir _dir;
    PanelSim _sim;
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<ApiService> _api;
    // Kept across tests, unlike the client. A test that makes the panel drop demo tokens must
    // clear it, or later sign-ins would reuse a dead one.
    QString _demoToken;
};

void TstPanelSimContract::initTestCase() {
    QVERIFY(_dir.isValid());
    QString error;
    // The three decimal places are what walletAndDecimalPlaces expects to read back. Orders are
    // moved on by control calls in the tests themselves.
    QVERIFY2(_sim.start(_dir.filePath("contract.db"), true, error,
                        {"--order-speed", "0", "--decimal-places", "3"}),
             qPrintable(error));
}

void TstPanelSimContract::init() {
    // New stores for each test keep session values, such as the decimal places one test sets, from
    // reaching the next.
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    _client = std::make_unique<ApiClient>();
    // The simulator's address has no trailing slash, as the tests that append "/static/" to it
    // rely on; the client is given one with it.
    _client->setBaseUrl(_sim.baseUrl() + QStringLiteral("/"));
    _api = std::make_unique<ApiService>(*_client);
}

void TstPanelSimContract::cleanup() {
    // The service was built on the client, so it goes first.
    _api.reset();
    _client.reset();
}

// Puts a token on the current client. For "demo" a stored token is used without contacting the
// panel, so the password given is ignored then; other users log in each time and their token isn't
// kept.
void TstPanelSimContract::signIn(const QString &username, const QString &password) {
    // Signing in costs a deliberate key derivation; reuse the demo token between tests.
    if (username == QStringLiteral("demo") && !_demoToken.isEmpty()) {
        _client->setToken(_demoToken);
        return;
    }
    const auto response = await(_api->login({username, password}));
    QVERIFY(!response.token.isEmpty());
    if (username == QStringLiteral("demo")) _demoToken = response.token;
    _client->setToken(response.token);
}

void TstPanelSimContract::configTranslationsAndLegal() {
    const auto config = await(_api->getConfig());
    QCOMPARE(config.site_name.value_or(QString()), QStringLiteral("Orvo Demo Panel"));
    QCOMPARE(config.currency.value_or(QString()), QStringLiteral("USD"));
    QVERIFY(config.support_email.has_value());

    const auto spanish = await(_api->getTranslations(QStringLiteral("es")));
    QCOMPARE(spanish.value(QStringLiteral("mobile.terms_of_service")),
             QStringLiteral("Términos del servicio"));
    QVERIFY(!await(_api->getTranslations(QStringLiteral("en"))).isEmpty());
    // A language without translations is an empty map, not an error.
    QVERIFY(await(_api->getTranslations(QStringLiteral("fr"))).isEmpty());

    const auto privacy = await(_api->getCmsLegal(QStringLiteral("privacy")));
    QCOMPARE(privacy.value(QStringLiteral("is_custom")).toBool(), true);
    QVERIFY(privacy.value(QStringLiteral("html")).toString().contains(QStringLiteral("<h1>")));
    QVERIFY(!privacy.value(QStringLiteral("company")).toString().isEmpty());
    const auto terms = await(_api->getCmsLegal(QStringLiteral("terms")));
    QCOMPARE(terms.value(QStringLiteral("is_custom")).toBool(), false);
    // A page name the panel doesn't know is an error, unlike an unknown language.
    QCOMPARE(statusOf(failureOf<ApiException>(_api->getCmsLegal(QStringLiteral("cookies")))), 404);

    // Plain pages opened in a browser, so they are asked for directly and not through the API
    // client.
    for (const char *page : {"/privacy", "/terms", "/download/windows"})
        QCOMPARE(_sim.send("GET", QString::fromLatin1(page)).status, 200);
}

void TstPanelSimContract::signInAndAccount() {
    const auto login = await(_api->login({QStringLiteral("demo"), QStringLiteral("demo1234")}));
    QCOMPARE(login.username, QStringLiteral("demo"));
    QCOMPARE(login.currency, QStringLiteral("USD"));
    QVERIFY(!login.requires_2fa.value_or(false));
    _client->setToken(login.token);

    const auto profile = await(_api->getProfile());
    QCOMPARE(profile.username, QStringLiteral("demo"));
    QCOMPARE(profile.two_factor_enabled, false);
    QCOMPARE(profile.is_active, true);

    const QByteArray exported = await(_api->downloadDataExport());
    // Bytes that aren't JSON would give an empty object here, and the checks below would fail.
    const auto document = QJsonDocument::fromJson(exported).object();
    QCOMPARE(document.value("profile").toObject().value("username").toString(),
             QStringLiteral("demo"));
    QVERIFY(!document.value("transactions").toArray().isEmpty());
}

void TstPanelSimContract::signInRefusalsRaiseNoLogout_data() {
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::newRow("wrong password") << "demo"
                                    << "wrong" << 401;
    QTest::newRow("disabled account") << "blocked"
                                      << "blocked1234" << 403;
}

// A refused login is a wrong entry, not an ended session, so it must not trigger the signal that
// expiredTokenRaisesUnauthorized expects for the same 401 status.
void TstPanelSimContract::signInRefusalsRaiseNoLogout() {
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(int, status);
    QSignalSpy unauthorized(_client.get(), &ApiClient::onUnauthorized);
    // A token is set first, so the client has a session that it could wrongly report as ended.
    _client->setToken(QStringLiteral("left-over"));
    const auto error = failureOf<ApiException>(_api->login({username, password}));
    QCOMPARE(statusOf(error), status);
    QVERIFY(!error.message.isEmpty());
    // The text must be the panel's own explanation and not a generic one.
    QVERIFY(!error.message.startsWith(QStringLiteral("Request failed")));
    // One pass of the event loop lets a queued signal reach the spy before the count is taken.
    QTest::qWait(0);
    QCOMPARE(unauthorized.count(), 0);
}

// A correct password yields only a temporary token, and verify2fa trades it with a code for the
// real one. Wrong codes are counted against that temporary token: after it is locked, a new login
// still gets through.
void TstPanelSimContract::twoFactorFlowWithLockout() {
    const auto start = [this] {
        return await(_api->login({QStringLiteral("secure"), QStringLiteral("secure1234")}));
    };
    const auto first = start();
    QVERIFY(first.requires_2fa.value_or(false));
    QVERIFY(first.token.isEmpty());
    const QString locked = first.temp_token.value_or(QString());
    QVERIFY(!locked.isEmpty());
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const auto error =
            failureOf<ApiException>(_api->verify2fa({locked, QStringLiteral("000000")}));
        // Attempts one to four answer 401; the fifth answers 429, which marks the lock.
        QCOMPARE(statusOf(error), attempt < 5 ? 401 : 429);
    }
    const auto signedIn = await(
        _api->verify2fa({start().temp_token.value_or(QString()), _sim.currentTotp("secure")}));
    QVERIFY(!signedIn.token.isEmpty());
    _client->setToken(signedIn.token);
    QCOMPARE(await(_api->getProfile()).two_factor_enabled, true);
}

void TstPanelSimContract::versionGateRaisesUpdateRequired() {
    QSignalSpy updateRequired(_client.get(), &ApiClient::onUpdateRequired);
    QCOMPARE(_sim.control("/min-version", {{"version", "5.0"}}).status, 200);
    const auto error = failureOf<ApiException>(_api->getConfig());
    // Put back before any check on the error, since a failed check leaves the function and every
    // later test would then meet a closed gate.
    QCOMPARE(_sim.control("/min-version", {{"version", "4.0.2.8"}}).status, 200);
    QCOMPARE(statusOf(error), 426);
    // The signal may arrive after the exception, so it is waited for.
    QTRY_COMPARE(updateRequired.count(), 1);
    QVERIFY(await(_api->getConfig()).site_name.has_value());
}

void TstPanelSimContract::expiredTokenRaisesUnauthorized() {
    signIn();
    QSignalSpy unauthorized(_client.get(), &ApiClient::onUnauthorized);
    QCOMPARE(_sim.control("/users/demo/expire-tokens").status, 200);
    // Cleared before the checks, so that even if one fails the next signIn() fetches a new token.
    _demoToken.clear();
    QCOMPARE(statusOf(failureOf<ApiException>(_api->getProfile())), 401);
    QTRY_COMPARE(unauthorized.count(), 1);
}

// Checks paging, filters and single services against the seeded catalogue. The exact counts depend
// on that seed, so changing it means changing them here.
void TstPanelSimContract::catalogue() {
    signIn();
    const auto groups = await(_api->getGroups());
    QVERIFY(groups.size() >= 5);
    const auto first = await(_api->getServices());
    QCOMPARE(first.items.size(), 50);
    QVERIFY(first.total_pages >= 3);
    // The reported page count is used as a page number, so a count one too high would show as an
    // empty last page.
    const auto last = await(_api->getServices({}, first.total_pages));
    QVERIFY(!last.items.isEmpty());

    // Group, search text and type are combined here; the loop then proves that the group filter
    // held for every item.
    const auto filtered =
        await(_api->getServices(groups.at(1).id, 1, QStringLiteral("frp"), QStringLiteral("IMEI")));
    QCOMPARE(filtered.items.size(), 6);
    for (const auto &service : filtered.items)
        QCOMPARE(service.group_id.value_or(0), groups.at(1).id);
    const auto servers = await(_api->getServices({}, 1, {}, QStringLiteral("SERVER")));
    for (const auto &service : servers.items)
        QVERIFY(service.is_server);

    const auto unlock = await(_api->getService(kIphoneUnlock));
    // Picture addresses must be absolute, because the client loads them without knowing the
    // panel's address.
    QVERIFY(unlock.image_url.value_or(QString()).startsWith(_sim.baseUrl() + "/static/logos/"));
    QVERIFY(unlock.group_logo_url.value_or(QString()).startsWith(_sim.baseUrl() + "/static/"));
    QCOMPARE(unlock.imei_config->min_length.value_or(0), 15);
    QVERIFY(unlock.custom_fields.has_value());
    QVERIFY(unlock.description->contains(QStringLiteral("<b>")));
    const auto serial = await(_api->getService(kSerialUnlock));
    QVERIFY(serial.imei_config->is_alphanumeric.value_or(false));
    QCOMPARE(serial.custom_fields->first().options->size(), 3);
    const auto credits = await(_api->getService(kCredits));
    QVERIFY(credits.allow_quantity);
    QCOMPARE(credits.max_quantity, 50);
    QCOMPARE(statusOf(failureOf<ApiException>(_api->getService(999999))), 404);
}

void TstPanelSimContract::orderErrors_data() {
    QTest::addColumn<qint64>("serviceId");
    QTest::addColumn<QString>("imei");
    QTest::addColumn<qint64>("quantity");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown service") << qint64(999999) << QString() << qint64(1) << 404;
    // An empty IMEI in a row means the field is left out of the request, not sent as empty text.
    QTest::newRow("missing imei") << kIphoneUnlock << QString() << qint64(1) << 422;
    // The IMEI is present here, so the refusal comes from the "model" field, which orderErrors
    // never fills in.
    QTest::newRow("missing required field")
        << kIphoneUnlock << "356938035643809" << qint64(1) << 422;
    QTest::newRow("quantity out of bounds") << kCredits << QString() << qint64(0) << 422;
    // The service costs 49.00 and orderErrors lowers the balance to 10.00 for this row, so the
    // order can't be paid.
    QTest::newRow("insufficient balance") << kActivation << QString() << qint64(1) << 402;
}

void TstPanelSimContract::orderErrors() {
    QFETCH(qint64, serviceId);
    QFETCH(QString, imei);
    QFETCH(qint64, quantity);
    QFETCH(int, status);
    signIn();
    if (status == 402)
        QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 10.0}}).status, 200);
    CreateOrderRequest request;
    request.service_id = serviceId;
    request.quantity = quantity;
    if (!imei.isEmpty()) request.imei = imei;
    const auto error = failureOf<ApiException>(_api->createOrder(request));
    // The balance is restored before the status is compared, so a failed comparison doesn't leave
    // the demo user short of money for later tests.
    if (status == 402)
        QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 250.0}}).status, 200);
    QCOMPARE(statusOf(error), status);
    QVERIFY(!error.message.startsWith(QStringLiteral("Request failed")));
}

// Follows two orders for the same IMEI from the warning to a forced second order, then completes
// one and rejects the other, checking the balance at each stage.
void TstPanelSimContract::duplicateOrderFlow() {
    signIn();
    // A known starting balance makes the sums below exact whatever earlier tests spent.
    QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 250.0}}).status, 200);
    CreateOrderRequest request;
    request.service_id = kIphoneUnlock;
    request.imei = QStringLiteral("353456789012348");
    request.custom_data =
        QMap<QString, QString>{{QStringLiteral("model"), QStringLiteral("A2643")}};
    const auto first = await(_api->createOrder(request));
    QCOMPARE(first.status, QStringLiteral("pending"));
    QCOMPARE(first.imei.value_or(QString()), request.imei.value());

    // Sending the same request again while the first order is pending raises its own exception
    // type, which names the existing order so that the user can be shown it.
    const auto duplicate = failureOf<DuplicateOrderException>(_api->createOrder(request));
    QCOMPARE(duplicate.warning.existing_order_id.value_or(0), first.id);
    QCOMPARE(duplicate.warning.existing_order_ref.value_or(QString()), first.reference_id);
    QCOMPARE(duplicate.warning.existing_order_status.value_or(QString()),
             QStringLiteral("pending"));

    // Same request with the flag set: the panel now takes it as a separate order and charges for
    // it too.
    request.force_duplicate = true;
    const auto second = await(_api->createOrder(request));
    QVERIFY(second.id != first.id);
    QCOMPARE(balance(), 250.0 - first.price - second.price);

    QCOMPARE(_sim.control(QStringLiteral("/orders/%1/complete").arg(first.id),
                          {{"code", "Unlock code: <b>1234</b><br>done"}})
                 .status,
             200);
    QCOMPARE(_sim.control(QStringLiteral("/orders/%1/reject").arg(second.id)).status, 200);
    const auto completed = await(_api->getOrder(first.id));
    QVERIFY(completed.hasResult());
    QVERIFY(completed.completed_at.has_value());
    QCOMPARE(await(_api->getOrder(second.id)).status, QStringLiteral("rejected"));
    // Rejecting the second order paid its price back, so only the completed one is still charged.
    QCOMPARE(balance(), 250.0 - first.price);

    const auto rejected = await(_api->getOrders(1, 20, {}, QStringLiteral("rejected")));
    QVERIFY(!rejected.items.isEmpty());
    for (const auto &order : rejected.items)
        QCOMPARE(order.status, QStringLiteral("rejected"));
    // The third argument is a search text; a full reference must find just that order.
    const auto byReference = await(_api->getOrders(1, 5, first.reference_id));
    QCOMPARE(byReference.items.size(), 1);
    QCOMPARE(byReference.items.first().id, first.id);
    // The second order was rejected but still leads the list: order follows creation, not status.
    QCOMPARE(await(_api->getOrders(1, 5)).items.first().id, second.id); // newest first
    QCOMPARE(statusOf(failureOf<ApiException>(_api->getOrder(999999))), 404);
}

void TstPanelSimContract::walletAndDecimalPlaces() {
    signIn();
    // Set to a different value first, so the 3 read below can only have come from the getBalance()
    // reply, which updates the session as a side effect.
    SessionManager::instance().setDecimalPlaces(2);
    const auto wallet = await(_api->getBalance());
    QCOMPARE(wallet.decimal_places.value_or(0), 3);
    QCOMPARE(SessionManager::instance().getDecimalPlaces(), 3);
    QCOMPARE(wallet.currency, QStringLiteral("USD"));

    const auto history = await(_api->getTransactions());
    QVERIFY(!history.items.isEmpty());
    // The first entry in the history is the latest, so its running balance has to equal the
    // wallet's.
    QCOMPARE(history.items.first().balance_after, wallet.balance);

    const auto gateways = await(_api->getGateways());
    QCOMPARE(gateways.size(), 5);
    QStringList kinds;
    for (const auto &gateway : gateways)
        kinds << gateway.provider_type;
    // Order matters as well as content: the deposit tests pick gateways by their position in this
    // list.
    QCOMPARE(kinds, (QStringList{"hosted_checkout", "nowpayments", "binance_pay", "manual",
                                 "binance_pay"}));
    QCOMPARE(gateways.at(3).label(), gateways.at(3).name); // sent with an empty display name
}

// The gateway column is an index into the gateway list. "credited" says whether the user's balance
// rises, which is not the same as the deposit carrying a credited amount.
void TstPanelSimContract::depositOfEachKind_data() {
    QTest::addColumn<int>("gateway");
    QTest::addColumn<QString>("endStatus");
    QTest::addColumn<bool>("credited");
    QTest::newRow("hosted checkout") << 0 << "completed" << true;
    QTest::newRow("crypto, underpaid") << 1 << "under_review" << false;
    QTest::newRow("binance pay, failed") << 2 << "failed" << false;
    QTest::newRow("manual with receipt") << 3 << "completed" << true;
    QTest::newRow("binance pay checkout page") << 4 << "completed" << true;
}

// Starts a deposit, brings it to its end in the way its gateway needs, then compares status,
// credited amount and balance with the row. The balance is read beforehand because earlier rows
// have already added to it.
void TstPanelSimContract::depositOfEachKind() {
    QFETCH(int, gateway);
    QFETCH(QString, endStatus);
    QFETCH(bool, credited);
    signIn();
    const auto gateways = await(_api->getGateways());
    const double before = balance();
    const double amount = 20.25;
    const auto deposit = await(_api->initiateDeposit({gateways.at(gateway).id, amount}));
    QCOMPARE(deposit.request_uid.size(), 32);
    QCOMPARE(deposit.amount_requested.value_or(0), amount);
    const auto metadata = deposit.provider_metadata.value_or(JsonObject());
    const auto method = metadata.value(QStringLiteral("method")).toString();
    // A new deposit must still be open, or the client would stop following it before any payment.
    QVERIFY(!await(_api->getDepositStatus(deposit.request_uid)).is_terminal);

    switch (gateway) {
    case 4:
        QCOMPARE(method, QStringLiteral("binance_pay"));
        // This gateway offers its payment page in payment_url only, so the metadata must not name
        // a second one.
        QVERIFY(!metadata.contains(QStringLiteral("pay_url")));
        QVERIFY(metadata.value(QStringLiteral("qr_image_generated"))
                    .toString()
                    .startsWith(_sim.baseUrl() + "/qr/"));
        // Both kinds end on a page that confirms the payment, so the steps of the hosted checkout
        // serve here too.
        [[fallthrough]];
    case 0: {
        const QString url = deposit.payment_url.value_or(QString());
        QVERIFY(url.startsWith(_sim.baseUrl()));
        // Cuts the base address off to leave the path, then posts to its confirm step as the payer
        // would.
        QCOMPARE(_sim.send("POST", url.mid(_sim.baseUrl().size()) + "/confirm").status, 200);
        break;
    }
    case 1:
        QCOMPARE(method, QStringLiteral("nowpayments"));
        QVERIFY(!metadata.value(QStringLiteral("address")).toString().isEmpty());
        // Pays 18.25 of the 20.25 asked for. The shortfall puts the deposit under review instead
        // of completing it.
        QCOMPARE(
            _sim.control("/deposits/" + deposit.request_uid + "/settle", {{"amount", amount - 2}})
                .status,
            200);
        break;
    case 2: {
        QCOMPARE(method, QStringLiteral("binance_pay"));
        // With no page to open, the QR picture is the payer's way in, so it is fetched to prove
        // that it is a real PNG response.
        QVERIFY(!deposit.payment_url.has_value());
        const auto qr =
            _sim.send("GET", metadata.value(QStringLiteral("qr_image_generated")).toString());
        QCOMPARE(qr.contentType, QByteArray("image/png"));
        QCOMPARE(_sim.control("/deposits/" + deposit.request_uid + "/fail").status, 200);
        break;
    }
    default:
        QCOMPARE(method, QStringLiteral("manual_payment"));
        // Sending a receipt only moves the deposit to under review; the money is added when the
        // control call below settles it.
        QVERIFY(await(_api->uploadDepositProof(
            QByteArray("\xff\xd8\xff\xe0") + QByteArray(256, 'j'), QStringLiteral("receipt.jpg"),
            QStringLiteral("Sent from my bank"), deposit.request_uid)));
        QCOMPARE(await(_api->getDepositStatus(deposit.request_uid)).status.value_or(QString()),
                 QStringLiteral("under_review"));
        QCOMPARE(_sim.control("/deposits/" + deposit.request_uid + "/settle").status, 200);
        break;
    }

    const auto status = await(_api->getDepositStatus(deposit.request_uid));
    QCOMPARE(status.status.value_or(QString()), endStatus);
    QVERIFY(!status.status_display.isEmpty());
    // Under review is the one outcome here that can still change, so it alone isn't terminal.
    QCOMPARE(status.is_terminal, endStatus != QStringLiteral("under_review"));
    // The underpaid deposit records an amount although the balance stays as it was; the failed one
    // records none.
    QCOMPARE(status.amount_credited.has_value(), credited || endStatus == "under_review");
    QCOMPARE(balance(), credited ? before + amount : before);
}

// An open deposit can be cancelled once. The second attempt answers 409, as the deposit is then
// already closed.
void TstPanelSimContract::cancelOnlyOpenDeposits() {
    signIn();
    const auto gateways = await(_api->getGateways());
    const auto deposit = await(_api->initiateDeposit({gateways.at(1).id, 15.0}));
    await(_api->cancelDeposit(deposit.request_uid));
    const auto status = await(_api->getDepositStatus(deposit.request_uid));
    QCOMPARE(status.status.value_or(QString()), QStringLiteral("cancelled"));
    QVERIFY(status.is_terminal);
    QCOMPARE(statusOf(failureOf<ApiException>(_api->cancelDeposit(deposit.request_uid))), 409);
    // One unit is outside the gateway's limits; the message has to state the allowed range, which
    // the user needs to correct the amount.
    const auto tooSmall = failureOf<ApiException>(_api->initiateDeposit({gateways.at(3).id, 1.0}));
    QCOMPARE(statusOf(tooSmall), 422);
    QVERIFY(tooSmall.message.contains(QStringLiteral("between")));
}

void TstPanelSimContract::receiptRefusals_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("status");
    const QByteArray png = "\x89PNG\r\n\x1a\n";
    // Eight leading bytes plus 10 MiB make 10,485,768 bytes, eight over the limit. The PNG start
    // means that size, not type, is the reason for refusal.
    QTest::newRow("over 10 MiB") << png + QByteArray(10 * 1024 * 1024, 'x') << "big.png" << 413;
    // Small enough to pass the size limit, so only the content can be refused.
    QTest::newRow("not an image") << QByteArray("plain text receipt") << "receipt.txt" << 415;
}

void TstPanelSimContract::receiptRefusals() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fileName);
    QFETCH(int, status);
    signIn();
    const auto gateways = await(_api->getGateways());
    const auto deposit = await(_api->initiateDeposit({gateways.at(3).id, 30.0}));
    const auto error = failureOf<ApiException>(
        _api->uploadDepositProof(bytes, fileName, std::nullopt, deposit.request_uid));
    QCOMPARE(statusOf(error), status);
    // A refused receipt must leave the deposit as it was, so the user can send another one.
    QCOMPARE(await(_api->getDepositStatus(deposit.request_uid)).status.value_or(QString()),
             QStringLiteral("pending"));
}

// Erasing needs the exact phrase, the password and a current code. Each refusal leaves the account
// in place, which the next call depends on.
void TstPanelSimContract::eraseTwoFactorAccount() {
    const QString temp =
        await(_api->login({QStringLiteral("secure"), QStringLiteral("secure1234")}))
            .temp_token.value_or(QString());
    _client->setToken(await(_api->verify2fa({temp, _sim.currentTotp("secure")})).token);
    const QString phrase = QStringLiteral("DELETE MY ACCOUNT");
    const QString password = QStringLiteral("secure1234");
    // Password and code are right here, so the 422 is about the phrase alone.
    QCOMPARE(statusOf(failureOf<ApiException>(_api->eraseAccount(QStringLiteral("delete"), password,
                                                                 _sim.currentTotp("secure")))),
             422);
    // The phrase is right but the code is missing, which answers 403 and not 422.
    QCOMPARE(statusOf(failureOf<ApiException>(_api->eraseAccount(phrase, password, std::nullopt))),
             403);
    await(_api->eraseAccount(phrase, password, _sim.currentTotp("secure")));
    // The token belongs to an account that no longer exists, so it is dropped before the login
    // attempt.
    _client->clearToken();
    // An erased user gets the same 401 as a wrong password gives in signInRefusalsRaiseNoLogout.
    QCOMPARE(statusOf(failureOf<ApiException>(_api->login({QStringLiteral("secure"), password}))),
             401);
}

// No widgets are used, so a core application is enough; it still supplies the event loop that the
// network calls and signals need.
QTEST_GUILESS_MAIN(TstPanelSimContract)
#include "tst_panel_sim_contract.moc"
