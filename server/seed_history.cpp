/*
 * Adds a control route that gives an existing user a long history of orders and wallet movements.
 * The handler checks the counts and the username, opens a transaction, then calls seedOrders and
 * seedTransactions. Both reuse one prepared INSERT through prepare and run, and derive each row
 * from its index, so the same starting data and clock give the same rows. Movements are inserted
 * directly, so seedTransactions keeps the running balance itself.
 */
#include "json_reply.h"
#include "routes.h"
#include "sql.h"

#include <QSqlError>

namespace orvo::sim {

namespace {

// Applies to orders and transactions separately, so one request can add up to 40,000 rows.
constexpr qint64 kMaxRows = 20000;

// imeiServices fills this by position, so the field order must match the columns it selects.
struct ServiceRow {
    qint64 id;
    QString name;
    double price;
    QString currency;
};

// Results and descriptions that a spreadsheet export has to carry through untouched: markup with
// line breaks, commas and quotes, text in other scripts and cells that look like formulas.
const QStringList kCodes{
    QStringLiteral("Code: %1<br>IMEI: %2"),
    QStringLiteral("<b>%1</b>, enter it when the phone asks for \"Network PIN\""),
    QStringLiteral("Код разблокировки: %1<br/>Введите его после перезагрузки"),
    QStringLiteral("解锁码：%1<br>请在提示时输入"),
    QStringLiteral("=HYPERLINK(\"%1\")"),
    QStringLiteral("رمز الفتح: %1"),
};

// Has five entries, like the types list in seedTransactions. Both are indexed by the same i, so a
// given text stays with the same type as long as the lengths match.
const QStringList kDescriptions{
    QStringLiteral("Deposit %1, card"),        QStringLiteral("Order ORV-%1: \"Clean\" unlock"),
    QStringLiteral("Возврат за заказ ORV-%1"), QStringLiteral("订单 ORV-%1 退款"),
    QStringLiteral("-%1 correction"),
};

// QSqlQuery reports failure only through its return value; throwing here keeps a bad statement
// from being passed over.
void prepare(QSqlQuery &query, const QString &statement) {
    if (!query.prepare(statement)) throw SqlError(query.lastError().text().toStdString());
}

// Binds by position, so values must follow the order of the placeholders. Each call replaces the
// previous row's values, which lets one prepared query serve the whole loop.
void run(QSqlQuery &query, const QVariantList &values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values.at(i));
    if (!query.exec()) throw SqlError(query.lastError().text().toStdString());
}

QList<ServiceRow> imeiServices(const SimContext &context) {
    auto query =
        sqlExec(context.db, QStringLiteral("SELECT id, name, price, currency FROM services WHERE "
                                           "is_server = 0 ORDER BY id LIMIT 8"));
    QList<ServiceRow> services;
    while (query.next())
        services.append({query.value(0).toLongLong(), query.value(1).toString(),
                         query.value(2).toDouble(), query.value(3).toString()});
    return services;
}

// Orders a minute apart ending now, the newest last, cycling through statuses; finished ones
// carry a result or a reason.
void seedOrders(const SimContext &context, qint64 userId, qint64 count) {
    const QList<ServiceRow> services = imeiServices(context);
    // An empty catalogue has to stop here, since the loop takes i % services.size() and would
    // divide by zero.
    if (services.isEmpty() || count == 0) return;
    // Ids are assigned by hand because the reference contains them: if the highest id is 2, the
    // next order gets id 3 and ORV-100003. On an empty table COALESCE gives 0, so numbering starts
    // at 1.
    qint64 nextId = sqlScalar(context.db, QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM orders"))
                        .toLongLong() +
                    1;
    static const QStringList statuses{QStringLiteral("completed"), QStringLiteral("pending"),
                                      QStringLiteral("completed"), QStringLiteral("rejected"),
                                      QStringLiteral("processing")};
    QSqlQuery insert(context.db);
    prepare(insert,
            QStringLiteral("INSERT INTO orders (id, user_id, service_id, reference_id, "
                           "imei, quantity, price, currency, status, code, comments, "
                           "created_at, completed_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"));
    // With a count of 3, rows fall at 180, 120 and 60 seconds before now, so none lies in the
    // future.
    const qint64 start = context.now() - count * 60;
    for (qint64 i = 0; i < count; ++i, ++nextId) {
        const ServiceRow &service = services.at(i % services.size());
        const QString status = statuses.at(i % statuses.size());
        // The number has 12 digits and is padded to 13, which with the prefix makes 15. For i = 1
        // it is 100000007919, giving 350100000007919.
        const QString imei = QStringLiteral("35%1").arg(100000000000 + i * 7919 % 900000000000, 13,
                                                        10, QLatin1Char('0'));
        const qint64 quantity = 1 + i % 3;
        const qint64 created = start + i * 60;
        const bool done =
            status == QStringLiteral("completed") || status == QStringLiteral("rejected");
        QVariant code;
        // Other statuses leave code null. Both arguments go in with one arg call, so text inserted
        // for %1 is not searched for %2.
        if (status == QStringLiteral("completed"))
            code = kCodes.at(i % kCodes.size()).arg(QString::number(10000000 + i), imei);
        // The stored price is the total for the quantity, not the unit price. Finished orders end
        // 45 seconds after creation, which is before the next one starts and still in the past for
        // the last.
        run(insert, {nextId, userId, service.id, QStringLiteral("ORV-%1").arg(100000 + nextId),
                     imei, quantity, service.price * quantity, service.currency, status, code,
                     status == QStringLiteral("rejected")
                         ? QVariant(QStringLiteral("Not found in the database"))
                         : QVariant(),
                     created, done ? QVariant(created + 45) : QVariant()});
    }
}

// Movements a minute apart ending now, money in and out in turn, each with the balance after it;
// the wallet ends on the last one's balance.
void seedTransactions(const SimContext &context, qint64 userId, qint64 count) {
    if (count == 0) return;
    static const QStringList types{QStringLiteral("deposit"), QStringLiteral("order"),
                                   QStringLiteral("refund"), QStringLiteral("order"),
                                   QStringLiteral("adjustment")};
    // Starts from the wallet's current balance, so the new rows carry on from it and repeated
    // calls add up.
    double balance =
        sqlScalar(context.db, QStringLiteral("SELECT balance FROM users WHERE id = ?"), {userId})
            .toDouble();
    QSqlQuery insert(context.db);
    prepare(insert, QStringLiteral("INSERT INTO transactions (user_id, amount, balance_after, "
                                   "transaction_type, description, created_at) VALUES (?, ?, ?, "
                                   "?, ?, ?)"));
    const qint64 start = context.now() - count * 60;
    for (qint64 i = 0; i < count; ++i) {
        const QString type = types.at(i % types.size());
        // Sizes run from 5 to 53.75 in steps of 1.25 and start over after 40 rows.
        const double size = 5 + double(i % 40) * 1.25;
        // The whole || expression is the condition. Orders are always debits; adjustments fall on
        // every fifth row and alternate, so row 4 is negative and row 9 positive.
        const double amount = type == QStringLiteral("order") || i % 10 == 4 ? -size : size;
        // Rounding at each step keeps floating-point error from building up over thousands of
        // rows.
        balance = roundMoney(balance + amount);
        run(insert, {userId, roundMoney(amount), balance, type,
                     kDescriptions.at(i % kDescriptions.size()).arg(100000 + i), start + i * 60});
    }
    // Must follow the loop, as the wallet has to equal the last row's balance_after.
    sqlExec(context.db, QStringLiteral("UPDATE users SET balance = ? WHERE id = ?"),
            {balance, userId});
}

} // namespace

void addHistorySeedRoutes(Router &router, SimContext &context) {
    router.add(
        "POST", QStringLiteral("/__sim/users/([A-Za-z0-9_.-]{1,64})/history"), Access::Control,
        [&context](HttpRequest &request) {
            HttpReply failure;
            const auto body = parseJsonBody(request, failure);
            if (!body) return failure;
            // A missing key or a value that isn't a whole number counts as 0, so a body may ask
            // for just one of the two.
            const qint64 orders = body->value("orders").toInteger(0);
            const qint64 transactions = body->value("transactions").toInteger(0);
            if (orders < 0 || orders > kMaxRows || transactions < 0 || transactions > kMaxRows)
                return errorReply(422, QStringLiteral("orders and transactions must be "
                                                      "0 to %1")
                                           .arg(kMaxRows));
            const QVariant user =
                sqlScalar(context.db, QStringLiteral("SELECT id FROM users WHERE username = ?"),
                          {request.params.at(0)});
            // An invalid QVariant means that no row matched the username.
            if (!user.isValid()) return errorReply(404, QStringLiteral("User not found"));
            SqlTransaction transaction(context.db);
            seedOrders(context, user.toLongLong(), orders);
            seedTransactions(context, user.toLongLong(), transactions);
            return jsonReply(QJsonObject{{"orders", orders}, {"transactions", transactions}});
        });
}

} // namespace orvo::sim
