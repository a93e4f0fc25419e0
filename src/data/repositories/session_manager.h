#pragma once

#include "data/models/json_value.h"
#include "data/repositories/preferences_store.h"
#include "data/repositories/secure_store.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace orvo {

// Everything that must survive a restart apart from appearance settings and cached translations.
// Preferences are synchronous (they are local and cheap); the token lives in the credential store,
// whose calls are asynchronous.
class SessionManager : public QObject {
    Q_OBJECT

public:
    static SessionManager &instance();

    // Replaces the backends of the process-wide instance (tests use in-memory ones), keeping the
    // instance itself so references to it stay valid. Runs before anything reads the session, or
    // between test cases.
    static void installStores(std::unique_ptr<PreferencesStore> preferences,
                              std::unique_ptr<SecureStore> secure);

    SessionManager(std::unique_ptr<PreferencesStore> preferences,
                   std::unique_ptr<SecureStore> secure);

    void saveServerUrl(const QString &url);
    std::optional<QString> getServerUrl() const;

    // Throws SecureStoreError when the credential store refuses the token; the token is then not
    // kept anywhere, never in plain text. Once stored, the session of `username` is a kept one.
    QCoro::Task<> saveSession(QString token, QString username);

    // The session of this process belongs to one user, whether it is kept or not, and what is
    // remembered for it (saved views, the order watch's memory) is that user's alone: never the
    // stored name's, which a start without a token leaves behind for whoever signs in next.
    //
    // A sign-in as `username` (the name the server answered with), not kept until saveSession
    // succeeds. Signing in as another user than the stored one erases the stored user's saved
    // views first, before any screen can show them.
    void beginSession(const QString &username);
    // A start that found the stored session: the stored user's, and kept.
    void resumeStoredSession();
    // Signed out, or the stored session did not turn up: no user, and the memory of a session
    // that was not kept is gone.
    void endSession();
    const std::optional<QString> &sessionUser() const { return _sessionUser; }
    // Only a kept session leaves anything on disk.
    bool sessionKept() const { return _sessionKept; }
    // Where the session's own memory lives: the preferences for a kept session, the process's
    // memory for one that ends with it.
    PreferencesStore &sessionMemory();
    QCoro::Task<std::optional<QString>> getToken();
    // Whether the credential store held a token when it was last asked or written; only what the
    // preferences remember, so the answer is at hand before the store is opened.
    bool tokenWasStored() const;
    std::optional<QString> getUsername() const;
    QCoro::Task<> clearSession();
    QCoro::Task<> clearAll();

    void saveLocale(const QString &code);
    std::optional<QString> getLocale() const;

    void setDecimalPlaces(int places);
    int getDecimalPlaces();

    void savePendingDeposit(const QString &requestUid, const JsonObject &record);
    std::optional<JsonObject> getPendingDeposit() const;
    std::optional<QString> getPendingDepositUid() const;
    void clearPendingDeposit();

    // The preferences store itself, for the other owners of stored keys (language cache, theme).
    PreferencesStore &preferences();

    // Why the preferences store could not keep a value, once it has failed; nothing else changes
    // when it fails, and every value set stays readable until the process ends.
    const std::optional<QString> &preferencesFailure() const { return _preferencesFailure; }

Q_SIGNALS:
    // The first failure of the preferences store to keep a value.
    void preferencesNotSaved(const QString &reason);

private:
    QCoro::Task<> _deleteToken();
    PreferencesStore &_store() const;
    std::optional<QString> _text(const QString &key) const;
    void _loadDecimalPlaces(int generation);

    // Opened on first need: a client that never reads a preference never touches the disk.
    mutable std::unique_ptr<PreferencesStore> _preferences;
    // Given to every preferences store this manager uses, also one opened from a const reader.
    PreferencesStore::WriteFailureHandler _onPreferencesFailure;
    std::optional<QString> _preferencesFailure;
    std::unique_ptr<SecureStore> _secure;
    std::optional<QString> _sessionUser;
    bool _sessionKept = false;
    std::unique_ptr<PreferencesStore> _sessionMemory;
    int _decimalPlaces = 2;
    bool _decimalPlacesLoaded = false;
    // Bumped by every setDecimalPlaces so a deferred load never overwrites a newer server value.
    int _decimalPlacesGeneration = 0;
};

} // namespace orvo
