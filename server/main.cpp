/*
 * Starts the simulator: it reads the options, opens the database, registers the routes, starts
 * listening, seeds an empty database and then runs the event loop. One SimContext carries the
 * options, database, fault injector and base address to the other parts and is filled in step by
 * step, so the order of the steps matters. A step that fails prints its reason to stderr and ends
 * the process with a non-zero code.
 */
#include "database.h"
#include "quit_on_signal.h"
#include "routes.h"
#include "seed.h"
#include "sim_context.h"
#include "sim_options.h"
#include "sim_server.h"
#include "sql.h"
#include "totp.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

using namespace orvo::sim;

// `seeded` is null when this run did not fill the database, and then the recovery codes are not
// printed.
void announce(const SimContext &context, const SeedResult *seeded) {
    std::printf("listening on %s\n", qPrintable(context.baseUrl));
    std::printf("database %s\n", qPrintable(context.options.dbPath));
    std::printf(
        "accounts: demo / demo1234, secure / secure1234 (two-factor), blocked / blocked1234 "
        "(disabled)\n");
    const QString secret =
        sqlScalar(context.db, QStringLiteral("SELECT totp_secret FROM users WHERE username = ?"),
                  {QStringLiteral("secure")})
            .toString();
    if (const auto bytes = base32Decode(secret); bytes && !secret.isEmpty())
        std::printf("secure: TOTP secret %s, current code %s\n", qPrintable(secret),
                    qPrintable(totpCode(*bytes, context.now())));
    if (seeded != nullptr)
        std::printf("secure: recovery codes %s\n", qPrintable(seeded->recoveryCodes.join(u' ')));
    if (!context.options.faults.isEmpty())
        std::printf("faults injected at random, seed %llu\n",
                    static_cast<unsigned long long>(context.options.seed));
    if (context.options.control) std::printf("control endpoints enabled under /__sim/\n");
    // Output to a pipe is usually held in a buffer, and the process now stays in the event loop,
    // so without the flush a program waiting for these lines might not see them.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvo-panel-sim"));
    quitOnTerminationSignals();

    QString error;
    const auto options = parseOptions(QCoreApplication::arguments(), error);
    if (!options) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        // When --help is among the arguments the exit code is 0, though the text still goes to
        // stderr; 2 marks a bad command line.
        return QCoreApplication::arguments().contains(QStringLiteral("--help")) ? 0 : 2;
    }

    SimContext context;
    context.options = *options;
    context.minVersion = options->minVersion;
    context.faults = FaultInjector(options->faults, options->seed);
    context.db = openDatabase(options->dbPath, options->reset, error);
    if (!context.db.isValid()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(options->dbPath),
                     qPrintable(error));
        return 1;
    }

    Router router;
    addAuthRoutes(router, context);
    addAccountRoutes(router, context);
    addCatalogueRoutes(router, context);
    addOrderRoutes(router, context);
    addWalletRoutes(router, context);
    addPageRoutes(router, context);
    // Without the control option these routes are not registered at all.
    if (options->control) {
        addControlRoutes(router, context);
        addHistorySeedRoutes(router, context);
    }

    SimServer server(context, router);
    const quint16 port = server.listen(options->host, options->port);
    if (port == 0) {
        std::fprintf(stderr, "cannot listen on %s:%u\n", qPrintable(options->host.toString()),
                     options->port);
        return 1;
    }
    const QString host = options->host.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(options->host.toString())
                             : options->host.toString();
    // Uses the port that listen returned, not the one in the options, and is set before seeding
    // and announce, which both receive the context.
    context.baseUrl = QStringLiteral("http://%1:%2").arg(host).arg(port);

    std::optional<SeedResult> seeded;
    try {
        // A database that is already seeded keeps its contents across restarts, and `seeded` stays
        // empty.
        if (!isSeeded(context.db)) seeded = seedDatabase(context);
    } catch (const SqlError &e) {
        std::fprintf(stderr, "cannot seed the database: %s\n", e.what());
        return 1;
    }
    announce(context, seeded ? &*seeded : nullptr);
    return QCoreApplication::exec();
}
