#pragma once

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// One of the user's desktop applications that is running.
struct RunningApplication {
    std::string name;        // from its desktop entry
    std::string identifier;  // the desktop file id without ".desktop", such as "org.gnome.TextEditor"
    std::int32_t processIdentifier = 0;
    bool isTerminated = false;  // exited, not yet reaped
    bool isUserVisible = true;  // its entry is shown in menus
    std::optional<Date> launchDate;
    std::optional<std::uint64_t> residentMemoryBytes;
    std::optional<double> cpuTimeSeconds;  // user and system time used so far

    friend bool operator==(const RunningApplication&, const RunningApplication&) = default;
};

enum class QuitRequestOutcome { sent, alreadyExited, failed };

// The user's running desktop applications, and the normal request to quit one.
class RunningApplications {
public:
    virtual ~RunningApplications() = default;

    virtual std::vector<RunningApplication> applications() const = 0;
    // Asks the application to quit the way closing it would; never forces it.
    virtual QuitRequestOutcome requestQuit(std::int32_t processIdentifier) const = 0;
};

// Processes of one user under /proc matched to installed desktop entries by the program their
// entry starts. A multi-process application is listed once, by the process that started the
// others. The quit request is SIGTERM.
class LinuxRunningApplications final : public RunningApplications {
public:
    using SignalSender = std::function<int(pid_t, int)>;  // kill(2)'s contract: 0, or -1 and errno

    struct Sources {
        std::string procRoot = "/proc";
        std::vector<std::string> applicationFolders;  // the first folder's entry wins for one id
        std::uint32_t userID = 0;
        SignalSender sendSignal;  // kill(2) when empty
    };

    explicit LinuxRunningApplications(Sources sources, const FileSystem& fileSystem = systemFileSystem());

    // "$XDG_DATA_HOME/applications", then each folder of $XDG_DATA_DIRS ("/usr/local/share:/usr/share"
    // when unset or empty) with "/applications".
    static std::vector<std::string> applicationFolders(const std::string& dataHome,
                                                       const std::optional<std::string>& dataDirectories);

    std::vector<RunningApplication> applications() const override;
    QuitRequestOutcome requestQuit(std::int32_t processIdentifier) const override;

private:
    Sources sources_;
    const FileSystem& fileSystem_;
};

}  // namespace Platform
