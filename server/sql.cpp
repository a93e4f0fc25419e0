/*
 * Runs SQL through Qt and turns a failed prepare or exec into a thrown SqlError, which makes an
 * enclosing SqlTransaction roll back as it unwinds.
 */
#include "sql.h"

#include <QSqlError>

#include <exception>

namespace orvo::sim {

QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement, const QVariantList &values) {
    QSqlQuery query(db);
    if (!query.prepare(statement)) throw SqlError(query.lastError().text().toStdString());
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(static_cast<int>(i), values.at(i));
    if (!query.exec()) throw SqlError(query.lastError().text().toStdString());
    return query;
}

QVariant sqlScalar(const QSqlDatabase &db, const QString &statement, const QVariantList &values) {
    auto query = sqlExec(db, statement, values);
    return query.next() ? query.value(0) : QVariant();
}

// Keeps the number of exceptions already in flight, so a transaction opened during another
// unwinding still commits; only a higher count at the end means this scope failed.
SqlTransaction::SqlTransaction(QSqlDatabase db)
    : _db(std::move(db))
    , _exceptions(std::uncaught_exceptions()) {
    if (!_db.transaction()) throw SqlError("cannot start a transaction");
}

SqlTransaction::~SqlTransaction() {
    if (std::uncaught_exceptions() > _exceptions)
        _db.rollback();
    else
        _db.commit();
}

} // namespace orvo::sim
