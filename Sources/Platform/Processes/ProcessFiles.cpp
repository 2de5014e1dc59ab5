/*
 * Reads the kernel's per-process files through an already open proc folder and turns their text
 * into numbers and names. Opening and reading are separate steps, so a caller can hold a file and
 * read it again later; read joins the two for a single use. Failures and malformed text come back
 * as absent values, and the arithmetic helpers clamp at the largest value. No state is kept
 * between calls.
 */
#include "Platform/Processes/ProcessFiles.h"

#include "Platform/System/KernelFile.h"

#include <dirent.h>
#include <sys/resource.h>

#include <limits>

namespace Platform::ProcessFiles {

bool isOwnedBy(const FileSystem& fileSystem, const DirectoryHandle& procRoot, std::int32_t processIdentifier,
               std::uint32_t userID)
{
    const auto folder = fileSystem.statusAt(procRoot, std::to_string(processIdentifier));
    return folder && folder->isDirectory() && folder->ownerID == userID;
}

std::optional<FileHandle> open(const FileSystem& fileSystem, const DirectoryHandle& procRoot,
                               std::int32_t processIdentifier, std::string_view name)
{
    if (processIdentifier <= 0)
        return std::nullopt;
    auto file = fileSystem.openKernelFileAt(procRoot, std::to_string(processIdentifier) + "/" + std::string(name));
    if (!file)
        return std::nullopt;
    return std::move(*file);
}

std::optional<std::string> readWhole(const FileSystem& fileSystem, const FileHandle& file, std::uint64_t limit)
{
    // The kernel hands these files out whole in one read when the buffer holds them, so a
    // short read is the end and the usual read that returns 0 is saved.
    std::string contents;
    char buffer[4096];
    for (;;) {
        // The offset is the length gathered so far, so each call begins at 0 even on a file read
        // before. 5000 bytes arrive as 4096, then 904, and the short second read ends the loop.
        const auto count = fileSystem.readAt(file, buffer, sizeof buffer, contents.size());
        if (!count)
            return std::nullopt;
        contents.append(buffer, *count);
        // Tested after appending, so contents of exactly `limit` bytes are still accepted.
        if (contents.size() > limit)
            return std::nullopt;
        if (*count < sizeof buffer)
            return contents;
    }
}

std::optional<std::string> read(const FileSystem& fileSystem, const DirectoryHandle& procRoot,
                                std::int32_t processIdentifier, std::string_view name)
{
    const auto file = open(fileSystem, procRoot, processIdentifier, name);
    return file ? readWhole(fileSystem, *file) : std::nullopt;
}

// Returns 0 when the limit or the open descriptors cannot be determined, so that a caller sizing
// its use by this holds nothing open.
std::size_t descriptorRoom()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 0;
    const auto allowed = limit.rlim_cur == RLIM_INFINITY ? std::size_t{1} << 20 : static_cast<std::size_t>(limit.rlim_cur);
    std::size_t open = 0;
    if (DIR* descriptors = ::opendir("/proc/self/fd")) {
        // The count includes ".", ".." and the descriptor of this listing itself, so the result
        // errs low: with 10 others open and a limit of 1024 it is 1011.
        while (::readdir(descriptors))
            ++open;
        ::closedir(descriptors);
    } else {
        return 0;
    }
    // The limit can be lowered below what is already open; the test keeps the unsigned subtraction
    // from wrapping.
    return allowed > open ? allowed - open : 0;
}

std::optional<StatFields> parseStat(std::string_view stat)
{
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    const auto columns = KernelFile::fields(stat.substr(close + 1));
    // Indexes count from the state, the third field of the line, so each is the field number less
    // 3: user time is field 14, hence 11.
    constexpr std::size_t parent = 1, user = 11, system = 12, start = 19, resident = 21;
    // `resident` is the largest index used, so this one size test covers all the column accesses
    // below.
    if (columns.size() <= resident || columns[0].size() != 1)
        return std::nullopt;
    const auto parentID = KernelFile::signedNumber(columns[parent]);
    const auto userTicks = KernelFile::unsignedNumber(columns[user]);
    const auto systemTicks = KernelFile::unsignedNumber(columns[system]);
    const auto startTicks = KernelFile::unsignedNumber(columns[start]);
    // A process that has no memory map any more reports 0 here, never a negative number.
    const auto residentPages = KernelFile::unsignedNumber(columns[resident]);
    if (!parentID || !userTicks || !systemTicks || !startTicks || !residentPages)
        return std::nullopt;
    return StatFields{columns[0][0], static_cast<std::int32_t>(*parentID), *userTicks, *systemTicks, *startTicks,
                      *residentPages};
}

std::optional<std::uint64_t> parseScheduledNanoseconds(std::string_view schedstat)
{
    const auto columns = KernelFile::fields(schedstat);
    // Any other number of columns counts as unreadable, which leaves the caller to fall back on
    // clock ticks.
    return columns.size() == 3 ? KernelFile::unsignedNumber(columns[0]) : std::nullopt;
}

std::string programOfCommandLine(std::string_view commandLine)
{
    // Arguments are separated by NUL bytes: "/usr/bin/viewer", NUL, "a.txt" gives "viewer".
    // Without a NUL the whole text is the first argument.
    const std::string_view first(commandLine.data(), commandLine.find('\0') == std::string_view::npos
                                                         ? commandLine.size()
                                                         : commandLine.find('\0'));
    const auto slash = first.rfind('/');
    return std::string(slash == std::string_view::npos ? first : first.substr(slash + 1));
}

// Clamping keeps a time or size total from wrapping round to a small, plausible number.
std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
}

// Used to scale counts to units: at 100 ticks a second, 250 ticks times 10,000,000 is
// 2,500,000,000 nanoseconds.
std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

}  // namespace Platform::ProcessFiles
