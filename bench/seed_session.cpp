// Leaves the state an earlier run of the client would leave, through the client's own stores:
// the server address (and English as the language) in the preferences, and with --user and
// --password a signed-in session whose token goes to the desktop's credential store, and with
// --saved-views the views of /home as that session would have saved them. Used by bench/run
// inside its throw-away home and private keyring.
//
//   bench_seed_session --server URL [--user NAME --password PASSWORD [--saved-views]]
#include "coro_wait.h"

#include "data/api/api_client.h"
#include "data/api/api_service.h"
#include "data/repositories/saved_views.h"
#include "data/repositories/session_manager.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <exception>

using namespace orvo;

namespace {

QString option(const QStringList &arguments, const QString &name) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // The client's name, so that its data folder is the client's.
    QCoreApplication::setApplicationName(QStringLiteral("orvo-client"));
    const QStringList arguments = app.arguments();
    const QString server = option(arguments, QStringLiteral("--server"));
    const QString user = option(arguments, QStringLiteral("--user"));
    const QString password = option(arguments, QStringLiteral("--password"));
    if (server.isEmpty()) {
        QTextStream(stderr)
            << "usage: bench_seed_session --server URL [--user NAME --password P]\n";
        return 2;
    }
    SessionManager &session = SessionManager::instance();
    session.saveServerUrl(server);
    session.saveLocale(QStringLiteral("en"));
    if (user.isEmpty()) return 0;
    try {
        ApiClient::instance().setBaseUrl(server);
        ApiService api;
        const LoginResponse reply = test::await(api.login(LoginRequest{user, password}));
        test::await(session.saveSession(reply.token, user));
        if (arguments.contains(QStringLiteral("--saved-views"))) {
            ApiClient::instance().setToken(reply.token);
            installSnapshotStore(std::make_unique<SnapshotStore>(defaultSnapshotDirectory()));
            saveView(SavedViewId::Profile, test::await(api.getProfile()).toJson());
            saveView(SavedViewId::RecentOrders, pageJson(test::await(api.getOrders(1, 5))));
        }
    } catch (const std::exception &error) {
        QTextStream(stderr) << "bench_seed_session: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
