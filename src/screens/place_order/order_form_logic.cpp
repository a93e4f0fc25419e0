/*
 * Holds the rules of the order form as functions without widgets: they turn a service's optional
 * settings into input rules, check the entered values, and build the captions and the request. The
 * IMEI rules are derived once and then drive the filter, the counter and the validation. The total
 * and the request both pass through effectiveQuantity, so the price shown and the quantity sent
 * agree.
 */
#include "screens/place_order/order_form_logic.h"

#include "data/repositories/session_manager.h"
#include "utils/formatters.h"

#include <algorithm>

namespace orvo {
namespace {

QString nonEmpty(const std::optional<QString> &text) {
    return text.value_or(QString());
}

QString fieldRequired(const QString &what, const TranslateFn &t) {
    return t(QStringLiteral("mobile.field_required"), QStringLiteral("Field required")) +
           QStringLiteral(": ") + what;
}

} // namespace

// A missing configuration acts like one with every option unset: digits only, no limits and the
// default labels.
ImeiRules imeiRulesFor(const std::optional<ImeiConfig> &config, const TranslateFn &t) {
    const ImeiConfig rules = config.value_or(ImeiConfig{});
    const QString customName = nonEmpty(rules.custom_name);
    const bool allowCustom = rules.allow_custom.value_or(false);
    const bool alphanumeric = rules.is_alphanumeric.value_or(false);
    ImeiRules result;
    result.label = customName.isEmpty()
                       ? t(QStringLiteral("mobile.imei_field"), QStringLiteral("IMEI / Main data"))
                       : customName;
    // A custom name stands above the field alone; the short label inside the frame appears only
    // beside the default one.
    result.rowLabel = customName.isEmpty() ? QStringLiteral("IMEI") : QString();
    result.icon = allowCustom ? QStringLiteral("edit") : QStringLiteral("smartphone");
    result.textKeyboard = alphanumeric || allowCustom;
    result.digitsOnly = !allowCustom && !alphanumeric;
    // Free input drops both limits. With allow_custom set, a max_length of 15 neither cuts the
    // text nor shows a counter.
    if (!allowCustom) {
        result.maxLength = rules.max_length;
        result.minLength = rules.min_length;
    }
    result.counter = result.maxLength.has_value() || result.minLength.has_value();
    result.countsAgainstMax = result.maxLength.has_value();
    result.info = nonEmpty(rules.custom_info);
    return result;
}

// Filters first and cuts afterwards, so dropped characters do not use up the limit. For digits
// only, "12a4" with the cursor at 3 becomes "124" with the cursor at 2.
QString filterImeiInput(const ImeiRules &rules, const QString &text, int *cursor) {
    QString kept;
    kept.reserve(text.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Compared with the ASCII range because QChar::isDigit also accepts the digits of other
        // scripts.
        if (rules.digitsOnly && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) continue;
        kept.append(c);
        if (cursor && i < *cursor) ++keptBeforeCursor;
    }
    // A negative limit from the server would otherwise empty the field for good.
    if (rules.maxLength && *rules.maxLength >= 0 && kept.size() > *rules.maxLength)
        kept.truncate(*rules.maxLength);
    // The cut may have removed characters before the cursor, so it must not point past the new
    // end.
    if (cursor) *cursor = std::min<int>(keptBeforeCursor, int(kept.size()));
    return kept;
}

QString imeiCounter(const ImeiRules &rules, const QString &text) {
    if (!rules.counter) return QString();
    const QString typed = QString::number(text.size());
    if (!rules.countsAgainstMax) return typed;
    return typed + QStringLiteral(" / ") + QString::number(*rules.maxLength);
}

// Returns the first failure only, the main input before the additional fields. A service with
// is_server set skips the main input's checks.
std::optional<FormError> validateOrderForm(const ServiceItem &service,
                                           const OrderFormValues &values, const TranslateFn &t) {
    if (!service.is_server) {
        const ImeiRules rules = imeiRulesFor(service.imei_config, t);
        if (values.imeiText.isEmpty()) {
            // Names the field as the user sees it: "IMEI" from the row label by default, otherwise
            // the custom name.
            const QString name = rules.rowLabel.isEmpty() ? rules.label : rules.rowLabel;
            return FormError{fieldRequired(name, t), QStringLiteral("imei")};
        }
        if (rules.minLength && values.imeiText.size() < *rules.minLength)
            return FormError{
                t(QStringLiteral("mobile.min_length"), QStringLiteral("Minimum length")) +
                    QStringLiteral(": ") + QString::number(*rules.minLength),
                QStringLiteral("imei")};
    }
    for (const CustomField &field : service.custom_fields.value_or(QList<CustomField>{})) {
        if (!field.required.value_or(false)) continue;
        // A missing key reads as an empty string, so a field never touched and one that was
        // emptied fail alike.
        if (values.customValues.value(field.name).isEmpty())
            return FormError{fieldRequired(field.name, t), field.name};
    }
    return std::nullopt;
}

qint64 effectiveQuantity(const ServiceItem &service, qint64 quantity) {
    return service.allow_quantity ? quantity : 1;
}

QuantityBounds quantityBoundsFor(const ServiceItem *service) {
    // Without a service the defaults of QuantityBounds apply, 1 to 100.
    if (!service) return {};
    return {service->min_quantity, service->max_quantity};
}

qint64 clampQuantity(qint64 requested, QuantityBounds bounds) {
    // The lower bound is applied last. With low 5 and high 3, a request for 4 first becomes 3 and
    // then 5.
    return std::max(bounds.low, std::min(requested, bounds.high));
}

std::optional<qint64> quantityFromText(const QString &text) {
    bool ok = false;
    // Also fails for decimals and for numbers too large for 64 bits, which then count as
    // unreadable.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

QString quantityCaption(const ServiceItem &service, const TranslateFn &t) {
    return t(QStringLiteral("user.quantity"), QStringLiteral("Quantity")) + QStringLiteral(" (") +
           QString::number(service.min_quantity) + QStringLiteral(" \u2013 ") +
           QString::number(service.max_quantity) + QLatin1Char(')');
}

QString quantitySummary(qint64 quantity) {
    const QString digits = QString::number(quantity);
    // Pads a single digit: 3 gives "03", while 12 and 120 stay as they are.
    return QStringLiteral("\u00d7 ") +
           (digits.size() < 2 ? digits.rightJustified(2, QLatin1Char('0')) : digits);
}

QString totalLabel(const ServiceItem &service, qint64 quantity, const TranslateFn &t) {
    // For a service without quantities the price is multiplied by 1, whatever quantity the form
    // still holds.
    const double total = service.price * double(effectiveQuantity(service, quantity));
    return t(QStringLiteral("mobile.confirm_order"), QStringLiteral("Confirm Order")) +
           QStringLiteral(" \u00b7 ") +
           formatServicePrice(total, SessionManager::instance().getDecimalPlaces(),
                              service.currency_symbol);
}

CreateOrderRequest orderRequestFor(const ServiceItem &service, const OrderFormValues &values,
                                   bool forceDuplicate) {
    CreateOrderRequest request;
    request.service_id = service.id;
    // An empty input leaves the request's field unset instead of sending an empty text.
    if (!values.imeiText.isEmpty()) request.imei = values.imeiText;
    request.quantity = effectiveQuantity(service, values.quantity);
    // Emptied optional fields are still in this map, so they are sent with their empty text.
    if (!values.customValues.isEmpty()) request.custom_data = values.customValues;
    request.force_duplicate = forceDuplicate;
    return request;
}

} // namespace orvo
