#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace orvo {

class OrvoApp;

// Hands the stored server address, and the token only together with it, to the HTTP client.
QCoro::Task<> restoreSession();

// Tests the address the way the setup screen does and stores it when the server answers; the
// text is the reason it failed, or empty on success.
QCoro::Task<QString> connectServer(QString address);

// The start-up sequence: language, an optional server from the command line, the stored session
// (the fonts are registered meanwhile), then the window. Sets the process exit code and quits
// when the server cannot be reached.
class Startup {
public:
    Startup();
    ~Startup();
    QCoro::Task<> run(std::optional<QString> server);

private:
    std::unique_ptr<OrvoApp> _window;
};

} // namespace orvo
