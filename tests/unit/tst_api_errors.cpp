/*
 * Pins the sentence a user gets for an API failure and the text an ApiException prints about
 * itself. A messageRules row holds a status, optional overrides and two expected texts. The test
 * builds one exception from the row and passes it to errorMessageFor twice, with a translator that
 * returns the fallback and with one that returns the bracketed key, so wording and translation key
 * are checked together.
 */
#include "data/api/api_errors.h"
#include "data/api/api_exception.h"

#include <QtTest>

using namespace orvo;

using Overrides = std::optional<QHash<int, QString>>;
// addColumn and QFETCH carry values through QMetaType, so both column types are declared to it.
// The Overrides alias is needed because the comma between the hash's key and value types would
// split the macro's argument.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(Overrides)

namespace {

// Echoes the fallback, or a marked key when the test pretends the key is translated.
QString english(const QString &, const QString &fallback) {
    return fallback;
}
QString keys(const QString &key, const QString &) {
    return QStringLiteral("[%1]").arg(key);
}

} // namespace

class TestApiErrors : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messageRules_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<Overrides>("overrides");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("translated");
        const Overrides none;
        const Overrides uploads = QHash<int, QString>{{404, "Error uploading receipt"}};
        const Overrides twoFactor =
            QHash<int, QString>{{401, "Invalid code"}, {429, "Too many attempts. Wait 5 minutes."}};

        QTest::newRow("no status") << std::optional<int>() << none << "Connection error"
                                   << "[mobile.connection_failed]";
        QTest::newRow("401") << std::optional(401) << none << "Incorrect credentials"
                             << "[auth.error_credentials]";
        QTest::newRow("403") << std::optional(403) << none << "Account disabled or not allowed"
                             << "[mobile.account_disabled]";
        // Other 4xx codes keep their number, appended after the translated text, so the key stands
        // without it. The rows 499 and 500 mark the edge where the number disappears.
        QTest::newRow("404") << std::optional(404) << none << "Server error (404)"
                             << "[mobile.server_error] (404)";
        QTest::newRow("422") << std::optional(422) << none << "Server error (422)"
                             << "[mobile.server_error] (422)";
        QTest::newRow("499") << std::optional(499) << none << "Server error (499)"
                             << "[mobile.server_error] (499)";
        QTest::newRow("500") << std::optional(500) << none << "Server error"
                             << "[mobile.server_error]";
        QTest::newRow("503") << std::optional(503) << none << "Server error"
                             << "[mobile.server_error]";
        // An override is finished text: it comes back unchanged with either translator.
        QTest::newRow("override 404") << std::optional(404) << uploads << "Error uploading receipt"
                                      << "Error uploading receipt";
        QTest::newRow("override elsewhere") << std::optional(500) << uploads << "Server error"
                                            << "[mobile.server_error]";
        QTest::newRow("override beats 401") << std::optional(401) << twoFactor << "Invalid code"
                                            << "Invalid code";
        QTest::newRow("override 429")
            << std::optional(429) << twoFactor << "Too many attempts. Wait 5 minutes."
            << "Too many attempts. Wait 5 minutes.";
        // Without a status there is nothing to look up in the overrides, so the connection text
        // stays.
        QTest::newRow("override needs a status")
            << std::optional<int>() << twoFactor << "Connection error"
            << "[mobile.connection_failed]";
    }
    void messageRules() {
        QFETCH(std::optional<int>, status);
        QFETCH(Overrides, overrides);
        QFETCH(QString, english);
        QFETCH(QString, translated);
        const ApiException error(status, QStringLiteral("server text is never shown"));
        // The fetched variable english hides the function of that name, hence the :: in front.
        QCOMPARE(errorMessageFor(error, ::english, overrides), english);
        QCOMPARE(errorMessageFor(error, keys, overrides), translated);
    }

    void textForm() {
        QCOMPARE(ApiException(422, "bad").toString(), QStringLiteral("ApiException(422): bad"));
        QCOMPARE(ApiException(std::nullopt, "Connection error").toString(),
                 QStringLiteral("ApiException(null): Connection error"));
        // Both sides become QByteArray so that the characters are compared and not two pointers.
        QCOMPARE(QByteArray(ApiException(500, "x").what()), QByteArray("ApiException(500): x"));
    }
};

QTEST_GUILESS_MAIN(TestApiErrors)
#include "tst_api_errors.moc"
