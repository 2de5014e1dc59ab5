// Time from process start to the dashboard window being mapped and to its first complete paint,
// beside a minimal Qt program that maps and paints an empty QMainWindow, both on the same virtual
// display in the same run. Prints each median, "first window ratio to empty Qt window: X" (goal:
// under 2) and "first paint ratio to empty Qt window: X" (goal: at most 3).
//
// The first paint is the moment the program says, through a pipe named in REDOZU_FIRST_PAINT_FD,
// that its window's first paint pass (the window and every child) has been flushed to the display;
// the peer window reports the same way.
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchFigures.h"
#include "VirtualDisplayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int rounds = 7;
using VirtualDisplayRun::Clock;

struct FirstWindowTimes {
    double mapped = -1;
    double painted = -1;
};

// Starts `arguments` and waits until it maps its large window and reports its first paint; the
// times from the start, negative for what did not happen within a minute.
FirstWindowTimes timesToFirstWindow(xcb_connection_t* connection, const std::vector<const char*>& arguments)
{
    VirtualDisplayRun::FirstPaintPipe paint;
    if (!paint.valid()) {
        return {};
    }
    paint.offer();
    const auto started = Clock::now();
    const pid_t child = VirtualDisplayRun::start(arguments);
    paint.closeWritingEnd();
    if (child == 0) {
        return {};
    }
    const auto seconds = [started](Clock::time_point at) { return std::chrono::duration<double>(at - started).count(); };
    FirstWindowTimes times;
    Clock::time_point mappedAt;
    if (VirtualDisplayRun::waitForLargeWindow(connection, std::chrono::minutes(1), mappedAt)) {
        times.mapped = seconds(mappedAt);
        if (paint.painted(std::chrono::minutes(1))) {
            times.painted = seconds(Clock::now());
        }
    }
    VirtualDisplayRun::stop(connection, child);
    return times;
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
        return VirtualDisplayRun::showEmptyWindow(argc, argv);
    }
    if (std::getenv("REDOZU_FIRST_WINDOW_INNER") == nullptr) {
        return VirtualDisplayRun::rerun(argv[0], "REDOZU_FIRST_WINDOW_INNER", "first-window");
    }
    xcb_connection_t* connection = VirtualDisplayRun::connectWatchingMaps();
    if (connection == nullptr) {
        std::fputs("first window: cannot reach the virtual display\n", stderr);
        return 1;
    }

    std::vector<FirstWindowTimes> empty;
    std::vector<FirstWindowTimes> dashboard;
    for (int round = 0; round < rounds; ++round) {
        empty.push_back(timesToFirstWindow(connection, {argv[0], "--empty-window"}));
        dashboard.push_back(timesToFirstWindow(connection, {REDOZU_PROGRAM}));
        if (empty.back().painted < 0 || dashboard.back().painted < 0) {
            std::fputs("first window: a program mapped or painted no window within a minute\n", stderr);
            return 1;
        }
    }
    xcb_disconnect(connection);
    const auto medianOf = [](const std::vector<FirstWindowTimes>& runs, double FirstWindowTimes::*figure) {
        std::vector<double> values;
        for (const FirstWindowTimes& run : runs) {
            values.push_back(run.*figure);
        }
        return median(std::move(values));
    };
    const double emptyMapped = medianOf(empty, &FirstWindowTimes::mapped);
    const double dashboardMapped = medianOf(dashboard, &FirstWindowTimes::mapped);
    const double emptyPainted = medianOf(empty, &FirstWindowTimes::painted);
    const double dashboardPainted = medianOf(dashboard, &FirstWindowTimes::painted);
    const std::string seconds = " s (median of " + std::to_string(rounds) + ")";
    const auto print = [](const char* label, double figure, const std::string& unit) {
        std::printf("%s: %s%s\n", label, BenchFigures::fixed(figure, 3).c_str(), unit.c_str());
    };
    print("empty Qt window mapped after", emptyMapped, seconds);
    print("dashboard window mapped after", dashboardMapped, seconds);
    print("first window ratio to empty Qt window", dashboardMapped / emptyMapped, "");
    print("empty Qt window first painted after", emptyPainted, seconds);
    print("dashboard first painted after", dashboardPainted, seconds);
    print("first paint ratio to empty Qt window", dashboardPainted / emptyPainted, "");
    return 0;
}
