#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

namespace orvo::sim {

// A request as the route handlers see it: header names are lower case, path captures filled in
// by the router, and the signed-in user set once the bearer token was accepted.
struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray body;
    QHash<QByteArray, QByteArray> headers;
    QHostAddress remote;
    QStringList params;
    qint64 userId = 0;

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct HttpReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
};

} // namespace orvo::sim
