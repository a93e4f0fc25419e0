#include "l10n/client_strings.h"
#include "l10n/fallback_strings.h"
#include "l10n/fallback_table.h"
#include "l10n/supported_locales.h"

#include <QRegularExpression>
#include <QtTest>

using namespace orvo;

namespace {

QStringList placeholders(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(%s|%\d|\{page\}|\{total\}|\{count\})"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace

// Every built-in table must hold the English keys, in order, with the same placeholders, so a
// screen never shows a key or loses an amount in some language.
class TestFallbackTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void englishTableHasTheFullKeySet() {
        const auto english = l10n::tableFor(u"en");
        QCOMPARE(english.size(), std::size_t(269));
        QSet<QString> keys;
        for (const auto &entry : english)
            keys.insert(QString::fromUtf8(entry.key));
        QCOMPARE(keys.size(), 269);
    }

    void tableMatchesEnglish_data() {
        QTest::addColumn<QString>("code");
        for (const auto &locale : SupportedLocales::all()) {
            if (locale.code != u"en")
                QTest::newRow(locale.code.toString().toUtf8().constData())
                    << locale.code.toString();
        }
    }
    void tableMatchesEnglish() {
        QFETCH(QString, code);
        const auto english = l10n::tableFor(u"en");
        const auto translated = l10n::tableFor(code);
        QCOMPARE(translated.size(), english.size());
        int differing = 0;
        for (std::size_t i = 0; i < english.size(); ++i) {
            const QString key = QString::fromUtf8(english[i].key);
            const QString source = QString::fromUtf8(english[i].text);
            const QString text = QString::fromUtf8(translated[i].text);
            QCOMPARE(QString::fromUtf8(translated[i].key), key);
            QVERIFY2(!text.isEmpty() || source.isEmpty(), qPrintable(key));
            QVERIFY2(placeholders(text) == placeholders(source), qPrintable(key));
            if (text != source) ++differing;
        }
        // Short product words (IMEI, OK) may match English; a copied table would not.
        QVERIFY2(differing > 200, qPrintable(QString::number(differing)));
    }

    // The client's own texts stand beside the built-in ones without replacing any, and reach
    // every language's strings with the English placeholders.
    void clientTextsReachEveryLanguage() {
        QSet<QString> builtIn;
        for (const auto &entry : l10n::tableFor(u"en"))
            builtIn.insert(QString::fromUtf8(entry.key));
        const auto &locales = SupportedLocales::all();
        for (const auto &entry : l10n::clientStrings()) {
            const QString key = QString::fromUtf8(entry.key);
            QVERIFY2(!builtIn.contains(key), qPrintable(key));
            const QString english = QString::fromUtf8(entry.texts[1]);
            for (std::size_t i = 0; i < locales.size(); ++i) {
                const QString text = QString::fromUtf8(entry.texts[i]);
                const QString where = key + u' ' + locales[i].code.toString();
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                QVERIFY2(placeholders(text) == placeholders(english), qPrintable(where));
                QVERIFY2(i == 1 || text != english, qPrintable(where));
                QCOMPARE(FallbackStrings::forLocale(locales[i].code.toString()).value(key), text);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFallbackTables)
#include "tst_fallback_tables.moc"
