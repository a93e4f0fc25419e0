#include "screens/login/sign_in.h"

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/api_service.h"
#include "data/repositories/secure_store.h"
#include "data/repositories/session_manager.h"

#include <QHash>

#include <exception>

namespace orvo {
namespace {

QString connectionFailed(const TranslateFn &t) {
    return t(QStringLiteral("mobile.connection_failed"), QStringLiteral("Connection error"));
}

// A reply that neither asks for a second factor nor carries a token (an empty object, JSON of
// another shape, a proxy's page) signs nobody in: taken as a success it would open the app with
// no token, where every request is refused and a refusal without a token never ends the session.
void refuseWithoutToken(SignInAttempt &attempt, const TranslateFn &t) {
    if (!attempt.response || needsSecondFactor(*attempt.response) ||
        !attempt.response->token.isEmpty())
        return;
    attempt.response.reset();
    attempt.error = t(QStringLiteral("mobile.server_error"), QStringLiteral("Server error"));
}

} // namespace

bool needsSecondFactor(const LoginResponse &response) {
    return response.requires_2fa.value_or(false) && response.temp_token.has_value();
}

QCoro::Task<SignInAttempt> requestSignIn(ApiService *api, QString username, QString password,
                                         TranslateFn t) {
    SignInAttempt attempt;
    // Named, not a temporary: the request must outlive the suspended call that reads it.
    const LoginRequest request{username.trimmed(), password};
    try {
        attempt.response = co_await api->login(request);
        refuseWithoutToken(attempt, t);
    } catch (const ApiException &error) {
        attempt.error = errorMessageFor(error, t);
    } catch (const std::exception &) {
        attempt.error = connectionFailed(t);
    }
    co_return attempt;
}

QCoro::Task<SignInAttempt> requestSecondFactor(ApiService *api, QString tempToken, QString code,
                                               TranslateFn t) {
    SignInAttempt attempt;
    const TwoFactorVerifyRequest request{tempToken, code};
    try {
        attempt.response = co_await api->verify2fa(request);
        refuseWithoutToken(attempt, t);
    } catch (const ApiException &error) {
        const QHash<int, QString> overrides{
            {401, t(QStringLiteral("mobile.2fa_invalid_code"), QStringLiteral("Invalid code"))},
            {429, t(QStringLiteral("mobile.2fa_too_many_attempts"),
                    QStringLiteral("Too many attempts. Wait 5 minutes."))},
        };
        attempt.error = errorMessageFor(error, t, overrides);
    } catch (const std::exception &) {
        attempt.error = connectionFailed(t);
    }
    co_return attempt;
}

QCoro::Task<bool> completeSignIn(ApiClient *client, LoginResponse response, bool remember) {
    client->setToken(response.token);
    SessionManager &session = SessionManager::instance();
    session.beginSession(response.username);
    if (!remember) co_return true;
    try {
        co_await session.saveSession(response.token, response.username);
    } catch (const SecureStoreError &) {
        co_return false;
    }
    co_return true;
}

} // namespace orvo
