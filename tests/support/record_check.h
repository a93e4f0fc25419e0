#pragma once

#include "data/models/json_value.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace orvo::test {

// Reads a JSON object through a record and writes the record back, so one text shows every
// member's value, its type on the wire and the member order.
using RecordRoundTrip = std::function<JsonObject(const JsonObject &)>;

template <typename T> RecordRoundTrip roundTripOf() {
    return [](const JsonObject &object) { return T::fromJson(object).toJson(); };
}

// The written record, or "!" followed by the message of the MalformedReply it threw.
QByteArray recordOutcome(const RecordRoundTrip &roundTrip, const QByteArray &input);

// Compares an outcome with an expectation: JSON text, or "!member" for a build that must fail
// with a message naming that member.
void checkRecordOutcome(const QByteArray &outcome, const QByteArray &expected);

} // namespace orvo::test
