// Time from process start to the dashboard window being mapped, beside a minimal Qt program that
// maps an empty QMainWindow, both on the same virtual display in the same run. Prints each median
// and "first window ratio to empty Qt window: X" (goal: under 2).
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchFigures.h"
#include "VirtualDisplayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int rounds = 7;
using VirtualDisplayRun::Clock;

// Starts `arguments` and waits until it maps its large window; returns the time from the start,
// or a negative duration when nothing was mapped within a minute.
double secondsToFirstWindow(xcb_connection_t* connection, const std::vector<const char*>& arguments)
{
    const auto started = Clock::now();
    const pid_t child = VirtualDisplayRun::start(arguments);
    if (child == 0) {
        return -1;
    }
    Clock::time_point mappedAt;
    const bool mapped = VirtualDisplayRun::waitForLargeWindow(connection, std::chrono::minutes(1), mappedAt);
    VirtualDisplayRun::stop(connection, child);
    return mapped ? std::chrono::duration<double>(mappedAt - started).count() : -1;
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
