#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvo::shots {

struct ShotTarget {
    QString route;
    QString out;
};

struct ShotOptions {
    QString server;
    std::optional<QString> user;
    std::optional<QString> password;
    std::optional<QString> totpSecret;
    std::optional<QString> lang;
    std::optional<QString> theme;
    std::optional<QString> accent;
    QSize size{1100, 750};
    QList<ShotTarget> targets;
};

// Either the options, or the message that explains what is wrong with the command line.
struct ParsedOptions {
    std::optional<ShotOptions> options;
    QString error;
};

ParsedOptions parseShotOptions(const QStringList &arguments);
QString shotUsage();

} // namespace orvo::shots
