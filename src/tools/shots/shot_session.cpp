/*
 * Runs a whole client session in one coroutine and saves a picture per target. takeShots()
 * installs the stores, applies the preferences, connects, signs in if a user is given, restores
 * the session and then opens a single window that visits the routes in order. These steps build on
 * each other through the SessionManager singleton, so their order matters. settle() decides when a
 * page is ready for its picture.
 */
#include "tools/shots/shot_session.h"

#include "app/orvo_app.h"
#include "app/startup.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"
#include "tools/shots/totp_code.h"
#include "widgets/skeleton.h"

#include <QCoroTimer>
#include <QDateTime>
#include <QTextStream>
#include <QTimer>

namespace orvo::shots {
namespace {

QTextStream &err() {
    // Static, so all messages share one stream; text still in its buffer is written at the latest
    // when the stream is destroyed at exit.
    static QTextStream stream(stderr);
    return stream;
}

QCoro::Task<> pause(int ms) {
    // The timer lives in the coroutine frame and so survives the wait. The event loop keeps
    // running meanwhile, which lets the page load and paint.
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(ms);
    co_await timer;
}

bool loading(const QWidget &window) {
    // Searches the whole widget tree. isVisible() is false when a parent is hidden, so skeletons
    // on pages out of view do not count.
    const auto skeletons = window.findChildren<Skeleton *>();
    return std::any_of(skeletons.begin(), skeletons.end(),
                       [](const Skeleton *skeleton) { return skeleton->isVisible(); });
}

// A page has settled when no loading placeholder has been visible for two looks in a row.
QCoro::Task<> settle(const QWidget &window) {
    int quiet = 0;
    // Waits for at most 100 looks of 150 ms, 15 seconds of pauses, and at best for two, 300 ms. A
    // visible skeleton sets the count back to zero. Running out of time is not an error: the
    // caller takes its picture anyway.
    for (int waited = 0; waited < 15000 && quiet < 2; waited += 150) {
        co_await pause(150);
        quiet = loading(window) ? 0 : quiet + 1;
    }
}

// Signs in as the given user, answering a second-factor request from the secret. Returns the
// reason it failed, or an empty text.
QCoro::Task<QString> signIn(const ShotOptions &options) {
    ApiService api;
    // Named, not temporary: GCC 12 frees temporary arguments of an awaited coroutine too early.
    LoginRequest credentials{*options.user, *options.password};
    LoginResponse reply = co_await api.login(std::move(credentials));
    if (reply.requires_2fa.value_or(false) && reply.temp_token) {
        if (!options.totpSecret)
            co_return QStringLiteral("the account asks for a second factor; give --totp-secret");
        const auto code = totpCode(*options.totpSecret, QDateTime::currentSecsSinceEpoch());
        if (!code) co_return QStringLiteral("--totp-secret is not valid Base32");
        TwoFactorVerifyRequest verification{*reply.temp_token, *code};
        reply = co_await api.verify2fa(std::move(verification));
    }
    // Covers both ways here: a plain login, and a second-factor request that came without a
    // temporary token and so skipped the block above.
    if (reply.token.isEmpty()) co_return QStringLiteral("the server issued no session token");
    co_await SessionManager::instance().saveSession(reply.token, reply.username);
    co_return QString();
}

} // namespace

// Gives the exit code: 0 when all pictures are saved, 2 for no connection, 3 for a failed sign-in,
// 4 for a file that cannot be written. The options are taken by value so that the coroutine owns
// them across its waits.
QCoro::Task<int> takeShots(ShotOptions options) {
    // A private, in-memory session: the tool never touches the user's settings or keyring.
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());
    PreferencesStore &preferences = SessionManager::instance().preferences();
    // The preferences go in before init() and before the window exists, so both start with them.
    // An option not given leaves its key unset.
    if (options.lang) preferences.setValue(QStringLiteral("app_locale"), *options.lang);
    if (options.theme) preferences.setValue(QStringLiteral("app_theme_mode"), *options.theme);
    if (options.accent) preferences.setValue(QStringLiteral("app_theme_accent"), *options.accent);
    LocaleManager::instance().init();

    const QString connectFailure = co_await connectServer(options.server);
    if (!connectFailure.isEmpty()) {
        err() << "orvo-shots: cannot reach " << options.server << ": " << connectFailure << '\n';
        co_return 2;
    }
    if (options.user) {
        QString failure;
        // Exceptions become a reason text here, so a failed sign-in ends with code 3 instead of
        // reaching the handler in the tool's main().
        try {
            failure = co_await signIn(options);
        } catch (const ApiException &error) {
            failure = error.message;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
        if (!failure.isEmpty()) {
            err() << "orvo-shots: sign-in as " << *options.user << " failed: " << failure << '\n';
            co_return 3;
        }
    }
    // Runs with or without a user, after signIn() has saved its token and before the window is
    // built.
    co_await restoreSession();

    OrvoApp window;
    window.resize(options.size);
    window.show();
    co_await settle(window);
    for (const ShotTarget &target : options.targets) {
        // The same window serves all targets, so state left by one route is still there for the
        // next.
        window.state().router().go(target.route);
        co_await settle(window);
        if (!window.grab().save(target.out)) {
            err() << "orvo-shots: cannot write " << target.out << '\n';
            // Stops at the first file that fails; pictures saved before it stay on disk.
            co_return 4;
        }
    }
    co_return 0;
}

} // namespace orvo::shots
