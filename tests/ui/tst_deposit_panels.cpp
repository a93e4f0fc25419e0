/*
 * Builds the deposit panels one at a time, without a server or a deposit screen, and checks the
 * text, colour and callbacks they show for given data. Gateways and statuses are made through the
 * same fromJson parsing as real replies, and the translate function returns the English fallback,
 * so the expected strings are those written in the widgets. Amounts depend on shared session and
 * site settings, which is why init() installs new stores, sets two decimals and creates a new
 * OrvoAppState before each test.
 */
#include "ui_fixture.h"

#include "config/terminal_style.h"
#include "context/orvo_app_state.h"
#include "data/api/api_client.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"
#include "screens/deposit/panels/amount_input.h"
#include "screens/deposit/panels/gateway_helper_text.h"
#include "screens/deposit/panels/gateway_radio_card.h"
#include "screens/deposit/panels/pending_review_card.h"
#include "screens/deposit/panels/poll_exhausted_banner.h"
#include "screens/deposit/panels/terminal_result_card.h"
#include "widgets/terminal/terminal_button.h"
#include "widgets/terminal/terminal_field_row.h"

#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace orvo;

namespace {

// Ignores the key and returns the fallback, so no locale has to be loaded and the expected texts
// don't depend on one.
const TranslateFn kEnglish = [](const QString &, const QString &fallback) { return fallback; };

// The internal name differs from the default display name, so a test can tell which of the two a
// card has chosen as its label.
GatewayItem gateway(double min, double max, const QString &display = QStringLiteral("Card"),
                    const QString &provider = QStringLiteral("stripe")) {
    JsonObject object;
    object.insert(QStringLiteral("id"), 4);
    object.insert(QStringLiteral("name"), QStringLiteral("card-internal"));
    object.insert(QStringLiteral("display_name"), display);
    object.insert(QStringLiteral("provider_type"), provider);
    object.insert(QStringLiteral("min_amount"), min);
    object.insert(QStringLiteral("max_amount"), max);
    return GatewayItem::fromJson(object);
}

DepositStatusResponse status(const JsonObject &object) {
    return DepositStatusResponse::fromJson(object);
}

} // namespace

class DepositPanelsTest : public QObject {
    Q_OBJECT

private:
    // Recreated for each test, so a site currency set by one of them does not reach the next.
    std::unique_ptr<OrvoAppState> _state;

private Q_SLOTS:
    void initTestCase() { test::prepareWidgetTests(); }

    void init() {
        SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                      std::make_unique<MemorySecureStore>());
        // Set after the new stores are installed, as the setting belongs to the session. The
        // expected amounts rely on it: 12.5 is shown as 12.50 and a limit of 5 as 5.00.
        SessionManager::instance().setDecimalPlaces(2);
        ApiClient::instance().clearBaseUrl();
        ApiClient::instance().clearToken();
        _state = std::make_unique<OrvoAppState>();
    }

    void cleanup() { _state.reset(); }

    // Each row pairs a raw reply with the look it must give. The "extra" column tells only whether
    // a further line is present, not its wording.
    void resultCardByStatus_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("extra");
        QTest::addColumn<QString>("credited");
        // The tone travels as an int and is cast back to ResultTone in the test, which spares the
        // enum a metatype registration for QFETCH.
        QTest::addColumn<int>("tone");
        QTest::newRow("completed with credit")
            << R"({"status":"completed","status_display":"Done","amount_credited":12.5,)"
               R"("currency_requested":"USD","is_terminal":true})"
            << "Payment completed" << false << "$12.50 USD" << int(ResultTone::Accent);
        // Neither a site currency nor one in the reply is given here, so 3 becomes "$3.00 USD".
        QTest::newRow("credit without currency falls back to USD")
            << R"({"status":"completed","amount_credited":3})"
            << "Payment completed" << false << "$3.00 USD" << int(ResultTone::Accent);
        // The one row that expects an extra line; is_terminal is absent, so the look follows from
        // the status text alone.
        QTest::newRow("under review tells who reviews")
            << R"({"status":"under_review"})"
            << "Payment under review" << true << "" << int(ResultTone::Warn);
        QTest::newRow("expired") << R"({"status":"expired","is_terminal":true})"
                                 << "Payment time expired" << false << "" << int(ResultTone::Dim);
        QTest::newRow("cancelled") << R"({"status":"cancelled","is_terminal":true})"
                                   << "Payment cancelled" << false << "" << int(ResultTone::Dim);
        // Status names are matched with their case: "COMPLETED" is not "completed" and falls to
        // the failed look. The credited amount does not depend on that match and is still shown.
        QTest::newRow("capitals show the failed look")
            << R"({"status":"COMPLETED","is_terminal":true,"amount_credited":1})"
            << "Payment cancelled or failed" << false << "$1.00 USD" << int(ResultTone::Danger);
        // A missing status is handled like an unknown one, and without amount_credited the
        // credited text is empty.
        QTest::newRow("no status shows the failed look")
            << R"({"is_terminal":true})"
            << "Payment cancelled or failed" << false << "" << int(ResultTone::Danger);
    }
    void resultCardByStatus() {
        QFETCH(QString, reply);
        QFETCH(QString, title);
        QFETCH(bool, extra);
        QFETCH(QString, credited);
        QFETCH(int, tone);
        bool closed = false;
        const JsonObject object = json::parse(reply.toUtf8()).toMap();
        TerminalResultCard card(status(object), kEnglish, [&] { closed = true; });
        QCOMPARE(card.title(), title);
        QCOMPARE(!card.extraLine().isEmpty(), extra);
        QCOMPARE(card.creditedText(), credited);
        QCOMPARE(card.toneColor(), toneColor(ResultTone(tone)));
        // Compared with the reply itself, so rows without status_display expect an empty status
        // text and need no column for it.
        QCOMPARE(card.statusText(), object.value(QStringLiteral("status_display")).toString());
        card.backButton()->click();
        QVERIFY(closed);
    }

    void resultCardUsesSiteCurrency() {
        SiteConfig config;
        config.currency = QStringLiteral("EUR");
        // Set before the card is built, so that the card finds the site currency when it works out
        // the credited text.
        _state->setSiteConfig(config);
        TerminalResultCard card(
            status(json::parse(R"({"status":"completed","amount_credited":12.5,)"
                               R"("currency_requested":"USD"})")
                       .toMap()),
            kEnglish, {});
        // The site currency takes the place of the reply's USD in the suffix only: the amount is
        // not converted and the dollar sign stays.
        QCOMPARE(card.creditedText(), QStringLiteral("$12.50 EUR"));
    }

    void amountInputWithoutGatewayShowsNoLimits() {
        // Default values carry no gateway, and limits, suggestions and brackets all depend on one.
        AmountInput input(kEnglish, {}, {});
        input.show();
        QVERIFY(input.limitsText().isEmpty());
        QVERIFY(input.suggestionButtons().isEmpty());
        QVERIFY(!input.hasBrackets());
    }

    void amountInputSuggestionReplacesText() {
        QStringList changes;
        // Starts from "7" so that the click further down shows the text being replaced, not added
        // to.
        AmountInput input(kEnglish, {QStringLiteral("7"), gateway(5, 2000), QString()},
                          [&](const QString &text) { changes.append(text); });
        input.show();
        QVERIFY(input.hasBrackets());
        QCOMPARE(input.limitsText(), QStringLiteral("Min 5.00 - Max 2000.00"));
        QStringList labels;
        for (TerminalButton *button : input.suggestionButtons())
            labels.append(button->text());
        // All four suggestions lie within the gateway's limits of 5 to 2000.
        QCOMPARE(labels, (QStringList{"$10", "$25", "$50", "$100"}));
        // The screen setting its own value back is not a change by the user.
        QVERIFY(changes.isEmpty());
        // Index 1 is the "$25" button. The label is short, but the text put in the field and
        // passed to the callback has the session's two decimals, "25.00".
        input.suggestionButtons().at(1)->click();
        QCOMPARE(input.amountText(), QStringLiteral("25.00"));
        QCOMPARE(changes, QStringList{QStringLiteral("25.00")});
        // Choosing the same amount again still tells the screen.
        input.suggestionButtons().at(1)->click();
        // QLineEdit emits textChanged only when the text differs, so a callback that hung on that
        // signal alone would leave the count at 1 here.
        QCOMPARE(changes.size(), 2);
    }

    void amountInputLetsOnlyDigitsAndPointsIn() {
        QStringList changes;
        AmountInput input(kEnglish, {}, [&](const QString &text) { changes.append(text); });
        input.show();
        QLineEdit *editor = input.field()->editor();
        editor->setFocus();
        // Of these eight keys 1, 2, the point and 5 get through; the letters, the comma and the
        // minus are dropped one by one, leaving "12.5".
        QTest::keyClicks(editor, QStringLiteral("1a2,.5-e"));
        QCOMPARE(editor->text(), QStringLiteral("12.5"));
        QCOMPARE(changes.last(), QStringLiteral("12.5"));
        editor->clear();
        // insert() delivers the whole string at once, as a paste would. The currency sign and the
        // spaces are stripped and the rest is kept, rather than the whole text being refused.
        editor->insert(QStringLiteral("$ 1 000.50"));
        QCOMPARE(editor->text(), QStringLiteral("1000.50"));
    }

    void amountInputKeepsTypedTextAndShowsError() {
        AmountInput input(kEnglish, {QStringLiteral("12"), std::nullopt, QString()}, {});
        input.show();
        QLineEdit *editor = input.field()->editor();
        editor->setFocus();
        editor->setCursorPosition(1);
        // The text is the same "12" as before; only the gateway and the error are new.
        input.setValues({QStringLiteral("12"), gateway(1, 5), QStringLiteral("Amount \u2014")});
        // QLineEdit::setText moves the cursor to the end, which would be 2 here. Staying at 1
        // means an unchanged value does not disturb someone editing in the middle.
        QCOMPARE(editor->cursorPosition(), 1);
        QCOMPARE(input.field()->error(), QStringLiteral("Amount \u2014"));
        QVERIFY(input.hasBrackets());
        // The narrow range of 1 to 5 yields three suggestions, against four for 5 to 2000.
        QCOMPARE(input.suggestionButtons().size(), 3);
    }

    void gatewayCard_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("provider");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("pill");
        QTest::newRow("display name") << "Visa / Mastercard"
                                      << "stripe"
                                      << "Visa / Mastercard" << true;
        // An empty display name counts as missing, so the label falls back to the gateway's name.
        QTest::newRow("empty display name shows the name") << ""
                                                           << "stripe"
                                                           << "card-internal" << true;
        // The pill depends on the provider type: when that is empty, none is shown.
        QTest::newRow("no provider, no pill") << "Bank"
                                              << ""
                                              << "Bank" << false;
    }
    void gatewayCard() {
        QFETCH(QString, display);
        QFETCH(QString, provider);
        QFETCH(QString, label);
        QFETCH(bool, pill);
        int taps = 0;
        // The two %s are filled in order with the minimum and the maximum, formatted with the
        // session's decimals.
        GatewayRadioCard card(gateway(10, 500, display, provider), false,
                              QStringLiteral("Min %s - Max %s"), [&] { ++taps; });
        card.resize(400, card.sizeHint().height());
        card.show();
        QCOMPARE(card.labelText(), label);
        QCOMPARE(card.showsPill(), pill);
        QCOMPARE(card.limitsText(), QStringLiteral("Min 10.00 - Max 500.00"));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(200, 10));
        QCOMPARE(taps, 1);
        // A tap is only reported. The card does not select itself; its owner does that through
        // setSelected(), which keeps the choice in one place.
        QVERIFY(!card.isSelected());
        card.setSelected(true);
        QVERIFY(card.isSelected());
    }

    void helperAndBanners() {
        GatewayHelperText help(QStringLiteral("nowpayments"), kEnglish);
        // Only the opening words are compared here and for the banner, so the rest of the text can
        // change without breaking the test.
        QVERIFY(help.text().startsWith(QStringLiteral("We will show you a crypto address")));
        int retries = 0;
        PollExhaustedBanner banner(kEnglish, [&] { ++retries; });
        QVERIFY(banner.message().startsWith(QStringLiteral("The payment is taking longer")));
        banner.retryButton()->click();
        QCOMPARE(retries, 1);
        bool closed = false;
        PendingReviewCard review(kEnglish, [&] { closed = true; });
        QCOMPARE(review.title(), QStringLiteral("Receipt received. Wait for admin review"));
        QCOMPARE(review.closeButton()->text(), QStringLiteral("Back to wallet"));
        review.closeButton()->click();
        QVERIFY(closed);
    }
};

QTEST_MAIN(DepositPanelsTest)
#include "tst_deposit_panels.moc"
