/*
 * Tests the deposit rules as plain functions, each driven by a table of inputs and expected
 * results. A typed amount is checked against a gateway's limits, an asset path is joined to a base
 * address, and payment details are read from the first usable key in a list. Receipt files are
 * judged by their first bytes, and the last table fixes which body wins when several parts of the
 * state are set at once. The session manager is set up once before the tables run, with two
 * decimal places.
 */
#include "data/models/json_value.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/amount_check.h"
#include "screens/deposit/deposit_body.h"
#include "screens/deposit/instructions/metadata_text.h"
#include "utils/absolute_asset.h"
#include "utils/image_sniff.h"

#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

// Stands in for the translator: it ignores the key and returns the English fallback, so the
// expected errors do not depend on any language table.
QString english(const QString &, const QString &fallback) {
    return fallback;
}

// Only the limits differ between callers; the other fields are filled with fixed values.
GatewayItem gateway(double min, double max) {
    GatewayItem item;
    item.id = 1;
    item.name = QStringLiteral("Card");
    item.display_name = item.name;
    item.min_amount = min;
    item.max_amount = max;
    return item;
}

JsonObject metadataFrom(const QByteArray &json) {
    return json::parse(json).toMap();
}

} // namespace

// The rules of the deposit flow that need no screen: amounts, asset addresses, payment details,
// receipt content and which body a state shows.
class TestDepositLogic : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test. The stores are installed before the session
    // manager is first asked for here, so the setting below is made with them in place.
    void initTestCase() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // The limit texts expected below, such as 5.00 and 1000.00, are written with two decimals
        // to match.
        SessionManager::instance().setDecimalPlaces(2);
    }

    void amountCheck_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString notAmount = QStringLiteral("Amount \u2014");
        const QString limits = QStringLiteral("Min 5.00 - Max 1000.00");
        QTest::newRow("only a point") << "." << 5.0 << 1000.0 << notAmount;
        QTest::newRow("empty") << "" << 5.0 << 1000.0 << notAmount;
        // Zero is also below the minimum of 5, yet the amount message is expected: whether the
        // text is a positive amount is settled before the limits.
        QTest::newRow("zero") << "0" << 5.0 << 1000.0 << notAmount;
        QTest::newRow("negative") << "-5" << 5.0 << 1000.0 << notAmount;
        QTest::newRow("two points") << "1.2.3" << 5.0 << 1000.0 << notAmount;
        QTest::newRow("below minimum") << "4.99" << 5.0 << 1000.0 << limits;
        // Both limits belong to the allowed range: 5 and 1000.00 pass, while 4.99 and 1000.01 do
        // not.
        QTest::newRow("minimum") << "5" << 5.0 << 1000.0 << QString();
        QTest::newRow("maximum") << "1000.00" << 5.0 << 1000.0 << QString();
        QTest::newRow("one cent above") << "1000.01" << 5.0 << 1000.0 << limits;
        // A maximum of 0 does not mean unlimited: 10 lies above it and is refused.
        QTest::newRow("no limits") << "10" << 0.0 << 0.0 << QStringLiteral("Min 0.00 - Max 0.00");
    }

    void amountCheck() {
        QFETCH(QString, text);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, error);
        const auto checked = checkAmount(text, gateway(min, max), english);
        // The result holds either the accepted amount or the error text, so the alternative is
        // checked before it is read; std::get on the wrong one would throw.
        if (error.isEmpty()) {
            QVERIFY(std::holds_alternative<double>(checked));
            QCOMPARE(std::get<double>(checked), text.toDouble());
        } else {
            QVERIFY(std::holds_alternative<QString>(checked));
            QCOMPARE(std::get<QString>(checked), error);
        }
    }

    void absoluteAsset_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("base");     // "-" for no base address
        QTest::addColumn<QString>("expected"); // "-" for none
        // All slashes at the end of the base are dropped and a single one is put between base and
        // path.
        QTest::newRow("relative, slashes on the base") << "media/qr.png"
                                                       << "https://panel.test///"
                                                       << "https://panel.test/media/qr.png";
        QTest::newRow("leading slash") << "/media/qr.png"
                                       << "https://panel.test///"
                                       << "https://panel.test/media/qr.png";
        QTest::newRow("blanks around") << "  media/qr.png "
                                       << "https://panel.test"
                                       << "https://panel.test/media/qr.png";
        QTest::newRow("empty") << ""
                               << "https://panel.test"
                               << "-";
        // Blanks are trimmed before the path is tested, so this counts as an empty path and does
        // not yield the bare base address.
        QTest::newRow("blank") << "   "
                               << "https://panel.test"
                               << "-";
        // A path with its own scheme comes back as it is; the base is neither added nor, as the
        // next row shows, needed.
        QTest::newRow("absolute https") << "https://cdn.test/qr.png"
                                        << "https://panel.test"
                                        << "https://cdn.test/qr.png";
        QTest::newRow("absolute http without base") << "http://cdn.test/qr.png"
                                                    << "-"
                                                    << "http://cdn.test/qr.png";
        QTest::newRow("no base") << "media/qr.png"
                                 << "-"
                                 << "-";
        // Nothing is left of this base once its slashes are dropped, so it counts as having none.
        QTest::newRow("base of only slashes") << "media/qr.png"
                                              << "///"
                                              << "-";
    }

    void absoluteAsset() {
        QFETCH(QString, path);
        QFETCH(QString, base);
        QFETCH(QString, expected);
        const std::optional<QString> baseUrl =
            base == QLatin1String("-") ? std::nullopt : std::optional(base);
        const auto result = _absoluteAsset(path, baseUrl);
        if (expected == QLatin1String("-")) {
            QCOMPARE(result, std::nullopt);
        } else {
            QCOMPARE(result, std::optional(expected));
        }
    }

    void metadataFallbacks_data() {
        QTest::addColumn<QByteArray>("metadata");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("method");
        QTest::newRow("first keys") << QByteArray(R"({"address":"T1","pay_address":"T2",)"
                                                  R"("amount":"5","amount_to_pay":"6"})")
                                    << "T1"
                                    << "5"
                                    << "";
        QTest::newRow("fallback keys")
            << QByteArray(R"({"pay_address":"T2","amount_to_pay":12.5})") << "T2"
            << "12.5"
            << "";
        // A null value counts as a missing key, so the search moves on to the next one.
        QTest::newRow("null falls through")
            << QByteArray(R"({"address":null,"pay_address":"T2"})") << "T2"
            << ""
            << "";
        // An empty text is a value, unlike null: it ends the search, and T2 is not used.
        QTest::newRow("empty text wins") << QByteArray(R"({"address":"","pay_address":"T2"})") << ""
                                         << ""
                                         << "";
        // The number keeps the form it has in the JSON. Passing 7.0 through a double and printing
        // it would usually give 7.
        QTest::newRow("numbers as written")
            << QByteArray(R"({"amount":25,"display_name":7.0})") << ""
            << "25"
            << "7.0";
        QTest::newRow("third method key") << QByteArray(R"({"display_name":"Bank"})") << ""
                                          << ""
                                          << "Bank";
        QTest::newRow("second method key")
            << QByteArray(R"({"method_display_name":"Zelle","display_name":"Bank"})") << ""
            << ""
            << "Zelle";
    }

    void metadataFallbacks() {
        QFETCH(QByteArray, metadata);
        QFETCH(QString, address);
        QFETCH(QString, amount);
        QFETCH(QString, method);
        const std::optional<JsonObject> meta = metadataFrom(metadata);
        // The order of the keys is the order of preference: with both present, address gives T1
        // and pay_address is not used.
        QCOMPARE(metadataText(meta, {"address", "pay_address"}), address);
        QCOMPARE(metadataText(meta, {"amount", "amount_to_pay"}), amount);
        QCOMPARE(metadataText(meta, {"display_method_name", "method_display_name", "display_name"}),
                 method);
        // No metadata at all gives an empty text, the same as metadata without a matching key.
        QCOMPARE(metadataText(std::nullopt, {"address"}), QString());
    }

    void receiptContent_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0rest", 8) << true;
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\nrest", 12) << true;
        QTest::newRow("gif87") << QByteArray("GIF87a...") << true;
        QTest::newRow("gif89") << QByteArray("GIF89a...") << true;
        // The length is given because the bytes contain zeros; without it the array would end
        // after five bytes, before the part that names the format.
        QTest::newRow("webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16) << true;
        // It opens with the same RIFF container as WebP, so the first four bytes are not enough;
        // the format name at bytes 8 to 11 decides.
        QTest::newRow("riff but wave") << QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) << false;
        QTest::newRow("pdf named .png") << QByteArray("%PDF-1.7") << false;
        QTest::newRow("empty") << QByteArray() << false;
        // Four of the eight signature bytes: a file too short for the whole signature is refused.
        QTest::newRow("cut png") << QByteArray("\x89PNG", 4) << false;
    }

    void receiptContent() {
        QFETCH(QByteArray, head);
        QFETCH(bool, accepted);
        QCOMPARE(isReceiptImage(head), accepted);
    }

    // Each setup is a list of words that the test turns into state fields. Rows that set several
    // parts at once fix which part takes precedence.
    void bodyOrder_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("body");
        QTest::newRow("loading") << "" << int(DepositBody::Loading);
        QTest::newRow("no gateways") << "loaded" << int(DepositBody::NoGateways);
        QTest::newRow("form") << "loaded gateways" << int(DepositBody::Form);
        QTest::newRow("checkout") << "loaded gateways deposit url" << int(DepositBody::Checkout);
        // The address only has to be set, not filled. No gateways are listed either, so an open
        // deposit also goes before the empty gateway list.
        QTest::newRow("empty checkout address counts")
            << "loaded deposit emptyurl" << int(DepositBody::Checkout);
        // Gateways are still loading here, as the word loaded is absent, but a deposit that exists
        // is shown all the same.
        QTest::newRow("instructions while loading") << "deposit" << int(DepositBody::Instructions);
        QTest::newRow("running status keeps instructions")
            << "deposit running" << int(DepositBody::Instructions);
        QTest::newRow("terminal status") << "deposit url terminal" << int(DepositBody::Result);
        // The status text alone leads to the result here; the setup does not set the terminal
        // flag.
        QTest::newRow("under review without terminal")
            << "deposit review" << int(DepositBody::Result);
        QTest::newRow("receipt accepted beats all")
            << "deposit terminal proof" << int(DepositBody::PendingReview);
    }

    void bodyOrder() {
        QFETCH(QString, setup);
        QFETCH(int, body);
        // Skipping empty parts turns an empty setup into no words at all rather than one empty
        // word.
        const QStringList flags = setup.split(u' ', Qt::SkipEmptyParts);
        DepositState state;
        state.loadingGateways = !flags.contains(QStringLiteral("loaded"));
        if (flags.contains(QStringLiteral("gateways"))) state.gateways << gateway(1, 10);
        if (flags.contains(QStringLiteral("deposit"))) {
            // The deposit must hold a value before its fields can be written through the arrow.
            state.deposit = DepositInitResponse{};
            state.deposit->request_uid = QStringLiteral("u1");
            if (flags.contains(QStringLiteral("url")))
                state.deposit->payment_url = QStringLiteral("https://pay.test/u1");
            // This sets the address to an empty string instead of leaving it unset, the difference
            // between the Checkout row and the Instructions rows.
            if (flags.contains(QStringLiteral("emptyurl"))) state.deposit->payment_url = QString();
        }
        // Each status word replaces lastStatus as a whole, so with two of them in a setup the
        // later block would win. The rows use one at most.
        if (flags.contains(QStringLiteral("running"))) {
            state.lastStatus = DepositStatusResponse{};
            state.lastStatus->status = QStringLiteral("pending");
        }
        if (flags.contains(QStringLiteral("terminal"))) {
            state.lastStatus = DepositStatusResponse{};
            state.lastStatus->status = QStringLiteral("failed");
            state.lastStatus->is_terminal = true;
        }
        if (flags.contains(QStringLiteral("review"))) {
            state.lastStatus = DepositStatusResponse{};
            state.lastStatus->status = QStringLiteral("under_review");
        }
        state.proofUploaded = flags.contains(QStringLiteral("proof"));
        // Compared as integers because the table stores the expected body as one.
        QCOMPARE(int(chooseBody(state)), body);
    }
};

QTEST_GUILESS_MAIN(TestDepositLogic)
#include "tst_deposit_logic.moc"
