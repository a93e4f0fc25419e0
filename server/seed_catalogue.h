/*
 * Declares the catalogue and gateway seeding that seedDatabase runs last.
 */
#pragma once

#include <QSqlDatabase>

namespace orvo::sim {

void seedCatalogue(const QSqlDatabase &db);
void seedGateways(const QSqlDatabase &db);

} // namespace orvo::sim
