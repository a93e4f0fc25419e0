#include "data/api/api_client.h"

#include "data/api/multipart_body.h"
#include "data/api/transport_failure.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace orvo {
namespace {

constexpr int kMaxRedirects = 5;
const QByteArray kJson = QByteArrayLiteral("application/json");

struct LaterDeleter {
    void operator()(QObject *object) const { object->deleteLater(); }
};

// Scheme, host and port: the bearer token never leaves the origin it was configured for.
bool sameOrigin(const QUrl &a, const QUrl &b) {
    const auto defaultPort = [](const QUrl &url) { return url.scheme() == u"https" ? 443 : 80; };
    return a.scheme() == b.scheme() && a.host() == b.host() &&
           a.port(defaultPort(a)) == b.port(defaultPort(b));
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QByteArray encodedQuery(const QList<std::pair<QString, QString>> &query) {
    QByteArrayList items;
    for (const auto &[key, value] : query)
        items << QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    return items.join('&');
}

// Qt also sets an error for every status from 400 on (ContentNotFoundError for 404 and so on);
// such a reply is the server's whole answer and the status rules judge it. The errors below the
// content range are the transfer's own: the connection, the proxy or the secure channel broke, so a
// status line may have arrived but not the body behind it. A server's own 407 comes as the proxy
// error and stays a reply like any other 4xx.
bool transferError(const QNetworkReply &reply) {
    const QNetworkReply::NetworkError error = reply.error();
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
           error != QNetworkReply::ProxyAuthenticationRequiredError;
}

TransportFailure transferFailure(const QNetworkReply &reply, const ReplyWatch &watch) {
    using Kind = TransportFailure::Kind;
    if (watch.timedOut()) return {Kind::Timeout, QStringLiteral("Connection timed out")};
    switch (reply.error()) {
    case QNetworkReply::OperationCanceledError:
        return {Kind::Cancelled, QStringLiteral("Request cancelled")};
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return {Kind::Timeout, reply.errorString()};
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return {Kind::Connection, reply.errorString()};
    case QNetworkReply::SslHandshakeFailedError:
        return {Kind::Other,
                QStringLiteral("Secure connection failed: %1")
                    .arg(watch.tlsErrors().isEmpty() ? reply.errorString() : watch.tlsErrors())};
    default:
        return {Kind::Other, reply.errorString()};
    }
}

} // namespace

ApiClient &ApiClient::instance() {
    // Never destroyed: it must outlive every screen and coroutine that still holds a request.
    static ApiClient *const client = new ApiClient;
    return *client;
}

ApiClient::ApiClient(ApiTimeouts timeouts, QObject *parent)
    : QObject(parent)
    , _timeouts(timeouts) {
    _http.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void ApiClient::setBaseUrl(const QString &url) {
    QString trimmed = url.trimmed();
    if (trimmed.endsWith(u'/')) trimmed.chop(1);
    _baseUrl = trimmed;
}

void ApiClient::clearBaseUrl() {
    _baseUrl.reset();
}

bool ApiClient::hasBaseUrl() const {
    return _baseUrl && !_baseUrl->isEmpty();
}

void ApiClient::setToken(const QString &token) {
    _token = token;
    _endTokenWait();
}

void ApiClient::clearToken() {
    _token.reset();
    _endTokenWait();
}

bool ApiClient::hasToken() const {
    return _awaitingToken || _hasRealToken();
}

void ApiClient::holdForToken() {
    _token.reset();
    _awaitingToken = true;
}

bool ApiClient::_hasRealToken() const {
    return _token && !_token->isEmpty();
}

void ApiClient::_endTokenWait() {
    if (!_awaitingToken) return;
    _awaitingToken = false;
    Q_EMIT tokenSettled();
}

QCoro::Task<ApiReply> ApiClient::send(ApiRequest request, QPointer<QObject> scope) {
    if (_awaitingToken && !request.anonymous) {
        const bool scoped = !scope.isNull();
        co_await qCoro(this, &ApiClient::tokenSettled);
        if (!_hasRealToken() || (scoped && !scope))
            throw TransportFailure(TransportFailure::Kind::Cancelled,
                                   QStringLiteral("Request cancelled"));
    }
    QByteArray method = request.method;
    QByteArray contentType = kJson;
    QByteArray body;
    if (request.form) {
        EncodedBody encoded = encodeMultipart(*request.form);
        contentType = encoded.contentType;
        body = encoded.bytes;
    } else if (request.json) {
        body = json::write(*request.json);
    }
    const QUrl origin = _urlFor(request);
    QUrl url = origin;

    for (int redirects = 0;; ++redirects) {
        const QNetworkRequest netRequest = _prepare(url, contentType, sameOrigin(url, origin));
        const std::unique_ptr<QNetworkReply, LaterDeleter> reply(
            _http.sendCustomRequest(netRequest, method, body));
        const ReplyWatch watch(reply.get(), _timeouts, scope);
        co_await reply.get();

        const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (watch.timedOut() || !statusValue.isValid() || transferError(*reply))
            throw transferFailure(*reply, watch);
        const int status = statusValue.toInt();

        // Read raw: Qt's parsed Location header drops relative references.
        const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
        if (isRedirect(status) && !location.isEmpty() && location.isValid()) {
            if (redirects == kMaxRedirects)
                throw TransportFailure(TransportFailure::Kind::Other,
                                       QStringLiteral("Too many redirects"));
            const QUrl target = url.resolved(location);
            // Only plain web addresses, and never from a secure connection to an insecure one.
            const bool allowed = target.scheme() == u"https" ||
                                 (target.scheme() == u"http" && url.scheme() == u"http");
            if (!allowed)
                throw TransportFailure(TransportFailure::Kind::Other,
                                       QStringLiteral("Redirect to %1 refused")
                                           .arg(target.toString(QUrl::RemoveUserInfo)));
            // As browsers do: 303 always, and 301/302 after anything but GET, continue as a GET.
            if (status == 303 || ((status == 301 || status == 302) && method != "GET")) {
                method = "GET";
                body.clear();
                contentType = kJson;
            }
            url = target;
            continue;
        }

        ApiReply result{status, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(),
                        reply->readAll()};
        _announce(netRequest, status);
        if (status >= 500)
            throw TransportFailure(TransportFailure::Kind::BadResponse,
                                   QStringLiteral("Server replied with status %1").arg(status),
                                   std::move(result));
        co_return result;
    }
}

bool ApiClient::_shouldTriggerLogout(const QNetworkRequest &request) const {
    const QString path = request.url().path();
    if (path.endsWith(u"/auth/login") || path.endsWith(u"/auth/2fa/verify")) return false;
    const QByteArray sent = request.rawHeader("Authorization");
    // A refusal of a token that has since been replaced, e.g. a slow reply to a request made
    // before the user signed in again, says nothing about the session now held.
    return !sent.isEmpty() && _hasRealToken() && sent == "Bearer " + _token->toUtf8();
}

QUrl ApiClient::_urlFor(const ApiRequest &request) const {
    QUrl url(_baseUrl.value_or(QString()) + request.path);
    if (!request.query.isEmpty())
        url.setQuery(QString::fromLatin1(encodedQuery(request.query)), QUrl::StrictMode);
    return url;
}

QNetworkRequest ApiClient::_prepare(const QUrl &url, const QByteArray &contentType,
                                    bool withToken) const {
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", contentType);
    request.setRawHeader("Accept", kJson);
    request.setRawHeader("X-App-Version", ORVO_APP_VERSION);
    if (withToken && _hasRealToken())
        request.setRawHeader("Authorization", "Bearer " + _token->toUtf8());
    return request;
}

void ApiClient::_announce(const QNetworkRequest &request, int status) {
    if (status == 426) {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT onUpdateRequired(); }, Qt::QueuedConnection);
    } else if (status == 401 && _shouldTriggerLogout(request)) {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT onUnauthorized(); }, Qt::QueuedConnection);
    }
}

} // namespace orvo
