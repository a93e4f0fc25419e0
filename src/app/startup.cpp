#include "app/startup.h"

#include "app/orvo_app.h"
#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/locale_manager.h"
#include "data/repositories/session_manager.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QUrl>

namespace orvo {

QCoro::Task<> restoreSession() {
    SessionManager &session = SessionManager::instance();
    const auto url = session.getServerUrl();
    const auto token = co_await session.getToken();
    // A token means nothing without the server that issued it.
    if (!url || url->isEmpty()) co_return;
    ApiClient::instance().setBaseUrl(*url);
    if (token && !token->isEmpty()) ApiClient::instance().setToken(*token);
}

QCoro::Task<QString> connectServer(QString address) {
    address = address.trimmed();
    if (address.isEmpty()) co_return QStringLiteral("no server address given");
    if (!address.startsWith(QLatin1String("http"))) address.prepend(QLatin1String("https://"));
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return QStringLiteral("%1 is not an http or https address").arg(address);

    ApiClient &client = ApiClient::instance();
    SessionManager &session = SessionManager::instance();
    client.setBaseUrl(address);
    try {
        ApiService api;
        co_await api.getConfig();
    } catch (const ApiException &error) {
        co_return error.message;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what()).left(200);
    }
    const QString stored = client.baseUrl().value_or(address);
    // A session belongs to the server that issued it; it is never presented to another one.
    if (session.getServerUrl().value_or(QString()) != stored) co_await session.clearSession();
    session.saveServerUrl(stored);
    co_await LocaleManager::instance().fetchAndCacheStrings(
        LocaleManager::instance().currentLocale());
    co_return QString();
}

Startup::Startup() = default;

Startup::~Startup() = default;

QCoro::Task<> Startup::run(std::optional<QString> server) {
    LocaleManager::instance().init();
    if (server) {
        const QString failure = co_await connectServer(*server);
        if (!failure.isEmpty()) {
            QTextStream(stderr) << "orvo-client: cannot connect to " << *server << ": " << failure
                                << '\n';
            QCoreApplication::exit(2);
            co_return;
        }
    }
    co_await restoreSession();
    _window = std::make_unique<OrvoApp>();
    _window->present();
}

} // namespace orvo
