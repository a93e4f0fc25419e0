/*
 * Sorts order statuses into open and completed ones, ignoring case.
 */
#include "data/models/order_status.h"

namespace orvo {

const QStringList &openOrderStatuses() {
    // Built on the first call and then shared, so returning a reference is fine. Entries must be
    // lower case, because isOpenOrderStatus lowers only its argument.
    static const QStringList statuses{QStringLiteral("pending"), QStringLiteral("processing"),
                                      QStringLiteral("in_progress"),
                                      QStringLiteral("awaiting_confirmation")};
    return statuses;
}

bool isOpenOrderStatus(const QString &status) {
    return openOrderStatuses().contains(status.toLower());
}

bool isCompletedOrderStatus(const QString &status) {
    const QString lower = status.toLower();
    return lower == QLatin1String("completed") || lower == QLatin1String("complete") ||
           lower == QLatin1String("success");
}

} // namespace orvo
