// Time from process start to the dashboard window being mapped and to its first complete paint,
// beside a minimal Qt program that maps and paints an empty QMainWindow, both on the same virtual
// display in the same run, in alternating pairs (the order turned round from pair to pair, so that
// a change in the machine's load falls on both). Prints the cores this process may use, each
// side's median, and the medians of the pairs' own ratios: "first window ratio to empty Qt window"
// (goal: under 2) and "first paint ratio to empty Qt window" (goal: at most 3).
//
// The first paint is the moment the program says, through a pipe named in REDOZU_FIRST_PAINT_FD,
// that its window's first paint pass (the window and every child) has been flushed to the display;
// the peer window reports the same way.
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchCores.h"
#include "BenchFigures.h"
#include "VirtualDisplayRun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int pairs = 7;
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

// The runs of one side, in pair order, and their figures one kind at a time.
struct Runs {
    std::vector<FirstWindowTimes> times;

    std::vector<double> figures(double FirstWindowTimes::*figure) const
    {
        std::vector<double> values;
        for (const FirstWindowTimes& run : times) {
            values.push_back(run.*figure);
        }
        return values;
    }
};

// Starts one side's program and keeps its times; its first paint is the pair's figure, nothing when
// it mapped or painted no window.
std::optional<double> measure(xcb_connection_t* connection, const std::vector<const char*>& arguments, Runs& runs)
{
    runs.times.push_back(timesToFirstWindow(connection, arguments));
    if (runs.times.back().painted < 0) {
        return std::nullopt;
    }
    return runs.times.back().painted;
}

struct Figure {
    double FirstWindowTimes::*member;
    const char* peerLabel;
    const char* ourLabel;
    const char* ratioLabel;
    const char* goal;
};

// Each side's median and the median of the pairs' own ratios.
void printFigure(const Figure& figure, const Runs& dashboard, const Runs& empty)
{
    using BenchFigures::fixed;
    const BenchFigures::AlternatingPairs pairs{dashboard.figures(figure.member), empty.figures(figure.member)};
    const std::string seconds = " s (median of " + std::to_string(pairs.ours.size()) + ")";
    BenchFigures::print(std::string(figure.peerLabel) + ": " + fixed(pairs.peerMedian(), 3) + seconds);
    BenchFigures::print(std::string(figure.ourLabel) + ": " + fixed(pairs.oursMedian(), 3) + seconds);
    BenchFigures::print(std::string(figure.ratioLabel) + ": " + fixed(pairs.ratioMedian(), 3) +
                        " (median of the pairs' ratios; goal: " + figure.goal + ")");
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

    BenchFigures::print(BenchCores::line() + "; " + std::to_string(pairs) +
                        " pairs of the dashboard and an empty Qt window, the order turned round from pair to pair");
    Runs empty;
    Runs dashboard;
    const auto measured = BenchFigures::alternatingPairs(
        pairs, [&](int) { return measure(connection, {REDOZU_PROGRAM}, dashboard); },
        [&](int) { return measure(connection, {argv[0], "--empty-window"}, empty); });
    xcb_disconnect(connection);
    if (!measured) {
        std::fputs("first window: a program mapped or painted no window within a minute\n", stderr);
        return 1;
    }
    printFigure({&FirstWindowTimes::mapped, "empty Qt window mapped after", "dashboard window mapped after",
                 "first window ratio to empty Qt window", "under 2"},
                dashboard, empty);
    printFigure({&FirstWindowTimes::painted, "empty Qt window first painted after", "dashboard first painted after",
                 "first paint ratio to empty Qt window", "at most 3"},
                dashboard, empty);
    return 0;
}
