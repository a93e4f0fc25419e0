/*
 * Runs the logic behind the setup, sign-in and update screens without building a widget: a
 * scripted HTTP server plays the panel, and in-memory stores take the place of saved settings.
 * Before each test, init() puts a fresh server and fresh stores in place and empties the shared
 * ApiClient. A test then scripts a reply, awaits the flow under test, and checks its result
 * against what the client, the session manager and the server's request log now hold. Tables in
 * the _data slots pair inputs or replies with the expected outcome.
 */
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/api/api_service.h"
#include "data/api/connection_test.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/login/sign_in.h"
#include "screens/update_required/update_texts.h"
#include "scripted_server.h"

#include <QtTest>

using namespace orvo;
using orvo::test::await;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

// Makes the type known to Qt's meta-type system, so that addColumn and QFETCH can carry it in a
// table. The macro specialises a Qt template and therefore has to stand outside the namespaces.
Q_DECLARE_METATYPE(orvo::test::ScriptedReply)

namespace {

// Ignores the key and hands back the fallback, so the texts expected below are the fallbacks the
// flows pass in.
const TranslateFn kEnglish = [](const QString &, const QString &fallback) { return fallback; };

// A reply is found by method and path, so these have to match what the flows request.
const QString kConfig = QStringLiteral("/mobile/v1/config");
const QString kLogin = QStringLiteral("/mobile/v1/auth/login");
const QString kVerify = QStringLiteral("/mobile/v1/auth/2fa/verify");

ScriptedReply answer(int status, const QByteArray &body) {
    return ScriptedReply::json(status, body);
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row, and init() runs before each of those runs.
class EntryFlowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void addressFromTyped_data();
    void addressFromTyped();
    void unexpectedFailureIsCut();
    void connectionTest_data();
    void connectionTest();
    void connectionTestStoresTrimmedAddress();
    void unreachableServer();
    void refusedSchemeSendsNothing_data();
    void refusedSchemeSendsNothing();

    void signIn_data();
    void signIn();
    void secondFactorNeedsTempToken();
    void secondFactor_data();
    void secondFactor();
    void rememberMe_data();
    void rememberMe();

    void updateTexts_data();
    void updateTexts();
    void updateTarget();

private:
    // Owned here: init() deletes the previous server before making the next. The first call
    // deletes null, which does nothing.
    ScriptedServer *_server = nullptr;
    // Borrowed. The store is handed to SessionManager in init(), and this pointer stays behind so
    // that a test can switch the store's availability.
    MemorySecureStore *_secure = nullptr;
};

void EntryFlowsTest::init() {
    delete _server;
    _server = new ScriptedServer;
    auto secure = std::make_unique<MemorySecureStore>();
    // Has to be taken before the move below, which leaves the unique_ptr empty.
    _secure = secure.get();
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(), std::move(secure));
    // The client is one instance for the whole process, so an address or token set by an earlier
    // test would otherwise still be there.
    ApiClient::instance().clearBaseUrl();
    ApiClient::instance().clearToken();
}

void EntryFlowsTest::addressFromTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("address");
    QTest::newRow("blank") << "   " << QString();
    QTest::newRow("bare host") << "panel.example.com"
                               << "https://panel.example.com";
    // Blanks around the address go, but the trailing slash stays at this stage. It is dropped by
    // the time the address is saved, as connectionTestStoresTrimmedAddress() shows.
    QTest::newRow("blanks kept out") << "  panel.example.com/ "
                                     << "https://panel.example.com/";
    QTest::newRow("http kept") << "http://panel.example.com"
                               << "http://panel.example.com";
    QTest::newRow("scheme is case sensitive") << "HTTP://a.b"
                                              << "https://HTTP://a.b";
    // The text starts with "http" and passes unchanged, which leaves it without a scheme.
    // refusedSchemeSendsNothing() shows the connection test turning the same text down.
    QTest::newRow("host beginning with http") << "httpbin.org"
                                              << "httpbin.org";
}

void EntryFlowsTest::addressFromTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, address);
    // value_or folds "no address" into an empty string, which is how the blank row states its
    // expectation.
    QCOMPARE(setupAddressFrom(typed).value_or(QString()), address);
}

void EntryFlowsTest::unexpectedFailureIsCut() {
    QCOMPARE(unexpectedFailureText(QStringLiteral("short"), kEnglish),
             QStringLiteral("Connection error: short"));
    // 59 letters plus "bc" make 61 characters. The expected text ends in "b", so 60 characters of
    // the reason survive and the prefix is not counted among them.
    const QString longText = QString(59, QLatin1Char('a')) + QStringLiteral("bc");
    QCOMPARE(unexpectedFailureText(longText, kEnglish), QStringLiteral("Connection error: ") +
                                                            QString(59, QLatin1Char('a')) +
                                                            QLatin1Char('b'));
}

void EntryFlowsTest::connectionTest_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("siteName");
    QTest::addColumn<QString>("error");
    QTest::newRow("named server") << answer(200, R"({"site_name":"Panel One"})") << true
                                  << "Panel One" << QString();
    // A missing name does not make the test fail: the connection is good and siteName is just
    // empty.
    QTest::newRow("server without name") << answer(200, R"({})") << true << QString() << QString();
    // The detail sent by the server is shown as it is, in place of a general message.
    QTest::newRow("server's own message") << answer(400, R"({"detail":"Client API disabled"})")
                                          << false << QString() << "Client API disabled";
}

void EntryFlowsTest::connectionTest() {
    QFETCH(ScriptedReply, reply);
    QFETCH(bool, ok);
    QFETCH(QString, siteName);
    QFETCH(QString, error);
    _server->on("GET", kConfig, reply);
    ApiService api;
    const ConnectionResult result =
        await(testConnection(&ApiClient::instance(), &api, _server->baseUrl(), kEnglish));
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.siteName, siteName);
    QCOMPARE(result.error, error);
    // The address is saved for good only after a successful test; after a refusal the session
    // manager still has none.
    QCOMPARE(SessionManager::instance().getServerUrl().value_or(QString()),
             ok ? _server->baseUrl() : QString());
    // Checked for the failing row too: the client keeps pointing at the tried address even though
    // it was not saved.
    QCOMPARE(ApiClient::instance().baseUrl(), _server->baseUrl());
}

void EntryFlowsTest::connectionTestStoresTrimmedAddress() {
    _server->on("GET", kConfig, answer(200, R"({})"));
    ApiService api;
    // Blanks and a slash surround the address, yet the bare base URL is what must be saved, and
    // one request is enough to get there.
    const QString typed = QStringLiteral("  ") + _server->baseUrl() + QStringLiteral("/  ");
    QVERIFY(await(testConnection(&ApiClient::instance(), &api, typed, kEnglish)).ok);
    QCOMPARE(SessionManager::instance().getServerUrl(), _server->baseUrl());
    QCOMPARE(_server->requests().size(), 1);
}

void EntryFlowsTest::unreachableServer() {
    // An address from an earlier setup, there to show that a failed attempt does not overwrite it.
    SessionManager::instance().saveServerUrl(QStringLiteral("https://kept.example.com"));
    ApiService api;
    // Port 1 on the local machine, where normally nothing listens, so the connection is refused
    // without leaving the computer.
    const QString closed = QStringLiteral("http://127.0.0.1:1");
    const ConnectionResult result =
        await(testConnection(&ApiClient::instance(), &api, closed, kEnglish));
    QCOMPARE(result.error, QStringLiteral("Connection error"));
    QCOMPARE(SessionManager::instance().getServerUrl(), QStringLiteral("https://kept.example.com"));
    QCOMPARE(ApiClient::instance().baseUrl(), closed);
}

void EntryFlowsTest::refusedSchemeSendsNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << "  "
                           << "Enter a URL";
    QTest::newRow("other scheme") << "httpx://127.0.0.1"
                                  << "Connection error";
    // Has an accepted scheme but no "//", so the URL parses without a host.
    QTest::newRow("no host") << "http:panel"
                             << "Connection error";
    QTest::newRow("host beginning with http") << "httpbin.org"
                                              << "Connection error";
}

void EntryFlowsTest::refusedSchemeSendsNothing() {
    QFETCH(QString, typed);
    QFETCH(QString, error);
    ApiService api;
    const ConnectionResult result =
        await(testConnection(&ApiClient::instance(), &api, typed, kEnglish));
    QVERIFY(!result.ok);
    QCOMPARE(result.error, error);
    // Unlike in unreachableServer(), the client ends up with no address: these inputs are turned
    // down before one is kept, whereas a well-formed address stays set even if nobody answers.
    QVERIFY(!ApiClient::instance().hasBaseUrl());
    QVERIFY(_server->requests().isEmpty());
}

void EntryFlowsTest::signIn_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("error");
    // For 401 and 403 the server's detail gives way to a fixed text; other error statuses show
    // their number, as in the 418 row.
    QTest::newRow("401") << answer(401, R"({"detail":"bad"})") << "Incorrect credentials";
    QTest::newRow("403") << answer(403, R"({"detail":"off"})") << "Account disabled or not allowed";
    QTest::newRow("other status") << answer(418, R"({"detail":"tea"})") << "Server error (418)";
    // Success statuses that carry no token sign nobody in.
    QTest::newRow("object in an array") << answer(200, R"([{"token":"tk"}])") << "Server error";
    QTest::newRow("empty object") << answer(200, "{}") << "Server error";
    QTest::newRow("empty token") << answer(200, R"({"token":"","username":"ann"})")
                                 << "Server error";
    QTest::newRow("proxy page") << answer(200, "<html>ok</html>") << "Server error";
}

void EntryFlowsTest::signIn() {
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, error);
    _server->on("POST", kLogin, reply);
    // init() cleared the address, so it has to be set before a request can reach the scripted
    // server.
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    ApiService api;
    const SignInAttempt attempt =
        await(requestSignIn(&api, QStringLiteral("  ann "), QStringLiteral(" pw "), kEnglish));
    QVERIFY(!attempt.response);
    QCOMPARE(attempt.error, error);
    const QJsonObject sent = QJsonDocument::fromJson(_server->last().body).object();
    // The name loses its surrounding blanks, but the password is sent exactly as typed because
    // blanks may belong to it.
    QCOMPARE(sent.value("username").toString(), QStringLiteral("ann"));
    QCOMPARE(sent.value("password").toString(), QStringLiteral(" pw "));
}

// Walks through flag alone, flag with token, and token alone. Only the middle case asks for a
// code, since the second request has to send the temporary token back.
void EntryFlowsTest::secondFactorNeedsTempToken() {
    LoginResponse response;
    response.requires_2fa = true;
    QVERIFY(!needsSecondFactor(response));
    response.temp_token = QStringLiteral("tmp");
    QVERIFY(needsSecondFactor(response));
    response.requires_2fa = false;
    QVERIFY(!needsSecondFactor(response));
}

void EntryFlowsTest::secondFactor_data() {
    QTest::addColumn<ScriptedReply>("reply");
    QTest::addColumn<QString>("error");
    // An empty error marks the row that must succeed; secondFactor() derives from it whether a
    // response is expected.
    QTest::newRow("accepted") << answer(200, R"({"token":"tk","username":"ann"})") << QString();
    // The same status reads "Incorrect credentials" in the first step; here it is the code that
    // was wrong.
    QTest::newRow("401") << answer(401, R"({"detail":"bad"})") << "Invalid code";
    QTest::newRow("429") << answer(429, R"({"detail":"slow"})")
                         << "Too many attempts. Wait 5 minutes.";
    QTest::newRow("403") << answer(403, R"({"detail":"off"})") << "Account disabled or not allowed";
    QTest::newRow("no token") << answer(200, R"({"username":"ann"})") << "Server error";
}

void EntryFlowsTest::secondFactor() {
    QFETCH(ScriptedReply, reply);
    QFETCH(QString, error);
    _server->on("POST", kVerify, reply);
    ApiClient::instance().setBaseUrl(_server->baseUrl());
    ApiService api;
    const SignInAttempt attempt =
        await(requestSecondFactor(&api, QStringLiteral("tmp"), QStringLiteral("123456"), kEnglish));
    QCOMPARE(attempt.error, error);
    // An attempt carries either a response or an error text, not both and not neither.
    QCOMPARE(attempt.response.has_value(), error.isEmpty());
    if (attempt.response) QCOMPARE(attempt.response->token, QStringLiteral("tk"));
    const QJsonObject sent = QJsonDocument::fromJson(_server->last().body).object();
    QCOMPARE(sent.value("temp_token").toString(), QStringLiteral("tmp"));
    QCOMPARE(sent.value("code").toString(), QStringLiteral("123456"));
}

void EntryFlowsTest::rememberMe_data() {
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("storeAvailable");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QString>("stored");
    QTest::newRow("on") << true << true << true << "tk";
    // The result is true although nothing is stored: it reports that the user's choice was
    // honoured, not that a token was saved. It turns false when saving was wanted and the store
    // could not do it.
    QTest::newRow("off") << false << true << true << QString();
    QTest::newRow("store unavailable") << true << false << false << QString();
}

void EntryFlowsTest::rememberMe() {
    QFETCH(bool, remember);
    QFETCH(bool, storeAvailable);
    QFETCH(bool, remembered);
    QFETCH(QString, stored);
    _secure->setAvailable(storeAvailable);
    LoginResponse response;
    response.token = QStringLiteral("tk");
    response.username = QStringLiteral("ann");
    QCOMPARE(await(completeSignIn(&ApiClient::instance(), response, remember)), remembered);
    // Holds in each row: the running session has its token whether or not it could be remembered.
    QVERIFY(ApiClient::instance().hasToken());
    // Switched back on before reading, so that an empty answer means nothing was written rather
    // than that the store could not be read.
    _secure->setAvailable(true);
    QCOMPARE(await(SessionManager::instance().getToken()).value_or(QString()), stored);
}

void EntryFlowsTest::updateTexts_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("button");
    const QString english = "This version is no longer compatible with the server. Download the "
                            "latest Windows client from your CMS to continue.";
    // QString decodes a plain literal as UTF-8, so this source has to stay in that encoding for
    // the accents to compare equal.
    const QString spanish = "Esta versión ya no es compatible con el servidor. Descarga el "
                            "cliente de Windows más reciente desde tu CMS para continuar.";
    QTest::newRow("en") << "en"
                        << "Update required" << english << "Download new version";
    // German gets the Spanish texts, not the English ones.
    QTest::newRow("de") << "de"
                        << "Actualización necesaria" << spanish << "Descargar versión nueva";
    QTest::newRow("es") << "es"
                        << "Actualización necesaria" << spanish << "Descargar versión nueva";
}

void EntryFlowsTest::updateTexts() {
    QFETCH(QString, language);
    const UpdateTexts texts = updateTextsFor(language);
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(texts.title, "title");
    QTEST(texts.message, "message");
    QTEST(texts.button, "button");
}

void EntryFlowsTest::updateTarget() {
    // The trailing slash is deliberate: the expected link has a single slash before "download".
    // With no address there is no link either, which the last check covers.
    ApiClient::instance().setBaseUrl(QStringLiteral("https://panel.example.com/"));
    QCOMPARE(updateTargetUrl(ApiClient::instance().baseUrl().value_or(QString())),
             QStringLiteral("https://panel.example.com/download/windows"));
    QCOMPARE(updateTargetUrl(QString()), QString());
}

// Generates main(). The include after it is needed because a Q_OBJECT class defined in a .cpp file
// has its moc output compiled into that same file.
QTEST_MAIN(EntryFlowsTest)
#include "tst_entry_flows.moc"
