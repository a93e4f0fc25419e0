/*
 * Signs users in by password and, for accounts with a two-factor secret, by a second step. login
 * either issues a session at once or stores a pending row and hands back a temporary token. verify
 * finds that row by the token's digest, counts wrong codes in it, and trades it for a session once
 * a code is accepted. Both paths end in signedIn, so the client gets the same reply either way.
 */
#include "json_reply.h"
#include "password_hash.h"
#include "random_token.h"
#include "routes.h"
#include "sessions.h"
#include "sql.h"
#include "totp.h"

namespace orvo::sim {

namespace {

// Sets both the lifetime of a pending sign-in and the window for counting wrong codes, so a change
// affects both.
constexpr qint64 kPendingLoginSeconds = 300;
constexpr int kMaxCodeFailures = 5;

// Issues a new session on every call, so call it only after all checks have passed.
QJsonObject signedIn(const SimContext &context, qint64 userId) {
    auto user = sqlExec(context.db,
                        QStringLiteral("SELECT username, email, balance, currency, is_active "
                                       "FROM users WHERE id = ?"),
                        {userId});
    user.next();
    return {{"token", issueSession(context, userId)}, {"username", user.value(0).toString()},
            {"email", user.value(1).toString()},      {"balance", user.value(2).toDouble()},
            {"currency", user.value(3).toString()},   {"is_active", user.value(4).toBool()}};
}

HttpReply login(SimContext &context, const HttpRequest &request) {
    HttpReply failure;
    const auto body = parseJsonBody(request, failure);
    if (!body) return failure;
    // Only the name is trimmed; spaces in a password are significant.
    const QString username = body->value("username").toString().trimmed();
    const QString password = body->value("password").toString();
    if (username.isEmpty() || password.isEmpty())
        return errorReply(422, QStringLiteral("Username and password are required"));

    auto user = sqlExec(context.db,
                        QStringLiteral("SELECT id, password_hash, password_salt, password_rounds, "
                                       "is_active, totp_secret FROM users WHERE username = ?"),
                        {username});
    // An unknown name and a wrong password get the same reply, so it does not reveal which names
    // exist.
    if (!user.next() ||
        !verifyPassword(password, {user.value(1).toByteArray(), user.value(2).toByteArray(),
                                   user.value(3).toInt()}))
        return errorReply(401, QStringLiteral("Invalid username or password"));
    const qint64 userId = user.value(0).toLongLong();
    // Checked after the password, so only someone who knows it learns that the account is
    // disabled.
    if (!user.value(4).toBool()) return errorReply(403, QStringLiteral("This account is disabled"));
    if (user.value(5).isNull()) return jsonReply(signedIn(context, userId));

    // The client receives the token itself, while the table stores only its digest.
    const QString tempToken = newToken();
    sqlExec(context.db,
            QStringLiteral("INSERT INTO pending_logins (token_hash, user_id, expires_at) "
                           "VALUES (?, ?, ?)"),
            {tokenDigest(tempToken), userId, context.now() + kPendingLoginSeconds});
    return jsonReply(
        QJsonObject{{"requires_2fa", true}, {"temp_token", tempToken}, {"username", username}});
}

// Tries the time-based code first, then a recovery code. The call can change data: a matching
// recovery code is used up by it.
bool acceptsCode(const SimContext &context, qint64 userId, const QString &code) {
    const auto secret = base32Decode(
        sqlScalar(context.db, QStringLiteral("SELECT totp_secret FROM users WHERE id = ?"),
                  {userId})
            .toString());
    // An account whose secret does not decode can still get in with a recovery code.
    if (secret && totpMatches(*secret, code, context.now())) return true;
    // A recovery code works once.
    return sqlExec(context.db,
                   QStringLiteral("UPDATE recovery_codes SET used = 1 WHERE user_id = ? AND "
                                  "code_hash = ? AND used = 0"),
                   {userId, tokenDigest(code.trimmed().toUpper())})
               .numRowsAffected() > 0;
}

HttpReply verify(SimContext &context, const HttpRequest &request) {
    HttpReply failure;
    const auto body = parseJsonBody(request, failure);
    if (!body) return failure;
    const QByteArray digest = tokenDigest(body->value("temp_token").toString());
    const QString code = body->value("code").toString();
    const qint64 now = context.now();

    auto pending = sqlExec(context.db,
                           QStringLiteral("SELECT user_id, expires_at, failures, first_failure_at "
                                          "FROM pending_logins WHERE token_hash = ?"),
                           {digest});
    if (!pending.next() || pending.value(1).toLongLong() <= now)
        return errorReply(401, QStringLiteral("The sign-in has expired; start again"));
    const qint64 userId = pending.value(0).toLongLong();
    int failures = pending.value(2).toInt();
    const qint64 firstFailure = pending.value(3).isNull() ? now : pending.value(3).toLongLong();
    if (now - firstFailure >= kPendingLoginSeconds) failures = 0;
    // Tested before the code is looked at, so after five failures even a correct code is refused.
    if (failures >= kMaxCodeFailures)
        return errorReply(429, QStringLiteral("Too many attempts. Wait 5 minutes."));

    // A blank code skips the lookup but still counts as a failure.
    if (!code.trimmed().isEmpty() && acceptsCode(context, userId, code)) {
        // Removing the row makes the temporary token single-use.
        sqlExec(context.db, QStringLiteral("DELETE FROM pending_logins WHERE token_hash = ?"),
                {digest});
        return jsonReply(signedIn(context, userId));
    }
    // The first four wrong codes get 401; the fifth is stored and answered with 429 straight away.
    // first_failure_at is set by the first failure and kept by later ones.
    ++failures;
    sqlExec(context.db,
            QStringLiteral("UPDATE pending_logins SET failures = ?, first_failure_at = ? "
                           "WHERE token_hash = ?"),
            {failures, failures == 1 ? now : firstFailure, digest});
    if (failures >= kMaxCodeFailures)
        return errorReply(429, QStringLiteral("Too many attempts. Wait 5 minutes."));
    return errorReply(401, QStringLiteral("Invalid verification code"));
}

} // namespace

// Both routes are public because the caller has no session token yet.
void addAuthRoutes(Router &router, SimContext &context) {
    router.add("POST", QStringLiteral("/mobile/v1/auth/login"), Access::Public,
               [&context](HttpRequest &request) { return login(context, request); });
    router.add("POST", QStringLiteral("/mobile/v1/auth/2fa/verify"), Access::Public,
               [&context](HttpRequest &request) { return verify(context, request); });
}

} // namespace orvo::sim
