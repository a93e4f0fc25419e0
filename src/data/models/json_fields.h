#pragma once

#include "data/models/json_tape.h"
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

// Each rule reads a JsonObject, or an object read in place from a tape (json::ObjectView); a
// nested object or list of objects comes back as the same kind.

// A JSON number written without fraction or exponent: 5 passes, 5.0 and 5e0 do not.
template <typename Object> qint64 requiredInteger(const Object &object, const char *key);
template <typename Object>
std::optional<qint64> optionalInteger(const Object &object, const char *key);

// Any JSON number, held as a double.
template <typename Object> double requiredNumber(const Object &object, const char *key);
template <typename Object>
std::optional<double> optionalNumber(const Object &object, const char *key);

// A JSON string; a number holding digits is not text.
template <typename Object> QString requiredText(const Object &object, const char *key);
template <typename Object>
std::optional<QString> optionalText(const Object &object, const char *key);

template <typename Object> bool requiredFlag(const Object &object, const char *key);
template <typename Object> std::optional<bool> optionalFlag(const Object &object, const char *key);

template <typename Object>
std::optional<Object> optionalObject(const Object &object, const char *key);

// A list whose every element is an object, or whose every element is a string.
template <typename Object>
std::optional<QList<Object>> optionalObjectList(const Object &object, const char *key);
template <typename Object>
std::optional<QStringList> optionalTextList(const Object &object, const char *key);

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
