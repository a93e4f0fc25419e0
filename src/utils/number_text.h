#pragma once

#include <QByteArray>

namespace orvo {

// The shortest text that reads back as exactly `value`, laid out the way JavaScript writes a
// number: plain digits below 1e21 in magnitude ("100", "0.000001"), exponent form beyond
// ("1e+21", "1.5e-7"). Integral values carry no point. NaN and infinities give "NaN",
// "Infinity" and "-Infinity".
QByteArray shortestNumberText(double value);

} // namespace orvo
