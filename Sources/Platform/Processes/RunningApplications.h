#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Processes/DesktopEntryIndex.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {

// One of the user's desktop applications that is running.
struct RunningApplication {
    std::string name;        // from its desktop entry
    std::string identifier;  // the desktop file id without ".desktop", such as "org.gnome.TextEditor"
    std::string executable;  // the program the process runs: the base name of its argv[0]
    std::int32_t processIdentifier = 0;
    bool isTerminated = false;  // exited, not yet reaped
    bool isUserVisible = true;  // its entry is shown in menus
    // Made from whole numbers the kernel keeps (boot time and start ticks), so that two readings
    // of one process give equal dates and a reused process identifier gives a different one.
    std::optional<Date> launchDate;
    std::optional<std::uint64_t> residentMemoryBytes;
    // Processor time used so far, user and system together; saturates instead of wrapping.
    std::optional<std::uint64_t> cpuTimeNanoseconds;

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

enum class QuitRequestOutcome {
    sent,
    alreadyExited,
    failed,
    // Not asked: the process is not the one named (another user's, or its identifier was
    // reused), or it is one that must never be asked from here.
    refused,
};

// What one listing learnt of the processes it saw, for a second listing moments later: that one
// skips processes the first found not to be applications, and knows the program of those it
// found. A process identifier is not reused within such a short time.
struct ProcessListingMemo {
    // An application's stat file (and its schedstat where no processor clock is read), held open from the first listing so that the
    // second only reads them again: each read from the start gives fresh figures, and a file of
    // a process that has ended answers no more, so a reused identifier is never mistaken for it.
    struct OpenFiles {
        FileHandle stat;
        std::optional<FileHandle> schedstat;
    };
    struct Seen {
        std::uint64_t startTicks = 0;
        std::string program;
        std::shared_ptr<OpenFiles> files;  // none when no more could be held open
    };
    std::unordered_map<std::int32_t, std::optional<Seen>> seen;  // absent: not an application
    // How many more applications may keep their files open; set by the first listing from the
    // descriptors this process has to spare.
    std::optional<std::size_t> applicationsToKeepOpen;
};

// The user's running desktop applications, and the normal request to quit one.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    // With a memo, a second listing shortly after the first reads less.
    virtual std::vector<RunningApplication> applications(ProcessListingMemo* memo) const = 0;
    std::vector<RunningApplication> applications() const { return applications(nullptr); }
    // The application running with this process identifier now, if any.
    virtual std::optional<RunningApplication> application(std::int32_t processIdentifier) const = 0;
    // Asks the application to quit the way closing it would, letting it save its work; never
    // forces it. Refused unless the process still has `expectedLaunchDate`.
    virtual QuitRequestOutcome requestQuit(std::int32_t processIdentifier,
                                           const std::optional<Date>& expectedLaunchDate) const = 0;
};

// Processes of one user under /proc matched to installed desktop entries by the program their
// entry starts. A multi-process application is listed once, by the process that started the
// others. The quit request closes the application's windows through the window manager where it
// has any, and otherwise sends SIGTERM.
class LinuxRunningApplications final : public RunningApplications {
public:
    // Sends SIGTERM to the process once `stillTheProcess` has confirmed, with the process pinned,
    // that it is the one meant. The default goes through a pidfd, so that a process identifier
    // reused in between is never signalled.
    using Terminator = std::function<QuitRequestOutcome(std::int32_t, const std::function<bool()>& stillTheProcess)>;
    // Asks every window of the process to close; true when at least one was asked.
    using WindowCloser = std::function<bool(std::int32_t)>;
    // The processor time of every thread of the process, user and system, in nanoseconds; none
    // when the process cannot be asked.
    using ProcessorClock = std::function<std::optional<std::uint64_t>(std::int32_t)>;

    struct Sources {
        std::string procRoot = "/proc";
        std::vector<std::string> applicationFolders;  // the first folder's entry wins for one id
        std::uint32_t userID = 0;
        Terminator terminate = {};       // the pidfd path when empty
        WindowCloser closeWindows = {};  // none when empty
        // The kernel's processor clock of the process when empty and `procRoot` is the real
        // /proc; a /proc elsewhere has no processes to ask, and schedstat is read instead.
        ProcessorClock processorTime = {};
    };

    explicit LinuxRunningApplications(Sources sources, const FileSystem& fileSystem = systemFileSystem());

    // "$XDG_DATA_HOME/applications", then each folder of $XDG_DATA_DIRS ("/usr/local/share:/usr/share"
    // when unset or empty) with "/applications".
    static std::vector<std::string> applicationFolders(const std::string& dataHome,
                                                       const std::optional<std::string>& dataDirectories);
    // The kernel's processor clock of a process: one call, no file to open, and it counts every
    // thread where schedstat counts only the first.
    static std::optional<std::uint64_t> processCPUClock(std::int32_t processIdentifier);
    // SIGTERM through a pidfd, after `stillTheProcess`; ESRCH on opening is alreadyExited.
    static QuitRequestOutcome terminateThroughProcessDescriptor(std::int32_t processIdentifier,
                                                                const std::function<bool()>& stillTheProcess);

    using RunningApplications::applications;
    std::vector<RunningApplication> applications(ProcessListingMemo* memo) const override;
    std::optional<RunningApplication> application(std::int32_t processIdentifier) const override;
    QuitRequestOutcome requestQuit(std::int32_t processIdentifier,
                                   const std::optional<Date>& expectedLaunchDate) const override;

private:
    struct ProcessReading;

    std::optional<ProcessReading> readProcess(const DirectoryHandle& procRoot, std::int32_t processIdentifier,
                                              const DesktopEntryIndex::Table& entries,
                                              const ProcessListingMemo::Seen* known) const;
    RunningApplication makeApplication(const ProcessReading& reading, const DesktopEntry& entry) const;
    std::optional<Date> launchDate(std::uint64_t startTicks) const;
    bool isStillTheProcess(std::int32_t processIdentifier, const std::optional<Date>& expectedLaunchDate) const;

    Sources sources_;
    const FileSystem& fileSystem_;
    DesktopEntryIndex entries_;
    // The boot time is read once: the kernel derives it from the wall clock, which moves, and a
    // drifting value would give one process two launch dates.
    mutable std::mutex bootTimeMutex_;
    mutable std::optional<std::uint64_t> bootTime_;
};

}  // namespace Platform
