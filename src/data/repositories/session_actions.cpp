#include "data/repositories/session_actions.h"

#include "data/api/api_client.h"
#include "data/repositories/session_manager.h"

namespace orvo {

QCoro::Task<> forgetSession() {
    try {
        co_await SessionManager::instance().clearSession();
    } catch (const std::exception &) {
        // Whatever the credential store refuses, the token is dropped from memory below.
    }
    ApiClient::instance().clearToken();
}

QCoro::Task<> forgetEverything() {
    try {
        co_await SessionManager::instance().clearAll();
    } catch (const std::exception &) {
        // Whatever could not be cleared, the user still starts again from setup.
    }
    ApiClient::instance().clearToken();
}

} // namespace orvo
