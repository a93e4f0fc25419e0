#pragma once

#include "sim_context.h"

#include <QString>

#include <optional>

namespace orvo::sim {

// Issues a bearer token for the user; only its digest is stored, with its expiry.
QString issueSession(const SimContext &context, qint64 userId);

// The user behind a bearer token that exists and has not expired.
std::optional<qint64> userForToken(const SimContext &context, const QString &token);

} // namespace orvo::sim
