#pragma once

#include <QSqlDatabase>

namespace orvo::sim {

// Group logos use this marker where the public address goes, so an absolute address stays right
// whatever port the sim listens on.
inline constexpr char kBaseMarker[] = "{base}";

void seedCatalogue(const QSqlDatabase &db);
void seedGateways(const QSqlDatabase &db);

} // namespace orvo::sim
