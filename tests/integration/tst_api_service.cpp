/*
 * Runs ApiService through a real ApiClient against an in-process scripted HTTP server and checks
 * both directions: the requests that go out and what comes back as a value or an exception. A case
 * first scripts a reply for a method and path, then awaits one operation, then inspects the
 * result, the raised failure or the requests the server recorded. Table-driven cases carry the
 * operation itself as a column, so one body can drive operations with different result types.
 * Server, client and service are rebuilt around each case, while session state lives in the
 * SessionManager singleton on stores kept in memory.
 */
#include "coro_wait.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"
#include "scripted_server.h"

#include <QRegularExpression>
#include <QtTest>

#include <functional>

using namespace orvo;
using orvo::test::await;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

using Call = std::function<QCoro::Task<>(ApiService &)>;
// Test table columns are stored by meta type, so both types must be declared before addColumn and
// QFETCH use them. The macro specialises a Qt template and therefore has to stand at global scope,
// outside the namespace below.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(orvo::test::ScriptedReply)

namespace {

// The case whose reply does not come ends when a limit passes, so larger values slow the run. The
// cancellation case needs the opposite: its request must still be pending when the service is
// destroyed, so the limits must not be too tight either.
constexpr ApiTimeouts kShort{std::chrono::milliseconds(3000), std::chrono::milliseconds(3000),
                             std::chrono::milliseconds(300)};

// Erases the result type so that operations returning different things fit one table column. The
// result is dropped, but it is still awaited, so a reply that cannot be turned into T raises and
// fails the row.
template <typename T> Call call(std::function<QCoro::Task<T>(ApiService &)> operation) {
    // The captured operation lives in the closure, not in the coroutine frame. Whoever calls the
    // returned Call must keep it alive until the task ends; the test bodies do so by holding it in
    // a fetched local.
    return [operation](ApiService &api) -> QCoro::Task<> { co_await operation(api); };
}

// The failure the operation raised; nothing, with the reason logged, when it completed or failed
// some other way, so that the caller's check fails this case alone and the run goes on.
template <typename Exception, typename T> std::optional<Exception> failureOf(QCoro::Task<T> task) {
    // QVERIFY returns from the enclosing function without a value, so it cannot be used in here.
    // The outcome goes back as an optional, and the caller must check it before dereferencing.
    try {
        await(std::move(task));
        qWarning("the operation did not fail");
    } catch (const Exception &error) {
        // This handler has to come before the std::exception one, which would otherwise take the
        // expected type too if it derives from it. A type derived from Exception also matches and
        // is returned as a plain Exception copy.
        return error;
    } catch (const std::exception &other) {
        qWarning("the operation failed otherwise: %s", other.what());
    }
    return std::nullopt;
}

// The query as sent, in order: "page=1&per_page=50".
QString queryText(const QUrlQuery &query) {
    // Full decoding lets a row state its values as plain text, such as "search=iphone 15" with a
    // real space. The result is compared as one string, so a change in parameter order fails the
    // row.
    return query.toString(QUrl::FullyDecoded);
}

// Gives the top-level keys in the order the parsed map yields them, and the comparison with the
// expected list is sensitive to that order. A body of "{}" gives the same empty list as no body,
// so an empty expectation does not tell the two apart.
QStringList keysOf(const QByteArray &body) {
    QStringList keys;
    if (body.isEmpty()) return keys;
    for (const auto &member : json::parse(body).toMap())
        keys << member.first.toString();
    return keys;
}

// Either header field stays empty when the part does not carry that header.
struct FormPartSeen {
    QByteArray disposition;
    QByteArray contentType;
    QByteArray data;
};

// Reads a multipart/form-data body just far enough to check its shape.
QList<FormPartSeen> partsOf(const QByteArray &contentType, const QByteArray &body) {
    // Delimiters in the body are the boundary parameter with two dashes in front. The 9 is the
    // length of "boundary=", and the rest of the header value is taken as the boundary, so it must
    // be the last parameter and unquoted in the body's sense.
    const QByteArray boundary = "--" + contentType.mid(contentType.indexOf("boundary=") + 9);
    QList<FormPartSeen> parts;
    qsizetype at = body.indexOf(boundary);
    while (at >= 0) {
        const qsizetype start = at + boundary.size();
        // Two more dashes after a delimiter mark the closing one, so no part follows it.
        if (body.mid(start, 2) == "--") break;
        const qsizetype next = body.indexOf(boundary, start);
        // Skips the CRLF that ends the delimiter line and drops the CRLF before the next
        // delimiter, which belongs to the framing and not to the data. With start at 40 and next
        // at 100, the part is the 56 bytes from 42 to 97.
        const QByteArray part = body.mid(start + 2, next - start - 4);
        const qsizetype split = part.indexOf("\r\n\r\n");
        FormPartSeen seen;
        // Splitting on the line feed leaves a carriage return on the header lines, which trimmed
        // removes. The offsets 21 and 14 below are the lengths of the header names with their
        // colon and space.
        for (const QByteArray &line : part.left(split).split('\n')) {
            const QByteArray header = line.trimmed();
            if (header.startsWith("Content-Disposition: ")) seen.disposition = header.mid(21);
            if (header.startsWith("Content-Type: ")) seen.contentType = header.mid(14);
        }
        // The four bytes skipped are the blank line between headers and data. Data is cut by
        // position and not by lines, so line breaks inside an image survive.
        seen.data = part.mid(split + 4);
        parts << seen;
        at = next;
    }
    return parts;
}

} // namespace

// Qt Test runs the private slots as cases; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The service works through the client it was given,
// so the cases that change _client afterwards also change what _api does.
class TestApiService : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    // Declared before the service so that it is destroyed after it.
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<ApiService> _api;

    // Cases call this again for the same method and path between requests, and expect the next
    // request to get the newer script.
    void reply(const QByteArray &method, const QString &path, ScriptedReply scripted) {
        _server->on(method, path, std::move(scripted));
    }

private Q_SLOTS:
    // Qt Test calls this before each case and each data row, so rows share neither recorded
    // requests nor scripts. The server comes before the client is configured because its base URL
    // is known only once it exists.
    void init() {
        // Memory stores keep session data away from the machine's real settings and credentials,
        // and fresh ones keep a row from seeing what an earlier one saved.
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        _server = std::make_unique<ScriptedServer>();
        _client = std::make_unique<ApiClient>(kShort);
        _client->setBaseUrl(_server->baseUrl());
        _api = std::make_unique<ApiService>(*_client);
    }
    // Tears down in reverse order of creation, so the service goes while its client still exists.
    // Resetting a pointer that a case has already emptied does nothing.
    void cleanup() {
        _api.reset();
        _client.reset();
        _server.reset();
    }

    // A row names the operation, the exact request it must send, and a reply body that its result
    // type can be built from. Without the last, the await would raise before the request is
    // checked.
    void operationsSendTheirRequest_data() {
        QTest::addColumn<Call>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("bodyKeys");
        QTest::addColumn<QString>("replyBody");
        const QString order = R"({"id":7,"status":"pending"})";
        const QString page = R"({"items":[]})";
        const QStringList none;

        QTest::newRow("login") << call<LoginResponse>([](ApiService &api) {
            return api.login({"u", "p"});
        }) << "POST"
                               << "/mobile/v1/auth/login"
                               << "" << QStringList{"username", "password"} << "{}";
        QTest::newRow("verify2fa") << call<LoginResponse>([](ApiService &api) {
            return api.verify2fa({"t", "123456"});
        }) << "POST"
                                   << "/mobile/v1/auth/2fa/verify"
                                   << "" << QStringList{"temp_token", "code"} << "{}";
        QTest::newRow("getProfile")
            << call<UserProfile>([](ApiService &api) { return api.getProfile(); }) << "GET"
            << "/mobile/v1/profile"
            << "" << none
            << QString(R"({"id":1,"username":"u","email":"e","balance":1,"currency":"USD",)"
                       R"("is_active":true})");
        QTest::newRow("getConfig")
            << call<SiteConfig>([](ApiService &api) { return api.getConfig(); }) << "GET"
            << "/mobile/v1/config"
            << "" << none << "{}";
        QTest::newRow("getTranslations") << call<QHash<QString, QString>>([](ApiService &api) {
            return api.getTranslations("pt-BR");
        }) << "GET"
                                         << "/mobile/v1/i18n/pt-BR"
                                         << "" << none << "{}";
        QTest::newRow("getCmsLegal")
            << call<JsonObject>([](ApiService &api) { return api.getCmsLegal("terms"); }) << "GET"
            << "/mobile/v1/legal/terms"
            << "" << none << "{}";
        QTest::newRow("downloadDataExport")
            << call<QByteArray>([](ApiService &api) { return api.downloadDataExport(); }) << "GET"
            << "/mobile/v1/account/export"
            << "" << none << "{}";
        QTest::newRow("eraseAccount with code")
            << call<JsonObject>([](ApiService &api) {
                   return api.eraseAccount("DELETE", "pw", QStringLiteral("123456"));
               })
            << "DELETE"
            << "/mobile/v1/account"
            << "" << QStringList{"current_password", "confirmation_phrase", "totp_code"} << "{}";
        // An empty code must leave totp_code out of the body altogether; compare the row above,
        // where a code adds it as the third key.
        QTest::newRow("eraseAccount without code")
            << call<JsonObject>([](ApiService &api) {
                   return api.eraseAccount("DELETE", "pw", QStringLiteral(""));
               })
            << "DELETE"
            << "/mobile/v1/account"
            << "" << QStringList{"current_password", "confirmation_phrase"} << "{}";
        QTest::newRow("getGroups")
            << call<QList<ServiceGroup>>([](ApiService &api) { return api.getGroups(); }) << "GET"
            << "/mobile/v1/services/groups"
            << "" << none << "[]";
        // The absent group, empty search text and absent service type add no parameters, leaving
        // page 2 and a page size of 50 that the caller does not pass.
        QTest::newRow("getServices plain")
            << call<PaginatedResponse<ServiceItem>>(
                   [](ApiService &api) { return api.getServices({}, 2, "", {}); })
            << "GET"
            << "/mobile/v1/services"
            << "page=2&per_page=50" << none << page;
        // Arguments and parameters are ordered differently: the group comes first in the call, but
        // page and per_page lead the query. The expected text must follow the query's order.
        QTest::newRow("getServices filtered")
            << call<PaginatedResponse<ServiceItem>>([](ApiService &api) {
                   return api.getServices(4, 1, "iphone 15", QStringLiteral("SERVER"));
               })
            << "GET"
            << "/mobile/v1/services"
            << "page=1&per_page=50&group_id=4&search=iphone 15&service_type=SERVER" << none << page;
        QTest::newRow("getService")
            << call<ServiceItem>([](ApiService &api) { return api.getService(12); }) << "GET"
            << "/mobile/v1/services/12"
            << "" << none << QString(R"({"id":12,"name":"n","price":1.5})");
        QTest::newRow("createOrder")
            << call<OrderItem>([](ApiService &api) {
                   // The fourth member is left empty and has no key in the expected body, while
                   // the false at the end is still sent as force_duplicate.
                   return api.createOrder({3, QStringLiteral("356"), 1, {}, false});
               })
            << "POST"
            << "/mobile/v1/orders"
            << "" << QStringList{"service_id", "quantity", "force_duplicate", "imei"} << order;
        QTest::newRow("getOrders defaults")
            << call<PaginatedResponse<OrderItem>>([](ApiService &api) { return api.getOrders(); })
            << "GET"
            << "/mobile/v1/orders"
            << "page=1&per_page=20" << none << page;
        // The search text precedes the status in the call but follows it in the query.
        QTest::newRow("getOrders filtered")
            << call<PaginatedResponse<OrderItem>>(
                   [](ApiService &api) { return api.getOrders(3, 5, "abc", "completed"); })
            << "GET"
            << "/mobile/v1/orders"
            << "page=3&per_page=5&status_filter=completed&search=abc" << none << page;
        QTest::newRow("getOrder") << call<OrderItem>([](ApiService &api) {
            return api.getOrder(7);
        }) << "GET"
                                  << "/mobile/v1/orders/7"
                                  << "" << none << order;
        QTest::newRow("getBalance")
            << call<BalanceResponse>([](ApiService &api) { return api.getBalance(); }) << "GET"
            << "/mobile/v1/wallet/balance"
            << "" << none << QString(R"({"balance":1,"currency":"EUR"})");
        QTest::newRow("getTransactions")
            << call<PaginatedResponse<TransactionItem>>(
                   [](ApiService &api) { return api.getTransactions(4); })
            << "GET"
            << "/mobile/v1/wallet/transactions"
            << "page=4&per_page=20" << none << page;
        QTest::newRow("getGateways")
            << call<QList<GatewayItem>>([](ApiService &api) { return api.getGateways(); }) << "GET"
            << "/mobile/v1/wallet/gateways"
            << "" << none << "{}";
        QTest::newRow("initiateDeposit") << call<DepositInitResponse>([](ApiService &api) {
            return api.initiateDeposit({4, 25});
        }) << "POST"
                                         << "/mobile/v1/wallet/deposit/initiate"
                                         << "" << QStringList{"gateway_id", "amount"} << "{}";
        QTest::newRow("getDepositStatus") << call<DepositStatusResponse>([](ApiService &api) {
            return api.getDepositStatus("r-1");
        }) << "GET"
                                          << "/mobile/v1/wallet/deposit/status/r-1"
                                          << "" << none << "{}";
        // This operation already returns a task without a result, so it becomes a Call directly
        // and needs no wrapper. It is a POST with no keys in its body.
        QTest::newRow("cancelDeposit")
            << Call([](ApiService &api) { return api.cancelDeposit("r-1"); }) << "POST"
            << "/mobile/v1/wallet/deposit/cancel/r-1"
            << "" << none << "{}";
        // The slashes, question mark and equals sign must arrive percent-encoded. Sent raw, the
        // two ".." steps would climb out of status and deposit to /mobile/v1/wallet/profile, with
        // x=1 as a query.
        QTest::newRow("path value stays one segment")
            << call<DepositStatusResponse>(
                   [](ApiService &api) { return api.getDepositStatus("../../profile?x=1"); })
            << "GET"
            << "/mobile/v1/wallet/deposit/status/..%2F..%2Fprofile%3Fx%3D1"
            << "" << none << "{}";
    }
    void operationsSendTheirRequest() {
        QFETCH(Call, operation);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QStringList, bodyKeys);
        QFETCH(QString, replyBody);
        // The script is registered under the row's encoded path, the same text that is compared
        // with the recorded request below.
        reply(method.toLatin1(), path, ScriptedReply::json(200, replyBody.toUtf8()));

        await(operation(*_api));
        // Exactly one request is expected, which also catches a retry or an extra lookup sent
        // along with the operation.
        QCOMPARE(_server->requests().size(), 1);
        const auto &sent = _server->last();
        QCOMPARE(QString::fromLatin1(sent.method), method);
        QCOMPARE(sent.path, path);
        QCOMPARE(queryText(sent.query), query);
        QCOMPARE(keysOf(sent.body), bodyKeys);
    }

    // Operations that return a free-form object accept any successful body: a list or plain text
    // is placed under "data". A typed record gets no such leniency, so a profile sent as a list
    // raises MalformedReply even though the status is 200.
    void successThatIsNoObjectIsWrappedAsData() {
        reply("GET", "/mobile/v1/legal/privacy", ScriptedReply::json(200, R"([1,2])"));
        const JsonObject legal = await(_api->getCmsLegal("privacy"));
        QCOMPARE(json::write(legal), QByteArray(R"({"data":[1,2]})"));

        reply("GET", "/mobile/v1/legal/terms", ScriptedReply::text(200, "plain words"));
        QCOMPARE(json::write(await(_api->getCmsLegal("terms"))),
                 QByteArray(R"({"data":"plain words"})"));

        reply("GET", "/mobile/v1/profile", ScriptedReply::json(200, R"([{"id":1}])"));
        QVERIFY(failureOf<MalformedReply>(_api->getProfile()));
    }

    // The rows fix the order in which the message is chosen: a textual detail, then a textual
    // message, then the msg texts of a detail list joined by "; ", and last a sentence built from
    // the status. The body column is the parsed body written back as JSON.
    void errorRepliesRaiseWithTheServersText_data() {
        QTest::addColumn<ScriptedReply>("scripted");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("detail text")
            << ScriptedReply::json(422, R"({"detail":"Bad IMEI","message":"m"})") << 422
            << "Bad IMEI" << QByteArray(R"({"detail":"Bad IMEI","message":"m"})");
        QTest::newRow("message text") << ScriptedReply::json(404, R"({"message":"Gone"})") << 404
                                      << "Gone" << QByteArray(R"({"message":"Gone"})");
        QTest::newRow("validation list")
            << ScriptedReply::json(422, R"({"detail":[{"loc":["imei"],"msg":"too short"},)"
                                        R"({"msg":"not digits"}]})")
            << 422 << "too short; not digits"
            << QByteArray(
                   R"({"detail":[{"loc":["imei"],"msg":"too short"},{"msg":"not digits"}]})");
        // The detail list is usable here, yet the plain message is preferred, so "a" must not
        // appear.
        QTest::newRow("list loses to text")
            << ScriptedReply::json(422, R"({"detail":[{"msg":"a"}],"message":"text"})") << 422
            << "text" << QByteArray(R"({"detail":[{"msg":"a"}],"message":"text"})");
        QTest::newRow("unreadable detail")
            << ScriptedReply::json(400, R"({"detail":5})") << 400
            << "Request failed with status 400" << QByteArray(R"({"detail":5})");
        // A body that is not readable JSON still leaves a body on the exception, an empty object,
        // so callers can tell a server's answer from a transport failure, which has none.
        QTest::newRow("html 500") << ScriptedReply::text(500, "<html>oops</html>", "text/html")
                                  << 500 << "Request failed with status 500" << QByteArray("{}");
        QTest::newRow("broken json 401") << ScriptedReply::json(401, R"({"detail":)") << 401
                                         << "Request failed with status 401" << QByteArray("{}");
    }
    void errorRepliesRaiseWithTheServersText() {
        QFETCH(ScriptedReply, scripted);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QByteArray, body);
        reply("GET", "/mobile/v1/config", scripted);
        const auto error = failureOf<ApiException>(_api->getConfig());
        QVERIFY(error);
        QCOMPARE(error->statusCode, std::optional(status));
        QCOMPARE(error->message, message);
        // The check must precede the dereference on the next line; on failure QVERIFY leaves the
        // function.
        QVERIFY(error->body);
        QCOMPARE(json::write(*error->body), body);
    }

    // Three failures without an HTTP answer, each leaving the status empty: no reply in time, no
    // server, and no base URL. The steps build on one another, since the server is gone for good
    // once it is reset.
    void transportFailuresHaveNoStatus() {
        reply("GET", "/mobile/v1/config", ScriptedReply::never());
        auto error = failureOf<ApiException>(_api->getConfig());
        QVERIFY(error);
        QCOMPARE(error->message, QStringLiteral("Connection timed out"));
        QVERIFY(!error->statusCode);
        QVERIFY(!error->body);

        // Destroying the server closes its port, while the client keeps the old address and so
        // fails to connect.
        _server.reset();
        error = failureOf<ApiException>(_api->getConfig());
        QVERIFY(error);
        QCOMPARE(error->message, QStringLiteral("Connection error"));
        QVERIFY(!error->statusCode);

        // With no address to call, the service must still raise an ApiException with some text;
        // the wording is left open.
        _client->clearBaseUrl();
        error = failureOf<ApiException>(_api->getConfig());
        QVERIFY(error);
        QVERIFY(!error->statusCode);
        QVERIFY(!error->message.isEmpty());
    }

    // The bodies are well-formed JSON sent with status 200, so neither the status nor the text
    // hints at trouble. The rows cover a record, a page, a list and a string table, because each
    // result is built differently.
    void replyCutAfterItsStatusIsAConnectionError_data() {
        QTest::addColumn<Call>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one record")
            << call<OrderItem>([](ApiService &api) { return api.getOrder(7); })
            << "/mobile/v1/orders/7"
            << QByteArray(R"({"id":7,"status":"pending","reference_id":"R-7"})");
        QTest::newRow("a page")
            << call<PaginatedResponse<OrderItem>>([](ApiService &api) { return api.getOrders(); })
            << "/mobile/v1/orders"
            << QByteArray(R"({"items":[{"id":7,"status":"pending"}],"total_pages":3})");
        QTest::newRow("a list") << call<QList<ServiceGroup>>([](ApiService &api) {
            return api.getGroups();
        }) << "/mobile/v1/services/groups"
                                << QByteArray(
                                       R"([{"id":1,"name":"Apple"},{"id":2,"name":"Samsung"}])");
        QTest::newRow("strings") << call<QHash<QString, QString>>([](ApiService &api) {
            return api.getTranslations("en");
        }) << "/mobile/v1/i18n/en"
                                 << QByteArray(R"({"strings":{"common.retry":"Again, please"}})");
    }
    void replyCutAfterItsStatusIsAConnectionError() {
        QFETCH(Call, operation);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        reply("GET", path, ScriptedReply::cutShort(200, body));
        const auto error = failureOf<ApiException>(operation(*_api));
        QVERIFY(error);
        // The 200 that was received must not be reported, or callers would take the failure for an
        // answer from the server.
        QVERIFY(!error->statusCode);
        QCOMPARE(error->message, QStringLiteral("Connection error"));
        QVERIFY(!error->body);
    }

    void dataExportIsRawBytes() {
        // The explicit length keeps the zero byte and the 0xff after it: seven bytes of JSON plus
        // two. Parsing or text conversion would lose or change them, even though the reply is
        // labelled as JSON.
        const QByteArray bytes("{\"a\":1}\0\xff", 9);
        reply("GET", "/mobile/v1/account/export", ScriptedReply::json(200, bytes));
        QCOMPARE(await(_api->downloadDataExport()), bytes);

        // Unlike other operations, the export ignores the server's detail "x" and raises its own
        // fixed message without a body; only the status is passed on.
        reply("GET", "/mobile/v1/account/export", ScriptedReply::json(404, R"({"detail":"x"})"));
        auto error = failureOf<ApiException>(_api->downloadDataExport());
        QVERIFY(error);
        QCOMPARE(error->statusCode, std::optional(404));
        QCOMPARE(error->message, QStringLiteral("Export failed"));
        QVERIFY(!error->body);

        reply("GET", "/mobile/v1/account/export", ScriptedReply::text(502, "bad gateway"));
        error = failureOf<ApiException>(_api->downloadDataExport());
        QVERIFY(error);
        QCOMPARE(error->statusCode, std::optional(502));
        QCOMPARE(error->message, QStringLiteral("Export failed"));
    }

    // Texts come from the "strings" member if there is one, otherwise from the whole object.
    // Values that are not strings are turned into text, so true becomes "true" and null becomes
    // "null", not an empty string.
    void translationsBecomeTexts_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("strings member") << QByteArray(R"({"strings":{"a":1}})") << "a"
                                        << "1";
        QTest::newRow("whole object") << QByteArray(R"({"a":"x"})") << "a"
                                      << "x";
        QTest::newRow("flag") << QByteArray(R"({"strings":{"a":true}})") << "a"
                              << "true";
        QTest::newRow("null") << QByteArray(R"({"strings":{"a":null}})") << "a"
                              << "null";
        QTest::newRow("real") << QByteArray(R"({"strings":{"a":1.5}})") << "a"
                              << "1.5";
    }
    void translationsBecomeTexts() {
        QFETCH(QByteArray, body);
        QFETCH(QString, key);
        QFETCH(QString, value);
        reply("GET", "/mobile/v1/i18n/en", ScriptedReply::json(200, body));
        const auto strings = await(_api->getTranslations("en"));
        // A single entry shows that the "strings" wrapper itself was not taken for a key.
        QCOMPARE(strings.size(), 1);
        QCOMPARE(strings.value(key), value);
    }

    void translationsWithAStringsTextAreMalformed() {
        reply("GET", "/mobile/v1/i18n/en", ScriptedReply::json(200, R"({"strings":"x"})"));
        QVERIFY(failureOf<MalformedReply>(_api->getTranslations("en")));
    }

    // A list may arrive bare, under "groups" or under "data". Counts of zero or more are expected
    // sizes; -1 stands for a MalformedReply and -2 for an ApiException with status 404.
    void listRule_data() {
        QTest::addColumn<ScriptedReply>("scripted");
        QTest::addColumn<int>("count");
        const QByteArray group = R"({"id":1,"name":"g"})";
        QTest::newRow("bare list")
            << ScriptedReply::json(200, "[" + group + "," + group + "]") << 2;
        QTest::newRow("groups member")
            << ScriptedReply::json(200, R"({"groups":[)" + group + "]}") << 1;
        QTest::newRow("data member")
            << ScriptedReply::json(200, R"({"data":[)" + group + "]}") << 1;
        // An empty "groups" still takes precedence, so the one element under "data" is not
        // counted.
        QTest::newRow("groups wins")
            << ScriptedReply::json(200, R"({"groups":[],"data":[)" + group + "]}") << 0;
        QTest::newRow("neither") << ScriptedReply::json(200, "{}") << 0;
        QTest::newRow("element not an object") << ScriptedReply::json(200, "[1]") << -1;
        // The body alone would pass as a list of one, so this row shows that the status is judged
        // first.
        QTest::newRow("error with a list body")
            << ScriptedReply::json(404, "[" + group + "]") << -2;
    }
    void listRule() {
        QFETCH(ScriptedReply, scripted);
        QFETCH(int, count);
        reply("GET", "/mobile/v1/services/groups", scripted);
        if (count == -1) {
            QVERIFY(failureOf<MalformedReply>(_api->getGroups()));
        } else if (count == -2) {
            const auto error = failureOf<ApiException>(_api->getGroups());
            QVERIFY(error);
            QCOMPARE(error->statusCode, std::optional(404));
        } else {
            QCOMPARE(await(_api->getGroups()).size(), count);
        }
    }

    // Status 409 is special for orders: with the duplicate fields it raises
    // DuplicateOrderException carrying the warning, and without them it is a MalformedReply, not a
    // general ApiException. Other error statuses, such as 422, keep the usual handling.
    void duplicateOrders() {
        const CreateOrderRequest order{3, QStringLiteral("356"), 1, {}, false};
        reply("POST", "/mobile/v1/orders",
              ScriptedReply::json(409, R"({"duplicate_detected":true,"message":"Similar order",)"
                                       R"("existing_order_id":5,"existing_order_ref":"R-5"})"));
        const auto duplicate = failureOf<DuplicateOrderException>(_api->createOrder(order));
        QVERIFY(duplicate);
        QVERIFY(duplicate->warning.duplicate_detected);
        QCOMPARE(duplicate->warning.existing_order_id, std::optional<qint64>(5));
        QCOMPARE(duplicate->toString(), QStringLiteral("DuplicateOrderException: Similar order"));

        reply("POST", "/mobile/v1/orders", ScriptedReply::json(409, R"({"message":"x"})"));
        QVERIFY(failureOf<MalformedReply>(_api->createOrder(order)));

        reply("POST", "/mobile/v1/orders", ScriptedReply::json(422, R"({"detail":"no"})"));
        const auto refused = failureOf<ApiException>(_api->createOrder(order));
        QVERIFY(refused);
        QCOMPARE(refused->statusCode, std::optional(422));
    }

    void proofUploadIsMultipart() {
        // Eight signature bytes, with line breaks among them, and sixteen that begin with two
        // dashes like a delimiter. The data must come through unchanged and must not be split into
        // another part.
        const QByteArray image("\x89PNG\r\n\x1a\n--not-a-boundary", 24);
        reply("POST", "/mobile/v1/wallet/deposit/r-9/proof", ScriptedReply::json(200, "{}"));
        QVERIFY(
            await(_api->uploadDepositProof(image, "receipt.png", QStringLiteral("paid"), "r-9")));

        // This reference is used only until the second upload; after that the case asks the server
        // for the last request again.
        const auto &sent = _server->last();
        const QByteArray contentType = sent.header("Content-Type");
        QVERIFY(contentType.startsWith("multipart/form-data; boundary="));
        const auto parts = partsOf(contentType, sent.body);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts[0].disposition,
                 QByteArray(R"(form-data; name="file"; filename="receipt.png")"));
        QCOMPARE(parts[0].contentType, QByteArray("image/png"));
        QCOMPARE(parts[0].data, image);
        QCOMPARE(parts[1].disposition, QByteArray(R"(form-data; name="note")"));
        QCOMPARE(parts[1].data, QByteArray("paid"));

        // An empty note must produce no note part at all, and an extension with no known type
        // falls back to application/octet-stream.
        await(_api->uploadDepositProof("x", "scan.unknownext", QStringLiteral(""), "r-9"));
        const auto single = partsOf(_server->last().header("Content-Type"), _server->last().body);
        QCOMPARE(single.size(), 1);
        QCOMPARE(single[0].contentType, QByteArray("application/octet-stream"));
    }

    // The result column encodes three outcomes: 1 for true, 0 for false and -1 for an
    // ApiException. Only 200 among these statuses counts as accepted; 201 completes without an
    // exception but yields false.
    void proofUploadResult_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("result");
        QTest::newRow("200") << 200 << 1;
        QTest::newRow("201") << 201 << 0;
        QTest::newRow("413") << 413 << -1;
        QTest::newRow("503") << 503 << -1;
    }
    void proofUploadResult() {
        QFETCH(int, status);
        QFETCH(int, result);
        reply("POST", "/mobile/v1/wallet/deposit/r/proof", ScriptedReply::json(status, "{}"));
        auto upload = _api->uploadDepositProof("x", "a.jpg", {}, "r");
        if (result < 0) {
            const auto error = failureOf<ApiException>(std::move(upload));
            QVERIFY(error);
            QCOMPARE(error->statusCode, std::optional(status));
        } else {
            QCOMPARE(await(std::move(upload)), result == 1);
        }
    }

    void balanceSetsTheDecimalPlaces() {
        // Starts from 4 so that the change is visible: a reply without decimal_places must set 2,
        // not leave the earlier value in place.
        SessionManager::instance().setDecimalPlaces(4);
        reply("GET", "/mobile/v1/wallet/balance",
              ScriptedReply::json(200, R"({"balance":1,"currency":"EUR"})"));
        await(_api->getBalance());
        QCOMPARE(SessionManager::instance().getDecimalPlaces(), 2);

        // A fractional count is cut, not rounded: 3.9 gives 3, where rounding would give 4.
        reply("GET", "/mobile/v1/wallet/balance",
              ScriptedReply::json(200, R"({"balance":1,"currency":"EUR","decimal_places":3.9})"));
        await(_api->getBalance());
        QCOMPARE(SessionManager::instance().getDecimalPlaces(), 3);
    }

    // A start on saved data holds its requests until the credential store gives the token; the
    // site configuration and the texts are the same for everyone and never wait for it.
    void configurationAndTextsNeverWaitForAHeldToken() {
        reply("GET", "/mobile/v1/config", ScriptedReply::json(200, "{}"));
        reply("GET", "/mobile/v1/i18n/en", ScriptedReply::json(200, R"({"strings":{"a":"b"}})"));
        // The hold has to begin before the requests are made, or they would go out normally and
        // prove nothing.
        _client->holdForToken();
        await(_api->getConfig(), 3000);
        QCOMPARE(await(_api->getTranslations("en"), 3000).value("a"), QStringLiteral("b"));
        QCOMPARE(_server->requests().size(), 2);
        for (const auto &sent : _server->requests())
            QVERIFY(!sent.hasHeader("Authorization"));
        // The hold must still be in force after both replies; otherwise the requests could have
        // got through merely because it had ended.
        QVERIFY(_client->awaitsToken());
        _client->clearToken();
    }

    // Destroying the service with a request in flight must end the waiting coroutine with
    // RequestCancelled, and do so from the event loop, not inside the destructor.
    void destroyingTheServiceCancelsItsRequests() {
        reply("GET", "/mobile/v1/orders", ScriptedReply::never());
        bool done = false;
        bool cancelled = false;
        // The coroutine reaches both flags through this closure, so the closure and the flags must
        // outlive the task. That is why the lambda is a named local and not called in place.
        const auto loadOrders = [&](ApiService &api) -> QCoro::Task<> {
            try {
                co_await api.getOrders();
            } catch (const RequestCancelled &) {
                cancelled = true;
            }
            // Reached after a normal result as well as after cancellation, hence the separate
            // cancelled flag. Any other exception skips this line and the wait below times out.
            done = true;
        };
        auto task = loadOrders(*_api);
        // Waits until the request has reached the server, so that the reset hits one that is truly
        // pending.
        QTRY_COMPARE(_server->requests().size(), 1);
        _api.reset();
        // No events have been processed since the reset, so a coroutine that is already done would
        // have been resumed from within the destructor. The next line runs the event loop and lets
        // the cancellation arrive.
        QVERIFY(!done);
        QTRY_VERIFY(done);
        QVERIFY(cancelled);
    }
};

// Creates a core application without a GUI, which gives the network code and the awaits their
// event loop. The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestApiService)
#include "tst_api_service.moc"
