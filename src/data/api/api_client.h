#pragma once

#include "data/api/api_request.h"
#include "data/api/reply_watch.h"

#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QNetworkRequest;

namespace orvo {

// The one connection to the reseller panel: base URL, bearer token, the version header and the
// two statuses with which the server steers the whole program. It knows no endpoints.
class ApiClient : public QObject {
    Q_OBJECT

public:
    static ApiClient &instance();

    // Tests build their own client, usually with short time-outs.
    explicit ApiClient(ApiTimeouts timeouts = {}, QObject *parent = nullptr);

    void setBaseUrl(const QString &url);
    void clearBaseUrl();
    bool hasBaseUrl() const;
    // The address requests go to, as given to setBaseUrl after trimming; the frame shows its host.
    const std::optional<QString> &baseUrl() const { return _baseUrl; }

    void setToken(const QString &token);
    void clearToken();
    // True also while a token is held for (see holdForToken).
    bool hasToken() const;
    // A kept session may open on its saved views while the credential store is still being asked
    // for its token. Requests made meanwhile wait: setToken sends them with the token, clearToken
    // fails them as cancelled, since the session they were made for turned out not to exist.
    // Anonymous requests never wait.
    void holdForToken();
    bool awaitsToken() const { return _awaitingToken; }

    // Sends the request and hands back any whole reply with a status below 500. Throws
    // TransportFailure for everything else, a reply whose connection broke after its status line
    // included. Destroying `scope` aborts the request, which then fails as cancelled.
    QCoro::Task<ApiReply> send(ApiRequest request, QPointer<QObject> scope = {});

Q_SIGNALS:
    // Both are delivered queued, after the reply that raised them has been handled.
    void onUnauthorized();
    void onUpdateRequired();
    // The held token arrived or turned out to be missing.
    void tokenSettled();

private:
    // A 401 ends the session only for a request that carried a token, and never for the sign-in
    // steps themselves: a wrong password must not end anything.
    bool _shouldTriggerLogout(const QNetworkRequest &request) const;
    // A real token, not one held for.
    bool _hasRealToken() const;
    void _endTokenWait();
    QUrl _urlFor(const ApiRequest &request) const;
    QNetworkRequest _prepare(const QUrl &url, const QByteArray &contentType, bool withToken) const;
    void _announce(const QNetworkRequest &request, int status);

    QNetworkAccessManager _http;
    ApiTimeouts _timeouts;
    std::optional<QString> _baseUrl;
    std::optional<QString> _token;
    bool _awaitingToken = false;
};

} // namespace orvo
