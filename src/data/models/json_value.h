#pragma once

#include <QByteArray>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>

#include <stdexcept>

namespace orvo {

// The wire format keeps two facts that QJsonValue throws away: whether a number was written as an
// integer (5) or a real (5.0), and the order of an object's members. Replies are read into, and
// request bodies written from, Qt's CBOR value types, which keep both.
using JsonValue = QCborValue;
using JsonObject = QCborMap;
using JsonArray = QCborArray;

// A reply that does not have the shape the client needs: not JSON, or a required member missing
// or of the wrong type. The message names the member.
class MalformedReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace json {

// Strict RFC 8259 text to value. A number without fraction or exponent that fits in 64 bits is an
// Integer; every other number is a Double. For a repeated member name the last one wins. Nesting
// deeper than 256 levels, invalid UTF-8, trailing garbage or any other syntax error throws
// MalformedReply.
JsonValue parse(const QByteArray &text);

// Value to compact JSON text, members in their stored order. A Double is always written as a real
// (25.0, 1e+21), an Integer without a point; NaN and infinities become null. Values that JSON
// cannot express (byte arrays, tags, undefined) are written as null.
QByteArray write(const JsonValue &value);

// A value as a strings table holds it: a text as it is, anything else as its JSON text, so a
// number keeps its decimal digits (100000000, 1.5) and true and null become "true" and "null".
QString textOf(const JsonValue &value);

} // namespace json
} // namespace orvo
