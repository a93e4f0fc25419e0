/*
 * Answers order posts by the entry in their body and reads the recorded requests back for
 * assertions. handleRequest() scripts the reply for the orders path just before the base class
 * handles the request, so changes to byEntry or delayMs count from the next request on.
 */
#include "order_desk.h"

#include <QHttpServerRequest>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvo::test {
namespace {

// A body that is not a JSON object gives an empty one, so its entry reads as empty and its force
// flag as false.
QJsonObject orderBody(const QByteArray &body) {
    return QJsonDocument::fromJson(body).object();
}

} // namespace

const QString OrderDesk::kOrders = QStringLiteral("/mobile/v1/orders");

QList<RecordedRequest> OrderDesk::orders() const {
    QList<RecordedRequest> posted;
    for (const RecordedRequest &request : requestsTo(kOrders))
        if (request.method == "POST") posted << request;
    return posted;
}

QStringList OrderDesk::forceFlags(const QStringList &entries) const {
    QStringList flags;
    for (const QString &entry : entries) {
        QString sent;
        for (const RecordedRequest &request : orders()) {
            const QJsonObject body = orderBody(request.body);
            // An entry sent plainly and then forced gives "ft"; one never sent gives an empty
            // string, which keeps the flags parallel to the entries.
            if (body.value("imei").toString() == entry)
                sent += body.value("force_duplicate").toBool() ? u't' : u'f';
        }
        flags << sent;
    }
    return flags;
}

QStringList OrderDesk::sentEntries() const {
    QStringList entries;
    for (const RecordedRequest &request : orders())
        entries << orderBody(request.body).value("imei").toString();
    return entries;
}

bool OrderDesk::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) {
    const QJsonObject body = orderBody(request.body());
    const QString entry = body.value("imei").toString();
    // Entry 123 gives id 123 and reference ORV-123. The id is unquoted, so the entry must be a
    // plain number for the reply to be valid JSON.
    ScriptedReply reply = ScriptedReply::json(
        201, QStringLiteral(R"({"id":%1,"reference_id":"ORV-%1","status":"pending"})")
                 .arg(entry)
                 .toUtf8());
    reply.delayMs = delayMs;
    // The scripted reply replaces the default whole, delayMs included.
    if (byEntry.contains(entry) && !body.value("force_duplicate").toBool())
        reply = byEntry.value(entry);
    on("POST", kOrders, reply);
    return ScriptedServer::handleRequest(request, socket);
}

} // namespace orvo::test
