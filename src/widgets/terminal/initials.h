#pragma once

#include <QString>

namespace orvo {

// The one or two characters a service logo shows when it has no picture.
QString initialsFor(const QString &name);

} // namespace orvo
