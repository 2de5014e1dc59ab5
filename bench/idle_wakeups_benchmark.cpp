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
#include <map>
#include <string>
#include <thread>

namespace {

using VirtualDisplayRun::Clock;
using namespace std::chrono_literals;

// After this long without input the window's live indicators rest; the idle period starts later.
constexpr auto settle = 15s;
constexpr auto pulsingPeriod = 5s;
constexpr auto idlePeriod = 30s;

// Context switches per thread id. Idle pool threads end while we watch, so the figure is summed
// per thread: a thread that appears counts from 0, one that ended adds what it had by then.
std::map<std::string, long long> contextSwitches(pid_t process)
{
    std::map<std::string, long long> counts;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        long long total = 0;
        while (std::getline(status, line)) {
            if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:")) {
                total += std::stoll(line.substr(line.find(':') + 1));
            }
        }
        counts[task.path().filename().string()] = total;
    }
    return counts;
}

double wakeupsPerSecond(pid_t process, Clock::duration period)
{
    const auto before = contextSwitches(process);
    const auto started = Clock::now();
    std::this_thread::sleep_for(period);
    const auto after = contextSwitches(process);
    long long wakeups = 0;
    for (const auto& [task, count] : after) {
        const auto earlier = before.find(task);
        wakeups += count - (earlier == before.end() ? 0 : earlier->second);
    }
    return static_cast<double>(wakeups) / std::chrono::duration<double>(Clock::now() - started).count();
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
