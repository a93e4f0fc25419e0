/*
 * Lets a signed-in user place orders, list them and read one. Placing an order validates the body
 * against the catalogue entry, looks for an open duplicate, checks the balance, stores the order
 * and charges the wallet, with the database steps from the duplicate check on under one
 * transaction. All reads are limited to the caller's own orders and share one column list and row
 * reader, so a new order is returned in the same form as a listed one.
 */
#include "catalogue.h"
#include "json_reply.h"
#include "order_validation.h"
#include "paging.h"
#include "routes.h"
#include "sql.h"
#include "wallet_ledger.h"

#include <QJsonDocument>

namespace orvo::sim {

namespace {

// orderJson reads these by position, from o.id at 0 to o.completed_at at 12, so both must change
// together. Queries need the aliases o and s.
const QString kOrderColumns = QStringLiteral(
    "o.id, o.reference_id, s.name, s.service_type, o.imei, o.quantity, o.price, o.currency, "
    "o.status, o.code, o.comments, o.created_at, o.completed_at");

QJsonObject orderJson(const QSqlQuery &row) {
    QJsonObject order{{"id", row.value(0).toLongLong()},
                      {"reference_id", row.value(1).toString()},
                      {"service_name", row.value(2).toString()},
                      {"service_type", row.value(3).toString()},
                      {"quantity", row.value(5).toInt()},
                      {"price", row.value(6).toDouble()},
                      {"currency", row.value(7).toString()},
                      {"status", row.value(8).toString()},
                      {"created_at", isoTime(row.value(11).toLongLong())}};
    // A missing IMEI leaves the key out, whereas code, comments and completed_at are always
    // present and null until set. Clients can rely on those three keys.
    if (!row.value(4).isNull()) order.insert("imei", row.value(4).toString());
    order.insert("code", row.value(9).isNull() ? QJsonValue() : row.value(9).toString());
    order.insert("comments", row.value(10).isNull() ? QJsonValue() : row.value(10).toString());
    order.insert("completed_at",
                 row.value(12).isNull() ? QJsonValue() : isoTime(row.value(12).toLongLong()));
    return order;
}

// Matching on the user as well makes another user's order look the same as a missing one. The left
// join keeps orders whose service row is gone, with an empty service name.
std::optional<QJsonObject> findOrder(const SimContext &context, qint64 userId, qint64 orderId) {
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT ") + kOrderColumns +
                             QStringLiteral(" FROM orders o LEFT JOIN services s ON s.id = "
                                            "o.service_id WHERE o.id = ? AND o.user_id = ?"),
                         {orderId, userId});
    if (!query.next()) return std::nullopt;
    return orderJson(query);
}

HttpReply createOrder(const SimContext &context, const HttpRequest &request) {
    HttpReply failure;
    const auto body = parseJsonBody(request, failure);
    if (!body) return failure;
    const QJsonValue serviceId = body->value("service_id");
    // A numeric string such as "12" is refused. A fractional number passes this check, but
    // toInteger then gives 0, so service 0 is looked up.
    if (!serviceId.isDouble())
        return errorReply(422, QStringLiteral("service_id must be a number"));
    const auto service = findService(context, serviceId.toInteger());
    if (!service) return errorReply(404, QStringLiteral("Service not found"));

    QString problem;
    // Price, currency and id are later taken from the catalogue entry, while the validated order
    // supplies IMEI, quantity and custom data. On failure, problem holds the text for the client.
    const auto order = validateOrder(*service, *body, problem);
    if (!order) return errorReply(422, problem);

    SqlTransaction transaction(context.db);
    // Duplicates are looked for just when there is an IMEI. The client can override with a JSON
    // true; the text "true" does not count, since toBool gives false for it. Finished orders do
    // not block a new one, and the newest open match is reported.
    if (!order->imei.isEmpty() && !body->value("force_duplicate").toBool()) {
        auto existing = sqlExec(context.db,
                                QStringLiteral("SELECT id, reference_id, status FROM orders WHERE "
                                               "user_id = ? AND service_id = ? AND imei = ? AND "
                                               "status IN ('pending', 'processing') ORDER BY id "
                                               "DESC LIMIT 1"),
                                {request.userId, service->value("id").toInteger(), order->imei});
        if (existing.next())
            return jsonReply(
                QJsonObject{{"duplicate_detected", true},
                            {"message", QStringLiteral("An order for this service and IMEI is "
                                                       "already %1")
                                            .arg(existing.value(2).toString())},
                            {"existing_order_id", existing.value(0).toLongLong()},
                            {"existing_order_ref", existing.value(1).toString()},
                            {"existing_order_status", existing.value(2).toString()}},
                409);
    }
    const double price = roundMoney(service->value("price").toDouble() * order->quantity);
    // The small margin absorbs floating-point error in the balance. For a price of 7.05, a balance
    // of 7.04998 passes, since 7.05003 is not below it, while 7.04 is refused.
    if (balanceOf(context, request.userId) + 0.00005 < price)
        return errorReply(402, QStringLiteral("Insufficient balance: this order costs %1 %2")
                                   .arg(price, 0, 'f', context.options.decimalPlaces)
                                   .arg(service->value("currency").toString()));

    // The reference is left empty because it is derived from the row id, which exists only after
    // the insert. An empty IMEI is stored as NULL, which orderJson relies on to omit the key.
    auto inserted = sqlExec(
        context.db,
        QStringLiteral("INSERT INTO orders (user_id, service_id, reference_id, imei, quantity, "
                       "price, currency, status, custom_data, created_at) VALUES (?, ?, '', ?, ?, "
                       "?, ?, 'pending', ?, ?)"),
        {request.userId, service->value("id").toInteger(),
         order->imei.isEmpty() ? QVariant() : QVariant(order->imei), order->quantity, price,
         service->value("currency").toString(),
         QString::fromUtf8(QJsonDocument(order->customData).toJson(QJsonDocument::Compact)),
         context.now()});
    const qint64 orderId = inserted.lastInsertId().toLongLong();
    // Order 7 becomes ORV-100007.
    const QString reference = QStringLiteral("ORV-%1").arg(100000 + orderId);
    sqlExec(context.db, QStringLiteral("UPDATE orders SET reference_id = ? WHERE id = ?"),
            {reference, orderId});
    // A negative amount takes money from the wallet. It is posted after the reference is known, as
    // the ledger text quotes it.
    postTransaction(
        context, request.userId, -price, QStringLiteral("order"),
        QStringLiteral("Order %1: %2").arg(reference, service->value("name").toString()));
    // Dereferenced without a check because the row was just inserted for this same user.
    return jsonReply(*findOrder(context, request.userId, orderId), 201);
}

HttpReply listOrders(const SimContext &context, const HttpRequest &request) {
    const auto page = pageFrom(request, 20);
    QString where = QStringLiteral(" FROM orders o LEFT JOIN services s ON s.id = o.service_id "
                                   "WHERE o.user_id = ?");
    // The user id is bound first, matching the first placeholder; the filters add theirs behind
    // it.
    QVariantList values{request.userId};
    const QString status = request.query.queryItemValue(QStringLiteral("status_filter"));
    if (!status.isEmpty()) {
        where += QStringLiteral(" AND o.status = ?");
        // Lower-cased because the comparison is exact and statuses are stored in lower case, as in
        // the 'pending' written above.
        values << status.toLower();
    }
    const QString search =
        request.query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).trimmed();
    if (!search.isEmpty()) {
        where += QStringLiteral(" AND (instr(lower(o.reference_id), lower(?)) > 0 OR "
                                "instr(o.imei, ?) > 0)");
        values << search << search;
    }
    const qint64 total =
        sqlScalar(context.db, QStringLiteral("SELECT COUNT(*)") + where, values).toLongLong();
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT ") + kOrderColumns + where +
                             QStringLiteral(" ORDER BY o.id DESC LIMIT ? OFFSET ?"),
                         values + QVariantList{page.perPage, page.offset()});
    QJsonArray items;
    while (query.next())
        items.append(orderJson(query));
    return jsonReply(pageReply(items, total, page));
}

} // namespace

void addOrderRoutes(Router &router, SimContext &context) {
    router.add("POST", QStringLiteral("/mobile/v1/orders"), Access::User,
               [&context](HttpRequest &request) { return createOrder(context, request); });
    router.add("GET", QStringLiteral("/mobile/v1/orders"), Access::User,
               [&context](HttpRequest &request) { return listOrders(context, request); });
    router.add("GET", QStringLiteral("/mobile/v1/orders/(\\d{1,18})"), Access::User,
               [&context](HttpRequest &request) {
                   const auto order =
                       findOrder(context, request.userId, request.params.at(0).toLongLong());
                   if (!order) return errorReply(404, QStringLiteral("Order not found"));
                   return jsonReply(*order);
               });
}

} // namespace orvo::sim
