#pragma once

#include <QString>

#include <optional>

#include <QStringList>

namespace orvo {

struct CommandLine {
    // Connect to this server before the window opens, as the setup screen would.
    std::optional<QString> server;
};

// Reads the arguments before any window system is needed: --help and --version answer on
// standard output and end the process, and a malformed command line ends it with a message and a
// non-zero code.
CommandLine parseCommandLine(const QStringList &arguments);

} // namespace orvo
