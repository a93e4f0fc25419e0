/*
 * Opens the SQLite file under one named connection and brings its tables to the newest layout
 * before handing it out. openDatabase either runs migrate, which executes just the scripts the
 * file has not had yet, or recreateSchema, which drops the tables, resets the stored version and
 * goes through the same migrate. An SqlError raised on either path becomes an error text and an
 * invalid database.
 */
#include "database.h"

#include "sql.h"

#include <QFile>
#include <QSqlError>
#include <QStringList>

namespace orvo::sim {

namespace {

// Qt keeps connections by name, so opening again under this name replaces the earlier connection.
const QString kConnection = QStringLiteral("orvo-panel-sim");

// Each entry moves the schema one version up; a database remembers its version in user_version,
// so a file written by an older sim is upgraded in place instead of being thrown away.
const QStringList kMigrations = {
    QStringLiteral(R"(
CREATE TABLE users (
  id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE, email TEXT NOT NULL, full_name TEXT,
  phone TEXT, password_hash BLOB NOT NULL, password_salt BLOB NOT NULL, password_rounds INTEGER NOT NULL,
  totp_secret TEXT, is_active INTEGER NOT NULL, balance REAL NOT NULL, currency TEXT NOT NULL,
  language TEXT, timezone TEXT);
CREATE TABLE recovery_codes (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, code_hash BLOB NOT NULL,
  used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE sessions (
  token_hash BLOB PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL);
CREATE TABLE pending_logins (
  token_hash BLOB PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL, failures INTEGER NOT NULL DEFAULT 0, first_failure_at INTEGER);
CREATE TABLE service_groups (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, service_type TEXT NOT NULL, description TEXT,
  logo_url TEXT);
CREATE TABLE services (
  id INTEGER PRIMARY KEY, group_id INTEGER NOT NULL REFERENCES service_groups(id), name TEXT NOT NULL,
  description TEXT, service_type TEXT NOT NULL, price REAL NOT NULL, currency TEXT NOT NULL,
  currency_symbol TEXT, delivery_time TEXT, is_server INTEGER NOT NULL, allow_quantity INTEGER NOT NULL,
  min_quantity INTEGER NOT NULL, max_quantity INTEGER NOT NULL, imei_config TEXT, custom_fields TEXT,
  image_url TEXT);
CREATE TABLE orders (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  service_id INTEGER NOT NULL, reference_id TEXT NOT NULL, imei TEXT, quantity INTEGER NOT NULL,
  price REAL NOT NULL, currency TEXT NOT NULL, status TEXT NOT NULL, code TEXT, comments TEXT,
  custom_data TEXT, created_at INTEGER NOT NULL, completed_at INTEGER);
CREATE TABLE transactions (
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  amount REAL NOT NULL, balance_after REAL NOT NULL, transaction_type TEXT NOT NULL,
  description TEXT, created_at INTEGER NOT NULL);
CREATE TABLE gateways (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, display_name TEXT, slug TEXT NOT NULL,
  provider_type TEXT NOT NULL, min_amount REAL NOT NULL, max_amount REAL NOT NULL, display_icon TEXT);
CREATE TABLE deposits (
  id INTEGER PRIMARY KEY, request_uid TEXT NOT NULL UNIQUE,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE, gateway_id INTEGER NOT NULL,
  amount REAL NOT NULL, currency TEXT NOT NULL, status TEXT NOT NULL, amount_credited REAL,
  metadata TEXT NOT NULL, created_at INTEGER NOT NULL, settle_at INTEGER, completed_at INTEGER,
  receipt BLOB, receipt_type TEXT, receipt_note TEXT);
CREATE INDEX orders_by_user ON orders(user_id, id);
CREATE INDEX transactions_by_user ON transactions(user_id, id);
)"),
};

// The stored version is both the count of applied entries and the index of the next one. A new
// file reports 0 and gets every entry; after the first entry it holds 1. A version at or above the
// list size leaves the file untouched.
void migrate(const QSqlDatabase &db) {
    int version = sqlScalar(db, QStringLiteral("PRAGMA user_version")).toInt();
    while (version < kMigrations.size()) {
        // The SQLite driver runs one statement per call, so each script is cut at its semicolons.
        // A migration must therefore hold no semicolon inside a text literal or a trigger body.
        // The line break after the last statement survives the split and is dropped by the trim
        // check.
        for (const auto &statement : kMigrations.at(version).split(u';', Qt::SkipEmptyParts)) {
            if (!statement.trimmed().isEmpty()) sqlExec(db, statement);
        }
        ++version;
        // PRAGMA takes no bound values; the number comes from our own table size.
        sqlExec(db, QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
}

} // namespace

void recreateSchema(const QSqlDatabase &db) {
    sqlExec(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
    const QStringList tables = db.tables();
    // A table name cannot be a bound value; removing quotes from it keeps it within the quoted
    // identifier. Indexes disappear with their tables.
    for (const auto &table : tables)
        sqlExec(db, QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(QString(table).remove(u'"')));
    // Dropping tables does not touch user_version. Without this reset migrate would take the empty
    // file for an up-to-date one and create nothing.
    sqlExec(db, QStringLiteral("PRAGMA user_version = 0"));
    migrate(db);
    sqlExec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
}

// One user is enough to count as seeded. The users table must exist, so the schema has to be in
// place first.
bool isSeeded(const QSqlDatabase &db) {
    return sqlScalar(db, QStringLiteral("SELECT COUNT(*) FROM users")).toInt() > 0;
}

QSqlDatabase openDatabase(const QString &path, bool reset, QString &error) {
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(path);
    if (!db.open()) {
        error = db.lastError().text();
        return {};
    }
    try {
        if (reset)
            recreateSchema(db);
        else
            migrate(db);
        // SQLite keeps this setting per connection and not in the file, so it is set on every
        // open. The ON DELETE CASCADE clauses have no effect without it.
        sqlExec(db, QStringLiteral("PRAGMA foreign_keys = ON"));
        // A stand-in panel needs no protection against power loss: without a disk flush on every
        // commit a run of 200 orders takes under a second instead of several. A killed process
        // still loses nothing; the system keeps what was written.
        sqlExec(db, QStringLiteral("PRAGMA synchronous = OFF"));
    } catch (const SqlError &e) {
        error = QString::fromStdString(e.what());
        return {};
    }
    return db;
}

} // namespace orvo::sim
