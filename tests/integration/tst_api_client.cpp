/*
 * Checks the HTTP client against a local scripted server that plays prepared replies and records
 * what it receives. Cases look at both sides: the reply, failure kind or signals the caller gets,
 * and the requests that did or did not reach the server. They cover headers and tokens, requests
 * held until a token is known, status signals, broken or silent connections, cancellation, TLS and
 * redirects. Requests are coroutines, so a case either awaits them or lets the event loop run
 * while it changes the token or destroys the scope.
 */
#include "coro_wait.h"
#include "data/api/api_client.h"
#include "data/api/transport_failure.h"
#include "scripted_server.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslKey>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace orvo;
using orvo::test::await;
using orvo::test::RecordedRequest;
using orvo::test::ScriptedReply;
using orvo::test::ScriptedServer;

namespace {

// Small limits keep the silent-server case quick. The scripted reply delays of 100 and 300 ms stay
// well below the 3000 ms values.
constexpr ApiTimeouts kShort{std::chrono::milliseconds(3000), std::chrono::milliseconds(3000),
                             std::chrono::milliseconds(300)};

// Sets only the path; the method stays at the default of ApiRequest, and the POST case overrides
// it.
ApiRequest get(const QString &path) {
    ApiRequest request;
    request.path = path;
    return request;
}

// The failure the request raised; nothing, with the reason logged, when it completed or failed
// some other way, so that the caller's check fails this case alone and the run goes on.
std::optional<TransportFailure> failureOf(QCoro::Task<ApiReply> task) {
    // The first matching handler wins, so the specific failure has to be caught before the general
    // std::exception.
    try {
        await(std::move(task));
        qWarning("the request did not fail");
    } catch (const TransportFailure &failure) {
        return failure;
    } catch (const std::exception &other) {
        qWarning("the request failed otherwise: %s", other.what());
    }
    return std::nullopt;
}

// Sends a GET of the profile and notes how it ended; the caller's variables outlive it.
QCoro::Task<> sendNoting(ApiClient &client, QObject *scope, bool &done,
                         std::optional<TransportFailure::Kind> &failure) {
    try {
        co_await client.send(get("/mobile/v1/profile"), scope);
    } catch (const TransportFailure &caught) {
        failure = caught.kind();
    }
    // Reached after a reply and after a TransportFailure alike; an empty failure together with
    // done therefore means that a reply came.
    done = true;
}

// A throw-away self-signed certificate for 127.0.0.1, made fresh for the run.
std::optional<QSslConfiguration> selfSignedTls(const QTemporaryDir &dir) {
    const QString key = dir.filePath("key.pem");
    const QString cert = dir.filePath("cert.pem");
    QProcess openssl;
    // -nodes leaves the key without a passphrase, so it can be loaded directly. The subjectAltName
    // matches the address the server is reached at, which leaves self-signing as the reason for
    // refusal.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", key, "-out", cert});
    // waitForFinished also returns false when the program could not be started, so a machine
    // without openssl ends up here too.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) return std::nullopt;
    QFile keyFile(key);
    QFile certFile(cert);
    if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Works on a copy of the default configuration; the process-wide default is left as it was.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    tls.setLocalCertificate(QSslCertificate(certFile.readAll()));
    return tls;
}

} // namespace

// Each case, and each data row, gets its own server and client, so tokens, scripted replies and
// recorded requests do not carry over.
class TestApiClient : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedServer> _server;
    std::unique_ptr<ApiClient> _client;

private Q_SLOTS:
    void init() {
        _server = std::make_unique<ScriptedServer>();
        _client = std::make_unique<ApiClient>(kShort);
        // The server's address is known only once it exists, so it is built before the client is
        // pointed at it.
        _client->setBaseUrl(_server->baseUrl());
    }
    void cleanup() {
        // The client goes first, so that its connections end while the server is still there.
        _client.reset();
        _server.reset();
    }

    void baseUrlLosesBlanksAndOneTrailingSlash() {
        // Had the trailing slash been kept, the request would have gone to "//mobile/v1/config";
        // the path recorded by the server shows the join is right.
        _client->setBaseUrl(QStringLiteral("  ") + _server->baseUrl() + QStringLiteral("/ \n"));
        QVERIFY(_client->hasBaseUrl());
        await(_client->send(get("/mobile/v1/config")));
        QCOMPARE(_server->last().path, QStringLiteral("/mobile/v1/config"));

        _client->clearBaseUrl();
        QVERIFY(!_client->hasBaseUrl());
        // Without a base URL the request fails as Other, not as Connection: there is no address to
        // connect to.
        const auto failure = failureOf(_client->send(get("/mobile/v1/config")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Other);
    }

    void versionAlwaysAndBearerOnlyWhileATokenIsHeld() {
        // Returns a copy of the recorded request, so the result stays valid when the next send
        // adds another.
        const auto send = [this] {
            await(_client->send(get("/mobile/v1/profile")));
            return _server->last();
        };
        RecordedRequest request = send();
        QCOMPARE(request.header("X-App-Version"), QByteArray("4.0.2.8"));
        QCOMPARE(request.header("Accept"), QByteArray("application/json"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!request.hasHeader("Authorization"));

        _client->setToken(QStringLiteral("tok-1"));
        QVERIFY(_client->hasToken());
        request = send();
        QCOMPARE(request.header("X-App-Version"), QByteArray("4.0.2.8"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));

        _client->clearToken();
        QVERIFY(!_client->hasToken());
        request = send();
        QCOMPARE(request.header("X-App-Version"), QByteArray("4.0.2.8"));
        QVERIFY(!request.hasHeader("Authorization"));

        // An empty token counts as no token, so no header with a bare "Bearer" goes out.
        _client->setToken(QString());
        QVERIFY(!send().hasHeader("Authorization"));
    }

    // A kept session opens before the credential store answers: nothing leaves until the token
    // is known, and what was asked for a session that turned out not to exist never leaves.
    void requestsHeldForTheTokenLeaveOnlyWithIt_data() {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("scopeGone");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the token arrives") << "tok-1" << false << true;
        QTest::newRow("the store has none") << "" << false << false;
        QTest::newRow("the screen closed meanwhile") << "tok-1" << true << false;
    }
    void requestsHeldForTheTokenLeaveOnlyWithIt() {
        QFETCH(QString, token);
        QFETCH(bool, scopeGone);
        QFETCH(bool, sent);
        _client->holdForToken();
        // While held, the client already reports a token, though none has been set yet.
        QVERIFY(_client->hasToken());
        auto scope = std::make_unique<QObject>();
        bool done = false;
        std::optional<TransportFailure::Kind> failure;
        auto task = sendNoting(*_client, scope.get(), done, failure);
        // Gives the event loop time to send; the empty list afterwards shows the request is really
        // being held, not merely not started.
        QTest::qWait(100);
        QVERIFY(_server->requests().isEmpty());
        // The scope goes while the request is still held, so the token that arrives next must not
        // release it.
        if (scopeGone) scope.reset();
        if (token.isEmpty())
            _client->clearToken();
        else
            _client->setToken(token);
        QTRY_VERIFY(done);
        // Depends on the token alone: in the row with the closed screen the request is cancelled,
        // yet the client does hold a token.
        QCOMPARE(_client->hasToken(), !token.isEmpty());
        if (sent) {
            QVERIFY(!failure);
            QCOMPARE(_server->requests().size(), 1);
            QCOMPARE(_server->last().header("Authorization"), "Bearer " + token.toUtf8());
        } else {
            // A missing token and a vanished scope look the same to the caller: both end as
            // Cancelled.
            QCOMPARE(failure, std::optional(TransportFailure::Kind::Cancelled));
            QVERIFY(_server->requests().isEmpty());
        }
    }

    void queryValuesArriveIntact() {
        ApiRequest request = get("/mobile/v1/orders");
        // An unescaped & would split the value in two, + may be read as a space, = looks like a
        // separator, and é has to survive as UTF-8.
        request.query = {{"search", "a&b+c d=é"}, {"page", "2"}};
        await(_client->send(request));
        const QUrlQuery query = _server->last().query;
        QCOMPARE(query.queryItemValue("search", QUrl::FullyDecoded), QStringLiteral("a&b+c d=é"));
        QCOMPARE(query.queryItemValue("page"), QStringLiteral("2"));
    }

    // The last two columns are the expected number of signals, so a 0 asserts that the signal is
    // not raised.
    void statusEvents_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("unauthorized");
        QTest::addColumn<int>("updateRequired");
        QTest::newRow("401 with token") << "/mobile/v1/profile" << 401 << true << 1 << 0;
        QTest::newRow("401 without token") << "/mobile/v1/profile" << 401 << false << 0 << 0;
        // On the login and 2fa paths a 401 refuses the credentials just entered, not the session,
        // so no signal is raised even though a token is held.
        QTest::newRow("401 on login") << "/mobile/v1/auth/login" << 401 << true << 0 << 0;
        QTest::newRow("401 on 2fa") << "/mobile/v1/auth/2fa/verify" << 401 << true << 0 << 0;
        QTest::newRow("426 with token") << "/mobile/v1/orders" << 426 << true << 0 << 1;
        // The update signal depends neither on a token nor on the path, unlike the one for 401.
        QTest::newRow("426 on login") << "/mobile/v1/auth/login" << 426 << false << 0 << 1;
        QTest::newRow("404 is a reply") << "/mobile/v1/orders/9" << 404 << true << 0 << 0;
        QTest::newRow("422 is a reply") << "/mobile/v1/orders" << 422 << true << 0 << 0;
        QTest::newRow("407 is a reply") << "/mobile/v1/orders" << 407 << true << 0 << 0;
    }
    void statusEvents() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, withToken);
        QFETCH(int, unauthorized);
        QFETCH(int, updateRequired);
        _server->on("GET", path, ScriptedReply::json(status, R"({"detail":"no"})"));
        if (withToken) _client->setToken(QStringLiteral("tok"));

        // The events must arrive after the caller has its reply, never from inside its handling.
        bool replyHandled = false;
        int early = 0;
        // Adds 1 for each signal that arrives before the caller has handled its reply; the sum
        // must stay 0.
        const auto checkOrder = [&] { early += replyHandled ? 0 : 1; };
        connect(_client.get(), &ApiClient::onUnauthorized, this, checkOrder);
        connect(_client.get(), &ApiClient::onUpdateRequired, this, checkOrder);
        QSignalSpy unauthorizedSpy(_client.get(), &ApiClient::onUnauthorized);
        QSignalSpy updateSpy(_client.get(), &ApiClient::onUpdateRequired);

        // The flag is set in the coroutine itself, right after it resumes with the reply. Setting
        // it after await() returned would be too late to tell the order.
        const auto sendAndHandle = [&]() -> QCoro::Task<ApiReply> {
            ApiReply result = co_await _client->send(get(path));
            replyHandled = true;
            co_return result;
        };
        const ApiReply reply = await(sendAndHandle());
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.body, QByteArray(R"({"detail":"no"})"));
        // Runs the events still queued, so that signals posted after the reply are counted,
        // including any that should not have come.
        QTest::qWait(0);
        QCOMPARE(unauthorizedSpy.count(), unauthorized);
        QCOMPARE(updateSpy.count(), updateRequired);
        QCOMPARE(early, 0);
    }

    void refusalOfAReplacedTokenKeepsTheNewSession() {
        ScriptedReply late = ScriptedReply::json(401, R"({"detail":"expired"})");
        // The delay leaves time to change the token while the first request is still unanswered.
        late.delayMs = 300;
        _server->on("GET", "/mobile/v1/profile", late);
        _client->setToken(QStringLiteral("old"));
        QSignalSpy unauthorizedSpy(_client.get(), &ApiClient::onUnauthorized);
        // Kept in a variable because the task outlives the statement that starts it; a temporary
        // would be gone by the time the task resumes.
        const ApiRequest request = get("/mobile/v1/profile");
        QCoro::Task<ApiReply> pending = _client->send(request);
        // Once the server has recorded the request, it has left with the old token, and only then
        // is the token replaced.
        QTRY_COMPARE(_server->requests().size(), 1);
        _client->setToken(QStringLiteral("new"));
        QCOMPARE(await(std::move(pending)).status, 401);
        QTest::qWait(0);
        // The 401 still reaches the caller as a reply, but it speaks of "old", so it must not end
        // the session held by "new".
        QCOMPARE(unauthorizedSpy.count(), 0);
    }

    void serverErrorIsATransportFailureCarryingTheReply() {
        _client->setToken(QStringLiteral("tok"));
        _server->on("GET", "/mobile/v1/profile", ScriptedReply::text(503, "<html>down</html>"));
        QSignalSpy unauthorizedSpy(_client.get(), &ApiClient::onUnauthorized);
        QSignalSpy updateSpy(_client.get(), &ApiClient::onUpdateRequired);

        const auto failure = failureOf(_client->send(get("/mobile/v1/profile")));
        QVERIFY(failure);
        // A complete 503 is raised as a failure rather than returned, with status and body
        // attached. Unlike a 401 or 426 it raises neither signal.
        QCOMPARE(failure->kind(), TransportFailure::Kind::BadResponse);
        QVERIFY(failure->reply());
        QCOMPARE(failure->reply()->status, 503);
        QCOMPARE(failure->reply()->body, QByteArray("<html>down</html>"));
        QTest::qWait(0);
        QCOMPARE(unauthorizedSpy.count() + updateSpy.count(), 0);
    }

    void replyCutAfterItsStatusIsAConnectionFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("closeAfterMs");
        QTest::newRow("200, closed at once") << 200 << 0;
        QTest::newRow("200, closed a moment later") << 200 << 20;
        QTest::newRow("404") << 404 << 0;
        QTest::newRow("401 raises no event") << 401 << 0;
        QTest::newRow("426 raises no event") << 426 << 0;
        QTest::newRow("503 carries no reply") << 503 << 0;
        QTest::newRow("redirect is not followed") << 302 << 0;
    }
    void replyCutAfterItsStatusIsAConnectionFailure() {
        QFETCH(int, status);
        QFETCH(int, closeAfterMs);
        // The connection closes before the whole body is out. The status has arrived by then, and
        // the rows show that it must not be acted on.
        ScriptedReply cut = ScriptedReply::cutShort(
            status, R"({"detail":"a body long enough to lose its second half"})", closeAfterMs);
        // Sent with every row, though it matters only for the 302. The target has a working reply,
        // so following it would succeed and show up in the server's records.
        cut.headers.append(std::pair<QByteArray, QByteArray>("Location", "/landing"));
        _server->on("GET", "/mobile/v1/profile", cut);
        _server->on("GET", "/landing", ScriptedReply::json(200, "{}"));
        _client->setToken(QStringLiteral("tok"));
        QSignalSpy unauthorizedSpy(_client.get(), &ApiClient::onUnauthorized);
        QSignalSpy updateSpy(_client.get(), &ApiClient::onUpdateRequired);

        // Several times over one client: a broken connection it kept must not let a reply through.
        for (int attempt = 0; attempt < 4; ++attempt) {
            const auto failure = failureOf(_client->send(get("/mobile/v1/profile")));
            QVERIFY(failure);
            QCOMPARE(failure->kind(), TransportFailure::Kind::Connection);
            // Even for 503, which carries its reply when complete, half a body is not handed on.
            QVERIFY(!failure->reply());
        }
        QTest::qWait(0);
        QCOMPARE(unauthorizedSpy.count() + updateSpy.count(), 0);
        // A request for /landing in the list would mean that the cut redirect was followed.
        for (const RecordedRequest &request : _server->requests())
            QCOMPARE(request.path, QStringLiteral("/mobile/v1/profile"));
    }

    void refusedConnectionIsAConnectionFailure() {
        // Listening briefly makes the system pick a free port; after close() nothing listens
        // there, so connecting to it is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        _client->setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
        const auto failure = failureOf(_client->send(get("/mobile/v1/config")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Connection);
    }

    void silentServerTimesOut() {
        _server->on("GET", "/mobile/v1/config", ScriptedReply::never());
        const auto failure = failureOf(_client->send(get("/mobile/v1/config")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Timeout);
        QVERIFY(!failure->reply());
    }

    void slowButSteadyReplyIsNotATimeOut() {
        ScriptedReply slow = ScriptedReply::json(200, "{}");
        // The reply comes late but within the limits, the counterpart to the server that never
        // answers.
        slow.delayMs = 100;
        _server->on("GET", "/mobile/v1/config", slow);
        QCOMPARE(await(_client->send(get("/mobile/v1/config"))).status, 200);
    }

    void destroyingTheScopeCancelsWithoutResumingInsideTheDestructor() {
        _server->on("GET", "/mobile/v1/orders", ScriptedReply::never());
        auto scope = std::make_unique<QObject>();
        bool done = false;
        std::optional<TransportFailure::Kind> kind;
        // The coroutine reaches the test's variables through this lambda's captures, so the lambda
        // is a named object that lives until the task is done.
        const auto sendInScope = [&]() -> QCoro::Task<> {
            try {
                co_await _client->send(get("/mobile/v1/orders"), scope.get());
            } catch (const TransportFailure &failure) {
                kind = failure.kind();
            }
            done = true;
        };
        auto task = sendInScope();
        // The request has to be in flight first; otherwise the case would not show that a running
        // request is cancelled.
        QTRY_COMPARE(_server->requests().size(), 1);
        scope.reset();
        // Destroying the scope must not run the caller's code at once, since that code could then
        // touch an object half destroyed. The coroutine resumes later, from the event loop, which
        // the retry below runs.
        QVERIFY(!done);
        QTRY_VERIFY(done);
        QCOMPARE(kind, std::optional(TransportFailure::Kind::Cancelled));
    }

    void untrustedCertificateEndsTheRequest() {
        const QTemporaryDir dir;
        const auto tls = selfSignedTls(dir);
        QVERIFY2(tls, "openssl could not make a test certificate");
        ScriptedServer secure(tls);
        // A good reply is scripted, so a client that accepted the certificate would complete and
        // fail this case.
        secure.on("GET", "/mobile/v1/profile", ScriptedReply::json(200, "{}"));
        _client->setBaseUrl(secure.baseUrl());
        _client->setToken(QStringLiteral("secret"));

        const auto failure = failureOf(_client->send(get("/mobile/v1/profile")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Other);
        QCOMPARE(failure->description(),
                 QStringLiteral("Secure connection failed: The certificate is self-signed, and "
                                "untrusted"));
        // The handshake fails before any HTTP is exchanged, so neither the request nor its token
        // reached the server.
        QVERIFY(secure.requests().isEmpty());
    }

    void redirectKeepsTheTokenOnlyOnTheSameOrigin_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("crossOrigin");
        QTest::newRow("same origin") << "same" << false;
        QTest::newRow("other port") << "port" << true;
        QTest::newRow("other host") << "host" << true;
        QTest::newRow("http to https elsewhere") << "scheme" << true;
    }
    void redirectKeepsTheTokenOnlyOnTheSameOrigin() {
        QFETCH(QString, target);
        QFETCH(bool, crossOrigin);
        const QTemporaryDir dir;
        std::optional<QSslConfiguration> tls;
        // Kept so that the process-wide default can be put back after the case has extended it.
        const QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        if (target == u"scheme") {
            tls = selfSignedTls(dir);
            QVERIFY2(tls, "openssl could not make a test certificate");
            // Trusted for this case only, so the hop completes and what it carried is seen.
            QSslConfiguration withTestCa = trusted;
            withTestCa.addCaCertificate(tls->localCertificate());
            QSslConfiguration::setDefaultConfiguration(withTestCa);
        }
        // A guard is needed because a failed check returns early; without it the extra trust would
        // remain for later cases.
        const auto restoreTrust =
            qScopeGuard([&] { QSslConfiguration::setDefaultConfiguration(trusted); });
        // tls is set only for the "scheme" row, so in the other rows this second server speaks
        // plain HTTP on its own port.
        ScriptedServer other(tls);
        ScriptedServer &server = target == u"same" || target == u"host" ? *_server : other;
        QUrl landing(server.baseUrl() + "/landing");
        // The same server under another name is another origin all the same.
        if (target == u"host") landing.setHost(QStringLiteral("localhost"));
        server.on("GET", "/landing", ScriptedReply::json(200, R"({"ok":true})"));
        _server->on("GET", "/mobile/v1/profile", ScriptedReply::redirect(302, landing.toString()));
        _client->setToken(QStringLiteral("secret"));

        const ApiReply reply = await(_client->send(get("/mobile/v1/profile")));
        QCOMPARE(reply.status, 200);
        const RecordedRequest &landed = server.last();
        QCOMPARE(landed.path, QStringLiteral("/landing"));
        QCOMPARE(landed.header("X-App-Version"), QByteArray("4.0.2.8"));
        // The version header follows to any origin, while the token goes along only if scheme,
        // host and port are all unchanged.
        QCOMPARE(landed.hasHeader("Authorization"), !crossOrigin);
    }

    void postRedirectedWith307KeepsItsBody() {
        // A 307 asks for the same method and body again. The target is scripted for POST, so both
        // the 201 and the recorded body show that they were kept.
        _server->on("POST", "/mobile/v1/orders", ScriptedReply::redirect(307, "/mobile/v1/o2"));
        _server->on("POST", "/mobile/v1/o2", ScriptedReply::json(201, "{}"));
        ApiRequest request = get("/mobile/v1/orders");
        request.method = "POST";
        request.json = JsonObject{{QStringLiteral("a"), 1}};
        QCOMPARE(await(_client->send(request)).status, 201);
        QCOMPARE(_server->last().body, QByteArray(R"({"a":1})"));
    }

    void redirectLoopStopsAfterFiveHops() {
        _server->on("GET", "/loop", ScriptedReply::redirect(302, "/loop"));
        const auto failure = failureOf(_client->send(get("/loop")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Other);
        // The first request plus five followed redirects make 6; the sixth redirect reply ends in
        // a failure instead of a seventh request.
        QCOMPARE(_server->requests().size(), 6);
    }

    void redirectToALocalFileIsRefused() {
        // Only the scheme of the target matters here: the redirect has to fail before the file is
        // opened, so the caller gets a failure without a reply.
        _server->on("GET", "/mobile/v1/config",
                    ScriptedReply::redirect(302, "file:///etc/hostname"));
        const auto failure = failureOf(_client->send(get("/mobile/v1/config")));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), TransportFailure::Kind::Other);
        QVERIFY(!failure->reply());
    }
};

// Runs with a QCoreApplication and so needs no display; the network code needs only its event
// loop.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
