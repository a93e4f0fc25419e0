/*
 * Takes each HTTP request through one path: copy it into an HttpRequest, draw a possible fault,
 * run _process, then deliver the reply whole, late, cut or distorted. _process holds the checks
 * shared by the routes and calls the handler last. The context and router are held by reference,
 * so both must outlive the server.
 */
#include "sim_server.h"

#include "app_version.h"
#include "json_reply.h"
#include "lifecycle.h"
#include "sessions.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QTimer>

#include <chrono>

#include <exception>

namespace orvo::sim {

namespace {

const QString kApiPrefix = QStringLiteral("/mobile/v1/");
const QString kControlPrefix = QStringLiteral("/__sim/");

// Turns the enum key into the wire form, so Get becomes "GET".
QByteArray methodName(QHttpServerRequest::Method method) {
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(
                          static_cast<int>(method)))
        .toUpper();
}

} // namespace

SimServer::SimServer(SimContext &context, Router &router, QObject *parent)
    : QAbstractHttpServer(parent)
    , _context(context)
    , _router(router) {}

// Returns true on every path, because an unknown route already gets its 404 or 405 from _process.
bool SimServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    HttpRequest simRequest;
    simRequest.method = methodName(request.method());
    simRequest.path = request.url().path();
    simRequest.query = request.query();
    simRequest.body = request.body();
    simRequest.remote = request.remoteAddress();
    for (const auto &[name, value] : request.headers())
        simRequest.headers.insert(name.toLower(), value);

    // Control calls steer the tests, so they always get a true answer.
    const auto fault =
        simRequest.path.startsWith(kControlPrefix) ? std::nullopt : _context.faults.next();
    // A refusal is sent before _process runs, so the route has no effect. The remaining faults run
    // the route first and spoil only the delivery: the client may miss the answer to a change that
    // did happen.
    if (fault && FaultInjector::isRefusal(*fault)) {
        _write(request, socket, FaultInjector::refusal(*fault, _context.minVersion));
        return true;
    }

    HttpReply reply;
    // An SqlError thrown in a handler ends here too. Its text goes to the log, while the client
    // gets a plain 500.
    try {
        reply = _process(simRequest);
    } catch (const std::exception &error) {
        qWarning("request %s %s failed: %s", simRequest.method.constData(),
                 qPrintable(simRequest.path), error.what());
        reply = errorReply(500, QStringLiteral("Internal server error"));
    }
    if (!fault) {
        _write(request, socket, reply);
    } else if (*fault == FaultKind::Slow) {
        // Held back past the client's time-out; a client that gave up has closed the socket,
        // and the socket as the timer's context drops the write with it.
        const QByteArray bytes = rawHttpReply(reply);
        // The lambda owns a copy of the finished bytes and does not touch the request, which is
        // only borrowed for this call.
        QTimer::singleShot(std::chrono::seconds(_context.options.slowSeconds), socket,
                           [socket, bytes] {
                               if (socket->state() == QAbstractSocket::ConnectedState)
                                   socket->write(bytes);
                           });
    } else if (*fault == FaultKind::Cut) {
        // The full length is announced, half the body sent, then the connection closed.
        HttpReply half = reply;
        // Integer division: a 101-byte body is announced as 101 bytes and sent as 50.
        half.body.truncate(reply.body.size() / 2);
        socket->write(rawHttpReply(half, reply.body.size()));
        // disconnectFromHost lets pending data go out before it closes, so the half body still
        // arrives.
        QTimer::singleShot(0, socket, [socket] { socket->disconnectFromHost(); });
    } else {
        _write(request, socket, _context.faults.distort(*fault, reply));
    }
    return true;
}

void SimServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) {
    _write(request, socket, errorReply(404, QStringLiteral("Not found")));
}

// The order of the checks decides which error a client sees: size, version, route, then access. An
// outdated client with an expired token is told to update (426), not to log in again (401).
HttpReply SimServer::_process(HttpRequest &request) {
    if (request.body.size() > kMaxBodyBytes)
        return errorReply(413, QStringLiteral("Request body too large"));

    const bool api = request.path.startsWith(kApiPrefix);
    // Only a negative comparison is refused, so the minimum version itself passes. Paths outside
    // the API prefix, control calls included, need no version header.
    if (api && compareVersions(QString::fromLatin1(request.header("X-App-Version")),
                               _context.minVersion) < 0)
        return jsonReply(QJsonObject{{"detail", QStringLiteral("Update required")},
                                     {"min_version", _context.minVersion}},
                         426);

    // Runs before the lookup so that the token check and the handler see state brought up to the
    // present. It therefore also runs for requests that end in 404, 405, 403 or 401.
    advanceState(_context);

    const auto match = _router.find(request);
    if (match.route == nullptr) {
        if (match.pathKnown) return errorReply(405, QStringLiteral("Method not allowed"));
        return errorReply(404, QStringLiteral("Not found"));
    }
    switch (match.route->access) {
    case Access::Public:
        break;
    case Access::Control:
        if (!request.remote.isLoopback())
            return errorReply(403, QStringLiteral("Control endpoints answer loopback only"));
        break;
    // The scheme is matched with its case and its space, so "bearer abc" gets a 401 without a
    // token lookup. userId is set only in this branch; a handler that reads it needs a route with
    // User access.
    case Access::User: {
        const QByteArray authorization = request.header("Authorization");
        const QByteArray prefix = "Bearer ";
        const auto user =
            authorization.startsWith(prefix)
                ? userForToken(_context,
                               QString::fromLatin1(authorization.mid(prefix.size()).trimmed()))
                : std::nullopt;
        if (!user)
            return errorReply(401, QStringLiteral("Authentication credentials were not valid"));
        request.userId = *user;
        break;
    }
    }
    return match.route->handler(request);
}

// Slow and Cut replies bypass this method, because they need the raw bytes to delay or shorten.
void SimServer::_write(const QHttpServerRequest &request, QTcpSocket *socket,
                       const HttpReply &reply) {
    auto responder = makeResponder(request, socket);
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(reply.status));
    if (!reply.contentType.isEmpty()) responder.writeHeader("Content-Type", reply.contentType);
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

} // namespace orvo::sim
