/*
 * Chooses which developer-cache advice fits a cleanup candidate and joins the texts of an advice
 * into one string. The category alone decides, except for simulator caches, where the path
 * separates the cache of one device from the rest.
 */
#include "ZireviDU/Core/Advice/DeveloperCleanupAdvisory.h"

#include "ZireviDU/Core/Copy/CopyValues.h"

#include <algorithm>

namespace ZireviDU {
namespace {

// Whether the path is the cache folder of one simulated device, or lies below it. Only the first
// "/data/Library/Caches" after the devices folder is looked at.
bool normalizedPathLooksLikeSimulatorDeviceCache(std::string_view path)
{
    std::string normalized(path);
    std::replace(normalized.begin(), normalized.end(), '\\', '/');
    constexpr std::string_view devicesFolder = "/Library/Developer/CoreSimulator/Devices/";
    constexpr std::string_view deviceCaches = "/data/Library/Caches";
    const auto devices = normalized.find(devicesFolder);
    if (devices == std::string::npos) {
        return false;
    }
    // The search starts past the slash that ends the devices folder, yet the text sought begins
    // with a slash. So "Devices/A1/data/Library/Caches" matches, and
    // "Devices/data/Library/Caches", with no device between, does not.
    const auto caches = normalized.find(deviceCaches, devices + devicesFolder.size());
    if (caches == std::string::npos) {
        return false;
    }
    const auto end = caches + deviceCaches.size();
    // The match must end at a folder boundary: ".../Library/Caches" and ".../Library/Caches/x"
    // qualify, while ".../Library/CachesOld" only shares the beginning and is refused.
    return end == normalized.size() || normalized[end] == '/';
}

}  // namespace

std::optional<DeveloperCleanupAdvisoryKind> developerCleanupAdvisoryKind(CleanerCore::CleanupCategory category,
                                                                         std::string_view path)
{
    using CleanerCore::CleanupCategory;
    switch (category) {
    case CleanupCategory::xcodeDerivedData:
        return DeveloperCleanupAdvisoryKind::xcodeDerivedData;
    case CleanupCategory::simulatorCaches:
        return normalizedPathLooksLikeSimulatorDeviceCache(path) ? DeveloperCleanupAdvisoryKind::simulatorDeviceCaches
                                                                 : DeveloperCleanupAdvisoryKind::simulatorCaches;
    case CleanupCategory::xcodeDeviceSupport:
        return DeveloperCleanupAdvisoryKind::xcodeDeviceSupport;
    default:
        return std::nullopt;
    }
}

std::string DeveloperCleanupAdvisory::accessibilitySummary() const
{
    return CopyValues::joined({title, summary, regeneration, impact, prerequisite, action}, " ");
}

}  // namespace ZireviDU
