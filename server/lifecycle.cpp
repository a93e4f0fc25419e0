/*
 * Moves orders and deposits through their states by comparing stored times with the current time.
 * advanceState picks the rows that are due and passes them to finishOrder and settleDeposit, which
 * write the final state and post to the wallet where money moves. All progress lives in the
 * database, so a late call does the work of the ones that did not happen.
 */
#include "lifecycle.h"

#include "sql.h"
#include "wallet_ledger.h"

#include <cmath>

namespace orvo::sim {

namespace {

// A crypto payer who sends a little less than asked, for amounts ending in .13: the panel then
// holds the deposit for review instead of crediting it.
bool isUnderpaid(double amount) {
    // Rounding to whole cents comes first because an amount such as 25.13 has no exact binary
    // form; it becomes 2513, and the remainder 13 marks it.
    return std::llround(amount * 100.0) % 100 == 13;
}

// The code follows from the id alone, so an order gets the same one each time. For id 12, 12 *
// 7919 is 95028, padded to 00095028, and the even id selects the form with HTML markup.
QString resultCode(qint64 orderId) {
    const QString digits =
        QStringLiteral("%1").arg(orderId * 7919 % 100000000, 8, 10, QLatin1Char('0'));
    if (orderId % 2 == 0)
        return QStringLiteral("Unlock code: <b>%1</b><br>Enter it when asked for a network PIN.")
            .arg(digits);
    return QStringLiteral("NCK: %1").arg(digits);
}

void advanceOrders(const SimContext &context) {
    const qint64 speed = context.options.orderSpeed;
    // A speed of zero or less stops orders from moving by the clock.
    if (speed <= 0) return;
    const qint64 now = context.now();
    sqlExec(context.db,
            QStringLiteral("UPDATE orders SET status = 'processing' WHERE status = 'pending' AND "
                           "created_at + ? <= ?"),
            {speed, now});
    // Both steps count from created_at. With a speed of 10, an order created at 100 is processing
    // from 110 and ends from 120. This query runs after the update above, so an order that is
    // already old enough goes from pending to its end in one call.
    auto due = sqlExec(context.db,
                       QStringLiteral("SELECT id FROM orders WHERE status = 'processing' AND "
                                      "created_at + ? <= ?"),
                       {2 * speed, now});
    // The ids are gathered first because finishOrder changes the status this query selects by.
    QList<qint64> ids;
    while (due.next())
        ids.append(due.value(0).toLongLong());
    for (const qint64 id : ids) {
        // Ids divisible by five are rejected, which gives a predictable share of refunds: order 10
        // fails, order 11 completes.
        if (id % 5 == 0)
            finishOrder(context, id, false, QStringLiteral("The carrier refused this IMEI"));
        else
            finishOrder(context, id, true, resultCode(id));
    }
}

void advanceDeposits(const SimContext &context) {
    const qint64 now = context.now();
    // Expiry goes before settling, so a deposit past its lifetime is no longer 'waiting' when the
    // next query runs, even if its settle_at has come.
    sqlExec(context.db,
            QStringLiteral("UPDATE deposits SET status = 'expired', completed_at = ? WHERE status "
                           "IN ('pending', 'waiting') AND created_at + ? <= ?"),
            {now, context.options.depositTtl, now});
    auto due = sqlExec(context.db,
                       QStringLiteral("SELECT id, amount FROM deposits WHERE status = 'waiting' "
                                      "AND settle_at IS NOT NULL AND settle_at <= ?"),
                       {now});
    QList<QPair<qint64, double>> settled;
    while (due.next())
        settled.append({due.value(0).toLongLong(), due.value(1).toDouble()});
    // An amount of 10.13 is credited as 9.117 after roundMoney, which no longer matches what was
    // asked, so settleDeposit sends it to review.
    for (const auto &[id, amount] : settled)
        settleDeposit(context, id, isUnderpaid(amount) ? roundMoney(amount * 0.9) : amount);
}

} // namespace

void finishOrder(const SimContext &context, qint64 orderId, bool completed, const QString &text) {
    SqlTransaction transaction(context.db);
    auto order = sqlExec(context.db,
                         QStringLiteral("SELECT user_id, price, reference_id, status FROM orders "
                                        "WHERE id = ?"),
                         {orderId});
    if (!order.next()) return;
    const QString status = order.value(3).toString();
    // An order that has already ended is left alone, so a repeated call cannot refund it twice.
    if (status != QStringLiteral("pending") && status != QStringLiteral("processing")) return;
    if (completed) {
        sqlExec(context.db,
                QStringLiteral("UPDATE orders SET status = 'completed', code = ?, comments = "
                               "'Completed', completed_at = ? WHERE id = ?"),
                {text, context.now(), orderId});
        return;
    }
    sqlExec(context.db,
            QStringLiteral("UPDATE orders SET status = 'rejected', comments = ?, completed_at = ? "
                           "WHERE id = ?"),
            {text, context.now(), orderId});
    postTransaction(context, order.value(0).toLongLong(), order.value(1).toDouble(),
                    QStringLiteral("refund"),
                    QStringLiteral("Refund for order %1").arg(order.value(2).toString()));
}

void settleDeposit(const SimContext &context, qint64 depositId, double credited) {
    SqlTransaction transaction(context.db);
    auto deposit = sqlExec(context.db,
                           QStringLiteral("SELECT user_id, amount, request_uid FROM deposits "
                                          "WHERE id = ?"),
                           {depositId});
    if (!deposit.next()) return;
    const double asked = deposit.value(1).toDouble();
    // Both amounts are rounded before they are compared, and the tolerance absorbs what binary
    // fractions leave over. Only a match reaches the wallet; otherwise completed_at stays null.
    const bool exact = std::abs(roundMoney(credited) - roundMoney(asked)) < 0.00005;
    sqlExec(context.db,
            QStringLiteral("UPDATE deposits SET status = ?, amount_credited = ?, completed_at = ? "
                           "WHERE id = ?"),
            {exact ? QStringLiteral("completed") : QStringLiteral("under_review"),
             roundMoney(credited), exact ? QVariant(context.now()) : QVariant(), depositId});
    if (exact)
        postTransaction(context, deposit.value(0).toLongLong(), credited, QStringLiteral("deposit"),
                        QStringLiteral("Deposit %1").arg(deposit.value(2).toString()));
}

// Sets the status and the end time only; nothing is posted to the wallet.
void closeDeposit(const SimContext &context, qint64 depositId, const QString &status) {
    sqlExec(context.db,
            QStringLiteral("UPDATE deposits SET status = ?, completed_at = ? WHERE id = ?"),
            {status, context.now(), depositId});
}

void advanceState(const SimContext &context) {
    advanceOrders(context);
    advanceDeposits(context);
    // Expired credentials are useless; dropping them keeps the tables from growing forever.
    sqlExec(context.db, QStringLiteral("DELETE FROM sessions WHERE expires_at <= ?"),
            {context.now()});
    sqlExec(context.db, QStringLiteral("DELETE FROM pending_logins WHERE expires_at <= ?"),
            {context.now()});
}

} // namespace orvo::sim
