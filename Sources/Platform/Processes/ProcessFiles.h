#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading one process's files under /proc. A process's folder is opened once and its files are
// read relative to it, so that they all describe the process the folder stood for when opened.
namespace Platform::ProcessFiles {

// The fields of /proc/<pid>/stat that listings use.
struct StatFields {
    char state = '?';  // 'Z' and 'X' once it has exited
    std::int32_t parentProcessIdentifier = 0;
    std::uint64_t userTicks = 0;
    std::uint64_t systemTicks = 0;
    std::uint64_t startTicks = 0;  // clock ticks after boot; with the pid, the process's identity
    std::uint64_t residentPages = 0;
};

// The folder of a process owned by `userID`, or absent when it is gone, hidden or someone else's.
// The folder belongs to the process's effective user; a process that made itself undumpable (or
// runs set-uid) shows as root's and is left alone.
std::optional<DirectoryHandle> openOwnedProcess(const FileSystem& fileSystem, const std::string& procRoot,
                                                std::int32_t processIdentifier, std::uint32_t userID);
// A file of the folder, whole, or absent when it cannot be read; `limit` bounds its length.
std::optional<std::string> read(const FileSystem& fileSystem, const DirectoryHandle& folder, const std::string& name,
                                std::uint64_t limit = 64 * 1024);

// "pid (comm) state ppid ...": the command name may hold blanks and parentheses, so the fields
// are counted from the last ")".
std::optional<StatFields> parseStat(std::string_view stat);
// The time the process has run on a processor, in nanoseconds (the first field of schedstat).
std::optional<std::uint64_t> parseScheduledNanoseconds(std::string_view schedstat);
// The resident pages (the second field of statm).
std::optional<std::uint64_t> parseResidentPages(std::string_view statm);
// The last path component of the first argument; empty for a kernel thread or an exited process,
// which have no command line.
std::string programOfCommandLine(std::string_view commandLine);

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b);

}  // namespace Platform::ProcessFiles
