// Scans a synthetic cache tree with the storage scanner and, in the same run, times `du -s` (and
// gdu or ncdu where installed) over the same tree. Checks that every candidate's size equals what
// a straightforward walk finds. The last line is the ratio of our time to du's.
#include "CleanerCore/Scanning/StorageProfiles.h"
#include "CleanerCore/Scanning/StorageScanner.h"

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

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int children = 300;           // immediate children of the cache folder
constexpr int outerFolders = 10;        // per child
constexpr int innerFolders = 10;        // per outer folder
constexpr int filesPerFolder = 10;      // per inner folder
constexpr int repetitions = 7;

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

Tree makeTree()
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
    for (int child = 0; child < children; ++child) {
        const auto childPath = tree.cache + "/child-" + std::to_string(child);
        for (int outer = 0; outer < outerFolders; ++outer) {
            const auto outerPath = childPath + "/o" + std::to_string(outer);
            for (int inner = 0; inner < innerFolders; ++inner) {
                const auto innerPath = outerPath + "/i" + std::to_string(inner);
                fs::create_directories(innerPath);
                for (int file = 0; file < filesPerFolder; ++file)
                    // One file in ten holds data; the rest are empty, which keeps the tree small on disk.
                    writeFile(innerPath + "/f" + std::to_string(file), file == 0 ? 100 + child : 0);
            }
        }
    }
    tree.entries = static_cast<std::uint64_t>(children) *
                   (1 + outerFolders * (1 + innerFolders * (1 + filesPerFolder)));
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

double bestOf(const std::function<double()>& run)
{
    double best = 1e9;
    for (int repetition = 0; repetition < repetitions; ++repetition)
        best = std::min(best, run());
    return best;
}

long peakResidentKilobytes()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main()
{
    const auto tree = makeTree();
    std::printf("tree: %s, %d children, %d files\n", tree.cache.c_str(), children,
                children * outerFolders * innerFolders * filesPerFolder);
    const auto environment = Platform::PlatformEnvironment::fixture(tree.root);
    const auto& fileSystem = Platform::systemFileSystem();
    const auto locations =
        CleanerCore::StorageProfiles::locations(CleanerCore::CleanupScanMode::standard, environment, fileSystem, true);
    const CleanerCore::StorageScanner scanner(fileSystem, environment);
    // Everything was just written; a reference time ten days on makes it old enough to propose.
    const auto now = Platform::Date::now().addingSeconds(10 * 86400);
    std::int64_t reports = 0;
    const auto countReports = [&](const CleanerCore::StorageScanProgress&) { ++reports; };

    const auto residentBefore = peakResidentKilobytes();
    CleanerCore::ScanReport report;
    const auto scanOnce = [&] {
        const auto start = Clock::now();
        report = scanner.scan(locations, now, countReports);
        return seconds(Clock::now() - start);
    };
    const std::vector<std::string> du{"du", "-s", tree.cache};
    // Warm both, then alternate them so that a busy machine slows both alike; best of each.
    scanOnce();
    runPeer(du);
    double best = 1e9;
    double duBest = 1e9;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        best = std::min(best, scanOnce());
        duBest = std::min(duBest, runPeer(du));
    }
    const auto residentAfter = peakResidentKilobytes();

    std::map<std::string, std::int64_t> scanned;
    for (const auto& candidate : report.candidates)
        scanned[candidate.url.path()] = candidate.sizeBytes;
    const bool identical = scanned == straightforwardSizes(tree.cache) && report.skippedItems.empty();

    std::printf("entries: %llu, candidates: %zu, skipped: %zu, progress reports: %lld\n",
                static_cast<unsigned long long>(tree.entries), report.candidates.size(), report.skippedItems.size(),
                static_cast<long long>(reports));
    std::printf("results identical to a straightforward walk: %s\n", identical ? "yes" : "NO");
    std::printf("scan: %.3f s (best of %d), %.0f entries/s\n", best, repetitions,
                static_cast<double>(tree.entries) / best);
    std::printf("peak RSS: %ld KB (%ld KB before scanning)\n", residentAfter, residentBefore);
    std::printf("du -s: %.3f s (best of %d)\n", duBest, repetitions);
    if (isInstalled("gdu")) {
        const std::vector<std::string> gdu{"gdu", "-n", "-p", "--no-color", tree.cache};
        std::printf("gdu -n: %.3f s\n", bestOf([&] { return runPeer(gdu); }));
    }
    if (isInstalled("ncdu")) {
        const std::vector<std::string> ncdu{"ncdu", "-q", "-o", tree.root + "/ncdu-export.json", tree.cache};
        std::printf("ncdu -o: %.3f s\n", bestOf([&] { return runPeer(ncdu); }));
    }

    std::error_code ignored;
    fs::remove_all(tree.root, ignored);
    std::printf("scan/du ratio: %.3f\n", best / duBest);
    return identical ? 0 : 1;
}
