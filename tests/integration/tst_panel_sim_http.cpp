/*
 * Sends raw HTTP requests to one simulator and checks statuses, JSON fields and the resulting
 * account state. The test functions share its database, the demo account and a cached sign-in
 * token, and Qt Test runs them in declaration order. Control calls change balances, the clock and
 * the fate of orders or deposits, so a test can reach an end state without waiting. Tests that
 * alter shared settings put them back or clear the cached token. Erasure and restart come last
 * because they remove the account and replace the running simulator.
 */
#include "panel_sim.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest/QTest>

using orvo::test::PanelSim;
using orvo::test::SimReply;

// Seeded server services without required fields: credits sold by quantity (1 to 50) and a
// 49.00 activation.
constexpr int kCredits = 83;
constexpr int kActivation = 88;

// The stand-in panel driven over raw HTTP: what it stores, what it refuses and how each deposit
// kind reaches its end. Orders only move through the control endpoints (--order-speed 0).
class TstPanelSimHttp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { _sim.stop(); }

    void unknownPathsAnswerJson_data();
    void unknownPathsAnswerJson();
    void versionGate_data();
    void versionGate();
    void versionGateFollowsTheControlSetting();
    void signInRefusals_data();
    void signInRefusals();
    void twoFactorLocksAfterFiveWrongCodes();
    void twoFactorAcceptsTotpAndRecoveryCodeOnce();
    void expiredTokenIsRefused();
    void catalogueFiltersAndPages();
    void orderRefusals_data();
    void orderRefusals();
    void duplicateOrderFlowAndRefund();
    void depositsReachTheirEnd_data();
    void depositsReachTheirEnd();
    void depositExpiresAndCannotBeCancelledAfter();
    void receiptRefusals_data();
    void receiptRefusals();
    void erasureChecksPhraseAndPassword();
    void dataSurvivesRestartAndCatchesUp();

private:
    QString demoToken();
    // Returns the new deposit's request_uid, or an empty string when the panel refuses to start
    // it. The optional reply receives the whole JSON answer in both cases.
    QString startDeposit(int gatewayId, double amount, QJsonObject *reply = nullptr);
    SimReply upload(const QString &uid, const QByteArray &file, const QByteArray &note = {});

    QTemporaryDir _dir;
    PanelSim _sim;
    // Empty means that the next demoToken() call signs in. Whatever invalidates demo's tokens has
    // to clear this, or later tests would send a dead token and get 401.
    QString _demoToken;
};

void TstPanelSimHttp::initTestCase() {
    QVERIFY(_dir.isValid());
    QString error;
    // The true argument asks for a freshly seeded database. The restart test opens the same file
    // with false and finds the stored data again.
    QVERIFY2(_sim.start(_dir.filePath("sim.db"), true, error, {"--order-speed", "0"}),
             qPrintable(error));
}

QString TstPanelSimHttp::demoToken() {
    // A failed sign-in yields an empty string, which is not kept as a valid token: the next call
    // tries again.
    if (_demoToken.isEmpty()) _demoToken = _sim.signIn("demo", "demo1234");
    return _demoToken;
}

void TstPanelSimHttp::unknownPathsAnswerJson_data() {
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown api path") << QByteArray("GET") << "/mobile/v1/nothing" << 404;
    QTest::newRow("unknown page") << QByteArray("GET") << "/nothing/here" << 404;
    // This path exists but takes another method, so it answers 405 where the unknown paths answer
    // 404.
    QTest::newRow("GET on a POST route") << QByteArray("GET") << "/mobile/v1/auth/login" << 405;
    QTest::newRow("unknown control path") << QByteArray("GET") << "/__sim/none" << 404;
}

void TstPanelSimHttp::unknownPathsAnswerJson() {
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    const auto reply = _sim.api(method, path, {}, demoToken());
    QCOMPARE(reply.status, status);
    QVERIFY(reply.contentType.startsWith("application/json"));
    QVERIFY(!reply.json().value("detail").toString().isEmpty());
}

void TstPanelSimHttp::versionGate_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<int>("status");
    QTest::newRow("older patch") << QByteArray("4.0.2.7") << 426;
    QTest::newRow("missing") << QByteArray() << 426;
    QTest::newRow("garbage") << QByteArray("four") << 426;
    QTest::newRow("same") << QByteArray("4.0.2.8") << 200;
    QTest::newRow("newer, compared as numbers") << QByteArray("4.0.10") << 200;
}

void TstPanelSimHttp::versionGate() {
    QFETCH(QByteArray, version);
    QFETCH(int, status);
    PanelSim::Headers headers;
    // The empty row sends no version header at all, rather than a header with an empty value. The
    // raw send() leaves that choice to the row.
    if (!version.isEmpty()) headers.append({"X-App-Version", version});
    QCOMPARE(_sim.send("GET", "/mobile/v1/config", {}, headers).status, status);
}

void TstPanelSimHttp::versionGateFollowsTheControlSetting() {
    QCOMPARE(_sim.control("/min-version", {{"version", "4.1"}}).status, 200);
    const auto gated = _sim.api("GET", "/mobile/v1/profile", {}, demoToken());
    // The minimum is restored before the gated reply is checked. A failed QCOMPARE returns from
    // the function at once, and a minimum left at 4.1 would turn later tests' requests into 426.
    QCOMPARE(_sim.control("/min-version", {{"version", "4.0.2.8"}}).status, 200);
    QCOMPARE(gated.status, 426);
    QCOMPARE(_sim.api("GET", "/mobile/v1/profile", {}, demoToken()).status, 200);
}

void TstPanelSimHttp::signInRefusals_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("wrong password")
        << QByteArray(R"({"username":"demo","password":"nope"})") << 401;
    // An unknown user gets the same 401 as a wrong password, while a disabled account with its
    // password gets 403.
    QTest::newRow("unknown user") << QByteArray(R"({"username":"ghost","password":"x"})") << 401;
    QTest::newRow("disabled") << QByteArray(R"({"username":"blocked","password":"blocked1234"})")
                              << 403;
    QTest::newRow("malformed json") << QByteArray(R"({"username":"demo",)") << 400;
    // This is valid JSON but not an object, and it is refused with 400 just like text that does
    // not parse.
    QTest::newRow("array body") << QByteArray("[1,2]") << 400;
}

void TstPanelSimHttp::signInRefusals() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // The body goes out as raw bytes because the malformed and array rows could not be expressed
    // as a QJsonObject.
    const auto reply =
        _sim.send("POST", "/mobile/v1/auth/login", body,
                  {{"X-App-Version", "4.0.2.8"}, {"Content-Type", "application/json"}});
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.json().value("detail").toString().isEmpty());
    QVERIFY(!reply.json().contains("token"));
}

void TstPanelSimHttp::twoFactorLocksAfterFiveWrongCodes() {
    const auto login = _sim.api("POST", "/mobile/v1/auth/login",
                                {{"username", "secure"}, {"password", "secure1234"}});
    QCOMPARE(login.json().value("requires_2fa").toBool(), true);
    QVERIFY(!login.json().contains("token"));
    // Wrong codes are counted against this temporary token. The following test signs the same
    // account in again and succeeds, so the lock does not close the account itself.
    const QString temp = login.json().value("temp_token").toString();
    QVERIFY(temp.size() >= 43);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const auto reply = _sim.api("POST", "/mobile/v1/auth/2fa/verify",
                                    {{"temp_token", temp}, {"code", "000000"}});
        // Attempts 1 to 4 answer 401 and the fifth already answers 429, so the lock takes effect
        // on the fifth wrong code and not on the one after it.
        QCOMPARE(reply.status, attempt < 5 ? 401 : 429);
    }
    // Locked: even the right code is refused for this sign-in.
    const auto locked = _sim.api("POST", "/mobile/v1/auth/2fa/verify",
                                 {{"temp_token", temp}, {"code", _sim.currentTotp("secure")}});
    QCOMPARE(locked.status, 429);
}

void TstPanelSimHttp::twoFactorAcceptsTotpAndRecoveryCodeOnce() {
    // Each call signs in afresh to get its own temp_token. A refusal then comes from the code and
    // not from a temporary token that an earlier call has used up.
    const auto verify = [this](const QString &code) {
        const QString temp = _sim.api("POST", "/mobile/v1/auth/login",
                                      {{"username", "secure"}, {"password", "secure1234"}})
                                 .json()
                                 .value("temp_token")
                                 .toString();
        return _sim.api("POST", "/mobile/v1/auth/2fa/verify",
                        {{"temp_token", temp}, {"code", code}});
    };
    const auto byTotp = verify(_sim.currentTotp("secure"));
    QCOMPARE(byTotp.status, 200);
    const QString token = byTotp.json().value("token").toString();
    QCOMPARE(_sim.api("GET", "/mobile/v1/profile", {}, token).json().value("two_factor_enabled"),
             QJsonValue(true));

    QCOMPARE(_sim.recoveryCodes().size(), 5);
    const QString recovery = _sim.recoveryCodes().first();
    QCOMPARE(verify(recovery).status, 200);
    // The same recovery code now fails although the sign-in is new, which shows that the first use
    // consumed it.
    QCOMPARE(verify(recovery).status, 401);
    // A current code is no use without a temp_token that the panel issued, so this pairing is
    // refused with 401.
    QCOMPARE(_sim.api("POST", "/mobile/v1/auth/2fa/verify",
                      {{"temp_token", "made-up"}, {"code", _sim.currentTotp("secure")}})
                 .status,
             401);
}

void TstPanelSimHttp::expiredTokenIsRefused() {
    // Signs in directly instead of using demoToken(), so the token is known to be fresh and to
    // work before it is expired.
    const QString token = _sim.signIn("demo", "demo1234");
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/balance", {}, token).status, 200);
    QCOMPARE(_sim.control("/users/demo/expire-tokens").status, 200);
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/balance", {}, token).status, 401);
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/balance", {}, "forged").status, 401);
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/balance").status, 401);
    // The control call expired the user's tokens, which includes a cached one from earlier tests.
    // Clearing it makes the next demoToken() call sign in again.
    _demoToken.clear();
}

void TstPanelSimHttp::catalogueFiltersAndPages() {
    const auto first = _sim.api("GET", "/mobile/v1/services?page=1&per_page=50", {}, demoToken());
    QVERIFY(first.json().value("total").toInt() >= 130);
    // The page count follows from the total: 130 services at 50 a page fill two pages and leave 30
    // for a third.
    QVERIFY(first.json().value("total_pages").toInt() >= 3);
    QCOMPARE(first.json().value("items").toArray().size(), 50);

    const auto server =
        _sim.api("GET", "/mobile/v1/services?service_type=SERVER&per_page=50", {}, demoToken());
    for (const auto &item : server.json().value("items").toArray())
        QCOMPARE(item.toObject().value("service_type").toString(), QStringLiteral("SERVER"));

    // In a URL, %25 stands for a percent sign, so the panel receives "%FRP" as the search text.
    // The plain "frp" search below does find services, so the zero here comes from the percent
    // sign.
    const auto search = _sim.api("GET", "/mobile/v1/services?search=%25FRP", {}, demoToken());
    QCOMPARE(search.json().value("total").toInt(), 0); // "%" is literal, not a wildcard
    const auto frp = _sim.api("GET", "/mobile/v1/services?search=frp&group_id=2", {}, demoToken());
    QCOMPARE(frp.json().value("total").toInt(), 6);

    const auto groups = _sim.api("GET", "/mobile/v1/services/groups", {}, demoToken());
    const auto list = groups.json().value("groups").toArray();
    QVERIFY(list.size() >= 5);
    // The client loads logos as they are given, so every one is an address of this sim (on
    // whatever port it got) that answers with a picture of its own.
    QSet<QString> logos;
    // Logos go into a set because several services can share a group logo; each distinct address
    // is then fetched once.
    for (const auto &group : list)
        logos << group.toObject().value("logo_url").toString();
    for (const auto &item : first.json().value("items").toArray())
        logos << item.toObject().value("image_url").toString()
              << item.toObject().value("group_logo_url").toString();
    QSet<QByteArray> pictures;
    // as_const keeps the range loop from detaching the Qt container, which would copy the set if
    // it were shared.
    for (const QString &address : std::as_const(logos)) {
        QVERIFY2(address.startsWith(_sim.baseUrl() + "/static/logos/"), qPrintable(address));
        // send() takes a path, so the base address checked just above is cut off first.
        const auto logo = _sim.send("GET", address.mid(_sim.baseUrl().size()));
        QCOMPARE(logo.contentType, QByteArray("image/png"));
        QVERIFY(QImage::fromData(logo.body, "PNG").width() > 0);
        pictures << logo.body;
    }
    // Equal sizes mean that no two addresses returned the same bytes. If two logos shared one
    // picture, the set of pictures would be smaller than the set of addresses.
    QCOMPARE(pictures.size(), logos.size());
}

void TstPanelSimHttp::orderRefusals_data() {
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown service") << QJsonObject{{"service_id", 99999}, {"quantity", 1}} << 404;
    QTest::newRow("missing imei") << QJsonObject{{"service_id", 1}, {"quantity", 1}} << 422;
    QTest::newRow("short imei") << QJsonObject{{"service_id", 1}, {"imei", "12345"}} << 422;
    // The value has the full 15 characters, so its length is fine and the final letter is what
    // gets it refused.
    QTest::newRow("letters in digits-only imei")
        << QJsonObject{{"service_id", 1}, {"imei", "35693803564380A"}} << 422;
    // The IMEI is complete here and custom_data is left out. The duplicate test orders the same
    // service with a "model" entry and gets 201.
    QTest::newRow("required field missing")
        << QJsonObject{{"service_id", 1}, {"imei", "356938035643809"}} << 422;
    QTest::newRow("option not listed")
        << QJsonObject{{"service_id", 2},
                       {"imei", "SERIAL1234"},
                       {"custom_data", QJsonObject{{"network", "Nope"}}}}
        << 422;
    // One more than the 50 that this service allows, which pins the upper bound.
    QTest::newRow("quantity above max")
        << QJsonObject{{"service_id", kCredits}, {"quantity", 51}} << 422;
    // The test lowers the balance to 1.00 for this row, well under the 49.00 price, so the order
    // fails for lack of money and not for a bad field.
    QTest::newRow("insufficient balance")
        << QJsonObject{{"service_id", kActivation}, {"quantity", 1}} << 402;
}

void TstPanelSimHttp::orderRefusals() {
    QFETCH(QJsonObject, body);
    QFETCH(int, status);
    const bool poor = status == 402;
    if (poor) QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 1.0}}).status, 200);
    const auto reply = _sim.api("POST", "/mobile/v1/orders", body, demoToken());
    // The balance returns to 250 before the reply is checked, so a failed check cannot leave the
    // account poor for the tests that follow. Rows with another status leave the balance alone.
    if (poor) QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 250.0}}).status, 200);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.json().value("detail").toString().isEmpty());
}

void TstPanelSimHttp::duplicateOrderFlowAndRefund() {
    // A known starting balance makes the sums below exact, whatever earlier tests have spent.
    QCOMPARE(_sim.control("/users/demo/balance", {{"balance", 250.0}}).status, 200);
    const QJsonObject order{{"service_id", 1},
                            {"quantity", 1},
                            {"force_duplicate", false},
                            {"imei", "490154203237518"},
                            {"custom_data", QJsonObject{{"model", "A2643"}}}};
    const auto first = _sim.api("POST", "/mobile/v1/orders", order, demoToken());
    QCOMPARE(first.status, 201);
    const double price = first.json().value("price").toDouble();
    QCOMPARE(first.json().value("status").toString(), QStringLiteral("pending"));

    // Sending the same body again with force_duplicate false must create no order. The 409 answer
    // instead describes the existing one, so a client can show it and ask whether to go on.
    const auto duplicate = _sim.api("POST", "/mobile/v1/orders", order, demoToken());
    QCOMPARE(duplicate.status, 409);
    const auto warning = duplicate.json();
    QCOMPARE(warning.value("duplicate_detected").toBool(), true);
    QCOMPARE(warning.value("existing_order_id"), first.json().value("id"));
    QCOMPARE(warning.value("existing_order_ref"), first.json().value("reference_id"));
    QCOMPARE(warning.value("existing_order_status").toString(), QStringLiteral("pending"));
    QVERIFY(!warning.value("message").toString().isEmpty());

    auto forced = order;
    forced.insert("force_duplicate", true);
    const auto second = _sim.api("POST", "/mobile/v1/orders", forced, demoToken());
    QCOMPARE(second.status, 201);
    const auto balance = [this] {
        return _sim.api("GET", "/mobile/v1/wallet/balance", {}, demoToken())
            .json()
            .value("balance")
            .toDouble();
    };
    // Two prices are gone, not three: the refused duplicate cost nothing. With a price of 5.00,
    // for example, the balance would be 240.00.
    QCOMPARE(balance(), 250.0 - 2 * price);

    const int secondId = second.json().value("id").toInt();
    // Rejecting the forced order gives back one price and leaves the first order pending, so that
    // it can still be completed below.
    QCOMPARE(_sim.control(QStringLiteral("/orders/%1/reject").arg(secondId)).status, 200);
    QCOMPARE(balance(), 250.0 - price);
    const auto history = _sim.api("GET", "/mobile/v1/wallet/transactions", {}, demoToken());
    // The newest transaction comes first, so the refund just made is expected at the head of the
    // list.
    QCOMPARE(history.json().value("items").toArray().first().toObject().value("transaction_type"),
             QJsonValue("refund"));

    const int firstId = first.json().value("id").toInt();
    QCOMPARE(_sim.control(QStringLiteral("/orders/%1/complete").arg(firstId),
                          {{"code", "Code: <b>1234</b><br>done"}})
                 .status,
             200);
    const auto done =
        _sim.api("GET", QStringLiteral("/mobile/v1/orders/%1").arg(firstId), {}, demoToken());
    QCOMPARE(done.json().value("status").toString(), QStringLiteral("completed"));
    // The code comes back exactly as it was set, markup included; the panel neither strips nor
    // escapes it.
    QCOMPARE(done.json().value("code").toString(), QStringLiteral("Code: <b>1234</b><br>done"));

    const auto filtered =
        _sim.api("GET", "/mobile/v1/orders?status_filter=rejected&search=ORV", {}, demoToken());
    for (const auto &item : filtered.json().value("items").toArray())
        QCOMPARE(item.toObject().value("status").toString(), QStringLiteral("rejected"));
    const auto page = _sim.api("GET", "/mobile/v1/orders", {}, demoToken()).json();
    // Orders are listed newest first by creation. The second order leads the list although the
    // first one was changed after it.
    QCOMPARE(page.value("items").toArray().first().toObject().value("id").toInt(), secondId);
}

QString TstPanelSimHttp::startDeposit(int gatewayId, double amount, QJsonObject *reply) {
    const auto started = _sim.api("POST", "/mobile/v1/wallet/deposit/initiate",
                                  {{"gateway_id", gatewayId}, {"amount", amount}}, demoToken());
    if (reply != nullptr) *reply = started.json();
    return started.json().value("request_uid").toString();
}

// endStatus is both the expected result and the switch for the test's steps: it selects confirm or
// cancel on a payment page, and full or short payment for crypto. credited is the amount by which
// the balance must grow.
void TstPanelSimHttp::depositsReachTheirEnd_data() {
    QTest::addColumn<int>("gateway");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("endStatus");
    QTest::addColumn<double>("credited");
    QTest::newRow("hosted checkout paid on its page") << 1 << 40.0 << "completed" << 40.0;
    QTest::newRow("hosted checkout cancelled on its page") << 1 << 40.0 << "cancelled" << 0.0;
    QTest::newRow("crypto paid in full") << 2 << 30.0 << "completed" << 30.0;
    QTest::newRow("crypto underpaid") << 2 << 30.0 << "under_review" << 0.0;
    QTest::newRow("binance pay failed") << 3 << 15.0 << "failed" << 0.0;
    QTest::newRow("binance pay paid on its checkout page") << 5 << 15.0 << "completed" << 15.0;
    QTest::newRow("manual transfer with receipt") << 4 << 50.0 << "completed" << 50.0;
}

void TstPanelSimHttp::depositsReachTheirEnd() {
    QFETCH(int, gateway);
    QFETCH(double, amount);
    QFETCH(QString, endStatus);
    QFETCH(double, credited);
    const auto balance = [this] {
        return _sim.api("GET", "/mobile/v1/wallet/balance", {}, demoToken())
            .json()
            .value("balance")
            .toDouble();
    };
    // The rows run against one account, so each measures its own change from this balance instead
    // of expecting a fixed figure.
    const double before = balance();
    QJsonObject started;
    const QString uid = startDeposit(gateway, amount, &started);
    QCOMPARE(uid.size(), 32);
    const auto metadata = started.value("provider_metadata").toObject();
    const QString statusPath = "/mobile/v1/wallet/deposit/status/" + uid;
    // Comparing with a JSON value is stricter than toBool(): a missing field would be undefined
    // and fail, where toBool() would quietly give false.
    QCOMPARE(_sim.api("GET", statusPath, {}, demoToken()).json().value("is_terminal"),
             QJsonValue(false));

    // These two gateways are paid on a page of the simulator. The page is opened and confirmed or
    // cancelled with plain send() calls that carry neither a version nor a sign-in header, as a
    // browser would do.
    if (gateway == 1 || gateway == 5) {
        const QString url = started.value("payment_url").toString();
        QVERIFY(url.startsWith(_sim.baseUrl() + "/pay/"));
        if (gateway == 5) {
            QCOMPARE(metadata.value("method").toString(), QStringLiteral("binance_pay"));
            QVERIFY(!metadata.contains("pay_url"));
            const QString qr = metadata.value("qr_image_generated").toString();
            // This gateway gives its QR image as a full address, so the base is removed before the
            // request. Gateway 3 gives a path that starts with a slash and can be sent as it is.
            QVERIFY(qr.startsWith(_sim.baseUrl() + "/qr/"));
            QCOMPARE(_sim.send("GET", qr.mid(_sim.baseUrl().size())).contentType,
                     QByteArray("image/png"));
        }
        const QString page = url.mid(_sim.baseUrl().size());
        QVERIFY(_sim.send("GET", page).body.contains("Pay"));
        QCOMPARE(
            _sim.send("POST", page + (endStatus == "completed" ? "/confirm" : "/cancel")).status,
            200);
    } else if (gateway == 2) {
        QCOMPARE(metadata.value("method").toString(), QStringLiteral("nowpayments"));
        QVERIFY(!metadata.value("address").toString().isEmpty());
        QVERIFY(!metadata.value("network").toString().isEmpty());
        // The short payment is 3 below the price: 27 arrives for a deposit of 30. That leaves the
        // deposit under review and credits nothing, not the 27 that came in.
        const double paid = endStatus == "completed" ? amount : amount - 3;
        QCOMPARE(_sim.control("/deposits/" + uid + "/settle", {{"amount", paid}}).status, 200);
    } else if (gateway == 3) {
        QVERIFY(!started.contains("payment_url"));
        QCOMPARE(metadata.value("method").toString(), QStringLiteral("binance_pay"));
        QVERIFY(!metadata.value("note").toString().isEmpty());
        QVERIFY(metadata.value("pay_url").toString().startsWith(_sim.baseUrl()));
        const QString qr = metadata.value("qr_image_generated").toString();
        QVERIFY(qr.startsWith('/'));
        const auto image = _sim.send("GET", qr);
        QCOMPARE(image.contentType, QByteArray("image/png"));
        QVERIFY(image.body.startsWith("\x89PNG"));
        QCOMPARE(_sim.control("/deposits/" + uid + "/fail").status, 200);
    } else {
        QCOMPARE(metadata.value("method").toString(), QStringLiteral("manual_payment"));
        QVERIFY(!metadata.value("account_number").toString().isEmpty());
        // The file is the eight-byte PNG signature followed by 64 filler bytes; it need not be a
        // picture that decodes. Accepting it moves the deposit to review without crediting it.
        QCOMPARE(upload(uid, QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, 'x'), "sent").status,
                 200);
        const auto review = _sim.api("GET", statusPath, {}, demoToken()).json();
        QCOMPARE(review.value("status").toString(), QStringLiteral("under_review"));
        QCOMPARE(review.value("is_terminal").toBool(), false);
        // Settling without an amount credits the full deposit, here 50.
        QCOMPARE(_sim.control("/deposits/" + uid + "/settle").status, 200);
    }

    const auto status = _sim.api("GET", statusPath, {}, demoToken()).json();
    QCOMPARE(status.value("status").toString(), endStatus);
    QVERIFY(!status.value("status_display").toString().isEmpty());
    // Under review is the one end status in the table that is not terminal, since a decision is
    // still to come.
    QCOMPARE(status.value("is_terminal").toBool(), endStatus != "under_review");
    QCOMPARE(balance(), before + credited);
    // Cancelling is refused in each of these end states. That includes the underpaid deposit,
    // which is not terminal but can no longer be cancelled.
    QCOMPARE(_sim.api("POST", "/mobile/v1/wallet/deposit/cancel/" + uid, {}, demoToken()).status,
             409);
}

void TstPanelSimHttp::depositExpiresAndCannotBeCancelledAfter() {
    // A deposit that has had no payment can still be cancelled, which sets the baseline for the
    // refusal after expiry.
    const QString open = startDeposit(2, 20.0);
    QCOMPARE(_sim.api("POST", "/mobile/v1/wallet/deposit/cancel/" + open, {}, demoToken()).status,
             200);
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/deposit/status/" + open, {}, demoToken())
                 .json()
                 .value("status")
                 .toString(),
             QStringLiteral("cancelled"));

    const QString waiting = startDeposit(4, 25.0);
    // The clock is moved by 1801 seconds instead of waiting, and that is enough for the deposit
    // started just above to expire.
    QCOMPARE(_sim.control("/advance", {{"seconds", 1801}}).status, 200);
    const auto expired =
        _sim.api("GET", "/mobile/v1/wallet/deposit/status/" + waiting, {}, demoToken()).json();
    QCOMPARE(expired.value("status").toString(), QStringLiteral("expired"));
    QCOMPARE(expired.value("is_terminal").toBool(), true);
    QCOMPARE(
        _sim.api("POST", "/mobile/v1/wallet/deposit/cancel/" + waiting, {}, demoToken()).status,
        409);

    QCOMPARE(startDeposit(4, 5.0), QString()); // below the gateway's minimum
    const QString other = _sim.signIn("demo", "demo1234");
    // The id has the usual 32 characters but belongs to no deposit, so the answer is 404 and not a
    // complaint about its form.
    QCOMPARE(
        _sim.api("GET", "/mobile/v1/wallet/deposit/status/" + QString(32, 'a'), {}, other).status,
        404);
}

SimReply TstPanelSimHttp::upload(const QString &uid, const QByteArray &file,
                                 const QByteArray &note) {
    const QByteArray boundary = "orvo-test-boundary";
    // The multipart body is built by hand so the test controls each byte. An empty line ends the
    // part's headers. The line break after the file belongs to the next boundary, not to the
    // content, so the received file has exactly the size of the argument.
    QByteArray body = "--" + boundary +
                      "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"receipt.png\""
                      "\r\nContent-Type: image/png\r\n\r\n" +
                      file + "\r\n";
    // An empty note leaves the part out altogether, so the panel sees a missing field and not an
    // empty one.
    if (!note.isEmpty())
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\n" +
                note + "\r\n";
    // The two extra dashes mark the end of the body; without them the multipart message would be
    // incomplete.
    body += "--" + boundary + "--\r\n";
    return _sim.send("POST", "/mobile/v1/wallet/deposit/" + uid + "/proof", body,
                     {{"X-App-Version", "4.0.2.8"},
                      {"Authorization", "Bearer " + demoToken().toUtf8()},
                      {"Content-Type", "multipart/form-data; boundary=" + boundary}});
}

void TstPanelSimHttp::receiptRefusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<int>("status");
    const QByteArray png = "\x89PNG\r\n\x1a\n";
    // The signature takes 8 of the 10485760 bytes, so 10485752 bytes of filler reach the limit
    // exactly. The next row adds a single byte and tips over it.
    QTest::newRow("exactly 10 MiB")
        << png + QByteArray(10 * 1024 * 1024 - png.size(), 'x') << QByteArray() << 200;
    QTest::newRow("one byte over 10 MiB")
        << png + QByteArray(10 * 1024 * 1024 - png.size() + 1, 'x') << QByteArray() << 413;
    // The upload labels each file as image/png, so this refusal with 415 has to come from the
    // file's content.
    QTest::newRow("not an image") << QByteArray("%PDF-1.7 receipt") << QByteArray() << 415;
    QTest::newRow("note too long") << png + "x" << QByteArray(501, 'n') << 422;
    QTest::newRow("empty file") << QByteArray() << QByteArray() << 422;
}

void TstPanelSimHttp::receiptRefusals() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, note);
    QFETCH(int, status);
    // Each row gets its own deposit, because the accepted row moves its deposit out of the pending
    // state.
    const QString uid = startDeposit(4, 30.0);
    const auto reply = upload(uid, file, note);
    QCOMPARE(reply.status, status);
    if (status != 200) {
        QVERIFY(!reply.json().value("detail").toString().isEmpty());
        // A refused receipt must leave the deposit pending, so that the user can send another one.
        QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/deposit/status/" + uid, {}, demoToken())
                     .json()
                     .value("status")
                     .toString(),
                 QStringLiteral("pending"));
    }
    // A body that is not multipart gets 415 in each row, even after the accepted upload, when this
    // deposit already has its receipt.
    const auto plain = _sim.send("POST", "/mobile/v1/wallet/deposit/" + uid + "/proof", "x",
                                 {{"X-App-Version", "4.0.2.8"},
                                  {"Authorization", "Bearer " + demoToken().toUtf8()},
                                  {"Content-Type", "text/plain"}});
    QCOMPARE(plain.status, 415);
}

void TstPanelSimHttp::erasureChecksPhraseAndPassword() {
    // The token is copied before the erasure, so the same one can be tried afterwards to show that
    // it has stopped working.
    const QString token = demoToken();
    const auto erase = [&](const QJsonObject &body) {
        return _sim.api("DELETE", "/mobile/v1/account", body, token).status;
    };
    // The phrase must match in upper and lower case. Here the password is right and the wrong case
    // alone gives 422; in the next call the phrase is right and the password alone gives 403.
    QCOMPARE(
        erase({{"current_password", "demo1234"}, {"confirmation_phrase", "delete my account"}}),
        422);
    QCOMPARE(erase({{"current_password", "wrong"}, {"confirmation_phrase", "DELETE MY ACCOUNT"}}),
             403);
    // The export is read before the account goes. It also proves that the two refused attempts
    // left the profile and orders in place.
    const auto exported = _sim.api("GET", "/mobile/v1/account/export", {}, token);
    QCOMPARE(exported.status, 200);
    QCOMPARE(exported.json().value("profile").toObject().value("username").toString(),
             QStringLiteral("demo"));
    const auto orders = exported.json().value("orders").toArray();
    QVERIFY(!orders.isEmpty());
    QVERIFY(
        QDateTime::fromString(orders.first().toObject().value("created_at").toString(), Qt::ISODate)
            .isValid());

    QCOMPARE(
        erase({{"current_password", "demo1234"}, {"confirmation_phrase", "DELETE MY ACCOUNT"}}),
        200);
    QCOMPARE(_sim.api("GET", "/mobile/v1/profile", {}, token).status, 401);
    // signIn() returns an empty string when it gets no token, so this confirms that the login has
    // gone too.
    QCOMPARE(_sim.signIn("demo", "demo1234"), QString());
    _demoToken.clear();
    // Bring the demo account back for the restart check.
    QCOMPARE(_sim.control("/reset").status, 200);
}

void TstPanelSimHttp::dataSurvivesRestartAndCatchesUp() {
    const auto order = _sim.api("POST", "/mobile/v1/orders",
                                {{"service_id", kCredits}, {"quantity", 3}}, demoToken());
    QCOMPARE(order.status, 201);
    const QString crypto = startDeposit(2, 20.13);
    // Read after the order and the deposit were made, so the figure includes the charge for three
    // credits. The restarted simulator must report the same amount.
    const double balance = _sim.api("GET", "/mobile/v1/wallet/balance", {}, demoToken())
                               .json()
                               .value("balance")
                               .toDouble();
    _sim.stop();
    // The next demoToken() call must sign in to the restarted simulator instead of reusing a token
    // from before the stop.
    _demoToken.clear();

    // Back with paced orders: moving the clock two steps on finishes what was left pending.
    QString error;
    QVERIFY2(_sim.start(_dir.filePath("sim.db"), false, error, {"--order-speed", "10"}),
             qPrintable(error));
    QVERIFY(_sim.recoveryCodes().isEmpty()); // not seeded again
    const QString path =
        QStringLiteral("/mobile/v1/orders/%1").arg(order.json().value("id").toInt());
    const auto again = _sim.api("GET", path, {}, demoToken());
    // Restarting with pacing does not finish the order by itself; it stays pending until the clock
    // moves.
    QCOMPARE(again.json().value("status").toString(), QStringLiteral("pending"));
    QCOMPARE(again.json().value("quantity").toInt(), 3);
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/balance", {}, demoToken())
                 .json()
                 .value("balance")
                 .toDouble(),
             balance);

    QCOMPARE(_sim.control("/advance", {{"seconds", 20}}).status, 200);
    const QString finished =
        _sim.api("GET", path, {}, demoToken()).json().value("status").toString();
    // Pacing may end an order either way, so both final states are accepted and the test just
    // rules out one that is still open.
    QVERIFY2(finished == "completed" || finished == "rejected", qPrintable(finished));
    // This crypto deposit was started without pacing, so it still waits for a control call.
    QCOMPARE(_sim.api("GET", "/mobile/v1/wallet/deposit/status/" + crypto, {}, demoToken())
                 .json()
                 .value("status")
                 .toString(),
             QStringLiteral("waiting"));
    // The same amount as the deposit above, but started while pacing is on, so the clock alone
    // moves it: after 20 seconds it is under review with less than 20.13 credited.
    const QString paced = startDeposit(2, 20.13);
    QCOMPARE(_sim.control("/advance", {{"seconds", 20}}).status, 200);
    const auto underpaid =
        _sim.api("GET", "/mobile/v1/wallet/deposit/status/" + paced, {}, demoToken()).json();
    QCOMPARE(underpaid.value("status").toString(), QStringLiteral("under_review"));
    QVERIFY(underpaid.value("amount_credited").toDouble() < 20.13);
}

// A main without a GUI is enough, since QImage can decode PNG data without a QGuiApplication. The
// generated moc source is included below because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TstPanelSimHttp)
#include "tst_panel_sim_http.moc"
