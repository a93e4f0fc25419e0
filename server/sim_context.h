#pragma once

#include "fault_injector.h"
#include "sim_options.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace orvo::sim {

// What every route shares: the options, the one database connection (used only from the main
// thread), the public address once listening, and the settings tests may change at run time.
struct SimContext {
    SimOptions options;
    QSqlDatabase db;
    QString baseUrl;
    QString minVersion;
    qint64 clockOffset = 0; // seconds added by /__sim/advance, so expiry needs no waiting
    FaultInjector faults;

    qint64 now() const { return QDateTime::currentSecsSinceEpoch() + clockOffset; }
};

// Times go out as ISO-8601 in UTC ("2026-03-01T14:05:09Z").
QString isoTime(qint64 secondsSinceEpoch);

// Money is kept to four decimal places, the most the client can show.
double roundMoney(double amount);

} // namespace orvo::sim
