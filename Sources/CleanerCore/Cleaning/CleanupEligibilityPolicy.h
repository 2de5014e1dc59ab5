#pragma once

#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace CleanerCore {

// How the validation walk before a clean treats the descendants of a candidate under one root.
struct CleanupValidationOptions {
    bool includesHiddenFiles = false;         // items under a hidden component count for freshness
    bool includesPackageDescendants = false;  // items inside a package count for freshness
    int maximumDescendantItems = 1;           // the walk's budget per candidate; at least 1

    // Directories with one of these extensions (compared lower-cased) are packages.
    static constexpr std::array<std::string_view, 9> packageExtensions{
        "app", "appex", "bundle", "framework", "kext", "plugin", "photoslibrary", "musiclibrary", "tvlibrary"};
    static bool isPackageExtension(std::string_view extension);

    // Whether the descendant `itemURL` of the candidate `rootURL` counts for the candidate's
    // freshness. Adds a package to `excludedPackageRootPaths` (when package contents do not
    // count) so that everything met below it afterwards is left out; the package itself counts.
    bool includesInFreshness(const Platform::FileURL& itemURL, const Platform::FileURL& rootURL, bool isPackage,
                             std::set<std::string>& excludedPackageRootPaths) const;

    friend bool operator==(const CleanupValidationOptions&, const CleanupValidationOptions&) = default;
};

// Ties a clean to the folders a scan actually walked: a path may be cleaned only when it lies
// strictly inside a scanned root whose folder is still the very folder that was scanned (read
// afresh at every question), and never when it is no-touch user data.
class CleanupEligibilityPolicy {
public:
    // The identity of a root folder: its device and inode, and its birth time where the file
    // system records one, since some file systems hand a freed inode number out again at once.
    struct RootIdentity {
        std::uint64_t systemNumber = 0;
        std::uint64_t fileNumber = 0;
        std::optional<Platform::Date> birthTime;
        friend bool operator==(const RootIdentity&, const RootIdentity&) = default;
    };

    struct Root {
        std::string path;  // standardized; never "/"
        RootIdentity identity;
        CleanupValidationOptions validationOptions;
    };

    // Locations that fail the scan-root check, resolve to "/" or are no existing folder are left
    // out. A budget below 1 becomes 1.
    CleanupEligibilityPolicy(const std::vector<ScanLocation>& allowedLocations, const Platform::FileSystem& fileSystem,
                             const Platform::PlatformEnvironment& environment, int maximumValidationDescendantItems);
    // A policy that allows nothing.
    CleanupEligibilityPolicy() = default;

    bool allows(const Platform::FileURL& url, const Platform::FileSystem& fileSystem) const;
    // The standardized paths of those URLs that may be cleaned.
    std::set<std::string> allowedPaths(const std::vector<Platform::FileURL>& urls,
                                       const Platform::FileSystem& fileSystem) const;
    // The deepest live root strictly containing `path` (standardized); of two roots with the same
    // path, the earlier one.
    std::optional<Root> mostSpecificLiveRoot(const std::string& path, const Platform::FileSystem& fileSystem) const;
    // The root that answer would be if every root were live, read from nothing: a caller that
    // confirms this root's identity itself has the same answer as mostSpecificLiveRoot.
    const Root* mostSpecificRoot(const std::string& path) const;

    const std::vector<Root>& roots() const { return roots_; }

    // The identity of the folder at `path` (a link is no folder), or none.
    static std::optional<RootIdentity> directoryIdentity(const std::string& path,
                                                         const Platform::FileSystem& fileSystem);
    static std::optional<RootIdentity> directoryIdentity(const Platform::FileStatus& status);

private:
    bool isLive(const Root& root, const Platform::FileSystem& fileSystem) const;
    // The best root strictly containing `path` among those `qualifies` accepts; roots are asked
    // only when they would be better than the best found so far.
    template <typename Qualifies>
    const Root* mostSpecificRootWhere(const std::string& path, Qualifies&& qualifies) const;

    std::vector<Root> roots_;
};

// The root folders of the locations, in order, all of them.
std::vector<Platform::FileURL> rootURLs(const std::vector<ScanLocation>& locations);

}  // namespace CleanerCore
