#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading processes' files under /proc, relative to the /proc folder held open: a listing reads
// thousands of these, so each costs one open, one read and one close.
namespace Platform::ProcessFiles {

// The fields of /proc/<pid>/stat that listings use.
struct StatFields {
    char state = '?';  // 'Z' and 'X' once it has exited
    std::int32_t parentProcessIdentifier = 0;
    std::uint64_t userTicks = 0;
    std::uint64_t systemTicks = 0;
    std::uint64_t startTicks = 0;  // clock ticks after boot; with the pid, the process's identity
    std::uint64_t residentPages = 0;  // the same count statm gives as resident
};

// Whether the process belongs to `userID`. Its folder belongs to the process's effective user;
// a process that made itself undumpable (or runs set-uid) shows as root's and is left alone.
bool isOwnedBy(const FileSystem& fileSystem, const DirectoryHandle& procRoot, std::int32_t processIdentifier,
               std::uint32_t userID);
// A file of the process's folder, opened; absent when the process is gone or hidden.
std::optional<FileHandle> open(const FileSystem& fileSystem, const DirectoryHandle& procRoot,
                               std::int32_t processIdentifier, std::string_view name);
// An open kernel file read from its start, whole; absent when it cannot be read (a process that
// has ended answers no more) or is longer than `limit`.
std::optional<std::string> readWhole(const FileSystem& fileSystem, const FileHandle& file,
                                     std::uint64_t limit = 64 * 1024);
// Both of the above.
std::optional<std::string> read(const FileSystem& fileSystem, const DirectoryHandle& procRoot,
                                std::int32_t processIdentifier, std::string_view name);
// How many more descriptors this process may open before it reaches its limit.
std::size_t descriptorRoom();

// "pid (comm) state ppid ...": the command name may hold blanks and parentheses, so the fields
// are counted from the last ")".
std::optional<StatFields> parseStat(std::string_view stat);
// The time the process has run on a processor, in nanoseconds (the first field of schedstat).
std::optional<std::uint64_t> parseScheduledNanoseconds(std::string_view schedstat);
// The last path component of the first argument; empty for a kernel thread or an exited process,
// which have no command line.
std::string programOfCommandLine(std::string_view commandLine);

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b);
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b);

}  // namespace Platform::ProcessFiles
