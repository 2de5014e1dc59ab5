// The clean to the Trash measured as whole processes, ours against `gio trash` and against the
// floor: the reads and moves alone.
//
// Ours is this program started again as the program cleans (`--run clean`): it starts up,
// captures each candidate (its status and identity, as a scan records it), opens the clean's
// journal, cleans, appends the history entry and closes the journal. So every figure holds a
// start-up, a read of every item, a journal line, an info file and a move per item.
//
// Flat files: many small cache files given in one invocation to ours, to `gio trash` and to the
// floor, each in a fixture home (gio with HOME and XDG_DATA_HOME pointing at it and no session
// bus; the benchmark checks that its items really landed in the fixture Trash before it measures).
// The floor (`--run floor`) is this program started again doing only what any move to the Trash
// must: a status read, an info file written, the rename; no checks, no journal, no history.
//
// Cache folders: 300 folders of 1,111 entries each (ten folders of ten folders of ten files). The
// clean reads every descendant's date before it moves a folder, so the floor here also reads
// every entry (a status per entry; open, status, list and close per folder) before it writes the
// info file and renames, on as many threads as the clean takes (each asks the same question).
//
// A one-file clean shows what a clean costs beyond its own processor time: its wall time, and the
// processor time of its whole process, as medians of several runs.
//
// Each pair runs ours and the other side on fresh fixtures, the order turned round from pair to
// pair; a ratio is the median of the pairs' own ratios. The system calls of the clean, of gio and
// of the floor per item are counted when strace can trace this process.
//
// Usage: clean_benchmark [items] [pairs] [folders]   (default 10000 items, 5 pairs, 300 folders);
// fixtures go to $TMPDIR, else /dev/shm. Exits with 2 and says why when a fixture cannot be made.
#include "BenchCores.h"
#include "BenchFigures.h"
#include "CleanBenchSupport.h"
#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningService.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Foundation/HelpingThreads.h"
#include "CleanerCore/Foundation/ParallelJobs.h"
#include "Platform/System/SystemStatistics.h"
#include "Platform/System/UsableCores.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

using namespace CleanerCore;
namespace fsys = std::filesystem;
using BenchFigures::fixed;
using BenchFigures::print;
using CleanBenchSupport::cacheLocation;
using CleanBenchSupport::FixtureError;
using CleanBenchSupport::fixtureError;
using CleanBenchSupport::scannedCandidate;

namespace {

const Platform::FileSystem& fileSystem = Platform::systemFileSystem();

struct TemporaryFolder : CleanBenchSupport::TemporaryFolder {
    explicit TemporaryFolder(const std::string& base = {}) : CleanBenchSupport::TemporaryFolder("redozu-clean-", base) {}
};

void makeFolder(const std::string& path)
{
    std::error_code error;
    fsys::create_directories(path, error);
    if (error)
        throw FixtureError("cannot make the folder " + path + ": " + error.message());
}

void writeSmallFile(const std::string& path, std::string_view content)
{
    std::ofstream file(path, std::ios::binary);
    file << content;
    file.close();
    if (!file)
        throw fixtureError("cannot write", path);
}

// One fixture home with a cache folder and an empty Trash.
struct Fixture {
    explicit Fixture(const std::string& base = {}) : folder(base)
    {
        makeFolder(environment.dataHome);
        makeFolder(root);
    }

    TemporaryFolder folder;
    Platform::PlatformEnvironment environment = Platform::PlatformEnvironment::fixture(folder.path);
    std::string root = environment.cacheHome;

    std::vector<std::string> makeItems(int count) const
    {
        std::vector<std::string> paths;
        paths.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            paths.push_back(root + "/item-" + std::to_string(index) + ".cache");
            writeSmallFile(paths.back(), "small cache file");
        }
        return paths;
    }

    // `count` cache folders of ten folders of ten folders of ten small files: 1,111 entries each.
    std::vector<std::string> makeFolders(int count) const
    {
        std::vector<std::string> paths;
        for (int index = 0; index < count; ++index) {
            paths.push_back(root + "/folder-" + std::to_string(index));
            for (int outer = 0; outer < 10; ++outer)
                for (int inner = 0; inner < 10; ++inner) {
                    const auto leaf = paths.back() + "/o" + std::to_string(outer) + "/i" + std::to_string(inner);
                    makeFolder(leaf);
                    for (int file = 0; file < 10; ++file)
                        writeSmallFile(leaf + "/f" + std::to_string(file) + ".cache", "cache");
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

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The environment every measured process runs in: the fixture home, no session bus, nothing else
// of ours.
std::vector<std::string> childEnvironment(const Fixture& fixture)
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

// How one run of a program ended: its exit status (-1 when it could not run or did not exit), its
// wall time and the processor time of its whole process (user and system, every thread).
struct ProcessRun {
    int status = -1;
    double wall = 0;
    double processor = 0;
};

// Runs a program with `arguments` (the program first) and waits.
ProcessRun runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>* environment)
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
    ProcessRun run;
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = ::posix_spawnp(&child, argv.front(), &actions, nullptr, argv.data(),
                                       environment != nullptr ? envp.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    ::rusage usage{};
    const bool ended = ::wait4(child, &status, 0, &usage) == child;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const ::timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    run.processor = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (ended && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

// How a whole process is started for a fixture and its paths.
using Command = std::function<std::vector<std::string>(const Fixture&, const std::vector<std::string>&)>;

std::vector<std::string> withPaths(std::vector<std::string> command, const std::vector<std::string>& paths)
{
    command.insert(command.end(), paths.begin(), paths.end());
    return command;
}

std::vector<std::string> gioCommand(const Fixture&, const std::vector<std::string>& paths)
{
    return withPaths({"gio", "trash"}, paths);
}

// This program started again to do `mode` in the fixture's home.
Command selfCommand(const std::string& self, const std::string& mode)
{
    return [self, mode](const Fixture& fixture, const std::vector<std::string>& paths) {
        return withPaths({self, "--run", mode, fixture.folder.path}, paths);
    };
}

// One whole run of a command given every path at once; nothing when it failed or the items did
// not land in the fixture Trash.
std::optional<ProcessRun> runProcess(const Fixture& fixture, const Command& command, const std::vector<std::string>& paths)
{
    const auto environment = childEnvironment(fixture);
    const auto arguments = command(fixture, paths);
    const auto run = runProgram(arguments, &environment);
    const int trashed = fixture.trashedCount();
    if (run.status != 0 || trashed != static_cast<int>(paths.size())) {
        print(arguments.front() + (arguments.size() > 2 ? " " + arguments[1] + " " + arguments[2] : "") +
              " failed (exit status " + std::to_string(run.status) + ", " + std::to_string(trashed) + " of " +
              std::to_string(paths.size()) + " items in the fixture Trash)");
        return std::nullopt;
    }
    return run;
}

std::optional<double> timeProcess(const Fixture& fixture, const Command& command, const std::vector<std::string>& paths)
{
    const auto run = runProcess(fixture, command, paths);
    return run ? std::optional(run->wall) : std::nullopt;
}

struct Side {
    std::string name;
    Command command;
};

// Pairs of ours and the peer, each on a fresh fixture made by `make`; every run printed as it
// comes, scaled by `scale` into `unit`.
std::optional<BenchFigures::AlternatingPairs> measurePairs(int pairs, const Side& ours, const Side& peer,
                                                           const std::function<std::vector<std::string>(const Fixture&)>& make,
                                                           double scale, const std::string& unit)
{
    const auto measure = [&](const Side& side) {
        return [&](int pair) {
            const Fixture fixture;
            const auto paths = make(fixture);
            const auto seconds = timeProcess(fixture, side.command, paths);
            if (seconds)
                print("pair " + std::to_string(pair + 1) + " " + side.name + ": " + fixed(*seconds * scale, 1) + " " + unit);
            return seconds;
        };
    };
    return BenchFigures::alternatingPairs(pairs, measure(ours), measure(peer));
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
                                                       const std::vector<std::string>& environment,
                                                       const std::string& output)
{
    std::vector<std::string> traced{"strace", "-f", "-c", "-o", output, "--"};
    traced.insert(traced.end(), command.begin(), command.end());
    if (runProgram(traced, &environment).status != 0)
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

// Per-item system calls: the difference between a run with `items` items and one with a single
// item, divided by the extra items.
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

void countSystemCalls(const std::vector<Side>& sides, int items)
{
    const TemporaryFolder scratch;
    const auto output = scratch.path + "/strace.txt";
    for (const auto& side : sides) {
        const Fixture many;
        const auto manyCalls = straceCalls(side.command(many, many.makeItems(items)), childEnvironment(many), output);
        const Fixture one;
        const auto oneCalls = straceCalls(side.command(one, one.makeItems(1)), childEnvironment(one), output);
        if (!manyCalls || !oneCalls) {
            print(side.name + " system calls: not counted (strace is missing or may not trace here)");
            continue;
        }
        printCallsPerItem(side.name, *manyCalls, *oneCalls, items - 1);
    }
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

// Calls `visit` with each entry of the open `folder` but "." and "..", in the order the file
// system lists them.
template <typename Visit>
void forEachEntry(int folder, Visit&& visit)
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
            if (name != "." && name != "..")
                visit(*entry);
        }
    }
}

// The reads a check of a folder's contents cannot do without, and nothing else: each file's
// status read by name, and each folder opened, its status read, listed and closed. No sorting,
// no checks, no move. Keeps the entries met and the newest modification second, so that no
// read can be left out.
struct BareWalk {
    long entries = 0;
    long newest = 0;

    void walkPath(const std::string& path)
    {
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            return;
        walk(folder);
        ::close(folder);
    }

    void walk(int folder)
    {
        forEachEntry(folder, [&](const ::dirent64& entry) {
            ++entries;
            struct ::statx status {};
            if (entry.d_type == DT_DIR) {
                const int child = ::openat(folder, entry.d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (child < 0)
                    return;
                ::statx(child, "", AT_EMPTY_PATH, STATX_BASIC_STATS, &status);
                newest = std::max<long>(newest, status.stx_mtime.tv_sec);
                walk(child);
                ::close(child);
            } else {
                ::statx(folder, entry.d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status);
                newest = std::max<long>(newest, status.stx_mtime.tv_sec);
            }
        });
    }
};

// The threads a clean started now would walk a folder with: the clean asks this very question
// when it starts, so a floor that asks it too walks on as many.
std::size_t cleanWalkersNow()
{
    return ParallelJobs::idleWorkerCount(8);
}

// Walks the folder at `path` on `threads` threads: its own entries on the calling thread, and
// each of its subfolders whole by whichever thread takes it next. What the walks met is added up
// so that no read can be left out.
long walkOnThreads(const std::string& path, HelpingThreads& helpers, std::size_t threads)
{
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return 0;
    std::vector<std::string> subfolders;
    BareWalk top;
    {
        // The top level is read here (each entry's status) and its subfolders are kept for the threads.
        forEachEntry(folder, [&](const ::dirent64& entry) {
            ++top.entries;
            struct ::statx status {};
            ::statx(folder, entry.d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status);
            top.newest = std::max<long>(top.newest, status.stx_mtime.tv_sec);
            if (S_ISDIR(status.stx_mode))
                subfolders.push_back(path + "/" + entry.d_name);
        });
    }
    ::close(folder);
    std::vector<BareWalk> walks(threads);
    std::atomic<std::size_t> next{0};
    helpers.run(threads, [&](std::size_t worker) {
        for (auto index = next.fetch_add(1); index < subfolders.size(); index = next.fetch_add(1))
            walks[worker].walkPath(subfolders[index]);
    });
    long entries = top.entries;
    for (const auto& walk : walks)
        entries += walk.entries;
    return entries;
}

// The floor of a clean as a whole process: every item's status read (a folder walked whole on the
// clean's number of threads), then its info file written and the item renamed into the Trash, as
// any Trash program on the item's own volume must. No checks, no journal, no history.
int floorAsProcess(const Platform::PlatformEnvironment& environment, const std::vector<std::string>& paths)
{
    Platform::usableCores();
    const auto trash = environment.homeTrash();
    for (const auto* folder : {"", "/files", "/info"})
        if (::mkdir((trash + folder).c_str(), 0700) != 0 && errno != EEXIST)
            return 1;
    const auto threads = cleanWalkersNow();
    HelpingThreads helpers(threads - 1);
    for (const auto& path : paths) {
        struct ::statx status {};
        if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) != 0)
            return 1;
        if (S_ISDIR(status.stx_mode) && walkOnThreads(path, helpers, threads) == 0)
            return 1;
        const auto name = fsys::path(path).filename().string();
        const auto info = trash + "/info/" + name + ".trashinfo";
        const int descriptor = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0)
            return 1;
        const std::string text = "[Trash Info]\nPath=" + path + "\nDeletionDate=2026-01-01T00:00:00\n";
        const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::close(descriptor);
        if (!written || ::rename(path.c_str(), (trash + "/files/" + name).c_str()) != 0)
            return 1;
    }
    return 0;
}

// Our clean as a whole process, as the program does it: each path captured as a scan records it,
// the journal opened, the clean to the Trash, the history entry appended and the journal closed.
// Its wall and processor time go to the error stream, for a run by hand under a profiler.
int cleanAsProcess(const Platform::PlatformEnvironment& environment, const std::vector<std::string>& paths)
{
    // As the program does at start-up.
    Platform::usableCores();
    const std::vector<ScanLocation> locations{cacheLocation(environment.cacheHome)};
    std::vector<CleanupCandidate> candidates;
    candidates.reserve(paths.size());
    for (const auto& path : paths)
        candidates.push_back(scannedCandidate(path));
    const auto start = std::chrono::steady_clock::now();
    const auto before = processTimes();
    const CleanupEligibilityPolicy policy(locations, fileSystem, environment, 100000);
    const CleanupAuditStore store(CleanupAuditStore::defaultFileURL(environment, fileSystem), fileSystem);
    const auto journal = CleanJournal::begin(
        store, fileSystem,
        CleanJournal::beginningFor(candidates, CleaningMode::moveToTrash, CleanupAuditSource::cleanupDashboard,
                                   Platform::Date::now()));
    if (!journal) {
        std::fprintf(stderr, "clean failed: the journal cannot be made\n");
        return 1;
    }
    const auto result = CleaningService(fileSystem, environment)
                            .clean(candidates, locations, CleaningMode::moveToTrash, policy, {}, journal.get());
    auto entry = CleanupAuditEntry::clean(result, CleaningMode::moveToTrash, candidates,
                                          CleanupAuditSource::cleanupDashboard, Platform::Date::now());
    entry.id = journal->entryID();
    if (store.append(entry.storageSafeForAuditPersistence(), CleanupAuditStore::defaultLimit).isPersisted)
        journal->finish();
    const auto after = processTimes();
    std::fprintf(stderr, "clean: %s s (all threads: user %s s, system %s s)\n", fixed(secondsSince(start), 3).c_str(),
                 fixed(after.user - before.user, 3).c_str(), fixed(after.system - before.system, 3).c_str());
    if (result.cleanedItems.size() != candidates.size()) {
        std::fprintf(stderr, "clean failed: %zu of %zu%s\n", result.failedItems.size(), candidates.size(),
                     result.failedItems.empty() ? "" : (", first: " + result.failedItems.front().reason.storedText()).c_str());
        return 1;
    }
    return 0;
}

// `--run MODE FOLDER PATH...`: one measured process in the fixture home made in FOLDER.
int runMode(const std::string& mode, const std::string& folder, const std::vector<std::string>& paths)
{
    const auto environment = Platform::PlatformEnvironment::fixture(folder);
    if (mode == "clean")
        return cleanAsProcess(environment, paths);
    if (mode == "floor")
        return floorAsProcess(environment, paths);
    return 64;
}

// A clean of one file, many times: what it costs beyond its own processor time is what it waits.
int measureOneFile(const std::string& self, int runs)
{
    const auto ours = selfCommand(self, "clean");
    std::vector<double> walls, processors, waits;
    for (int run = 0; run < runs; ++run) {
        const Fixture fixture;
        const auto timed = runProcess(fixture, ours, fixture.makeItems(1));
        if (!timed)
            return 1;
        walls.push_back(timed->wall * 1e3);
        processors.push_back(timed->processor * 1e3);
        waits.push_back((timed->wall - timed->processor) * 1e3);
    }
    print("one-file clean (whole process, median of " + std::to_string(runs) + "): wall " +
          fixed(BenchFigures::median(walls), 1) + " ms, processor " + fixed(BenchFigures::median(processors), 1) +
          " ms, wall beyond processor " + fixed(BenchFigures::median(waits), 1) + " ms");
    return 0;
}

int measureFlat(const std::string& self, int items, int pairs)
{
    print("items per run: " + std::to_string(items) + ", pairs: " + std::to_string(pairs) +
          "; every side is a whole process given every item in one invocation (ours starts up, captures the "
          "candidates and keeps its journal and history as the program does)");
    // Checked before anything is measured: gio must use the fixture Trash, never the real one.
    {
        const Fixture probe;
        if (!timeProcess(probe, gioCommand, probe.makeItems(2))) {
            print("gio trash does not put items into the fixture Trash: not measured");
            return 1;
        }
        print("gio trash uses the fixture Trash: yes");
    }
    const Side ours{"clean", selfCommand(self, "clean")};
    const Side gio{"gio trash", gioCommand};
    const Side floor{"floor", selfCommand(self, "floor")};
    const double perItem = 1e6 / items;
    const auto makeItems = [&](const Fixture& fixture) { return fixture.makeItems(items); };
    const auto againstGio = measurePairs(pairs, ours, gio, makeItems, perItem, "us per item");
    if (!againstGio)
        return 1;
    const auto againstFloor = measurePairs(pairs, ours, floor, makeItems, perItem, "us per item");
    if (!againstFloor)
        return 1;
    countSystemCalls({ours, gio, floor}, std::min(items, 2000));
    print("clean median: " + fixed(againstGio->oursMedian() * perItem, 1) + " us per item; gio trash median: " +
          fixed(againstGio->peerMedian() * perItem, 1) + " us per item; floor median: " +
          fixed(againstFloor->peerMedian() * perItem, 1) + " us per item");
    print("clean flat/gio ratio: " + fixed(againstGio->ratioMedian()));
    print("clean flat/floor ratio: " + fixed(againstFloor->ratioMedian()));
    return 0;
}

int measureFolders(const std::string& self, int folders, int pairs)
{
    print("cache folders per run: " + std::to_string(folders) +
          " of 1111 entries each; the floor reads every entry on as many threads as the clean takes (each process "
          "asks as it starts), then writes each info file and renames");
    const Side ours{"clean folders", selfCommand(self, "clean")};
    const Side floor{"floor", selfCommand(self, "floor")};
    const auto moved = measurePairs(pairs, ours, floor,
                                    [&](const Fixture& fixture) { return fixture.makeFolders(folders); }, 1e3, "ms");
    if (!moved)
        return 1;
    print("clean folders median: " + fixed(moved->oursMedian(), 3) + " s; floor median: " +
          fixed(moved->peerMedian(), 3) + " s");
    print("clean folders/floor ratio: " + fixed(moved->ratioMedian()));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::string(argv[1]) == "--run")
        return runMode(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    const int items = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
    const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int folders = argc > 3 ? std::max(0, std::atoi(argv[3])) : 300;
    const std::string self = argv[0][0] == '/' ? argv[0] : fsys::absolute(argv[0]).string();

    const auto cores = BenchCores::line();
    print(cores + ", walking threads a clean takes now: " + std::to_string(cleanWalkersNow()));
    try {
        if (const int status = measureOneFile(self, 11); status != 0)
            return status;
        if (const int status = measureFlat(self, items, pairs); status != 0)
            return status;
        if (folders > 0) {
            if (const int status = measureFolders(self, folders, pairs); status != 0)
                return status;
        }
    } catch (const FixtureError& error) {
        BenchFigures::fixtureFailed("clean_benchmark", error.what());
    }
    const auto coresAtTheEnd = BenchCores::line();
    print("at the end: " + coresAtTheEnd + ", walking threads a clean takes now: " + std::to_string(cleanWalkersNow()));
    return 0;
}
