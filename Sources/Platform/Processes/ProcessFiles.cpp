#include "Platform/Processes/ProcessFiles.h"

#include "Platform/System/KernelFile.h"

#include <limits>

namespace Platform::ProcessFiles {

std::optional<DirectoryHandle> openOwnedProcess(const FileSystem& fileSystem, const std::string& procRoot,
                                                std::int32_t processIdentifier, std::uint32_t userID)
{
    if (processIdentifier <= 0)
        return std::nullopt;
    auto folder = fileSystem.openDirectory(procRoot + "/" + std::to_string(processIdentifier), LinkPolicy::followLinks);
    if (!folder)
        return std::nullopt;
    const auto owner = fileSystem.statusOf(*folder);
    if (!owner || owner->ownerID != userID)
        return std::nullopt;
    return std::move(*folder);
}

std::optional<std::string> read(const FileSystem& fileSystem, const DirectoryHandle& folder, const std::string& name,
                                std::uint64_t limit)
{
    auto file = fileSystem.openFileForReadingAt(folder, name);
    if (!file)
        return std::nullopt;
    std::string contents(1024, '\0');
    std::size_t total = 0;
    for (;;) {
        if (contents.size() - total < 512)
            contents.resize(contents.size() * 2);
        const auto count = fileSystem.readAt(*file, contents.data() + total, contents.size() - total, total);
        if (!count)
            return std::nullopt;
        if (*count == 0)
            break;
        total += *count;
        if (total > limit)
            return std::nullopt;
    }
    contents.resize(total);
    return contents;
}

std::optional<StatFields> parseStat(std::string_view stat)
{
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    const auto columns = KernelFile::fields(stat.substr(close + 1));
    constexpr std::size_t parent = 1, user = 11, system = 12, start = 19, resident = 21;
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
    return columns.size() == 3 ? KernelFile::unsignedNumber(columns[0]) : std::nullopt;
}

std::optional<std::uint64_t> parseResidentPages(std::string_view statm)
{
    const auto columns = KernelFile::fields(statm);
    return columns.size() >= 2 ? KernelFile::unsignedNumber(columns[1]) : std::nullopt;
}

std::string programOfCommandLine(std::string_view commandLine)
{
    const std::string_view first(commandLine.data(), commandLine.find('\0') == std::string_view::npos
                                                         ? commandLine.size()
                                                         : commandLine.find('\0'));
    const auto slash = first.rfind('/');
    return std::string(slash == std::string_view::npos ? first : first.substr(slash + 1));
}

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::uint64_t>::max() : sum;
}

std::uint64_t saturatingMultiply(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::uint64_t>::max() : product;
}

}  // namespace Platform::ProcessFiles
