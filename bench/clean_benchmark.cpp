// A clean of many small cache files to the Trash against `gio trash` moving the same number of
// files, in one run with alternating order. Both work in a fixture home: the clean through a
// fixture environment, gio with HOME and XDG_DATA_HOME pointing at it (and no session bus), and
// the benchmark checks that gio's items really landed in the fixture Trash before it measures.
// Also counts the system calls of the clean per candidate when strace can trace this process.
// Then cache folders: 300 folders of 1,111 entries each (ten folders of ten folders of ten files)
// moved to the Trash by the clean and by `trash-put` given every folder in one invocation.
// The peers run as whole programs and the clean in this process; each peer's start-up, measured
// as the same program given one empty folder, is printed and taken off its figure, so that the
// ratios compare the work alone.
//
// Usage: clean_benchmark [items] [rounds] [folders]   (default 10000 items, 3 rounds of each,
// 300 folders);
// fixtures go to $TMPDIR, else /dev/shm.
#include "BenchFigures.h"
#include "CleanBenchSupport.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

using namespace CleanerCore;
namespace fsys = std::filesystem;
using BenchFigures::fixed;
using CleanBenchSupport::cacheLocation;
using CleanBenchSupport::scannedCandidate;
using BenchFigures::print;

namespace {

const Platform::FileSystem& fileSystem = Platform::systemFileSystem();

struct TemporaryFolder : CleanBenchSupport::TemporaryFolder {
    explicit TemporaryFolder(const std::string& base = {}) : CleanBenchSupport::TemporaryFolder("redozu-clean-", base) {}
};

// One fixture home with a cache folder of small files and an empty Trash.
struct Fixture {
    explicit Fixture(const std::string& base = {}) : folder(base) {}

    TemporaryFolder folder;
    Platform::PlatformEnvironment environment = Platform::PlatformEnvironment::fixture(folder.path);
    std::string root = environment.cacheHome;

    std::vector<std::string> makeItems(int count) const
    {
        std::error_code ignored;
        fsys::remove_all(environment.homeTrash(), ignored);
        fsys::create_directories(environment.dataHome);
        fsys::create_directories(root);
        std::vector<std::string> paths;
        paths.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            paths.push_back(root + "/item-" + std::to_string(index) + ".cache");
            std::ofstream(paths.back(), std::ios::binary) << "small cache file";
        }
        return paths;
    }

    // `count` cache folders of ten folders of ten folders of ten small files: 1,111 entries each.
    std::vector<std::string> makeFolders(int count) const
    {
        std::error_code ignored;
        fsys::remove_all(environment.homeTrash(), ignored);
        fsys::create_directories(environment.dataHome);
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index) {
            paths.push_back(root + "/folder-" + std::to_string(index));
            for (int outer = 0; outer < 10; ++outer)
                for (int inner = 0; inner < 10; ++inner) {
                    const auto leaf = paths.back() + "/o" + std::to_string(outer) + "/i" + std::to_string(inner);
                    fsys::create_directories(leaf);
                    for (int file = 0; file < 10; ++file)
                        std::ofstream(leaf + "/f" + std::to_string(file) + ".cache", std::ios::binary) << "cache";
                }
        }
        return paths;
    }

    int trashedCount() const
    {
        std::error_code error;
        int count = 0;
        for (auto it = fsys::directory_iterator(environment.homeTrash() + "/files", error);
             !error && it != fsys::directory_iterator(); it.increment(error))
            ++count;
        return count;
    }
};

struct CleanSetUp {
    std::vector<ScanLocation> locations;
    std::vector<CleanupCandidate> candidates;
};

CleanSetUp prepareClean(const Fixture& fixture, const std::vector<std::string>& paths)
{
    CleanSetUp setUp{{cacheLocation(fixture.root)}, {}};
    for (const auto& path : paths)
        setUp.candidates.push_back(scannedCandidate(path));
    return setUp;
}

CleanSetUp prepareClean(const Fixture& fixture, int count)
{
    return prepareClean(fixture, fixture.makeItems(count));
}

CleanResult runClean(const Fixture& fixture, const CleanSetUp& setUp)
{
    const CleanupEligibilityPolicy policy(setUp.locations, fileSystem, fixture.environment, 100000);
    return CleaningService(fileSystem, fixture.environment)
        .clean(setUp.candidates, setUp.locations, CleaningMode::moveToTrash, policy);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds of one clean of the paths; negative when an item failed.
double timeClean(const Fixture& fixture, const std::vector<std::string>& paths)
{
    const int count = static_cast<int>(paths.size());
    const auto setUp = prepareClean(fixture, paths);
    const CleanupEligibilityPolicy policy(setUp.locations, fileSystem, fixture.environment, 100000);
    const CleaningService service(fileSystem, fixture.environment);
    const auto start = std::chrono::steady_clock::now();
    const auto result = service.clean(setUp.candidates, setUp.locations, CleaningMode::moveToTrash, policy);
    const double seconds = secondsSince(start);
    if (static_cast<int>(result.cleanedItems.size()) != count || fixture.trashedCount() != count) {
        print("clean failed: " + std::to_string(result.failedItems.size()) + " of " + std::to_string(count) +
              (result.failedItems.empty() ? std::string() : ", first: " + result.failedItems.front().reason));
        return -1;
    }
    return seconds;
}

// The environment gio runs in: the fixture home, no session bus, nothing else of ours.
std::vector<std::string> gioEnvironment(const Fixture& fixture)
{
    std::vector<std::string> variables{"HOME=" + fixture.environment.homeDirectory,
                                       "XDG_DATA_HOME=" + fixture.environment.dataHome,
                                       "XDG_CACHE_HOME=" + fixture.environment.cacheHome,
                                       "XDG_CONFIG_HOME=" + fixture.environment.configHome,
                                       "XDG_RUNTIME_DIR=" + fixture.folder.path, "LANG=C"};
    if (const char* path = std::getenv("PATH"))
        variables.push_back(std::string("PATH=") + path);
    return variables;
}

// Runs a program with `arguments` (the program first) and waits; its exit status, or -1.
int runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>* environment)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (environment != nullptr) {
        for (const auto& variable : *environment)
            envp.push_back(const_cast<char*>(variable.c_str()));
        envp.push_back(nullptr);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(),
                                       environment != nullptr ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> gioCommand(const std::vector<std::string>& paths)
{
    std::vector<std::string> command{"gio", "trash"};
    command.insert(command.end(), paths.begin(), paths.end());
    return command;
}

std::vector<std::string> trashPutCommand(const std::vector<std::string>& paths)
{
    std::vector<std::string> command{"trash-put"};
    command.insert(command.end(), paths.begin(), paths.end());
    return command;
}

using PeerCommand = std::vector<std::string> (*)(const std::vector<std::string>&);

// Seconds of one whole run of a peer given every path at once; negative when it failed or the
// items did not land in the fixture Trash.
double timePeer(const Fixture& fixture, PeerCommand peer, const std::vector<std::string>& paths)
{
    const auto environment = gioEnvironment(fixture);
    const auto command = peer(paths);
    const auto start = std::chrono::steady_clock::now();
    const int status = runProgram(command, &environment);
    const double seconds = secondsSince(start);
    const int trashed = fixture.trashedCount();
    if (status != 0 || trashed != static_cast<int>(paths.size())) {
        print(command.front() + " failed (exit status " + std::to_string(status) + ", " + std::to_string(trashed) +
              " of " + std::to_string(paths.size()) + " items in the fixture Trash)");
        return -1;
    }
    return seconds;
}

// A peer's start-up and finish: the median of five runs given one empty folder.
double peerStartUp(PeerCommand peer)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const Fixture fixture;
        fsys::create_directories(fixture.environment.dataHome);
        fsys::create_directories(fixture.root + "/empty");
        runs.push_back(timePeer(fixture, peer, {fixture.root + "/empty"}));
        if (runs.back() < 0)
            return -1;
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Rounds of the clean and a peer over the same fixture, the order turned round each time; the
// medians of each, in seconds, or nothing when a run failed.
std::optional<std::pair<double, double>> alternate(int rounds, const std::string& label, const std::string& peerName,
                                                   PeerCommand peer,
                                                   const std::function<std::vector<std::string>(const Fixture&)>& make,
                                                   double perItemDivisor, const std::string& unit)
{
    std::vector<double> cleans;
    std::vector<double> peers;
    const double scale = unit == "us per item" ? 1e6 / perItemDivisor : 1.0;
    for (int round = 0; round < rounds; ++round) {
        const bool cleanFirst = round % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            const Fixture fixture;
            const auto paths = make(fixture);
            const bool isClean = (turn == 0) == cleanFirst;
            const double seconds = isClean ? timeClean(fixture, paths) : timePeer(fixture, peer, paths);
            if (seconds < 0)
                return std::nullopt;
            (isClean ? cleans : peers).push_back(seconds);
            print("round " + std::to_string(round + 1) + " " + (isClean ? label : peerName) + ": " +
                  fixed(seconds * scale, unit == "s" ? 3 : 1) + " " + unit);
        }
    }
    return std::pair{median(cleans), median(peers)};
}

// System calls by name, read from the summary `strace -c` writes.
std::map<std::string, long> readStraceSummary(const std::string& path)
{
    std::map<std::string, long> calls;
    std::ifstream input(path);
    std::string line;
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        // "% time  seconds  usecs/call  calls  [errors]  syscall"
        if (words.size() < 5 || words.back() == "total" || words.back() == "syscall" ||
            words[0].find_first_not_of("0123456789.") != std::string::npos)
            continue;
        calls[words.back()] += std::strtol(words[3].c_str(), nullptr, 10);
    }
    return calls;
}

std::optional<std::map<std::string, long>> straceCalls(const std::vector<std::string>& command,
                                                       const std::vector<std::string>* environment,
                                                       const std::string& output)
{
    std::vector<std::string> traced{"strace", "-f", "-c", "-o", output, "--"};
    traced.insert(traced.end(), command.begin(), command.end());
    if (runProgram(traced, environment) != 0)
        return std::nullopt;
    auto calls = readStraceSummary(output);
    if (calls.empty())
        return std::nullopt;
    return calls;
}

long totalOf(const std::map<std::string, long>& calls)
{
    long total = 0;
    for (const auto& [name, count] : calls)
        total += count;
    return total;
}

// Per-item system calls: the difference between a run with `count` items and one that does the
// same set-up without the work being counted, divided by the items.
void printCallsPerItem(const std::string& label, const std::map<std::string, long>& with,
                       const std::map<std::string, long>& without, int items)
{
    std::vector<std::pair<long, std::string>> byCount;
    for (const auto& [name, count] : with) {
        const auto base = without.count(name) != 0 ? without.at(name) : 0;
        if (count > base)
            byCount.emplace_back(count - base, name);
    }
    std::sort(byCount.rbegin(), byCount.rend());
    std::string line = label + " system calls per item: " +
                       fixed(static_cast<double>(totalOf(with) - totalOf(without)) / items, 1) + " (";
    for (std::size_t index = 0; index < byCount.size() && index < 8; ++index) {
        line += (index == 0 ? "" : ", ") + byCount[index].second + " " +
                fixed(static_cast<double>(byCount[index].first) / items, 1);
    }
    print(line + ")");
}

void countSystemCalls(const std::string& self, int items)
{
    const TemporaryFolder scratch;
    const auto output = scratch.path + "/strace.txt";
    const auto count = std::to_string(items);
    const auto clean = straceCalls({self, "--traced", "clean", count, scratch.path}, nullptr, output);
    const auto setUp = straceCalls({self, "--traced", "set-up", count, scratch.path}, nullptr, output);
    if (!clean || !setUp) {
        print("system calls: not counted (strace is missing or may not trace here)");
        return;
    }
    printCallsPerItem("clean", *clean, *setUp, items);

    // gio: the difference between trashing `items` files and trashing one, per extra item.
    const Fixture fixture;
    const auto environment = gioEnvironment(fixture);
    const auto many = straceCalls(gioCommand(fixture.makeItems(items)), &environment, output);
    const auto one = straceCalls(gioCommand(fixture.makeItems(1)), &environment, output);
    if (many && one)
        printCallsPerItem("gio trash", *many, *one, items - 1);
}

struct ProcessTimes {
    double user = 0;
    double system = 0;
};

// The processor time of every thread of this process so far.
ProcessTimes processTimes()
{
    ::rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const ::timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// The reads a check of a folder's contents cannot do without, and nothing else: each file's
// status read by name, and each folder opened, its status read, listed and closed. No sorting,
// no checks, no move. Returns the entries met and the newest modification second, so that no
// read can be left out.
struct BareWalk {
    long entries = 0;
    long newest = 0;

    void walk(int folder)
    {
        alignas(8) char listing[32768];
        for (;;) {
            const auto size = ::syscall(SYS_getdents64, folder, listing, sizeof listing);
            if (size <= 0)
                return;
            for (long offset = 0; offset < size;) {
                const auto* entry = reinterpret_cast<const ::dirent64*>(listing + offset);
                offset += entry->d_reclen;
                const std::string_view name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                ++entries;
                struct ::statx status {};
                if (entry->d_type == DT_DIR) {
                    const int child = ::openat(folder, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (child < 0)
                        continue;
                    ::statx(child, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status);
                    newest = std::max<long>(newest, status.stx_mtime.tv_sec);
                    walk(child);
                    ::close(child);
                } else {
                    ::statx(folder, entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status);
                    newest = std::max<long>(newest, status.stx_mtime.tv_sec);
                }
            }
        }
    }
};

int usableCores();

// The floor under any clean that reads every entry of the folders: the bare reads on one thread.
void printReadsAlone(const std::vector<std::string>& folders, int rounds)
{
    std::vector<double> times;
    long entries = 0;
    for (int round = 0; round < rounds; ++round) {
        BareWalk walk;
        const auto start = std::chrono::steady_clock::now();
        for (const auto& path : folders) {
            const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (folder < 0)
                continue;
            walk.walk(folder);
            ::close(folder);
        }
        times.push_back(secondsSince(start));
        entries = walk.entries;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    print("the reads alone (a status per entry; open, status, list, close per folder), one thread: " +
          fixed(median, 3) + " s for " + std::to_string(entries) + " entries (" + fixed(median * 1e6 / entries, 2) +
          " us per entry); shared perfectly among " + std::to_string(usableCores()) + " cores: " +
          fixed(median / usableCores(), 3) + " s");
}

// The child that strace watches: the same set-up, with or without the clean. It leaves its
// fixture in `base` for the parent to remove, so that removing it is not counted either.
int runTraced(const std::string& mode, int count, const std::string& base)
{
    const auto* fixture = new Fixture(base);
    const bool folders = mode.ends_with("folders");
    const auto setUp = folders ? prepareClean(*fixture, fixture->makeFolders(count)) : prepareClean(*fixture, count);
    int status = 0;
    if (mode.starts_with("clean")) {
        const auto start = std::chrono::steady_clock::now();
        const auto before = processTimes();
        status = runClean(*fixture, setUp).cleanedItems.size() == setUp.candidates.size() ? 0 : 1;
        const auto after = processTimes();
        // On the error stream, so that it can be read beside strace's or perf's own figures.
        std::fprintf(stderr, "clean: %.3f s (all threads: user %.3f s, system %.3f s)\n", secondsSince(start),
                     after.user - before.user, after.system - before.system);
    }
    std::_Exit(status);
}

int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        return static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
    return CPU_COUNT(&set);
}

// Our time over the peer's once its start-up is taken off. A run too small for the peer's work
// to stand out from its start-up has no ratio to give.
std::string ratioOverPeerWork(double ours, double peerWork)
{
    if (peerWork <= 0)
        return "not measured (the peer's run was no longer than its start-up: give it more items)";
    return fixed(ours / peerWork, 2);
}

std::string loadAverage()
{
    double loads[3] = {0, 0, 0};
    if (::getloadavg(loads, 3) != 3)
        return "unknown";
    return fixed(loads[0]) + " " + fixed(loads[1]) + " " + fixed(loads[2]);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--traced")
        return runTraced(argv[2], std::atoi(argv[3]), argv[4]);
    const int items = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int folders = argc > 3 ? std::max(0, std::atoi(argv[3])) : 300;

    print("cores: " + std::to_string(usableCores()) + ", load average: " + loadAverage());
    print("items per round: " + std::to_string(items) + ", rounds of each: " + std::to_string(rounds) +
          "; gio is given every item in one invocation (gio trash <all paths>)");

    // Checked before anything is measured: gio must use the fixture Trash, never the real one.
    {
        const Fixture probe;
        if (timePeer(probe, gioCommand, probe.makeItems(2)) < 0) {
            print("gio trash does not put items into the fixture Trash: not measured");
            return 1;
        }
        print("gio trash uses the fixture Trash: yes");
    }

    const double gioStartUp = peerStartUp(gioCommand);
    const auto flat = alternate(rounds, "clean", "gio trash", gioCommand,
                                [&](const Fixture& fixture) { return fixture.makeItems(items); }, items, "us per item");
    if (!flat)
        return 1;

    countSystemCalls(argv[0][0] == '/' ? argv[0] : fsys::absolute(argv[0]).string(), std::min(items, 2000));
    const double gioWork = flat->second - gioStartUp;
    print("gio trash start-up (one empty folder, median of 5): " + fixed(gioStartUp * 1e3, 1) + " ms");
    print("clean median: " + fixed(flat->first * 1e6 / items, 1) + " us per item; gio trash median without its start-up: " +
          fixed(gioWork * 1e6 / items, 1) + " us per item (" + fixed(flat->second * 1e6 / items, 1) + " with it)");
    print("clean/gio ratio: " + ratioOverPeerWork(flat->first, gioWork));

    if (folders > 0) {
        print("cache folders per round: " + std::to_string(folders) + " of 1111 entries each; trash-put is given "
              "every folder in one invocation");
        const double trashPutStartUp = peerStartUp(trashPutCommand);
        if (trashPutStartUp < 0)
            return 1;
        const auto moved = alternate(rounds, "clean folders", "trash-put", trashPutCommand,
                                     [&](const Fixture& fixture) { return fixture.makeFolders(folders); }, folders, "s");
        if (!moved)
            return 1;
        const double trashPutWork = moved->second - trashPutStartUp;
        print("trash-put start-up (one empty folder, median of 5): " + fixed(trashPutStartUp * 1e3, 1) + " ms");
        print("clean folders median: " + fixed(moved->first, 3) + " s; trash-put median without its start-up: " +
              fixed(trashPutWork, 3) + " s (" + fixed(moved->second, 3) + " s with it)");
        print("clean folders/trash-put ratio: " + ratioOverPeerWork(moved->first, trashPutWork));
        const Fixture fixture;
        printReadsAlone(fixture.makeFolders(folders), rounds);
    }
    print("load average at the end: " + loadAverage());
    return 0;
}
