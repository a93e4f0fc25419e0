/*
 * Answers HTTP requests with replies a test has scripted and keeps what was received. on() stores
 * a reply under method and path; handleRequest() records the request, looks up that key and
 * answers at once, after a delay, with half a body or not at all. The work runs on the event loop
 * of the server's thread, so a test must keep that loop turning while it waits. The lookup happens
 * on arrival, so on() has to come before the request it should answer.
 */
#include "scripted_server.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace orvo::test {
namespace {

// on("get", "/a") and a received GET both give "GET /a". The query is no part of the key, and the
// path must be scripted percent-encoded, as it is recorded.
QString key(const QByteArray &method, const QString &path) {
    return QString::fromLatin1(method.toUpper()) + u' ' + path;
}

// The enum's key names are in mixed case: "Get" becomes "GET".
QByteArray methodName(QHttpServerRequest::Method method) {
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method)))
        .toUpper();
}

void answer(QHttpServerResponder &responder, const ScriptedReply &reply) {
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // Derived from the body, so a script should not list this header itself.
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

// Written straight to the socket: a responder would send the body it is given in full.
void answerHalf(QTcpSocket &socket, const ScriptedReply &reply) {
    // A 5-byte body is announced as 5 bytes, but only 5 / 2 = 2 are sent, so the client is left
    // waiting for the rest.
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
    for (const auto &[name, value] : reply.headers)
        bytes += name + ": " + value + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    socket.write(bytes + reply.body.left(reply.body.size() / 2));
    // With the socket as context, the timer is dropped if the socket is destroyed first, so the
    // captured reference is not used after that. A delay of 0 still closes from the event loop,
    // not within this call.
    QTimer::singleShot(reply.closeAfterMs, &socket, [&socket] { socket.disconnectFromHost(); });
}

} // namespace

ScriptedReply ScriptedReply::json(int status, const QByteArray &body) {
    return {status, {{"Content-Type", "application/json"}}, body};
}

ScriptedReply ScriptedReply::text(int status, const QByteArray &body,
                                  const QByteArray &contentType) {
    return {status, {{"Content-Type", contentType}}, body};
}

ScriptedReply ScriptedReply::redirect(int status, const QString &location) {
    return {status, {{"Location", location.toUtf8()}}, {}};
}

ScriptedReply ScriptedReply::never() {
    ScriptedReply reply;
    reply.silent = true;
    return reply;
}

ScriptedReply ScriptedReply::cutShort(int status, const QByteArray &body, int closeAfterMs) {
    ScriptedReply reply = json(status, body);
    reply.cut = true;
    reply.closeAfterMs = closeAfterMs;
    return reply;
}

// The first match wins. A header sent without a value comes back empty but not null, which is how
// hasHeader() tells it from one that was not sent.
QByteArray RecordedRequest::header(const QByteArray &name) const {
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value.isNull() ? "" : value;
    return {};
}

ScriptedServer::ScriptedServer(const std::optional<QSslConfiguration> &tls)
    : _tls(tls.has_value()) {
    // Has to precede listen(), which decides there whether to open a TLS server.
    if (tls) sslSetup(*tls);
    _port = listen(QHostAddress::LocalHost, 0);
}

ScriptedServer::~ScriptedServer() = default;

QString ScriptedServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2").arg(_tls ? "https" : "http").arg(_port);
}

void ScriptedServer::on(const QByteArray &method, const QString &path, ScriptedReply reply) {
    _script.insert(key(method, path), std::move(reply));
}

bool ScriptedServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    RecordedRequest recorded{methodName(request.method()), request.url().path(QUrl::FullyEncoded),
                             request.query(), request.headers(), request.body()};
    // A copy, so a delayed answer keeps its content even if on() replaces the script meanwhile.
    // The key is built before `recorded` is moved away below.
    const ScriptedReply reply = _script.value(
        key(recorded.method, recorded.path), ScriptedReply::json(404, R"({"detail":"Not found"})"));
    _requests.append(std::move(recorded));
    if (reply.cut) {
        answerHalf(*socket, reply);
        return true;
    }

    // Shared because a delayed or silent reply needs the responder after this call has returned.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (reply.silent) {
        _held.push_back(std::move(responder));
    } else if (reply.delayMs > 0) {
        // Written later from a timer; dropped when the client has gone away meanwhile.
        QTimer::singleShot(reply.delayMs, this,
                           [responder, reply, alive = QPointer<QTcpSocket>(socket)] {
                               if (alive && alive->state() == QAbstractSocket::ConnectedState)
                                   answer(*responder, reply);
                           });
    } else {
        answer(*responder, reply);
    }
    return true;
}

// Has nothing to do: handleRequest() accepts each request, and unscripted ones get their 404
// there.
void ScriptedServer::missingHandler(const QHttpServerRequest &, QTcpSocket *) {}

// Counts any method and any query: "GET /a?x=1" and "POST /a" are both found under "/a".
QList<RecordedRequest> ScriptedServer::requestsTo(const QString &path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest &request : _requests)
        if (request.path == path) found << request;
    return found;
}

int ScriptedServer::requestCount(const QString &path) const {
    return int(requestsTo(path).size());
}

} // namespace orvo::test
