// One page of 50 services from the reply's bytes to the painted page: the body decoded into
// records, the entries in view built and laid out, and the first frame painted, in the wide grid
// of a 1280x800 window and in the narrow list of a 420x860 one; then the frame times while the
// narrow list scrolls. Prints "name: value" lines in milliseconds, each page figure the median of
// several runs. The main figures are wall-clock time, what a user waits; the "_cpu" lines give the
// processor time of the same spans, which stays readable on a machine busy with other work.
#include "config/terminal_tokens.h"
#include "data/api/reply_rules.h"
#include "data/models/service.h"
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

#include <ctime>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace orvo;

namespace {

constexpr int kPage = 50;
constexpr int kRuns = 15;
constexpr int kScrollPasses = 4;
constexpr int kScrollStep = 24;

// What the grid gets of a 1280x800 window: the side bar and the group panel (220 each, the panel
// with its 1 px line) take the left, the title, filter and page bars the top and bottom.
constexpr QSize kGridArea{1280 - 220 - 221, 640};
constexpr int kGridPadding = 32;
// What the list gets of a 420x860 window: the title, filter and bottom bars take the rest.
constexpr QSize kListArea{420, 640};
constexpr int kListPadding = 16;

ApiReply reply(int run) {
    const char *const types[] = {"IMEI", "SERVER", "REMOTE", "FILE"};
    JsonArray items;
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
        items.append(service.toJson());
    }
    JsonObject page;
    page.insert(QStringLiteral("items"), items);
    page.insert(QStringLiteral("total"), 200);
    page.insert(QStringLiteral("page"), run + 1);
    page.insert(QStringLiteral("per_page"), kPage);
    page.insert(QStringLiteral("total_pages"), 4);
    return {200, "application/json", json::write(page)};
}

// Wall-clock and processor time (all threads of the process) since it was started, in ms.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        _wall.start();
        _cpu = cpuMs();
    }
    double wallMs() const { return double(_wall.nsecsElapsed()) / 1e6; }
    double cpuElapsedMs() const { return cpuMs() - _cpu; }

private:
    static double cpuMs() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
    }
    QElapsedTimer _wall;
    double _cpu = 0;
};

double median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The smallest value that at least the given share of the values do not exceed.
double percentile(QList<double> values, double share) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = qsizetype(std::ceil(share * double(values.size())));
    return values.at(qBound(qsizetype(0), rank - 1, values.size() - 1));
}

struct PageTimes {
    double decode;
    double build;
    double paint;
    double cpu;
    double total() const { return decode + build + paint; }
};

// Shows one reply's page: decoded into records, the entries built and laid out (the posted
// events run, the old page's deletion among them, as the event loop runs them before it
// paints), then the first frame painted.
PageTimes showPage(ServiceCollection &view, ServiceCollection::Mode mode, int padding,
                   const ApiReply &body, QImage &frame) {
    const Stopwatch whole;
    QElapsedTimer timer;
    timer.start();
    const QList<ServiceItem> services = _page<ServiceItem>(body).items;
    const double decode = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    view.setEntries(mode, padding, int(services.size()), [services](int index) -> QWidget * {
        return new ServiceCard(services.at(index), QStringLiteral("Order"), [] {});
    });
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double build = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    QPainter painter(&frame);
    view.render(&painter);
    const double paint = double(timer.nsecsElapsed()) / 1e6;
    return {decode, build, paint, whole.cpuElapsedMs()};
}

// The same page shown again and again, each time from a fresh reply; prints its figures and
// returns the median of the whole.
double measurePages(const char *name, ServiceCollection::Mode mode, QSize area, int padding) {
    ServiceCollection view;
    view.resize(area);
    view.show();
    QImage frame(area, QImage::Format_ARGB32_Premultiplied);
    // The first page also fills the glyph and pixmap caches; it is reported on its own.
    const PageTimes cold = showPage(view, mode, padding, reply(0), frame);
    QList<double> totals;
    QList<double> decodes;
    QList<double> builds;
    QList<double> paints;
    QList<double> cpus;
    for (int run = 1; run <= kRuns; ++run) {
        const ApiReply body = reply(run);
        const PageTimes times = showPage(view, mode, padding, body, frame);
        totals << times.total();
        decodes << times.decode;
        builds << times.build;
        paints << times.paint;
        cpus << times.cpu;
    }
    std::printf("%s_first: %.2f\n", name, cold.total());
    std::printf("%s: %.2f\n", name, median(totals));
    std::printf("%s_worst: %.2f\n", name, *std::max_element(totals.begin(), totals.end()));
    std::printf("%s_decode_part: %.2f\n", name, median(decodes));
    std::printf("%s_build_part: %.2f\n", name, median(builds));
    std::printf("%s_paint_part: %.2f\n", name, median(paints));
    std::printf("%s_cpu: %.2f\n", name, median(cpus));
    std::printf("%s_entries_built: %d\n", name, view.builtCount());
    return median(totals);
}

// Frame times while the narrow list scrolls by 24 px a frame from top to bottom, a fresh page
// for each pass, so entries are built on the way as a user would meet them.
struct Frames {
    QList<double> wall;
    QList<double> cpu;
};

Frames scrollFrames() {
    ServiceCollection list;
    list.resize(kListArea);
    list.show();
    QImage frame(kListArea, QImage::Format_ARGB32_Premultiplied);
    Frames frames;
    QScrollBar *bar = list.verticalScrollBar();
    for (int pass = 0; pass < kScrollPasses; ++pass) {
        showPage(list, ServiceCollection::Mode::List, kListPadding, reply(100 + pass), frame);
        while (bar->value() < bar->maximum()) {
            const Stopwatch watch;
            bar->setValue(bar->value() + kScrollStep);
            QCoreApplication::processEvents();
            QPainter painter(&frame);
            list.render(&painter);
            frames.wall << watch.wallMs();
            frames.cpu << watch.cpuElapsedMs();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return frames;
}

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    loadEmbeddedFonts();
    Motion::setReduced(true);
    TerminalTokens::applyFontFamily(QStringLiteral("Inter"));
    SessionManager::installStores(std::make_unique<MemoryPreferencesStore>(),
                                  std::make_unique<MemorySecureStore>());

    const double grid =
        measurePages("grid_page_ms", ServiceCollection::Mode::Grid, kGridArea, kGridPadding);
    measurePages("list_page_ms", ServiceCollection::Mode::List, kListArea, kListPadding);

    const Frames frames = scrollFrames();
    std::printf("scroll_frame_median_ms: %.2f\n", median(frames.wall));
    std::printf("scroll_frame_worst_ms: %.2f\n",
                frames.wall.isEmpty() ? 0
                                      : *std::max_element(frames.wall.begin(), frames.wall.end()));
    std::printf("scroll_frame_p99_cpu: %.2f\n", percentile(frames.cpu, 0.99));
    std::printf("scroll_frames: %d\n", int(frames.wall.size()));

    std::printf("catalogue_page_ms: %.2f\n", grid);
    std::printf("scroll_frame_p99_ms: %.2f\n", percentile(frames.wall, 0.99));
    return 0;
}
