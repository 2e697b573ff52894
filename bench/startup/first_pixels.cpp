// startup-first-pixels: start-up seen from outside, on an X display. It
// launches the floor probe, the application probe and the application itself
// in turn and watches the screen: the time from just before fork() until the
// first pixels of the new window differ from the empty screen. Nothing inside
// the programs is trusted; the display alone tells when a frame is shown.
//
//     xvfb-run -a startup-first-pixels [--runs N] [--save FOLDER]
//
// Seven rows across the screen are read about every quarter millisecond.
// The window opens where the programs put it (in the middle of the screen
// without a window manager), so every program must cover those rows; all
// three windows are 1280 x 800. --save keeps the whole screen as it was
// when the first pixels were seen, one PPM picture per program, to check
// that the first frame was complete. The application runs with a throw-away
// home folder and a server address where nothing listens, and is ended
// before its splash is over; the probes share that home folder.

#include "common/median.h"
#include "common/own_folder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int sampledRows = 7;
constexpr long long timeoutNs = 30'000'000'000LL;
constexpr long long settleTimeoutNs = 5'000'000'000LL;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void pause(long microseconds)
{
    timespec wait{0, microseconds * 1000};
    nanosleep(&wait, nullptr);
}

struct Program {
    std::string label;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;   // added to the inherited one
    std::vector<double> times;
    int failures = 0;
    bool saved = false;
};

class ScreenReader {
public:
    explicit ScreenReader(Display* display)
        : m_display(display), m_root(DefaultRootWindow(display)),
          m_width(DisplayWidth(display, DefaultScreen(display))), m_height(DisplayHeight(display, DefaultScreen(display)))
    {
    }

    // The sampled rows, one after the other.
    std::vector<unsigned long> rows() const
    {
        std::vector<unsigned long> pixels;
        pixels.reserve(size_t(m_width) * sampledRows);
        for (int i = 1; i <= sampledRows; ++i) {
            XImage* image = XGetImage(m_display, m_root, 0, m_height * i / (sampledRows + 1), unsigned(m_width), 1,
                                      AllPlanes, ZPixmap);
            for (int x = 0; x < m_width; ++x)
                pixels.push_back(image ? XGetPixel(image, x, 0) : 0);
            if (image)
                XDestroyImage(image);
        }
        return pixels;
    }

    // The whole screen as a binary PPM picture.
    bool save(const std::string& file) const
    {
        XImage* image = XGetImage(m_display, m_root, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
        if (!image)
            return false;
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) {
            XDestroyImage(image);
            return false;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", m_width, m_height);
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                const unsigned char rgb[3] = {static_cast<unsigned char>((pixel & image->red_mask) >> 16),
                                              static_cast<unsigned char>((pixel & image->green_mask) >> 8),
                                              static_cast<unsigned char>(pixel & image->blue_mask)};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        XDestroyImage(image);
        return std::fclose(out) == 0;
    }

private:
    Display* m_display;
    Window m_root;
    int m_width;
    int m_height;
};

pid_t launch(const Program& program)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    for (const std::string& entry : program.environment)
        putenv(const_cast<char*>(entry.c_str()));
    std::vector<char*> arguments;
    for (const std::string& argument : program.arguments)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execv(arguments[0], arguments.data());
    _exit(127);
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const long long deadline = monotonicNs() + 2'000'000'000LL;
    int status = 0;
    while (monotonicNs() < deadline) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return;
        pause(1000);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// Waits until the screen is empty again (the previous window gone).
bool settle(const ScreenReader& screen, const std::vector<unsigned long>& empty)
{
    const long long deadline = monotonicNs() + settleTimeoutNs;
    while (monotonicNs() < deadline) {
        if (screen.rows() == empty)
            return true;
        pause(2000);
    }
    return false;
}

// One launch: milliseconds until the first pixels, or a negative number.
double measure(Program& program, const ScreenReader& screen, const std::vector<unsigned long>& empty,
               const std::string& saveFolder)
{
    if (!settle(screen, empty)) {
        std::fprintf(stderr, "startup-first-pixels: the screen did not clear before %s\n", program.label.c_str());
        return -1;
    }
    const long long launched = monotonicNs();
    const pid_t pid = launch(program);
    if (pid < 0)
        return -1;
    double milliseconds = -1;
    while (monotonicNs() - launched < timeoutNs) {
        if (screen.rows() != empty) {
            milliseconds = double(monotonicNs() - launched) / 1e6;
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s: ended before showing anything\n", program.label.c_str());
            return -1;
        }
        pause(250);
    }
    if (milliseconds >= 0 && !saveFolder.empty() && !program.saved) {
        std::string name = program.label;
        std::replace(name.begin(), name.end(), ' ', '-');
        program.saved = screen.save(saveFolder + "/first-pixels-" + name + ".ppm");
    }
    stop(pid);
    if (milliseconds < 0)
        std::fprintf(stderr, "%s: nothing shown within 30 s\n", program.label.c_str());
    return milliseconds;
}

int usage(const char* message)
{
    if (message)
        std::fprintf(stderr, "startup-first-pixels: %s\n", message);
    std::fprintf(stderr, "usage: startup-first-pixels [--runs N] [--save FOLDER]   (on an X display)\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 20;
    std::string saveFolder;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1)
                return usage("--runs takes a positive number");
        } else if (argument == "--save" && i + 1 < argc) {
            saveFolder = argv[++i];
        } else {
            return usage(argument == "--help" || argument == "-h" ? nullptr : "unknown argument");
        }
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return usage("no X display: set DISPLAY, or run under xvfb-run -a");
    const ScreenReader screen(display);

    char home[] = "/tmp/startup-first-pixels-XXXXXX";
    if (!mkdtemp(home))
        return usage("cannot make a temporary folder");
    const std::string folder = ownFolder();
    // No program reaches the user's session bus (and so the keychain), and
    // none starts a bus of its own through dbus-launch, which would take tens
    // of milliseconds that no program spends on a desktop.
    const std::vector<std::string> platform{"QT_QPA_PLATFORM=xcb", "QT_LOGGING_RULES=qt.qpa.*=false",
                                            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
    std::vector<Program> programs{
        {"floor", {folder + "/startup-floor-probe", "--stay"}, platform, {}, 0, false},
        {"application probe", {folder + "/startup-app-probe", "--stay"}, platform, {}, 0, false},
        {"application", {KORVANI_APPLICATION_PATH}, platform, {}, 0, false},
    };
    // All three run in one throw-away home folder, so the application keeps
    // nothing of the user's and every program finds the same caches there;
    // the application reaches no server.
    for (Program& program : programs) {
        for (const char* entry : {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "XDG_CACHE_HOME="})
            program.environment.push_back(entry + std::string(home));
    }
    programs[2].environment.emplace_back("KORVANI_API_BASE_URL=http://127.0.0.1:9/api");
    for (const Program& program : programs) {
        if (access(program.arguments[0].c_str(), X_OK) != 0) {
            std::fprintf(stderr, "startup-first-pixels: %s is missing\n", program.arguments[0].c_str());
            return 2;
        }
    }

    const std::vector<unsigned long> empty = screen.rows();
    // One launch of each first, uncounted, so all start with warm file caches.
    for (Program& program : programs)
        measure(program, screen, empty, std::string());
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(k + size_t(i)) % programs.size()];
            const double milliseconds = measure(program, screen, empty, saveFolder);
            if (milliseconds >= 0)
                program.times.push_back(milliseconds);
            else
                ++program.failures;
        }
    }
    XCloseDisplay(display);
    std::string removeHome = std::string("rm -rf '") + home + "'";
    if (std::system(removeHome.c_str()) != 0)
        std::fprintf(stderr, "startup-first-pixels: could not remove %s\n", home);

    const double floorTime = median(programs[0].times);
    std::printf("First pixels on the screen after launch, %d launches each (medians)\n\n", runs);
    std::printf("  %-20s %12s %12s\n", "", "time (ms)", "/ floor");
    for (const Program& program : programs) {
        const double time = median(program.times);
        std::printf("  %-20s %12.1f %11.2fx\n", program.label.c_str(), time, floorTime > 0 ? time / floorTime : 0.0);
    }
    int failures = 0;
    for (const Program& program : programs)
        failures += program.failures;
    if (failures)
        std::printf("\n  failed launches: %d\n", failures);
    if (!saveFolder.empty())
        std::printf("\n  the screen at the first pixels of each: %s/first-pixels-*.ppm\n", saveFolder.c_str());
    return failures ? 1 : 0;
}
