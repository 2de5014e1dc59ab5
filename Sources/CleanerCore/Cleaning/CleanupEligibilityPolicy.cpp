/*
 * Decides which paths may be cleaned by tying them to the folders a scan was allowed to walk. The
 * constructor records the path and folder identity of each location it accepts; later questions
 * read the folder's status again and compare, so a root that was replaced or removed stops
 * vouching for what lies below it. Single questions search for the deepest qualifying root, while
 * the batch question settles which roots are live once and then tests its paths against those. The
 * options stored with a root decide which descendants count for a candidate's freshness.
 */
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"

#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "Platform/Foundation/Text.h"

#include <algorithm>

namespace CleanerCore {
namespace {

using Platform::isPathInside;
using Platform::standardizePath;

// Whether a component of `path` below `root` begins with "."; the root's own components do not
// count.
bool containsHiddenPathComponent(const std::string& path, const std::string& root)
{
    std::string_view rest = path;
    // The extra 1 drops the slash after the root: "/a/b/.c/d" below "/a/b" leaves ".c/d". A path
    // that is not inside the root is examined whole.
    if (root != "/" && isPathInside(path, root))
        rest.remove_prefix(root.size() + 1);
    std::size_t start = 0;
    while (start < rest.size()) {
        auto end = rest.find('/', start);
        if (end == std::string_view::npos)
            end = rest.size();
        // An empty component, such as the one before a leading slash, has end equal to start and
        // is passed over.
        if (end > start && rest[start] == '.')
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool CleanupValidationOptions::isPackageExtension(std::string_view extension)
{
    const auto lowered = Platform::Text::lowercased(extension);
    return std::find(packageExtensions.begin(), packageExtensions.end(), lowered) != packageExtensions.end();
}

bool CleanupValidationOptions::includesInFreshness(const Platform::FileURL& itemURL, const Platform::FileURL& rootURL,
                                                   bool isPackage, std::set<std::string>& excludedPackageRootPaths) const
{
    const auto item = itemURL.standardizedPath();
    const auto root = rootURL.standardizedPath();
    const bool insideExcludedPackage =
        std::any_of(excludedPackageRootPaths.begin(), excludedPackageRootPaths.end(),
                    [&](const std::string& package) { return package != "/" && isPathInside(item, package); });
    const bool counts = !insideExcludedPackage && (includesHiddenFiles || !containsHiddenPathComponent(item, root));
    // Recorded even when the package itself is hidden and does not count. The caller has to
    // present a package before its descendants and pass the same set throughout one walk, or the
    // contents would be counted.
    if (!includesPackageDescendants && isPackage)
        excludedPackageRootPaths.insert(item);
    return counts;
}

CleanupEligibilityPolicy::CleanupEligibilityPolicy(const std::vector<ScanLocation>& allowedLocations,
                                                   const Platform::FileSystem& fileSystem,
                                                   const Platform::PlatformEnvironment& environment,
                                                   int maximumValidationDescendantItems)
{
    const int budget = std::max(maximumValidationDescendantItems, 1);
    for (const auto& location : allowedLocations) {
        try {
            SafePathPolicy::validateScanRoot(location.rootURL, std::nullopt, fileSystem, environment);
        } catch (const CleaningError&) {
            continue;
        }
        const auto path = location.rootURL.standardizedPath();
        if (path == "/")
            continue;
        // Whatever folder stands at the path now becomes the reference for every later comparison,
        // so the policy has to be built while the scanned folders are still in place.
        const auto identity = directoryIdentity(path, fileSystem);
        if (!identity)
            continue;
        roots_.push_back(Root{path, *identity,
                              {location.includesHiddenFiles, location.includesPackageDescendants, budget}});
    }
}

std::optional<CleanupEligibilityPolicy::RootIdentity> CleanupEligibilityPolicy::directoryIdentity(
    const Platform::FileStatus& status)
{
    if (!status.isDirectory())
        return std::nullopt;
    return RootIdentity{status.device, status.inode, status.creationDate};
}

std::optional<CleanupEligibilityPolicy::RootIdentity> CleanupEligibilityPolicy::directoryIdentity(
    const std::string& path, const Platform::FileSystem& fileSystem)
{
    const auto status = fileSystem.status(path);
    if (!status)
        return std::nullopt;
    return directoryIdentity(*status);
}

bool CleanupEligibilityPolicy::isLive(const Root& root, const Platform::FileSystem& fileSystem) const
{
    // A folder that is gone, or is no longer a directory, yields an empty optional, which never
    // equals a recorded identity.
    return directoryIdentity(root.path, fileSystem) == root.identity;
}

template <typename Qualifies>
const CleanupEligibilityPolicy::Root* CleanupEligibilityPolicy::mostSpecificRootWhere(const std::string& path,
                                                                                     Qualifies&& qualifies) const
{
    const Root* best = nullptr;
    for (const auto& root : roots_) {
        if (root.path == "/" || !isPathInside(path, root.path))
            continue;
        // Deeper first; of equal lengths the one sorting first; of equal paths the earlier.
        const bool better = best == nullptr || root.path.size() > best->path.size() ||
                            (root.path.size() == best->path.size() && root.path < best->path);
        // A deeper root that fails to qualify leaves the best one unchanged, so a shallower root
        // can still answer: with "/a" live and "/a/b" replaced, "/a/b/c" gets "/a". Testing the
        // rank first spares a status read for roots that could not win.
        if (better && qualifies(root))
            best = &root;
    }
    return best;
}

std::optional<CleanupEligibilityPolicy::Root> CleanupEligibilityPolicy::mostSpecificLiveRoot(
    const std::string& path, const Platform::FileSystem& fileSystem) const
{
    const auto* best = mostSpecificRootWhere(path, [&](const Root& root) { return isLive(root, fileSystem); });
    if (best == nullptr)
        return std::nullopt;
    // Returned as a copy, so the answer does not depend on the policy's lifetime.
    return *best;
}

// The pointer leads into the policy's own list and must not outlive it; null means that no root
// contains the path.
const CleanupEligibilityPolicy::Root* CleanupEligibilityPolicy::mostSpecificRoot(const std::string& path) const
{
    return mostSpecificRootWhere(path, [](const Root&) { return true; });
}

bool CleanupEligibilityPolicy::allows(const Platform::FileURL& url, const Platform::FileSystem& fileSystem) const
{
    // Asked before any root, so not even a live root around the path can allow it.
    if (NoTouchPathPolicy::isNoTouchPath(url))
        return false;
    return mostSpecificLiveRoot(url.standardizedPath(), fileSystem).has_value();
}

std::set<std::string> CleanupEligibilityPolicy::allowedPaths(const std::vector<Platform::FileURL>& urls,
                                                             const Platform::FileSystem& fileSystem) const
{
    // Each root's status is read once for the whole batch, not once per URL; a root replaced
    // during the loop below goes unnoticed until the next call.
    std::vector<const Root*> live;
    for (const auto& root : roots_)
        if (isLive(root, fileSystem))
            live.push_back(&root);
    std::set<std::string> allowed;
    if (live.empty())
        return allowed;
    for (const auto& url : urls) {
        if (NoTouchPathPolicy::isNoTouchPath(url))
            continue;
        const auto path = url.standardizedPath();
        // Any live root will do here, because depth only matters when the caller needs the root
        // itself.
        if (std::any_of(live.begin(), live.end(),
                        [&](const Root* root) { return root->path != "/" && isPathInside(path, root->path); }))
            allowed.insert(path);
    }
    return allowed;
}

// Nothing is checked, so locations that the policy's constructor leaves out are still listed.
std::vector<Platform::FileURL> rootURLs(const std::vector<ScanLocation>& locations)
{
    std::vector<Platform::FileURL> urls;
    urls.reserve(locations.size());
    for (const auto& location : locations)
        urls.push_back(location.rootURL);
    return urls;
}

}  // namespace CleanerCore
