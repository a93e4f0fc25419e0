#pragma once

#include "data/models/json_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>

// The member rules every record follows, written once. A required member must be present with its
// type; an optional one may also be absent or null, which mean the same. Any other type throws
// MalformedReply naming the member. Members a record does not ask for are never looked at.
namespace orvo::fields {

// A JSON number written without fraction or exponent: 5 passes, 5.0 and 5e0 do not.
qint64 requiredInteger(const JsonObject &object, const char *key);
std::optional<qint64> optionalInteger(const JsonObject &object, const char *key);

// Any JSON number, held as a double.
double requiredNumber(const JsonObject &object, const char *key);
std::optional<double> optionalNumber(const JsonObject &object, const char *key);

// A JSON string; a number holding digits is not text.
QString requiredText(const JsonObject &object, const char *key);
std::optional<QString> optionalText(const JsonObject &object, const char *key);

bool requiredFlag(const JsonObject &object, const char *key);
std::optional<bool> optionalFlag(const JsonObject &object, const char *key);

std::optional<JsonObject> optionalObject(const JsonObject &object, const char *key);

// A list whose every element is an object, or whose every element is a string.
std::optional<QList<JsonObject>> optionalObjectList(const JsonObject &object, const char *key);
std::optional<QStringList> optionalTextList(const JsonObject &object, const char *key);

namespace detail {
template <typename T> struct IsList : std::false_type {};
template <typename T> struct IsList<QList<T>> : std::true_type {};
} // namespace detail

// The JSON form of a member value: a record by its own toJson, a list element by element, a
// plain value as itself.
template <typename T> JsonValue toJsonValue(const T &value) {
    if constexpr (requires { value.toJson(); }) {
        return JsonValue(value.toJson());
    } else if constexpr (detail::IsList<T>::value) {
        JsonArray list;
        for (const auto &element : value)
            list.append(toJsonValue(element));
        return JsonValue(list);
    } else {
        return JsonValue(value);
    }
}

// An absent optional member is written as null.
template <typename T> JsonValue orNull(const std::optional<T> &value) {
    return value ? toJsonValue(*value) : JsonValue(nullptr);
}

} // namespace orvo::fields
