#include "app/startup.h"

#include "app/after_first_frame.h"
#include "app/orvo_app.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/api/api_service.h"
#include "data/api/connection_test.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/saved_views.h"
#include "data/repositories/session_manager.h"
#include "platform/font_loader.h"
#include "utils/guarded_task.h"
#include "widgets/notice.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace orvo {

QCoro::Task<> restoreSession() {
    SessionManager &session = SessionManager::instance();
    const auto url = session.getServerUrl();
    // A token means nothing without the server that issued it, so a first start does not open
    // the credential store at all.
    if (!url || url->isEmpty()) co_return;
    const auto token = co_await session.getToken();
    ApiClient::instance().setBaseUrl(*url);
    if (!token || token->isEmpty()) co_return;
    ApiClient::instance().setToken(*token);
    session.resumeStoredSession();
}

bool holdSavedSession() {
    SessionManager &session = SessionManager::instance();
    const auto url = session.getServerUrl();
    if (!url || url->isEmpty() || !session.tokenWasStored()) return false;
    // Views are saved only for a session the user chose to keep, under its user name.
    session.resumeStoredSession();
    if (!readSavedView(SavedViewId::Profile)) {
        session.endSession();
        return false;
    }
    ApiClient::instance().setBaseUrl(*url);
    ApiClient::instance().holdForToken();
    return true;
}

namespace {

QCoro::Task<> settleHeldToken() {
    const auto token = co_await SessionManager::instance().getToken();
    ApiClient &client = ApiClient::instance();
    // A sign-out, a sign-in after it, or the end of the wait has settled it already.
    if (!client.awaitsToken()) co_return;
    if (token && !token->isEmpty())
        client.setToken(*token);
    else
        client.clearToken();
}

} // namespace

QCoro::Task<HeldSession> confirmHeldSession(std::chrono::milliseconds wait) {
    ApiClient &client = ApiClient::instance();
    // Shared with the timer, which may fire after this wait is over: it then does nothing.
    struct Wait {
        bool over = false;
        bool silent = false;
    };
    const auto state = std::make_shared<Wait>();
    QTimer::singleShot(wait, &client, [&client, state] {
        if (state->over || !client.awaitsToken()) return;
        state->silent = true;
        client.clearToken();
    });
    runDetached(settleHeldToken());
    if (client.awaitsToken()) co_await qCoro(&client, &ApiClient::tokenSettled);
    state->over = true;
    if (client.hasToken()) co_return HeldSession::Confirmed;
    SessionManager::instance().endSession();
    co_return state->silent ? HeldSession::StoreSilent : HeldSession::NoToken;
}

QCoro::Task<QString> connectServer(QString address) {
    SessionManager &session = SessionManager::instance();
    LocaleManager &locale = LocaleManager::instance();
    const std::optional<QString> previous = session.getServerUrl();
    ApiService api;
    const ConnectionResult result =
        co_await testConnection(&ApiClient::instance(), &api, address,
                                [&locale](const QString &key, const QString &fallback) {
                                    return locale.translate(key, fallback);
                                });
    if (!result.ok) co_return result.error;
    // A session belongs to the server that issued it; it is never presented to another one.
    if (session.getServerUrl() != previous) co_await session.clearSession();
    co_await locale.fetchAndCacheStrings(locale.currentLocale());
    co_return QString();
}

Startup::Startup() = default;

Startup::~Startup() = default;

QCoro::Task<> Startup::run(std::optional<QString> server) {
    LocaleManager::instance().init();
    installSnapshotStore(std::make_unique<SnapshotStore>(defaultSnapshotDirectory()));
    if (server) {
        const QString failure = co_await connectServer(*server);
        if (!failure.isEmpty()) {
            QTextStream(stderr) << "orvo-client: cannot connect to " << *server << ": " << failure
                                << '\n';
            QCoreApplication::exit(2);
            co_return;
        }
    }
    if (holdSavedSession()) {
        loadEmbeddedFonts();
        afterFirstFrame([this] { runDetached(_confirmHeldSession()); });
    } else {
        // The credential store answers over D-Bus once the event loop has sent the question; the
        // fonts are registered while the answer travels.
        QCoro::Task<> session = restoreSession();
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        loadEmbeddedFonts();
        co_await std::move(session);
    }
    _window = std::make_unique<OrvoApp>();
    _window->present();
}

QCoro::Task<> Startup::_confirmHeldSession() {
    const HeldSession held = co_await confirmHeldSession();
    if (held == HeldSession::Confirmed || !_window) co_return;
    // As a start that finds no token: the saved views stay, and the user signs in again.
    OrvoAppState &state = _window->state();
    Router &router = state.router();
    if (router.location() != QLatin1String("/login")) router.go(QStringLiteral("/login"));
    if (held == HeldSession::StoreSilent)
        Notice::show(_window.get(),
                     state.t(QStringLiteral("snapshot.keyring_silent"),
                             QStringLiteral("The system keyring did not answer. Sign in again.")));
}

} // namespace orvo
