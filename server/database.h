#pragma once

#include <QSqlDatabase>
#include <QString>

namespace orvo::sim {

// Opens (creating when missing) the sim's SQLite file and brings its schema up to date.
// With `reset` the file is emptied first. Returns an invalid database and fills `error`
// when the file cannot be used.
QSqlDatabase openDatabase(const QString &path, bool reset, QString &error);

// Drops every table and recreates the current schema, for --reset and the control endpoint.
void recreateSchema(const QSqlDatabase &db);

bool isSeeded(const QSqlDatabase &db);

} // namespace orvo::sim
