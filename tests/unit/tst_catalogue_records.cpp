/*
 * Checks how catalogue and order records are read from JSON replies and written back. For replies,
 * a row names the record, and readsReplies picks its round trip from a hash; the result is either
 * the rewritten JSON or the name of the member that made the build fail. Order requests are tested
 * for writing alone, and pages of orders for their items and counts. The recurring rule is that
 * absent optional members get a default, while a member of the wrong type fails the record instead
 * of being converted.
 */
#include "data/models/order.h"
#include "data/models/pagination.h"
#include "data/models/service.h"
#include "record_check.h"

#include <QtTest>

// Stands outside the namespace with the full type name, as the macro requires, and lets the
// request travel as a table column.
Q_DECLARE_METATYPE(orvo::CreateOrderRequest)

using namespace orvo;
using orvo::test::RecordRoundTrip;
using orvo::test::roundTripOf;

namespace {

// Members written for a service whose reply leaves them out. They sit in the middle of the record,
// so the text ends with a comma and is spliced between currency_symbol and imei_config.
const QByteArray kServiceDefaults =
    R"("delivery_time":null,"group_name":null,"group_id":null,"is_server":false,)"
    R"("allow_quantity":false,"min_quantity":1,"max_quantity":100,)";

// Extra members are pasted before the closing brace, so more must bring its own leading comma.
QByteArray minimalService(const QByteArray &more = {}) {
    return R"({"id":3,"name":"Unlock","price":9.5)" + more + "}";
}

} // namespace

class TestCatalogueRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a reply object, and the record written back, or "!member" for a failed build.
    void readsReplies_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("written");

        QTest::newRow("group: service type defaults to IMEI")
            << "ServiceGroup" << QByteArray(R"({"id":1,"name":"Apple"})")
            << QByteArray(R"({"id":1,"name":"Apple","service_type":"IMEI","description":null,)"
                          R"("logo_url":null})");
        QTest::newRow("group: given members")
            << "ServiceGroup"
            << QByteArray(R"({"logo_url":"l","service_type":"SERVER","name":"S","id":2})")
            << QByteArray(R"({"id":2,"name":"S","service_type":"SERVER","description":null,)"
                          R"("logo_url":"l"})");
        // 1.5 is refused and not rounded, and the failure names the member.
        QTest::newRow("group: id with fraction")
            << "ServiceGroup" << QByteArray(R"({"id":1.5,"name":"A"})") << QByteArray("!id");

        // Unlike a group, a service without a type stays null and does not become IMEI. Missing
        // lists are also null, which keeps them apart from the empty list in the next row.
        QTest::newRow("service: minimal has no service type and no lists")
            << "ServiceItem" << minimalService()
            << R"({"id":3,"name":"Unlock","description":null,"service_type":null,"price":9.5,)"
               R"("currency":null,"currency_symbol":null,)" +
                   kServiceDefaults +
                   R"("imei_config":null,"custom_fields":null,"image_url":null,)"
                   R"("group_logo_url":null})";
        // minimalService already holds price 9.5, so this reply has the member twice and the later
        // 10 wins, written as 10.0 because price is a floating-point value. The defaults are
        // copied first, since replace changes its object in place and the constant cannot change.
        QTest::newRow("service: nested records and empty list")
            << "ServiceItem"
            << minimalService(R"(,"imei_config":{"max_length":15,"custom_name":"SN"},)"
                              R"("custom_fields":[],"min_quantity":2,"price":10)")
            << R"({"id":3,"name":"Unlock","description":null,"service_type":null,"price":10.0,)"
               R"("currency":null,"currency_symbol":null,)" +
                   QByteArray(kServiceDefaults)
                       .replace("\"min_quantity\":1", "\"min_quantity\":2") +
                   R"("imei_config":{"custom_name":"SN","custom_info":null,"min_length":null,)"
                   R"("max_length":15,"is_alphanumeric":null,"allow_custom":null},)"
                   R"("custom_fields":[],"image_url":null,"group_logo_url":null})";
        QTest::newRow("service: price as digits text")
            << "ServiceItem" << QByteArray(R"({"id":3,"name":"U","price":"9.5"})")
            << QByteArray("!price");
        QTest::newRow("service: imei_config not an object")
            << "ServiceItem" << minimalService(R"(,"imei_config":[])")
            << QByteArray("!imei_config");
        QTest::newRow("service: custom_fields not a list")
            << "ServiceItem" << minimalService(R"(,"custom_fields":{})")
            << QByteArray("!custom_fields");
        // One bad element fails the whole service, and the failure names the list.
        QTest::newRow("service: custom_fields element not an object")
            << "ServiceItem" << minimalService(R"(,"custom_fields":[{"name":"a"},"b"])")
            << QByteArray("!custom_fields");
        // Here the element is an object, so the failure comes from building the field and names
        // its missing member instead of custom_fields.
        QTest::newRow("service: custom field without name")
            << "ServiceItem" << minimalService(R"(,"custom_fields":[{"field_type":"text"}])")
            << QByteArray("!name");
        // A whole number written as 10.0 is still refused where an integer is expected, so the
        // parser must keep the two forms apart. The reverse is fine: price accepts the integer 10.
        QTest::newRow("service: quantity with fraction")
            << "ServiceItem" << minimalService(R"(,"max_quantity":10.0)")
            << QByteArray("!max_quantity");

        QTest::newRow("field: every member")
            << "CustomField"
            << QByteArray(R"({"required":true,"options":["a","b"],"name":"Model",)"
                          R"("field_type":"select","description":"d"})")
            << QByteArray(R"({"name":"Model","field_type":"select","description":"d",)"
                          R"("options":["a","b"],"required":true})");
        QTest::newRow("field: options must be texts")
            << "CustomField" << QByteArray(R"({"name":"M","options":[1,2]})")
            << QByteArray("!options");

        // Defaults differ by member: empty text for reference_id and service_name, IMEI for the
        // type, 0.0 for the price and null for the remaining ones. Status has no default, as the
        // row without it shows.
        QTest::newRow("order: minimal fills defaults")
            << "OrderItem" << QByteArray(R"({"id":9,"status":"pending"})")
            << QByteArray(R"({"id":9,"reference_id":"","service_name":"","service_type":"IMEI",)"
                          R"("imei":null,"quantity":null,"price":0.0,"currency":null,)"
                          R"("status":"pending","code":null,"comments":null,"created_at":null,)"
                          R"("completed_at":null})");
        QTest::newRow("order: given members")
            << "OrderItem"
            << QByteArray(R"({"code":"1234","status":"completed","id":9,"quantity":2,)"
                          R"("price":3,"service_type":"SERVER","reference_id":"R-1",)"
                          R"("created_at":"2025-01-31T10:00:00Z"})")
            << QByteArray(R"({"id":9,"reference_id":"R-1","service_name":"",)"
                          R"("service_type":"SERVER","imei":null,"quantity":2,"price":3.0,)"
                          R"("currency":null,"status":"completed","code":"1234","comments":null,)"
                          R"("created_at":"2025-01-31T10:00:00Z","completed_at":null})");
        QTest::newRow("order: without status")
            << "OrderItem" << QByteArray(R"({"id":9})") << QByteArray("!status");
        // Quantity may be missing, but a given value of the wrong type fails the order and is not
        // treated as absent.
        QTest::newRow("order: quantity as text")
            << "OrderItem" << QByteArray(R"({"id":9,"status":"x","quantity":"2"})")
            << QByteArray("!quantity");

        QTest::newRow("duplicate: minimal")
            << "DuplicateOrderWarning" << QByteArray(R"({"duplicate_detected":true})")
            << QByteArray(R"({"duplicate_detected":true,"message":null,"existing_order_id":null,)"
                          R"("existing_order_ref":null,"existing_order_status":null})");
        QTest::newRow("duplicate: every member")
            << "DuplicateOrderWarning"
            << QByteArray(R"({"existing_order_status":"pending","existing_order_ref":"R-7",)"
                          R"("existing_order_id":7,"message":"m","duplicate_detected":true})")
            << QByteArray(R"({"duplicate_detected":true,"message":"m","existing_order_id":7,)"
                          R"("existing_order_ref":"R-7","existing_order_status":"pending"})");
        // The flag has no default: its absence fails the record and is not read as false.
        QTest::newRow("duplicate: flag missing")
            << "DuplicateOrderWarning" << QByteArray(R"({"message":"m"})")
            << QByteArray("!duplicate_detected");
    }
    void readsReplies() {
        QFETCH(QString, record);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, written);
        // A table row cannot carry a template argument, so the type is chosen by name here. A new
        // record type needs an entry, because value() returns a default-constructed one for an
        // unknown name. The hash is static and so is built once for the whole table.
        static const QHash<QString, RecordRoundTrip> records{
            {"ServiceGroup", roundTripOf<ServiceGroup>()},
            {"ServiceItem", roundTripOf<ServiceItem>()},
            {"CustomField", roundTripOf<CustomField>()},
            {"OrderItem", roundTripOf<OrderItem>()},
            {"DuplicateOrderWarning", roundTripOf<DuplicateOrderWarning>()},
        };
        test::checkRecordOutcome(test::recordOutcome(records.value(record), reply), written);
    }

    void orderHasResultOnlyWithNonEmptyCode_data() {
        QTest::addColumn<QByteArray>("code");
        QTest::addColumn<bool>("hasResult");
        QTest::newRow("absent") << QByteArray() << false;
        QTest::newRow("null") << QByteArray(R"(,"code":null)") << false;
        QTest::newRow("empty") << QByteArray(R"(,"code":"")") << false;
        // The code is not trimmed, so a single space counts as a result.
        QTest::newRow("blank counts") << QByteArray(R"(,"code":" ")") << true;
        QTest::newRow("code") << QByteArray(R"(,"code":"1234")") << true;
    }
    void orderHasResultOnlyWithNonEmptyCode() {
        QFETCH(QByteArray, code);
        QFETCH(bool, hasResult);
        const QByteArray reply = R"({"id":1,"status":"completed")" + code + "}";
        QCOMPARE(OrderItem::fromJson(json::parse(reply).toMap()).hasResult(), hasResult);
    }

    void writesOnlyGivenOrderMembers_data() {
        QTest::addColumn<CreateOrderRequest>("request");
        QTest::addColumn<QByteArray>("written");
        // An empty custom data map is left out just like an unset one, and so is an unset imei.
        QTest::newRow("no imei, empty custom data")
            << CreateOrderRequest{7, std::nullopt, 1, QMap<QString, QString>(), false}
            << QByteArray(R"({"service_id":7,"quantity":1,"force_duplicate":false})");
        // QString() inside the optional counts as given, so the member is sent, as an empty text
        // and not as null.
        QTest::newRow("empty imei is still sent")
            << CreateOrderRequest{7, QString(), 2, std::nullopt, true}
            << QByteArray(R"({"service_id":7,"quantity":2,"force_duplicate":true,"imei":""})");
        // QMap sorts by key, so Carrier is written before Model, and its empty value stays.
        QTest::newRow("imei and custom data")
            << CreateOrderRequest{7, "356938035643809", 1,
                                  QMap<QString, QString>{{"Model", "X"}, {"Carrier", ""}}, false}
            << QByteArray(R"({"service_id":7,"quantity":1,"force_duplicate":false,)"
                          R"("imei":"356938035643809","custom_data":{"Carrier":"","Model":"X"}})");
    }
    void writesOnlyGivenOrderMembers() {
        QFETCH(CreateOrderRequest, request);
        QFETCH(QByteArray, written);
        // Bytes are compared, so member order counts: service_id, quantity and force_duplicate
        // come first, imei and custom_data after them.
        QCOMPARE(json::write(request.toJson()), written);
    }

    void readsPages_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<qint64>>("ids");    // item ids, or {-1} for a failed page
        QTest::addColumn<QList<qint64>>("counts"); // total, page, per_page, total_pages
        // Missing counts become total 0, page 1, per_page 0 and total_pages 1.
        QTest::newRow("empty object")
            << QByteArray("{}") << QList<qint64>{} << QList<qint64>{0, 1, 0, 1};
        QTest::newRow("null items") << QByteArray(R"({"items":null,"total_pages":4})")
                                    << QList<qint64>{} << QList<qint64>{0, 1, 0, 4};
        // Without counts, total and per_page fall back to the number of items read, here 2.
        QTest::newRow("items in order, counts missing")
            << QByteArray(R"({"items":[{"id":2,"status":"a"},{"id":1,"status":"b"}]})")
            << QList<qint64>{2, 1} << QList<qint64>{2, 1, 2, 1};
        QTest::newRow("counts given")
            << QByteArray(R"({"items":[],"total":41,"page":3,"per_page":20,"total_pages":3})")
            << QList<qint64>{} << QList<qint64>{41, 3, 20, 3};
        QTest::newRow("total_pages with fraction")
            << QByteArray(R"({"total_pages":3.0})") << QList<qint64>{-1} << QList<qint64>{};
        QTest::newRow("item not an object") << QByteArray(R"({"items":[{"id":1,"status":"a"},7]})")
                                            << QList<qint64>{-1} << QList<qint64>{};
        // The second order lacks its status; the valid first one is not returned on its own.
        QTest::newRow("one malformed item fails the page")
            << QByteArray(R"({"items":[{"id":1,"status":"a"},{"id":2}]})") << QList<qint64>{-1}
            << QList<qint64>{};
        QTest::newRow("items not a list")
            << QByteArray(R"({"items":{}})") << QList<qint64>{-1} << QList<qint64>{};
    }
    void readsPages() {
        QFETCH(QByteArray, reply);
        QFETCH(QList<qint64>, ids);
        QFETCH(QList<qint64>, counts);
        const JsonObject object = json::parse(reply).toMap();
        // The ids {-1} mark a row that must throw; counts stay empty there. The return keeps the
        // same reply from being read again below, where the exception would escape the test.
        if (ids == QList<qint64>{-1}) {
            QVERIFY_THROWS_EXCEPTION(MalformedReply,
                                     PaginatedResponse<OrderItem>::fromJson(object));
            return;
        }
        const auto page = PaginatedResponse<OrderItem>::fromJson(object);
        QList<qint64> readIds;
        for (const OrderItem &item : page.items)
            readIds.append(item.id);
        QCOMPARE(readIds, ids);
        // The extra parentheses keep the commas inside the braces from being read as macro
        // arguments.
        QCOMPARE((QList<qint64>{page.total, page.page, page.per_page, page.total_pages}), counts);
    }
};

QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "tst_catalogue_records.moc"
