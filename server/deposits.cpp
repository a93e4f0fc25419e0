/*
 * Creates deposits and reports on them, with the database row as the state that links the calls.
 * startDeposit picks the payment details by the gateway's provider type, stores them with a first
 * status and returns them to the client. findDeposit and depositStatusJson read the row back
 * later, one by request id and the other by row id. No function here moves a deposit to another
 * status; a settle time is just stored in the row.
 */
#include "deposits.h"

#include "random_token.h"
#include "sql.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace orvo::sim {

namespace {

QString statusDisplay(const QString &status) {
    if (status == QStringLiteral("pending")) return QStringLiteral("Waiting for payment");
    if (status == QStringLiteral("waiting")) return QStringLiteral("Waiting for the transfer");
    if (status == QStringLiteral("under_review")) return QStringLiteral("Under review");
    if (status == QStringLiteral("completed")) return QStringLiteral("Completed");
    if (status == QStringLiteral("expired")) return QStringLiteral("Expired");
    if (status == QStringLiteral("cancelled")) return QStringLiteral("Cancelled");
    if (status == QStringLiteral("failed")) return QStringLiteral("Failed");
    // A status without a wording is shown as stored, so the client still gets a text.
    return status;
}

// A made-up TRON-style address derived from the deposit id, stable across restarts.
QString cryptoAddress(const QString &uid) {
    static const char alphabet[] = "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";
    const QByteArray digest = QCryptographicHash::hash(uid.toLatin1(), QCryptographicHash::Sha256);
    QString address = QStringLiteral("T");
    // A SHA-256 digest has 32 bytes and 33 characters are needed, so the index wraps and the last
    // character repeats the first one after the "T". The cast keeps bytes above 127 from becoming
    // negative indexes where char is signed: 255 % 58 is 23, which picks "Q".
    for (int i = 0; i < 33; ++i)
        address.append(
            QLatin1Char(alphabet[static_cast<quint8>(digest.at(i % digest.size())) % 58]));
    return address;
}

} // namespace

bool isOpenDeposit(const QString &status) {
    return status == QStringLiteral("pending") || status == QStringLiteral("waiting");
}

// The request id is unique, so there is at most one row. The inner join also means that a deposit
// whose gateway row no longer exists is not found.
std::optional<DepositRow> findDeposit(const SimContext &context, const QString &requestUid) {
    auto query =
        sqlExec(context.db,
                QStringLiteral("SELECT d.id, d.user_id, d.request_uid, g.provider_type, "
                               "d.status, d.amount, d.currency FROM deposits d JOIN "
                               "gateways g ON g.id = d.gateway_id WHERE d.request_uid = ?"),
                {requestUid});
    if (!query.next()) return std::nullopt;
    // Columns are read by position: the select list and the field order of DepositRow must change
    // together.
    return DepositRow{query.value(0).toLongLong(), query.value(1).toLongLong(),
                      query.value(2).toString(),   query.value(3).toString(),
                      query.value(4).toString(),   query.value(5).toDouble(),
                      query.value(6).toString()};
}

QJsonObject startDeposit(const SimContext &context, qint64 userId, qint64 gatewayId,
                         double amount) {
    auto gateway =
        sqlExec(context.db, QStringLiteral("SELECT slug, provider_type FROM gateways WHERE id = ?"),
                {gatewayId});
    gateway.next();
    const QString slug = gateway.value(0).toString();
    const QString provider = gateway.value(1).toString();
    // 16 random bytes give 32 hex digits, which can stand in the page and QR paths without
    // escaping.
    const QString uid = QString::fromLatin1(randomBytes(16).toHex());
    const QString payPage = context.baseUrl + QStringLiteral("/pay/") + uid;

    QJsonObject metadata;
    QJsonObject reply{{"request_uid", uid}};
    QString status = QStringLiteral("pending");
    // Stays unset, and is stored as NULL, unless a branch below plans a settle time.
    QVariant settleAt;
    if (provider == QStringLiteral("hosted_checkout")) {
        metadata = {{"method", "hosted_checkout"}};
        reply.insert("payment_url", payPage);
    } else if (provider == QStringLiteral("nowpayments")) {
        metadata = {{"method", "nowpayments"},
                    {"address", cryptoAddress(uid)},
                    {"amount", amount},
                    {"network", "TRON (TRC20)"},
                    {"currency", "USDT"}};
        // With an order speed of 5 and a current time of 1000, settle_at becomes 1010. With a
        // speed of 0 it stays NULL.
        status = QStringLiteral("waiting");
        if (context.options.orderSpeed > 0)
            settleAt = context.now() + 2 * context.options.orderSpeed;
    } else if (provider == QStringLiteral("binance_pay")) {
        // The note carries the first eight digits of the id: one starting with 3fa9c01b gives
        // "ORVO-3FA9C01B".
        metadata = {{"method", "binance_pay"},
                    {"note", QStringLiteral("ORVO-%1").arg(uid.left(8).toUpper())},
                    {"amount", amount}};
        const QString qrPath = QStringLiteral("/qr/%1.png").arg(uid);
        // Panels hand Binance Pay out two ways: a checkout page of their own (with the QR code at
        // a full address), or a pay link beside a QR code at a path of the panel.
        if (slug == QLatin1String(kBinanceCheckoutSlug)) {
            reply.insert("payment_url", payPage);
            metadata.insert("qr_image_generated", context.baseUrl + qrPath);
        } else {
            // In this form the reply has no payment_url at all: the client has to take the link
            // from the metadata and complete the QR path with the panel's address.
            metadata.insert("pay_url", payPage);
            metadata.insert("qr_image_generated", qrPath);
        }
    } else {
        // Every provider type not named above ends here and is treated as a bank transfer paid by
        // hand.
        metadata = {{"method", "manual_payment"},
                    {"display_method_name", "Bank transfer"},
                    {"amount", amount},
                    {"account_number", "ES91 2100 0418 4502 0005 1332"},
                    {"account_holder", "Orvo Demo Panel Ltd."},
                    {"instructions",
                     QStringLiteral("Write %1 as the transfer concept, then upload the receipt.")
                         .arg(uid.left(8).toUpper())}};
    }
    // The eight values fill the placeholders in order, while the currency is fixed in the
    // statement and must match the "USD" in the reply. The metadata is stored as the same JSON the
    // client receives.
    sqlExec(
        context.db,
        QStringLiteral("INSERT INTO deposits (request_uid, user_id, gateway_id, amount, currency, "
                       "status, metadata, created_at, settle_at) "
                       "VALUES (?, ?, ?, ?, 'USD', ?, ?, ?, ?)"),
        {uid, userId, gatewayId, amount, status,
         QString::fromUtf8(QJsonDocument(metadata).toJson(QJsonDocument::Compact)), context.now(),
         settleAt});
    reply.insert("amount_requested", amount);
    reply.insert("currency_requested", "USD");
    reply.insert("provider_metadata", metadata);
    reply.insert("gateway_slug", slug);
    reply.insert("status", status);
    return reply;
}

// Expects the id of an existing row, such as the one findDeposit returns.
QJsonObject depositStatusJson(const SimContext &context, qint64 depositId) {
    auto query = sqlExec(context.db,
                         QStringLiteral("SELECT status, amount, currency, amount_credited, "
                                        "completed_at, request_uid FROM deposits WHERE id = ?"),
                         {depositId});
    query.next();
    const QString status = query.value(0).toString();
    // A deposit under review is neither open nor terminal, hence the second test. Just pending,
    // waiting and under_review give false; any other status, even an unknown one, counts as final.
    QJsonObject reply{
        {"request_uid", query.value(5).toString()},
        {"status", status},
        {"status_display", statusDisplay(status)},
        {"amount_requested", query.value(1).toDouble()},
        {"currency_requested", query.value(2).toString()},
        {"is_terminal", !isOpenDeposit(status) && status != QStringLiteral("under_review")}};
    reply.insert("amount_credited",
                 query.value(3).isNull() ? QJsonValue() : QJsonValue(query.value(3).toDouble()));
    reply.insert("completed_at",
                 query.value(4).isNull() ? QJsonValue() : isoTime(query.value(4).toLongLong()));
    return reply;
}

} // namespace orvo::sim
