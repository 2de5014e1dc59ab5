// Time from process start to the dashboard window being mapped, beside a minimal Qt program that
// maps an empty QMainWindow, both on the same virtual display in the same run. Prints each median
// and "first window ratio to empty Qt window: X" (goal: under 2).
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchFigures.h"

#include <QApplication>
#include <QMainWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int rounds = 7;
using Clock = std::chrono::steady_clock;

int emptyWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1240, 820);
    window.show();
    return QApplication::exec();
}

// Re-runs this program inside xvfb-run and dbus-run-session, with a fixture home.
int runOnVirtualDisplay(const char* self)
{
    const std::filesystem::path fixture = std::filesystem::temp_directory_path() /
                                          ("redozu-first-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(fixture / "home");
    std::filesystem::create_directories(fixture / "runtime");
    std::filesystem::permissions(fixture / "runtime", std::filesystem::perms::owner_all);
    const std::string home = (fixture / "home").string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (fixture / "runtime").c_str(), 1);
    setenv("REDOZU_FIRST_WINDOW_INNER", "1", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    const std::string selfPath = std::filesystem::absolute(self).string();
    std::vector<const char*> arguments{"xvfb-run", "-a", "-s", "-screen 0 1440x900x24 -nolisten tcp",
                                       "dbus-run-session", "--", selfPath.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xvfb-run", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
        std::fputs("first window: xvfb-run is not installed (scripts/setup installs it)\n", stderr);
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(fixture);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Starts `arguments` and waits until it maps a window at least 1000 pixels wide; returns the
// time from the start, or a negative duration when nothing was mapped within a minute.
double secondsToFirstWindow(xcb_connection_t* connection, std::vector<const char*> arguments)
{
    arguments.push_back(nullptr);
    const auto started = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
        return -1;
    }
    double seconds = -1;
    while (Clock::now() - started < std::chrono::minutes(1)) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            usleep(200);
            continue;
        }
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
        std::free(event);
        if (!mapped) {
            continue;
        }
        const auto mappedAt = Clock::now();
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        const bool large = geometry != nullptr && geometry->width >= 1000;
        std::free(geometry);
        if (large) {
            seconds = std::chrono::duration<double>(mappedAt - started).count();
            break;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    // Drain what the closing program left, so the next round starts clean.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) {
        return emptyWindow(argc, argv);
    }
    if (std::getenv("REDOZU_FIRST_WINDOW_INNER") == nullptr) {
        return runOnVirtualDisplay(argv[0]);
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fputs("first window: cannot reach the virtual display\n", stderr);
        return 1;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> empty;
    std::vector<double> dashboard;
    for (int round = 0; round < rounds; ++round) {
        empty.push_back(secondsToFirstWindow(connection, {argv[0], "--empty-window"}));
        dashboard.push_back(secondsToFirstWindow(connection, {REDOZU_PROGRAM}));
        if (empty.back() < 0 || dashboard.back() < 0) {
            std::fputs("first window: a program mapped no window within a minute\n", stderr);
            return 1;
        }
    }
    xcb_disconnect(connection);
    const double emptyMedian = median(empty);
    const double dashboardMedian = median(dashboard);
    std::printf("empty Qt window mapped after: %s s (median of %d)\n", BenchFigures::fixed(emptyMedian, 3).c_str(), rounds);
    std::printf("dashboard window mapped after: %s s (median of %d)\n", BenchFigures::fixed(dashboardMedian, 3).c_str(), rounds);
    std::printf("first window ratio to empty Qt window: %s\n", BenchFigures::fixed(dashboardMedian / emptyMedian, 3).c_str());
    return 0;
}
