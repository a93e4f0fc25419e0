/*
 * Issues session tokens and resolves them to user ids. Both functions pass the token through
 * tokenDigest, so the table holds no usable token and the caller of issueSession has the only
 * copy.
 */
#include "sessions.h"

#include "random_token.h"
#include "sql.h"

namespace orvo::sim {

QString issueSession(const SimContext &context, qint64 userId) {
    const QString token = newToken();
    sqlExec(
        context.db,
        QStringLiteral("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES (?, ?, ?)"),
        {tokenDigest(token), userId, context.now() + context.options.tokenTtl});
    return token;
}

std::optional<qint64> userForToken(const SimContext &context, const QString &token) {
    if (token.isEmpty()) return std::nullopt;
    // Activity is checked on each lookup, so deactivating a user cuts off existing tokens at once.
    const auto userId = sqlScalar(
        context.db,
        QStringLiteral("SELECT s.user_id FROM sessions s JOIN users u ON u.id = s.user_id "
                       "WHERE s.token_hash = ? AND s.expires_at > ? AND u.is_active = 1"),
        {tokenDigest(token), context.now()});
    if (!userId.isValid()) return std::nullopt;
    return userId.toLongLong();
}

} // namespace orvo::sim
