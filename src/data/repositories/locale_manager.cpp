/*
 * Chooses the interface language and keeps the table of strings that translate looks keys up in.
 * The table is built in layers: the built-in strings lie at the bottom, and the server's strings,
 * cached or freshly fetched, replace them key by key. init or setLocale selects the language and
 * fills the table without the network; fetchAndCacheStrings then asks the server, renews the cache
 * in the session's preferences and updates the table if that language is still current. Until a
 * language has been selected, the table has nothing from these layers.
 */
#include "data/repositories/locale_manager.h"

#include "data/api/api_service.h"
#include "data/models/json_value.h"
#include "data/repositories/session_manager.h"
#include "l10n/supported_locales.h"

#include <QDateTime>
#include <QLocale>

namespace orvo {
namespace {

// Each language has its own entry, so switching back finds the earlier strings: "es" is kept under
// "translations_es".
QString cacheKey(const QString &code) {
    return QStringLiteral("translations_") + code;
}
QString cacheTimeKey(const QString &code) {
    return QStringLiteral("translations_ts_") + code;
}

// Deprecated language subtags and their preferred values from the IANA language subtag registry.
QString preferredLanguageCode(const QString &code) {
    // The keys are lower case and the lookup is exact, so the caller must lower the code first.
    static const QHash<QString, QString> replacements = {
        {QStringLiteral("in"), QStringLiteral("id")},
        {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")},
        {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")},
        {QStringLiteral("aam"), QStringLiteral("aas")},
        {QStringLiteral("adp"), QStringLiteral("dz")},
        {QStringLiteral("aue"), QStringLiteral("ktz")},
        {QStringLiteral("ayx"), QStringLiteral("nun")},
        {QStringLiteral("bgm"), QStringLiteral("bcg")},
        {QStringLiteral("bjd"), QStringLiteral("drl")},
        {QStringLiteral("ccq"), QStringLiteral("rki")},
        {QStringLiteral("cjr"), QStringLiteral("mom")},
        {QStringLiteral("cka"), QStringLiteral("cmr")},
        {QStringLiteral("cmk"), QStringLiteral("xch")},
        {QStringLiteral("coy"), QStringLiteral("pij")},
        {QStringLiteral("cqu"), QStringLiteral("quh")},
        {QStringLiteral("drh"), QStringLiteral("khk")},
        {QStringLiteral("drw"), QStringLiteral("prs")},
        {QStringLiteral("gav"), QStringLiteral("dev")},
        {QStringLiteral("gfx"), QStringLiteral("vaj")},
        {QStringLiteral("ggn"), QStringLiteral("gvr")},
        {QStringLiteral("gti"), QStringLiteral("nyc")},
        {QStringLiteral("guv"), QStringLiteral("duz")},
        {QStringLiteral("hrr"), QStringLiteral("jal")},
        {QStringLiteral("ibi"), QStringLiteral("opa")},
        {QStringLiteral("ilw"), QStringLiteral("gal")},
        {QStringLiteral("jeg"), QStringLiteral("oyb")},
        {QStringLiteral("kgc"), QStringLiteral("tdf")},
        {QStringLiteral("kgh"), QStringLiteral("kml")},
        {QStringLiteral("koj"), QStringLiteral("kwv")},
        {QStringLiteral("krm"), QStringLiteral("bmf")},
        {QStringLiteral("ktr"), QStringLiteral("dtp")},
        {QStringLiteral("kvs"), QStringLiteral("gdj")},
        {QStringLiteral("kwq"), QStringLiteral("yam")},
        {QStringLiteral("kxe"), QStringLiteral("tvd")},
        {QStringLiteral("kzj"), QStringLiteral("dtp")},
        {QStringLiteral("kzt"), QStringLiteral("dtp")},
        {QStringLiteral("lii"), QStringLiteral("raq")},
        {QStringLiteral("lmm"), QStringLiteral("rmx")},
        {QStringLiteral("meg"), QStringLiteral("cir")},
        {QStringLiteral("mst"), QStringLiteral("mry")},
        {QStringLiteral("mwj"), QStringLiteral("vaj")},
        {QStringLiteral("myt"), QStringLiteral("mry")},
        {QStringLiteral("nad"), QStringLiteral("xny")},
        {QStringLiteral("ncp"), QStringLiteral("kdz")},
        {QStringLiteral("nnx"), QStringLiteral("ngv")},
        {QStringLiteral("nts"), QStringLiteral("pij")},
        {QStringLiteral("oun"), QStringLiteral("vaj")},
        {QStringLiteral("pcr"), QStringLiteral("adx")},
        {QStringLiteral("pmc"), QStringLiteral("huw")},
        {QStringLiteral("pmu"), QStringLiteral("phr")},
        {QStringLiteral("ppa"), QStringLiteral("bfy")},
        {QStringLiteral("ppr"), QStringLiteral("lcq")},
        {QStringLiteral("pry"), QStringLiteral("prt")},
        {QStringLiteral("puz"), QStringLiteral("pub")},
        {QStringLiteral("sca"), QStringLiteral("hle")},
        {QStringLiteral("skk"), QStringLiteral("oyb")},
        {QStringLiteral("tdu"), QStringLiteral("dtp")},
        {QStringLiteral("thc"), QStringLiteral("tpo")},
        {QStringLiteral("thx"), QStringLiteral("oyb")},
        {QStringLiteral("tie"), QStringLiteral("ras")},
        {QStringLiteral("tkk"), QStringLiteral("twm")},
        {QStringLiteral("tlw"), QStringLiteral("weo")},
        {QStringLiteral("tmp"), QStringLiteral("tyj")},
        {QStringLiteral("tne"), QStringLiteral("kak")},
        {QStringLiteral("tnf"), QStringLiteral("prs")},
        {QStringLiteral("tsf"), QStringLiteral("taj")},
        {QStringLiteral("uok"), QStringLiteral("ema")},
        {QStringLiteral("xba"), QStringLiteral("cax")},
        {QStringLiteral("xia"), QStringLiteral("acn")},
        {QStringLiteral("xkh"), QStringLiteral("waw")},
        {QStringLiteral("xsj"), QStringLiteral("suj")},
        {QStringLiteral("ybd"), QStringLiteral("rki")},
        {QStringLiteral("yma"), QStringLiteral("lrr")},
        {QStringLiteral("ymt"), QStringLiteral("mtm")},
        {QStringLiteral("yos"), QStringLiteral("zom")},
        {QStringLiteral("yuu"), QStringLiteral("yug")},
    };
    // A code that isn't in the table comes back unchanged. One lookup is enough, because no
    // replacement is itself a key of the table.
    return replacements.value(code, code);
}

// On a shared key top wins, and keys found only in base survive: {a: 1, b: 2} under {b: 3} gives
// {a: 1, b: 3}. base is taken by value, so the caller's map stays as it was.
StringMap overlay(StringMap base, const StringMap &top) {
    for (auto it = top.cbegin(); it != top.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// Local time without a zone, to the microsecond, as earlier versions wrote it.
QString cacheTimestamp() {
    // Qt's zzz stops at milliseconds, so three zeros fill up the six digits: 45.123 seconds is
    // written as 45.123000.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
           QStringLiteral("000");
}

} // namespace

// The order of the two statics matters: api is constructed before manager and therefore destroyed
// after it, so the fetcher can use it for as long as the manager exists. The lambda needs no
// capture, as api is static.
LocaleManager &LocaleManager::instance() {
    static ApiService api;
    static LocaleManager manager(SessionManager::instance(),
                                 [](QString code) { return api.getTranslations(std::move(code)); });
    return manager;
}

// An empty systemLocale is replaced by Qt's own system locale, so init can call _systemLocale
// without checking it.
LocaleManager::LocaleManager(SessionManager &session, StringsFetcher fetcher,
                             SystemLocale systemLocale)
    : _session(session)
    , _fetcher(std::move(fetcher))
    , _systemLocale(systemLocale ? std::move(systemLocale)
                                 : [] { return QLocale::system().name(); }) {}

// A saved language that isn't supported is treated like none at all, and the device's language is
// used. That detected choice isn't saved here, so a later start without a saved language detects
// it again.
void LocaleManager::init() {
    auto code = _session.getLocale();
    if (!code || !SupportedLocales::contains(*code)) code = detectDeviceLocale(_systemLocale());
    _applyBuiltInAndCache(*code);
}

// Asks Qt directly and doesn't go through the _systemLocale function given to the constructor.
QString LocaleManager::detectDeviceLocale() {
    return detectDeviceLocale(QLocale::system().name());
}

QString LocaleManager::detectDeviceLocale(const QString &systemLocaleName) {
    // "pt_BR", "pt-BR" and "pt_BR.UTF-8" all name the language "pt".
    QString language = systemLocaleName.section(QLatin1Char('_'), 0, 0)
                           .section(QLatin1Char('-'), 0, 0)
                           .section(QLatin1Char('.'), 0, 0)
                           .toLower();
    // Comes after the lower-casing, which the table needs, and before the support check, which
    // must see the current code: "iw_IL" is cut to "iw" and becomes "he", and that is what is
    // looked up. An unsupported result ends as "es".
    language = preferredLanguageCode(language);
    return SupportedLocales::contains(language) ? language : QStringLiteral("es");
}

// An unsupported code is ignored without an error: it is neither saved nor applied, and the
// current language stays. Nothing is fetched here; new strings from the server need a call to
// fetchAndCacheStrings.
QCoro::Task<> LocaleManager::setLocale(QString code) {
    if (!SupportedLocales::contains(code)) co_return;
    _session.saveLocale(code);
    _applyBuiltInAndCache(code);
}

// Rebuilds the whole table instead of adding to it, so no string of the previous language is left
// behind. Without a cache the built-in strings stand alone.
void LocaleManager::_applyBuiltInAndCache(const QString &code) {
    _current = code;
    _strings = overlay(FallbackStrings::forLocale(code), getCachedStrings(code));
}

// If the fetch throws, the caller gets the strings in use at that moment, and the cache and its
// time stay untouched. On success the cached set is replaced as a whole, so a key the server has
// dropped disappears from it too.
QCoro::Task<StringMap> LocaleManager::fetchAndCacheStrings(QString code) {
    StringMap fetched;
    try {
        fetched = co_await _fetcher(code);
    } catch (...) {
        // A copy: QCoro's co_return of a non-const lvalue moves from it, which would empty them.
        co_return StringMap(_strings);
    }
    JsonObject cached;
    for (auto it = fetched.cbegin(); it != fetched.cend(); ++it)
        cached.insert(it.key(), it.value());
    auto &preferences = _session.preferences();
    preferences.setValue(cacheKey(code), QString::fromUtf8(json::write(cached)));
    preferences.setValue(cacheTimeKey(code), cacheTimestamp());

    StringMap merged = overlay(FallbackStrings::forLocale(code), fetched);
    // The language may have changed while the fetch was suspended. If "es" was asked for and the
    // user has since moved to "pt", the "es" strings are still cached and returned, but the table
    // in use stays "pt".
    if (code == _current) _strings = merged;
    co_return merged;
}

// No entry, broken JSON and JSON that isn't an object all give an empty map, which the overlay
// turns into the plain built-in strings.
StringMap LocaleManager::getCachedStrings(const QString &code) const {
    const QVariant stored = _session.preferences().value(cacheKey(code));
    if (!stored.isValid()) return {};
    JsonValue document;
    try {
        document = json::parse(stored.toString().toUtf8());
    } catch (const MalformedReply &) {
        // An unreadable cache must not stop the language from being applied; the next successful
        // fetch overwrites it.
        return {};
    }
    if (!document.isMap()) return {};
    // Read by the rule the server's strings are read by, so a cached value reads as it arrived.
    StringMap strings;
    const JsonObject object = document.toMap();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        strings.insert(it.key().toString(), json::textOf(it.value()));
    return strings;
}

// The fallback is for a missing key only: a key whose text is empty gives the empty text. With
// neither a text nor a fallback the key itself is shown.
QString LocaleManager::translate(const QString &key, const std::optional<QString> &fallback) const {
    const auto it = _strings.constFind(key);
    if (it != _strings.cend()) return *it;
    return fallback ? *fallback : key;
}

} // namespace orvo
