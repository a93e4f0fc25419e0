/*
 * Turns the command line into ShotOptions, or into a message and no options at the first problem.
 * The loop reads name and value pairs and checks what it can at once; rules that need the whole
 * line come after it. Routes and files pair up through pendingRoute, which holds a route until its
 * --out arrives.
 */
#include "tools/shots/shot_options.h"

#include <QRegularExpression>

namespace orvo::shots {

QString shotUsage() {
    return QStringLiteral(
        "usage: orvo-shots --server URL [--user NAME --password PW [--totp-secret BASE32]]\n"
        "                  [--lang CODE] [--theme light|dark] [--accent ID] [--size WxH]\n"
        "                  --route PATH --out FILE.png [--route PATH --out FILE.png ...]\n");
}

ParsedOptions parseShotOptions(const QStringList &arguments) {
    ShotOptions options;
    std::optional<QString> pendingRoute;
    // Starts at 1 to skip the program name. An option given twice keeps its last value, except
    // --route and --out, which add targets.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &name = arguments.at(i);
        // Every option takes a value, so this check can come before the name is looked at. An
        // unknown word at the very end is therefore reported as needing a value.
        if (i + 1 >= arguments.size())
            return {std::nullopt, QStringLiteral("%1 needs a value").arg(name)};
        // The extra step moves past the value, which is taken as it stands even if it begins with
        // dashes.
        const QString value = arguments.at(++i);
        if (name == u"--server") {
            options.server = value;
        } else if (name == u"--user") {
            options.user = value;
        } else if (name == u"--password") {
            options.password = value;
        } else if (name == u"--totp-secret") {
            options.totpSecret = value;
        } else if (name == u"--lang") {
            options.lang = value;
        } else if (name == u"--theme") {
            if (value != u"light" && value != u"dark")
                return {std::nullopt, QStringLiteral("--theme is light or dark")};
            options.theme = value;
        } else if (name == u"--accent") {
            options.accent = value;
        } else if (name == u"--size") {
            // Two to five digits per side keep toInt() clear of overflow; 1280x800 becomes
            // QSize(1280, 800).
            static const QRegularExpression pattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
            const auto match = pattern.match(value);
            if (!match.hasMatch())
                return {std::nullopt, QStringLiteral("--size is WIDTHxHEIGHT, e.g. 1280x800")};
            options.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        } else if (name == u"--route") {
            if (pendingRoute) return {std::nullopt, QStringLiteral("each --route needs its --out")};
            pendingRoute = value;
        } else if (name == u"--out") {
            if (!pendingRoute) return {std::nullopt, QStringLiteral("--out must follow a --route")};
            options.targets.append({*pendingRoute, value});
            // Emptied so that the next --route is accepted and a second --out in a row is refused.
            pendingRoute.reset();
        } else {
            return {std::nullopt, QStringLiteral("unknown option %1").arg(name)};
        }
    }
    // Catches a route at the end of the line, which no later option could expose inside the loop.
    if (pendingRoute) return {std::nullopt, QStringLiteral("each --route needs its --out")};
    if (options.server.isEmpty()) return {std::nullopt, QStringLiteral("--server is required")};
    if (options.targets.isEmpty())
        return {std::nullopt, QStringLiteral("give at least one --route with its --out")};
    // True when just one of the two is present. signIn() relies on this, as it reads the password
    // without a check of its own.
    if (options.user.has_value() != options.password.has_value())
        return {std::nullopt, QStringLiteral("--user and --password go together")};
    return {options, QString()};
}

} // namespace orvo::shots
