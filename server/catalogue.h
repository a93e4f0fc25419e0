#pragma once

#include "sim_context.h"

#include <QJsonObject>

#include <optional>

namespace orvo::sim {

// A service as the catalogue publishes it, or nothing when there is no such service.
std::optional<QJsonObject> findService(const SimContext &context, qint64 serviceId);

} // namespace orvo::sim
