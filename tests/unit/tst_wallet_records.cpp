/*
 * Checks how the wallet records are read from JSON replies and written back. A reply is parsed,
 * built into a record with fromJson and written with toJson, and the resulting bytes are compared,
 * so member order, number form and the choice between null and absent are all part of the check. A
 * wrong type or a missing required member must fail the build and name that member. The remaining
 * tests cover the gateway label, the deposit request and a pending deposit that is stored and read
 * again.
 */
#include "data/models/wallet.h"
#include "record_check.h"

#include <QtTest>

#include <limits>

using namespace orvo;
using orvo::test::RecordRoundTrip;
using orvo::test::roundTripOf;

class TestWalletRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a reply object, and the record written back, or "!member" for a failed build.
    void readsReplies_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("written");

        // The reply puts the currency first, yet the balance is written first: the order comes
        // from the record, not the reply. The amount 10 is written as 10.0 because it is a real,
        // while the places stay an integer.
        QTest::newRow("balance: places kept")
            << "BalanceResponse"
            << QByteArray(R"({"currency":"USD","balance":10,"decimal_places":3})")
            << QByteArray(R"({"balance":10.0,"currency":"USD","decimal_places":3})");
        QTest::newRow("balance: places cut toward zero")
            << "BalanceResponse"
            << QByteArray(R"({"balance":1.25,"currency":"USD","decimal_places":2.9})")
            << QByteArray(R"({"balance":1.25,"currency":"USD","decimal_places":2})");
        // Together with the row above, this separates cutting from rounding: -1.5 gives -1, where
        // rounding down would give -2, and 2.9 gives 2, where rounding to nearest would give 3.
        QTest::newRow("balance: negative places cut toward zero")
            << "BalanceResponse"
            << QByteArray(R"({"balance":1,"currency":"USD","decimal_places":-1.5})")
            << QByteArray(R"({"balance":1.0,"currency":"USD","decimal_places":-1})");
        // Converting 1e300 straight to int would be undefined behaviour in C++, so the value must
        // be limited to the largest int first. The expected bytes are built from numeric_limits to
        // match the platform's int.
        QTest::newRow("balance: huge places stay in range")
            << "BalanceResponse"
            << QByteArray(R"({"balance":1,"currency":"USD","decimal_places":1e300})")
            << R"({"balance":1.0,"currency":"USD","decimal_places":)" +
                   QByteArray::number(std::numeric_limits<int>::max()) + "}";
        // Absent and null places both lead to a member that is left out, unlike the optional
        // members of the other records below, which are written as null.
        QTest::newRow("balance: places absent are not written")
            << "BalanceResponse" << QByteArray(R"({"balance":1,"currency":"USD"})")
            << QByteArray(R"({"balance":1.0,"currency":"USD"})");
        QTest::newRow("balance: places null are not written")
            << "BalanceResponse"
            << QByteArray(R"({"balance":1,"currency":"USD","decimal_places":null})")
            << QByteArray(R"({"balance":1.0,"currency":"USD"})");
        // Text is not converted to a number, even when it holds digits. An optional member may be
        // missing, but if present it must have the right type.
        QTest::newRow("balance: places as text")
            << "BalanceResponse"
            << QByteArray(R"({"balance":1,"currency":"USD","decimal_places":"3"})")
            << QByteArray("!decimal_places");
        QTest::newRow("balance: without currency")
            << "BalanceResponse" << QByteArray(R"({"balance":1})") << QByteArray("!currency");

        // The members are kept without the outer braces, so that the rows below can wrap them as
        // they are or change one value first.
        const QByteArray transaction =
            R"("id":4,"amount":-2.5,"currency":"USD","balance_after":7,"transaction_type":"order")";
        // The two optional members are written as null when absent. The balance 7 becomes 7.0,
        // while the id stays an integer.
        QTest::newRow("transaction: required only")
            << "TransactionItem"
            << "{" + transaction + "}"
            << QByteArray(R"({"id":4,"amount":-2.5,"currency":"USD","balance_after":7.0,)"
                          R"("transaction_type":"order","description":null,"created_at":null})");
        // QByteArray::replace changes its object in place, so it works on a copy and leaves the
        // shared constant alone. Only the quotes around -2.5 differ from the row above.
        QTest::newRow("transaction: amount as text")
            << "TransactionItem"
            << "{" + QByteArray(transaction).replace("-2.5", "\"-2.5\"") + "}"
            << QByteArray("!amount");
        QTest::newRow("transaction: without type")
            << "TransactionItem"
            << QByteArray(R"({"id":4,"amount":1,"currency":"USD","balance_after":7})")
            << QByteArray("!transaction_type");

        // An absent display name takes the value of the name. The slug and provider type fall back
        // to empty text and the limits to 0.0, and only the icon is written as null.
        QTest::newRow("gateway: minimal")
            << "GatewayItem" << QByteArray(R"({"id":2,"name":"stripe"})")
            << QByteArray(R"({"id":2,"name":"stripe","display_name":"stripe","slug":"",)"
                          R"("provider_type":"","min_amount":0.0,"max_amount":0.0,)"
                          R"("display_icon":null})");
        // The fallback to the name depends on the member being absent, not empty. An empty value
        // is kept here, and label() deals with it when the text is needed.
        QTest::newRow("gateway: empty display name stays empty")
            << "GatewayItem" << QByteArray(R"({"id":2,"name":"stripe","display_name":""})")
            << QByteArray(R"({"id":2,"name":"stripe","display_name":"","slug":"",)"
                          R"("provider_type":"","min_amount":0.0,"max_amount":0.0,)"
                          R"("display_icon":null})");
        // The reply lists its members in the reverse of the written order, so any dependence on
        // the received order would show.
        QTest::newRow("gateway: every member")
            << "GatewayItem"
            << QByteArray(R"({"max_amount":500,"min_amount":5.5,"display_icon":"card",)"
                          R"("provider_type":"manual","slug":"bank","display_name":"Bank",)"
                          R"("name":"bank","id":3})")
            << QByteArray(R"({"id":3,"name":"bank","display_name":"Bank","slug":"bank",)"
                          R"("provider_type":"manual","min_amount":5.5,"max_amount":500.0,)"
                          R"("display_icon":"card"})");
        QTest::newRow("gateway: id as text")
            << "GatewayItem" << QByteArray(R"({"id":"3","name":"bank"})") << QByteArray("!id");

        // No member is required here: an empty object still builds a record. The request uid
        // becomes empty text, and the other members become null.
        QTest::newRow("deposit: empty")
            << "DepositInitResponse" << QByteArray("{}")
            << QByteArray(R"({"request_uid":"","payment_url":null,"amount_requested":null,)"
                          R"("currency_requested":null,"provider_metadata":null,)"
                          R"("gateway_slug":null,"status":null})");
        // Metadata passes through without typing: 1.0 and 2.0 stay reals, 1 stays an integer, the
        // null is kept, and b stays ahead of a. The typed amount outside it still turns from 25
        // into 25.0.
        QTest::newRow("deposit: metadata kept as received")
            << "DepositInitResponse"
            << QByteArray(R"({"provider_metadata":{"network":"TRC20","amount":1.0,"qr":null,)"
                          R"("extra":{"b":[1,2.0],"a":"x"}},"request_uid":"u1",)"
                          R"("amount_requested":25,"status":"pending"})")
            << QByteArray(R"({"request_uid":"u1","payment_url":null,"amount_requested":25.0,)"
                          R"("currency_requested":null,"provider_metadata":{"network":"TRC20",)"
                          R"("amount":1.0,"qr":null,"extra":{"b":[1,2.0],"a":"x"}},)"
                          R"("gateway_slug":null,"status":"pending"})");
        // Metadata must be an object. A list fails the build even when empty, rather than being
        // taken as no metadata.
        QTest::newRow("deposit: metadata as list")
            << "DepositInitResponse" << QByteArray(R"({"provider_metadata":[]})")
            << QByteArray("!provider_metadata");

        // A reply without the terminal flag counts as not final, and the display text defaults to
        // empty instead of null.
        QTest::newRow("status: empty")
            << "DepositStatusResponse" << QByteArray("{}")
            << QByteArray(R"({"status":null,"status_display":"","amount_requested":null,)"
                          R"("currency_requested":null,"amount_credited":null,)"
                          R"("completed_at":null,"is_terminal":false})");
        QTest::newRow("status: final")
            << "DepositStatusResponse"
            << QByteArray(R"({"is_terminal":true,"amount_credited":24.5,"status":"completed",)"
                          R"("status_display":"Done"})")
            << QByteArray(R"({"status":"completed","status_display":"Done",)"
                          R"("amount_requested":null,"currency_requested":null,)"
                          R"("amount_credited":24.5,"completed_at":null,"is_terminal":true})");
        QTest::newRow("status: terminal as text")
            << "DepositStatusResponse" << QByteArray(R"({"is_terminal":"true"})")
            << QByteArray("!is_terminal");
    }
    void readsReplies() {
        QFETCH(QString, record);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, written);
        // The table is static because this function runs once per row and the converters do not
        // change. Its keys must match the record column exactly: QHash::value returns a
        // default-constructed entry for an unknown name.
        static const QHash<QString, RecordRoundTrip> records{
            {"BalanceResponse", roundTripOf<BalanceResponse>()},
            {"TransactionItem", roundTripOf<TransactionItem>()},
            {"GatewayItem", roundTripOf<GatewayItem>()},
            {"DepositInitResponse", roundTripOf<DepositInitResponse>()},
            {"DepositStatusResponse", roundTripOf<DepositStatusResponse>()},
        };
        test::checkRecordOutcome(test::recordOutcome(records.value(record), reply), written);
    }

    void gatewayLabelFallsBackToName_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("label");
        QTest::newRow("no display name") << QByteArray(R"({"id":1,"name":"n"})") << "n";
        // The record keeps the empty display name, so label() has to test for empty text itself to
        // reach the name.
        QTest::newRow("empty display name")
            << QByteArray(R"({"id":1,"name":"n","display_name":""})") << "n";
        QTest::newRow("display name")
            << QByteArray(R"({"id":1,"name":"n","display_name":"D"})") << "D";
    }
    void gatewayLabelFallsBackToName() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, label);
        QCOMPARE(GatewayItem::fromJson(json::parse(reply).toMap()).label(), label);
    }

    void depositAmountIsAlwaysAReal() {
        // A whole amount keeps its fraction part, so 25 is sent as 25.0, and 0.1 is written in its
        // short form without extra digits.
        QCOMPARE(json::write(DepositInitRequest{4, 25}.toJson()),
                 R"({"gateway_id":4,"amount":25.0})");
        QCOMPARE(json::write(DepositInitRequest{4, 0.1}.toJson()),
                 R"({"gateway_id":4,"amount":0.1})");
    }

    // A pending deposit is stored in its written form and read back on the next start.
    void depositSurvivesItsStoredForm() {
        const QByteArray reply = R"({"request_uid":"u1","payment_url":"https://pay.example/x",)"
                                 R"("amount_requested":25,"currency_requested":"USDT",)"
                                 R"("provider_metadata":{"address":"T9","fee":0.0},)"
                                 R"("gateway_slug":"crypto","status":"pending"})";
        // The first pass turns the reply into the stored form, with record order and 25.0 for 25.
        // That form, not the raw reply, is what the second pass must reproduce.
        const QByteArray stored =
            json::write(DepositInitResponse::fromJson(json::parse(reply).toMap()).toJson());
        const auto restored = DepositInitResponse::fromJson(json::parse(stored).toMap());
        // Byte equality shows that writing is stable: reading the stored form and writing it again
        // changes nothing, including the metadata with its 0.0.
        QCOMPARE(json::write(restored.toJson()), stored);
        // Equal bytes alone would also result if the amount were lost in the first read, since
        // null would then be written twice. Checking the value rules that out.
        QCOMPARE(restored.amount_requested, std::optional(25.0));
    }
};

QTEST_GUILESS_MAIN(TestWalletRecords)
#include "tst_wallet_records.moc"
