/*
 * Serves the wallet endpoints of the mobile API: balance, transaction history, payment methods and
 * the deposit steps. addWalletRoutes binds each path to a handler that reads the shared SimContext
 * and returns an HttpReply. Handlers for an existing deposit first go through ownDeposit, which
 * limits them to the caller's own rows. A manual deposit moves from pending to under_review once
 * uploadProof has stored a receipt, while cancel closes a deposit that is still open.
 */
#include "deposits.h"
#include "json_reply.h"
#include "lifecycle.h"
#include "multipart.h"
#include "paging.h"
#include "receipt_check.h"
#include "routes.h"
#include "sql.h"
#include "wallet_ledger.h"

namespace orvo::sim {

namespace {

// Equals 10,485,760 bytes. uploadProof rejects only larger files, so one of exactly this size
// passes. The error text there spells out 10 MB by hand and has to change along with this value.
constexpr qsizetype kMaxReceiptBytes = 10 * 1024 * 1024;
// Counted with QString::size after trimming, so in UTF-16 units: a character outside the basic
// plane, such as most emoji, uses two of the 500.
constexpr qsizetype kMaxNoteChars = 500;

HttpReply balance(const SimContext &context, qint64 userId) {
    return jsonReply(QJsonObject{
        {"balance", balanceOf(context, userId)},
        {"currency",
         sqlScalar(context.db, QStringLiteral("SELECT currency FROM users WHERE id = ?"), {userId})
             .toString()},
        {"decimal_places", context.options.decimalPlaces}});
}

HttpReply transactions(const SimContext &context, const HttpRequest &request) {
    const auto page = pageFrom(request, 20);
    // Counts all of the user's rows, not just those on this page, because pageReply gets the total
    // next to the page's items.
    const qint64 total =
        sqlScalar(context.db, QStringLiteral("SELECT COUNT(*) FROM transactions WHERE user_id = ?"),
                  {request.userId})
            .toLongLong();
    // Sorting by the unique id gives rows with the same created_at a fixed order, so they can't
    // swap places between pages. The currency comes from the user row, so a change there relabels
    // old transactions too. Columns are read by position below; a reordered SELECT needs the same
    // change in the value() calls.
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT t.id, t.amount, u.currency, t.balance_after, "
                                        "t.transaction_type, t.description, t.created_at FROM "
                                        "transactions t JOIN users u ON u.id = t.user_id WHERE "
                                        "t.user_id = ? ORDER BY t.id DESC LIMIT ? OFFSET ?"),
                         {request.userId, page.perPage, page.offset()});
    QJsonArray items;
    while (query.next())
        items.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                 {"amount", query.value(1).toDouble()},
                                 {"currency", query.value(2).toString()},
                                 {"balance_after", query.value(3).toDouble()},
                                 {"transaction_type", query.value(4).toString()},
                                 {"description", query.value(5).toString()},
                                 {"created_at", isoTime(query.value(6).toLongLong())}});
    return jsonReply(pageReply(items, total, page));
}

HttpReply gateways(const SimContext &context) {
    // min_amount and max_amount are the same columns that initiate checks, so the limits a client
    // sees here are the ones applied to its deposit.
    auto query =
        sqlExec(context.db, QStringLiteral("SELECT id, name, display_name, slug, provider_type, "
                                           "min_amount, max_amount, display_icon FROM gateways "
                                           "ORDER BY id"));
    QJsonArray list;
    while (query.next())
        list.append(QJsonObject{{"id", query.value(0).toLongLong()},
                                {"name", query.value(1).toString()},
                                {"display_name", query.value(2).toString()},
                                {"slug", query.value(3).toString()},
                                {"provider_type", query.value(4).toString()},
                                {"min_amount", query.value(5).toDouble()},
                                {"max_amount", query.value(6).toDouble()},
                                {"display_icon", query.value(7).toString()}});
    return jsonReply(QJsonObject{{"gateways", list}});
}

HttpReply initiate(const SimContext &context, const HttpRequest &request) {
    HttpReply failure;
    // parseJsonBody fills in failure when it returns nothing, so that reply can be passed on as it
    // is.
    const auto body = parseJsonBody(request, failure);
    if (!body) return failure;
    const QJsonValue gatewayId = body->value("gateway_id");
    const QJsonValue amount = body->value("amount");
    // A missing key gives an undefined value, which fails this test like a string or null does;
    // "5" in quotes is refused as well.
    if (!gatewayId.isDouble() || !amount.isDouble())
        return errorReply(422, QStringLiteral("gateway_id and amount must be numbers"));
    // toInteger gives 0 for a number that isn't whole, so a gateway_id of 1.5 looks up id 0 and
    // ends in the 404 below, as the seeded ids start at 1.
    auto gateway = sqlExec(
        context.db, QStringLiteral("SELECT min_amount, max_amount FROM gateways WHERE id = ?"),
        {gatewayId.toInteger()});
    if (!gateway.next()) return errorReply(404, QStringLiteral("Payment method not found"));
    // Rounding comes before the range check so that the amount checked is exactly the amount
    // passed to startDeposit. For example, 4.99996 becomes 5.0 and meets a minimum of 5.
    const double value = roundMoney(amount.toDouble());
    const double low = gateway.value(0).toDouble();
    const double high = gateway.value(1).toDouble();
    // Both limits are inclusive. The separate test for a positive value still refuses zero if a
    // gateway's minimum is 0, and its negated form is also true for NaN, which the other two
    // comparisons would let through.
    if (!(value > 0) || value < low || value > high)
        return errorReply(422, QStringLiteral("The amount must be between %1 and %2")
                                   .arg(low, 0, 'f', context.options.decimalPlaces)
                                   .arg(high, 0, 'f', context.options.decimalPlaces));
    return jsonReply(startDeposit(context, request.userId, gatewayId.toInteger(), value), 201);
}

// Needs a route whose first capture is the deposit id. An unknown id and another user's deposit
// give the same empty result, so callers answer 404 to both and don't reveal that someone else's
// deposit exists.
std::optional<DepositRow> ownDeposit(const SimContext &context, const HttpRequest &request) {
    auto deposit = findDeposit(context, request.params.at(0));
    if (!deposit || deposit->userId != request.userId) return std::nullopt;
    return deposit;
}

HttpReply cancel(const SimContext &context, const HttpRequest &request) {
    const auto deposit = ownDeposit(context, request);
    if (!deposit) return errorReply(404, QStringLiteral("Deposit not found"));
    // Without this check a deposit that has already reached a final status would be overwritten
    // with cancelled. The 409 reply names the current status so the client can see why.
    if (!isOpenDeposit(deposit->status))
        return errorReply(409, QStringLiteral("This deposit is %1 and can no longer be cancelled")
                                   .arg(deposit->status));
    closeDeposit(context, deposit->id, QStringLiteral("cancelled"));
    return jsonReply(QJsonObject{{"success", true}, {"status", "cancelled"}});
}

// Checks run from ownership through the upload itself to the deposit's method and status, and
// nothing is written until all have passed. A bad file therefore gets its own error even when the
// deposit could not take a receipt anyway.
HttpReply uploadProof(const SimContext &context, const HttpRequest &request) {
    const auto deposit = ownDeposit(context, request);
    if (!deposit) return errorReply(404, QStringLiteral("Deposit not found"));
    const auto parts = parseMultipart(request.header("Content-Type"), request.body);
    if (!parts) return errorReply(415, QStringLiteral("Send the receipt as multipart/form-data"));
    // Points into parts, which must stay alive and unchanged until the UPDATE has bound the data.
    const MultipartPart *file = nullptr;
    QString note;
    for (const auto &part : *parts) {
        // With repeated fields the first file wins, but the last note does.
        if (part.name == "file" && file == nullptr) file = &part;
        if (part.name == "note") note = QString::fromUtf8(part.data).trimmed();
    }
    if (file == nullptr || file->data.isEmpty())
        return errorReply(422, QStringLiteral("Attach the receipt in the file field"));
    if (file->data.size() > kMaxReceiptBytes)
        return errorReply(413, QStringLiteral("The receipt must be at most 10 MB"));
    // The type is worked out from the bytes alone, so what the client declares for the part has no
    // influence on the stored receipt_type.
    const QByteArray type = sniffImageType(file->data);
    if (type.isEmpty())
        return errorReply(415,
                          QStringLiteral("The receipt must be a PNG, JPEG, GIF or WebP image"));
    if (note.size() > kMaxNoteChars)
        return errorReply(422, QStringLiteral("The note must be at most 500 characters"));
    if (deposit->providerType != QStringLiteral("manual"))
        return errorReply(409, QStringLiteral("This payment method takes no receipt"));
    // Only pending will do, so a second upload is refused once the first has set under_review, and
    // the stored receipt can't be replaced.
    if (deposit->status != QStringLiteral("pending"))
        return errorReply(
            409, QStringLiteral("This deposit is %1 and takes no receipt").arg(deposit->status));
    // Status and receipt change in one statement, so a deposit put under review here has its
    // receipt in the same row. An empty note is stored as NULL.
    sqlExec(context.db,
            QStringLiteral("UPDATE deposits SET status = 'under_review', receipt = ?, "
                           "receipt_type = ?, receipt_note = ? WHERE id = ?"),
            {file->data, QString::fromLatin1(type), note.isEmpty() ? QVariant() : QVariant(note),
             deposit->id});
    return jsonReply(QJsonObject{{"success", true},
                                 {"status", "under_review"},
                                 {"message", "Receipt received; the payment is under review"}});
}

} // namespace

// The handlers capture context by reference, so it must outlive the router. They also read
// request.userId without checking it, which is why the routes are registered with Access::User.
void addWalletRoutes(Router &router, SimContext &context) {
    // The parentheses make the id the first capture, read by ownDeposit as params.at(0). Only 32
    // lowercase hex digits match.
    const QString uid = QStringLiteral("([0-9a-f]{32})");
    router.add("GET", QStringLiteral("/mobile/v1/wallet/balance"), Access::User,
               [&context](HttpRequest &request) { return balance(context, request.userId); });
    router.add("GET", QStringLiteral("/mobile/v1/wallet/transactions"), Access::User,
               [&context](HttpRequest &request) { return transactions(context, request); });
    router.add("GET", QStringLiteral("/mobile/v1/wallet/gateways"), Access::User,
               [&context](HttpRequest &) { return gateways(context); });
    router.add("POST", QStringLiteral("/mobile/v1/wallet/deposit/initiate"), Access::User,
               [&context](HttpRequest &request) { return initiate(context, request); });
    router.add("GET", QStringLiteral("/mobile/v1/wallet/deposit/status/") + uid, Access::User,
               [&context](HttpRequest &request) {
                   // Ownership is settled before depositStatusJson is called, since that call gets
                   // just the deposit id and not the user.
                   const auto deposit = ownDeposit(context, request);
                   if (!deposit) return errorReply(404, QStringLiteral("Deposit not found"));
                   return jsonReply(depositStatusJson(context, deposit->id));
               });
    router.add("POST", QStringLiteral("/mobile/v1/wallet/deposit/cancel/") + uid, Access::User,
               [&context](HttpRequest &request) { return cancel(context, request); });
    router.add(
        "POST", QStringLiteral("/mobile/v1/wallet/deposit/") + uid + QStringLiteral("/proof"),
        Access::User, [&context](HttpRequest &request) { return uploadProof(context, request); });
}

} // namespace orvo::sim
