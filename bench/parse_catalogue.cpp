// What turning a catalogue page into records costs next to Qt's own JSON reader: the bytes of a
// 50-service page, shaped as the panel sends it, through the rule the catalogue's replies take
// (_page<ServiceItem>: reader and record builders) and through QJsonDocument::fromJson alone.
// The two run interleaved and repeated; prints "parse_ratio: X" from their medians.
#include "data/api/reply_rules.h"
#include "data/models/service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace orvo;

namespace {

// Builds the same bytes on each call, with no clock or random input, so results from different
// runs can be compared. Optional keys come and go between services, which gives the record
// builders both present and absent fields to handle.
QByteArray cataloguePage() {
    QJsonArray items;
    for (int i = 1; i <= 50; ++i) {
        // Every fourth service is a server one: 4, 8 and so on to 48, which makes 12 of them
        // against 38 IMEI services.
        const bool imei = i % 4 != 0;
        // Ids run from 101 to 150 and prices from 13.75 to 75. The dash in the name puts non-ASCII
        // text in every item.
        QJsonObject service{
            {"id", 100 + i},
            {"name",
             QStringLiteral("iPhone %1 – Factory Unlock (clean IMEI) #%2").arg(i % 16).arg(i)},
            {"description", QStringLiteral("<p>Permanent unlock for any carrier. Delivery "
                                           "<b>1-3 days</b>. Not for blacklisted devices.</p>")},
            {"service_type", imei ? "IMEI" : "SERVER"},
            {"price", 12.5 + i * 1.25},
            {"currency", "USD"},
            {"currency_symbol", "$"},
            {"delivery_time", "1-3 Days"},
            {"group_name", "Apple iPhone Unlock"},
            {"group_id", 1 + i % 6},
            {"is_server", !imei},
            {"allow_quantity", !imei},
            {"min_quantity", 1},
            {"max_quantity", imei ? 1 : 100},
            {"image_url", QStringLiteral("http://127.0.0.1:8787/static/logos/svc-%1.png").arg(i)},
            {"group_logo_url", "http://127.0.0.1:8787/static/logos/apple.png"}};
        if (imei)
            service.insert("imei_config", QJsonObject{{"custom_name", "IMEI"},
                                                      {"custom_info", "Dial *#06# to see it"},
                                                      {"min_length", 15},
                                                      {"max_length", 15},
                                                      {"is_alphanumeric", false},
                                                      {"allow_custom", false}});
        // Independent of the kind: service 3 carries both imei_config and custom_fields, service
        // 12 just the fields. The second field leaves out description and options.
        if (i % 3 == 0)
            service.insert("custom_fields",
                           QJsonArray{QJsonObject{{"name", "Model"},
                                                  {"field_type", "select"},
                                                  {"description", "The phone's model"},
                                                  {"options", QJsonArray{"11", "12", "13", "14"}},
                                                  {"required", true}},
                                      QJsonObject{{"name", "Serial number"},
                                                  {"field_type", "text"},
                                                  {"required", false}}});
        items.append(service);
    }
    // The totals agree with each other: 180 items at 50 a page need four pages, of which this is
    // the first.
    const QJsonObject page{
        {"items", items}, {"total", 180}, {"page", 1}, {"per_page", 50}, {"total_pages", 4}};
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// Built on the first call and kept, so both benchmarks read identical bytes.
const QByteArray &page() {
    static const QByteArray bytes = cataloguePage();
    return bytes;
}

void toRecords(benchmark::State &state) {
    // Made before the loop, so that building the page and the reply stays out of the measured
    // time.
    const ApiReply reply{200, "application/json", page()};
    for (auto _ : state) {
        auto records = _page<ServiceItem>(reply);
        // Keeps the compiler from dropping work whose result nobody reads. The records are
        // destroyed inside the loop, so freeing them counts too, as it does for the document in
        // qtReader.
        benchmark::DoNotOptimize(records);
    }
}
// The function's name becomes the key under which main looks up the times, so renaming it means
// changing main as well.
BENCHMARK(toRecords);

void qtReader(benchmark::State &state) {
    for (auto _ : state) {
        auto document = QJsonDocument::fromJson(page());
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(qtReader);

// Keeps each repetition's processor time per iteration, by benchmark, while the console shows
// them too. Processor time, because on a shared machine wall time mostly measures the neighbours.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector()
        : ConsoleReporter(OO_Tabular) {}

    // With repetitions on, the library also reports aggregates such as mean and standard
    // deviation. Those are filtered out here, as are failed runs, so that the median is taken over
    // single repetitions.
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
        // The base class does the printing; without this call the console would show no results.
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> times;
};

// Takes a copy because it sorts. The list must not be empty: seven values give the one at index 3,
// four the mean of those at 1 and 2.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv) {
    // Repeated and interleaved by default, so that drift of a shared machine falls on both.
    std::vector<char *> arguments(argv, argv + argc);
    // Both strings must outlive Initialize, since the argument list holds pointers into their
    // buffers.
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // Placed right after the program name and ahead of the caller's own flags, so a repetition
    // count given on the command line is parsed later and wins.
    arguments.insert(arguments.begin() + 1, {repetitions.data(), interleave.data()});
    int count = static_cast<int>(arguments.size());
    // Removes the flags it knows and lowers count, so whatever remains afterwards is a mistake and
    // ends the run with 2.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    // A filter on the command line can leave one benchmark out; this stops before median meets an
    // empty list.
    if (collector.times["toRecords"].empty() || collector.times["qtReader"].empty()) return 1;
    // Both times are in the same unit, which cancels out: medians of 300 and 200 print 1.50,
    // meaning records take half as long again as Qt's reader.
    std::printf("parse_ratio: %.2f\n",
                median(collector.times["toRecords"]) / median(collector.times["qtReader"]));
    return 0;
}
