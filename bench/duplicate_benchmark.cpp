// Duplicate detection against its peers, warm: a generated tree of many small files and a few
// hundred 1-4 MiB files in duplicate pairs (a third of the pairs differ only in their last byte).
// The large files are the only candidates. Measured in one run: our walk and detection, sha256sum
// over exactly the files our detection read in full, and jdupes -r over the whole tree.
// Then the memory of a whole insight scan of that home (walk, lists, duplicate search), as the
// growth of the peak resident size in a child process that does nothing else, once over all the
// small files and once cut after a tenth of them: the two should not differ.
//
// Then "dup16k": mid-size files added to the same tree, thousands of 16 KiB-4 MiB files whose
// lengths repeat (copies in pairs; of the other lengths' third files, half differ only in their
// last byte, half in their first), searched with a 16 KiB floor and two hashing workers against
// jdupes over the whole tree: wall time and processor time (user and system, every thread) of our
// walk and detection in this process against jdupes' as a whole program.
//
//   duplicate_benchmark [small files] [large pairs] [mid-size lengths]   (defaults 300000, 150, 1200)
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"

#include "BenchFigures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

using namespace CleanerCore;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

constexpr int rounds = 3;

void writeFile(const std::string& path, const std::string& contents)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0 || ::write(descriptor, contents.data(), contents.size()) != static_cast<ssize_t>(contents.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    ::close(descriptor);
}

void generateTree(const std::string& root, int smallFiles, int largePairs)
{
    std::mt19937_64 random(42);
    std::string small(4096, '\0');
    for (int index = 0; index < smallFiles; ++index) {
        const auto folder = root + "/small/" + std::to_string(index / 1000);
        if (index % 1000 == 0)
            std::filesystem::create_directories(folder);
        const auto size = 64 + random() % 4000;
        for (std::size_t byte = 0; byte < size; byte += 8)
            *reinterpret_cast<std::uint64_t*>(&small[byte]) = random();
        writeFile(folder + "/f" + std::to_string(index), small.substr(0, size));
    }
    std::filesystem::create_directories(root + "/large/a");
    std::filesystem::create_directories(root + "/large/b");
    for (int pair = 0; pair < largePairs; ++pair) {
        const auto size = 1048576 + (random() % (3 * 1048576)) / 8 * 8;
        std::string contents(size, '\0');
        for (std::size_t byte = 0; byte + 8 <= size; byte += 8)
            *reinterpret_cast<std::uint64_t*>(&contents[byte]) = random();
        const auto name = "/p" + std::to_string(pair) + ".bin";
        writeFile(root + "/large/a" + name, contents);
        if (pair % 3 == 0)
            contents.back() ^= 1;
        writeFile(root + "/large/b" + name, contents);
    }
}

// Lengths from 16 KiB to 4 MiB, most of them small: 16 KiB times 2 to a power from 0 to 8 drawn
// with a bias towards 0, a multiple of 8.
std::size_t midSizeLength(std::mt19937_64& random)
{
    const double unit = static_cast<double>(random() % 1000000) / 1000000.0;
    const auto length = static_cast<std::size_t>(16384.0 * std::exp2(8.0 * unit * unit));
    return std::max<std::size_t>(16384, length / 8 * 8);
}

// Two copies of each content; every third length has a third file differing in its last byte,
// the next in its first. Returns the bytes written.
std::uint64_t generateMidSizeFiles(const std::string& root, int lengths)
{
    std::mt19937_64 random(7);
    std::uint64_t bytes = 0;
    for (int index = 0; index < lengths; ++index) {
        const auto folder = root + "/mid/" + std::to_string(index / 100);
        if (index % 100 == 0)
            std::filesystem::create_directories(folder + "/a");
        if (index % 100 == 0)
            std::filesystem::create_directories(folder + "/b");
        std::string contents(midSizeLength(random), '\0');
        for (std::size_t byte = 0; byte + 8 <= contents.size(); byte += 8)
            *reinterpret_cast<std::uint64_t*>(&contents[byte]) = random();
        const auto name = "/m" + std::to_string(index) + ".bin";
        writeFile(folder + "/a" + name, contents);
        writeFile(folder + "/b" + name, contents);
        bytes += 2 * contents.size();
        if (index % 3 == 2)
            continue;
        (index % 3 == 0 ? contents.back() : contents.front()) ^= 1;
        writeFile(folder + "/b/n" + std::to_string(index) + ".bin", contents);
        bytes += contents.size();
    }
    return bytes;
}

double processorSeconds(const struct rusage& usage)
{
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Pass {
    std::size_t records = 0;
    DuplicateSearchResult result;
};

// The walk as the scanner makes it: every record offered to the copy candidates and forgotten.
DuplicateCandidates walkForCandidates(const InsightScanContext& context, const Platform::FileURL& root,
                                      std::vector<SkippedItem>& skipped, std::size_t& records)
{
    PackageInventoryCache cache;
    std::int64_t budget = context.configuration.maximumVisitedItemsPerRoot;
    DuplicateCandidates candidates(context.configuration.minimumDuplicateFileBytes);
    InsightFolderWalk(context).walkRoot(root, cache, budget, skipped, [&](FileRecord&& record) {
        ++records;
        candidates.offer(record);
    });
    return candidates;
}

Pass runOurs(const InsightScanContext& context, const Platform::FileURL& root,
            std::size_t workerCount = DuplicateDetector::defaultWorkerCount())
{
    std::vector<SkippedItem> skipped;
    Pass pass;
    const auto candidates = walkForCandidates(context, root, skipped, pass.records);
    DuplicateDetector detector(context, KeeperLocationRanks::linux(Platform::XDGUserDirectories::defaults(
                                            context.homeDirectory.path())),
                               workerCount);
    pass.result = detector.duplicateGroups(candidates, skipped);
    return pass;
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program with its output sent to a file; returns the wall time in seconds, and its
// processor time in `processor` when given.
double runPeer(const std::vector<std::string>& arguments, const std::string& output, double* processor = nullptr)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto elapsed = seconds(start);
    if (processor != nullptr)
        *processor = processorSeconds(usage);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s exited with status %d\n", argv[0], WEXITSTATUS(status));
    return elapsed;
}

double peakResidentMiB()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// How far a whole insight scan raises the peak resident size above what the process held before
// it, in MiB, measured in a forked child so that nothing else the benchmark did counts.
double scanPeakGrowthMiB(const Platform::FileURL& home, const Platform::PlatformEnvironment& environment,
                         const MacStorageInsightScannerConfiguration& configuration)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from the present size
        const auto before = statusKiB("VmRSS");
        const MacStorageInsightScanner scanner(home, Platform::systemFileSystem(), configuration, environment,
                                               [] { return SystemResourceSnapshot{}; });
        const auto report = scanner.scan();
        const long growth = statusKiB("VmHWM") - before;
        const bool written = ::write(channel[1], &growth, sizeof growth) == sizeof growth;
        ::_exit(written && !report.heatmapItems.empty() ? 0 : 1);
    }
    ::close(channel[1]);
    long growth = -1;
    if (child < 0 || ::read(channel[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return static_cast<double>(growth) / 1024.0;
}

double processorSecondsOfThisProcess()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return processorSeconds(usage);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The mid-size case: our walk and detection with two workers against jdupes, alternating, medians
// of five rounds each.
void runMidSize(const std::string& tree, const std::string& folder, const Platform::FileURL& home,
                const Platform::PlatformEnvironment& environment, int lengths)
{
    using BenchFigures::fixed;
    using BenchFigures::print;
    const auto bytes = generateMidSizeFiles(tree, lengths);
    const auto root = Platform::FileURL::fileURLWithPath(tree, true);
    const auto configuration =
        MacStorageInsightScannerConfiguration::make(1, 16384, 0, 10000000, 1000, 0, 100000000, 536870912, 1LL << 40);
    const InsightScanContext context{home, Platform::systemFileSystem(), configuration, environment, {}};
    constexpr std::size_t workers = 2;
    const auto found = runOurs(context, root, workers);  // also warms the page cache
    const std::vector<std::string> jdupesCommand{"jdupes", "-r", "-q", "-X", "size+=:16K", tree};
    runPeer(jdupesCommand, folder + "/jdupes16k.out");

    std::vector<double> oursWall, oursProcessor, jdupesWall, jdupesProcessor;
    const auto ours = [&] {
        const auto processorBefore = processorSecondsOfThisProcess();
        const auto start = Clock::now();
        runOurs(context, root, workers);
        oursWall.push_back(seconds(start));
        oursProcessor.push_back(processorSecondsOfThisProcess() - processorBefore);
    };
    const auto peer = [&] {
        double processor = 0;
        jdupesWall.push_back(runPeer(jdupesCommand, folder + "/jdupes16k.out", &processor));
        jdupesProcessor.push_back(processor);
    };
    for (int round = 0; round < 5; ++round) {
        if (round % 2 == 0) {
            ours();
            peer();
        } else {
            peer();
            ours();
        }
    }
    double load[3] = {};
    ::getloadavg(load, 3);
    print("dup16k: " + std::to_string(lengths) + " mid-size lengths, " + fixed(static_cast<double>(bytes) / 1048576.0, 0) +
          " MiB in mid-size files; records walked " + std::to_string(found.records) + ", groups " +
          std::to_string(found.result.groups.size()) + ", truncated: " + (found.result.isTruncated ? "yes" : "no") +
          "; " + std::to_string(workers) + " hashing workers, load average " + fixed(load[0]) + " " + fixed(load[1]) +
          " " + fixed(load[2]));
    print("dup16k ours (walk + detection): " + fixed(median(oursWall), 3) + " s wall, " +
          fixed(median(oursProcessor), 3) + " s processor");
    print("dup16k jdupes -r -X size+=:16K: " + fixed(median(jdupesWall), 3) + " s wall, " +
          fixed(median(jdupesProcessor), 3) + " s processor");
    print("dup16k/jdupes ratio: " + fixed(median(oursWall) / median(jdupesWall), 3));
    print("dup16k/jdupes cpu ratio: " + fixed(median(oursProcessor) / median(jdupesProcessor), 3));
}

}  // namespace

int main(int argc, char** argv)
{
    const int smallFiles = argc > 1 ? std::atoi(argv[1]) : 300000;
    const int largePairs = argc > 2 ? std::atoi(argv[2]) : 150;
    const int midSizeLengths = argc > 3 ? std::atoi(argv[3]) : 1200;

    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base && *base ? base : "/tmp") + "/redozu-dup-bench-XXXXXX";
    if (::mkdtemp(folder.data()) == nullptr)
        return 1;
    const auto environment = Platform::PlatformEnvironment::fixture(folder);
    const auto tree = environment.homeDirectory + "/Documents";
    BenchFigures::print("generating " + std::to_string(smallFiles) + " small files and " + std::to_string(largePairs) +
                        " large pairs in " + tree);
    generateTree(tree, smallFiles, largePairs);

    const auto home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    const auto root = Platform::FileURL::fileURLWithPath(tree, true);
    const auto configuration =
        MacStorageInsightScannerConfiguration::make(1, 1048576, 0, 10000000, 1000, 0, 1000, 536870912, 4294967296);

    // Memory first, before any thread was started, so that the children are forked from one thread.
    auto cut = configuration;
    cut.maximumVisitedItemsPerRoot = smallFiles / 10;
    const auto fullScanPeak = scanPeakGrowthMiB(home, environment, configuration);
    const auto cutScanPeak = scanPeakGrowthMiB(home, environment, cut);

    // Which files our detection reads in full: those it opens a second time. This pass also
    // warms the page cache.
    Platform::FaultInjectingFileSystem counting;
    std::map<std::string, int> opens;
    std::mutex opensMutex;  // files are opened on every hashing worker
    counting.before(Platform::FileOperation::openFileForReadingAt, [&](const std::string& path) {
        const std::lock_guard lock(opensMutex);
        ++opens[path];
    });
    const auto found = runOurs({home, counting, configuration, environment, {}}, root);
    std::vector<std::string> hashed;
    for (const auto& [path, count] : opens)
        if (count > 1)
            hashed.push_back(path);

    const auto& fileSystem = Platform::systemFileSystem();
    const InsightScanContext context{home, fileSystem, configuration, environment, {}};
    double walkPeak = 0;
    const auto detect = [&](std::size_t workerCount) {
        std::vector<SkippedItem> skipped;
        std::size_t records = 0;
        const auto candidates = walkForCandidates(context, root, skipped, records);
        walkPeak = std::max(walkPeak, peakResidentMiB());
        DuplicateDetector detector(context, KeeperLocationRanks::macOS(), workerCount);
        const auto start = Clock::now();
        detector.duplicateGroups(candidates, skipped);
        return seconds(start);
    };
    std::vector<std::string> sha256sum{"sha256sum"};
    sha256sum.insert(sha256sum.end(), hashed.begin(), hashed.end());
    const std::vector<std::string> jdupesCommand{"jdupes", "-r", "-q", "-X", "size+=:1M", tree};

    // Every contender once per round, the order turned round each time, so that a change in the
    // machine's load falls on all of them alike; the best round of each counts.
    double ours = 1e30, detection = 1e30, detectionAlone = 1e30, coreutils = 1e30, jdupes = 1e30;
    const std::vector<std::function<void()>> contenders{
        [&] {
            const auto start = Clock::now();
            runOurs(context, root);
            ours = std::min(ours, seconds(start));
        },
        [&] { detection = std::min(detection, detect(DuplicateDetector::defaultWorkerCount())); },
        [&] { detectionAlone = std::min(detectionAlone, detect(1)); },
        [&] { coreutils = std::min(coreutils, runPeer(sha256sum, folder + "/sha256sum.out")); },
        [&] { jdupes = std::min(jdupes, runPeer(jdupesCommand, folder + "/jdupes.out")); },
    };
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0)
            for (const auto& run : contenders)
                run();
        else
            for (auto run = contenders.rbegin(); run != contenders.rend(); ++run)
                (*run)();
    }
    const auto detectionPeak = peakResidentMiB();

    double load[3] = {};
    ::getloadavg(load, 3);
    using BenchFigures::fixed;
    using BenchFigures::print;
    print(std::to_string(std::thread::hardware_concurrency()) + " cores, " +
          std::to_string(DuplicateDetector::defaultWorkerCount()) + " hashing workers, load average " +
          fixed(load[0]) + " " + fixed(load[1]) + " " + fixed(load[2]));
    print("records walked: " + std::to_string(found.records) + ", files hashed in full: " +
          std::to_string(hashed.size()) + ", groups: " + std::to_string(found.result.groups.size()) +
          ", truncated: " + (found.result.isTruncated ? "yes" : "no"));
    print("our walk + detection: " + fixed(ours, 3) + " s (detection alone " + fixed(detection, 3) +
          " s; on one thread " + fixed(detectionAlone, 3) + " s)");
    print("sha256sum over the same files: " + fixed(coreutils, 3) + " s");
    print("jdupes -r -X size+=:1M over the tree: " + fixed(jdupes, 3) + " s");
    print("peak RSS of this process: " + fixed(walkPeak, 1) + " MiB after the walk, " + fixed(detectionPeak, 1) +
          " MiB after detection");
    print("insight scan peak growth, walk cut after " + std::to_string(cut.maximumVisitedItemsPerRoot) +
          " entries: " + fixed(cutScanPeak, 1) + " MiB");
    print("detection workers/one thread ratio: " + fixed(detection / detectionAlone, 3));
    print("dup/sha256sum ratio: " + fixed(detection / coreutils, 3));
    print("insight walk peak MiB for " + std::to_string(smallFiles) + " files: " + fixed(fullScanPeak, 1));
    print("dup/jdupes ratio: " + fixed(ours / jdupes, 3));

    runMidSize(tree, folder, home, environment, midSizeLengths);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
