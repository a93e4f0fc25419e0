/*
 * Lets a control call end an open order as completed, rejected or cancelled, as named in the body.
 * The handler loads the order's status, refuses orders that are not open, and passes the outcome
 * to finishOrder, with an extra status update for cancellation.
 */
#include "json_reply.h"
#include "lifecycle.h"
#include "routes.h"
#include "sql.h"

namespace orvo::sim {

namespace {

bool isOpen(const QString &status) {
    return status == QStringLiteral("pending") || status == QStringLiteral("processing");
}

// A cancelled order is refunded like a rejected one; only the status differs.
void cancelOrder(const SimContext &context, qint64 orderId, const QString &comment) {
    // finishOrder runs first with the not-completed outcome; the update then replaces the status,
    // so swapping the two could lose "cancelled".
    finishOrder(context, orderId, false, comment);
    sqlExec(context.db, QStringLiteral("UPDATE orders SET status = 'cancelled' WHERE id = ?"),
            {orderId});
}

// Ends an open order the way the body says: {"status": "completed", "code": "..."},
// {"status": "rejected", "comment": "..."} or {"status": "cancelled", "comment": "..."}.
HttpReply endOrder(const SimContext &context, HttpRequest &request) {
    HttpReply failure;
    const auto body = parseJsonBody(request, failure);
    if (!body) return failure;
    const qint64 orderId = request.params.at(0).toLongLong();
    const QVariant current =
        sqlScalar(context.db, QStringLiteral("SELECT status FROM orders WHERE id = ?"), {orderId});
    // The order is checked before the requested status, so an unknown id gives 404 even when the
    // status is also wrong.
    if (!current.isValid()) return errorReply(404, QStringLiteral("Order not found"));
    if (!isOpen(current.toString()))
        return errorReply(409, QStringLiteral("Order already %1").arg(current.toString()));
    // A missing or non-text status becomes an empty string, matches no branch and ends in the 422
    // with the order untouched.
    const QString status = body->value("status").toString();
    if (status == QStringLiteral("completed"))
        finishOrder(context, orderId, true,
                    body->value("code").toString(QStringLiteral("CODE-0000")));
    else if (status == QStringLiteral("rejected"))
        finishOrder(context, orderId, false,
                    body->value("comment").toString(QStringLiteral("Rejected by the panel")));
    else if (status == QStringLiteral("cancelled"))
        cancelOrder(context, orderId,
                    body->value("comment").toString(QStringLiteral("Cancelled by the panel")));
    else
        return errorReply(422, QStringLiteral("status must be completed, rejected or cancelled"));
    return jsonReply(QJsonObject{{"id", orderId}, {"status", status}});
}

} // namespace

void addOrderEndingRoutes(Router &router, SimContext &context) {
    router.add("POST", QStringLiteral("/__sim/orders/(\\d{1,18})/end"), Access::Control,
               [&context](HttpRequest &request) { return endOrder(context, request); });
}

} // namespace orvo::sim
