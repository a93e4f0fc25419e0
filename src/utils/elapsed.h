#pragma once

#include <QString>

#include <optional>

namespace orvo {

// How long an order took from its creation to its completion, both ISO 8601 date-times:
// "45s" under a minute, "5m" under an hour, "2h 5m" from an hour on. None when either date is
// missing or unreadable, or when the completion comes before the creation.
std::optional<QString> elapsedBetween(const std::optional<QString> &created,
                                      const std::optional<QString> &completed);

} // namespace orvo
