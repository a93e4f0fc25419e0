// A paged list reply is read in place when it can be, and through the parsed tree otherwise. The
// two must never disagree: each row's body goes through _page and through the tree, for the three
// record types that come in pages, and both must give the same records or the same failure.
#include "data/api/api_exception.h"
#include "data/api/reply_rules.h"
#include "data/models/order.h"
#include "data/models/service.h"
#include "data/models/wallet.h"

#include <QtTest>

#include <functional>

using namespace orvo;

namespace {

// Turns a page into one line of bytes, so a single comparison covers the records and the four
// counts. The slashes keep the counts apart: total 1 with page 12 gives "1/12", where bare digits
// would read the same as total 11 with page 2. A member that toJson leaves out is not compared.
template <typename T> QByteArray written(const PaginatedResponse<T> &page) {
    JsonArray items;
    for (const T &item : page.items)
        items.append(item.toJson());
    return json::write(JsonValue(items)) + QByteArray::number(page.total) + '/' +
           QByteArray::number(page.page) + '/' + QByteArray::number(page.per_page) + '/' +
           QByteArray::number(page.total_pages);
}

// What a way of reading gives: the records written back with the page's counts, or the failure.
template <typename T>
QByteArray outcome(const std::function<PaginatedResponse<T>(const ApiReply &)> &read,
                   const ApiReply &reply) {
    // The two expected failures become text, so a failed read can be compared just like a
    // successful one. Another exception type is not caught here and ends the test function.
    try {
        return written(read(reply));
    } catch (const ApiException &error) {
        return error.toString().toUtf8();
    } catch (const MalformedReply &error) {
        // The prefix keeps the two failure types distinct even if their messages were equal; one
        // way throwing ApiException and the other MalformedReply must count as a disagreement.
        return QByteArray("MalformedReply ") + error.what();
    }
}

// Reads one reply both ways as records of type T. The expected value is whatever the tree gives,
// so a row needs no expectation of its own.
template <typename T> void compareWays(const ApiReply &reply) {
    const QByteArray inPlace = outcome<T>(_page<T>, reply);
    const QByteArray throughTree = outcome<T>(
        [](const ApiReply &r) { return PaginatedResponse<T>::fromJson(_unwrap(r)); }, reply);
    // A mismatch returns from this helper, not from the calling test, so the remaining record
    // types are still compared for the same row.
    QCOMPARE(inPlace, throughTree);
}

// Has a nested object and a list of objects that hold a string list themselves, so reading in
// place has to descend several levels and come back out at the right spot.
const char *const kService =
    R"({"id":7,"name":"Unlock","price":12.5,"is_server":false,"min_quantity":1,)"
    R"("imei_config":{"min_length":15,"max_length":15,"is_alphanumeric":false},)"
    R"("custom_fields":[{"name":"Model","options":["11","12"],"required":true}]})";
const char *const kOrder = R"({"id":3,"status":"pending","price":5,"reference_id":"R-1"})";
const char *const kTransaction =
    R"({"id":9,"amount":-2.5,"currency":"USD","balance_after":10,"transaction_type":"order"})";

} // namespace

class TestPagedReplies : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows give only the reply. There is no column for the expected result, since the two ways are
    // checked against each other; a row name such as "last wins" describes the input and is not
    // asserted by itself.
    void bothWaysAgree_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray json = "application/json";
        // The counts go straight after the closing bracket of the list, so a non-empty value has
        // to bring its own leading comma. An empty one leaves a page with nothing but items.
        const auto page = [](const QByteArray &items, const QByteArray &counts = {}) {
            return "{\"items\":[" + items + "]" + counts + "}";
        };
        // Whichever type is being read, two of these three records were written for another type,
        // so missing and unfamiliar members are met in the same list.
        const QByteArray all = QByteArray(kService) + ',' + kOrder + ',' + kTransaction;
        QTest::newRow("one of each") << 200 << json << page(all, R"(,"total":30,"page":2)");
        QTest::newRow("counts absent") << 200 << json << page(kService);
        QTest::newRow("no items") << 200 << json << QByteArray(R"({"total":0})");
        QTest::newRow("empty page") << 200 << json << page("");
        // Both items and page occur twice. Taking the first of each would give no records on page
        // 1, taking the last gives one order on page 4, so the two ways differ if they treat
        // repeats differently.
        QTest::newRow("repeated names, last wins")
            << 200 << json
            << QByteArray(R"({"items":[],"page":1,"page":4,"items":[)" + QByteArray(kOrder) + "]}");
        QTest::newRow("repeated member in a record")
            << 200 << json << page(R"({"id":1,"id":2,"status":"a","status":"b"})");
        QTest::newRow("escapes and other scripts")
            << 200 << json
            << page("{\"id\":1,\"n\\u0061me\":\"Tr\\u00e8s \\\"bien\\\" \\ud83d\\udd13 "
                    "\\u65e5\\u672c\","
                    R"("status":"ok\n","price":1,"currency":"\u20ac","amount":1,)"
                    R"("balance_after":0,"transaction_type":"x"})");
        QTest::newRow("raw UTF-8")
            << 200 << json << page(R"({"id":1,"name":"Ünlock 日本","status":"é"})");
        // Covers the spellings a number may have: 5e0 and 1E2 are whole values, 5 and 100, in
        // exponent form, and zero comes with a minus sign both as an integer and as a real.
        QTest::newRow("integers and reals")
            << 200 << json
            << page(R"({"id":-0,"name":"a","price":5e0,"status":"s","amount":1E2,)"
                    R"("balance_after":-0.0,"currency":"c","transaction_type":"t"})");
        QTest::newRow("an id written as a real") << 200 << json << page(R"({"id":1.0})");
        // This is 2^63, one more than a signed 64-bit integer can hold. The row after it is the
        // largest value that still fits, so the pair tests both sides of the limit.
        QTest::newRow("an integer beyond 64 bits")
            << 200 << json << page(R"({"id":9223372036854775808,"status":"s"})");
        QTest::newRow("the largest integer")
            << 200 << json << page(R"({"id":9223372036854775807,"status":"s"})");
        QTest::newRow("wrong types")
            << 200 << json
            << page(R"({"id":"7","name":1,"price":"1","status":true,"currency":[]})");
        QTest::newRow("nulls for optional members")
            << 200 << json
            << page(R"({"id":1,"name":"n","price":1,"status":"s","imei_config":null,)"
                    R"("custom_fields":null,"description":null})");
        QTest::newRow("a nested object of the wrong kind")
            << 200 << json << page(R"({"id":1,"name":"n","price":1,"imei_config":[]})");
        // The first entry is an object without members and the second is no object at all, so a
        // problem may turn up after part of the list has been read.
        QTest::newRow("a list holding a non-object")
            << 200 << json << page(R"({"id":1,"name":"n","price":1,"custom_fields":[{},3]})");
        QTest::newRow("items not a list") << 200 << json << QByteArray(R"({"items":{}})");
        QTest::newRow("an item not an object") << 200 << json << page("1");
        QTest::newRow("counts of the wrong type")
            << 200 << json << page("", R"(,"total":"3","page":1.5)");
        QTest::newRow("a bare list") << 200 << json << QByteArray("[" + all + "]");
        QTest::newRow("a bare string") << 200 << json << QByteArray(R"("items")");
        QTest::newRow("broken JSON") << 200 << json << QByteArray(R"({"items":[)");
        // The object is complete before the extra byte. A reader that stops at the closing brace
        // would accept what a full parse refuses.
        QTest::newRow("trailing text") << 200 << json << page("", "") + "x";
        // The byte C3 opens a two-byte UTF-8 sequence, but the closing quote follows it, so the
        // string is cut in the middle of a character.
        QTest::newRow("invalid UTF-8") << 200 << json << page("{\"id\":1,\"name\":\"\xC3\"}");
        QTest::newRow("empty body") << 200 << json << QByteArray();
        // The body is a proper page and only the label is wrong, so the outcome depends on how
        // each way treats the content type.
        QTest::newRow("mislabelled") << 200 << QByteArray("text/html") << page(kOrder);
        QTest::newRow("JSON by suffix")
            << 200 << QByteArray("application/vnd.panel+json; charset=utf-8") << page(kOrder);
        QTest::newRow("deep nesting")
            << 200 << json << "{\"items\":[]," + QByteArray(300, '[') + QByteArray(300, ']') + "}";
        // The body has a detail and an items list at once, so a reader that went for the items
        // without looking at the status would return an empty page.
        QTest::newRow("an error with a detail")
            << 422 << json << QByteArray(R"({"detail":"Bad page","items":[]})");
        QTest::newRow("an error that is a page") << 500 << json << page(kOrder);
        QTest::newRow("an error in HTML") << 502 << QByteArray("text/html") << QByteArray("<h1>");
    }
    void bothWaysAgree() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        const ApiReply reply{status, contentType, body};
        compareWays<ServiceItem>(reply);
        compareWays<OrderItem>(reply);
        compareWays<TransactionItem>(reply);
    }

    // Not only failures agree: a well-formed page is read, and nested records come along.
    void readsAPageInPlace() {
        // Gives total_pages but no total, which lets the checks below tell a count taken from the
        // body from one filled in.
        const QByteArray body = "{\"items\":[" + QByteArray(kService) + "],\"total_pages\":3}";
        const auto page = _page<ServiceItem>({200, "application/json", body});
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.total_pages, 3);
        // The body has no total, yet 1 is expected, which matches the single record on the page.
        QCOMPARE(page.total, 1);
        const ServiceItem &service = page.items.constFirst();
        QCOMPARE(service.name, QStringLiteral("Unlock"));
        QCOMPARE(service.imei_config->max_length, 15);
        QCOMPARE(service.custom_fields->constFirst().options,
                 (QStringList{QStringLiteral("11"), QStringLiteral("12")}));
    }
};

QTEST_GUILESS_MAIN(TestPagedReplies)
#include "tst_paged_replies.moc"
