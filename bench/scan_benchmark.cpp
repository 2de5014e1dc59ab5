// Scans a synthetic cache tree of 333,300 entries with the storage scanner and times `du -s` (and
// `gdu` when installed) over the same tree, warm, in alternating pairs (scan, du, scan, du…),
// medians of each. The scan runs on the caller's thread alone, on 2 threads when this process may
// use 2 or more cores, and on every core it may use (up to the scan's eight): that last is the
// headline "scan/du" line, printed with the reading threads the program would take now, which
// leave out cores that other work keeps busy. Checks that every candidate's size equals what a
// straightforward walk finds and that every thread count gives the same report. Then times the
// same thread counts on a tree of four children of very uneven size, which threads can only share
// folder by folder. The scans run in this process and the peers as whole programs; a peer's
// start-up (the same program over an empty folder) is printed beside it and left in its figures.
#include "BenchCores.h"
#include "BenchFigures.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "Platform/System/UsableCores.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr int pairs = 7;

struct Tree {
    std::string root;
    std::string cache;
    std::uint64_t entries = 0;
};

// A fixture that cannot be made ends the benchmark with a message naming what failed.
[[noreturn]] void fixtureFailed(const std::string& what)
{
    std::fprintf(stderr, "scan_benchmark: cannot make the fixture: %s\n", what.c_str());
    std::exit(2);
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
    const char* base = std::getenv("TMPDIR");
    const std::string folder = base && *base ? base : (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    std::string pattern = folder + "/redozu-scan-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        fixtureFailed(pattern + ": " + std::strerror(errno));
    Tree tree;
    tree.root = fs::canonical(pattern).string();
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

// Runs a peer program once with its output discarded; returns its wall and processor time.
BenchFigures::Timing runPeer(const std::vector<std::string>& arguments)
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
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    return {seconds(Clock::now() - start), processorSeconds(usage)};
}

long peakResidentKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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
           ", reading threads the scan takes now: " + std::to_string(CleanerCore::ParallelJobs::idleWorkerCount(8));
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

// A peer's start-up and finish: its median over an empty folder.
double peerStartUp(const std::function<std::vector<std::string>(const std::string&)>& command, const std::string& base)
{
    const auto empty = base + "/empty-for-start-up";
    makeFolder(empty);
    std::vector<double> times;
    for (int run = 0; run < pairs; ++run)
        times.push_back(runPeer(command(empty)).wall);
    fs::remove_all(empty);
    return BenchFigures::median(times);
}

struct Peer {
    std::string name;
    std::function<std::vector<std::string>(const std::string&)> command;
};

}  // namespace

int main()
{
    const auto tree = makeTree(std::vector<int>(children, outerFolders));
    print("tree: " + tree.cache + ", " + std::to_string(children) + " children, " + std::to_string(tree.entries) +
          " entries");
    print(machineLine());
    const Scan scan(tree);
    const auto counts = threadCounts();
    std::vector<Peer> peers{{"du -s", [](const std::string& folder) { return std::vector<std::string>{"du", "-s", folder}; }}};
    if (isInstalled("gdu"))
        peers.push_back({"gdu -n -p -s", [](const std::string& folder) {
                             return std::vector<std::string>{"gdu", "-n", "-p", "-s", "--no-color", folder};
                         }});
    for (const auto& peer : peers)
        print(peer.name + " start-up (an empty folder, median of " + std::to_string(pairs) +
              "): " + fixed(peerStartUp(peer.command, tree.root) * 1e3, 1) + " ms, left in its figures");

    const auto residentBefore = peakResidentKilobytes();
    std::vector<CleanerCore::ScanReport> reports(counts.size());
    for (std::size_t index = 0; index < counts.size(); ++index)  // warm every walk once
        scan.run(counts[index], reports[index]);
    for (const auto& peer : peers)
        runPeer(peer.command(tree.cache));

    // Each thread count against each peer, in alternating pairs.
    std::vector<std::vector<BenchFigures::PairedMedians>> medians(counts.size());
    for (std::size_t index = 0; index < counts.size(); ++index)
        for (const auto& peer : peers)
            medians[index].push_back(BenchFigures::medianOfAlternatingPairs(
                pairs, [&] { return scan.run(counts[index], reports[index]); },
                [&] { return runPeer(peer.command(tree.cache)); }));
    const auto residentAfter = peakResidentKilobytes();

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
    for (std::size_t index = 0; index < counts.size(); ++index)
        for (std::size_t peer = 0; peer < peers.size(); ++peer) {
            const auto& pair = medians[index][peer];
            print("scan on " + std::to_string(counts[index]) + " thread(s): " + fixed(pair.ours.wall, 3) + " s, " +
                  fixed(pair.ours.processor, 3) + " s processor; " + peers[peer].name + ": " + fixed(pair.peer.wall, 3) +
                  " s, " + fixed(pair.peer.processor, 3) + " s processor (medians of " + std::to_string(pairs) +
                  " alternating pairs)");
        }
    print("peak RSS: " + std::to_string(residentAfter) + " KB (" + std::to_string(residentBefore) +
          " KB before scanning)");
    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
    compareOnUnevenTree(counts);

    print(machineLine());
    const auto& headline = medians.back();
    const auto threadsLine = " (scan on " + std::to_string(counts.back()) + " threads, every core this process may use)";
    for (std::size_t peer = 0; peer < peers.size(); ++peer)
        print("scan/" + peers[peer].name.substr(0, peers[peer].name.find(' ')) + " ratio: " +
              fixed(headline[peer].ours.wall / headline[peer].peer.wall, 3) + threadsLine);
    return identical && sameOnThreads ? 0 : 1;
}
