/*
 * Runs an insight scan over the user's folders and works out from the same folder table where
 * insight files may be cleaned. A scan passes the existing roots one by one to a single
 * InsightScanRun, which gathers the results and builds the report. The static cleanup functions
 * create a short-lived scanner to get roots and display names, then hand the resulting locations
 * to the allowance check. The file system is held by reference and must outlive the scanner.
 */
#include "CleanerCore/Insights/MacStorageInsightScanner.h"

#include "CleanerCore/Insights/InsightScanRun.h"

namespace CleanerCore {
using Platform::FileURL;

// The folders are looked up from the standardized homeDirectory_, not the raw parameter, so that
// member has to stay declared before folders_.
MacStorageInsightScanner::MacStorageInsightScanner(const FileURL& homeDirectory, const Platform::FileSystem& fileSystem,
                                                   Configuration configuration,
                                                   const Platform::PlatformEnvironment& environment,
                                                   SnapshotSource snapshotSource)
    : homeDirectory_(homeDirectory.standardized()), fileSystem_(fileSystem), configuration_(configuration),
      environment_(environment), folders_(InsightFolders::forEnvironment(homeDirectory_, environment, fileSystem)),
      snapshotSource_(std::move(snapshotSource))
{
}

std::vector<FileURL> MacStorageInsightScanner::existingRoots(bool cleanupRootsOnly) const
{
    std::vector<FileURL> roots;
    // The flag is tested before the disk, so folders that are filtered out are not looked up.
    // Existence is checked anew on every call, and two calls can give different lists.
    for (const auto& root : folders_.roots)
        if ((root.isCleanupRoot || !cleanupRootsOnly) && fileSystem_.directoryExists(root.url.path()))
            roots.push_back(root.url);
    return roots;
}

std::vector<FileURL> MacStorageInsightScanner::existingUserRoots() const
{
    return existingRoots(false);
}

std::vector<FileURL> MacStorageInsightScanner::existingCleanupRoots() const
{
    return existingRoots(true);
}

std::string MacStorageInsightScanner::displayName(const FileURL& url) const
{
    // The two homes can differ. With a scanned home of /tmp/h and a user home of /home/u, both
    // /tmp/h/Music and /home/u/Music are shown as "~/Music", while /srv/data stays in full.
    const auto path = url.standardizedPath();
    if (auto name = Platform::tildeAbbreviatedPath(path, homeDirectory_.path()))
        return *name;
    return Platform::tildeAbbreviatedPath(path, Platform::standardizePath(environment_.homeDirectory)).value_or(path);
}

MacStorageInsightReport MacStorageInsightScanner::scan(std::stop_token stopToken) const
{
    // The run keeps references to the context and the folders, so the context must be declared
    // first and outlive it. The scan date is read once, before any walk, and serves all roots.
    const InsightScanContext context{homeDirectory_, fileSystem_, configuration_, environment_, std::move(stopToken)};
    InsightScanRun run(context, folders_, Platform::Date::now());
    for (const auto& root : existingUserRoots()) {
        // Cancelling skips the remaining roots but not finish(), so the caller still gets a
        // report.
        if (context.isCancelled())
            break;
        run.walk(root, displayName(root));
    }
    // finish() can be called only on an rvalue, hence the move; the run must not be used
    // afterwards.
    return std::move(run).finish(snapshotSource_);
}

std::vector<ScanLocation> MacStorageInsightScanner::allowedCleanupLocations(
    const FileURL& homeDirectory, const Platform::FileSystem& fileSystem,
    const Platform::PlatformEnvironment& environment)
{
    // The configuration plays no part here, since only the roots and their display names are read
    // from this scanner.
    const MacStorageInsightScanner scanner(homeDirectory, fileSystem, Configuration::standard(), environment);
    std::vector<ScanLocation> locations;
    for (const auto& root : scanner.existingCleanupRoots())
        locations.push_back(ScanLocation::make(root, CleanupCategory::customFolder, scanner.displayName(root),
                                               ScanDepth::immediateChildren, false, CleanupSafety::manualReview, 0,
                                               false, false, std::nullopt));
    return locations;
}

MacStorageInsightCleanupAllowance MacStorageInsightScanner::cleanupAllowance(
    const std::vector<ScanLocation>& allowedLocations, const Platform::FileSystem& fileSystem,
    const Platform::PlatformEnvironment& environment)
{
    return MacStorageInsightCleanupAllowance(allowedLocations, fileSystem, environment);
}

bool MacStorageInsightScanner::isCleanupAllowed(const FileURL& url, const std::vector<ScanLocation>& allowedLocations,
                                                const Platform::FileSystem& fileSystem,
                                                const Platform::PlatformEnvironment& environment)
{
    // Both policies are built again on each call. To check many files, get one cleanupAllowance()
    // and call its allows() for each.
    return cleanupAllowance(allowedLocations, fileSystem, environment).allows(url, fileSystem);
}

bool MacStorageInsightScanner::isCleanupAllowed(const FileURL& url, const FileURL& homeDirectory,
                                                const Platform::FileSystem& fileSystem,
                                                const Platform::PlatformEnvironment& environment)
{
    return isCleanupAllowed(url, allowedCleanupLocations(homeDirectory, fileSystem, environment), fileSystem,
                            environment);
}

}  // namespace CleanerCore
