// How long the real program's window goes without repainting while a cleanup scan of 100,000
// candidates runs and its list arrives. The program runs on a virtual display with a private
// session bus over a fixture home whose ~/.cache holds 100,000 files old enough to propose; its
// test hooks (REDOZU_TEST_HOOKS=1) open the Cleanup page and start the scan as "Start Scan" does,
// and answer with the time from the scan's start to the first paint once the list is there, and
// the longest time between two turns of the main thread's event loop from the start until half a
// second after that paint: a timer of the hooks' own ticks every 4 ms and only the loop delivers
// it, so an idle thread never shows a gap and events sent from inside a long piece of work do not
// hide one. Several scans in turn, each replacing the last list; prints each (with the event that
// began its longest gap) and the medians, the headline "longest window stall ms during a
// 100000-candidate scan" (goal: at most 50). Each scan's list replaces the last one: the program's
// resident size after each scan shows whether what an old list held is given back (goal: after
// the third scan within 20 % of after the first). Then the last list is exported as "Export Redacted
// JSON" does, a few times, each watched from the save panel's answer until half a second after
// the result is said, beside the same export made on the main thread as the program once made
// it: "longest window stall ms during an export of 100000 candidates" (goal: at most 50).
//
// Run it as it is: it starts its own Xvfb (through xvfb-run), a private session bus and a fixture
// home, so nothing of the desktop's session is touched.
#include "BenchCores.h"
#include "BenchFigures.h"
#include "VirtualDisplayRun.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int candidateCount = 100000;
constexpr int scans = 5;
constexpr int exports = 3;
const char* const benchmarkName = "window_stall_benchmark";
const char* const innerVariable = "REDOZU_WINDOW_STALL_INNER";

// ~/.cache/f<n>, 100 bytes each, dated forty days back.
void seedCache(const std::string& home)
{
    const std::string cache = home + "/.cache";
    std::filesystem::create_directories(cache);
    const std::string data(100, 'x');
    const timespec old{std::time(nullptr) - 40 * 86400, 0};
    const timespec times[2] = {old, old};
    for (int index = 0; index < candidateCount; ++index) {
        const std::string path = cache + "/f" + std::to_string(index);
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = descriptor >= 0 && ::write(descriptor, data.data(), data.size()) == 100 &&
                             ::futimens(descriptor, times) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!written)
            BenchFigures::fixtureFailed(benchmarkName, path + ": " + std::strerror(errno));
    }
}

void writePreferences(const std::string& home)
{
    std::filesystem::create_directories(home + "/.config/Redozu");
    std::ofstream(home + "/.config/Redozu/Redozu.conf")
        << "[General]\nredozu.macOnboardingCompleted.v1=true\nredozu.language=en\n";
}

// The running program's answer to a test command: a second launch sends it and prints the answer.
std::string hook(const std::string& command)
{
    setenv("REDOZU_TEST_COMMAND", command.c_str(), 1);
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    const char* arguments[] = {REDOZU_PROGRAM, nullptr};
    pid_t child = 0;
    const bool started =
        posix_spawn(&child, REDOZU_PROGRAM, &actions, nullptr, const_cast<char* const*>(arguments), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    unsetenv("REDOZU_TEST_COMMAND");
    ::close(ends[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t got; started && (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    if (started)
        waitpid(child, nullptr, 0);
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
        answer.pop_back();
    return answer;
}

// The number after `key=` in an answer.
std::optional<double> figure(const std::string& answer, const std::string& key)
{
    const auto at = answer.find(key + "=");
    if (at == std::string::npos)
        return std::nullopt;
    return std::strtod(answer.c_str() + at + key.size() + 1, nullptr);
}

// The resident size of process `pid` in MiB, or 0 when it cannot be read.
double residentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024;
    }
    return 0;
}

// What began the longest gap, as the hook names it.
std::string began(const std::string& answer)
{
    const std::string key = "stall-began-with=";
    const auto at = answer.find(key);
    return at == std::string::npos ? std::string("?") : answer.substr(at + key.size(), answer.find(' ', at) - at - key.size());
}

struct ExportFigures {
    double megabytes = 0;
    double resultMilliseconds = 0;
    double stallMilliseconds = 0;
    std::string stallBeganWith;
};

// One timed export of the listed scan by the hook `command` into `path`; none when it failed.
std::optional<ExportFigures> timedExport(const std::string& command, const std::string& path)
{
    const std::string answer = hook(command + " " + path);
    const auto written = figure(answer, "written-ms");
    const auto stall = figure(answer, "longest-stall-ms");
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (answer.rfind("done", 0) != 0 || !written || !stall || error) {
        std::fprintf(stderr, "%s: %s answered \"%s\"\n", benchmarkName, command.c_str(), answer.c_str());
        return std::nullopt;
    }
    return ExportFigures{static_cast<double>(bytes) / 1e6, *written, *stall, began(answer)};
}

std::string exportLine(const ExportFigures& figures)
{
    return BenchFigures::fixed(figures.megabytes, 1) + " MB, result said after " +
           BenchFigures::fixed(figures.resultMilliseconds, 0) + " ms, longest stall " +
           BenchFigures::fixed(figures.stallMilliseconds, 0) + " ms (" + figures.stallBeganWith + ")";
}

// Exports the listed scan in turn into the fixture home as the program does, and as a peer the
// same export made on the main thread in the panel's answer (as the program once did); prints
// each and the medians of their longest stalls. False when an export did not answer.
bool measureExportStalls(const std::string& home)
{
    std::vector<double> stalls;
    std::vector<double> peerStalls;
    for (int run = 1; run <= exports; ++run) {
        const std::string name = home + "/export-" + std::to_string(run);
        const auto figures = timedExport("export-cleanup-timed", name + ".json");
        const auto peer = figures ? timedExport("export-cleanup-timed-inline", name + "-inline.json") : std::nullopt;
        if (!peer)
            return false;
        BenchFigures::print("export " + std::to_string(run) + ": " + exportLine(*figures));
        BenchFigures::print("export " + std::to_string(run) + " made on the main thread: " + exportLine(*peer));
        stalls.push_back(figures->stallMilliseconds);
        peerStalls.push_back(peer->stallMilliseconds);
    }
    BenchFigures::print("longest window stall ms during an export of " + std::to_string(candidateCount) +
                        " candidates: " + BenchFigures::fixed(BenchFigures::median(stalls), 0) + " (median of " +
                        std::to_string(exports) + " exports; the largest: " +
                        BenchFigures::fixed(*std::max_element(stalls.begin(), stalls.end()), 0) +
                        "; made on the main thread: " + BenchFigures::fixed(BenchFigures::median(peerStalls), 0) + ")");
    return true;
}

int runInside()
{
    const std::string home = std::getenv("HOME");
    seedCache(home);
    writePreferences(home);
    BenchFigures::print(BenchCores::line());
    setenv("REDOZU_TEST_HOOKS", "1", 1);
    const pid_t program = VirtualDisplayRun::start({REDOZU_PROGRAM});
    unsetenv("REDOZU_TEST_HOOKS");
    if (program == 0) {
        std::fprintf(stderr, "%s: cannot start %s\n", benchmarkName, REDOZU_PROGRAM);
        return 1;
    }
    // The program names its window once it listens.
    std::string window;
    for (int attempt = 0; attempt < 600 && window.rfind("0x", 0) != 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        window = hook("window");
    }
    std::vector<double> listed;
    std::vector<double> stalls;
    std::vector<double> resident;
    const bool opened = window.rfind("0x", 0) == 0 && hook("open cleanup") == "done";
    for (int scan = 0; opened && scan < scans; ++scan) {
        const std::string answer = hook("scan-cleanup-timed");
        const auto listedAt = figure(answer, "listed-ms");
        const auto stall = figure(answer, "longest-stall-ms");
        if (answer.rfind("done", 0) != 0 || !listedAt || !stall) {
            std::fprintf(stderr, "%s: scan %d answered \"%s\"\n", benchmarkName, scan + 1, answer.c_str());
            break;
        }
        resident.push_back(residentMiB(program));
        BenchFigures::print("scan " + std::to_string(scan + 1) + ": listed after " + BenchFigures::fixed(*listedAt, 0) +
                            " ms, longest stall " + BenchFigures::fixed(*stall, 0) + " ms (" + began(answer) +
                            "), resident " + BenchFigures::fixed(resident.back(), 0) + " MiB");
        listed.push_back(*listedAt);
        stalls.push_back(*stall);
    }
    const bool exported = stalls.size() == scans && measureExportStalls(home);
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    if (stalls.size() != scans) {
        std::fprintf(stderr, "%s: the program never listed every scan (window \"%s\")\n", benchmarkName,
                     window.c_str());
        return 1;
    }
    BenchFigures::print("time from the scan's start to the list painted, ms (median of " + std::to_string(scans) +
                        "): " + BenchFigures::fixed(BenchFigures::median(listed), 0));
    BenchFigures::print("longest window stall ms during a " + std::to_string(candidateCount) +
                        "-candidate scan: " + BenchFigures::fixed(BenchFigures::median(stalls), 0) + " (median of " +
                        std::to_string(scans) + " scans; the largest: " +
                        BenchFigures::fixed(*std::max_element(stalls.begin(), stalls.end()), 0) + ")");
    BenchFigures::print("resident size after the third scan / after the first: " +
                        BenchFigures::fixed(resident[2] / resident[0], 2));
    return exported ? 0 : 1;
}

}  // namespace

int main(int, char** argv)
{
    if (std::getenv(innerVariable) != nullptr)
        return runInside();
    return VirtualDisplayRun::rerun(argv[0], innerVariable, "window-stall");
}
