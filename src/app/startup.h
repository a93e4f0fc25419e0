#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace orvo {

class OrvoApp;

// Hands the stored server address, and the token only together with it, to the HTTP client.
QCoro::Task<> restoreSession();

// A kept session whose home view was saved opens on it before the credential store answers:
// when it may, this hands the stored server to the HTTP client, holds its requests for the token
// and says so. The store's answer, which loads its own libraries and opens an encrypted session
// with the keyring service, then waits for confirmHeldSession.
bool holdSavedSession();
// How long a held start waits for the credential store: a locked keyring whose unlock prompt
// nobody sees may never answer, and the saved home must not stand in for a session forever.
constexpr std::chrono::milliseconds kHeldTokenWait = std::chrono::seconds(10);

enum class HeldSession {
    Confirmed,   // the token arrived (or a sign-in meanwhile brought one)
    NoToken,     // the store holds none, or a sign-out came first
    StoreSilent, // the store did not answer within the wait
};

// Reads the token of a held session and releases the requests held for it. Unless it is
// confirmed, the held requests fail as cancelled and the caller asks for a sign-in; an answer of
// the store after the wait is dropped.
QCoro::Task<HeldSession> confirmHeldSession(std::chrono::milliseconds wait = kHeldTokenWait);

// Tests the address the way the setup screen does and stores it when the server answers; the
// text is the reason it failed, or empty on success.
QCoro::Task<QString> connectServer(QString address);

// The start-up sequence: language, an optional server from the command line, the stored session
// (the fonts are registered meanwhile), then the window; or the window on the saved views first
// and the stored session after its first frame. Sets the process exit code and quits
// when the server cannot be reached.
class Startup {
public:
    Startup();
    ~Startup();
    QCoro::Task<> run(std::optional<QString> server);

private:
    QCoro::Task<> _confirmHeldSession();

    std::unique_ptr<OrvoApp> _window;
};

} // namespace orvo
