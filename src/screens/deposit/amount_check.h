#pragma once

#include "data/api/api_errors.h"
#include "data/models/wallet.h"

#include <QString>

#include <variant>

namespace orvo {

// The amount to deposit through `gateway`, or the error line to show under the field: "Amount —"
// when the text is not a positive number, the gateway's limits when it falls outside them (both
// limits inclusive).
std::variant<double, QString> checkAmount(const QString &text, const GatewayItem &gateway,
                                          const TranslateFn &t);

} // namespace orvo
