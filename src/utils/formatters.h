#pragma once

#include <QString>

#include <optional>

namespace orvo {

// Every amount is written with the server-set number of decimal places (2 to 4), which the caller
// passes in (the session keeps it), so formatting depends on nothing stored.

// The amount with exactly `places` decimal places: "." as the point, no thousands separator,
// halves of the exact binary value rounded away from zero. A negative amount that rounds to zero
// keeps its sign (-0.00). From 1e21 in magnitude the exponent form is used.
QString formatMoney(double amount, int places);

// The symbol immediately followed by the amount, without a blank: "$10.00".
QString formatCurrency(double amount, int places, const QString &symbol = QStringLiteral("$"));

// A service's price as every screen writes it: the service's currency symbol, or "$" when the
// server sent none or an empty one, then the amount.
QString formatServicePrice(double amount, int places, const std::optional<QString> &symbol);

// A transaction amount: "+" before zero and positive amounts; negative ones already carry "-".
QString formatSignedAmount(double amount, int places);

// A server date shortened as text, never parsed or moved between zones: "T" becomes a blank and
// the text is cut after the minutes (after the seconds with showSeconds). Absent gives "".
QString formatApiDate(const std::optional<QString> &text, bool showSeconds = false);

} // namespace orvo
