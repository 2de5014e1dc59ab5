// Deep trees: one chain of folders, 2,500 to 20,000 levels, each holding a small file. Prints how
// long the storage scan, the insight walk and the clean's validation with permanent removal take,
// and the peak memory after each, so that growth with depth shows (each doubling should about double
// the time). Then `rm -rf` removes the same chain built again, as a whole process, and the clean's
// time against it is printed for the deepest chain with the clean's growth per doubling. The clean
// runs in this process; rm's start-up and exit (its median over an empty folder) are timed and left
// out of its figure, so both sides count the removal alone.
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Scanning/StorageScanner.h"
#include "Platform/FileSystem/DirectoryEnumerator.h"
#include "Platform/FileSystem/FileSystem.h"

#include "BenchFigures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

using namespace CleanerCore;

namespace {

// Builds root/deep/d/d/.../d with a file in each folder, through descriptors (the path would be
// too long for path-based calls).
void buildChain(const std::string& root, int depth)
{
    const auto failed = [&root](int level) {
        BenchFigures::fixtureFailed("deep_tree_benchmark", root + " at level " + std::to_string(level) + ": " +
                                                               std::strerror(errno));
    };
    int folder = ::open(root.c_str(), O_DIRECTORY | O_RDONLY);
    if (folder < 0 || ::mkdirat(folder, "deep", 0700) != 0)
        failed(0);
    int next = ::openat(folder, "deep", O_DIRECTORY | O_RDONLY);
    ::close(folder);
    folder = next;
    for (int level = 0; level < depth; ++level) {
        const int file = folder < 0 ? -1 : ::openat(folder, "f", O_CREAT | O_WRONLY, 0600);
        if (file < 0 || ::write(file, "x", 1) != 1 || ::mkdirat(folder, "d", 0700) != 0)
            failed(level);
        ::close(file);
        next = ::openat(folder, "d", O_DIRECTORY | O_RDONLY);
        ::close(folder);
        folder = next;
    }
    ::close(folder);
}

double seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds `rm -rf path` takes as a whole process; negative when it failed.
double timeRemoval(const std::string& path)
{
    const char* argv[] = {"rm", "-rf", path.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (::posix_spawnp(&child, "rm", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    const double elapsed = seconds(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

long peakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

}  // namespace

int main()
{
    const auto& fs = Platform::systemFileSystem();
    const std::filesystem::path base = BenchFigures::scratchFolder("deep_tree_benchmark", "redozu-deep-", false);
    std::vector<double> cleans;
    double removal = 0;
    std::vector<double> startUps;
    std::filesystem::create_directories(base / "empty");
    for (int run = 0; run < 7; ++run)
        startUps.push_back(timeRemoval((base / "empty").string()));
    const double removalStartUp = BenchFigures::median(startUps);
    BenchFigures::print("rm -rf start-up (an empty folder, median of 7): " + BenchFigures::fixed(removalStartUp * 1e3, 1) +
                        " ms, left out of its figures");
    for (const int depth : {2500, 5000, 10000, 20000}) {
        const auto root = (base / std::to_string(depth)).string();
        const auto home = root + "/home/tester";
        std::filesystem::create_directories(home + "/.cache");
        buildChain(home + "/.cache", depth);
        auto environment = Platform::PlatformEnvironment::fixture(root);
        const auto location = ScanLocation::make(Platform::FileURL::fileURLWithPath(home + "/.cache", true),
                                                 CleanupCategory::userCaches, std::nullopt, ScanDepth::immediateChildren,
                                                 true, CleanupSafety::safe, 0, true, true, std::nullopt);

        auto start = std::chrono::steady_clock::now();
        const auto report = StorageScanner(fs, environment).scan({location}, Platform::Date::now());
        const double scan = seconds(start);
        const long afterScan = peakMegabytes();

        start = std::chrono::steady_clock::now();
        std::size_t entries = 0;
        auto walk = Platform::DirectoryEnumerator::open(fs, home + "/.cache", false, {});
        while (walk && walk->next())
            ++entries;
        const double insightWalk = seconds(start);
        const long afterWalk = peakMegabytes();

        start = std::chrono::steady_clock::now();
        const CleanupEligibilityPolicy policy({location}, fs, environment, 100000);
        const auto result = CleaningService(fs, environment)
                                .clean(report.candidates, {location}, CleaningMode::deletePermanently, policy);
        const double clean = seconds(start);

        std::printf("depth %5d: scan %.3f s (%zu candidate), insight walk %.3f s (%zu entries), "
                    "validate+delete %.3f s (%zu cleaned, %zu failed%s%s), peak RSS after each %ld/%ld/%ld MiB\n",
                    depth, scan, report.candidates.size(), insightWalk, entries, clean, result.cleanedItems.size(),
                    result.failedItems.size(), result.failedItems.empty() ? "" : ": ",
                    result.failedItems.empty() ? "" : result.failedItems[0].reason.storedText().substr(0, 80).c_str(), afterScan,
                    afterWalk, peakMegabytes());
        cleans.push_back(clean);

        buildChain(home + "/.cache", depth);
        removal = timeRemoval(home + "/.cache/deep") - removalStartUp;
        BenchFigures::print("depth " + std::to_string(depth) + ": rm -rf " + BenchFigures::fixed(removal, 3) +
                            " s, its start-up left out");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::remove_all(base);
    using BenchFigures::fixed;
    std::string growth;
    for (std::size_t index = 1; index < cleans.size(); ++index)
        growth += (index == 1 ? "" : " / ") + fixed(cleans[index] / cleans[index - 1]);
    BenchFigures::print("deep delete growth per doubling: " + growth);
    BenchFigures::print("deep delete/rm ratio: " + fixed(cleans.back() / removal));
    return 0;
}
