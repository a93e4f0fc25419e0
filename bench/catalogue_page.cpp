// One page of 50 services shown after its reply arrived: the time to build the entries in view
// and paint them, in the wide grid and in the narrow list, and the time of one frame while the
// narrow list scrolls. Prints "name: value" lines in milliseconds.
#include "config/terminal_tokens.h"
#include "data/repositories/session_manager.h"
#include "platform/font_loader.h"
#include "screens/services/service_card.h"
#include "screens/services/service_collection.h"
#include "widgets/terminal/motion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace orvo;

namespace {

constexpr int kPage = 50;
constexpr int kRuns = 15;

QList<ServiceItem> page(int run) {
    const char *const types[] = {"IMEI", "SERVER", "REMOTE", "FILE"};
    QList<ServiceItem> services;
    for (int i = 0; i < kPage; ++i) {
        ServiceItem service;
        service.id = run * kPage + i + 1;
        service.name = QStringLiteral("iPhone %1 Carrier Unlock Premium Express Service %2")
                           .arg(11 + i % 5)
                           .arg(run * kPage + i);
        service.service_type = QString::fromLatin1(types[i % 4]);
        service.group_name = QStringLiteral("Apple Unlocks");
        service.price = 4.25 + i;
        if (i % 3) service.delivery_time = QStringLiteral("1-3 days");
        services << service;
    }
    return services;
}

double median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

struct PageTimes {
    double build;
    double paint;
};

// Builds and paints one page: the time until the entries exist and laid out, then the time to
// paint the frame.
PageTimes showPage(ServiceCollection &view, ServiceCollection::Mode mode, int run, QImage &frame) {
    const QList<ServiceItem> services = page(run);
    QElapsedTimer timer;
    timer.start();
    view.setEntries(mode, 24, int(services.size()), [services](int index) -> QWidget * {
        return new ServiceCard(services.at(index), QStringLiteral("Order"), [] {});
    });
    // Posted layout requests run before the frame, as the event loop would run them.
    QCoreApplication::processEvents();
    const double build = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    QPainter painter(&frame);
    view.render(&painter);
    return {build, double(timer.nsecsElapsed()) / 1e6};
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    loadEmbeddedFonts();
    Motion::setReduced(true);
    TerminalTokens::applyFontFamily(QStringLiteral("Inter"));
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());

    struct Case {
        const char *name;
        ServiceCollection::Mode mode;
        QSize size;
    };
    const Case cases[] = {
        {"grid_page_build_and_paint_ms", ServiceCollection::Mode::Grid, {1040, 640}},
        {"list_page_build_and_paint_ms", ServiceCollection::Mode::List, {420, 700}}};
    for (const Case &c : cases) {
        ServiceCollection view;
        view.resize(c.size);
        view.show();
        QImage frame(c.size, QImage::Format_ARGB32_Premultiplied);
        // The first page also fills the glyph caches; it is reported on its own.
        const PageTimes cold = showPage(view, c.mode, 0, frame);
        QList<double> totals;
        QList<double> builds;
        QList<double> paints;
        for (int run = 1; run <= kRuns; ++run) {
            const PageTimes times = showPage(view, c.mode, run, frame);
            totals << times.build + times.paint;
            builds << times.build;
            paints << times.paint;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::printf("%s_first: %.2f\n", c.name, cold.build + cold.paint);
        std::printf("%s: %.2f\n", c.name, median(totals));
        std::printf("%s_worst: %.2f\n", c.name, *std::max_element(totals.begin(), totals.end()));
        std::printf("%s_build_part: %.2f\n", c.name, median(builds));
        std::printf("%s_paint_part: %.2f\n", c.name, median(paints));
        std::printf("%s_entries_built: %d\n", c.name, view.builtCount());
    }

    // Scrolling the narrow list by 24 px a frame from top to bottom: entries are built on the way.
    ServiceCollection list;
    list.resize(420, 700);
    list.show();
    QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
    showPage(list, ServiceCollection::Mode::List, 0, frame);
    QList<double> frames;
    QScrollBar *bar = list.verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(bar->value() + 24);
        QCoreApplication::processEvents();
        QPainter painter(&frame);
        list.render(&painter);
        frames << double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("list_scroll_frame_ms: %.2f\n", median(frames));
    std::printf("list_scroll_frame_worst_ms: %.2f\n",
                frames.isEmpty() ? 0 : *std::max_element(frames.begin(), frames.end()));
    std::printf("list_scroll_frames: %d\n", int(frames.size()));
    return 0;
}
