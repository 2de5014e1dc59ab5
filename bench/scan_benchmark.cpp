// Scans a synthetic cache tree of 333,300 entries with the storage scanner and times `du -s` (and
// `gdu` when installed) over the same tree, warm, in alternating pairs (scan, du, du, scan…). Both
// sides run as whole processes: ours is this program started again as a driver
// (`scan_benchmark --scan-once <home> <threads>`) that scans the fixture home the way the
// application does and exits, so start-up, loading and exit count on both sides alike. The ratio
// printed is the median of the pairs' own ratios. The scan runs on one thread, on 2 threads when
// this process may use 2 or more cores, on every core it may use (up to the scan's eight), and on
// the reading threads the program picks by itself now, which leave out cores that other work keeps
// busy (in a wide folder it takes every core it may use): that last is the headline "scan/du"
// line. Checks that every candidate's size equals what a straightforward walk finds and that
// every thread count gives the same report. Then times the same thread counts in this process on
// a tree of four children of very uneven size, which threads can only share folder by folder (no
// peer there: it is the scan against itself). Last, two wide trees, whose cache folder holds
// 100,000 files directly or 20,000 folders of one file each: the program's threads against `du -s`
// and against the scan on one thread, whole processes in alternating pairs, printed as "scan
// wide/du ratio" and "scan wide threads/one thread ratio" (the larger of the two trees' figures),
// and the peak memory of the first against du's, "scan wide peak memory / du peak memory ratio".
// With SCAN_BENCH_WIDE_ONLY set, only the wide trees. The trees go to a memory file system
// (/dev/shm) unless TMPDIR names a folder, which may lie on a disk (all walks run warm either way);
// the benchmark prints which kind of file system holds them.
#include "BenchCores.h"
#include "BenchFigures.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "Platform/System/UsableCores.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using BenchFigures::fixed;
using BenchFigures::print;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int children = 300;           // immediate children of the cache folder
constexpr int outerFolders = 10;        // per child
constexpr int innerFolders = 10;        // per outer folder
// A few children of very different sizes, the largest near a child's walk budget: threads can
// only share it folder by folder.
const std::vector<int> unevenOuterFolders{800, 150, 40, 10};
constexpr int filesPerFolder = 10;      // per inner folder
constexpr int pairs = 7;
// The wide trees: this many children directly in the cache folder.
constexpr int wideFiles = 100000;
constexpr int wideFolders = 20000;

struct Tree {
    std::string root;
    std::string cache;
    std::uint64_t entries = 0;
};

[[noreturn]] void fixtureFailed(const std::string& what)
{
    BenchFigures::fixtureFailed("scan_benchmark", what);
}

void makeFolder(const std::string& path)
{
    std::error_code error;
    fs::create_directories(path, error);
    if (error)
        fixtureFailed(path + ": " + error.message());
}

void writeFile(const std::string& path, std::size_t size)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const std::string data(size, 'x');
    const bool written =
        descriptor >= 0 && (size == 0 || ::write(descriptor, data.data(), size) == static_cast<ssize_t>(size));
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!written)
        fixtureFailed(path + ": " + std::strerror(error));
}

// Each child holds `outerFolders[child]` folders of 10 folders of 10 files.
Tree makeTree(const std::vector<int>& outerFoldersPerChild)
{
    // Memory-backed when the machine has it, so that creating the tree takes seconds, not minutes;
    // both walks run warm either way.
    Tree tree;
    tree.root = BenchFigures::scratchFolder("scan_benchmark", "redozu-scan-bench-");
    tree.cache = tree.root + "/home/tester/.cache";
    for (std::size_t child = 0; child < outerFoldersPerChild.size(); ++child) {
        const auto childPath = tree.cache + "/child-" + std::to_string(child);
        for (int outer = 0; outer < outerFoldersPerChild[child]; ++outer) {
            const auto outerPath = childPath + "/o" + std::to_string(outer);
            for (int inner = 0; inner < innerFolders; ++inner) {
                const auto innerPath = outerPath + "/i" + std::to_string(inner);
                makeFolder(innerPath);
                for (int file = 0; file < filesPerFolder; ++file)
                    // One file in ten holds data; the rest are empty, which keeps the tree small on disk.
                    writeFile(innerPath + "/f" + std::to_string(file), file == 0 ? 100 + child : 0);
            }
        }
        tree.entries += 1 + static_cast<std::uint64_t>(outerFoldersPerChild[child]) *
                                (1 + innerFolders * (1 + filesPerFolder));
    }
    return tree;
}

// `children` items directly in the cache folder, each a file of 100 bytes or, `asFolders`, a
// folder holding one.
Tree makeWideTree(int children, bool asFolders)
{
    Tree tree;
    tree.root = BenchFigures::scratchFolder("scan_benchmark", "redozu-scan-wide-");
    tree.cache = tree.root + "/home/tester/.cache";
    makeFolder(tree.cache);
    for (int child = 0; child < children; ++child) {
        const auto path = tree.cache + "/w" + std::to_string(child);
        if (asFolders)
            makeFolder(path);
        writeFile(asFolders ? path + "/f" : path, 100);
    }
    tree.entries = static_cast<std::uint64_t>(children) * (asFolders ? 2 : 1);
    return tree;
}

// The reference: every child's allocated bytes, summed over its regular files.
std::map<std::string, std::int64_t> straightforwardSizes(const std::string& cache)
{
    std::map<std::string, std::int64_t> sizes;
    for (const auto& child : fs::directory_iterator(cache)) {
        std::int64_t sum = 0;
        for (const auto& entry : fs::recursive_directory_iterator(child.path())) {
            struct stat info {};
            if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
                sum += static_cast<std::int64_t>(info.st_blocks) * 512;
        }
        if (sum > 0)
            sizes[child.path().string()] = sum;
    }
    return sizes;
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

bool isInstalled(const std::string& program)
{
    return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

double processorSeconds(const struct rusage& usage)
{
    const auto toSeconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

struct ProcessRun {
    BenchFigures::Timing timing;
    long peakResidentKilobytes = 0;
    bool succeeded = false;
    std::string failure;  // how it ended, when it failed
};

// Starts `arguments` with its output sent to `output`; -1 when it cannot fork.
pid_t start(const std::vector<std::string>& arguments, int output)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int sink = ::open("/dev/null", O_WRONLY);
        ::dup2(output >= 0 ? output : sink, STDOUT_FILENO);
        ::dup2(sink, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// The measuring helper (`scan_benchmark --measure program arguments…`): runs the program once
// with its output discarded and prints its wall time, processor time, peak memory and how it
// ended. A process's peak memory includes what it held when it was forked, so the program is
// forked from this small, freshly started helper rather than from the benchmark, whose own trees
// and reports would count as the program's.
int measure(const std::vector<std::string>& arguments)
{
    const auto begin = Clock::now();
    const pid_t child = start(arguments, -1);
    int status = 0;
    struct rusage usage {};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child)
        return 1;
    const auto wall = seconds(Clock::now() - begin);
    const int exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    print(fixed(wall, 6) + " " + fixed(processorSeconds(usage), 6) + " " + std::to_string(usage.ru_maxrss) + " " +
          std::to_string(exitStatus) + " " + std::to_string(signal));
    return 0;
}

std::string selfPath();

// Runs a program once, through the measuring helper, with its output discarded; its wall and
// processor time and peak memory.
ProcessRun runProcess(const std::vector<std::string>& arguments)
{
    ProcessRun run;
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0) {
        run.failure = std::string("no pipe: ") + std::strerror(errno);
        return run;
    }
    std::vector<std::string> helper{selfPath(), "--measure"};
    helper.insert(helper.end(), arguments.begin(), arguments.end());
    const pid_t child = start(helper, channel[1]);
    ::close(channel[1]);
    std::string answer;
    char buffer[256];
    for (ssize_t count = 0; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, static_cast<std::size_t>(count));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.failure = "the measuring helper failed";
        return run;
    }
    const char* at = answer.data();
    const char* end = answer.data() + answer.size();
    int exitStatus = -1, signal = 0;
    const auto next = [&](auto& value) {
        while (at < end && *at == ' ')
            ++at;
        at = std::from_chars(at, end, value).ptr;
    };
    next(run.timing.wall);
    next(run.timing.processor);
    next(run.peakResidentKilobytes);
    next(exitStatus);
    next(signal);
    run.succeeded = exitStatus == 0;
    if (signal != 0)
        run.failure = "ended by signal " + std::to_string(signal);
    else if (!run.succeeded)
        run.failure = "exit status " + std::to_string(exitStatus);
    return run;
}

double processorSecondsOfThisProcess()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return processorSeconds(usage);
}

// The processors this process may use, how many of them are idle, and the threads the scan would
// take now.
std::string machineLine()
{
    return BenchCores::line() +
           ", reading threads the scan takes now: " + std::to_string(CleanerCore::ParallelJobs::idleWorkerCount(8)) +
           " (in a wide folder: " + std::to_string(CleanerCore::ParallelJobs::usableWorkerCount(8)) + ")";
}

// Where the trees are made, and whether that is memory or a disk: the figures differ between the two.
std::string fixtureLine()
{
    const auto base = BenchFigures::temporaryBase();
    struct statfs info {};
    if (::statfs(base.c_str(), &info) != 0)
        return "trees in " + base;
    constexpr long memoryFileSystem = 0x01021994;  // tmpfs, as /dev/shm is
    return "trees in " + base + " (" + (info.f_type == memoryFileSystem ? "a memory file system" : "on disk") + ")";
}

// 1, 2 and every core this process may use, up to the scan's eight, each once.
std::vector<std::size_t> threadCounts()
{
    const auto all = std::min<std::size_t>(Platform::usableCores().count(), 8);
    std::vector<std::size_t> counts{1};
    for (const auto count : {std::size_t{2}, all})
        if (count <= all && count != counts.back())
            counts.push_back(count);
    return counts;
}

struct Scan {
    const Platform::PlatformEnvironment environment;
    const std::vector<CleanerCore::ScanLocation> locations;
    // Everything was just written; a reference time ten days on makes it old enough to propose.
    const Platform::Date now = Platform::Date::now().addingSeconds(10 * 86400);

    explicit Scan(const Tree& tree)
        : environment(Platform::PlatformEnvironment::fixture(tree.root)),
          locations(CleanerCore::StorageProfiles::locations(CleanerCore::CleanupScanMode::standard, environment,
                                                            Platform::systemFileSystem(), true))
    {
    }

    BenchFigures::Timing run(std::size_t threads, CleanerCore::ScanReport& report) const
    {
        auto configuration = CleanerCore::StorageScanner::Configuration::standard();
        configuration.readingThreads = threads;
        const CleanerCore::StorageScanner scanner(Platform::systemFileSystem(), environment, configuration);
        const auto processorBefore = processorSecondsOfThisProcess();
        const auto start = Clock::now();
        report = scanner.scan(locations, now);
        return {seconds(Clock::now() - start), processorSecondsOfThisProcess() - processorBefore};
    }
};

bool sameReports(const std::vector<CleanerCore::ScanReport>& reports)
{
    return std::all_of(reports.begin(), reports.end(), [&](const auto& report) {
        return report.candidates == reports[0].candidates && report.skippedItems == reports[0].skippedItems;
    });
}

// The uneven tree on each thread count, in turn, medians.
void compareOnUnevenTree(const std::vector<std::size_t>& counts)
{
    const auto tree = makeTree(unevenOuterFolders);
    const Scan scan(tree);
    std::vector<std::vector<double>> times(counts.size());
    std::vector<CleanerCore::ScanReport> reports(counts.size());
    for (int round = 0; round <= pairs; ++round)
        for (std::size_t index = 0; index < counts.size(); ++index) {
            const auto timing = scan.run(counts[index], reports[index]);
            if (round > 0)  // the first round warms the cache
                times[index].push_back(timing.wall);
        }
    print("uneven tree: " + std::to_string(unevenOuterFolders.size()) + " children, " + std::to_string(tree.entries) +
          " entries, same report on every thread count: " + (sameReports(reports) ? "yes" : "NO"));
    const auto sequential = BenchFigures::median(times[0]);
    print("uneven tree, sequential: " + fixed(sequential, 3) + " s (median of " + std::to_string(pairs) + ")");
    for (std::size_t index = 1; index < counts.size(); ++index)
        print("uneven tree, " + std::to_string(counts[index]) + " threads: " + fixed(BenchFigures::median(times[index]), 3) +
              " s, " + std::to_string(counts[index]) + " threads/sequential ratio: " +
              fixed(BenchFigures::median(times[index]) / sequential, 3));
    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
}

struct Peer {
    std::string name;
    std::function<std::vector<std::string>(const std::string&)> command;
};

// This program as the driver that scans `home` on `threads` reading threads (0: as many as the
// program picks by itself) and exits.
Peer oursOn(std::size_t threads, const std::string& self)
{
    const std::string name = threads == 0 ? "scan (threads it picks)" : "scan on " + std::to_string(threads) + " thread(s)";
    return {name, [threads, self](const std::string& home) {
                return std::vector<std::string>{self, "--scan-once", home, std::to_string(threads)};
            }};
}

// A program's start-up and finish: its median over an empty folder.
double startUpSeconds(const std::function<std::vector<std::string>(const std::string&)>& command, const std::string& empty)
{
    std::vector<double> times;
    for (int run = 0; run < pairs; ++run)
        times.push_back(runProcess(command(empty)).timing.wall);
    return BenchFigures::median(times);
}

struct Comparison {
    BenchFigures::AlternatingPairs wall;
    BenchFigures::AlternatingPairs processor;
    long oursPeakKilobytes = 0;
    long peerPeakKilobytes = 0;
};

// Ours and a peer as whole processes in alternating pairs; nothing when a run failed.
std::optional<Comparison> compare(const Peer& ours, const std::string& oursTarget, const Peer& peer,
                                  const std::string& peerTarget)
{
    Comparison comparison;
    const auto measure = [&comparison](const Peer& side, const std::string& target, bool isOurs) {
        return [&comparison, &side, &target, isOurs](int) -> std::optional<double> {
            const auto arguments = side.command(target);
            const auto run = runProcess(arguments);
            if (!run.succeeded) {
                std::string command;
                for (const auto& argument : arguments)
                    command += (command.empty() ? "" : " ") + argument;
                std::fprintf(stderr, "scan_benchmark: %s failed (%s)\n", command.c_str(), run.failure.c_str());
                return std::nullopt;
            }
            (isOurs ? comparison.processor.ours : comparison.processor.peer).push_back(run.timing.processor);
            auto& peak = isOurs ? comparison.oursPeakKilobytes : comparison.peerPeakKilobytes;
            peak = std::max(peak, run.peakResidentKilobytes);
            return run.timing.wall;
        };
    };
    auto wall = BenchFigures::alternatingPairs(pairs, measure(ours, oursTarget, true), measure(peer, peerTarget, false));
    if (!wall)
        return std::nullopt;
    comparison.wall = std::move(*wall);
    return comparison;
}

Peer duPeer()
{
    return {"du -s", [](const std::string& folder) { return std::vector<std::string>{"du", "-s", folder}; }};
}

struct WideFigures {
    double versusDu = 0;
    double threadsVersusOne = 0;
    double peakVersusDu = 0;  // the largest resident size of our runs against du's
};

// One wide tree: the same report on one thread and on every core in this process, then the
// program's threads against du and against one thread, whole processes.
std::optional<WideFigures> compareOnWideTree(const std::string& name, int children, bool asFolders,
                                             const std::vector<std::size_t>& counts, const std::string& self)
{
    const auto tree = makeWideTree(children, asFolders);
    const Scan scan(tree);
    std::vector<CleanerCore::ScanReport> reports(2);
    scan.run(1, reports[0]);
    scan.run(counts.back(), reports[1]);
    print(name + ": " + std::to_string(tree.entries) + " entries, candidates: " +
          std::to_string(reports[0].candidates.size()) + ", same report on 1 and " + std::to_string(counts.back()) +
          " threads: " + (sameReports(reports) ? "yes" : "NO"));
    const auto ours = oursOn(0, self);
    const auto versusDu = compare(ours, tree.root, duPeer(), tree.cache);
    const auto versusOne = compare(ours, tree.root, oursOn(1, self), tree.root);
    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
    if (!versusDu || !versusOne || !sameReports(reports) ||
        reports[0].candidates.size() != static_cast<std::size_t>(children))
        return std::nullopt;
    print(name + ", scan (threads it picks): " + fixed(versusDu->wall.oursMedian(), 3) + " s, " +
          fixed(versusDu->processor.oursMedian(), 3) + " s processor; du -s: " + fixed(versusDu->wall.peerMedian(), 3) +
          " s; wall ratio " + fixed(versusDu->wall.ratioMedian(), 3) + " (whole processes, medians of " +
          std::to_string(pairs) + " alternating pairs)");
    print(name + ", scan (threads it picks): " + fixed(versusOne->wall.oursMedian(), 3) + " s; scan on 1 thread: " +
          fixed(versusOne->wall.peerMedian(), 3) + " s, " + fixed(versusOne->processor.peerMedian(), 3) +
          " s processor; threads/one thread wall ratio " + fixed(versusOne->wall.ratioMedian(), 3));
    const auto peakVersusDu = versusDu->peerPeakKilobytes > 0 ? static_cast<double>(versusDu->oursPeakKilobytes) /
                                                                   static_cast<double>(versusDu->peerPeakKilobytes)
                                                             : 0.0;
    print(name + ", peak memory: scan (threads it picks) " + std::to_string(versusDu->oursPeakKilobytes) +
          " KB, du -s " + std::to_string(versusDu->peerPeakKilobytes) + " KB; ratio " + fixed(peakVersusDu, 3));
    return WideFigures{versusDu->wall.ratioMedian(), versusOne->wall.ratioMedian(), peakVersusDu};
}

// Both wide trees in turn; nothing when either gave different reports or a run failed.
std::optional<std::vector<WideFigures>> compareOnWideTrees(const std::vector<std::size_t>& counts, const std::string& self)
{
    std::vector<WideFigures> wide;
    for (const auto& [name, children, asFolders] :
         {std::tuple{"wide tree of files", wideFiles, false}, std::tuple{"wide tree of folders", wideFolders, true}}) {
        const auto figures = compareOnWideTree(name, children, asFolders, counts, self);
        if (!figures) {
            std::fprintf(stderr, "scan_benchmark: the %s gave different reports or a run failed\n", name);
            return std::nullopt;
        }
        wide.push_back(*figures);
    }
    return wide;
}

// Each wide figure is the larger of the two trees'.
double worstOf(const std::vector<WideFigures>& wide, double WideFigures::*figure)
{
    double result = 0;
    for (const auto& tree : wide)
        result = std::max(result, tree.*figure);
    return result;
}

void printWideFigures(const std::vector<WideFigures>& wide)
{
    print("scan wide/du ratio: " + fixed(worstOf(wide, &WideFigures::versusDu), 3) +
          " (whole processes, the reading threads the program picks, the larger of the two wide trees' medians of "
          "the pairs' wall ratios)");
    print("scan wide threads/one thread ratio: " + fixed(worstOf(wide, &WideFigures::threadsVersusOne), 3) +
          " (whole processes, the threads the program picks against one, the larger of the two wide trees' medians)");
    print("scan wide peak memory / du peak memory ratio: " + fixed(worstOf(wide, &WideFigures::peakVersusDu), 3) +
          " (largest resident size over the pairs, the larger of the two wide trees' ratios)");
}

// The driver: one scan of the fixture home as the application runs it, then exit. Status 0 when
// the scan proposed something.
int scanOnce(const std::string& home, std::size_t threads)
{
    Tree tree;
    tree.root = home;
    const Scan scan(tree);
    CleanerCore::ScanReport report;
    if (threads == 0) {
        const CleanerCore::StorageScanner scanner(Platform::systemFileSystem(), scan.environment,
                                                  CleanerCore::StorageScanner::Configuration::standard());
        report = scanner.scan(scan.locations, scan.now);
    } else {
        scan.run(threads, report);
    }
    return report.candidates.empty() ? 1 : 0;
}

std::string selfPath()
{
    std::error_code error;
    const auto path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string("scan_benchmark") : path.string();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::string(argv[1]) == "--measure")
        return measure(std::vector<std::string>(argv + 2, argv + argc));
    if (argc == 4 && std::string(argv[1]) == "--scan-once")
        return scanOnce(argv[2], static_cast<std::size_t>(std::strtoul(argv[3], nullptr, 10)));

    print(fixtureLine());
    if (std::getenv("SCAN_BENCH_WIDE_ONLY") != nullptr) {
        print(machineLine());
        const auto wide = compareOnWideTrees(threadCounts(), selfPath());
        if (wide)
            printWideFigures(*wide);
        return wide ? 0 : 1;
    }
    const auto tree = makeTree(std::vector<int>(children, outerFolders));
    print("tree: " + tree.cache + ", " + std::to_string(children) + " children, " + std::to_string(tree.entries) +
          " entries");
    print(machineLine());
    const Scan scan(tree);
    const auto counts = threadCounts();
    const std::string self = selfPath();
    std::vector<Peer> peers{duPeer()};
    if (isInstalled("gdu"))
        peers.push_back({"gdu -n -p -s", [](const std::string& folder) {
                             return std::vector<std::string>{"gdu", "-n", "-p", "-s", "--no-color", folder};
                         }});
    std::vector<Peer> ours;
    for (const auto count : counts)
        ours.push_back(oursOn(count, self));
    ours.push_back(oursOn(0, self));

    // Start-up alone, for reading the figures: an empty home for ours, an empty folder for a peer.
    // It stays in every figure on both sides.
    const auto empty = tree.root + "/empty-for-start-up";
    makeFolder(empty + "/home/tester/.cache");
    print("scan driver start-up (an empty home, median of " + std::to_string(pairs) + "): " +
          fixed(startUpSeconds(ours.back().command, empty) * 1e3, 1) + " ms, left in its figures");
    for (const auto& peer : peers)
        print(peer.name + " start-up (an empty folder, median of " + std::to_string(pairs) +
              "): " + fixed(startUpSeconds(peer.command, empty) * 1e3, 1) + " ms, left in its figures");
    fs::remove_all(empty);

    // The check: one scan in this process on every thread count, against a straightforward walk.
    std::vector<CleanerCore::ScanReport> reports(counts.size());
    for (std::size_t index = 0; index < counts.size(); ++index)  // also warms every walk once
        scan.run(counts[index], reports[index]);
    for (const auto& peer : peers)
        runProcess(peer.command(tree.cache));
    const auto& report = reports.front();
    std::map<std::string, std::int64_t> scanned;
    for (const auto& candidate : report.candidates)
        scanned[candidate.url.path()] = candidate.sizeBytes;
    const bool identical = scanned == straightforwardSizes(tree.cache) && report.skippedItems.empty();
    const bool sameOnThreads = sameReports(reports);
    print("candidates: " + std::to_string(report.candidates.size()) + ", skipped: " +
          std::to_string(report.skippedItems.size()));
    print(std::string("results identical to a straightforward walk: ") + (identical ? "yes" : "NO"));
    print(std::string("same report on every thread count: ") + (sameOnThreads ? "yes" : "NO"));

    // Each of ours against each peer, whole processes, in alternating pairs.
    std::vector<std::vector<Comparison>> comparisons(ours.size());
    for (std::size_t index = 0; index < ours.size(); ++index)
        for (const auto& peer : peers) {
            auto comparison = compare(ours[index], tree.root, peer, tree.cache);
            if (!comparison) {
                std::fprintf(stderr, "scan_benchmark: %s or %s failed\n", ours[index].name.c_str(), peer.name.c_str());
                return 1;
            }
            comparisons[index].push_back(std::move(*comparison));
        }
    for (std::size_t index = 0; index < ours.size(); ++index)
        for (std::size_t peer = 0; peer < peers.size(); ++peer) {
            const auto& figures = comparisons[index][peer];
            print(ours[index].name + ": " + fixed(figures.wall.oursMedian(), 3) + " s, " +
                  fixed(figures.processor.oursMedian(), 3) + " s processor, peak " +
                  std::to_string(figures.oursPeakKilobytes) + " KB; " + peers[peer].name + ": " +
                  fixed(figures.wall.peerMedian(), 3) + " s, " + fixed(figures.processor.peerMedian(), 3) +
                  " s processor, peak " + std::to_string(figures.peerPeakKilobytes) +
                  " KB (whole processes, medians of " + std::to_string(pairs) + " alternating pairs); wall ratio " +
                  fixed(figures.wall.ratioMedian(), 3) + ", processor ratio " + fixed(figures.processor.ratioMedian(), 3) +
                  " (medians of the pairs' ratios)");
        }
    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
    compareOnUnevenTree(counts);
    const auto measuredWide = compareOnWideTrees(counts, self);
    if (!measuredWide)
        return 1;
    const auto& wide = *measuredWide;

    print(machineLine());
    const auto& headline = comparisons.back();
    for (std::size_t peer = 0; peer < peers.size(); ++peer)
        print("scan/" + peers[peer].name.substr(0, peers[peer].name.find(' ')) + " ratio: " +
              fixed(headline[peer].wall.ratioMedian(), 3) +
              " (whole processes, the reading threads the program picks, median of the pairs' wall ratios)");
    printWideFigures(wide);
    return identical && sameOnThreads ? 0 : 1;
}
