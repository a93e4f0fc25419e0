/*
 * Turns the command line into a SimOptions value. parseOptions declares the flags, parses them,
 * then copies what was given over the struct's own defaults, with readNumber guarding the numeric
 * ones. A mistake ends the work at once: the result is empty and the reason goes out through the
 * error string.
 */
#include "sim_options.h"

#include <QCommandLineParser>
#include <QDir>

#include <limits>

namespace orvo::sim {

namespace {

// Writes to out only on success, so the value the caller put there beforehand serves as the
// default when the option is absent. Both bounds are inclusive, and text that is no number or
// overflows 64 bits clears ok. For example, --port 70000 fails with "--port must be a whole number
// from 0 to 65535".
bool readNumber(const QCommandLineParser &parser, const QString &name, qint64 low, qint64 high,
                qint64 &out, QString &error) {
    if (!parser.isSet(name)) return true;
    bool ok = false;
    const qint64 value = parser.value(name).toLongLong(&ok);
    if (!ok || value < low || value > high) {
        error = QStringLiteral("--%1 must be a whole number from %2 to %3")
                    .arg(name)
                    .arg(low)
                    .arg(high);
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::optional<SimOptions> parseOptions(const QStringList &arguments, QString &error) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in reseller panel for Orvo Client"));
    parser.addHelpOption();
    // The default texts in this list do not reach SimOptions: isSet is false for an option that
    // merely has a default, and the reads below depend on it. The initialisers in the struct
    // decide, so change both together.
    parser.addOptions({
        {"host", "Address to listen on.", "address", "127.0.0.1"},
        {"port", "Port to listen on; 0 picks a free one.", "port", "8787"},
        {"db", "SQLite database file.", "path"},
        {"reset", "Recreate and seed the database."},
        {"min-version", "Lowest accepted X-App-Version.", "version", "4.0.2.8"},
        {"decimal-places", "Decimal places of money (2-4).", "n", "2"},
        {"order-speed", "Seconds per order step; 0 = only by control.", "seconds", "20"},
        {"token-ttl", "Seconds a bearer token stays valid.", "seconds", "86400"},
        {"deposit-ttl", "Seconds an open deposit waits before it expires.", "seconds", "1800"},
        {"control", "Enable the /__sim/ control endpoints (loopback only)."},
        {"faults", "Misbehave at random: NAME=PROBABILITY,... (see README).", "plan"},
        {"seed", "Seed of the fault decisions.", "n", "1"},
        {"slow-seconds", "Seconds a slow fault holds its reply back.", "seconds", "35"},
    });
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    // Help leaves by the same door as a mistake: an empty result with the text in error.
    if (parser.isSet("help")) {
        error = parser.helpText();
        return std::nullopt;
    }
    SimOptions options;
    if (parser.isSet("host") && !options.host.setAddress(parser.value("host"))) {
        error = QStringLiteral("--host must be an IP address");
        return std::nullopt;
    }
    // readNumber fills a qint64, so narrower fields go through copies that start at their
    // defaults.
    qint64 port = options.port;
    qint64 places = options.decimalPlaces;
    qint64 speed = options.orderSpeed;
    qint64 seed = static_cast<qint64>(options.seed);
    qint64 slow = options.slowSeconds;
    // The chain stops at the first bad option, whose message is the one reported. The ranges also
    // make the narrowing casts below lossless.
    if (!readNumber(parser, "port", 0, 65535, port, error) ||
        !readNumber(parser, "decimal-places", 2, 4, places, error) ||
        !readNumber(parser, "order-speed", 0, 86400, speed, error) ||
        !readNumber(parser, "token-ttl", 1, 31536000, options.tokenTtl, error) ||
        !readNumber(parser, "deposit-ttl", 1, 31536000, options.depositTtl, error) ||
        !readNumber(parser, "seed", 0, std::numeric_limits<qint64>::max(), seed, error) ||
        !readNumber(parser, "slow-seconds", 1, 3600, slow, error))
        return std::nullopt;
    options.port = static_cast<quint16>(port);
    options.decimalPlaces = static_cast<int>(places);
    options.orderSpeed = static_cast<int>(speed);
    options.seed = static_cast<quint64>(seed);
    options.slowSeconds = static_cast<int>(slow);
    if (parser.isSet("faults")) {
        const auto faults = parseFaultPlan(parser.value("faults"), error);
        if (!faults) return std::nullopt;
        options.faults = *faults;
    }
    options.dbPath = parser.isSet("db")
                         ? parser.value("db")
                         : QDir::current().filePath(QStringLiteral("orvo-panel-sim.db"));
    options.reset = parser.isSet("reset");
    if (parser.isSet("min-version")) options.minVersion = parser.value("min-version");
    options.control = parser.isSet("control");
    return options;
}

} // namespace orvo::sim
