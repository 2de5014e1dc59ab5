// Duplicate detection against jdupes, warm, over the same folders, in alternating pairs (ours,
// jdupes, ours, jdupes…), medians of each: wall time and processor time (user and system, every
// thread) of our walk and detection in this process against jdupes' as a whole program.
//
// The headline case is the program's own settings: the 20 MiB floor, 8,000 items per root and the
// standard hash budgets and list length, over a folder of some thousand small files and pairs of
// 20-36 MiB files (a third of the pairs differ only in their last byte). The extra line "dup16k"
// takes a 16 KiB floor over thousands of 16 KiB-4 MiB files whose lengths repeat (copies in pairs;
// of the other lengths' third files, half differ only in their last byte, half in their first),
// with the hash budgets raised to cover the folder so that both programs read the same files; the
// list keeps the program's length, so more groups exist than it shows and the result says so; our
// search then reads only what could rank into the list, which jdupes cannot be asked to do. The
// line "dup16k-whole" is the like-for-like figure: the same folder with a list long enough for
// every group, so that both programs find and prove all of them.
// Each line names the hashing workers the program takes on the cores this process may use, and
// the processor time that SHA-256 alone takes over one copy of each listed group: a group's id is
// its SHA-256, while jdupes tells copies apart with a far cheaper hash and names no content.
//
// Then the memory of a whole insight scan of a home of many small files (walk, lists, duplicate
// search), as the growth of the peak resident size in a child process that does nothing else,
// once over all the small files and once cut after a tenth of them: the two should not differ.
//
//   duplicate_benchmark [small files] [mid-size lengths] [pairs]   (defaults 300000, 1200, 7)
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/InsightFolderWalk.h"
#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "CleanerCore/Insights/SHA256Digest.h"

#include "BenchCores.h"
#include "BenchFigures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace CleanerCore;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

// A fixture that cannot be made ends the benchmark with a message naming what failed.
[[noreturn]] void fixtureFailed(const std::string& what)
{
    std::fprintf(stderr, "duplicate_benchmark: cannot make the fixture: %s\n", what.c_str());
    std::exit(2);
}

void writeFile(const std::string& path, const std::string& contents)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = descriptor >= 0 &&
                         ::write(descriptor, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (!written)
        fixtureFailed(path + ": " + std::strerror(error));
}

void makeFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error)
        fixtureFailed(path + ": " + error.message());
}

std::string randomBytes(std::mt19937_64& random, std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t byte = 0; byte + 8 <= size; byte += 8) {
        const auto value = random();
        std::memcpy(&bytes[byte], &value, 8);
    }
    return bytes;
}

void generateSmallFiles(const std::string& root, int smallFiles)
{
    std::mt19937_64 random(42);
    for (int index = 0; index < smallFiles; ++index) {
        const auto folder = root + "/small/" + std::to_string(index / 1000);
        if (index % 1000 == 0)
            makeFolder(folder);
        writeFile(folder + "/f" + std::to_string(index), randomBytes(random, 64 + random() % 4000));
    }
}

// Pairs of 20-36 MiB files, each pair its own length; a third differ only in their last byte.
// Returns the bytes written.
std::uint64_t generateLargePairs(const std::string& root, int pairs)
{
    std::mt19937_64 random(43);
    makeFolder(root + "/large/a");
    makeFolder(root + "/large/b");
    std::uint64_t bytes = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        auto contents = randomBytes(random, 20 * 1048576 + (random() % (16 * 1048576)) / 8 * 8);
        const auto name = "/p" + std::to_string(pair) + ".bin";
        writeFile(root + "/large/a" + name, contents);
        if (pair % 3 == 0)
            contents.back() ^= 1;
        writeFile(root + "/large/b" + name, contents);
        bytes += 2 * contents.size();
    }
    return bytes;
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
        if (index % 100 == 0) {
            makeFolder(folder + "/a");
            makeFolder(folder + "/b");
        }
        auto contents = randomBytes(random, midSizeLength(random));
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

// Runs a program with its output sent to a file; returns its wall and processor time.
BenchFigures::Timing runPeer(const std::vector<std::string>& arguments, const std::string& output)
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
        std::fprintf(stderr, "duplicate_benchmark: cannot run %s\n", argv[0]);
        std::exit(1);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto elapsed = seconds(start);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::fprintf(stderr, "%s exited with status %d\n", argv[0], WEXITSTATUS(status));
    return {elapsed, processorSeconds(usage)};
}

// jdupes prints each set of copies as a block of paths, blocks separated by an empty line.
std::size_t jdupesGroups(const std::string& output)
{
    std::ifstream text(output);
    std::string line;
    std::size_t groups = 0;
    bool inGroup = false;
    while (std::getline(text, line)) {
        if (!line.empty() && !inGroup)
            ++groups;
        inGroup = !line.empty();
    }
    return groups;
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

struct Case {
    std::string name;
    std::string settings;
    MacStorageInsightScannerConfiguration configuration;
    std::string folder;
    std::string jdupesFloor;  // jdupes' size filter
};

// The processor time SHA-256 takes over `bytes` held in memory, the median of three runs: what the
// groups' ids cost before any file is read or compared.
double sha256Seconds(std::uint64_t bytes)
{
    const std::vector<char> block(CleanerCore::DuplicateDetector::chunkBytes, 'x');
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        const auto before = processorSecondsOfThisProcess();
        SHA256Digest digest;
        for (std::uint64_t done = 0; done < bytes; done += block.size())
            digest.update(block.data(), static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), bytes - done)));
        static_cast<void>(digest.finalize());
        runs.push_back(processorSecondsOfThisProcess() - before);
    }
    return BenchFigures::median(runs);
}

// One case, ours against jdupes over the same folder; the first run of each warms the page cache.
void runCase(const Case& c, const std::string& scratch, const Platform::FileURL& home,
             const Platform::PlatformEnvironment& environment, int pairs)
{
    using BenchFigures::fixed;
    using BenchFigures::print;
    const auto root = Platform::FileURL::fileURLWithPath(c.folder, true);
    const InsightScanContext context{home, Platform::systemFileSystem(), c.configuration, environment, {}};
    const auto workers = DuplicateDetector::defaultWorkerCount();
    const auto found = runOurs(context, root, workers);
    const std::vector<std::string> jdupes{"jdupes", "-r", "-q", "-X", "size+=:" + c.jdupesFloor, c.folder};
    const auto output = scratch + "/jdupes-" + c.name + ".out";
    runPeer(jdupes, output);
    const auto peerGroups = jdupesGroups(output);

    const auto medians = BenchFigures::medianOfAlternatingPairs(
        pairs,
        [&] {
            const auto processorBefore = processorSecondsOfThisProcess();
            const auto start = Clock::now();
            runOurs(context, root, workers);
            return BenchFigures::Timing{seconds(start), processorSecondsOfThisProcess() - processorBefore};
        },
        [&] { return runPeer(jdupes, output); });
    print(c.name + ": " + c.settings + "; records walked " + std::to_string(found.records) + ", groups listed " +
          std::to_string(found.result.groups.size()) + " (jdupes finds " + std::to_string(peerGroups) +
          "), truncated: " + (found.result.isTruncated ? "yes" : "no") + "; " + std::to_string(workers) +
          " hashing workers");
    print(c.name + " ours (walk + detection): " + fixed(medians.ours.wall, 3) + " s wall, " +
          fixed(medians.ours.processor, 3) + " s processor (median of " + std::to_string(pairs) + ")");
    print(c.name + " jdupes -r -X size+=:" + c.jdupesFloor + ": " + fixed(medians.peer.wall, 3) + " s wall, " +
          fixed(medians.peer.processor, 3) + " s processor (median of " + std::to_string(pairs) + ")");
    print(c.name + "/jdupes wall ratio: " + fixed(medians.ours.wall / medians.peer.wall, 3));
    print(c.name + "/jdupes cpu ratio: " + fixed(medians.ours.processor / medians.peer.processor, 3));
    std::uint64_t listedBytes = 0;
    for (const auto& group : found.result.groups)
        listedBytes += static_cast<std::uint64_t>(group.sizeBytes);
    print(c.name + " SHA-256 alone over one copy of each listed group (" +
          fixed(static_cast<double>(listedBytes) / 1048576.0, 0) + " MiB, the groups' ids): " +
          fixed(sha256Seconds(listedBytes), 3) + " s processor");
}

}  // namespace

int main(int argc, char** argv)
{
    using BenchFigures::fixed;
    using BenchFigures::print;
    const int smallFiles = argc > 1 ? std::atoi(argv[1]) : 300000;
    const int midSizeLengths = argc > 2 ? std::atoi(argv[2]) : 1200;
    const int pairs = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 7;

    const char* base = std::getenv("TMPDIR");
    std::string scratch = std::string(base && *base ? base : "/tmp") + "/redozu-dup-bench-XXXXXX";
    if (::mkdtemp(scratch.data()) == nullptr)
        fixtureFailed(scratch + ": " + std::strerror(errno));
    const auto environment = Platform::PlatformEnvironment::fixture(scratch);
    const auto home = Platform::FileURL::fileURLWithPath(environment.homeDirectory, true);
    const auto headline = environment.homeDirectory + "/Downloads";
    const auto midSize = environment.homeDirectory + "/Music";
    const auto memoryTree = environment.homeDirectory + "/Documents";
    print("generating " + std::to_string(smallFiles) + " small files in " + memoryTree + ", 12 large pairs in " +
          headline + ", " + std::to_string(midSizeLengths) + " mid-size lengths in " + midSize);
    generateSmallFiles(memoryTree, smallFiles);
    generateSmallFiles(headline, 7000);
    const auto largeBytes = generateLargePairs(headline, 12);
    const auto midBytes = generateMidSizeFiles(midSize, midSizeLengths);

    // Memory first, before any thread was started, so that the children are forked from one thread.
    auto wide = MacStorageInsightScannerConfiguration::make(1, 1048576, 0, 10000000, 1000, 0, 1000, 536870912,
                                                            4294967296);
    auto cut = wide;
    cut.maximumVisitedItemsPerRoot = smallFiles / 10;
    const auto fullScanPeak = scanPeakGrowthMiB(home, environment, wide);
    const auto cutScanPeak = scanPeakGrowthMiB(home, environment, cut);

    print(BenchCores::line());
    const auto standard = MacStorageInsightScannerConfiguration::standard();
    runCase({"dup", "the program's settings (20 MiB floor, 8000 items per root, " +
                        fixed(static_cast<double>(largeBytes) / 1048576.0, 0) + " MiB in large files)",
             standard, headline, "20M"},
            scratch, home, environment, pairs);
    auto sixteen = standard;
    sixteen.minimumDuplicateFileBytes = 16384;
    sixteen.maximumDuplicateHashFiles = 100000000;
    sixteen.maximumDuplicateHashBytes = 1LL << 40;
    runCase({"dup16k", "16 KiB floor, hash budgets raised to cover the folder, the program's list length " +
                           std::to_string(sixteen.maximumResultCount) + " (" +
                           fixed(static_cast<double>(midBytes) / 1048576.0, 0) + " MiB in mid-size files)",
             sixteen, midSize, "16K"},
            scratch, home, environment, pairs);
    auto whole = sixteen;
    whole.maximumResultCount = 2 * midSizeLengths;
    runCase({"dup16k-whole", "as dup16k with a list of " + std::to_string(whole.maximumResultCount) +
                                 " groups, room for every group, like for like", whole, midSize, "16K"},
            scratch, home, environment, pairs);
    print(BenchCores::line());
    print("insight scan peak growth, walk cut after " + std::to_string(cut.maximumVisitedItemsPerRoot) +
          " entries: " + fixed(cutScanPeak, 1) + " MiB");
    print("insight walk peak MiB for " + std::to_string(smallFiles) + " files: " + fixed(fullScanPeak, 1));

    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
