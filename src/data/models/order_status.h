#pragma once

#include <QString>
#include <QStringList>

namespace orvo {

// Statuses the panel may still move on from, in lower case, in the order the order watch asks for
// them. An order in any other status has its final answer.
const QStringList &openOrderStatuses();

// Compared in lower case, as every status is.
bool isOpenOrderStatus(const QString &status);
bool isCompletedOrderStatus(const QString &status);

} // namespace orvo
