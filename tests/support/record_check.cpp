/*
 * Turns a record's round trip into one comparable byte string, where a leading "!" marks a failed
 * parse or build, and checks it against an expectation in the same notation.
 */
#include "record_check.h"

#include <QtTest/QTest>

namespace orvo::test {

QByteArray recordOutcome(const RecordRoundTrip &roundTrip, const QByteArray &input) {
    try {
        return json::write(roundTrip(json::parse(input).toMap()));
    } catch (const MalformedReply &error) {
        return "!" + QByteArray(error.what());
    }
}

void checkRecordOutcome(const QByteArray &outcome, const QByteArray &expected) {
    if (expected.startsWith('!')) {
        // "!age" searches for the name with its quotes, so a message naming "page" does not match.
        const QByteArray member = "\"" + expected.mid(1) + "\"";
        QVERIFY2(outcome.startsWith('!') && outcome.contains(member),
                 "expected a failure naming " + member + ", got " + outcome);
    } else {
        QCOMPARE(outcome, expected);
    }
}

} // namespace orvo::test
