#pragma once

#include <QString>

namespace orvo::sim {

// Compares dotted version numbers part by part ("4.0.10" > "4.0.9"; missing parts count as 0).
// A version with a part that is not a number is treated as older than any valid one.
int compareVersions(const QString &left, const QString &right);

} // namespace orvo::sim
