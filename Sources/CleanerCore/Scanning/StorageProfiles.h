#pragma once

#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <stop_token>
#include <vector>

// The program's knowledge of where caches live: a scan mode and a home folder become the ordered
// list of locations the storage scanner walks. The macOS table and the Linux table stand side by
// side; the running platform chooses. Every location examines its root's immediate children.
// Nothing here throws: unreadable folders contribute nothing, and a cancelled build returns the
// locations gathered so far.
namespace CleanerCore::StorageProfiles {

// The application's own folder name below the cache and temporary folders.
inline constexpr std::string_view applicationFolderName = "Redozu";

// The locations of `mode` for the platform `environment` describes. A mode the variant does not
// offer gives the standard list.
std::vector<ScanLocation> locations(CleanupScanMode mode, const Platform::PlatformEnvironment& environment,
                                    const Platform::FileSystem& fileSystem, bool includesDirectDistribution,
                                    std::stop_token stopToken = {});

std::vector<ScanLocation> macOSLocations(CleanupScanMode mode, const Platform::FileURL& homeDirectory,
                                         const Platform::FileSystem& fileSystem, bool includesDirectDistribution,
                                         std::stop_token stopToken = {});
std::vector<ScanLocation> macOSDefaultLocations(const Platform::FileURL& homeDirectory);

// The folders a Linux scan finds its locations in: the home folder and the user's cache and data
// folders ($XDG_CACHE_HOME, $XDG_DATA_HOME), as absolute paths.
struct LinuxScanFolders {
    std::string home;
    std::string cacheHome;
    std::string dataHome;

    static LinuxScanFolders of(const Platform::PlatformEnvironment& environment);
    friend bool operator==(const LinuxScanFolders&, const LinuxScanFolders&) = default;
};

std::vector<ScanLocation> linuxLocations(CleanupScanMode mode, const LinuxScanFolders& folders,
                                         const Platform::FileSystem& fileSystem, bool includesDirectDistribution,
                                         std::stop_token stopToken = {});

// The folders the Linux scan of `mode` visits in `folders`, named as the interface shows them:
// "~/…" inside the home folder, the whole path elsewhere ("~/.cache", "~/.var/app/*/cache",
// "~/.npm/_cacache"…), in the order of the tables, each once. Texts that describe where a scan
// looks are built from this list, so they name exactly what is walked. The direct rows are named
// whether or not they exist on this machine.
std::vector<std::string> linuxDescribedLocations(CleanupScanMode mode, const LinuxScanFolders& folders);
// The categories the Linux scan of `mode` gives its locations, in table order, each once.
std::vector<CleanupCategory> linuxLocationCategories(CleanupScanMode mode);
// Whether any Linux location, the application's own folders or a custom folder can carry `category`.
bool isLinuxScanCategory(CleanupCategory category);

// The application's own caches and private temporary folder; never all of the user's caches.
std::vector<ScanLocation> appSandboxLocations(const Platform::PlatformEnvironment& environment);

// Whether `path` equals `base` or lies inside it, comparing standardized paths exactly.
bool pathEqualsOrIsInside(const Platform::FileURL& path, const Platform::FileURL& base);

}  // namespace CleanerCore::StorageProfiles
