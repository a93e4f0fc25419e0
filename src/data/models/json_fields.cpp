/*
 * Reads typed members out of a JSON object by name. A public rule first fetches the member through
 * present or required, then hands the value to a check that converts it or throws, so absence and
 * wrong type are settled in separate steps. The same templates serve an owned JsonObject and a
 * view into a tape, with ValueOf picking the matching value type. No state is kept between calls.
 */
#include "data/models/json_fields.h"

namespace orvo::fields {
namespace {

// Marked noreturn, so the checks below can convert right after calling it. Both texts go into one
// arg call, which fills the places in a single pass: a member name containing %2 would not be
// mistaken for a place.
[[noreturn]] void fail(const char *key, const char *expected) {
    throw MalformedReply(QStringLiteral("Malformed reply: member \"%1\" must be %2")
                             .arg(QLatin1String(key), QLatin1String(expected))
                             .toStdString());
}

// What an object of each kind holds as a member value.
template <typename Object> struct Member;
// An object kind without a specialisation here has no Value, so the rules do not compile for it.
template <> struct Member<JsonObject> { using Value = JsonValue; };
template <> struct Member<json::ObjectView> { using Value = json::ValueView; };
template <typename Object> using ValueOf = typename Member<Object>::Value;

// The member's value, or nothing when it is absent or null.
template <typename Object>
std::optional<ValueOf<Object>> present(const Object &object, const char *key) {
    ValueOf<Object> value = object.value(QLatin1String(key));
    // Folding null into absent here is what makes required refuse null as missing: {"id":null} and
    // {} give the same message.
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    return value;
}

template <typename Object> ValueOf<Object> required(const Object &object, const char *key) {
    auto value = present(object, key);
    if (!value) {
        throw MalformedReply(QStringLiteral("Malformed reply: member \"%1\" is missing")
                                 .arg(QLatin1String(key))
                                 .toStdString());
    }
    return *value;
}

template <typename Value> qint64 asInteger(const Value &value, const char *key) {
    if (!value.isInteger()) fail(key, "an integer");
    return value.toInteger();
}

template <typename Value> double asNumber(const Value &value, const char *key) {
    // Integers are taken first and widened. A double holds every whole number only up to 2^53, so
    // 9007199254740993 becomes 9007199254740992.
    if (value.isInteger()) return double(value.toInteger());
    if (!value.isDouble()) fail(key, "a number");
    return value.toDouble();
}

template <typename Value> QString asText(const Value &value, const char *key) {
    if (!value.isString()) fail(key, "a text");
    return value.toString();
}

template <typename Value> bool asFlag(const Value &value, const char *key) {
    if (!value.isBool()) fail(key, "true or false");
    return value.toBool();
}

} // namespace

template <typename Object> qint64 requiredInteger(const Object &object, const char *key) {
    return asInteger(required(object, key), key);
}

template <typename Object>
std::optional<qint64> optionalInteger(const Object &object, const char *key) {
    const auto value = present(object, key);
    // The check runs only on a present value, and its exception passes through, so a member of the
    // wrong type is not taken for an absent one.
    return value ? std::optional(asInteger(*value, key)) : std::nullopt;
}

template <typename Object> double requiredNumber(const Object &object, const char *key) {
    return asNumber(required(object, key), key);
}

template <typename Object>
std::optional<double> optionalNumber(const Object &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asNumber(*value, key)) : std::nullopt;
}

template <typename Object> QString requiredText(const Object &object, const char *key) {
    return asText(required(object, key), key);
}

template <typename Object>
std::optional<QString> optionalText(const Object &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asText(*value, key)) : std::nullopt;
}

template <typename Object> bool requiredFlag(const Object &object, const char *key) {
    return asFlag(required(object, key), key);
}

template <typename Object> std::optional<bool> optionalFlag(const Object &object, const char *key) {
    const auto value = present(object, key);
    return value ? std::optional(asFlag(*value, key)) : std::nullopt;
}

template <typename Object>
std::optional<Object> optionalObject(const Object &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isMap()) fail(key, "an object");
    return value->toMap();
}

template <typename Object>
std::optional<QList<Object>> optionalObjectList(const Object &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isArray()) fail(key, "a list of objects");
    // An empty array ends as an empty list, distinct from the nullopt of an absent member.
    QList<Object> objects;
    for (const auto &element : value->toArray()) {
        // One element of another kind, null included, rejects the whole list. Nothing is skipped,
        // so positions in the result match those in the array.
        if (!element.isMap()) fail(key, "a list of objects");
        objects.append(element.toMap());
    }
    return objects;
}

template <typename Object>
std::optional<QStringList> optionalTextList(const Object &object, const char *key) {
    const auto value = present(object, key);
    if (!value) return std::nullopt;
    if (!value->isArray()) fail(key, "a list of texts");
    QStringList texts;
    for (const auto &element : value->toArray()) {
        // Numbers are not turned into text: ["a",5] throws, and the message names the list's
        // member, not the element.
        if (!element.isString()) fail(key, "a list of texts");
        texts.append(element.toString());
    }
    return texts;
}

// The two kinds of object the records are read from.
#define ORVO_MEMBER_RULES(Object)                                                                  \
    template qint64 requiredInteger(const Object &, const char *);                                 \
    template std::optional<qint64> optionalInteger(const Object &, const char *);                  \
    template double requiredNumber(const Object &, const char *);                                  \
    template std::optional<double> optionalNumber(const Object &, const char *);                   \
    template QString requiredText(const Object &, const char *);                                   \
    template std::optional<QString> optionalText(const Object &, const char *);                    \
    template bool requiredFlag(const Object &, const char *);                                      \
    template std::optional<bool> optionalFlag(const Object &, const char *);                       \
    template std::optional<Object> optionalObject(const Object &, const char *);                   \
    template std::optional<QList<Object>> optionalObjectList(const Object &, const char *);        \
    template std::optional<QStringList> optionalTextList(const Object &, const char *);
// The templates are defined in this source file, so other files link against the instantiations
// made here. Another object kind needs its own line here besides a Member specialisation, and a
// new rule needs a line in the macro.
ORVO_MEMBER_RULES(JsonObject)
ORVO_MEMBER_RULES(json::ObjectView)
#undef ORVO_MEMBER_RULES

} // namespace orvo::fields
