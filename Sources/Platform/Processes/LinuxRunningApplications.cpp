#include "Platform/Processes/RunningApplications.h"

#include "Platform/Processes/ProcessFiles.h"
#include "Platform/System/KernelFile.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <map>

namespace Platform {
namespace {

constexpr std::uint64_t nanosecondsPerSecond = 1'000'000'000;

std::uint64_t clockTicksPerSecond()
{
    static const auto ticks = static_cast<std::uint64_t>(std::max(::sysconf(_SC_CLK_TCK), 1L));
    return ticks;
}

std::uint64_t pageSize()
{
    static const auto size = static_cast<std::uint64_t>(std::max(::sysconf(_SC_PAGESIZE), 1L));
    return size;
}

// The first number after `key` in a kernel file.
std::optional<std::uint64_t> firstNumberAfter(std::string_view text, std::string_view key)
{
    const auto value = KernelFile::lineValue(text, key);
    const auto columns = value ? KernelFile::fields(*value) : std::vector<std::string_view>();
    return columns.empty() ? std::nullopt : KernelFile::unsignedNumber(columns[0]);
}

// Processes this program must never ask to quit: itself, the process that started it and its
// session leader (quitting either could end this program's own session), and init.
bool isUntouchable(std::int32_t processIdentifier)
{
    return processIdentifier <= 1 || processIdentifier == ::getpid() || processIdentifier == ::getppid() ||
           processIdentifier == ::getsid(0);
}

constexpr std::size_t maximumApplicationsKeptOpen = 512;

// The files to hold for the next listing, while the memo has room for them.
std::shared_ptr<ProcessListingMemo::OpenFiles> keepOpen(ProcessListingMemo& memo,
                                                        std::shared_ptr<ProcessListingMemo::OpenFiles> files)
{
    if (!files || memo.applicationsToKeepOpen.value_or(0) == 0)
        return nullptr;
    --*memo.applicationsToKeepOpen;
    return files;
}

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

}  // namespace

struct LinuxRunningApplications::ProcessReading {
    std::int32_t processIdentifier = 0;
    std::string program;
    ProcessFiles::StatFields stat;
    std::optional<std::uint64_t> cpuTimeNanoseconds;
    std::optional<std::uint64_t> residentBytes;
    bool isApplication = false;  // its program is one a desktop entry starts
    std::shared_ptr<ProcessListingMemo::OpenFiles> files;
};

LinuxRunningApplications::LinuxRunningApplications(Sources sources, const FileSystem& fileSystem)
    : sources_(std::move(sources)), fileSystem_(fileSystem), entries_(sources_.applicationFolders, fileSystem)
{
    if (!sources_.terminate)
        sources_.terminate = terminateThroughProcessDescriptor;
    if (!sources_.processorTime && sources_.procRoot == "/proc")
        sources_.processorTime = processCPUClock;
}

std::optional<std::uint64_t> LinuxRunningApplications::processCPUClock(std::int32_t processIdentifier)
{
    // The clock's identifier carries the process identifier shifted by three bits (the kernel's
    // MAKE_PROCESS_CPUCLOCK with its scheduler clock); identifiers never reach the bits that
    // would be lost. glibc's clock_getcpuclockid would check it with one more call.
    constexpr std::int32_t largestIdentifier = 1 << 28;
    if (processIdentifier <= 0 || processIdentifier >= largestIdentifier)
        return std::nullopt;
    constexpr std::uint32_t schedulerClock = 2;
    const auto clock = static_cast<clockid_t>((~static_cast<std::uint32_t>(processIdentifier) << 3) | schedulerClock);
    timespec time{};
    if (::clock_gettime(clock, &time) != 0)
        return std::nullopt;
    return ProcessFiles::saturatingAdd(
        ProcessFiles::saturatingMultiply(static_cast<std::uint64_t>(time.tv_sec), nanosecondsPerSecond),
        static_cast<std::uint64_t>(time.tv_nsec));
}

std::vector<std::string> LinuxRunningApplications::applicationFolders(const std::string& dataHome,
                                                                      const std::optional<std::string>& dataDirectories)
{
    std::vector<std::string> folders{dataHome + "/applications"};
    const std::string directories =
        dataDirectories && !dataDirectories->empty() ? *dataDirectories : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    while (start <= directories.size()) {
        const auto end = std::min(directories.find(':', start), directories.size());
        if (end > start && directories[start] == '/')
            folders.push_back(directories.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

// The command line is read only for a process not seen before (or whose identifier now names
// another process), and the rest only for one whose program is an application's. A process seen
// before, with the same start, was checked for its owner then.
std::optional<LinuxRunningApplications::ProcessReading> LinuxRunningApplications::readProcess(
    const DirectoryHandle& procRoot, std::int32_t processIdentifier, const DesktopEntryIndex::Table& entries,
    const ProcessListingMemo::Seen* known) const
{
    ProcessReading reading;
    reading.processIdentifier = processIdentifier;
    const auto isOwnApplication = [&] {
        if (!ProcessFiles::isOwnedBy(fileSystem_, procRoot, processIdentifier, sources_.userID))
            return false;
        const auto commandLine = ProcessFiles::read(fileSystem_, procRoot, processIdentifier, "cmdline");
        reading.program = commandLine ? ProcessFiles::programOfCommandLine(*commandLine) : std::string();
        // Kernel threads and exited processes have no command line.
        return !reading.program.empty() && entries.contains(reading.program);
    };
    if (!known && !isOwnApplication())
        return reading;
    // Asked before the stat file is read: a stat read that succeeds afterwards through a file held
    // since the first listing shows that the clock answered for this same process.
    const auto clockTime = sources_.processorTime ? sources_.processorTime(processIdentifier) : std::nullopt;
    // Files kept open by the first listing are read again; the others are opened now, and kept
    // for the next listing if the caller has room for them.
    auto files = known && known->files ? known->files : nullptr;
    if (!files) {
        auto statFile = ProcessFiles::open(fileSystem_, procRoot, processIdentifier, "stat");
        if (!statFile)
            return std::nullopt;
        files = std::make_shared<ProcessListingMemo::OpenFiles>(
            ProcessListingMemo::OpenFiles{std::move(*statFile), std::nullopt});
        if (!sources_.processorTime)
            files->schedstat = ProcessFiles::open(fileSystem_, procRoot, processIdentifier, "schedstat");
    }
    const auto stat = ProcessFiles::readWhole(fileSystem_, files->stat);
    const auto fields = stat ? ProcessFiles::parseStat(*stat) : std::nullopt;
    if (!fields)
        return std::nullopt;
    reading.stat = *fields;
    reading.files = files;
    if (known && known->startTicks == fields->startTicks)
        reading.program = known->program;
    else if (known && !isOwnApplication())
        return reading;
    if (!entries.contains(reading.program))
        return reading;  // its entry was removed meanwhile

    // The processor clock and the scheduler's account are exact to the nanosecond; clock ticks are
    // the fallback.
    reading.cpuTimeNanoseconds = clockTime;
    const auto schedstat = !clockTime && files->schedstat ? ProcessFiles::readWhole(fileSystem_, *files->schedstat)
                                                          : std::nullopt;
    if (schedstat)
        reading.cpuTimeNanoseconds = ProcessFiles::parseScheduledNanoseconds(*schedstat);
    if (!reading.cpuTimeNanoseconds)
        reading.cpuTimeNanoseconds =
            ProcessFiles::saturatingMultiply(ProcessFiles::saturatingAdd(fields->userTicks, fields->systemTicks),
                                             nanosecondsPerSecond / clockTicksPerSecond());
    // stat carries the resident count statm would give; one file fewer per process and sample.
    reading.residentBytes = ProcessFiles::saturatingMultiply(fields->residentPages, pageSize());
    reading.isApplication = true;
    return reading;
}

std::optional<Date> LinuxRunningApplications::launchDate(std::uint64_t startTicks) const
{
    std::lock_guard lock(bootTimeMutex_);
    if (!bootTime_) {
        const auto stat = KernelFile::read(fileSystem_, sources_.procRoot + "/stat");
        bootTime_ = stat ? firstNumberAfter(*stat, "btime ") : std::nullopt;
    }
    if (!bootTime_)
        return std::nullopt;
    const auto ticks = clockTicksPerSecond();
    return Date::fromUnixSeconds(static_cast<double>(*bootTime_) + static_cast<double>(startTicks / ticks) +
                                 static_cast<double>(startTicks % ticks) / static_cast<double>(ticks));
}

RunningApplication LinuxRunningApplications::makeApplication(const ProcessReading& reading,
                                                             const DesktopEntry& entry) const
{
    return RunningApplication{
        .name = entry.name,
        .identifier = entry.identifier,
        .executable = reading.program,
        .processIdentifier = reading.processIdentifier,
        .isTerminated = reading.stat.state == 'Z' || reading.stat.state == 'X',
        .isUserVisible = entry.isUserVisible,
        .launchDate = launchDate(reading.stat.startTicks),
        .residentMemoryBytes = reading.residentBytes,
        .cpuTimeNanoseconds = reading.cpuTimeNanoseconds,
    };
}

std::vector<RunningApplication> LinuxRunningApplications::applications(ProcessListingMemo* memo) const
{
    const auto entries = entries_.entriesByProgram();
    const auto procRoot = fileSystem_.openDirectory(sources_.procRoot, LinkPolicy::followLinks);
    if (!procRoot)
        return {};
    // At most a quarter of the descriptors still free are held, two per application, so that
    // other work never runs short while a listing is under way.
    if (memo && !memo->applicationsToKeepOpen)
        memo->applicationsToKeepOpen = std::min<std::size_t>(maximumApplicationsKeptOpen, ProcessFiles::descriptorRoom() / 8);
    std::map<std::int32_t, ProcessReading> processes;
    for (const auto& [name, type, inode] : fileSystem_.entries(*procRoot)) {
        const auto number = KernelFile::signedNumber(name);
        if (!number || *number <= 0 || *number > INT32_MAX)
            continue;
        const auto processIdentifier = static_cast<std::int32_t>(*number);
        const ProcessListingMemo::Seen* known = nullptr;
        if (memo) {
            const auto seen = memo->seen.find(processIdentifier);
            if (seen != memo->seen.end() && !seen->second)
                continue;
            known = seen != memo->seen.end() ? &*seen->second : nullptr;
        }
        auto reading = readProcess(*procRoot, processIdentifier, *entries, known);
        const bool isApplication = reading && reading->isApplication;
        if (memo)
            memo->seen[processIdentifier] = isApplication ? std::optional(ProcessListingMemo::Seen{
                                                                reading->stat.startTicks, reading->program,
                                                                keepOpen(*memo, reading->files)})
                                                          : std::nullopt;
        if (isApplication)
            processes.emplace(processIdentifier, std::move(*reading));
    }

    std::vector<RunningApplication> result;
    for (const auto& [processIdentifier, reading] : processes) {
        // Helpers an application started itself belong to it and are not listed apart.
        const auto parent = processes.find(reading.stat.parentProcessIdentifier);
        if (parent != processes.end() && parent->second.program == reading.program)
            continue;
        result.push_back(makeApplication(reading, entries->find(reading.program)->second));
    }
    return result;
}

std::optional<RunningApplication> LinuxRunningApplications::application(std::int32_t processIdentifier) const
{
    const auto entries = entries_.entriesByProgram();
    const auto procRoot = fileSystem_.openDirectory(sources_.procRoot, LinkPolicy::followLinks);
    const auto reading = procRoot ? readProcess(*procRoot, processIdentifier, *entries, nullptr) : std::nullopt;
    if (!reading || !reading->isApplication)
        return std::nullopt;
    return makeApplication(*reading, entries->find(reading->program)->second);
}

bool LinuxRunningApplications::isStillTheProcess(std::int32_t processIdentifier,
                                                 const std::optional<Date>& expectedLaunchDate) const
{
    const auto procRoot = fileSystem_.openDirectory(sources_.procRoot, LinkPolicy::followLinks);
    if (!procRoot || !ProcessFiles::isOwnedBy(fileSystem_, *procRoot, processIdentifier, sources_.userID))
        return false;
    const auto stat = ProcessFiles::read(fileSystem_, *procRoot, processIdentifier, "stat");
    const auto fields = stat ? ProcessFiles::parseStat(*stat) : std::nullopt;
    return fields && expectedLaunchDate && launchDate(fields->startTicks) == expectedLaunchDate;
}

QuitRequestOutcome LinuxRunningApplications::requestQuit(std::int32_t processIdentifier,
                                                         const std::optional<Date>& expectedLaunchDate) const
{
    if (isUntouchable(processIdentifier))
        return QuitRequestOutcome::refused;
    if (!fileSystem_.status(sources_.procRoot + "/" + std::to_string(processIdentifier)))
        return QuitRequestOutcome::alreadyExited;
    if (!isStillTheProcess(processIdentifier, expectedLaunchDate))
        return QuitRequestOutcome::refused;
    // Closing its windows is what the user would do, and lets the application ask to save work.
    if (sources_.closeWindows && sources_.closeWindows(processIdentifier))
        return QuitRequestOutcome::sent;
    return sources_.terminate(processIdentifier,
                              [&] { return isStillTheProcess(processIdentifier, expectedLaunchDate); });
}

QuitRequestOutcome LinuxRunningApplications::terminateThroughProcessDescriptor(
    std::int32_t processIdentifier, const std::function<bool()>& stillTheProcess)
{
    // The descriptor pins the process: if the identifier is reused after the check below, the
    // signal still goes to the process that was checked, or nowhere.
    const Descriptor process(static_cast<int>(::syscall(SYS_pidfd_open, processIdentifier, 0)));
    if (process.get() < 0)
        return errno == ESRCH ? QuitRequestOutcome::alreadyExited : QuitRequestOutcome::failed;
    if (!stillTheProcess())
        return QuitRequestOutcome::refused;
    if (::syscall(SYS_pidfd_send_signal, process.get(), SIGTERM, nullptr, 0) == 0)
        return QuitRequestOutcome::sent;
    return errno == ESRCH ? QuitRequestOutcome::alreadyExited : QuitRequestOutcome::failed;
}

}  // namespace Platform
