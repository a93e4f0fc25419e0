#pragma once

#include <QColor>
#include <QString>

namespace orvo {

// Order and deposit statuses, compared in lower case. The colours are the same in both themes.
QColor statusColor(const QString &status);
// The Material icon name drawn for a status.
QString statusIcon(const QString &status);

} // namespace orvo
