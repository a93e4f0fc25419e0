/*
 * Runs the real client inside the test process against the simulated panel. start() brings the sim
 * up, installStores() gives the client empty memory stores, and launch() restores whatever session
 * those stores hold before it builds the window, so a session has to be stored between the two.
 * router(), location() and page() go through the window and need a launch() with no close() after
 * it.
 */
#include "e2e_app.h"

#include "coro_wait.h"
#include "ui_fixture.h"

#include "app/startup.h"
#include "context/orvo_app_state.h"
#include "context/router.h"
#include "data/api/api_client.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"

#include <QCoreApplication>
#include <QEvent>

namespace orvo::test {

E2eApp::~E2eApp() {
    close();
}

bool E2eApp::start(QString &error, const QStringList &simArguments) {
    prepareWidgetTests();
    return _sim.start(_dir.filePath(QStringLiteral("sim.db")), true, error, simArguments);
}

void E2eApp::installStores() {
    auto prefs = std::make_unique<MemoryPreferencesStore>();
    // Taken before the move, because SessionManager owns the store afterwards.
    _prefs = prefs.get();
    _prefs->setValue(QStringLiteral("app_locale"), QStringLiteral("en"));
    SessionManager::installStores(std::move(prefs), std::make_unique<MemorySecureStore>());
    ApiClient::instance().clearBaseUrl();
    ApiClient::instance().clearToken();
}

QString E2eApp::freshDemoToken() {
    installStores();
    _sim.control(QStringLiteral("/reset"));
    return _sim.signIn(QStringLiteral("demo"), QStringLiteral("demo1234"));
}

void E2eApp::storeSession(const QString &token, const QString &username) {
    SessionManager::instance().saveServerUrl(_sim.baseUrl());
    test::await(SessionManager::instance().saveSession(token, username));
}

QString E2eApp::rememberSession(const QString &username, const QString &password) {
    const QString token = _sim.signIn(username, password);
    if (!token.isEmpty()) storeSession(token, username);
    return token;
}

void E2eApp::launch(QSize size) {
    _size = size;
    LocaleManager::instance().init();
    test::await(restoreSession());
    _app = std::make_unique<OrvoApp>();
    _app->resize(_size);
    _app->show();
}

void E2eApp::restart() {
    close();
    // These singletons outlive the window. With address and token cleared, launch() has to get
    // them back from the stores.
    ApiClient::instance().clearBaseUrl();
    ApiClient::instance().clearToken();
    launch(_size);
}

void E2eApp::close() {
    _app.reset();
    // Deletes what was queued with deleteLater() now, so nothing of the old window lingers into
    // the next launch().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Router &E2eApp::router() const {
    return _app->state().router();
}

QString E2eApp::location() const {
    return router().location();
}

} // namespace orvo::test
