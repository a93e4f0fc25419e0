#pragma once

#include "data/api/api_errors.h"
#include "data/models/order.h"
#include "data/models/service.h"

#include <QMap>
#include <QString>

#include <optional>

namespace orvo {

// The values of the order form that its rules read.
struct OrderFormValues {
    QString imeiText;
    qint64 quantity = 1;
    // Only the additional fields the user touched; an emptied text field keeps its empty text.
    QMap<QString, QString> customValues;
};

// The first rule the form breaks: the message and where it belongs ("imei", the name of an
// additional field, or empty for the general banner).
struct FormError {
    QString message;
    QString field;
};

// How the main input of a service behaves, read once from its optional rules.
struct ImeiRules {
    QString label;     // above the field
    QString rowLabel;  // inside the frame; empty for none
    QString icon;      // Material name at the end of the frame
    bool textKeyboard; // otherwise the digit keyboard
    bool digitsOnly;
    std::optional<qint64> maxLength; // only when input is filtered
    std::optional<qint64> minLength; // checked on submit only when input is filtered
    bool counter;
    bool countsAgainstMax; // "7 / 15" rather than the bare count
    QString info;          // help text under the field; empty for none
};

ImeiRules imeiRulesFor(const std::optional<ImeiConfig> &config, const TranslateFn &t);

// What a change of the main input leaves in the field: disallowed characters dropped and the
// text cut at the maximum length. `cursor` moves with the characters kept before it.
QString filterImeiInput(const ImeiRules &rules, const QString &text, int *cursor = nullptr);

// The counter beside the label for the text typed so far; empty when the rules show none.
QString imeiCounter(const ImeiRules &rules, const QString &text);

// The checks run before an order is sent, in order; none when the form may be sent.
std::optional<FormError> validateOrderForm(const ServiceItem &service,
                                           const OrderFormValues &values, const TranslateFn &t);

// The quantity the total, the summary and the request use.
qint64 effectiveQuantity(const ServiceItem &service, qint64 quantity);

struct QuantityBounds {
    qint64 low = 1;
    qint64 high = 100;
};

QuantityBounds quantityBoundsFor(const ServiceItem *service);

// The requested value brought into the bounds. When the server sends a lower bound above the
// upper one, the lower bound wins: the server refuses anything under its minimum.
qint64 clampQuantity(qint64 requested, QuantityBounds bounds);

// The quantity text read as a whole number after trimming; none for an empty or unreadable text.
std::optional<qint64> quantityFromText(const QString &text);

// "Quantity (1 – 100)".
QString quantityCaption(const ServiceItem &service, const TranslateFn &t);

// "× 03": the quantity with at least two digits.
QString quantitySummary(qint64 quantity);

// "Confirm Order · $25.00".
QString totalLabel(const ServiceItem &service, qint64 quantity, const TranslateFn &t);

CreateOrderRequest orderRequestFor(const ServiceItem &service, const OrderFormValues &values,
                                   bool forceDuplicate);

} // namespace orvo
