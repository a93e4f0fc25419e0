/*
 * Formats the absolute amount with fixed decimals and cuts the text at the point.
 */
#include "widgets/terminal/big_num_parts.h"

#include <cmath>

namespace orvo {

BigNumParts BigNumParts::of(double amount, int decimalPlaces) {
    const QString digits = QString::number(std::abs(amount), 'f', qMax(0, decimalPlaces));
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    QString integer = point < 0 ? digits : digits.left(point);
    // The sign is taken from the amount itself, so -0.5 with one place gives "-0" and "5".
    if (amount < 0) integer.prepend(QLatin1Char('-'));
    return {integer, point < 0 ? QString() : digits.mid(point + 1)};
}

} // namespace orvo
