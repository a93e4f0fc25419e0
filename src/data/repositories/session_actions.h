#pragma once

#include <QCoroTask>

namespace orvo {

// Sign-out and the reaction to an ended session: the stored token and user name go, the server
// address and settings stay, and the HTTP client stops sending the token. Never fails.
QCoro::Task<> forgetSession();

// Change of server: every stored value goes (appearance and cached strings too), and the HTTP
// client stops sending the token. Never fails.
QCoro::Task<> forgetEverything();

} // namespace orvo
