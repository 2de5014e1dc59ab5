// Resource-relief listing cost: one listing (two samples) of 500 running applications, in
// processor time, which leaves out the pause between the samples. The floor is reading the same
// processes' stat files alone, once for each of the two samples, with bare open/read/close.
// Goal: under 3 times the floor. Listing and floor are measured in alternating pairs; the ratio
// is the median of the pairs' own ratios.
#include "Platform/Processes/RunningApplications.h"
#include "BenchFigures.h"
#include "Platform/System/SystemStatistics.h"
#include "ZireviDU/State/System/MacResourceReliefRuntime.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int processCount = 500;
constexpr int rounds = 30;
constexpr const char* programName = "redozu-bench-app";

volatile std::size_t sink = 0;

double processorMilliseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Processor milliseconds of one run of `work`.
template <typename Work>
std::optional<double> processorMillisecondsOf(Work&& work)
{
    const double start = processorMilliseconds();
    work();
    return processorMilliseconds() - start;
}

std::vector<pid_t> spawnApplications()
{
    std::vector<pid_t> children;
    for (int index = 0; index < processCount; ++index) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::execlp("sleep", programName, "600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (child > 0)
            children.push_back(child);
    }
    return children;
}

void readStatFiles(const std::vector<pid_t>& processes)
{
    char buffer[4096];
    for (const pid_t pid : processes) {
        const std::string path = "/proc/" + std::to_string(pid) + "/stat";
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        const auto count = ::read(descriptor, buffer, sizeof buffer);
        sink = sink + static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        ::close(descriptor);
    }
}

}  // namespace

int main()
{
    const std::filesystem::path folder = BenchFigures::scratchFolder("relief_benchmark", "redozu-relief-bench-", false);
    std::filesystem::create_directories(folder / "applications");
    std::ofstream(folder / "applications" / "bench.desktop")
        << "[Desktop Entry]\nType=Application\nName=Bench App\nExec=" << programName << "\n";

    auto children = spawnApplications();
    const Platform::LinuxRunningApplications applications(
        {.applicationFolders = {(folder / "applications").string()}, .userID = static_cast<std::uint32_t>(::geteuid())});
    const ZireviDU::MacResourceReliefRuntime runtime({.applications = applications,
                                                      .statistics = Platform::systemStatistics(),
                                                      .sampleInterval = std::chrono::nanoseconds(0),
                                                      .sandboxEntitlement = [] { return std::optional(false); }});
    // Until every child has become the program the entry names.
    std::size_t listed = 0;
    for (int attempt = 0; attempt < 1000 && listed < children.size(); ++attempt) {
        listed = applications.applications().size();
        if (listed < children.size())
            ::usleep(10'000);
    }

    // Pairs of a listing and its floor, the order turned round each time, so that a change in
    // the rest of the machine's load falls on both.
    const auto pairs = BenchFigures::alternatingPairs(
        rounds, [&](int) { return processorMillisecondsOf([&] { sink = sink + runtime.runningApplicationSnapshots().size(); }); },
        [&](int) { return processorMillisecondsOf([&] { readStatFiles(children); readStatFiles(children); }); });

    using BenchFigures::fixed, BenchFigures::print;
    print("applications listed: " + std::to_string(listed) + " of " + std::to_string(processCount));
    print("relief listing ms for " + std::to_string(processCount) + " processes (median of " + std::to_string(rounds) +
          "): " + fixed(pairs->oursMedian(), 3));
    print("stat files of both samples ms (floor, median): " + fixed(pairs->peerMedian(), 3));
    print("ratio to floor (median of " + std::to_string(rounds) + " alternating pairs): " + fixed(pairs->ratioMedian()));

    for (const pid_t child : children)
        ::kill(child, SIGTERM);  // our own children
    for (const pid_t child : children)
        ::waitpid(child, nullptr, 0);
    std::filesystem::remove_all(folder);
    return listed == children.size() ? 0 : 1;
}
