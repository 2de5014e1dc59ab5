// How often the open dashboard window wakes the process when nobody uses it, beside an empty Qt
// main window on the same virtual display in the same run. A wake-up is a context switch of any
// of the process's threads (voluntary: it slept and something woke it; involuntary: it was
// running and had to yield), read from /proc/PID/task/*/status before and after each period.
// Prints "pulsing wakeups per second: X" (the first seconds after the window is shown, while
// the live dots pulse), "idle wakeups per second: X" (goal: at most 2) and the empty window's.
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchFigures.h"
#include "VirtualDisplayRun.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

using VirtualDisplayRun::Clock;
using namespace std::chrono_literals;

// After this long without input the window's live indicators rest; the idle period starts later.
constexpr auto settle = 15s;
constexpr auto pulsingPeriod = 5s;
constexpr auto idlePeriod = 30s;

long long contextSwitches(pid_t process)
{
    long long total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:")) {
                total += std::stoll(line.substr(line.find(':') + 1));
            }
        }
    }
    return total;
}

double wakeupsPerSecond(pid_t process, Clock::duration period)
{
    const long long before = contextSwitches(process);
    const auto started = Clock::now();
    std::this_thread::sleep_for(period);
    const long long after = contextSwitches(process);
    return static_cast<double>(after - before) / std::chrono::duration<double>(Clock::now() - started).count();
}

struct Figures {
    double pulsing = -1;
    double idle = -1;
};

// Starts the program, waits for its window, then measures right away and after settling.
bool measure(xcb_connection_t* connection, const std::vector<const char*>& arguments, Figures& figures)
{
    const pid_t child = VirtualDisplayRun::start(arguments);
    if (child == 0) {
        return false;
    }
    Clock::time_point mappedAt;
    if (!VirtualDisplayRun::waitForLargeWindow(connection, std::chrono::minutes(1), mappedAt)) {
        VirtualDisplayRun::stop(connection, child);
        return false;
    }
    std::this_thread::sleep_for(1s);  // the first layout and paint
    figures.pulsing = wakeupsPerSecond(child, pulsingPeriod);
    std::this_thread::sleep_until(mappedAt + settle);
    figures.idle = wakeupsPerSecond(child, idlePeriod);
    VirtualDisplayRun::stop(connection, child);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--empty-window") == 0) {
        return VirtualDisplayRun::showEmptyWindow(argc, argv);
    }
    if (std::getenv("REDOZU_IDLE_WAKEUPS_INNER") == nullptr) {
        return VirtualDisplayRun::rerun(argv[0], "REDOZU_IDLE_WAKEUPS_INNER", "idle-wakeups");
    }
    xcb_connection_t* connection = VirtualDisplayRun::connectWatchingMaps();
    if (connection == nullptr) {
        std::fputs("idle wakeups: cannot reach the virtual display\n", stderr);
        return 1;
    }
    Figures empty;
    Figures dashboard;
    if (!measure(connection, {argv[0], "--empty-window"}, empty) || !measure(connection, {REDOZU_PROGRAM}, dashboard)) {
        std::fputs("idle wakeups: a program mapped no window within a minute\n", stderr);
        return 1;
    }
    xcb_disconnect(connection);
    BenchFigures::print("empty Qt window idle wakeups per second: " + BenchFigures::fixed(empty.idle, 2));
    BenchFigures::print("pulsing wakeups per second: " + BenchFigures::fixed(dashboard.pulsing, 2));
    BenchFigures::print("idle wakeups per second: " + BenchFigures::fixed(dashboard.idle, 2));
    return 0;
}
