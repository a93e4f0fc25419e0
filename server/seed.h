#pragma once

#include "sim_context.h"

#include <QString>
#include <QStringList>

namespace orvo::sim {

struct SeedResult {
    QStringList recoveryCodes; // the two-factor account's one-time codes, shown once
};

// Fills a fresh database: the demo accounts, the catalogue, the gateways and some history.
SeedResult seedDatabase(const SimContext &context);

} // namespace orvo::sim
