/*
 * Checks an order body against the description of its service and collects the accepted values in
 * a ValidOrder. The checks run in a fixed order, quantity, then main input, then custom fields,
 * and the first failure fills `problem` and ends the work. Text is trimmed before it is checked,
 * and the trimmed form is what the order keeps.
 */
#include "order_validation.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace orvo::sim {

namespace {

// The limit of 64 characters holds for every service, whatever its configuration says. The label
// in the messages is the custom name, or IMEI when there is none.
bool checkMainInput(const QJsonObject &config, const QString &imei, QString &problem) {
    const QString label = config.value("custom_name").toString(QStringLiteral("IMEI"));
    if (imei.isEmpty()) {
        problem = QStringLiteral("%1 is required").arg(label);
        return false;
    }
    if (imei.size() > 64) {
        problem = QStringLiteral("%1 is too long").arg(label);
        return false;
    }
    // Free-form input skips the character and length rules below.
    if (config.value("allow_custom").toBool()) return true;
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression alnum(QStringLiteral("^[A-Za-z0-9]+$"));
    if (!(config.value("is_alphanumeric").toBool() ? alnum : digits).match(imei).hasMatch()) {
        problem = QStringLiteral("%1 has characters that are not allowed").arg(label);
        return false;
    }
    // Missing limits fall back to 0 and 64, which leaves the length to the checks above.
    const int minLength = config.value("min_length").toInt(0);
    const int maxLength = config.value("max_length").toInt(64);
    if (imei.size() < minLength || imei.size() > maxLength) {
        // Equal limits are told as one number: 15 and 15 read "must have 15 characters", 8 and 12
        // read "must have 8 to 12 characters".
        problem = minLength == maxLength
                      ? QStringLiteral("%1 must have %2 characters").arg(label).arg(minLength)
                      : QStringLiteral("%1 must have %2 to %3 characters")
                            .arg(label)
                            .arg(minLength)
                            .arg(maxLength);
        return false;
    }
    return true;
}

// Walks the fields of the service, not the ones sent, so names the service does not know never
// reach `accepted`.
bool checkFields(const QJsonArray &fields, const QJsonObject &given, QJsonObject &accepted,
                 QString &problem) {
    for (const auto &entry : fields) {
        const QJsonObject field = entry.toObject();
        const QString name = field.value("name").toString();
        const QJsonValue raw = given.value(name);
        // A number or boolean is refused, not converted; a missing or null value goes on and
        // counts as empty.
        if (!raw.isUndefined() && !raw.isNull() && !raw.isString()) {
            problem = QStringLiteral("%1 must be text").arg(name);
            return false;
        }
        const QString value = raw.toString().trimmed();
        // Missing, null and blank values are treated alike: an error for a required field,
        // otherwise the field is left out.
        if (value.isEmpty()) {
            if (field.value("required").toBool()) {
                problem = QStringLiteral("%1 is required").arg(name);
                return false;
            }
            continue;
        }
        const QJsonArray options = field.value("options").toArray();
        // An empty list of options means free text. Otherwise the value must equal an option
        // exactly, letter case included.
        if (!options.isEmpty() && !options.contains(QJsonValue(value))) {
            problem = QStringLiteral("%1 must be one of the listed options").arg(name);
            return false;
        }
        accepted.insert(name, value);
    }
    return true;
}

} // namespace

std::optional<ValidOrder> validateOrder(const QJsonObject &service, const QJsonObject &body,
                                        QString &problem) {
    ValidOrder order;
    const QJsonValue quantity = body.value("quantity");
    // A missing or null quantity keeps the default of 1 from ValidOrder.
    if (!quantity.isUndefined() && !quantity.isNull()) {
        const double value = quantity.toDouble(-1);
        if (!quantity.isDouble() || value != static_cast<double>(static_cast<int>(value))) {
            problem = QStringLiteral("quantity must be a whole number");
            return std::nullopt;
        }
        order.quantity = static_cast<int>(value);
    }
    const int low = service.value("min_quantity").toInt(1);
    // Without allow_quantity the upper limit is 1, even if the service has a larger max_quantity.
    const int high =
        service.value("allow_quantity").toBool() ? service.value("max_quantity").toInt(1) : 1;
    if (order.quantity < low || order.quantity > high) {
        problem = QStringLiteral("quantity must be from %1 to %2").arg(low).arg(high);
        return std::nullopt;
    }

    // For a server service the imei in the body is not even looked at, so order.imei stays empty.
    if (!service.value("is_server").toBool()) {
        const QJsonValue imei = body.value("imei");
        if (!imei.isUndefined() && !imei.isNull() && !imei.isString()) {
            problem = QStringLiteral("imei must be text");
            return std::nullopt;
        }
        order.imei = imei.toString().trimmed();
        if (!checkMainInput(service.value("imei_config").toObject(), order.imei, problem))
            return std::nullopt;
    }

    const QJsonValue customData = body.value("custom_data");
    if (!customData.isUndefined() && !customData.isNull() && !customData.isObject()) {
        problem = QStringLiteral("custom_data must be an object");
        return std::nullopt;
    }
    // A missing custom_data turns into an empty object here, so required fields are still
    // reported.
    if (!checkFields(service.value("custom_fields").toArray(), customData.toObject(),
                     order.customData, problem))
        return std::nullopt;
    return order;
}

} // namespace orvo::sim
