/*
 * Checks the text and choice rules behind the account screens by calling the free functions and
 * small types directly, with no window. Most tests come in pairs: Qt Test runs the slot ending in
 * _data first to fill a table, then runs its partner once per row, where QFETCH reads the columns
 * by name and type. A column name or type changed in one half must therefore change in the other.
 * The remaining slots are single cases for the digits filter, the legal title and the legal style
 * sheet. The tests share no mutable state, so their order does not matter.
 */
#include "config/accent_ink.h"
#include "config/terminal_accent.h"
#include "config/terminal_tokens.h"
#include "screens/cms_legal/legal_document.h"
#include "screens/erase_account/digits_filter.h"
#include "screens/erase_account/erase_form.h"
#include "screens/profile/profile_texts.h"
#include "utils/contact_links.h"

#include <QRegularExpression>
#include <QtTest>

#include <optional>

using namespace orvo;

// Lets the test table store an optional string as a column. The macro specialises a Qt template,
// so it has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const TranslateFn kUntranslated = [](const QString &, const QString &fallback) { return fallback; };

// Expects a JSON object at the top level, since the parsed value is turned into a map before a
// record reads it.
JsonObject object(const QByteArray &json) {
    return json::parse(json).toMap();
}

} // namespace

// The account screens' rules that do not need a window: support links, the language row, the
// erasure form and the legal document's choices.
class AccountLogicTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void telegramLink_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("link");
        QTest::newRow("at name") << "@orvo_help"
                                 << "https://t.me/orvo_help";
        QTest::newRow("bare name") << "orvo_help"
                                   << "https://t.me/orvo_help";
        QTest::newRow("blanks after the at") << "@  orvo_help "
                                             << "https://t.me/orvo_help";
        // One leading at sign is removed, not a run of them, so "@@orvo" still carries an at sign
        // into the link.
        QTest::newRow("only one at goes") << "@@orvo"
                                          << "https://t.me/@orvo";
        QTest::newRow("web address kept") << "https://t.me/s/orvo"
                                          << "https://t.me/s/orvo";
        // The at sign goes before the test for a web address. In the other order this value would
        // get the t.me prefix in front of a complete address.
        QTest::newRow("at before a web address") << "@http://example.com/x"
                                                 << "http://example.com/x";
    }
    void telegramLink() {
        QFETCH(QString, value);
        QFETCH(QString, link);
        // The qualifier is needed: inside the class the plain name finds this test slot, which
        // hides the free function. The same holds for the other slots named after the function
        // they test.
        QCOMPARE(orvo::telegramLink(value), link);
    }

    void whatsappLink_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain digits") << "15550100"
                                      << "https://wa.me/15550100";
        // Keeping the digits 1, 555, 010 and 0100 in order gives 15550100100; the plus, blanks,
        // brackets and dash vanish.
        QTest::newRow("formatted") << "+1 (555) 010-0100"
                                   << "https://wa.me/15550100100";
        // A plus is dropped wherever it stands, not just at the front.
        QTest::newRow("plus inside") << "+44+20 7946"
                                     << "https://wa.me/44207946";
        QTest::newRow("letters dropped") << "call +1 555"
                                         << "https://wa.me/1555";
    }
    void whatsappLink() {
        QFETCH(QString, value);
        QFETCH(QString, link);
        QCOMPARE(orvo::whatsappLink(value), link);
    }

    void languageRow_data() {
        QTest::addColumn<std::optional<QString>>("profileLanguage");
        QTest::addColumn<QString>("clientLocale");
        QTest::addColumn<QString>("shown");
        // The profile language wins over the client locale: "de" is shown although the client runs
        // in "en".
        QTest::newRow("profile language by name")
            << std::optional<QString>(QStringLiteral("de")) << "en"
            << "Deutsch";
        // A code with no known name is shown as it is, and does not fall back to the client's
        // "en".
        QTest::newRow("unknown code shown bare")
            << std::optional<QString>(QStringLiteral("xx")) << "en"
            << "xx";
        // An empty optional is what hands the choice to the client locale, here "fr".
        QTest::newRow("no profile language: the client's") << std::optional<QString>() << "fr"
                                                           << "Français";
    }
    void languageRow() {
        QFETCH(std::optional<QString>, profileLanguage);
        QFETCH(QString, clientLocale);
        QFETCH(QString, shown);
        QCOMPARE(languageRowText(profileLanguage, clientLocale), shown);
    }

    void avatarInitial_data() {
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("initial");
        QTest::newRow("lower case") << "ann"
                                    << "A";
        QTest::newRow("empty") << QString() << "?";
        // This letter takes two UTF-16 units in a QString. Taking just the first unit would leave
        // half a surrogate pair, so the initial has to be cut by code point.
        QTest::newRow("outside the basic plane")
            << QStringLiteral("\U0001D400x") << QStringLiteral("\U0001D400");
    }
    void avatarInitial() {
        QFETCH(QString, username);
        QFETCH(QString, initial);
        QCOMPARE(orvo::avatarInitial(username), initial);
    }

    void formOk_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<bool>("twoFactor");
        QTest::addColumn<bool>("ok");
        // Taken from the form's own constant so that the passing rows follow it if it changes. The
        // row with a word missing spells its text out and would need a look then.
        const QString phrase = kErasePhrase;
        QTest::newRow("all given") << "pw" << QString() << phrase << false << true;
        QTest::newRow("lower-case phrase")
            << "pw" << QString() << phrase.toLower() << false << false;
        QTest::newRow("word missing") << "pw" << QString() << "DELETE MY" << false << false;
        // The phrase is compared after trimming, tabs included, but its case must match, as the
        // row with the lower-case phrase shows.
        QTest::newRow("blanks around the phrase")
            << "pw" << QString() << "  " + phrase + "\t" << false << true;
        // Unlike the phrase, the password is not trimmed: three blanks are a password, and just an
        // empty one is refused.
        QTest::newRow("blank password counts") << "   " << QString() << phrase << false << true;
        QTest::newRow("no password") << QString() << QString() << phrase << false << false;
        QTest::newRow("five digits") << "pw"
                                     << "12345" << phrase << true << false;
        QTest::newRow("six digits") << "pw"
                                    << "123456" << phrase << true << true;
        // The text is seven characters long but holds five digits, so a check on the raw length
        // alone would not do.
        QTest::newRow("blanks do not make six") << "pw"
                                                << " 12345 " << phrase << true << false;
        // With two-factor off the code is not looked at, so an incomplete "1" does not block the
        // form.
        QTest::newRow("code ignored without two-factor") << "pw"
                                                         << "1" << phrase << false << true;
    }
    void formOk() {
        QFETCH(QString, password);
        QFETCH(QString, code);
        QFETCH(QString, phrase);
        QFETCH(bool, twoFactor);
        QFETCH(bool, ok);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. The values are positional, so they must follow the member order of
        // EraseForm.
        QCOMPARE((EraseForm{password, code, phrase, twoFactor}._formOk()), ok);
    }

    void digitsFilterDropsTheRest() {
        DigitsFilter filter;
        QString typed = QStringLiteral("12a3-4 5");
        // The filter edits both the text and the cursor in place, so both are variables. Three
        // digits, 1, 2 and 3, stand before position 5, so the cursor must end at 3; leaving it at
        // 5 would move it past digits the user had not reached.
        int position = 5; // after "12a3-"
        QCOMPARE(filter.validate(typed, position), QValidator::Acceptable);
        QCOMPARE(typed, QStringLiteral("12345"));
        QCOMPARE(position, 3);
    }

    void legalBody_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("body");
        QTest::addColumn<bool>("header");
        QTest::newRow("custom with html")
            << QByteArray(R"({"is_custom":true,"html":"<p>x</p>","company":"Panel Ltd"})") << true
            << true;
        // The header does not depend on the body: a version is enough for a header even when empty
        // html leaves no body to show.
        QTest::newRow("custom, empty html")
            << QByteArray(R"({"is_custom":true,"html":"","version":"2"})") << false << true;
        QTest::newRow("html but not custom")
            << QByteArray(R"({"is_custom":false,"html":"<p>x</p>"})") << false << false;
        // A missing is_custom counts as false, so html alone never brings up the body.
        QTest::newRow("html, custom absent")
            << QByteArray(R"({"html":"<p>x</p>"})") << false << false;
        QTest::newRow("date alone makes a header")
            << QByteArray(R"({"is_custom":true,"html":"<p>x</p>","effective_date":"2026-01-01"})")
            << true << true;
        // Wrong types do not fail the build here. The text "yes" is not true, 7 is not html, and a
        // numeric version gives no header.
        QTest::newRow("members of other types count as missing")
            << QByteArray(R"({"is_custom":"yes","html":7,"company":null,"version":2})") << false
            << false;
    }
    void legalBody() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, body);
        QFETCH(bool, header);
        const LegalDocument document = LegalDocument::fromJson(object(reply));
        QCOMPARE(document.showsBody(), body);
        QCOMPARE(document.hasHeader(), header);
    }

    void legalTitle_data() {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("title");
        QTest::newRow("privacy") << "privacy" << QString() << "Privacy Policy";
        // An empty translation column stands for a missing translation; this row supplies one.
        QTest::newRow("terms translated") << "terms"
                                          << "Nutzungsbedingungen"
                                          << "Nutzungsbedingungen";
        QTest::newRow("terms untranslated") << "terms" << QString() << "Legal";
    }
    void legalTitle() {
        QFETCH(QString, slug);
        QFETCH(QString, translation);
        QFETCH(QString, title);
        // Answers for the terms key alone and hands back the fallback for any other key, or when
        // the row has no translation. The terms then end up as "Legal", not under an untranslated
        // terms title.
        const TranslateFn t = [translation](const QString &key, const QString &fallback) {
            return key == QLatin1String("mobile.terms_of_service") && !translation.isEmpty()
                       ? translation
                       : fallback;
        };
        QCOMPARE(orvo::legalTitle(slug, t), title);
    }

    // Without a title for the terms, the stand-in title still reads in the user's language.
    void untitledTermsAreTitledInTheLanguage() {
        const TranslateFn t = [](const QString &key, const QString &fallback) {
            return key == QLatin1String("mobile.legal_title") ? QStringLiteral("Rechtliches")
                                                              : fallback;
        };
        QCOMPARE(orvo::legalTitle(QStringLiteral("terms"), t), QStringLiteral("Rechtliches"));
    }

    void legalPageAddress_data() {
        QTest::addColumn<std::optional<QString>>("base");
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("address");
        const std::optional<QString> base(QStringLiteral("https://panel.example.com"));
        QTest::newRow("privacy") << base << "privacy"
                                 << "https://panel.example.com/privacy";
        QTest::newRow("terms") << base << "terms"
                               << "https://panel.example.com/terms";
        // A slug that is not known leads to the privacy page instead of being put into the
        // address.
        QTest::newRow("anything else") << base << "cookies"
                                       << "https://panel.example.com/privacy";
        // Without a server address the result is the bare path, with no host in front.
        QTest::newRow("no server") << std::optional<QString>() << "terms"
                                   << "/terms";
    }
    void legalPageAddress() {
        QFETCH(std::optional<QString>, base);
        QFETCH(QString, slug);
        QFETCH(QString, address);
        QCOMPARE(orvo::legalPageAddress(base, slug), address);
    }

    void legalSheetUsesPaletteAndAccent() {
        const QString sheet =
            legalStyleSheet(TerminalTokens::darkPalette(),
                            TerminalAccents::byId(QStringLiteral("violet")), Brightness::Dark);
        // The declarations are matched as exact text, so spacing, property order and lower-case
        // colours in the sheet all matter.
        QVERIFY(
            sheet.contains(QStringLiteral("a { color: #a78bfa; text-decoration: underline; }")));
        QVERIFY(sheet.contains(QStringLiteral("h1 { color: #e8edf0; font-size: 22px;")));
    }

    // On the light page the links take a shade of the accent that can be read there.
    void legalSheetLinksAreReadableOnLight() {
        const TerminalPalette &light = TerminalTokens::lightPalette();
        for (const auto &accent : TerminalAccents::all()) {
            const QString sheet = legalStyleSheet(light, accent, Brightness::Light);
            // The heading colour comes from the palette and must stay the same whichever accent is
            // in use.
            QVERIFY(sheet.contains(QStringLiteral("h1 { color: #0a2540; font-size: 22px;")));
            // Captures the link colour as six lower-case hex digits. Upper-case digits or a colour
            // name would not match and would fail the next check.
            const QRegularExpression link(QStringLiteral("a \\{ color: (#[0-9a-f]{6});"));
            const auto match = link.match(sheet);
            QVERIFY(match.hasMatch());
            const QColor color(match.captured(1));
            // The ratio is measured against the palette's surface colour and must reach 4.5. The
            // first accent below that ends the test, and the message gives its id and the colour
            // used.
            QVERIFY2(AccentInk::contrast(color.rgb(), light.surface) >= 4.5,
                     qPrintable(accent.idText() + QLatin1Char(' ') + color.name()));
        }
    }
};

// Runs without a GUI application, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(AccountLogicTest)
#include "tst_account_logic.moc"
