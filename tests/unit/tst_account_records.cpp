/*
 * Checks how the account records are read from server replies and how the login requests are
 * written. In the table test, a record name picks a round trip from a hash, the reply goes through
 * it, and the outcome is compared with the expected text or the named failing member. Two plain
 * tests cover the rest: the state of optional members on a built LoginResponse, and the exact
 * bytes of two requests. Together the rows fix which members have defaults, which may be absent
 * and which must be present with the right type.
 */
#include "data/models/auth.h"
#include "data/models/user.h"
#include "record_check.h"

#include <QtTest>

using namespace orvo;
using orvo::test::RecordRoundTrip;
using orvo::test::roundTripOf;

class TestAccountRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row: a reply object, and the record written back (defaults filled, absent optional
    // members as null, table order), or "!member" when the build must fail naming that member.
    void readsReplies_data() {
        // The text here must equal a key of the hash in readsReplies, as it selects the record to
        // build.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("written");

        // Two kinds of absence show up: members with a default are filled in, while requires_2fa
        // stays null and so can be told apart from an explicit false.
        QTest::newRow("login: empty gives defaults")
            << "LoginResponse" << QByteArray("{}")
            << QByteArray(R"({"token":"","username":"","email":"","balance":0.0,"currency":"USD",)"
                          R"("is_active":true,"requires_2fa":null,"temp_token":null})");
        // A null takes the default just as a missing member does, so is_active becomes true, not
        // false.
        QTest::newRow("login: nulls are absent")
            << "LoginResponse"
            << QByteArray(R"({"token":null,"currency":null,"is_active":null,"balance":null})")
            << QByteArray(R"({"token":"","username":"","email":"","balance":0.0,"currency":"USD",)"
                          R"("is_active":true,"requires_2fa":null,"temp_token":null})");
        // A whole number is accepted for the balance and written back as 12.0. The unknown member
        // "extra" is dropped and does not fail the build.
        QTest::newRow("login: second factor, members reordered, unknown ignored")
            << "LoginResponse"
            << QByteArray(R"({"temp_token":"t1","extra":[1],"requires_2fa":true,"balance":12,)"
                          R"("is_active":false,"currency":"EUR","token":"abc"})")
            << QByteArray(R"({"token":"abc","username":"","email":"","balance":12.0,)"
                          R"("currency":"EUR","is_active":false,"requires_2fa":true,)"
                          R"("temp_token":"t1"})");
        // Text is not converted to a number, even when it holds nothing but digits.
        QTest::newRow("login: balance as digits text")
            << "LoginResponse" << QByteArray(R"({"balance":"12"})") << QByteArray("!balance");
        QTest::newRow("login: flag as number")
            << "LoginResponse" << QByteArray(R"({"requires_2fa":1})")
            << QByteArray("!requires_2fa");

        // Kept without its braces so that rows can append members before closing the object. Two
        // rows below replace pieces of this exact text; if its spacing or values change, those
        // replacements find nothing and the reply stays valid.
        const QByteArray profile =
            R"("id":5,"username":"ann","email":"a@x","balance":1.5,"currency":"USD","is_active":true)";
        QTest::newRow("profile: required only")
            << "UserProfile"
            << "{" + profile + "}"
            << QByteArray(R"({"id":5,"username":"ann","email":"a@x","full_name":null,)"
                          R"("phone":null,"balance":1.5,"currency":"USD","language":null,)"
                          R"("timezone":null,"is_active":true,"two_factor_enabled":false})");
        // The added members come after is_active in the reply but are written back in table order,
        // between the others.
        QTest::newRow("profile: every member")
            << "UserProfile"
            << "{" + profile +
                   R"(,"full_name":"Ann","phone":"+1","language":"de","timezone":"UTC",)"
                   R"("two_factor_enabled":true})"
            << QByteArray(R"({"id":5,"username":"ann","email":"a@x","full_name":"Ann",)"
                          R"("phone":"+1","balance":1.5,"currency":"USD","language":"de",)"
                          R"("timezone":"UTC","is_active":true,"two_factor_enabled":true})");
        // The balance is a whole number, which is accepted, so the missing email is the one reason
        // to fail.
        QTest::newRow("profile: without email")
            << "UserProfile"
            << QByteArray(
                   R"({"id":5,"username":"ann","balance":1,"currency":"USD","is_active":true})")
            << QByteArray("!email");
        // The value equals 5 but is written with a fraction, and that is refused for an id. The
        // copy is needed because replace changes the array it is called on.
        QTest::newRow("profile: id with fraction")
            << "UserProfile"
            << "{" + QByteArray(profile).replace("\"id\":5,", "\"id\":5.0,") + "}"
            << QByteArray("!id");
        // For a required member null counts as missing and fails, whereas the login record fills
        // in its default for the same member.
        QTest::newRow("profile: null required flag")
            << "UserProfile"
            << "{" + QByteArray(profile).replace("\"is_active\":true", "\"is_active\":null") + "}"
            << QByteArray("!is_active");
        // Being optional excuses absence, not a wrong type.
        QTest::newRow("profile: optional text as number")
            << "UserProfile"
            << "{" + profile + R"(,"phone":123})" << QByteArray("!phone");

        // No member has a default here: the currency stays null, unlike the "USD" of an empty
        // login reply.
        QTest::newRow("site: empty leaves all absent")
            << "SiteConfig" << QByteArray("{}")
            << QByteArray(R"({"site_name":null,"logo_url":null,"support_email":null,)"
                          R"("support_telegram":null,"support_whatsapp":null,"currency":null,)"
                          R"("font_family":null,"font_url":null})");
        QTest::newRow("site: members kept")
            << "SiteConfig"
            << QByteArray(
                   R"({"font_url":"f","site_name":"Shop","currency":"EUR","font_family":"Inter"})")
            << QByteArray(R"({"site_name":"Shop","logo_url":null,"support_email":null,)"
                          R"("support_telegram":null,"support_whatsapp":null,"currency":"EUR",)"
                          R"("font_family":"Inter","font_url":"f"})");
        QTest::newRow("site: number as text")
            << "SiteConfig" << QByteArray(R"({"support_whatsapp":491234})")
            << QByteArray("!support_whatsapp");
    }
    void readsReplies() {
        QFETCH(QString, record);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, written);
        // Static, so the hash is built on the first row and reused for the others.
        static const QHash<QString, RecordRoundTrip> records{
            {"LoginResponse", roundTripOf<LoginResponse>()},
            {"UserProfile", roundTripOf<UserProfile>()},
            {"SiteConfig", roundTripOf<SiteConfig>()},
        };
        test::checkRecordOutcome(test::recordOutcome(records.value(record), reply), written);
    }

    void secondFactorWithoutTempTokenKeepsItAbsent() {
        const auto response =
            LoginResponse::fromJson(json::parse(R"({"requires_2fa":true})").toMap());
        // Comparing with a filled optional checks in one step that the member is present and that
        // it is true.
        QCOMPARE(response.requires_2fa, std::optional(true));
        // The missing temp_token must stay an empty optional, while the missing token turns into
        // an empty string.
        QVERIFY(!response.temp_token);
        QCOMPARE(response.token, QString());
    }

    void writesRequestsWithExactlyTheirMembers() {
        // Compares the exact bytes: member order, no spaces between members, and no extra ones.
        // The password keeps its outer blanks, and its quote is escaped in the JSON.
        QCOMPARE(json::write(LoginRequest{"ann", " p\"w "}.toJson()),
                 "{\"username\":\"ann\",\"password\":\" p\\\"w \"}");
        QCOMPARE(json::write(TwoFactorVerifyRequest{"t1", "123456"}.toJson()),
                 R"({"temp_token":"t1","code":"123456"})");
    }
};

// No GUI application is started, since records and JSON need none.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "tst_account_records.moc"
