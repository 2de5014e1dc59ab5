#include "CleanerCore/Safety/SafePathPolicy.h"

#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "Platform/Foundation/Text.h"

#include <algorithm>

namespace CleanerCore {

using Platform::FileURL;
using Platform::isPathInside;

namespace {

std::string resolvedPath(const FileURL& url, const Platform::FileSystem& fileSystem)
{
    return fileSystem.resolvingSymlinks(url.standardizedPath());
}

std::string keyFor(const std::string& path, bool caseInsensitive)
{
    return caseInsensitive ? Platform::Text::lowercased(path) : path;
}

// A failed or absent answer counts as not case-sensitive.
bool volumeSupportsCaseSensitiveNames(const std::string& path, const Platform::FileSystem& fileSystem)
{
    const auto volume = fileSystem.volume(path);
    return volume.ok() && volume->isCaseSensitive;
}

bool insideOrEqual(const std::string& key, const std::string& folder)
{
    return key == folder || isPathInside(key, folder);
}

// Each protected path of the profile together with its link-resolved form, shortest first.
std::vector<std::string> defaultProtectedPaths(const Platform::PlatformEnvironment& environment,
                                               const Platform::FileSystem& fileSystem)
{
    std::vector<std::string> paths;
    auto add = [&](const std::string& path) {
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(path);
    };
    for (const auto& path : environment.pathGate.protectedPaths) {
        add(Platform::standardizePath(path));
        add(fileSystem.resolvingSymlinks(path));
    }
    std::stable_sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    return paths;
}

std::vector<std::string> keysFor(const std::vector<std::string>& paths, bool caseInsensitive)
{
    std::vector<std::string> keys;
    keys.reserve(paths.size());
    for (const auto& path : paths)
        keys.push_back(keyFor(path, caseInsensitive));
    return keys;
}

// Absent when the link status cannot be read.
std::optional<bool> isSymbolicLink(const std::string& path, const Platform::FileSystem& fileSystem)
{
    const auto status = fileSystem.status(path);
    if (!status)
        return std::nullopt;
    return status->isSymbolicLink();
}

bool isUnsafeUsersRoot(const std::string& rootKey, const std::string& homeKey, bool caseInsensitive,
                       const Platform::PathGateProfile& profile)
{
    const auto users = keyFor(profile.usersFolder, caseInsensitive);
    const auto shared = profile.sharedFolder ? std::optional(keyFor(*profile.sharedFolder, caseInsensitive))
                                             : std::nullopt;
    if (rootKey == users)
        return true;
    if (!isPathInside(rootKey, users))
        return false;
    if (shared && insideOrEqual(rootKey, *shared))
        return true;
    if (!isPathInside(homeKey, users) || homeKey == users || (shared && insideOrEqual(homeKey, *shared)))
        return true;
    if (rootKey == homeKey)
        return false;
    return !isPathInside(rootKey, homeKey);
}

// Whether `path` lies at or below the folder `after`, compared as the link walk compares them.
bool liesWithin(const std::string& path, const std::string& after, bool caseInsensitive)
{
    const auto pathKey = keyFor(path, caseInsensitive);
    const auto prefixKey = keyFor(Platform::standardizePath(after), caseInsensitive);
    return insideOrEqual(pathKey, prefixKey);
}

// Throws when a component of the path (below `after`, when given) is a symbolic link or cannot
// be examined.
void rejectSymbolicLinkComponents(const FileURL& url, const std::optional<std::string>& after,
                                  const Platform::FileSystem& fileSystem, bool caseInsensitive)
{
    const auto path = url.standardizedPath();
    std::optional<std::string> prefixKey;
    if (after) {
        if (!liesWithin(path, *after, caseInsensitive))
            throw CleaningError::pathNotAllowed(resolvedPath(url, fileSystem));
        prefixKey = keyFor(Platform::standardizePath(*after), caseInsensitive);
    }
    std::string current;
    for (const auto& component : FileURL::fileURLWithPath(path).pathComponents()) {
        if (component == "/")
            continue;  // the root itself is never examined
        current += '/';
        current += component;
        if (prefixKey) {
            const auto currentKey = keyFor(current, caseInsensitive);
            if (currentKey == *prefixKey || isPathInside(*prefixKey, currentKey))
                continue;
        }
        const auto link = isSymbolicLink(current, fileSystem);
        if (!link)
            throw CleaningError::unreadableAttributes(current);
        if (*link)
            throw CleaningError::symbolicLink(current);
    }
}

// What one lookup that met no link anywhere along `path`, the item included, read of the item.
// None also when one lookup cannot tell; the component walk then decides.
std::optional<Platform::FileStatus> reachedWithoutAnyLink(const std::string& path, const Platform::FileSystem& fileSystem)
{
    auto status = fileSystem.statusWithoutAnyLink(path);
    if (!status || status->isSymbolicLink())
        return std::nullopt;
    return std::move(*status);
}

bool isReachedWithoutAnyLink(const std::string& path, const Platform::FileSystem& fileSystem)
{
    return reachedWithoutAnyLink(path, fileSystem).has_value();
}

bool isScanRootSafe(const FileURL& root, const std::string& homePath, const std::vector<std::string>& protectedPaths,
                    const Platform::FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
                    NoTouchPathPolicy::TrashFolders trashFolders = NoTouchPathPolicy::TrashFolders::protect)
{
    const auto resolved = resolvedPath(root, fileSystem);
    if (!fileSystem.directoryExists(root.standardizedPath()))
        return false;
    if (NoTouchPathPolicy::isNoTouchPath(root, trashFolders))
        return false;
    const bool caseInsensitive = !volumeSupportsCaseSensitiveNames(resolved, fileSystem);
    const auto rootKey = keyFor(resolved, caseInsensitive);
    const auto homeKey = keyFor(homePath, caseInsensitive);
    if (rootKey == "/" || rootKey == homeKey)
        return false;
    if (isUnsafeUsersRoot(rootKey, homeKey, caseInsensitive, environment.pathGate))
        return false;
    for (const auto& protectedPath : protectedPaths) {
        const auto protectedKey = keyFor(protectedPath, caseInsensitive);
        if (insideOrEqual(rootKey, protectedKey) || isPathInside(protectedKey, rootKey))
            return false;
    }
    const auto link = isSymbolicLink(root.standardizedPath(), fileSystem);
    if (!link || *link)
        return false;
    try {
        rejectSymbolicLinkComponents(root, std::nullopt, fileSystem, caseInsensitive);
    } catch (const CleaningError&) {
        return false;
    }
    return true;
}

FileURL homeOrRealHome(const std::optional<FileURL>& homeDirectory, const Platform::PlatformEnvironment& environment)
{
    return homeDirectory ? *homeDirectory : cleanerCoreRealUserHomeDirectory(environment);
}

}  // namespace

std::optional<FileURL> cleanerCoreExtractRealUserHome(const std::string& path)
{
    const auto components = FileURL::fileURLWithPath(path).pathComponents();
    if (components.size() >= 3 && components[1] == "Users")
        return FileURL::fileURLWithPath("/Users/" + components[2], true);
    return std::nullopt;
}

FileURL cleanerCoreRealUserHomeDirectory(const Platform::PlatformEnvironment& environment)
{
    if (environment.kind == Platform::PlatformKind::macOS) {
        if (auto extracted = cleanerCoreExtractRealUserHome(environment.homeDirectory))
            return *extracted;
        return FileURL::fileURLWithPath(environment.homeDirectory, true);
    }
    return FileURL::fileURLWithPath(environment.realHomeDirectory, true);
}

SafePathPolicy::SafePathPolicy(const std::vector<FileURL>& allowedRootURLs, const std::optional<FileURL>& homeDirectory,
                               const Platform::FileSystem& fileSystem, const Platform::PlatformEnvironment& environment)
    : SafePathPolicy(allowedRootURLs, homeDirectory, fileSystem, environment, NoTouchPathPolicy::TrashFolders::protect)
{
}

SafePathPolicy SafePathPolicy::forTrashedItems(const std::vector<FileURL>& trashRootURLs,
                                               const Platform::FileSystem& fileSystem,
                                               const Platform::PlatformEnvironment& environment)
{
    return SafePathPolicy(trashRootURLs, std::nullopt, fileSystem, environment, NoTouchPathPolicy::TrashFolders::allow);
}

SafePathPolicy::SafePathPolicy(const std::vector<FileURL>& allowedRootURLs, const std::optional<FileURL>& homeDirectory,
                               const Platform::FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
                               NoTouchPathPolicy::TrashFolders trashFolders)
    : fileSystem_(fileSystem), trashFolders_(trashFolders)
{
    const auto home = homeOrRealHome(homeDirectory, environment);
    const auto homePath = resolvedPath(home, fileSystem);
    const auto protectedPaths = defaultProtectedPaths(environment, fileSystem);
    usesCaseInsensitivePathComparison_ = !volumeSupportsCaseSensitiveNames(home.standardizedPath(), fileSystem);
    homePathKey_ = keyFor(homePath, usesCaseInsensitivePathComparison_);
    protectedPathKeys_ = keysFor(protectedPaths, usesCaseInsensitivePathComparison_);
    for (const auto& root : allowedRootURLs) {
        if (!isScanRootSafe(root, homePath, protectedPaths, fileSystem, environment, trashFolders))
            continue;
        const auto resolved = resolvedPath(root, fileSystem);
        const bool caseInsensitive = !volumeSupportsCaseSensitiveNames(resolved, fileSystem);
        allowedRoots_.push_back({root.standardizedPath(), keyFor(resolved, caseInsensitive), caseInsensitive});
    }
}

const SafePathPolicy::AllowedRoot* SafePathPolicy::rootContaining(const std::string& resolved) const
{
    for (const auto& root : allowedRoots_) {
        if (isPathInside(keyFor(resolved, root.usesCaseInsensitivePathComparison), root.resolvedPathKey))
            return &root;
    }
    return nullptr;
}

void SafePathPolicy::requireOutsideProtectedPaths(const std::string& key, const std::string& resolved) const
{
    for (const auto& protectedKey : protectedPathKeys_) {
        if (insideOrEqual(key, protectedKey))
            throw CleaningError::criticalPath(resolved);
    }
}

void SafePathPolicy::validate(const FileURL& url) const
{
    validateReadingItem(url);
}

std::optional<Platform::FileStatus> SafePathPolicy::validateReadingItem(const FileURL& url, NoTouchQuestion noTouch) const
{
    // A path reached without meeting any link is its own resolved path and has no linked
    // component: one lookup answers what the first and the last step would ask component by
    // component. Any other answer leaves both to the component walks.
    auto reached = reachedWithoutAnyLink(url.standardizedPath(), fileSystem_);
    validateLinkFreeRead(url, reached, noTouch);
    return reached;
}

void SafePathPolicy::validateReachedItem(const FileURL& url, const std::optional<Platform::FileStatus>& reached,
                                         NoTouchQuestion noTouch) const
{
    if (reached && !reached->isSymbolicLink())
        validateLinkFreeRead(url, reached, noTouch);
    else
        validateReadingItem(url, noTouch);
}

void SafePathPolicy::validateLinkFreeRead(const FileURL& url, const std::optional<Platform::FileStatus>& reached,
                                          NoTouchQuestion noTouch) const
{
    const auto path = url.standardizedPath();
    const bool linkFree = reached.has_value();
    const auto resolved = linkFree ? path : resolvedPath(url, fileSystem_);
    const auto key = keyFor(resolved, usesCaseInsensitivePathComparison_);
    if (key == homePathKey_)
        throw CleaningError::criticalPath(resolved);
    if (noTouch == NoTouchQuestion::ask && NoTouchPathPolicy::isNoTouchPath(url, trashFolders_))
        throw CleaningError::protectedUserData(resolved);
    requireOutsideProtectedPaths(key, resolved);
    const auto* root = rootContaining(resolved);
    if (root == nullptr)
        throw CleaningError::pathNotAllowed(resolved);
    rejectLinksFromRoot(url, *root, linkFree);
}

void SafePathPolicy::validateRestoreDestination(const FileURL& url) const
{
    const auto resolved = resolvedPath(url, fileSystem_);
    const auto key = keyFor(resolved, usesCaseInsensitivePathComparison_);
    if (key == homePathKey_)
        throw CleaningError::criticalPath(resolved);
    requireOutsideProtectedPaths(key, resolved);
    const auto* root = rootContaining(resolved);
    if (root == nullptr)
        throw CleaningError::pathNotAllowed(resolved);
    const auto parent = url.deletingLastPathComponent();
    if (!fileSystem_.directoryExists(parent.standardizedPath()))
        throw CleaningError::unreadableAttributes(parent.standardizedPath());
    rejectLinksFromRoot(parent, *root, isReachedWithoutAnyLink(parent.standardizedPath(), fileSystem_));
}

void SafePathPolicy::rejectLinksFromRoot(const FileURL& url, const AllowedRoot& root, bool reachedWithoutAnyLink) const
{
    // The lookup saw every component of the path; when the root's own path is one of its
    // ancestors it saw the root's components too, and neither walk below could refuse.
    const auto path = url.standardizedPath();
    if (reachedWithoutAnyLink && insideOrEqual(path, root.rawPath) &&
        liesWithin(path, root.rawPath, root.usesCaseInsensitivePathComparison))
        return;
    rejectSymbolicLinkComponents(FileURL::fileURLWithPath(root.rawPath, true), std::nullopt, fileSystem_,
                                 root.usesCaseInsensitivePathComparison);
    rejectSymbolicLinkComponents(url, root.rawPath, fileSystem_, root.usesCaseInsensitivePathComparison);
}

void SafePathPolicy::validateScanRoot(const FileURL& root, const std::optional<FileURL>& homeDirectory,
                                      const Platform::FileSystem& fileSystem,
                                      const Platform::PlatformEnvironment& environment)
{
    const auto home = homeOrRealHome(homeDirectory, environment);
    const auto homePath = resolvedPath(home, fileSystem);
    if (!isScanRootSafe(root, homePath, defaultProtectedPaths(environment, fileSystem), fileSystem, environment))
        throw CleaningError::pathNotAllowed(resolvedPath(root, fileSystem));
}

bool SafePathPolicy::liesInProtectedSystemFolder(const FileURL& folder, const Platform::FileSystem& fileSystem,
                                                 const Platform::PlatformEnvironment& environment)
{
    const auto resolved = resolvedPath(folder, fileSystem);
    const bool caseInsensitive = !volumeSupportsCaseSensitiveNames(resolved, fileSystem);
    const auto key = keyFor(resolved, caseInsensitive);
    const auto protectedPaths = defaultProtectedPaths(environment, fileSystem);
    return std::any_of(protectedPaths.begin(), protectedPaths.end(), [&](const std::string& path) {
        return insideOrEqual(key, keyFor(path, caseInsensitive));
    });
}

}  // namespace CleanerCore
