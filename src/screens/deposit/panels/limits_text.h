#pragma once

#include <QString>

namespace orvo {

// A gateway's limits written into the translated "Min %s - Max %s" template: the first "%s"
// becomes the minimum, the second the maximum, both as plain money without a symbol.
QString limitsText(const QString &hintTemplate, double minAmount, double maxAmount);

} // namespace orvo
