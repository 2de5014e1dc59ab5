/*
 * Holds stateless rules on names, sizes and paths, which work on the values passed in and read
 * nothing from disk.
 */
#include "CleanerCore/Scanning/WalkedItem.h"

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"

#include <algorithm>
#include <limits>

namespace CleanerCore::WalkedItem {

bool isHidden(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

bool isPackageName(std::string_view name)
{
    // Only the text after the last dot is tested, and a dot in first place does not count:
    // "Foo.app" is tested as "app", ".app" is no package.
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 &&
           CleanupValidationOptions::isPackageExtension(name.substr(dot + 1));
}

std::int64_t size(const Platform::FileStatus& status)
{
    // Capped before the cast, as a larger unsigned value would turn negative.
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(status.allocatedSize, largest));
}

std::int64_t addingSize(std::int64_t sum, std::int64_t size)
{
    // Subtracting avoids the overflow being tested for, provided size is not negative.
    return sum > std::numeric_limits<std::int64_t>::max() - size ? std::numeric_limits<std::int64_t>::max()
                                                                 : sum + size;
}

std::string childPath(const std::string& folderPath, std::string_view name)
{
    std::string child;
    assignChildPath(child, folderPath, name);
    return child;
}

void assignChildPath(std::string& path, const std::string& folderPath, std::string_view name)
{
    path.assign(folderPath);
    // The root already ends in a slash: "/" and "usr" give "/usr".
    if (folderPath != "/")
        path += '/';
    path += name;
}

}  // namespace CleanerCore::WalkedItem
