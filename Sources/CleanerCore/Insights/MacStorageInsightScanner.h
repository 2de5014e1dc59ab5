#pragma once

#include "CleanerCore/Insights/InsightFolders.h"
#include "CleanerCore/Insights/MacStorageInsightCleanupAllowance.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace CleanerCore {

// Looks at the user's main folders under one home folder and produces one insight report: a
// storage-map entry per folder, the largest files, every file in the downloads folder, groups of
// identical files, installer and suspicious-name findings, what it left out and why, and a system
// sample taken after the file work. It keeps no state between scans; a scan runs on the caller's
// thread and stops cooperatively, returning what it collected.
class MacStorageInsightScanner {
public:
    using Configuration = MacStorageInsightScannerConfiguration;
    using SnapshotSource = std::function<SystemResourceSnapshot()>;

    // `environment` chooses the platform's folders and supplies the path gate.
    MacStorageInsightScanner(const Platform::FileURL& homeDirectory, const Platform::FileSystem& fileSystem,
                             Configuration configuration, const Platform::PlatformEnvironment& environment,
                             SnapshotSource snapshotSource = &SystemResourceSnapshot::current);

    MacStorageInsightReport scan(std::stop_token stopToken = {}) const;

    // The platform's folders that exist as folders (a link to a folder counts; the walk's root
    // check then refuses it), in scan order.
    std::vector<Platform::FileURL> existingUserRoots() const;
    // The same for the folders insight files may be cleaned from.
    std::vector<Platform::FileURL> existingCleanupRoots() const;
    // "~" for the home folder, "~/…" below it, else the path with the user's home abbreviated.
    std::string displayName(const Platform::FileURL& url) const;

    // The folders from which insight files may be moved to the Trash, as scan locations.
    static std::vector<ScanLocation> allowedCleanupLocations(const Platform::FileURL& homeDirectory,
                                                             const Platform::FileSystem& fileSystem,
                                                             const Platform::PlatformEnvironment& environment);
    static MacStorageInsightCleanupAllowance cleanupAllowance(const std::vector<ScanLocation>& allowedLocations,
                                                              const Platform::FileSystem& fileSystem,
                                                              const Platform::PlatformEnvironment& environment);
    static bool isCleanupAllowed(const Platform::FileURL& url, const std::vector<ScanLocation>& allowedLocations,
                                 const Platform::FileSystem& fileSystem,
                                 const Platform::PlatformEnvironment& environment);
    static bool isCleanupAllowed(const Platform::FileURL& url, const Platform::FileURL& homeDirectory,
                                 const Platform::FileSystem& fileSystem,
                                 const Platform::PlatformEnvironment& environment);

    const Platform::FileURL& homeDirectory() const { return homeDirectory_; }
    const Configuration& configuration() const { return configuration_; }
    const InsightFolders& folders() const { return folders_; }

private:
    std::vector<Platform::FileURL> existingRoots(bool cleanupRootsOnly) const;

    Platform::FileURL homeDirectory_;
    const Platform::FileSystem& fileSystem_;
    Configuration configuration_;
    Platform::PlatformEnvironment environment_;
    InsightFolders folders_;
    SnapshotSource snapshotSource_;
};

}  // namespace CleanerCore
