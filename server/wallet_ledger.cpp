/*
 * Keeps the balance in the user's row and adds a history row for each movement posted here.
 */
#include "wallet_ledger.h"

#include "sql.h"

namespace orvo::sim {

// An unknown user reads as 0, since an invalid QVariant converts to that.
double balanceOf(const SimContext &context, qint64 userId) {
    return sqlScalar(context.db, QStringLiteral("SELECT balance FROM users WHERE id = ?"), {userId})
        .toDouble();
}

double postTransaction(const SimContext &context, qint64 userId, double amount, const QString &type,
                       const QString &description) {
    // amount is signed: 10 with -2.5 stores 7.5 as both balance and balance_after.
    const double after = roundMoney(balanceOf(context, userId) + amount);
    sqlExec(context.db, QStringLiteral("UPDATE users SET balance = ? WHERE id = ?"),
            {after, userId});
    sqlExec(context.db,
            QStringLiteral("INSERT INTO transactions (user_id, amount, balance_after, "
                           "transaction_type, description, created_at) VALUES (?, ?, ?, ?, ?, ?)"),
            {userId, roundMoney(amount), after, type, description, context.now()});
    return after;
}

} // namespace orvo::sim
