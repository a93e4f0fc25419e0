/*
 * Checks the rules behind the order form: price and quantity texts, validation, quantity bounds,
 * IMEI input and the request that is sent. Services and IMEI rules are built by parsing JSON, so
 * the models' parsing is exercised along with the logic. Translation is replaced by a function
 * that returns the English fallback, which lets rows spell out the expected texts. The tests share
 * the session singleton, whose stores are installed once before any test sets its decimal places.
 */
#include "data/models/json_value.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/place_order/order_form_logic.h"

#include <QtTest>

using namespace orvo;

namespace {

// Ignores the key, so a wrong key goes unnoticed here while a changed English text fails.
const TranslateFn kEnglish = [](const QString &, const QString &fallback) { return fallback; };

// A service from the JSON the server would send; the tests read like replies.
ServiceItem service(const QByteArray &members) {
    // The extra members come after the defaults, and rows rely on the later of two equal names
    // winning: "price":2.5 replaces the 10. The comma is added only when something follows it, or
    // the JSON would be invalid.
    const QByteArray text = R"({"id":7,"name":"Unlock","price":10)" +
                            (members.isEmpty() ? QByteArray() : "," + members) + "}";
    return ServiceItem::fromJson(json::parse(text).toMap());
}

// Null and empty differ: QByteArray() means the service has no rules at all, while an empty but
// non-null array would give a config with nothing set.
std::optional<ImeiConfig> config(const QByteArray &members) {
    if (members.isNull()) return std::nullopt;
    return ImeiConfig::fromJson(json::parse("{" + members + "}").toMap());
}

} // namespace

class TestOrderFormLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first init(), which already needs the singleton.
    void initTestCase() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
    }

    // The singleton outlives each test, so the four decimals set by one row would otherwise leak
    // into the next.
    void init() { SessionManager::instance().setDecimalPlaces(2); }

    void totalAndSummary_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("summary");
        // A quantity of 4 is passed, but the service does not allow one, so the total is 1 × 10.
        QTest::newRow("no quantity: always one, default symbol")
            << QByteArray(R"("allow_quantity":false)") << qint64(4) << 2
            << "Confirm Order \u00b7 $10.00"
            << "\u00d7 01";
        QTest::newRow("empty symbol: dollars, as on the catalogue card")
            << QByteArray(R"("currency_symbol":"")") << qint64(1) << 2
            << "Confirm Order \u00b7 $10.00"
            << "\u00d7 01";
        QTest::newRow("three of 2.5") << QByteArray(R"("price":2.5,"allow_quantity":true)")
                                      << qint64(3) << 2 << "Confirm Order \u00b7 $7.50"
                                      << "\u00d7 03";
        // The total is rounded, not the unit price: 1.23456 × 12 = 14.81472, shown as 14.8147.
        // Rounding the price first would give 1.2346 × 12 = 14.8152.
        QTest::newRow("own symbol, four places")
            << QByteArray(R"("price":1.23456,"currency_symbol":"\u20ac","allow_quantity":true)")
            << qint64(12) << 4 << "Confirm Order \u00b7 \u20ac14.8147"
            << "\u00d7 12";
        // Two digits are a minimum width, not a limit: 3 shows as 03 and 150 stays 150. The row
        // raises the maximum to 500 so that 150 is within bounds.
        QTest::newRow("three digits stay three")
            << QByteArray(R"("price":0.1,"allow_quantity":true,"max_quantity":500)") << qint64(150)
            << 2 << "Confirm Order \u00b7 $15.00"
            << "\u00d7 150";
    }

    void totalAndSummary() {
        QFETCH(QByteArray, members);
        QFETCH(qint64, quantity);
        QFETCH(int, decimals);
        QFETCH(QString, label);
        QFETCH(QString, summary);
        SessionManager::instance().setDecimalPlaces(decimals);
        const ServiceItem item = service(members);
        QCOMPARE(totalLabel(item, quantity, kEnglish), label);
        // The summary formats the number it is given, so the quantity must pass through
        // effectiveQuantity first; that is how the 4 of the first row becomes 01.
        QCOMPARE(quantitySummary(effectiveQuantity(item, quantity)), summary);
    }

    // The bounds are joined by an en dash with blanks around it, not by a hyphen.
    void quantityCaptionUsesTheBounds() {
        QCOMPARE(
            quantityCaption(service(R"("allow_quantity":true,"min_quantity":5,"max_quantity":10)"),
                            kEnglish),
            QStringLiteral("Quantity (5 \u2013 10)"));
    }

    // Each row: the service's members, the IMEI text, the touched fields as "name=value;..."
    // and the expected message and field (both empty when the form may be sent).
    void validation_data() {
        QTest::addColumn<QByteArray>("members");
        QTest::addColumn<QString>("imei");
        QTest::addColumn<QString>("touched");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        // Shared by the later rows: model and network are required, notes is not. Their order
        // matters, because the first failing field is the one reported.
        const QByteArray fields =
            R"("custom_fields":[{"name":"model","required":true},)"
            R"({"name":"notes"},{"name":"network","field_type":"select","required":true}])";
        // A server service needs no IMEI, so an entirely empty form passes.
        QTest::newRow("server service with nothing to fill passes")
            << QByteArray(R"("is_server":true)") << QString() << QString() << QString()
            << QString();
        QTest::newRow("empty IMEI without rules")
            << QByteArray() << QString() << QString() << "Field required: IMEI"
            << "imei";
        QTest::newRow("empty IMEI named by the service")
            << QByteArray(R"("imei_config":{"custom_name":"Serial number"})") << QString()
            << QString() << "Field required: Serial number"
            << "imei";
        // An empty name counts as no name; otherwise the message would end after the colon.
        QTest::newRow("blank custom name still says IMEI")
            << QByteArray(R"("imei_config":{"custom_name":""})") << QString() << QString()
            << "Field required: IMEI"
            << "imei";
        // Nine characters against a minimum of ten.
        QTest::newRow("shorter than the minimum")
            << QByteArray(R"("imei_config":{"min_length":10})") << "123456789" << QString()
            << "Minimum length: 10"
            << "imei";
        // One letter and two blanks make three characters, which meets the minimum. Trimming
        // before the check would make this row fail.
        QTest::newRow("blanks count as characters")
            << QByteArray(R"("imei_config":{"min_length":3,"is_alphanumeric":true})") << "a  "
            << QString() << QString() << QString();
        // allow_custom switches the length check off, so one character passes despite the minimum
        // of 15.
        QTest::newRow("free input has no minimum")
            << QByteArray(R"("imei_config":{"min_length":15,"allow_custom":true})") << "x"
            << QString() << QString() << QString();
        // The IMEI, model and network are all missing here, yet a single failure comes back.
        QTest::newRow("IMEI checked before the fields")
            << fields << QString() << QString() << "Field required: IMEI"
            << "imei";
        // The one-character IMEI is enough because this service sets no minimum length, which lets
        // the check reach the fields.
        QTest::newRow("first required field in server order")
            << fields << "1" << QString() << "Field required: model"
            << "model";
        // A field that was filled and then cleared is present with an empty value, and must fail
        // just like one never touched. Network is filled in, so only model can be the cause.
        QTest::newRow("emptied field still fails") << fields << "1"
                                                   << "model=;network=AT&T"
                                                   << "Field required: model"
                                                   << "model";
        QTest::newRow("required select without a choice") << fields << "1"
                                                          << "model=A2643;notes=x"
                                                          << "Field required: network"
                                                          << "network";
        QTest::newRow("optional field may stay empty")
            << fields << "1"
            << "model=A2643;network=AT&T;notes=" << QString() << QString();
    }

    void validation() {
        QFETCH(QByteArray, members);
        QFETCH(QString, imei);
        QFETCH(QString, touched);
        QFETCH(QString, message);
        QFETCH(QString, field);
        OrderFormValues values;
        values.imeiText = imei;
        // "model=;network=AT&T" becomes model with an empty value and network with AT&T. The
        // second section runs to the end, so a value may itself contain an equals sign.
        for (const QString &pair : touched.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            values.customValues.insert(pair.section(QLatin1Char('='), 0, 0),
                                       pair.section(QLatin1Char('='), 1));
        const auto failure = validateOrderForm(service(members), values, kEnglish);
        // No failure is read as two empty strings, which is how the passing rows describe it.
        QCOMPARE(failure ? failure->message : QString(), message);
        QCOMPARE(failure ? failure->field : QString(), field);
    }

    // Bounds 5 to 10, starting from 1 as the form does.
    void quantityClampAndCommit_data() {
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<qint64>("stored");
        // One press of plus on the starting 1 asks for 2, which is below the minimum, so 5 is
        // stored.
        QTest::newRow("plus from the start jumps to the minimum") << qint64(2) << qint64(5);
        QTest::newRow("inside") << qint64(7) << qint64(7);
        QTest::newRow("upper bound") << qint64(10) << qint64(10);
        QTest::newRow("typed 50") << qint64(50) << qint64(10);
        QTest::newRow("zero") << qint64(0) << qint64(5);
    }

    void quantityClampAndCommit() {
        QFETCH(qint64, requested);
        QFETCH(qint64, stored);
        const ServiceItem item =
            service(R"("allow_quantity":true,"min_quantity":5,"max_quantity":10)");
        QCOMPARE(clampQuantity(requested, quantityBoundsFor(&item)), stored);
    }

    // With no service the bounds are 1 to 100, so callers may pass null.
    void quantityBoundsWithoutAService() {
        QCOMPARE(clampQuantity(0, quantityBoundsFor(nullptr)), qint64(1));
        QCOMPARE(clampQuantity(1000, quantityBoundsFor(nullptr)), qint64(100));
    }

    // With a minimum of 8 above a maximum of 4, the minimum wins and 3 becomes 8. A bare
    // std::clamp would not do, as its behaviour is undefined when the low bound exceeds the high
    // one.
    void crossedBoundsKeepTheMinimum() {
        QCOMPARE(clampQuantity(3, QuantityBounds{8, 4}), qint64(8));
    }

    void quantityText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("digits") << "50" << qint64(50) << true;
        QTest::newRow("blanks around") << " 7 " << qint64(7) << true;
        QTest::newRow("empty") << "" << qint64(0) << false;
        // Beyond the qint64 range of about 9.2 × 10^18, so the text has no value at all instead of
        // a clipped one.
        QTest::newRow("too long for a number") << "99999999999999999999" << qint64(0) << false;
    }

    void quantityText() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QFETCH(bool, readable);
        const auto read = quantityFromText(text);
        QCOMPARE(read.has_value(), readable);
        // Dereferencing an empty optional is undefined, so the value is compared only in readable
        // rows.
        if (readable) QCOMPARE(*read, value);
    }

    // Each row: the rules (null for none), typed text, what stays, label, row label, icon,
    // keyboard and counter.
    void imeiRules_data() {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("rowLabel");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("textKeyboard");
        QTest::addColumn<QString>("counter");
        // Without rules everything but digits is dropped, so "35a-9 1" leaves 3591.
        QTest::newRow("no rules: digits only, no counter") << QByteArray() << "35a-9 1"
                                                           << "3591"
                                                           << "IMEI / Main data"
                                                           << "IMEI"
                                                           << "smartphone" << false << QString();
        QTest::newRow("maximum 15 cuts the 16th digit")
            << QByteArray(R"("min_length":15,"max_length":15)") << "1234567890123456"
            << "123456789012345"
            << "IMEI / Main data"
            << "IMEI"
            << "smartphone" << false << "15 / 15";
        // With no maximum there is nothing to count towards, so the counter is the length alone.
        QTest::newRow("minimum only: bare count") << QByteArray(R"("min_length":10)") << "1234567"
                                                  << "1234567"
                                                  << "IMEI / Main data"
                                                  << "IMEI"
                                                  << "smartphone" << false << "7";
        // is_alphanumeric turns the filter off altogether: blanks, the comma and the question mark
        // stay, and all 12 characters count. A custom name also leaves the row label empty.
        QTest::newRow("letters allowed, named field")
            << QByteArray(R"("custom_name":"Serial number","max_length":12,"is_alphanumeric":true)")
            << "F2L X-9, ok?"
            << "F2L X-9, ok?"
            << "Serial number" << QString() << "smartphone" << true << "12 / 12";
        // allow_custom overrides both lengths: the 15 characters stay whole despite the maximum of
        // 4.
        QTest::newRow("free input: no filter, no limit, no counter")
            << QByteArray(R"("custom_name":"IMEI or serial","min_length":15,"max_length":4,)"
                          R"("allow_custom":true)")
            << "anything at all"
            << "anything at all"
            << "IMEI or serial" << QString() << "edit" << true << QString();
    }

    void imeiRules() {
        QFETCH(QByteArray, rules);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, label);
        QFETCH(QString, rowLabel);
        QFETCH(QString, icon);
        QFETCH(bool, textKeyboard);
        QFETCH(QString, counter);
        const ImeiRules result = imeiRulesFor(config(rules), kEnglish);
        // The counter below gets the filtered text, so 16 typed digits read 15 / 15.
        const QString filtered = filterImeiInput(result, typed);
        QCOMPARE(filtered, kept);
        QCOMPARE(result.label, label);
        QCOMPARE(result.rowLabel, rowLabel);
        QCOMPARE(result.icon, icon);
        QCOMPARE(result.textKeyboard, textKeyboard);
        QCOMPARE(imeiCounter(result, filtered), counter);
    }

    // Removing the letter before the cursor moves it back by one, from 4 to 3, so it still stands
    // after the 3. Left at 4 it would jump behind the next digit.
    void filterKeepsTheCursorOnTheSameCharacter() {
        const ImeiRules rules = imeiRulesFor(std::nullopt, kEnglish);
        int cursor = 4; // after "12a3"
        QCOMPARE(filterImeiInput(rules, QStringLiteral("12a34"), &cursor), QStringLiteral("1234"));
        QCOMPARE(cursor, 3);
    }

    // Fields with nothing to say are left out of the JSON, and the 9 is sent as 1 because the
    // service allows no quantity. Comparing the written bytes fixes the order of the members too.
    void requestCarriesOnlyWhatWasGiven() {
        const ServiceItem item = service(R"("is_server":true,"allow_quantity":false)");
        OrderFormValues values;
        values.quantity = 9;
        QCOMPARE(json::write(orderRequestFor(item, values, false).toJson()),
                 QByteArray(R"({"service_id":7,"quantity":1,"force_duplicate":false})"));
        values.imeiText = QStringLiteral("3563");
        // A touched field is sent even when empty, as "model":"", unlike one never touched, which
        // is absent.
        values.customValues.insert(QStringLiteral("model"), QString());
        QCOMPARE(json::write(orderRequestFor(item, values, true).toJson()),
                 QByteArray(R"({"service_id":7,"quantity":1,"force_duplicate":true,)"
                            R"("imei":"3563","custom_data":{"model":""}})"));
    }
};

QTEST_GUILESS_MAIN(TestOrderFormLogic)
#include "tst_order_form_logic.moc"
