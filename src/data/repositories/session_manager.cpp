/*
 * Keeps the sign-in and the client's settings over two backends: the credential store for the
 * token, the preferences for the other values. In memory it tracks the session's user and whether
 * that session is kept. beginSession() starts one that is not kept, and saveSession() makes it
 * kept once the token is written, so calling them the other way round would lose the kept mark.
 * resumeStoredSession() rebuilds the state from the stored user name. Both clearing methods end
 * the session in memory before they wait for the credential store.
 */
#include "data/repositories/session_manager.h"

#include "data/repositories/legacy_token.h"
#include "data/repositories/saved_views.h"

#include <QByteArray>
#include <QTimer>

#include <algorithm>

namespace orvo {
namespace {

const QString kServerUrl = QStringLiteral("server_url");
const QString kAuthToken = QStringLiteral("auth_token");
// Whether the credential store holds a token, as last seen (absent: not known). Asking the store
// loads its library and opens a session with its service before the first window can show, so a
// start that knows the answer is "no" skips the question. The token itself never comes here.
const QString kTokenInStore = QStringLiteral("auth_token_in_store");
const QString kUsername = QStringLiteral("username");
const QString kLocale = QStringLiteral("app_locale");
const QString kDecimalPlaces = QStringLiteral("money_decimal_places");
const QString kPendingUid = QStringLiteral("pending_deposit_uid");
const QString kPendingJson = QStringLiteral("pending_deposit_json");

std::unique_ptr<SessionManager> &globalInstance() {
    static std::unique_ptr<SessionManager> instance;
    return instance;
}

// Reads integers and numeric text, so 3 and "3" both give 3; "abc", an absent value or another
// type such as a double gives none.
std::optional<int> storedInteger(const QVariant &value) {
    bool ok = false;
    int result = 0;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        result = value.toInt(&ok);
    else if (value.typeId() == QMetaType::QString)
        result = value.toString().toInt(&ok); // text-based settings formats give back text
    return ok ? std::optional(result) : std::nullopt;
}

} // namespace

SessionManager &SessionManager::instance() {
    auto &instance = globalInstance();
    // Without preferences given, _store() opens the real settings at their first use, so creating
    // the manager does not touch them.
    if (!instance)
        instance = std::make_unique<SessionManager>(
            nullptr, makeKeychainSecureStore(QStringLiteral("Orvo Client")));
    return *instance;
}

void SessionManager::installStores(std::unique_ptr<PreferencesStore> preferences,
                                   std::unique_ptr<SecureStore> secure) {
    auto &instance = globalInstance();
    if (!instance) {
        instance = std::make_unique<SessionManager>(std::move(preferences), std::move(secure));
        return;
    }
    // The same object with new backends: others (the language manager) keep references to it.
    instance->_preferences = std::move(preferences);
    if (instance->_preferences)
        instance->_preferences->setWriteFailureHandler(instance->_onPreferencesFailure);
    instance->_preferencesFailure.reset();
    instance->_secure = std::move(secure);
    instance->endSession();
    instance->_decimalPlaces = 2;
    instance->_decimalPlacesLoaded = false;
    // A load of the decimal places still queued from the old backend carries the earlier number
    // and gives up when it runs.
    ++instance->_decimalPlacesGeneration;
}

SessionManager::SessionManager(std::unique_ptr<PreferencesStore> preferences,
                               std::unique_ptr<SecureStore> secure)
    : _preferences(std::move(preferences))
    , _onPreferencesFailure([this](const QString &reason) {
        // Kept as well as emitted, because a signal sent before anything is connected to it is
        // lost.
        _preferencesFailure = reason;
        Q_EMIT preferencesNotSaved(reason);
    })
    , _secure(std::move(secure)) {
    if (_preferences) _preferences->setWriteFailureHandler(_onPreferencesFailure);
}

PreferencesStore &SessionManager::_store() const {
    if (!_preferences) {
        _preferences = makeSettingsPreferencesStore();
        _preferences->setWriteFailureHandler(_onPreferencesFailure);
    }
    return *_preferences;
}

PreferencesStore &SessionManager::preferences() {
    return _store();
}

std::optional<QString> SessionManager::_text(const QString &key) const {
    const QVariant value = _store().value(key);
    if (!value.isValid() || value.isNull()) return std::nullopt;
    return value.toString();
}

void SessionManager::saveServerUrl(const QString &url) {
    QString trimmed = url.trimmed();
    // Spaces go first, so a slash hidden behind them is found too: "host/ " becomes "host". Only
    // one slash is cut.
    if (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    preferences().setValue(kServerUrl, trimmed);
}

std::optional<QString> SessionManager::getServerUrl() const {
    return _text(kServerUrl);
}

QCoro::Task<> SessionManager::saveSession(QString token, QString username) {
    // The token is written first: if the credential store throws, the flag, the user name and the
    // session state all stay as they were.
    co_await _secure->write(kAuthToken, token);
    preferences().setValue(kTokenInStore, true);
    preferences().setValue(kUsername, username);
    _sessionUser = username;
    _sessionKept = true;
    // Frees the store sessionMemory() handed out, so a reference to it must not be held across
    // this call; endSession() does the same.
    _sessionMemory.reset();
}

void SessionManager::beginSession(const QString &username) {
    // Another user's views must not outlast the change of user. The same user signing in again
    // keeps them, and with no stored name nothing is erased.
    if (const auto stored = getUsername(); stored && *stored != username) eraseSavedViews();
    endSession();
    _sessionUser = username;
}

void SessionManager::resumeStoredSession() {
    endSession();
    _sessionUser = getUsername();
    _sessionKept = _sessionUser.has_value();
}

void SessionManager::endSession() {
    _sessionUser.reset();
    _sessionKept = false;
    _sessionMemory.reset();
}

PreferencesStore &SessionManager::sessionMemory() {
    // A kept session's values go to the real preferences; otherwise they live in a memory store
    // that vanishes with the session.
    if (_sessionKept) return preferences();
    if (!_sessionMemory) _sessionMemory = std::make_unique<MemoryPreferencesStore>();
    return *_sessionMemory;
}

QCoro::Task<std::optional<QString>> SessionManager::getToken() {
    const QVariant inStore = preferences().value(kTokenInStore);
    // An older token may still sit in the preferences. It is looked up before the shortcut below,
    // since a flag saying "no" must not hide it.
    const auto legacy = _text(kAuthToken);
    // Text-based settings formats give the flag back as text.
    if (inStore.isValid() && !inStore.toBool() && !legacy) co_return std::nullopt;
    try {
        if (auto stored = co_await _secure->read(kAuthToken)) {
            preferences().setValue(kTokenInStore, true);
            co_return stored;
        }
        std::optional<QString> token = legacy ? decodeLegacyToken(*legacy) : std::nullopt;
        if (token) {
            // Written before the old copy is removed: if the write throws, the old copy is still
            // there for the next attempt.
            co_await _secure->write(kAuthToken, *token);
            preferences().remove(kAuthToken);
        }
        // Records the answer, so after a "no" the next start can skip the credential store. An old
        // entry that does not decode stays in the preferences and makes the store be asked again.
        preferences().setValue(kTokenInStore, token.has_value());
        co_return token;
    } catch (const SecureStoreError &) {
        // The flag is left alone: a store that could not be used has not shown whether it holds a
        // token, so a later call asks again.
        co_return std::nullopt;
    }
}

bool SessionManager::tokenWasStored() const {
    return _store().value(kTokenInStore).toBool();
}

std::optional<QString> SessionManager::getUsername() const {
    return _text(kUsername);
}

QCoro::Task<> SessionManager::_deleteToken() {
    try {
        co_await _secure->remove(kAuthToken);
    } catch (const SecureStoreError &) {
        // Signing out must go on even when the credential store is gone.
    }
    // Runs after a refused removal too. With the old copy gone and the flag false, getToken()
    // answers none without asking the credential store.
    preferences().remove(kAuthToken);
    preferences().setValue(kTokenInStore, false);
}

// The saved views go with the session they were kept for: whatever clears the session (sign-out,
// an ended session, a change of server, erasure) clears them here. The session ends first: a
// view is saved only for a session's user, so a reply landing meanwhile leaves no file.
QCoro::Task<> SessionManager::clearSession() {
    endSession();
    co_await _deleteToken();
    preferences().remove(kUsername);
    eraseSavedViews();
}

QCoro::Task<> SessionManager::clearAll() {
    endSession();
    co_await _deleteToken();
    // This also drops the flag _deleteToken() has just set, so the next getToken() asks the
    // credential store again.
    preferences().clear();
    eraseSavedViews();
}

void SessionManager::saveLocale(const QString &code) {
    preferences().setValue(kLocale, code);
}

std::optional<QString> SessionManager::getLocale() const {
    return _text(kLocale);
}

void SessionManager::setDecimalPlaces(int places) {
    // Out-of-range requests are pulled to the nearest limit and stored that way: 7 becomes 4, 0
    // becomes 2.
    _decimalPlaces = std::clamp(places, 2, 4);
    _decimalPlacesLoaded = true;
    ++_decimalPlacesGeneration;
    preferences().setValue(kDecimalPlaces, _decimalPlaces);
}

int SessionManager::getDecimalPlaces() {
    if (!_decimalPlacesLoaded) {
        _decimalPlacesLoaded = true;
        // Deferred so that formatting never waits on storage; the first amounts show 2 places.
        const int generation = _decimalPlacesGeneration;
        QTimer::singleShot(0, this, [this, generation] { _loadDecimalPlaces(generation); });
    }
    return _decimalPlaces;
}

void SessionManager::_loadDecimalPlaces(int generation) {
    // A value set while the load was queued wins: a load queued at generation 0 finds 1 after
    // setDecimalPlaces() and leaves the new value alone.
    if (generation != _decimalPlacesGeneration) return;
    const auto stored = storedInteger(preferences().value(kDecimalPlaces));
    // Unlike a value being set, a stored one out of range is ignored, not clamped.
    if (stored && *stored >= 2 && *stored <= 4) _decimalPlaces = *stored;
}

void SessionManager::savePendingDeposit(const QString &requestUid, const JsonObject &record) {
    // The id has its own key, so getPendingDepositUid() can still answer when the record's text no
    // longer parses.
    preferences().setValue(kPendingUid, requestUid);
    preferences().setValue(kPendingJson, QString::fromUtf8(json::write(record)));
}

std::optional<JsonObject> SessionManager::getPendingDeposit() const {
    const auto uid = _text(kPendingUid);
    const auto text = _text(kPendingJson);
    if (!uid || !text) return std::nullopt;
    JsonValue stored;
    try {
        stored = json::parse(text->toUtf8());
    } catch (const MalformedReply &) {
        return std::nullopt;
    }
    if (!stored.isMap()) return std::nullopt;
    JsonObject record = stored.toMap();
    // The separately stored id replaces whatever id the record itself carried.
    record.insert(QStringLiteral("request_uid"), *uid);
    return record;
}

std::optional<QString> SessionManager::getPendingDepositUid() const {
    return _text(kPendingUid);
}

void SessionManager::clearPendingDeposit() {
    preferences().remove(kPendingUid);
    preferences().remove(kPendingJson);
}

} // namespace orvo
