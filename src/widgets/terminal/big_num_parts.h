#pragma once

#include <QString>

namespace orvo {

// The two texts of a large amount: the integer part (with "-" for a negative amount) and the
// digits after the point, empty when there are no decimal places.
struct BigNumParts {
    QString integer;
    QString fraction;

    static BigNumParts of(double amount, int decimalPlaces);
};

} // namespace orvo
