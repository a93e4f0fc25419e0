// Times the start-up of two programs, run alternately so that drift of a shared machine falls on
// both alike: the wall time from just before each start to the moment it prints the awaited
// line, and the peak resident size it reports. Prints the medians and the client's ratios to the
// floor as "name: value" lines.
//
//   bench_startup --name startup_login --wait first_frame_ms --runs 7 --floor PATH --client PATH
//                 [--fresh DIR]...
// Each --fresh folder is removed before every start of the client, so each start is a first one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 60000;

struct Run {
    double ms = 0;
    double peakKb = 0;
};

// Starts `program` with standard output on a pipe and reads it until `wanted` appears; the
// process then prints its peak resident size and ends on its own.
std::optional<Run> runOnce(const std::string &program, const std::string &wanted) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Run run;
    bool seen = false;
    std::string pending;
    char buffer[4096];
    for (;;) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, kTimeoutMs) <= 0) break;
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0) break;
        const Clock::time_point now = Clock::now();
        pending.append(buffer, static_cast<size_t>(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos;
             pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (!seen && line.rfind(wanted + ":", 0) == 0) {
                seen = true;
                run.ms = std::chrono::duration<double, std::milli>(now - started).count();
            }
            if (line.rfind("vm_hwm_kb:", 0) == 0) run.peakKb = std::atof(line.c_str() + 10);
        }
    }
    close(out[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!seen) return std::nullopt;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string option(int argc, char **argv, const char *name, const char *fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
    return fallback;
}

} // namespace

int main(int argc, char **argv) {
    const std::string name = option(argc, argv, "--name", "startup");
    const std::string wanted = option(argc, argv, "--wait", "first_frame_ms");
    const std::string floorProgram = option(argc, argv, "--floor", "");
    const std::string client = option(argc, argv, "--client", "");
    const int runs = std::max(1, std::atoi(option(argc, argv, "--runs", "7").c_str()));
    if (floorProgram.empty() || client.empty()) {
        std::fprintf(stderr,
                     "usage: %s --floor PATH --client PATH [--name N] [--wait LINE] "
                     "[--runs N] [--fresh DIR]...\n",
                     argv[0]);
        return 2;
    }

    std::vector<std::string> fresh;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--fresh") == 0) fresh.emplace_back(argv[i + 1]);
    std::vector<double> floorMs, clientMs, floorKb, clientKb;
    for (int i = 0; i < runs; ++i) {
        // Which of the two goes first alternates too, so neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            const bool isClient = (turn == 0) == (i % 2 == 1);
            if (isClient) {
                std::error_code ignored;
                for (const std::string &folder : fresh)
                    std::filesystem::remove_all(folder, ignored);
            }
            const std::optional<Run> run =
                runOnce(isClient ? client : floorProgram, isClient ? wanted : "first_frame_ms");
            if (!run) {
                std::fprintf(stderr, "%s: %s printed no %s\n", name.c_str(),
                             (isClient ? client : floorProgram).c_str(), wanted.c_str());
                return 1;
            }
            (isClient ? clientMs : floorMs).push_back(run->ms);
            (isClient ? clientKb : floorKb).push_back(run->peakKb);
        }
    }
    const double floorTime = median(floorMs), clientTime = median(clientMs);
    const double floorPeak = median(floorKb), clientPeak = median(clientKb);
    std::printf("%s_floor_ms: %.1f\n%s_client_ms: %.1f\n%s_ratio: %.2f\n", name.c_str(), floorTime,
                name.c_str(), clientTime, name.c_str(), clientTime / floorTime);
    std::printf("%s_floor_rss_mb: %.1f\n%s_client_rss_mb: %.1f\n%s_rss_ratio: %.2f\n", name.c_str(),
                floorPeak / 1024, name.c_str(), clientPeak / 1024, name.c_str(),
                floorPeak > 0 ? clientPeak / floorPeak : 0.0);
    return 0;
}
