#include "data/models/json_fields.h"

namespace orvo::fields {
namespace {

[[noreturn]] void fail(const char *key, const char *expected) {
    throw MalformedReply(QStringLiteral("Malformed reply: member \"%1\" must be %2")
                             .arg(QLatin1String(key), QLatin1String(expected))
                             .toStdString());
}

// The member's value, or nothing when it is absent or null.
std::optional<JsonValue> present(const JsonObject &object, const char *key) {
    JsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    return value;
}

JsonValue required(const JsonObject &object, const char *key) {
    auto value = present(object, key);
    if (!value) {
        throw MalformedReply(QStringLiteral("Malformed reply: member \"%1\" is missing")
                                 .arg(QLatin1String(key))
                                 .toStdString());
    }
    return *value;
}

qint64 asInteger(const JsonValue &value, const char *key) {
    if (!value.isInteger()) fail(key, "an integer");
    return value.toInteger();
}

double asNumber(const JsonValue &value, const char *key) {
    if (value.isInteger()) return double(value.toInteger());
    if (!value.isDouble()) fail(key, "a number");
    return value.toDouble();
}

QString asText(const JsonValue &value, const char *key) {
    if (!value.isString()) fail(key, "a text");
    return value.toString();
}

bool asFlag(const JsonValue &value, const char *key) {
    if (!value.isBool()) fail(key, "true or false");
    return value.toBool();
}

} // namespace

qint64 requiredInteger(const JsonObject &object, const char *key) {
    return asInteger(required(object, key), key);
}

std::optional<qint64> optionalInteger(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asInteger(*value, key)) : std::nullopt;
}

double requiredNumber(const JsonObject &object, const char *key) {
    return asNumber(required(object, key), key);
}

std::optional<double> optionalNumber(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asNumber(*value, key)) : std::nullopt;
}

QString requiredText(const JsonObject &object, const char *key) {
    return asText(required(object, key), key);
}

std::optional<QString> optionalText(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asText(*value, key)) : std::nullopt;
}

bool requiredFlag(const JsonObject &object, const char *key) {
    return asFlag(required(object, key), key);
}

std::optional<bool> optionalFlag(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asFlag(*value, key)) : std::nullopt;
}

std::optional<JsonObject> optionalObject(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isMap()) fail(key, "an object");
    return value->toMap();
}

std::optional<QList<JsonObject>> optionalObjectList(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isArray()) fail(key, "a list of objects");
    QList<JsonObject> objects;
    for (const JsonValue &element : value->toArray()) {
        if (!element.isMap()) fail(key, "a list of objects");
        objects.append(element.toMap());
    }
    return objects;
}

std::optional<QStringList> optionalTextList(const JsonObject &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isArray()) fail(key, "a list of texts");
    QStringList texts;
    for (const JsonValue &element : value->toArray()) {
        if (!element.isString()) fail(key, "a list of texts");
        texts.append(element.toString());
    }
    return texts;
}

} // namespace orvo::fields
