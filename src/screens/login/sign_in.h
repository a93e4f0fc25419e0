#pragma once

#include "data/api/api_errors.h"
#include "data/models/auth.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace orvo {

class ApiClient;
class ApiService;

// One request of the sign-in flow: its reply, or the text to show instead.
struct SignInAttempt {
    std::optional<LoginResponse> response;
    QString error;
};

// The account asks for a second factor only when the reply also says where to send it.
bool needsSecondFactor(const LoginResponse &response);

// The user name goes out trimmed, the password exactly as typed.
QCoro::Task<SignInAttempt> requestSignIn(ApiService *api, QString username, QString password,
                                         TranslateFn t);

QCoro::Task<SignInAttempt> requestSecondFactor(ApiService *api, QString tempToken, QString code,
                                               TranslateFn t);

// Hands the token to the shared client, makes the session the answering user's and, when asked,
// keeps it for the next start. False when the session was to be remembered but the credential
// store refused it: the session then lasts only while the program runs.
QCoro::Task<bool> completeSignIn(ApiClient *client, LoginResponse response, bool remember);

} // namespace orvo
