/*
 * Turns the typed amount into either a number within the gateway's limits or the error text to
 * show.
 */
#include "screens/deposit/amount_check.h"

#include "screens/deposit/panels/limits_text.h"

#include <cmath>

namespace orvo {

std::variant<double, QString> checkAmount(const QString &text, const GatewayItem &gateway,
                                          const TranslateFn &t) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return t(QStringLiteral("deposit.amount"), QStringLiteral("Amount")) +
               QStringLiteral(" \u2014");
    if (value < gateway.min_amount || value > gateway.max_amount)
        return limitsText(
            t(QStringLiteral("deposit.amount_hint"), QStringLiteral("Min %s - Max %s")),
            gateway.min_amount, gateway.max_amount);
    return value;
}

} // namespace orvo
