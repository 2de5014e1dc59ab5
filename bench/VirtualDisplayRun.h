#pragma once

// What the benchmarks that start the real program share: running themselves again on a virtual
// display with a private session bus and a fixture home, and waiting for the dashboard window.

#include "RedozuMac/RedozuFirstPaintReport.h"
#include "BenchFigures.h"

#include <QApplication>
#include <QMainWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VirtualDisplayRun {

using Clock = std::chrono::steady_clock;

// The peer the benchmarks measure against: an empty Qt main window of the dashboard's size.
inline int showEmptyWindow(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1240, 820);
    RedozuMac::reportFirstPaintInEnvironment(window);
    window.show();
    return QApplication::exec();
}

// Ends what the inner run left in `fixture` (the services its bus activated, a document portal's
// mount in the runtime folder) and removes the folder, through the clean-up the tests share.
inline void endPrivateSession(const std::filesystem::path& fixture)
{
    const std::string folder = fixture.string();
    const char* arguments[] = {"bash", REDOZU_END_PRIVATE_SESSION, folder.c_str(), nullptr};
    pid_t sweeper = 0;
    if (posix_spawnp(&sweeper, "bash", nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
        std::fprintf(stderr, "cannot run %s; %s is left behind\n", REDOZU_END_PRIVATE_SESSION, folder.c_str());
        return;
    }
    waitpid(sweeper, nullptr, 0);
}

// Re-runs `self` inside xvfb-run and dbus-run-session, with a fixture home, and `innerVariable`
// set so the second run knows it is inside. Returns the inner run's exit status.
inline int rerun(const char* self, const char* innerVariable, const std::string& name)
{
    const std::filesystem::path fixture = BenchFigures::scratchFolder(name, "redozu-" + name + "-", false);
    std::filesystem::create_directories(fixture / "home");
    std::filesystem::create_directories(fixture / "runtime");
    std::filesystem::permissions(fixture / "runtime", std::filesystem::perms::owner_all);
    const std::string home = (fixture / "home").string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (fixture / "runtime").c_str(), 1);
    setenv(innerVariable, "1", 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("DISPLAY");
    const std::string selfPath = std::filesystem::absolute(self).string();
    std::vector<const char*> arguments{"xvfb-run", "-a", "-s", "-screen 0 1440x900x24 -nolisten tcp",
                                       "dbus-run-session", "--", selfPath.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xvfb-run", nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
        std::fprintf(stderr, "%s: xvfb-run is not installed (scripts/setup installs it)\n", name.c_str());
        return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    endPrivateSession(fixture);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// A connection to the virtual display that hears every window the programs on it map.
inline xcb_connection_t* connectWatchingMaps()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        return nullptr;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    return connection;
}

// Starts `arguments`; its process id, or 0 when it could not be started.
inline pid_t start(std::vector<const char*> arguments)
{
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments.data()), environ) != 0) {
        return 0;
    }
    return child;
}

// The window a map event maps when it is at least 1000 pixels wide, else 0.
inline xcb_window_t largeWindowMappedBy(xcb_connection_t* connection, xcb_generic_event_t* event)
{
    if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
        return 0;
    }
    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const bool large = geometry != nullptr && geometry->width >= 1000;
    std::free(geometry);
    return large ? window : 0;
}

// Waits until a window at least 1000 pixels wide is mapped; the moment it was, or nothing
// within `limit`.
inline bool waitForLargeWindow(xcb_connection_t* connection, Clock::duration limit, Clock::time_point& mappedAt)
{
    const auto started = Clock::now();
    while (Clock::now() - started < limit) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            usleep(200);
            continue;
        }
        const auto at = Clock::now();
        const bool large = largeWindowMappedBy(connection, event) != 0;
        std::free(event);
        if (large) {
            mappedAt = at;
            return true;
        }
    }
    return false;
}

// When a program started with REDOZU_FIRST_PAINT_FD naming this pipe's writing end finished its
// first paint: it writes a line there once its window's first paint pass has been flushed.
class FirstPaintPipe {
public:
    FirstPaintPipe()
    {
        if (::pipe(ends_) == 0) {
            ::fcntl(ends_[0], F_SETFD, FD_CLOEXEC);
        }
    }
    ~FirstPaintPipe()
    {
        closeWritingEnd();
        if (ends_[0] >= 0) {
            ::close(ends_[0]);
        }
    }
    FirstPaintPipe(const FirstPaintPipe&) = delete;
    FirstPaintPipe& operator=(const FirstPaintPipe&) = delete;

    bool valid() const { return ends_[0] >= 0; }
    // Names the writing end to the programs started from now on.
    void offer() const { setenv("REDOZU_FIRST_PAINT_FD", std::to_string(ends_[1]).c_str(), 1); }
    // After the start: only the child holds the writing end, so its exit ends the wait too.
    void closeWritingEnd()
    {
        unsetenv("REDOZU_FIRST_PAINT_FD");
        if (ends_[1] >= 0) {
            ::close(ends_[1]);
            ends_[1] = -1;
        }
    }
    // True when the line came within `wait`; false on a timeout or when the program left first.
    bool painted(Clock::duration wait) const
    {
        pollfd reading{ends_[0], POLLIN, 0};
        const int milliseconds = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count());
        if (::poll(&reading, 1, milliseconds) <= 0) {
            return false;
        }
        char line[16];
        return ::read(ends_[0], line, sizeof line) > 0;
    }

private:
    int ends_[2] = {-1, -1};
};

// Ends a program started here and drains what it left on the display.
inline void stop(xcb_connection_t* connection, pid_t child)
{
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        std::free(event);
    }
}

}  // namespace VirtualDisplayRun
