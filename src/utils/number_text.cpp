/*
 * Writes a double as text in two steps: std::to_chars supplies the digits and exponent of the
 * magnitude, then one of four branches places the point, the zeros or an exponent. NaN, infinities
 * and zeros return early, as the layout needs a finite, nonzero value.
 */
#include "utils/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace orvo {

QByteArray shortestNumberText(double value) {
    if (std::isnan(value)) return QByteArrayLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QByteArrayLiteral("-Infinity") : QByteArrayLiteral("Infinity");
    // -0.0 compares equal to 0, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? QByteArrayLiteral("-0") : QByteArrayLiteral("0");

    // Scientific form gives the shortest round-tripping digits and the decimal exponent, which
    // are then laid out by the ECMAScript Number::toString rules.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific);
    const char *exponentMark = std::find(buffer, result.ptr, 'e');
    QByteArray digits;
    for (const char *c = buffer; c != exponentMark; ++c) {
        if (*c != '.') digits.append(*c);
    }
    int exponent = 0;
    const char *exponentStart = exponentMark + 1;
    // std::from_chars accepts a minus but no plus; with "+" left in, exponent would stay 0.
    if (*exponentStart == '+') ++exponentStart;
    std::from_chars(exponentStart, result.ptr, exponent);
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits

    QByteArray text = value < 0 ? QByteArrayLiteral("-") : QByteArray();
    // 1500 has the digits "15", so k = 2 and n = 4, and two zeros are appended.
    if (k <= n && n <= 21) {
        text += digits + QByteArray(n - k, '0');
    } else if (0 < n && n <= 21) {
        text += digits.left(n) + '.' + digits.mid(n);
    } else if (-6 < n && n <= 0) {
        // 0.00015 has the digits "15" and n = -3, so three zeros follow the point.
        text += "0." + QByteArray(-n, '0') + digits;
    } else {
        text += digits.left(1);
        if (k > 1) text += '.' + digits.mid(1);
        text += 'e';
        text += n - 1 >= 0 ? '+' : '-';
        text += QByteArray::number(std::abs(n - 1));
    }
    return text;
}

} // namespace orvo
