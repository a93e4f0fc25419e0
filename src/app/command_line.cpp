/*
 * Parses the arguments and either returns the requested server or ends the process: code 2 for a
 * malformed line, success after help or version. Errors are checked first, so --help with a stray
 * argument still fails.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdlib>

namespace orvo {

CommandLine parseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Orvo Client: order mobile-phone services from your reseller's panel."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    parser.addOption(help);
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption server(
        QStringLiteral("server"),
        QStringLiteral("Connect to the panel at URL (http or https) and remember it, as the "
                       "setup screen does."),
        QStringLiteral("URL"));
    parser.addOption(version);
    parser.addOption(server);
    // parse, unlike process, leaves errors and output to this function.
    if (!parser.parse(arguments)) {
        QTextStream(stderr) << "orvo-client: " << parser.errorText() << '\n';
        std::exit(2);
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "orvo-client: unexpected argument "
                            << parser.positionalArguments().constFirst() << '\n';
        std::exit(2);
    }
    if (parser.isSet(help)) {
        // Qt writes this placeholder when no application object exists yet to supply a program
        // name.
        QTextStream(stdout) << parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                         QStringLiteral("orvo-client"));
        std::exit(EXIT_SUCCESS);
    }
    if (parser.isSet(version)) {
        // The temporary stream flushes when the statement ends, before exit is called.
        QTextStream(stdout) << ORVO_APP_VERSION << '\n';
        std::exit(EXIT_SUCCESS);
    }
    CommandLine line;
    // The URL is passed on unchecked; an absent option leaves server empty.
    if (parser.isSet(server)) line.server = parser.value(server);
    return line;
}

} // namespace orvo
