// Scans a synthetic cache tree of 333,300 entries with the storage scanner, reading on the caller's
// thread alone, on 2 threads, on as many as the machine has idle processors and on as many as it
// has processors, and in the same run times `du -s` and `gdu` over the same tree, all in turn and
// in a rotating order, warm, best of several. Checks that every candidate's size equals what a
// straightforward walk finds and that every thread count gives the same report. Then times 1, 2
// and 8 threads on a tree of four children of very uneven size, which threads can only share
// folder by folder. The last lines are the processors and load average, then the ratios of the
// scan on idle processors (what the application runs) to du and gdu. The scans run in this
// process and the peers as whole programs: each peer's start-up, timed as the same program over
// an empty folder (best of several), is printed and taken off its figures, so that the ratios
// compare the walks alone.
#include "BenchFigures.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "Platform/System/SystemStatistics.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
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
constexpr std::size_t repetitions = 7;

struct Tree {
    std::string root;
    std::string cache;
    std::uint64_t entries = 0;
};

void writeFile(const std::string& path, std::size_t size)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    const std::string data(size, 'x');
    if (size > 0 && ::write(descriptor, data.data(), size) != static_cast<ssize_t>(size))
        std::perror("write");
    ::close(descriptor);
}

// Each child holds `outerFolders[child]` folders of 10 folders of 10 files.
Tree makeTree(const std::vector<int>& outerFoldersPerChild)
{
    // Memory-backed when the machine has it, so that creating the tree takes seconds, not minutes;
    // both walks run warm either way.
    const char* base = std::getenv("TMPDIR");
    const std::string folder = base && *base ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string pattern = folder + "/redozu-scan-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    Tree tree;
    tree.root = fs::canonical(pattern).string();
    tree.cache = tree.root + "/home/tester/.cache";
    for (std::size_t child = 0; child < outerFoldersPerChild.size(); ++child) {
        const auto childPath = tree.cache + "/child-" + std::to_string(child);
        for (int outer = 0; outer < outerFoldersPerChild[child]; ++outer) {
            const auto outerPath = childPath + "/o" + std::to_string(outer);
            for (int inner = 0; inner < innerFolders; ++inner) {
                const auto innerPath = outerPath + "/i" + std::to_string(inner);
                fs::create_directories(innerPath);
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

// Runs a peer program once with its output discarded; returns its wall time.
double runPeer(const std::vector<std::string>& arguments)
{
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int sink = ::open("/dev/null", O_WRONLY);
        ::dup2(sink, STDOUT_FILENO);
        ::dup2(sink, STDERR_FILENO);
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return seconds(Clock::now() - start);
}

long peakResidentKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Processor time this process has used so far, on all its threads.
double processorSeconds()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto toSeconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

std::string loadAverage()
{
    const auto load = Platform::systemStatistics().loadAverage();
    return load ? fixed(*load) : std::string("unknown");
}

CleanerCore::ScanReport scanWithThreads(const Tree& tree, std::size_t threads, double& seconds)
{
    const auto environment = Platform::PlatformEnvironment::fixture(tree.root);
    const auto& fileSystem = Platform::systemFileSystem();
    const auto locations =
        CleanerCore::StorageProfiles::locations(CleanerCore::CleanupScanMode::standard, environment, fileSystem, true);
    auto configuration = CleanerCore::StorageScanner::Configuration::standard();
    configuration.readingThreads = threads;
    const auto start = Clock::now();
    auto report = CleanerCore::StorageScanner(fileSystem, environment, configuration)
                      .scan(locations, Platform::Date::now().addingSeconds(10 * 86400));
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return report;
}

// The uneven tree, on 1, 2 and 8 threads in turn, best of each; prints the ratios to one thread.
void compareOnUnevenTree()
{
    const auto tree = makeTree(unevenOuterFolders);
    const std::vector<std::size_t> threadCounts{1, 2, 8};
    std::vector<double> best(threadCounts.size(), 1e9);
    std::vector<CleanerCore::ScanReport> reports(threadCounts.size());
    for (std::size_t repetition = 0; repetition <= repetitions; ++repetition)
        for (std::size_t turn = 0; turn < threadCounts.size(); ++turn) {
            const auto index = (repetition + turn) % threadCounts.size();
            double seconds = 0;
            reports[index] = scanWithThreads(tree, threadCounts[index], seconds);
            if (repetition > 0)  // the first round warms the cache
                best[index] = std::min(best[index], seconds);
        }
    const bool same = std::all_of(reports.begin(), reports.end(), [&](const auto& report) {
        return report.candidates == reports[0].candidates && report.skippedItems == reports[0].skippedItems;
    });
    print("uneven tree: " + std::to_string(unevenOuterFolders.size()) + " children, " + std::to_string(tree.entries) +
          " entries, same report on every thread count: " + (same ? "yes" : "NO"));
    print("uneven tree, sequential: " + fixed(best[0], 3) + " s, 2 threads/sequential ratio: " +
          fixed(best[1] / best[0], 3) + ", 8 threads/sequential ratio: " + fixed(best[2] / best[0], 3));
    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
}

// One program or configuration timed in turn with the others.
struct Contender {
    std::string name;
    std::function<double()> run;
    double best = 1e9;
    double leastProcessorTime = 1e9;  // of this process, for the scans
    double startUp = 0;               // of a peer: taken off `best`
};

// A peer's start-up and finish: its best time over an empty folder.
double peerStartUp(const std::function<std::vector<std::string>(const std::string&)>& command, const std::string& base)
{
    const auto empty = base + "/empty-for-start-up";
    fs::create_directories(empty);
    double best = 1e9;
    for (int run = 0; run < 7; ++run)
        best = std::min(best, runPeer(command(empty)));
    fs::remove_all(empty);
    return best;
}

}  // namespace

int main()
{
    const auto tree = makeTree(std::vector<int>(children, outerFolders));
    print("tree: " + tree.cache + ", " + std::to_string(children) + " children, " + std::to_string(tree.entries) +
          " entries");
    const auto& statistics = Platform::systemStatistics();
    const auto processors = static_cast<std::size_t>(std::max(statistics.usableProcessorCount(), 1));
    const auto loadBefore = loadAverage();
    print("processors: " + std::to_string(processors) + ", load average: " + loadBefore +
          ", reading threads the scan takes now: " +
          std::to_string(CleanerCore::ParallelJobs::idleWorkerCount(8, statistics)));

    const auto environment = Platform::PlatformEnvironment::fixture(tree.root);
    const auto& fileSystem = Platform::systemFileSystem();
    const auto locations =
        CleanerCore::StorageProfiles::locations(CleanerCore::CleanupScanMode::standard, environment, fileSystem, true);
    // Everything was just written; a reference time ten days on makes it old enough to propose.
    const auto now = Platform::Date::now().addingSeconds(10 * 86400);
    std::int64_t reports = 0;
    const auto countReports = [&](const CleanerCore::StorageScanProgress&) { ++reports; };

    const auto residentBefore = peakResidentKilobytes();
    // 0 threads: as many as the machine has idle processors when the scan starts.
    const std::vector<std::size_t> threadCounts{1, 2, 0, std::min<std::size_t>(processors, 8)};
    std::vector<CleanerCore::ScanReport> lastReports(threadCounts.size());
    std::vector<Contender> contenders;
    for (std::size_t index = 0; index < threadCounts.size(); ++index) {
        auto configuration = CleanerCore::StorageScanner::Configuration::standard();
        configuration.readingThreads = threadCounts[index];
        const auto name = threadCounts[index] == 0 ? std::string("scan on idle processors")
                                                   : "scan on " + std::to_string(threadCounts[index]) + " thread(s)";
        contenders.push_back({name, [&, index, configuration] {
                                  const CleanerCore::StorageScanner scanner(fileSystem, environment, configuration);
                                  const auto start = Clock::now();
                                  lastReports[index] = scanner.scan(locations, now, countReports);
                                  return seconds(Clock::now() - start);
                              }});
    }
    const auto peers = contenders.size();
    const auto du = [](const std::string& folder) { return std::vector<std::string>{"du", "-s", folder}; };
    const auto gdu = [](const std::string& folder) {
        return std::vector<std::string>{"gdu", "-n", "-p", "-s", "--no-color", folder};
    };
    contenders.push_back({"du -s", [&] { return runPeer(du(tree.cache)); }});
    contenders.back().startUp = peerStartUp(du, tree.root);
    const bool hasGdu = isInstalled("gdu");
    if (hasGdu) {
        contenders.push_back({"gdu -n -p -s", [&] { return runPeer(gdu(tree.cache)); }});
        contenders.back().startUp = peerStartUp(gdu, tree.root);
    }

    // Warm everything, then take turns in a rotating order so that a busy machine slows all alike.
    for (auto& contender : contenders)
        contender.run();
    for (std::size_t repetition = 0; repetition < repetitions; ++repetition)
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            auto& contender = contenders[(repetition + turn) % contenders.size()];
            const auto processorBefore = processorSeconds();
            contender.best = std::min(contender.best, contender.run());
            contender.leastProcessorTime =
                std::min(contender.leastProcessorTime, processorSeconds() - processorBefore);
        }
    const auto residentAfter = peakResidentKilobytes();
    for (auto peer = contenders.begin() + static_cast<std::ptrdiff_t>(peers); peer != contenders.end(); ++peer) {
        print(peer->name + " start-up (an empty folder, best of 7): " + fixed(peer->startUp * 1e3, 1) + " ms, " +
              fixed(peer->best, 3) + " s with it; taken off below");
        peer->best = std::max(peer->best - peer->startUp, 1e-6);
    }

    const auto& report = lastReports.front();
    std::map<std::string, std::int64_t> scanned;
    for (const auto& candidate : report.candidates)
        scanned[candidate.url.path()] = candidate.sizeBytes;
    const bool identical = scanned == straightforwardSizes(tree.cache) && report.skippedItems.empty();
    const bool sameOnThreads = std::all_of(lastReports.begin(), lastReports.end(), [&](const auto& other) {
        return other.candidates == report.candidates && other.skippedItems == report.skippedItems;
    });

    print("candidates: " + std::to_string(report.candidates.size()) + ", skipped: " +
          std::to_string(report.skippedItems.size()) + ", progress reports per scan: " +
          std::to_string(reports / static_cast<std::int64_t>((repetitions + 1) * threadCounts.size())));
    print(std::string("results identical to a straightforward walk: ") + (identical ? "yes" : "NO"));
    print(std::string("same report on every thread count: ") + (sameOnThreads ? "yes" : "NO"));
    for (std::size_t index = 0; index < contenders.size(); ++index)
        print(contenders[index].name + ": " + fixed(contenders[index].best, 3) + " s (best of " +
              std::to_string(repetitions) + ")" +
              (index < peers ? ", processor time " + fixed(contenders[index].leastProcessorTime, 3) + " s" : ""));
    print("peak RSS: " + std::to_string(residentAfter) + " KB (" + std::to_string(residentBefore) +
          " KB before scanning)");
    const auto sequential = contenders[0].best;
    print("2 threads/sequential ratio: " + fixed(contenders[1].best / sequential, 3));
    print(std::to_string(threadCounts.back()) + " threads/sequential ratio: " +
          fixed(contenders[peers - 1].best / sequential, 3));
    const auto duBest = contenders[peers].best;
    print("scan on " + std::to_string(threadCounts.back()) + " threads/du ratio: " +
          fixed(contenders[peers - 1].best / duBest, 3));
    if (hasGdu)
        print("scan on " + std::to_string(threadCounts.back()) + " threads/gdu ratio: " +
              fixed(contenders[peers - 1].best / contenders[peers + 1].best, 3));

    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
    compareOnUnevenTree();
    print("processors: " + std::to_string(processors) + ", load average before: " + loadBefore + ", after: " +
          loadAverage());
    const auto idleBest = contenders[2].best;
    print("scan/du ratio: " + fixed(idleBest / duBest, 3));
    if (hasGdu)
        print("scan/gdu ratio: " + fixed(idleBest / contenders[peers + 1].best, 3));
    return identical && sameOnThreads ? 0 : 1;
}
