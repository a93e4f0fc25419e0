#pragma once

#include "fault_plan.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo::sim {

struct SimOptions {
    QHostAddress host = QHostAddress::LocalHost;
    quint16 port = 8787;
    QString dbPath;
    bool reset = false;
    QString minVersion = QStringLiteral("4.0.2.8");
    int decimalPlaces = 2;
    int orderSpeed = 20;      // seconds per order step; 0 leaves orders to the control endpoints
    qint64 tokenTtl = 86400;  // seconds a bearer token stays valid
    qint64 depositTtl = 1800; // seconds an open deposit waits for payment before it expires
    bool control = false;
    QList<FaultRate> faults; // none: every reply is the route's own
    quint64 seed = 1;        // of the fault decisions
    int slowSeconds = 35;    // how long a slow reply is held back; longer than the client waits
};

// Parses the command line; on a mistake returns nothing and fills `error` with the reason.
std::optional<SimOptions> parseOptions(const QStringList &arguments, QString &error);

} // namespace orvo::sim
