/*
 * Gives a test or panel operator control over the running sim: reset its data, settle or fail
 * deposits, end orders, set balances, expire sessions, read two-factor codes and move the clock.
 * Handlers check the request and the current state first, then hand the change to the shared
 * deposit, order and ledger functions or write it directly. The clock offset and minimum version
 * live in the context, while the other changes made here go to the database. Replies report the
 * resulting state or an error with its reason.
 */
#include "database.h"
#include "deposits.h"
#include "json_reply.h"
#include "lifecycle.h"
#include "routes.h"
#include "seed.h"
#include "sql.h"
#include "totp.h"
#include "wallet_ledger.h"

namespace orvo::sim {

namespace {

// The single capture group arrives as params.at(0), which the handlers read without checking the
// length. Adding a group in front of it would shift that index.
const QString kUid = QStringLiteral("([0-9a-f]{32})");
const QString kName = QStringLiteral("([A-Za-z0-9_.-]{1,64})");

// Control calls may come without a body; that means "use the defaults".
std::optional<QJsonObject> optionalBody(const HttpRequest &request, HttpReply &failure) {
    // A body of just whitespace counts as empty. The empty object makes each value() lookup yield
    // undefined, so the defaults given by the callers apply. When the result is nullopt, callers
    // send back the failure reply.
    if (request.body.trimmed().isEmpty()) return QJsonObject();
    return parseJsonBody(request, failure);
}

// Separates an unknown name, returned as nullopt, from a valid id, so callers can answer 404
// before changing anything.
std::optional<qint64> userId(const SimContext &context, const QString &username) {
    const auto id = sqlScalar(context.db, QStringLiteral("SELECT id FROM users WHERE username = ?"),
                              {username});
    if (!id.isValid()) return std::nullopt;
    return id.toLongLong();
}

// Tables are recreated before seeding fills them. The clock offset and minimum version are held in
// memory, so rebuilding the database does not restore them and they are set back by hand. The
// recovery codes come from this seeding run and go out in the reply.
HttpReply reset(SimContext &context) {
    recreateSchema(context.db);
    const auto seeded = seedDatabase(context);
    context.clockOffset = 0;
    context.minVersion = context.options.minVersion;
    return jsonReply(
        QJsonObject{{"recovery_codes", QJsonArray::fromStringList(seeded.recoveryCodes)}});
}

// Shared by the settle and fail routes, with the flag choosing the branch. The body is parsed
// before the lookup, so a malformed body is reported even when the deposit does not exist.
HttpReply depositAction(const SimContext &context, HttpRequest &request, bool settle) {
    HttpReply failure;
    const auto body = optionalBody(request, failure);
    if (!body) return failure;
    const auto deposit = findDeposit(context, request.params.at(0));
    if (!deposit) return errorReply(404, QStringLiteral("Deposit not found"));
    if (settle) {
        // A deposit under review can be settled here as well as an open one; any other status
        // gives 409.
        if (deposit->status != QStringLiteral("under_review") && !isOpenDeposit(deposit->status))
            return errorReply(409, QStringLiteral("Deposit already %1").arg(deposit->status));
        settleDeposit(context, deposit->id, body->value("amount").toDouble(deposit->amount));
    } else {
        const QString status = body->value("status").toString(QStringLiteral("failed"));
        if (status != QStringLiteral("failed") && status != QStringLiteral("expired") &&
            status != QStringLiteral("cancelled"))
            return errorReply(422, QStringLiteral("status must be failed, expired or cancelled"));
        closeDeposit(context, deposit->id, status);
    }
    // Built from the id after the change; the deposit read above still holds the earlier status.
    return jsonReply(depositStatusJson(context, deposit->id));
}

// Ends an open order as `status`, or as the body's "status" when none is given:
// completed with its "code", rejected or cancelled with its "comment". A cancelled order is
// refunded like a rejected one; only the status differs.
HttpReply endOrder(const SimContext &context, HttpRequest &request, QString status) {
    HttpReply failure;
    const auto body = optionalBody(request, failure);
    if (!body) return failure;
    // A status fixed by the route wins over the body; the body's is read just for the /end route,
    // which passes an empty string.
    if (status.isEmpty()) status = body->value("status").toString();
    const bool completed = status == QStringLiteral("completed");
    if (!completed && status != QStringLiteral("rejected") && status != QStringLiteral("cancelled"))
        return errorReply(422, QStringLiteral("status must be completed, rejected or cancelled"));
    const qint64 orderId = request.params.at(0).toLongLong();
    const auto current =
        sqlScalar(context.db, QStringLiteral("SELECT status FROM orders WHERE id = ?"), {orderId});
    if (!current.isValid()) return errorReply(404, QStringLiteral("Order not found"));
    // Ended orders are refused, so a repeated call cannot refund the same order twice.
    if (current.toString() != QStringLiteral("pending") &&
        current.toString() != QStringLiteral("processing"))
        return errorReply(409, QStringLiteral("Order already %1").arg(current.toString()));
    const QString fallback = completed ? QStringLiteral("CODE-0000")
                             : status == QStringLiteral("rejected")
                                 ? QStringLiteral("Rejected by the panel")
                                 : QStringLiteral("Cancelled by the panel");
    // The outcome picks the key: a completed order reads "code" and ignores "comment", the other
    // two do the reverse. A missing or non-text value gives the fallback.
    finishOrder(context, orderId, completed,
                body->value(completed ? "code" : "comment").toString(fallback));
    // finishOrder is told just completed or not, so a cancelled order passes through it as not
    // completed. The status is written afterwards to make "cancelled" the final value.
    if (status == QStringLiteral("cancelled"))
        sqlExec(context.db, QStringLiteral("UPDATE orders SET status = 'cancelled' WHERE id = ?"),
                {orderId});
    return jsonReply(QJsonObject{{"id", orderId}, {"status", status}});
}

} // namespace

// The handlers keep a reference to the context, so it must outlive the router.
void addControlRoutes(Router &router, SimContext &context) {
    router.add("GET", QStringLiteral("/__sim/faults"), Access::Control,
               [&context](HttpRequest &) { return jsonReply(context.faults.stats()); });
    router.add("GET", QStringLiteral("/__sim/deposits/") + kUid, Access::Control,
               [&context](HttpRequest &request) {
                   const auto deposit = findDeposit(context, request.params.at(0));
                   if (!deposit) return errorReply(404, QStringLiteral("Deposit not found"));
                   return jsonReply(depositStatusJson(context, deposit->id));
               });
    router.add("POST", QStringLiteral("/__sim/reset"), Access::Control,
               [&context](HttpRequest &) { return reset(context); });
    router.add("GET", QStringLiteral("/__sim/totp/") + kName, Access::Control,
               [&context](HttpRequest &request) {
                   const auto secret = base32Decode(
                       sqlScalar(context.db,
                                 QStringLiteral("SELECT totp_secret FROM users WHERE username = ?"),
                                 {request.params.at(0)})
                           .toString());
                   // An unknown name and an account without a secret both end here, as does a
                   // secret that cannot be decoded.
                   if (!secret || secret->isEmpty())
                       return errorReply(404, QStringLiteral("No two-factor account by that name"));
                   // Uses the sim's clock, so after an advance the code matches the shifted time
                   // and not the real one.
                   return jsonReply(QJsonObject{{"code", totpCode(*secret, context.now())}});
               });
    router.add("POST", QStringLiteral("/__sim/deposits/") + kUid + QStringLiteral("/settle"),
               Access::Control,
               [&context](HttpRequest &request) { return depositAction(context, request, true); });
    router.add("POST", QStringLiteral("/__sim/deposits/") + kUid + QStringLiteral("/fail"),
               Access::Control,
               [&context](HttpRequest &request) { return depositAction(context, request, false); });
    router.add("POST", QStringLiteral("/__sim/orders/(\\d{1,18})/complete"), Access::Control,
               [&context](HttpRequest &request) {
                   return endOrder(context, request, QStringLiteral("completed"));
               });
    router.add("POST", QStringLiteral("/__sim/orders/(\\d{1,18})/reject"), Access::Control,
               [&context](HttpRequest &request) {
                   return endOrder(context, request, QStringLiteral("rejected"));
               });
    router.add("POST", QStringLiteral("/__sim/orders/(\\d{1,18})/end"), Access::Control,
               [&context](HttpRequest &request) { return endOrder(context, request, QString()); });
    router.add("POST", QStringLiteral("/__sim/users/") + kName + QStringLiteral("/balance"),
               Access::Control, [&context](HttpRequest &request) {
                   HttpReply failure;
                   const auto body = parseJsonBody(request, failure);
                   if (!body) return failure;
                   const auto user = userId(context, request.params.at(0));
                   if (!user) return errorReply(404, QStringLiteral("User not found"));
                   if (!body->value("balance").isDouble())
                       return errorReply(422, QStringLiteral("balance must be a number"));
                   SqlTransaction transaction(context.db);
                   // The ledger takes changes, not totals, so the target is turned into a
                   // difference. With a balance of 12.50, a request for 20 posts 7.50 and a
                   // request for 5 posts -7.50. Reading the balance inside the transaction ties
                   // the difference to the posting.
                   const double change =
                       roundMoney(body->value("balance").toDouble()) - balanceOf(context, *user);
                   const double after =
                       postTransaction(context, *user, change, QStringLiteral("adjustment"),
                                       QStringLiteral("Balance set by the panel"));
                   return jsonReply(QJsonObject{{"balance", after}});
               });
    router.add("POST", QStringLiteral("/__sim/users/") + kName + QStringLiteral("/expire-tokens"),
               Access::Control, [&context](HttpRequest &request) {
                   const auto user = userId(context, request.params.at(0));
                   if (!user) return errorReply(404, QStringLiteral("User not found"));
                   // Moves the expiry of all the user's sessions just behind the sim's current
                   // time. The rows stay, so the tokens become expired, not unknown.
                   sqlExec(context.db,
                           QStringLiteral("UPDATE sessions SET expires_at = ? WHERE user_id = ?"),
                           {context.now() - 1, *user});
                   return jsonReply(QJsonObject{{"success", true}});
               });
    router.add("POST", QStringLiteral("/__sim/min-version"), Access::Control,
               [&context](HttpRequest &request) {
                   HttpReply failure;
                   const auto body = parseJsonBody(request, failure);
                   if (!body) return failure;
                   if (!body->value("version").isString())
                       return errorReply(422, QStringLiteral("version must be text"));
                   context.minVersion = body->value("version").toString();
                   return jsonReply(QJsonObject{{"min_version", context.minVersion}});
               });
    router.add("POST", QStringLiteral("/__sim/advance"), Access::Control,
               [&context](HttpRequest &request) {
                   HttpReply failure;
                   const auto body = parseJsonBody(request, failure);
                   if (!body) return failure;
                   // A missing, text or fractional value becomes -1 and fails the range check. The
                   // upper bound is 365 days, and time cannot be moved backwards.
                   const qint64 seconds = body->value("seconds").toInteger(-1);
                   if (seconds < 0 || seconds > 31536000)
                       return errorReply(422, QStringLiteral("seconds must be 0 to 31536000"));
                   // Offsets add up: 60 and then 30 leaves the clock 90 seconds ahead. The shift
                   // comes before advanceState so that it works with the new time.
                   context.clockOffset += seconds;
                   advanceState(context);
                   return jsonReply(QJsonObject{{"now", isoTime(context.now())}});
               });
}

} // namespace orvo::sim
