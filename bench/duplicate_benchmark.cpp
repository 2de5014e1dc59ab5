// Duplicate detection against jdupes, warm, over the same folders: ours runs as a whole program
// (duplicate_search: start-up, the walk of the folder, the search, the list written out) exactly as
// jdupes does, in alternating pairs (ours first, then jdupes first); each ratio is the median of
// the pairs' own ratios, wall time and processor time (user and system, every thread) alike.
//
// "dup" is the program's own settings: the 20 MiB floor, 8,000 items per root and the standard
// hash budgets and list length, over a folder of some thousand small files and pairs of 20-36 MiB
// files (a third of the pairs differ only in their last byte). "dup16k" takes a 16 KiB floor over
// thousands of 16 KiB-4 MiB files whose lengths repeat (copies in pairs; of the other lengths'
// third files, half differ only in their last byte, half in their first), with the hash budgets
// raised to cover the folder; its list keeps the program's length, so ours proves only the groups
// that rank into it while jdupes proves them all: the figures of each are printed, no ratio.
// "dup16k-whole" is the same folder with a list long enough for every group, so that both programs
// find and prove the same groups (the line says whether they did).
// For "dup" and "dup16k-whole" two more ratios, from pairs of whole programs as well: ours against
// the floor, the least work that proves the listed groups (every copy read once, SHA-256 of one of
// them, the others compared with it, one thread, no walk), and ours on the hashing workers it
// takes against ours on one.
//
// Then the memory of a whole insight scan of a home of many small files (walk, lists, duplicate
// search), as the growth of the peak resident size in a child process that does nothing else,
// once over all the small files and once cut after a tenth of them: the two should not differ.
//
// The fixture goes to $TMPDIR (else a memory-backed folder); status 2 when it cannot be made.
//   duplicate_benchmark [small files] [mid-size lengths] [pairs]   (defaults 300000, 1200, 7)
#include "CleanerCore/Insights/DuplicateDetector.h"
#include "CleanerCore/Insights/MacStorageInsightScanner.h"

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
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace CleanerCore;
using Clock = std::chrono::steady_clock;

extern char** environ;

namespace {

[[noreturn]] void fixtureFailed(const std::string& what)
{
    BenchFigures::fixtureFailed("duplicate_benchmark", what);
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

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program with its output sent to a file; its wall and processor time, or nothing when it
// could not run or failed.
std::optional<BenchFigures::Timing> runProgram(const std::vector<std::string>& arguments, const std::string& output)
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
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "duplicate_benchmark: cannot run %s: %s\n", argv[0], std::strerror(spawned));
        return std::nullopt;
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    const auto elapsed = seconds(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "duplicate_benchmark: %s failed (status %d)\n", argv[0], WEXITSTATUS(status));
        return std::nullopt;
    }
    return BenchFigures::Timing{elapsed, processorSeconds(usage)};
}

BenchFigures::Timing mustRun(const std::vector<std::string>& arguments, const std::string& output)
{
    const auto timing = runProgram(arguments, output);
    if (!timing)
        std::exit(1);
    return *timing;
}

// Groups of copies as sorted lists of paths, sorted: what two programs found, comparable.
using GroupSets = std::vector<std::vector<std::string>>;

// Blocks of paths separated by empty lines, as jdupes prints them; with `headed`, each block begins
// with a "group …" line, as duplicate_search prints them, and other lines outside blocks are ignored.
GroupSets readGroups(const std::string& output, bool headed)
{
    std::ifstream text(output);
    GroupSets groups;
    std::vector<std::string> group;
    bool inGroup = !headed;
    const auto close = [&] {
        if (!group.empty()) {
            std::sort(group.begin(), group.end());
            groups.push_back(std::move(group));
        }
        group.clear();
        inGroup = !headed;
    };
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty())
            close();
        else if (headed && line.rfind("group ", 0) == 0)
            inGroup = true;
        else if (inGroup)
            group.push_back(line);
    }
    close();
    std::sort(groups.begin(), groups.end());
    return groups;
}

// Each pair's own ratio of ours to the peer, taken from the same runs for wall and processor time;
// the medians of those ratios.
struct PairRatios {
    std::vector<BenchFigures::Timing> ours;
    std::vector<BenchFigures::Timing> peer;

    double wall() const { return ratioMedian(&BenchFigures::Timing::wall); }
    double processor() const { return ratioMedian(&BenchFigures::Timing::processor); }
    double oursMedian(double BenchFigures::Timing::*field) const { return medianOf(ours, field); }
    double peerMedian(double BenchFigures::Timing::*field) const { return medianOf(peer, field); }

private:
    double ratioMedian(double BenchFigures::Timing::*field) const
    {
        std::vector<double> ratios;
        for (std::size_t index = 0; index < ours.size(); ++index)
            ratios.push_back(ours[index].*field / std::max(peer[index].*field, 1e-9));
        return BenchFigures::median(ratios);
    }
    static double medianOf(const std::vector<BenchFigures::Timing>& runs, double BenchFigures::Timing::*field)
    {
        std::vector<double> values;
        for (const auto& run : runs)
            values.push_back(run.*field);
        return BenchFigures::median(values);
    }
};

// Ours and a peer as whole programs, in alternating pairs (ours first, then the peer first).
PairRatios alternatingRuns(int pairs, const std::function<BenchFigures::Timing()>& ours,
                           const std::function<BenchFigures::Timing()>& peer)
{
    PairRatios runs;
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair % 2 == 0) {
            runs.ours.push_back(ours());
            runs.peer.push_back(peer());
        } else {
            runs.peer.push_back(peer());
            runs.ours.push_back(ours());
        }
    }
    return runs;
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

struct Case {
    std::string name;
    std::string settings;
    std::int64_t minimumBytes;
    std::int64_t listLength;
    std::int64_t hashFiles;
    std::int64_t hashBytes;
    std::string folder;
    std::string jdupesFloor;  // jdupes' size filter
    bool likeForLike;         // both programs find and prove every group
};

struct Bench {
    std::string scratch;
    std::string fixtureRoot;
    int pairs;
};

// One case: ours against jdupes, against the floor and on one worker, each as whole programs over
// the same folder; the first run of each warms the page cache.
void runCase(const Case& c, const Bench& bench)
{
    using BenchFigures::fixed;
    using BenchFigures::print;
    const auto ours = [&](std::size_t workers) {
        std::vector<std::string> arguments{DUPLICATE_SEARCH_PROGRAM, "search", bench.fixtureRoot, c.folder,
                                           std::to_string(c.minimumBytes), std::to_string(c.listLength),
                                           std::to_string(c.hashFiles), std::to_string(c.hashBytes)};
        if (workers > 0)
            arguments.push_back(std::to_string(workers));
        return arguments;
    };
    const auto listed = bench.scratch + "/ours-" + c.name + ".out";
    const auto scratchOutput = bench.scratch + "/runs-" + c.name + ".out";
    const std::vector<std::string> jdupes{"jdupes", "-r", "-q", "-X", "size+=:" + c.jdupesFloor, c.folder};
    const std::vector<std::string> floor{DUPLICATE_SEARCH_PROGRAM, "floor", listed};
    const auto peerOutput = bench.scratch + "/jdupes-" + c.name + ".out";

    mustRun(ours(0), listed);
    mustRun(jdupes, peerOutput);
    const auto found = readGroups(listed, true);
    const auto peerFound = readGroups(peerOutput, false);
    std::ifstream listedText(listed);
    const bool truncated = std::string(std::istreambuf_iterator<char>(listedText), {}).find("truncated: yes") !=
                           std::string::npos;
    const auto workers = DuplicateDetector::defaultWorkerCount();
    print(c.name + ": " + c.settings + "; groups listed " + std::to_string(found.size()) + " (jdupes finds " +
          std::to_string(peerFound.size()) + (found == peerFound ? ", the same ones" : ", not the same ones") +
          "), truncated: " + (truncated ? "yes" : "no") + "; " + std::to_string(workers) + " hashing workers");
    const auto runOurs = [&](std::size_t workerCount) {
        return [&, workerCount] { return mustRun(ours(workerCount), scratchOutput); };
    };
    const auto median = " (median of " + std::to_string(bench.pairs) + ")";
    if (!c.likeForLike) {
        // Unlike work, so no ratio: ours proves only the groups that rank into the list.
        const auto runs = alternatingRuns(bench.pairs, runOurs(0), [&] { return mustRun(jdupes, peerOutput); });
        print(c.name + " ours, proving the " + std::to_string(found.size()) + " groups that rank: " +
              fixed(runs.oursMedian(&BenchFigures::Timing::wall), 3) + " s wall, " +
              fixed(runs.oursMedian(&BenchFigures::Timing::processor), 3) + " s processor" + median);
        print(c.name + " jdupes, proving all " + std::to_string(peerFound.size()) + ": " +
              fixed(runs.peerMedian(&BenchFigures::Timing::wall), 3) + " s wall, " +
              fixed(runs.peerMedian(&BenchFigures::Timing::processor), 3) + " s processor" + median);
        return;
    }

    const auto peerRuns = alternatingRuns(bench.pairs, runOurs(0), [&] { return mustRun(jdupes, peerOutput); });
    print(c.name + " ours (start, walk, search, list written): " +
          fixed(peerRuns.oursMedian(&BenchFigures::Timing::wall), 3) + " s wall, " +
          fixed(peerRuns.oursMedian(&BenchFigures::Timing::processor), 3) + " s processor" + median);
    print(c.name + " jdupes -r -X size+=:" + c.jdupesFloor + ": " +
          fixed(peerRuns.peerMedian(&BenchFigures::Timing::wall), 3) + " s wall, " +
          fixed(peerRuns.peerMedian(&BenchFigures::Timing::processor), 3) + " s processor" + median);
    print(c.name + "/jdupes wall ratio: " + fixed(peerRuns.wall(), 3));
    print(c.name + "/jdupes cpu ratio: " + fixed(peerRuns.processor(), 3));

    // The floor proves the same listed groups with the least work: no walk, no samples, nothing
    // read but the copies, one thread.
    const auto floorRuns = alternatingRuns(bench.pairs, runOurs(0), [&] { return mustRun(floor, scratchOutput); });
    print(c.name + " floor (every copy of each listed group read once, SHA-256 of one, compared; one thread): " +
          fixed(floorRuns.peerMedian(&BenchFigures::Timing::processor), 3) + " s processor" + median);
    print(c.name + "/floor cpu ratio: " + fixed(floorRuns.processor(), 3));

    const auto workerRuns = alternatingRuns(bench.pairs, runOurs(0), runOurs(1));
    print(c.name + " one worker: " + fixed(workerRuns.peerMedian(&BenchFigures::Timing::processor), 3) +
          " s processor" + median);
    print(c.name + " " + std::to_string(workers) + " workers/one worker cpu ratio: " +
          fixed(workerRuns.processor(), 3));
}

}  // namespace

int main(int argc, char** argv)
{
    using BenchFigures::fixed;
    using BenchFigures::print;
    const int smallFiles = argc > 1 ? std::atoi(argv[1]) : 300000;
    const int midSizeLengths = argc > 2 ? std::atoi(argv[2]) : 1200;
    const int pairs = argc > 3 ? std::max(std::atoi(argv[3]), 1) : 7;

    const auto scratch = BenchFigures::scratchFolder("duplicate_benchmark", "redozu-dup-bench-");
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
    const Bench bench{scratch, scratch, pairs};
    const auto standard = MacStorageInsightScannerConfiguration::standard();
    runCase({"dup",
             "the program's settings (20 MiB floor, 8000 items per root, " +
                 fixed(static_cast<double>(largeBytes) / 1048576.0, 0) + " MiB in large files)",
             standard.minimumDuplicateFileBytes, standard.maximumResultCount, standard.maximumDuplicateHashFiles,
             standard.maximumDuplicateHashBytes, headline, "20M", true},
            bench);
    // Budgets raised to cover the folder, so that both programs read the same files.
    const std::int64_t hashFiles = 100000000;
    const std::int64_t hashBytes = 1LL << 40;
    runCase({"dup16k",
             "16 KiB floor, hash budgets raised to cover the folder, the program's list length " +
                 std::to_string(standard.maximumResultCount) + " (" +
                 fixed(static_cast<double>(midBytes) / 1048576.0, 0) +
                 " MiB in mid-size files): more groups exist than the list shows, unlike work, no ratio",
             16384, standard.maximumResultCount, hashFiles, hashBytes, midSize, "16K", false},
            bench);
    runCase({"dup16k-whole",
             "as dup16k with a list of " + std::to_string(2 * midSizeLengths) +
                 " groups, room for every group: both programs find and prove all of them",
             16384, 2 * midSizeLengths, hashFiles, hashBytes, midSize, "16K", true},
            bench);
    print(BenchCores::line());
    print("insight scan peak growth, walk cut after " + std::to_string(cut.maximumVisitedItemsPerRoot) +
          " entries: " + fixed(cutScanPeak, 1) + " MiB");
    print("insight walk peak MiB for " + std::to_string(smallFiles) + " files: " + fixed(fullScanPeak, 1));

    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return 0;
}
