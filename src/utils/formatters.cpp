#include "utils/formatters.h"

#include "utils/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvo {
namespace {

// Whether the amount lies exactly halfway between two neighbours with `places` decimals. Its
// decimal expansion then ends with a 5 right after the last kept place, which happens exactly
// when the binary fraction is places + 1 bits long.
bool isExactTie(double amount, int places) {
    const double scaledPastTie = std::ldexp(amount, places + 1);
    const double scaledToPlaces = std::ldexp(amount, places);
    return scaledPastTie == std::trunc(scaledPastTie) &&
           scaledToPlaces != std::trunc(scaledToPlaces);
}

} // namespace

QString formatMoney(double amount, int places) {
    if (!(std::fabs(amount) < 1e21)) return QString::fromLatin1(shortestNumberText(amount));
    // Negative zero is zero; only a negative amount rounding to zero keeps its minus sign.
    if (amount == 0) amount = 0;
    // Fixed-precision printing is exact but settles exact ties to even; step one ulp away from
    // zero so those round away, which moves no other value past a rounding boundary.
    if (isExactTie(amount, places))
        amount =
            std::nextafter(amount, std::copysign(std::numeric_limits<double>::infinity(), amount));
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed, places);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString formatCurrency(double amount, int places, const QString &symbol) {
    return symbol + formatMoney(amount, places);
}

QString formatServicePrice(double amount, int places, const std::optional<QString> &symbol) {
    return formatCurrency(amount, places,
                          symbol.value_or(QString()).isEmpty() ? QStringLiteral("$") : *symbol);
}

QString formatSignedAmount(double amount, int places) {
    const QString money = formatMoney(amount, places);
    return amount >= 0 ? QLatin1Char('+') + money : money;
}

QString formatApiDate(const std::optional<QString> &text, bool showSeconds) {
    if (!text || text->isEmpty()) return QString();
    QString date = *text;
    date.replace(QLatin1Char('T'), QLatin1Char(' '));
    return date.left(showSeconds ? 19 : 16);
}

} // namespace orvo
