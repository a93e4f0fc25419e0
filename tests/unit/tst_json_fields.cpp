/*
 * Checks the rules for reading a typed member out of a JSON object. Each data row names a rule,
 * gives the JSON text of one member and states the expected outcome as text. The name is looked up
 * in a table of rules brought to one signature, outcome() parses a one-member object and applies
 * the rule, and the result is written back as JSON so that values of different types can be
 * compared alike.
 */
#include "data/models/json_fields.h"

#include <QtTest>

#include <functional>

using namespace orvo;

namespace {

using OptionalRule = std::function<JsonValue(const JsonObject &, const char *)>;

// The optional readers return different optional types. Passing them through orNull turns an empty
// optional into JSON null and gives them the common OptionalRule signature. The reader is captured
// by value, so the returned function does not depend on the argument's lifetime.
template <typename Rule> OptionalRule optionalRule(Rule rule) {
    return [rule](const JsonObject &object, const char *key) {
        return fields::orNull(rule(object, key));
    };
}

OptionalRule optionalRuleNamed(const QString &name) {
    // Built once, on the first call. An unknown name yields an empty std::function, and calling
    // that throws std::bad_function_call, which outcome() does not catch, so a new rule name in
    // the rows needs an entry here.
    static const QHash<QString, OptionalRule> rules{
        {"integer", optionalRule(fields::optionalInteger<JsonObject>)},
        {"number", optionalRule(fields::optionalNumber<JsonObject>)},
        {"text", optionalRule(fields::optionalText<JsonObject>)},
        {"flag", optionalRule(fields::optionalFlag<JsonObject>)},
        {"object", optionalRule(fields::optionalObject<JsonObject>)},
        {"object list", optionalRule(fields::optionalObjectList<JsonObject>)},
        {"text list", optionalRule(fields::optionalTextList<JsonObject>)},
    };
    return rules.value(name);
}

using RequiredRule = std::function<JsonValue(const JsonObject &, const char *)>;

RequiredRule requiredRuleNamed(const QString &name) {
    // Required readers return a plain value and report a missing member by throwing, so a
    // conversion to JsonValue is enough and orNull has no part here.
    static const QHash<QString, RequiredRule> rules{
        {"integer", [](auto &o, auto k) { return JsonValue(fields::requiredInteger(o, k)); }},
        {"number", [](auto &o, auto k) { return JsonValue(fields::requiredNumber(o, k)); }},
        {"text", [](auto &o, auto k) { return JsonValue(fields::requiredText(o, k)); }},
        {"flag", [](auto &o, auto k) { return JsonValue(fields::requiredFlag(o, k)); }},
    };
    return rules.value(name);
}

// The member "m" as the rule reads it, written back; "absent" for no value, "!" for a failure.
QByteArray outcome(const std::function<JsonValue(const JsonObject &, const char *)> &rule,
                   const QByteArray &member) {
    // An empty member leaves the name out altogether, giving {}. The text 5 gives {"m":5}, and
    // null gives a member that is present but null.
    const QByteArray text = member.isEmpty() ? "{}" : "{\"m\":" + member + "}";
    try {
        const JsonValue value = rule(json::parse(text).toMap(), "m");
        // The rule's null becomes "absent", so a missing member and a null one look the same here.
        return value.isNull() ? QByteArray("absent") : json::write(value);
    } catch (const MalformedReply &error) {
        const QByteArray message(error.what());
        // The failure has to name the member in quotes. If it does not, the whole message is
        // returned, which matches no expected value and so appears in the test report.
        return message.contains("\"m\"") ? QByteArray("!") : "unnamed failure: " + message;
    }
}

} // namespace

class TestJsonFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void optionalRules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QByteArray>("member"); // empty: not in the object
        QTest::addColumn<QByteArray>("read");
        // Columns are rule, member text and expected outcome. No conversion between types is made
        // except that a whole number is accepted as a real, so 5 reads as 5.0. The reverse fails:
        // 5.0 and 5e0 are reals to the parser, and so is 9223372036854775808, which is one past
        // the 64-bit range. In lists a single wrong element fails the whole member.
        const char *rows[][3] = {
            {"integer", "5", "5"},
            {"integer", "-0", "0"},
            {"integer", "5.0", "!"},
            {"integer", "5e0", "!"},
            {"integer", "\"5\"", "!"},
            {"integer", "true", "!"},
            {"integer", "9223372036854775808", "!"},
            {"number", "5", "5.0"},
            {"number", "2.5", "2.5"},
            {"number", "-1e-3", "-0.001"},
            {"number", "\"2.5\"", "!"},
            {"number", "[]", "!"},
            {"text", "\"a\"", "\"a\""},
            {"text", "\"\"", "\"\""},
            {"text", "5", "!"},
            {"text", "{}", "!"},
            {"flag", "true", "true"},
            {"flag", "false", "false"},
            {"flag", "1", "!"},
            {"flag", "\"true\"", "!"},
            {"object", "{\"b\":1.0,\"a\":2}", "{\"b\":1.0,\"a\":2}"},
            {"object", "[]", "!"},
            {"object", "\"{}\"", "!"},
            {"object list", "[{},{\"a\":1}]", "[{},{\"a\":1}]"},
            {"object list", "[]", "[]"},
            {"object list", "[{},1]", "!"},
            {"object list", "[null]", "!"},
            {"object list", "{}", "!"},
            {"text list", "[\"a\",\"b\"]", "[\"a\",\"b\"]"},
            {"text list", "[\"a\",1]", "!"},
            {"text list", "\"a\"", "!"},
        };
        for (const auto &row : rows)
            QTest::addRow("%s %s", row[0], row[1])
                << QString(row[0]) << QByteArray(row[1]) << QByteArray(row[2]);
        // Missing and null are the same for the optional rules, so these two rows are generated
        // for each name instead of being repeated in the table.
        for (const char *rule :
             {"integer", "number", "text", "flag", "object", "object list", "text list"}) {
            // The empty byte array is what makes outcome() leave the member out.
            QTest::addRow("%s missing", rule)
                << QString(rule) << QByteArray() << QByteArray("absent");
            QTest::addRow("%s null", rule)
                << QString(rule) << QByteArray("null") << QByteArray("absent");
        }
    }
    void optionalRules() {
        QFETCH(QString, rule);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, read);
        QCOMPARE(outcome(optionalRuleNamed(rule), member), read);
    }

    // A required member reads like an optional one, except that missing and null both fail.
    void requiredRules_data() {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QByteArray>("read");
        // There are no list or object rows because the table of required rules holds just these
        // four names.
        const char *rows[][3] = {
            {"integer", "7", "7"},      {"integer", "7.5", "!"},    {"number", "7", "7.0"},
            {"number", "\"7\"", "!"},   {"text", "\"x\"", "\"x\""}, {"text", "7", "!"},
            {"flag", "false", "false"}, {"flag", "0", "!"},
        };
        for (const auto &row : rows)
            QTest::addRow("%s %s", row[0], row[1])
                << QString(row[0]) << QByteArray(row[1]) << QByteArray(row[2]);
        for (const char *rule : {"integer", "number", "text", "flag"}) {
            QTest::addRow("%s missing", rule) << QString(rule) << QByteArray() << QByteArray("!");
            QTest::addRow("%s null", rule)
                << QString(rule) << QByteArray("null") << QByteArray("!");
        }
    }
    void requiredRules() {
        QFETCH(QString, rule);
        QFETCH(QByteArray, member);
        QFETCH(QByteArray, read);
        QCOMPARE(outcome(requiredRuleNamed(rule), member), read);
    }

    void listsOfRecordsAreWrittenElementByElement() {
        // A record needs no more than a const toJson() for orNull to turn a list of it into a JSON
        // array.
        struct Named {
            QString name;
            JsonObject toJson() const { return JsonObject{{QStringLiteral("name"), name}}; }
        };
        const std::optional<QList<Named>> list = QList<Named>{{"a"}, {"b"}};
        QCOMPARE(json::write(fields::orNull(list)), R"([{"name":"a"},{"name":"b"}])");
        // An optional without a list is written as null, not as an empty array.
        QCOMPARE(json::write(fields::orNull(std::optional<QList<Named>>())), "null");
    }
};

QTEST_GUILESS_MAIN(TestJsonFields)
#include "tst_json_fields.moc"
