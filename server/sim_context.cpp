/*
 * Formats epoch seconds as UTC ISO 8601 text and rounds amounts to four decimals.
 */
#include "sim_context.h"

#include <cmath>

namespace orvo::sim {

QString isoTime(qint64 secondsSinceEpoch) {
    return QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, Qt::UTC).toString(Qt::ISODate);
}

double roundMoney(double amount) {
    return std::round(amount * 10000.0) / 10000.0;
}

} // namespace orvo::sim
