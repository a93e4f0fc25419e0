/*
 * Drives the locale manager through choosing a language, laying server texts over the built-in
 * tables and caching them. Every test starts with a new session on in-memory stores and a fake
 * server that answers from a map. The usual path is to seed the preferences, call the manager's
 * init(), then compare its strings with the raw keys left in the store. Fetches are coroutines, so
 * the tests wait for them with await.
 */
#include "coro_wait.h"
#include "data/api/reply_rules.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"

#include <QtTest>

using namespace orvo;
using orvo::test::await;

namespace {

// Stands in for the server: answers per language, or fails like an unreachable host.
struct FakeServer {
    // A language without an entry yields an empty map, which is a successful reply with no texts
    // and not a failure.
    QHash<QString, StringMap> strings;
    bool reachable = true;
    // Filled before the reachability check, so failed attempts are recorded too.
    QStringList asked;

    // The lambda captures the address of this fake, so the fake has to outlive whatever calls the
    // fetcher. Because the body is a coroutine, the exception is kept in the task and reaches the
    // caller when the task is awaited.
    LocaleManager::StringsFetcher fetcher() {
        return [this](QString code) -> QCoro::Task<StringMap> {
            asked << code;
            if (!reachable) throw std::runtime_error("Connection error");
            co_return strings.value(code);
        };
    }
};

} // namespace

class TestLocaleManager : public QObject {
    Q_OBJECT

    MemoryPreferencesStore *_prefs = nullptr;
    // Takes over the preferences store, so _prefs may be used only while this session keeps that
    // store alive.
    std::unique_ptr<SessionManager> _session;
    FakeServer _server;
    // Built on *_session and on a fetcher pointing into _server; being declared after both, it is
    // destroyed before them.
    std::unique_ptr<LocaleManager> _locale;
    // Read through a lambda when the manager asks, so a test can still change it after the manager
    // has been built.
    QString _system;

    const QString retry = QStringLiteral("common.retry");

private Q_SLOTS:
    // Qt Test runs this before each test function and before each row of a data-driven one, so no
    // row sees what another stored.
    void init() {
        auto prefs = std::make_unique<MemoryPreferencesStore>();
        // The raw pointer must be taken before the move below, which leaves prefs empty.
        _prefs = prefs.get();
        _session = std::make_unique<SessionManager>(std::move(prefs),
                                                    std::make_unique<MemorySecureStore>());
        // Clears strings, asked and reachable together. Assigning keeps the object's address,
        // which is what the fetcher captures.
        _server = FakeServer{};
        _system = QStringLiteral("en_US");
        _locale = std::make_unique<LocaleManager>(*_session, _server.fetcher(),
                                                  [this] { return _system; });
    }

    // Only the language part decides: region, script and encoding are dropped, letter case is
    // ignored, and a language without support ends at Spanish.
    void detectDeviceLocale_data() {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("portuguese") << "pt_BR"
                                    << "pt";
        QTest::newRow("japanese falls back to spanish") << "ja_JP"
                                                        << "es";
        QTest::newRow("upper case") << "DE"
                                    << "de";
        QTest::newRow("dash form") << "zh-Hans-CN"
                                   << "zh";
        QTest::newRow("encoding suffix") << "tr_TR.UTF-8"
                                         << "tr";
        QTest::newRow("C locale") << "C"
                                  << "es";
        // iw is the old code for Hebrew, now he; the row has to end at Spanish like other
        // unsupported languages.
        QTest::newRow("deprecated mapped to unsupported") << "iw_IL"
                                                          << "es";
        QTest::newRow("bengali") << "bn_BD"
                                 << "bn";
    }
    void detectDeviceLocale() {
        QFETCH(QString, system);
        QFETCH(QString, expected);
        QCOMPARE(LocaleManager::detectDeviceLocale(system), expected);
    }

    // An invalid QVariant stands for a key that was never written. A stored code that is not
    // supported counts for nothing, so the system language decides: ja stored on a pt_BR system
    // gives pt.
    void initUsesStoredCodeOrTheSystemLanguage_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored supported") << QVariant(QStringLiteral("fr")) << "pt_BR"
                                          << "fr";
        QTest::newRow("stored unsupported") << QVariant(QStringLiteral("ja")) << "pt_BR"
                                            << "pt";
        QTest::newRow("nothing stored") << QVariant() << "pt_BR"
                                        << "pt";
        QTest::newRow("nothing stored, unsupported system") << QVariant() << "ja_JP"
                                                            << "es";
    }
    void initUsesStoredCodeOrTheSystemLanguage() {
        QFETCH(QVariant, stored);
        QFETCH(QString, system);
        QFETCH(QString, expected);
        _system = system;
        if (stored.isValid()) _prefs->setValue(QStringLiteral("app_locale"), stored);
        _locale->init();
        QCOMPARE(_locale->currentLocale(), expected);
        // No cache was seeded, so the strings must equal the whole built-in table.
        QCOMPARE(_locale->currentStrings(), FallbackStrings::forLocale(expected));
        // Choosing by system language is not a user's choice: nothing is written back.
        QCOMPARE(_prefs->value(QStringLiteral("app_locale")), stored);
    }

    // The overlay works key by key. The cache holds two keys: one replaces its built-in text, one
    // blanks it, and a key missing from the cache keeps the built-in text.
    void cachedServerStringsOverlayTheBuiltInTable() {
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        _prefs->setValue(QStringLiteral("translations_en"),
                         QStringLiteral(R"({"common.retry":"Try again","common.cancel":""})"));
        _locale->init();
        QCOMPARE(_locale->translate(retry), QStringLiteral("Try again"));
        // An empty server text hides the built-in one.
        QCOMPARE(_locale->translate(QStringLiteral("common.cancel"), QStringLiteral("Cancel")),
                 QString());
        QCOMPARE(_locale->translate(QStringLiteral("auth.login")), QStringLiteral("Login"));
    }

    void corruptCacheCountsAsNone_data() {
        QTest::addColumn<QString>("cache");
        QTest::newRow("not json") << "{oops";
        // This is valid JSON, but an array has no keys to look texts up by, so it is dropped
        // whole.
        QTest::newRow("array") << R"(["common.retry"])";
    }
    void corruptCacheCountsAsNone() {
        QFETCH(QString, cache);
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        _prefs->setValue(QStringLiteral("translations_en"), cache);
        _locale->init();
        QCOMPARE(_locale->translate(retry), QStringLiteral("Retry"));
        // Asks for the cache itself, since the built-in text above would also show if only this
        // key had been lost.
        QVERIFY(_locale->getCachedStrings(QStringLiteral("en")).isEmpty());
    }

    // Values that are not strings become text instead of being skipped.
    void cachedValuesAreReadAsTheServerSends_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray(R"("Retry")") << "Retry";
        QTest::newRow("integer") << QByteArray("1") << "1";
        // Must come out as plain digits; the default formatting of a double would give 1e+08.
        QTest::newRow("large integer") << QByteArray("100000000") << "100000000";
        QTest::newRow("real") << QByteArray("1.5") << "1.5";
        QTest::newRow("flag") << QByteArray("true") << "true";
        QTest::newRow("null") << QByteArray("null") << "null";
    }
    void cachedValuesAreReadAsTheServerSends() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        // The value is spliced in raw, which is why the text row brings its own quotes: the result
        // is {"a":"Retry"}.
        const QByteArray strings = R"({"a":)" + value + "}";
        _prefs->setValue(QStringLiteral("translations_en"), QString::fromUtf8(strings));
        QCOMPARE(_locale->getCachedStrings(QStringLiteral("en")).value(QStringLiteral("a")), text);
        // One rule for both ways the strings come: the same value reads the same from the server.
        const ApiReply reply{200, "application/json", strings};
        QCOMPARE(translationsOf(reply).value(QStringLiteral("a")), text);
    }

    void fetchForCurrentLanguageReplacesStringsAndCaches() {
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        _locale->init();
        QCOMPARE(_locale->translate(retry), QStringLiteral("Retry"));
        _server.strings[QStringLiteral("en")] = {{retry, QStringLiteral("Server retry")}};

        // The result is the merged table, not just the reply: the one key the server sent is
        // replaced and auth.login stays built-in.
        const StringMap merged = await(_locale->fetchAndCacheStrings(QStringLiteral("en")));
        QCOMPARE(merged.value(retry), QStringLiteral("Server retry"));
        QCOMPARE(merged.value(QStringLiteral("auth.login")), QStringLiteral("Login"));
        QCOMPARE(_locale->translate(retry), QStringLiteral("Server retry"));
        QCOMPARE(_locale->getCachedStrings(QStringLiteral("en")).value(retry),
                 QStringLiteral("Server retry"));
        const QString stamp = _prefs->value(QStringLiteral("translations_ts_en")).toString();
        // Six fractional digits and no zone suffix are required. Qt's ISO format with milliseconds
        // writes three digits and would fail here.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}$)"))
                     .match(stamp)
                     .hasMatch(),
                 qPrintable(stamp));
    }

    void fetchForAnotherLanguageLeavesCurrentStringsAlone() {
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        _locale->init();
        _server.strings[QStringLiteral("de")] = {{retry, QStringLiteral("Nochmal")}};
        const StringMap merged = await(_locale->fetchAndCacheStrings(QStringLiteral("de")));
        QCOMPARE(merged.value(retry), QStringLiteral("Nochmal"));
        QCOMPARE(_locale->currentLocale(), QStringLiteral("en"));
        QCOMPARE(_locale->translate(retry), QStringLiteral("Retry"));
        // The reply is still cached under its own language, ready for a later switch.
        QVERIFY(_prefs->values().contains(QStringLiteral("translations_de")));
    }

    void unreachableServerKeepsAndReturnsCurrentStrings() {
        _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
        _locale->init();
        // Switched while the server is reachable, so the fetch below is for the current language
        // and its failure is the only thing tested.
        await(_locale->setLocale(QStringLiteral("de")));
        _server.reachable = false;
        const StringMap returned = await(_locale->fetchAndCacheStrings(QStringLiteral("de")));
        QCOMPARE(_locale->currentLocale(), QStringLiteral("de"));
        // The fetcher's exception must not escape; the caller gets the strings already in use.
        QCOMPARE(returned, FallbackStrings::forLocale(QStringLiteral("de")));
        QCOMPARE(_locale->currentStrings(), returned);
        // A failed fetch writes no cache entry, so built-in texts are never stored as if the
        // server had sent them.
        QVERIFY(!_prefs->values().contains(QStringLiteral("translations_de")));
    }

    // An unsupported code is ignored without being stored. A supported one is stored and takes
    // effect at once from the built-in table, with no request to the server.
    void setLocale() {
        _locale->init();
        await(_locale->setLocale(QStringLiteral("xx")));
        QVERIFY(!_prefs->values().contains(QStringLiteral("app_locale")));
        await(_locale->setLocale(QStringLiteral("fr")));
        QCOMPARE(_locale->currentLocale(), QStringLiteral("fr"));
        QCOMPARE(_prefs->value(QStringLiteral("app_locale")).toString(), QStringLiteral("fr"));
        QCOMPARE(_locale->translate(retry), QStringLiteral("Réessayer"));
        QVERIFY(_server.asked.isEmpty());
    }

    // The order is known text, then the caller's text, then the key itself, so something readable
    // is shown even for a key nobody defined.
    void translateFallsBackToGivenTextThenKey() {
        _locale->init();
        QCOMPARE(_locale->translate(QStringLiteral("no.such_key"), QStringLiteral("Shown")),
                 QStringLiteral("Shown"));
        QCOMPARE(_locale->translate(QStringLiteral("no.such_key")), QStringLiteral("no.such_key"));
    }

    void unknownCodeGetsTheSpanishTable() {
        // Compares addresses: both codes must give the very same table object, not an equal copy.
        QCOMPARE(&FallbackStrings::forLocale(QStringLiteral("ja")),
                 &FallbackStrings::forLocale(QStringLiteral("es")));
        QCOMPARE(FallbackStrings::forLocale(QStringLiteral("es")).value(retry),
                 QStringLiteral("Reintentar"));
    }
};

QTEST_GUILESS_MAIN(TestLocaleManager)
#include "tst_locale_manager.moc"
