/*
 * Serves the signed-in user's profile, data export and account deletion, along with public panel
 * settings, translated texts and legal pages. addAccountRoutes binds each path to a handler; the
 * account handlers take the user from request.userId and read or change the database through
 * context. Profile and export share profileOf, so a field added there appears in both replies.
 * Deletion runs its checks in sequence and touches the database only after the last one passes.
 */
#include "json_reply.h"
#include "password_hash.h"
#include "routes.h"
#include "sql.h"
#include "totp.h"

#include <QJsonDocument>

namespace orvo::sim {

namespace {

// Compared with case intact, after outer spaces are trimmed, so "delete my account" is refused.
const QString kErasePhrase = QStringLiteral("DELETE MY ACCOUNT");

// Keeps a missing value apart from an empty one: SQL NULL becomes JSON null, while an empty text
// stays a text.
QJsonValue textOrNull(const QVariant &value) {
    return value.isNull() ? QJsonValue() : QJsonValue(value.toString());
}

// Values are read by column position, so the SELECT list and the indexes below must change
// together. totp_secret is fetched only to see whether it is NULL; the reply carries a yes or no
// and not the secret itself.
QJsonObject profileOf(const SimContext &context, qint64 userId) {
    auto user = sqlExec(context.db,
                        QStringLiteral("SELECT id, username, email, full_name, phone, balance, "
                                       "currency, language, timezone, is_active, totp_secret "
                                       "FROM users WHERE id = ?"),
                        {userId});
    user.next();
    return {{"id", user.value(0).toLongLong()},
            {"username", user.value(1).toString()},
            {"email", user.value(2).toString()},
            {"full_name", textOrNull(user.value(3))},
            {"phone", textOrNull(user.value(4))},
            {"balance", user.value(5).toDouble()},
            {"currency", user.value(6).toString()},
            {"language", textOrNull(user.value(7))},
            {"timezone", textOrNull(user.value(8))},
            {"is_active", user.value(9).toBool()},
            {"two_factor_enabled", !user.value(10).isNull()}};
}

// The panel overrides a few built-in texts in the languages it has been translated to; for any
// other language it publishes nothing, so the client keeps its own table rather than English.
QJsonObject translations(const QString &code) {
    if (code == QStringLiteral("es"))
        return {{"mobile.terms_of_service", "Términos del servicio"},
                {"common.retry", "Reintentar (servidor)"},
                {"sidebar.home", "Inicio"},
                {"mobile.server_error", "Error del servidor"}};
    if (code == QStringLiteral("de"))
        return {{"mobile.terms_of_service", "Nutzungsbedingungen"},
                {"mobile.cms_terms", "Nutzungsbedingungen des Servers"}};
    if (code == QStringLiteral("en"))
        return {{"mobile.terms_of_service", "Terms of Service"},
                {"common.retry", "Try again"},
                {"sidebar.home", "Dashboard"},
                {"mobile.server_error", "Panel error"}};
    return {};
}

// Builds one object per row, pairing column i with names[i]. The names must therefore follow the
// order of the SELECT list, or values end up under the wrong keys. A query without rows gives an
// empty array.
QJsonArray rows(QSqlQuery query, const QStringList &names) {
    QJsonArray out;
    while (query.next()) {
        QJsonObject row;
        for (int i = 0; i < names.size(); ++i)
            row.insert(names.at(i), QJsonValue::fromVariant(query.value(i)));
        out.append(row);
    }
    return out;
}

HttpReply exportData(const SimContext &context, qint64 userId) {
    QJsonObject data{{"profile", profileOf(context, userId)}};
    // The three lists below are filtered by user_id and ordered by id, so repeated exports keep
    // the same order. strftime turns the stored Unix seconds into UTC text: 0 would read
    // 1970-01-01T00:00:00Z.
    data.insert(
        "orders",
        rows(sqlExec(context.db,
                     QStringLiteral("SELECT reference_id, imei, quantity, price, status, "
                                    "code, strftime('%Y-%m-%dT%H:%M:%SZ', created_at, 'unixepoch') "
                                    "FROM orders WHERE user_id = ? "
                                    "ORDER BY id"),
                     {userId}),
             {"reference_id", "imei", "quantity", "price", "status", "code", "created_at"}));
    data.insert(
        "transactions",
        rows(sqlExec(context.db,
                     QStringLiteral("SELECT amount, balance_after, transaction_type, "
                                    "description, strftime('%Y-%m-%dT%H:%M:%SZ', created_at, "
                                    "'unixepoch') FROM transactions WHERE "
                                    "user_id = ? ORDER BY id"),
                     {userId}),
             {"amount", "balance_after", "transaction_type", "description", "created_at"}));
    data.insert(
        "deposits",
        rows(sqlExec(context.db,
                     QStringLiteral("SELECT request_uid, amount, currency, status, "
                                    "strftime('%Y-%m-%dT%H:%M:%SZ', created_at, 'unixepoch') "
                                    "FROM deposits WHERE user_id = ? ORDER BY id"),
                     {userId}),
             {"request_uid", "amount", "currency", "status", "created_at"}));
    HttpReply reply = jsonReply(data);
    // Tells a browser to save the reply under this name instead of showing it.
    reply.headers.append(qMakePair(QByteArray("Content-Disposition"),
                                   QByteArray("attachment; filename=\"orvo-data-export.json\"")));
    return reply;
}

// Requires the phrase, then the current password, then a two-factor code if the account has one.
// Each failed check returns at once, so the DELETE is reached only when all of them hold.
HttpReply erase(const SimContext &context, const HttpRequest &request) {
    HttpReply failure;
    const auto body = parseJsonBody(request, failure);
    // failure holds the reply for a body that could not be parsed.
    if (!body) return failure;
    if (body->value("confirmation_phrase").toString().trimmed() != kErasePhrase)
        return errorReply(422, QStringLiteral("Type the confirmation phrase exactly"));
    auto user = sqlExec(context.db,
                        QStringLiteral("SELECT password_hash, password_salt, password_rounds, "
                                       "totp_secret FROM users WHERE id = ?"),
                        {request.userId});
    user.next();
    // Being signed in is not enough here: the password is checked again against the stored hash,
    // salt and round count.
    if (!verifyPassword(
            body->value("current_password").toString(),
            {user.value(0).toByteArray(), user.value(1).toByteArray(), user.value(2).toInt()}))
        return errorReply(403, QStringLiteral("The current password is not correct"));
    // Accounts without a secret skip this step. If the stored secret does not decode, the request
    // is refused rather than let through. Only a current code counts; the recovery codes that
    // sign-in accepts are not looked up here.
    if (!user.value(3).isNull()) {
        const auto secret = base32Decode(user.value(3).toString());
        if (!secret || !totpMatches(*secret, body->value("totp_code").toString(), context.now()))
            return errorReply(403, QStringLiteral("A valid two-factor code is required"));
    }
    sqlExec(context.db, QStringLiteral("DELETE FROM users WHERE id = ?"), {request.userId});
    return jsonReply(QJsonObject{{"success", true}, {"message", "Account deleted"}});
}

} // namespace

// The handlers keep a reference to context, so it must outlive the router. Those that use
// request.userId are registered with Access::User, while the public ones never read it.
void addAccountRoutes(Router &router, SimContext &context) {
    router.add(
        "GET", QStringLiteral("/mobile/v1/profile"), Access::User,
        [&context](HttpRequest &request) { return jsonReply(profileOf(context, request.userId)); });
    router.add("GET", QStringLiteral("/mobile/v1/config"), Access::Public, [](HttpRequest &) {
        return jsonReply(QJsonObject{{"site_name", "Orvo Demo Panel"},
                                     {"logo_url", "/static/logos/apple.png"},
                                     {"support_email", "support@example.com"},
                                     {"support_telegram", "orvo_support"},
                                     {"support_whatsapp", "+15550100"},
                                     {"currency", "USD"},
                                     {"font_family", "JetBrains Mono"}});
    });
    // The pattern admits exactly two lower-case letters, so "es" matches and "en-US" does not. A
    // code without overrides, such as "fr", still gets a normal reply, with an empty strings
    // object.
    router.add("GET", QStringLiteral("/mobile/v1/i18n/([a-z]{2})"), Access::Public,
               [](HttpRequest &request) {
                   return jsonReply(QJsonObject{{"language", request.params.at(0)},
                                                {"strings", translations(request.params.at(0))}});
               });
    // The pattern lets through only these two words, so whatever is not "terms" below must be
    // "privacy". Adding a third page to the pattern needs its own branch, or it would be answered
    // with the privacy text.
    router.add("GET", QStringLiteral("/mobile/v1/legal/(privacy|terms)"), Access::Public,
               [](HttpRequest &request) {
                   if (request.params.at(0) == QStringLiteral("terms"))
                       return jsonReply(
                           QJsonObject{{"slug", "terms"}, {"is_custom", false}, {"html", ""}});
                   return jsonReply(QJsonObject{
                       {"slug", "privacy"},
                       {"is_custom", true},
                       {"html", "<h1>Privacy Policy</h1><p>We keep only what the panel needs "
                                "to deliver your orders.</p><h2>Your rights</h2><p>Export or "
                                "erase your data from the app at any time. Questions: "
                                "<a href=\"mailto:support@example.com\">support@example.com</a>."
                                "</p>"},
                       {"company", "Orvo Demo Panel Ltd."},
                       {"effective_date", "2026-01-01"},
                       {"version", "2.1"}});
               });
    router.add("GET", QStringLiteral("/mobile/v1/account/export"), Access::User,
               [&context](HttpRequest &request) { return exportData(context, request.userId); });
    // Shares its prefix with the export path, but patterns are anchored at both ends, so neither
    // can match the other's requests.
    router.add("DELETE", QStringLiteral("/mobile/v1/account"), Access::User,
               [&context](HttpRequest &request) { return erase(context, request); });
}

} // namespace orvo::sim
