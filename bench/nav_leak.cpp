// Resident memory the client keeps after switching between its five sections many times: the
// real window in-process against the stand-in panel, signed in, driven through the router as the
// side bar drives it. After a warm-up (caches filled, fonts and styles loaded) the resident size
// is taken, the switching goes on, and the growth is printed as "nav_leak_mb: X". Freed heap is
// handed back to the system before each reading so that only memory still held counts.
//
//   bench_nav_leak [--warmup 50] [--switches 500]      (needs ORVO_BINARY_DIR for the sim)
#include "e2e_app.h"

#include "context/router.h"
#include "platform/process_stats.h"
#include "widgets/skeleton.h"
#include "widgets/terminal/motion.h"

#include <QApplication>
#include <QtTest>

#include <malloc.h>

#include <cstdio>

using namespace orvo;

namespace {

const QStringList kSections{QStringLiteral("/home"), QStringLiteral("/services"),
                            QStringLiteral("/orders"), QStringLiteral("/wallet"),
                            QStringLiteral("/profile")};

bool loaded(const QWidget *page) {
    if (!page) return false;
    const auto placeholders = page->findChildren<Skeleton *>();
    return std::none_of(placeholders.begin(), placeholders.end(),
                        [](const Skeleton *skeleton) { return skeleton->isVisible(); });
}

// Opens each section in turn, waiting for its content as a user would before moving on.
void switchSections(test::E2eApp &app, int count) {
    for (int i = 0; i < count; ++i) {
        app.router().go(kSections.at(i % kSections.size()));
        if (!QTest::qWaitFor([&app] { return loaded(app.app()->currentPage()); }, 5000))
            std::fprintf(stderr, "bench_nav_leak: %s did not load\n",
                         qPrintable(kSections.at(i % kSections.size())));
        QTest::qWait(5);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
}

qint64 residentAfterTrim() {
    malloc_trim(0);
    return residentKb("VmRSS");
}

int option(const QStringList &arguments, const QString &name, int fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int warmup = option(arguments, QStringLiteral("--warmup"), 50);
    const int switches = option(arguments, QStringLiteral("--switches"), 500);

    test::E2eApp app;
    QString error;
    if (!app.start(error)) {
        std::fprintf(stderr, "bench_nav_leak: the sim did not start: %s\n", qPrintable(error));
        return 1;
    }
    // The client as users run it, animations included.
    Motion::setReduced(false);
    app.installStores();
    if (app.rememberSession(QStringLiteral("demo"), QStringLiteral("demo1234")).isEmpty()) {
        std::fprintf(stderr, "bench_nav_leak: sign-in refused\n");
        return 1;
    }
    app.launch(QSize(1280, 800));

    switchSections(app, warmup);
    const qint64 before = residentAfterTrim();
    switchSections(app, switches);
    const qint64 after = residentAfterTrim();
    std::printf("nav_leak_mb: %.2f\n", double(after - before) / 1024.0);
    app.close();
    return 0;
}
