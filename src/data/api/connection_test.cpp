/*
 * Tries out a typed server address by asking that server for its site configuration.
 * testConnection completes the text, refuses what is not a web address, points the client at the
 * rest and saves the address only once the configuration has been read. A failed request comes
 * back as text in the result.
 */
#include "data/api/connection_test.h"

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/session_manager.h"

#include <QUrl>

#include <exception>

namespace orvo {
namespace {

constexpr qsizetype kDescriptionLength = 60;

} // namespace

std::optional<QString> setupAddressFrom(const QString &typed) {
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    if (trimmed.startsWith(QStringLiteral("http"))) return trimmed;
    return QStringLiteral("https://") + trimmed;
}

bool isWebAddress(const QString &address) {
    // Strict mode keeps QUrl from repairing the text, so a malformed address is refused instead of
    // being tried in an altered form.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

QString unexpectedFailureText(const QString &description, const TranslateFn &t) {
    return t(QStringLiteral("mobile.connection_error"), QStringLiteral("Connection error")) +
           QStringLiteral(": ") + description.left(kDescriptionLength);
}

QCoro::Task<ConnectionResult> testConnection(ApiClient *client, ApiService *api, QString typed,
                                             TranslateFn t) {
    ConnectionResult result;
    const std::optional<QString> address = setupAddressFrom(typed);
    if (!address) {
        result.error = t(QStringLiteral("mobile.enter_url"), QStringLiteral("Enter a URL"));
        co_return result;
    }
    if (!isWebAddress(*address)) {
        result.error =
            t(QStringLiteral("mobile.connection_failed"), QStringLiteral("Connection error"));
        co_return result;
    }
    // Has to come before getConfig, so that the request goes to the address being tried.
    client->setBaseUrl(*address);
    try {
        const SiteConfig config = co_await api->getConfig();
        result.ok = true;
        result.siteName = config.site_name.value_or(QString());
        SessionManager::instance().saveServerUrl(*address);
    } catch (const ApiException &error) {
        // A status means the server answered, so its own explanation is shown; otherwise the
        // translated connection message is used.
        result.error = error.statusCode ? error.message : errorMessageFor(error, t);
    } catch (const std::exception &error) {
        // This handler must stay below the one for ApiException, which is a std::exception as
        // well.
        result.error = unexpectedFailureText(QString::fromUtf8(error.what()), t);
    }
    co_return result;
}

} // namespace orvo
