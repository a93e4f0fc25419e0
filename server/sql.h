#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

namespace orvo::sim {

struct SqlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs one parameterised statement; values are only ever bound, never pasted into the text.
QSqlQuery sqlExec(const QSqlDatabase &db, const QString &statement,
                  const QVariantList &values = {});

// First column of the first row, or an invalid QVariant when there is no row.
QVariant sqlScalar(const QSqlDatabase &db, const QString &statement,
                   const QVariantList &values = {});

// Commits on scope exit unless an exception is unwinding, in which case it rolls back.
class SqlTransaction {
public:
    explicit SqlTransaction(QSqlDatabase db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction &) = delete;
    SqlTransaction &operator=(const SqlTransaction &) = delete;

private:
    QSqlDatabase _db;
    int _exceptions;
};

} // namespace orvo::sim
