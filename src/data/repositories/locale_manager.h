#pragma once

#include "l10n/fallback_strings.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvo {

class SessionManager;

// The current interface language and its strings: the built-in table overlaid with the strings the
// connected server publishes, which are cached so the client keeps the server's wording offline.
class LocaleManager {
public:
    // Asks the server for one language's strings; throws on any failure.
    using StringsFetcher = std::function<QCoro::Task<StringMap>(QString code)>;

    // The operating system's locale name, such as "pt_BR".
    using SystemLocale = std::function<QString()>;

    static LocaleManager &instance();

    // Without a system locale given, the one the process runs in.
    LocaleManager(SessionManager &session, StringsFetcher fetcher, SystemLocale systemLocale = {});

    void init();
    // The system language, with deprecated codes replaced, when it is one of the eleven; else "es".
    static QString detectDeviceLocale();
    static QString detectDeviceLocale(const QString &systemLocaleName);

    QCoro::Task<> setLocale(QString code);
    // Never throws: on any failure nothing changes and the current strings are returned.
    QCoro::Task<StringMap> fetchAndCacheStrings(QString code);
    StringMap getCachedStrings(const QString &code) const;
    QString translate(const QString &key, const std::optional<QString> &fallback = {}) const;

    QString currentLocale() const { return _current; }
    const StringMap &currentStrings() const { return _strings; }

private:
    void _applyBuiltInAndCache(const QString &code);

    SessionManager &_session;
    StringsFetcher _fetcher;
    SystemLocale _systemLocale;
    QString _current = QStringLiteral("es");
    StringMap _strings;
};

} // namespace orvo
