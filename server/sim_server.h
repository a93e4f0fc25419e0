#pragma once

#include "router.h"
#include "sim_context.h"

#include <QAbstractHttpServer>

namespace orvo::sim {

// The HTTP front: checks size, version and credentials once for every route, then dispatches.
// Everything runs on the main thread, so the SQLite connection is never shared across threads.
class SimServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    SimServer(SimContext &context, Router &router, QObject *parent = nullptr);

    // Bodies are buffered whole by the HTTP layer; anything above this is refused unread.
    static constexpr qsizetype kMaxBodyBytes = 11 * 1024 * 1024;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    HttpReply _process(HttpRequest &request);
    void _write(const QHttpServerRequest &request, QTcpSocket *socket, const HttpReply &reply);

    SimContext &_context;
    Router &_router;
};

} // namespace orvo::sim
