/*
 * Turns entries of a deposit's JSON details into display text. metadataText() walks the keys in
 * the order given and hands the first usable value to textForm(), which chooses the form by JSON
 * type.
 */
#include "screens/deposit/instructions/metadata_text.h"

#include "utils/number_text.h"

#include <cmath>

namespace orvo {
namespace {

QString textForm(const JsonValue &value) {
    if (value.isString()) return value.toString();
    if (value.isInteger()) return QString::number(value.toInteger());
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A text in exponent form gets no ".0" below, since the suffix would land behind the
        // exponent.
        QString text = QString::fromLatin1(shortestNumberText(number));
        // A real the server wrote as 25.0 keeps its point.
        if (std::isfinite(number) && number == std::trunc(number) && !text.contains(u'e'))
            text += QStringLiteral(".0");
        return text;
    }
    if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Nested values are shown as their JSON text.
    if (value.isMap() || value.isArray()) return QString::fromUtf8(json::write(value));
    return QString();
}

} // namespace

QString metadataText(const std::optional<JsonObject> &metadata,
                     std::initializer_list<const char *> keys) {
    if (!metadata) return QString();
    for (const char *key : keys) {
        const JsonValue value = metadata->value(QString::fromLatin1(key));
        if (value.isUndefined() || value.isNull()) continue;
        // An empty string counts as found, so later keys are not tried.
        return textForm(value);
    }
    return QString();
}

} // namespace orvo
