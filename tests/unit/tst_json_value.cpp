/*
 * Checks the JSON parser and writer together with the value type between them. Most tests send
 * text through parse and write and compare bytes, which shows what the value type preserves:
 * member order, the difference between integers and reals, and the exact value of a double. Other
 * tests cover text that must raise MalformedReply, a nesting limit of 256 levels, and values with
 * no JSON form, which are written as null.
 */
#include "data/models/json_value.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace orvo;

class TestJsonValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Parsing then writing shows what was kept: member order, integer versus real, the last of
    // repeated members, decoded escapes.
    void parsesAndWritesBack_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("member order kept")
            << QByteArray(R"({"b":1,"a":2})") << QByteArray(R"({"b":1,"a":2})");
        // The repeated name keeps its first position but takes the last value, so a stays ahead of
        // b and becomes 3.
        QTest::newRow("last duplicate wins")
            << QByteArray(R"({"a":1,"b":2,"a":3})") << QByteArray(R"({"a":3,"b":2})");
        // Integer 5 and real 5.0 stay distinct. Digits are not kept as typed, so 25.50 loses its
        // last zero, but the sign of -0.0 survives.
        QTest::newRow("real stays real")
            << QByteArray("[5.0,5,25.50,-0.0]") << QByteArray("[5.0,5,25.5,-0.0]");
        // An exponent makes a number real even when its value is whole, so 1E2 comes back as
        // 100.0.
        QTest::newRow("exponent is a real")
            << QByteArray("[1E2,1e21,1e-7,2.5e+3]") << QByteArray("[100.0,1e+21,1e-7,2500.0]");
        QTest::newRow("64-bit limits") << QByteArray("[9223372036854775807,-9223372036854775808]")
                                       << QByteArray("[9223372036854775807,-9223372036854775808]");
        // 2^63 no longer fits a signed 64-bit integer, so it becomes a double. The writer gives
        // the shortest digits that read back to the same double and fills up with zeros, hence the
        // ending 6000 instead of 5808.
        QTest::newRow("beyond 64 bits is a real")
            << QByteArray("9223372036854775808") << QByteArray("9223372036854776000.0");
        // A number too small for a double is accepted as zero, while one too large, such as 1e400,
        // is refused in rejectsMalformedText.
        QTest::newRow("underflow to zero") << QByteArray("1e-400") << QByteArray("0.0");
        QTest::newRow("blanks everywhere")
            << QByteArray(" \t\r\n{ \"a\" : [ 1 , true ] }\n") << QByteArray(R"({"a":[1,true]})");
        QTest::newRow("empty containers")
            << QByteArray("[[],{},[{}]]") << QByteArray("[[],{},[{}]]");
        QTest::newRow("scalar document") << QByteArray("null") << QByteArray("null");
        QTest::newRow("escapes") << QByteArray("\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0001\\u00e9\"")
                                 << QByteArray("\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\xc3\xa9\"");
        // The two halves d83d and de00 join into U+1F600, which is written as four UTF-8 bytes.
        QTest::newRow("surrogate pair")
            << QByteArray(R"("\ud83d\ude00")") << QByteArray("\"\xf0\x9f\x98\x80\"");
        QTest::newRow("raw UTF-8 kept") << QByteArray("\"\xe2\x82\xac\xf0\x9f\x98\x80\x7f\"")
                                        << QByteArray("\"\xe2\x82\xac\xf0\x9f\x98\x80\x7f\"");
        // The zero character must not end the string early: the b after it has to survive.
        QTest::newRow("nul by escape")
            << QByteArray(R"("a\u0000b")") << QByteArray(R"("a\u0000b")");
    }
    void parsesAndWritesBack() {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, written);
        QCOMPARE(json::write(json::parse(input)), written);
    }

    void keepsIntegerAndRealApart() {
        const JsonObject object = json::parse(R"({"i":5,"r":5.0,"e":5e0})").toMap();
        QVERIFY(object.value(QStringLiteral("i")).isInteger());
        QCOMPARE(object.value(QStringLiteral("i")).toInteger(), 5);
        QVERIFY(object.value(QStringLiteral("r")).isDouble());
        QVERIFY(object.value(QStringLiteral("e")).isDouble());
    }

    void rejectsMalformedText_data() {
        QTest::addColumn<QByteArray>("input");
        // Besides grammar errors, the rows cover broken UTF-8: c0 af and e0 80 af are overlong
        // forms of the slash, ed a0 80 encodes the surrogate U+D800, and f4 90 80 80 would be
        // U+110000.
        const char *cases[][2] = {
            {"empty", ""},
            {"blanks only", " \n"},
            {"leading zero", "01"},
            {"point without digits", "1."},
            {"fraction without integer", ".5"},
            {"minus alone", "-"},
            {"plus sign", "+1"},
            {"exponent without digits", "1e"},
            {"hex", "0x10"},
            {"too large", "1e400"},
            {"NaN", "NaN"},
            {"Infinity", "-Infinity"},
            {"trailing comma in array", "[1,]"},
            {"trailing comma in object", R"({"a":1,})"},
            {"bare name", "{a:1}"},
            {"number as name", "{1:2}"},
            {"missing colon", R"({"a" 1})"},
            {"missing comma", "[1 2]"},
            {"single quotes", "'x'"},
            {"unterminated string", "\"abc"},
            {"unterminated array", "[1"},
            {"unterminated object", R"({"a")"},
            {"raw tab in string", "\"a\tb\""},
            {"unknown escape", R"("\x41")"},
            {"short unicode escape", R"("\u12")"},
            {"lone high surrogate", R"("\ud800")"},
            {"lone low surrogate", R"("\udc00")"},
            {"high surrogate then letter", R"("\ud800\u0041")"},
            {"invalid byte", "\"\xff\""},
            {"overlong slash", "\"\xc0\xaf\""},
            {"overlong three bytes", "\"\xe0\x80\xaf\""},
            {"encoded surrogate", "\"\xed\xa0\x80\""},
            {"above U+10FFFF", "\"\xf4\x90\x80\x80\""},
            {"truncated sequence", "\"\xe2\x82\""},
            {"stray continuation byte", "\"\x80\""},
            {"byte order mark", "\xef\xbb\xbf{}"},
            {"misspelt literal", "nul"},
            {"literal with tail", "truex"},
            {"garbage after value", "[1]x"},
            {"two values", "1 2"},
        };
        for (const auto &row : cases)
            QTest::newRow(row[0]) << QByteArray(row[1]);
        // The length is given because a QByteArray made from a C string alone would stop at the
        // zero byte, leaving an unterminated string instead of the intended case.
        QTest::newRow("NUL byte inside string") << QByteArray("\"a\0b\"", 5);
        // Properly closed, so depth is the sole reason to refuse it: one level more than
        // acceptsNestingUpTo256Levels allows.
        QTest::newRow("257 levels") << QByteArray(257, '[') + QByteArray(257, ']');
        // A parser that recursed for each bracket without a limit could run out of stack here
        // instead of throwing.
        QTest::newRow("100000 open arrays") << QByteArray(100000, '[');
        QTest::newRow("100000 open objects") << QByteArray(R"({"a":)").repeated(100000);
    }
    void rejectsMalformedText() {
        QFETCH(QByteArray, input);
        QVERIFY_THROWS_EXCEPTION(MalformedReply, json::parse(input));
    }

    void acceptsNestingUpTo256Levels() {
        // 255 arrays around one object make exactly 256 levels.
        const QByteArray text = QByteArray(255, '[') + "{}" + QByteArray(255, ']');
        QCOMPARE(json::write(json::parse(text)), text);
    }

    void writesValuesThatJsonCannotHoldAsNull_data() {
        QTest::addColumn<JsonValue>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("NaN") << JsonValue(std::nan("")) << QByteArray("null");
        QTest::newRow("infinity") << JsonValue(std::numeric_limits<double>::infinity())
                                  << QByteArray("null");
        // Byte strings, undefined and tags exist in CBOR values but have no JSON counterpart.
        QTest::newRow("bytes") << JsonValue(QByteArray("ab")) << QByteArray("null");
        QTest::newRow("undefined") << JsonValue(QCborValue::Undefined) << QByteArray("null");
        QTest::newRow("tag") << JsonValue(QCborKnownTags::PositiveBignum, QByteArray("\x01"))
                             << QByteArray("null");
    }
    void writesValuesThatJsonCannotHoldAsNull() {
        QFETCH(JsonValue, value);
        QFETCH(QByteArray, written);
        // The value is wrapped in an array to show that an element JSON cannot hold leaves the
        // text around it valid.
        QCOMPARE(json::write(JsonArray{value}), "[" + written + "]");
    }

    void writesRealsWithPointOrExponent_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("whole") << 25.0 << QByteArray("25.0");
        QTest::newRow("negative whole") << -3.0 << QByteArray("-3.0");
        QTest::newRow("zero") << 0.0 << QByteArray("0.0");
        QTest::newRow("fraction") << 0.1 << QByteArray("0.1");
        // The sum is not the double nearest to 0.3, so 17 digits are needed to read the same value
        // back.
        QTest::newRow("shortest digits") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
        // 0.000001 is still written plainly, while 1.5e-7 in the next row takes an exponent. At
        // the large end the change comes at 1e21.
        QTest::newRow("small plain") << 0.000001 << QByteArray("0.000001");
        QTest::newRow("small exponent") << 1.5e-7 << QByteArray("1.5e-7");
        QTest::newRow("below 1e21 plain") << 1e20 << QByteArray("100000000000000000000.0");
        QTest::newRow("from 1e21 exponent") << 1e21 << QByteArray("1e+21");
        QTest::newRow("negative exponent form") << -1.25e22 << QByteArray("-1.25e+22");
        QTest::newRow("largest") << std::numeric_limits<double>::max()
                                 << QByteArray("1.7976931348623157e+308");
        QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min()
                                  << QByteArray("5e-324");
    }
    void writesRealsWithPointOrExponent() {
        QFETCH(double, value);
        QFETCH(QByteArray, written);
        QCOMPARE(json::write(JsonValue(value)), written);
        const JsonValue back = json::parse(written);
        // This is why whole reals carry ".0": without it 25.0 would return as an integer.
        QVERIFY(back.isDouble());
        const double readBack = back.toDouble();
        // Comparing bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
        QVERIFY(std::memcmp(&value, &readBack, sizeof value) == 0);
    }

    void writesStringsEscaped() {
        // Quote, backslash and control characters must be escaped. The slash, U+2028 and the emoji
        // are expected unescaped, the last two as raw UTF-8.
        const QString text =
            QStringLiteral("q\"b\\\x01\x1f/") + QChar(0x2028) + QString::fromUcs4(U"\U0001F600");
        const QByteArray written = json::write(JsonValue(text));
        QCOMPARE(written, QByteArray("\"q\\\"b\\\\\\u0001\\u001f/\xe2\x80\xa8\xf0\x9f\x98\x80\""));
        QCOMPARE(json::parse(written).toString(), text);
    }

    void writesMembersInInsertionOrder() {
        JsonObject object;
        object.insert(QStringLiteral("z"), 1);
        object.insert(QStringLiteral("a"), QStringLiteral("x"));
        // A null member is written out, not dropped.
        object.insert(QStringLiteral("m"), JsonValue(nullptr));
        QCOMPARE(json::write(object), QByteArray(R"({"z":1,"a":"x","m":null})"));
    }

    void readsLargeObjectsWithEveryMember() {
        QByteArray text = "{";
        for (int i = 0; i < 50000; ++i)
            text += "\"k" + QByteArray::number(i) + "\":" + QByteArray::number(i) + ",";
        // k7 was already added near the start, so 50001 members are read but 50000 remain, and the
        // value of k7 changes from 7 to "last". It also follows the comma left by the loop.
        text += R"("k7":"last"})";
        const JsonObject object = json::parse(text).toMap();
        QCOMPARE(object.size(), 50000);
        QCOMPARE(object.value(QStringLiteral("k49999")).toInteger(), 49999);
        QCOMPARE(object.value(QStringLiteral("k7")).toString(), QStringLiteral("last"));
    }
};

QTEST_GUILESS_MAIN(TestJsonValue)
#include "tst_json_value.moc"
