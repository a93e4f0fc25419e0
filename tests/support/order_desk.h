#pragma once

#include "scripted_server.h"

#include <QHash>
#include <QStringList>

namespace orvo::test {

// A scripted server for runs of orders: answers each order by the entry (IMEI) it carries — the
// reply scripted for that entry, or a created order numbered after the entry — and always
// creates the order once a duplicate is forced.
class OrderDesk : public ScriptedServer {
public:
    static const QString kOrders;

    QHash<QString, ScriptedReply> byEntry;
    // How long the created orders take to be answered.
    int delayMs = 0;

    // The orders received (the list loads of the same path left out), in order.
    QList<RecordedRequest> orders() const;
    // Per entry, "f" or "t" for the force flag of each request it was sent in, in order.
    QStringList forceFlags(const QStringList &entries) const;
    // The entries of the orders received, in order.
    QStringList sentEntries() const;

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
};

} // namespace orvo::test
