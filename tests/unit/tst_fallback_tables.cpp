#include "fallback_uses.h"
#include "l10n/client_strings.h"
#include "l10n/fallback_strings.h"
#include "l10n/fallback_table.h"
#include "l10n/supported_locales.h"
#include "screens/erase_account/erase_form.h"

#include <QRegularExpression>
#include <QtTest>

#include <optional>

using namespace orvo;
using orvo::test::FallbackUse;

namespace {

QStringList placeholders(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral(R"(%s|%\d|\{[a-z_]+\})"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    std::sort(found.begin(), found.end());
    return found;
}

const l10n::ClientEntry *clientEntry(const QString &key) {
    for (const auto &entry : l10n::clientStrings())
        if (key == QLatin1String(entry.key)) return &entry;
    return nullptr;
}

std::optional<QString> builtInEnglish(const QString &key) {
    for (const auto &entry : l10n::tableFor(u"en"))
        if (key == QLatin1String(entry.key)) return QString::fromUtf8(entry.text);
    return std::nullopt;
}

// Every use of each key below src/, grouped by key.
const QMap<QString, QList<FallbackUse>> &usesInTheSource() {
    static const QMap<QString, QList<FallbackUse>> byKey = [] {
        QMap<QString, QList<FallbackUse>> grouped;
        const QString root = qEnvironmentVariable("ORVO_SOURCE_DIR") + QStringLiteral("/src");
        for (const FallbackUse &use : test::fallbackUsesBelow(root))
            grouped[use.key].append(use);
        return grouped;
    }();
    return byKey;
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

    // The erasure form compares what is typed with the English phrase, so the instruction shows
    // that phrase unchanged in every language.
    void erasePhraseStaysAsTyped() {
        for (const auto &locale : SupportedLocales::all()) {
            const QString code = locale.code.toString();
            const QString instruction =
                FallbackStrings::forLocale(code).value(QStringLiteral("mobile.erase_type_phrase"));
            QVERIFY2(instruction.contains(kErasePhrase), qPrintable(code));
        }
    }

    // The forms in which the code passes a key with its fallback, as the source scan must read
    // them; a form it misses would let a text reach the screen in English only.
    void sourceScanReadsEveryCallForm_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("found"); // "key=fallback"
        QTest::newRow("plain literals") << "t(\"a.b\", \"Text\");" << QStringList{"a.b=Text"};
        QTest::newRow("QStringLiteral")
            << "t(QStringLiteral(\"a.b\"), QStringLiteral(\"Text\"))" << QStringList{"a.b=Text"};
        QTest::newRow("u strings") << "t(u\"a.b\", u\"Text\")" << QStringList{"a.b=Text"};
        QTest::newRow("over lines")
            << "app.t(\n    QStringLiteral(\"a.b\"),\n    QStringLiteral(\"Text\"))"
            << QStringList{"a.b=Text"};
        QTest::newRow("fallback in pieces")
            << "t(QStringLiteral(\"a.b\"), QStringLiteral(\"One \"\n  \"two %1\"))"
            << QStringList{"a.b=One two %1"};
        QTest::newRow("table rows") << "{{\"a.b\", \"One\"}, {QLatin1String(\"c.d\"), \"Two\", 3}}"
                                    << QStringList{"a.b=One", "c.d=Two"};
        QTest::newRow("escapes") << "t(\"a.b\", \"Say \\\"hi\\\"\")"
                                 << QStringList{"a.b=Say \"hi\""};
        QTest::newRow("no fallback")
            << "t(\"a.b\"); t(\"c.d\", QString()); t(\"e.f\", text)" << QStringList{};
        QTest::newRow("not keys")
            << "include(\"x/y.h\", \"x\"); f(\"Some.Thing\", \"x\"); g(\"org.example.name\", \"x\")"
            << QStringList{};
    }
    void sourceScanReadsEveryCallForm() {
        QFETCH(QString, code);
        QFETCH(QStringList, found);
        QStringList read;
        for (const FallbackUse &use : test::fallbackUsesIn(code, QStringLiteral("f.cpp")))
            read << use.key + u'=' + use.fallback;
        QCOMPARE(read, found);
    }

    // The scan reads the real tree, not an empty or wrong folder.
    void sourceScanFindsTheScreensTexts() {
        QVERIFY(!qEnvironmentVariableIsEmpty("ORVO_SOURCE_DIR"));
        QVERIFY2(usesInTheSource().size() > 100,
                 qPrintable(QString::number(usesInTheSource().size())));
    }

    // Every key the code passes with an English fallback reads in every language: from the
    // built-in tables, or else from the client's own table, never from the inline English. The
    // fallback's placeholders are the ones every language fills.
    void everyFallbackKeyIsTranslated_data() {
        QTest::addColumn<QString>("key");
        for (auto it = usesInTheSource().begin(); it != usesInTheSource().end(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
        if (usesInTheSource().isEmpty()) QTest::newRow("nothing found") << QString();
    }
    void everyFallbackKeyIsTranslated() {
        QFETCH(QString, key);
        const QList<FallbackUse> uses = usesInTheSource().value(key);
        QVERIFY(!uses.isEmpty());
        const std::optional<QString> builtIn = builtInEnglish(key);
        const l10n::ClientEntry *own = clientEntry(key);
        QVERIFY2(builtIn || own, qPrintable(key + QStringLiteral(" has no table entry; used at ") +
                                            uses.first().where));
        const auto &locales = SupportedLocales::all();
        for (const FallbackUse &use : uses) {
            const QStringList expected = placeholders(use.fallback);
            if (builtIn) {
                QVERIFY2(placeholders(*builtIn) == expected, qPrintable(use.where));
                continue;
            }
            for (std::size_t i = 0; i < locales.size(); ++i) {
                const QString text = QString::fromUtf8(own->texts[i]);
                const QString where =
                    locales[i].code.toString() + QStringLiteral(", used at ") + use.where;
                QVERIFY2(!text.isEmpty(), qPrintable(where));
                QVERIFY2(placeholders(text) == expected, qPrintable(where));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFallbackTables)
#include "tst_fallback_tables.moc"
