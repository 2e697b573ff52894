// startup-bench: the time from process start to the first painted frame, and
// the peak memory, of the application against a bare Qt window with one label
// (the floor), measured in the same run.
//
//     startup-bench [--runs N] [--platform offscreen|xcb] [--phases] [--verbose]
//
// Each probe is launched N times, the two alternating. The clock starts just
// before fork(); the probe prints the CLOCK_MONOTONIC time of its first frame
// (on an X display, once the display has carried the frame out) and its own
// processor time until then, which the machine's load disturbs less than the
// time; the peak resident set size comes from wait4()'s rusage. The driver uses no
// Qt and stays small, because a child's peak RSS counts the pages it shared
// with its parent before exec().

#include "common/median.h"
#include "common/own_folder.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double targetRatio = 2.0;
constexpr int probeTimeoutMs = 30'000;

struct Options {
    int runs = 20;
    std::string platform = "offscreen";
    bool phases = false;
    bool verbose = false;
};

struct Run {
    double milliseconds = 0;
    double cpuMilliseconds = 0;   // the probe's processor time until its first frame
    double peakRssMb = 0;
    std::vector<std::pair<std::string, double>> phases;   // milliseconds after launch
};

struct Probe {
    std::string label;
    std::string path;
    std::vector<Run> runs;
    int failures = 0;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Reads the child's output until it closes or the time is up.
bool readAll(int fd, std::string& output, long long deadlineNs)
{
    char buffer[4096];
    for (;;) {
        const long long left = (deadlineNs - monotonicNs()) / 1'000'000;
        if (left <= 0)
            return false;
        pollfd waiting{fd, POLLIN, 0};
        const int ready = poll(&waiting, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return true;
        output.append(buffer, size_t(count));
    }
}

std::optional<Run> runOnce(const Probe& probe, const Options& options, int quietFd)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    std::vector<char*> arguments{const_cast<char*>(probe.path.c_str())};
    if (options.phases)
        arguments.push_back(const_cast<char*>("--phases"));
    arguments.push_back(nullptr);

    const long long launched = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        if (quietFd >= 0)
            dup2(quietFd, STDERR_FILENO);
        execv(probe.path.c_str(), arguments.data());
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return std::nullopt;
    }

    std::string output;
    const bool finished = readAll(out[0], output, launched + probeTimeoutMs * 1'000'000LL);
    close(out[0]);
    if (!finished)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: %s\n", probe.label.c_str(),
                     !finished ? "no frame within 30 s, stopped" : "exited with a failure");
        return std::nullopt;
    }

    Run run;
    bool framed = false;
    std::istringstream lines(output);
    std::string kind;
    while (lines >> kind) {
        long long at = 0;
        if (kind == "first-frame" && lines >> at) {
            run.milliseconds = double(at - launched) / 1e6;
            framed = true;
        } else if (kind == "cpu" && lines >> at) {
            run.cpuMilliseconds = double(at) / 1e6;
        } else if (std::string name; kind == "phase" && lines >> name >> at) {
            run.phases.emplace_back(name, double(at - launched) / 1e6);
        }
    }
    if (!framed) {
        std::fprintf(stderr, "%s: reported no first frame\n", probe.label.c_str());
        return std::nullopt;
    }
    run.peakRssMb = double(usage.ru_maxrss) / 1024.0;   // kilobytes on Linux
    return run;
}

double medianTime(const Probe& probe)
{
    std::vector<double> values;
    for (const Run& run : probe.runs)
        values.push_back(run.milliseconds);
    return median(values);
}

double medianCpu(const Probe& probe)
{
    std::vector<double> values;
    for (const Run& run : probe.runs)
        values.push_back(run.cpuMilliseconds);
    return median(values);
}

double medianMemory(const Probe& probe)
{
    std::vector<double> values;
    for (const Run& run : probe.runs)
        values.push_back(run.peakRssMb);
    return median(values);
}

void printPhases(const Probe& probe)
{
    std::map<std::string, std::vector<double>> times;
    for (const Run& run : probe.runs) {
        for (const auto& [name, at] : run.phases)
            times[name].push_back(at);
    }
    std::vector<std::pair<double, std::string>> steps{{medianTime(probe), "first-frame"}};
    for (const auto& [name, values] : times)
        steps.emplace_back(median(values), name);
    std::sort(steps.begin(), steps.end());
    std::printf("\n%s, median milliseconds after launch (step: time since the previous one)\n", probe.label.c_str());
    double previous = 0;
    for (const auto& [at, name] : steps) {
        std::printf("  %-20s %8.1f   %+8.1f\n", name.c_str(), at, at - previous);
        previous = at;
    }
}

int usage(const char* message)
{
    if (message)
        std::fprintf(stderr, "startup-bench: %s\n", message);
    std::fprintf(stderr,
                 "usage: startup-bench [--runs N] [--platform offscreen|xcb] [--phases] [--verbose]\n"
                 "  --runs N       launches of each probe (default 20)\n"
                 "  --platform P   offscreen (default) or xcb, on the display in $DISPLAY\n"
                 "  --phases       also print when each step of start-up was reached\n"
                 "  --verbose      show the probes' own messages\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            options.runs = std::atoi(argv[++i]);
            if (options.runs < 1)
                return usage("--runs takes a positive number");
        } else if (argument == "--platform" && i + 1 < argc) {
            options.platform = argv[++i];
            if (options.platform != "offscreen" && options.platform != "xcb")
                return usage("--platform takes offscreen or xcb");
        } else if (argument == "--phases") {
            options.phases = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else {
            return usage(argument == "--help" || argument == "-h" ? nullptr : "unknown argument");
        }
    }
    if (options.platform == "xcb" && !std::getenv("DISPLAY"))
        return usage("--platform xcb needs a display: set DISPLAY, or run under xvfb-run -a");

    // The probes inherit these; setting them here keeps the work out of the measured time.
    setenv("QT_QPA_PLATFORM", options.platform.c_str(), 1);
    // Without a session bus (as under xvfb-run), the first use of D-Bus by Qt
    // on X would start one through dbus-launch in every probe, which takes
    // tens of milliseconds that neither program spends on a desktop.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (!options.verbose)
        setenv("QT_LOGGING_RULES", "qt.qpa.*=false", 1);
    const int quietFd = options.verbose ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);

    const std::string folder = ownFolder();
    Probe floor{"floor (Qt window, one label)", folder + "/startup-floor-probe", {}, 0};
    Probe app{"application", folder + "/startup-app-probe", {}, 0};
    for (const Probe* probe : {&floor, &app}) {
        if (access(probe->path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "startup-bench: %s is missing; build the startup-bench target\n", probe->path.c_str());
            return 2;
        }
    }

    // One launch of each first, uncounted, so both start with warm file caches.
    runOnce(floor, options, quietFd);
    runOnce(app, options, quietFd);
    for (int i = 0; i < options.runs; ++i) {
        Probe* order[2] = {&floor, &app};
        if (i % 2)
            std::swap(order[0], order[1]);
        for (Probe* probe : order) {
            if (auto run = runOnce(*probe, options, quietFd))
                probe->runs.push_back(*run);
            else
                ++probe->failures;
        }
    }
    if (floor.runs.empty() || app.runs.empty()) {
        std::fprintf(stderr, "startup-bench: a probe never reported a frame\n");
        return 1;
    }

    const double floorTime = medianTime(floor), appTime = medianTime(app);
    const double floorCpu = medianCpu(floor), appCpu = medianCpu(app);
    const double floorMemory = medianMemory(floor), appMemory = medianMemory(app);
    const double timeRatio = appTime / floorTime, memoryRatio = appMemory / floorMemory;

    std::printf("Start-up to the first painted frame, platform %s, %d launches each (medians)\n\n",
                options.platform.c_str(), options.runs);
    std::printf("  %-30s %12s %12s %16s\n", "", "time (ms)", "CPU (ms)", "peak RSS (MB)");
    std::printf("  %-30s %12.1f %12.1f %16.1f\n", floor.label.c_str(), floorTime, floorCpu, floorMemory);
    std::printf("  %-30s %12.1f %12.1f %16.1f\n", app.label.c_str(), appTime, appCpu, appMemory);
    std::printf("  %-30s %11.2fx %11.2fx %15.2fx\n", "application / floor", timeRatio, appCpu / floorCpu,
                memoryRatio);
    char target[32];
    std::snprintf(target, sizeof target, "<= %.2fx", targetRatio);
    std::printf("  %-30s %12s %12s %16s\n", "target", target, "", target);
    std::printf("\n  time:   %s\n  memory: %s\n", timeRatio <= targetRatio ? "within the target" : "OVER the target",
                memoryRatio <= targetRatio ? "within the target" : "OVER the target");
    if (floor.failures || app.failures)
        std::printf("\n  failed launches: floor %d, application %d\n", floor.failures, app.failures);
    if (options.phases) {
        printPhases(floor);
        printPhases(app);
    }
    return floor.failures || app.failures ? 1 : 0;
}
