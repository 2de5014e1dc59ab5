/*
 * Turns fixed tables of relative paths into the scan locations for a platform and mode. Standard
 * mode uses the table rows as they are, without looking for the folders on disk; aggressive mode
 * widens them and adds the cache folders found inside application containers; direct mode adds
 * tool caches that pass `passesDirectChecks`. `locations` picks the platform, and each later mode
 * builds on the list of the one before. A stop request ends the disk lookups early and returns
 * what was collected so far. The described names and the categories come from the same Linux
 * tables, so a new row reaches them too.
 */
#include "CleanerCore/Scanning/StorageProfiles.h"

#include "CleanerCore/Safety/NoTouchPathPolicy.h"

#include <algorithm>
#include <string>

namespace CleanerCore::StorageProfiles {
namespace {

using Platform::FileSystem;
using Platform::FileURL;

// In seconds, the unit of `minimumModificationAge`: 24 × 60 × 60.
constexpr double oneDay = 86400;

// One fixed location, its root given relative to a base folder.
struct LocationRow {
    // Empty means the base folder itself, as in `linuxStandardRow`.
    std::string_view relativePath;
    CleanupCategory category;
    std::string_view displayName;
    bool isSelectedByDefault;
    CleanupSafety safety;
    double minimumModificationAge;
    bool includesHiddenFiles;
    bool includesPackageDescendants;
};

// A folder whose every entry is a container holding a cache folder at `cachePath`.
struct ContainerRow {
    std::string_view relativePath;
    // Relative to each single container, not to the folder that holds them.
    std::string_view cachePath;
    CleanupCategory category;
    // The container's folder name is appended, giving for example "App Container Cache:
    // org.example.Editor".
    std::string_view displayPrefix;
};

// The folder a Linux row's path is relative to.
enum class Base { home, cacheHome, dataHome };

// A tool's cache outside the standard folders, kept only when it passes the direct-location checks.
struct DirectRow {
    std::string_view relativePath;
    CleanupCategory category;
    std::string_view displayName;
    // Rows that leave this out are relative to the home folder, as all macOS rows are.
    Base base = Base::home;
};

using enum CleanupCategory;
using enum CleanupSafety;

// macOS, relative to the home folder.
constexpr LocationRow macOSStandardRows[] = {
    {"Library/Caches", userCaches, "~/Library/Caches", true, safe, oneDay, false, false},
    {"Library/Logs", userLogs, "~/Library/Logs", true, safe, oneDay, false, false},
    {"Library/Developer/Xcode/DerivedData", xcodeDerivedData, "Xcode DerivedData", false, caution, oneDay, false,
     false},
    {"Library/Developer/CoreSimulator/Caches", simulatorCaches, "Simulator Caches", false, caution, oneDay, false,
     false},
};

// Kept apart from the standard rows because only the aggressive and direct modes offer it. It
// already includes hidden items and package contents, and it is added without `widened`, so it
// keeps its one-day age.
constexpr LocationRow macOSDeviceSupportRow{
    "Library/Developer/Xcode/iOS DeviceSupport", xcodeDeviceSupport, "Xcode iOS DeviceSupport", false, manualReview,
    oneDay, true, true};

// The two paths meet around the container's name: "Library/Containers", then the name, then
// "Data/Library/Caches". The category also decides in `seedContext` whether a location gets an
// application context; simulator devices get none.
constexpr ContainerRow macOSContainerRows[] = {
    {"Library/Containers", "Data/Library/Caches", appContainerCaches, "App Container Cache"},
    {"Library/Group Containers", "Library/Caches", groupContainerCaches, "Group Container Cache"},
    {"Library/Developer/CoreSimulator/Devices", "data/Library/Caches", simulatorCaches, "Simulator Device Cache"},
};

// These rows carry no age or safety of their own; `appendDirectRows` gives all of them the same
// cautious settings. The Homebrew, pip and Poetry folders lie inside "Library/Caches", which is a
// standard row, so direct mode can list both the outer folder and these.
constexpr DirectRow macOSDirectRows[] = {
    {"Library/Developer/Xcode/Archives", buildArchives, "Xcode Archives"},
    {"Library/Developer/Xcode/Products", developerToolCaches, "Xcode Products"},
    {".cache", developerToolCaches, "~/.cache"},
    {"Library/Caches/Homebrew", packageManagerCaches, "Homebrew Cache"},
    {"Library/Caches/pip", packageManagerCaches, "pip Cache"},
    {"Library/Caches/pypoetry", packageManagerCaches, "Poetry Cache"},
    {".npm/_cacache", packageManagerCaches, "npm Cache"},
    {".pnpm-store", packageManagerCaches, "pnpm Store"},
    {".yarn/berry/cache", packageManagerCaches, "Yarn Berry Cache"},
    {".gradle/caches", packageManagerCaches, "Gradle Caches"},
    {".cargo/registry/cache", packageManagerCaches, "Cargo Registry Cache"},
    {".cargo/git/checkouts", packageManagerCaches, "Cargo Git Checkouts"},
};

// Linux: the standard row's root is the cache folder itself; logs, Xcode and simulators have no
// counterpart. Sandboxed desktop applications keep their caches per application under ~/.var/app.
// The tools that follow the cache and data folders keep their caches where those folders are.
constexpr LocationRow linuxStandardRow{"", userCaches, "~/.cache", true, safe, oneDay, false, false};

// Matches folders such as "~/.var/app/org.example.Editor/cache".
constexpr ContainerRow linuxContainerRows[] = {
    {".var/app", "cache", appContainerCaches, "App Container Cache"},
};

// The two pnpm rows share a display name but have different roots, one under the home folder and
// one under the data folder; both are listed when both exist.
constexpr DirectRow linuxDirectRows[] = {
    {"Homebrew", packageManagerCaches, "Homebrew Cache", Base::cacheHome},
    {"pip", packageManagerCaches, "pip Cache", Base::cacheHome},
    {"pypoetry", packageManagerCaches, "Poetry Cache", Base::cacheHome},
    {".npm/_cacache", packageManagerCaches, "npm Cache"},
    {".pnpm-store", packageManagerCaches, "pnpm Store"},
    {"pnpm/store", packageManagerCaches, "pnpm Store", Base::dataHome},
    {".yarn/berry/cache", packageManagerCaches, "Yarn Berry Cache"},
    {".gradle/caches", packageManagerCaches, "Gradle Caches"},
    {".cargo/registry/cache", packageManagerCaches, "Cargo Registry Cache"},
    {".cargo/git/checkouts", packageManagerCaches, "Cargo Git Checkouts"},
};

// The base folder with a relative path appended as a folder, standardized.
FileURL folder(const FileURL& base, std::string_view relativePath)
{
    // Without this case an empty path would be joined on as a bare trailing slash.
    if (relativePath.empty())
        return base.asDirectory().standardized();
    // Base "/home/u" with ".npm/_cacache" gives "/home/u/.npm/_cacache", marked as a folder.
    return FileURL::fileURLWithPath(base.path() + "/" + std::string(relativePath), true).standardized();
}

// Fixes the depth to the immediate children for every location built here, so the roots themselves
// are not examined as items. A display name is always passed on, so `make` does not fall back to
// the root's last component.
ScanLocation makeLocation(const FileURL& root, CleanupCategory category, std::string_view displayName,
                          bool isSelectedByDefault, CleanupSafety safety, double minimumModificationAge,
                          bool includesHiddenFiles, bool includesPackageDescendants,
                          const std::optional<AppCacheContext>& appCacheContext = std::nullopt)
{
    return ScanLocation::make(root, category, std::string(displayName), ScanDepth::immediateChildren,
                              isSelectedByDefault, safety, minimumModificationAge, includesHiddenFiles,
                              includesPackageDescendants, appCacheContext);
}

// Does not check that the folder exists, so a standard location may name a root that is not there.
ScanLocation location(const FileURL& base, const LocationRow& row)
{
    return makeLocation(folder(base, row.relativePath), row.category, row.displayName, row.isSelectedByDefault,
                        row.safety, row.minimumModificationAge, row.includesHiddenFiles,
                        row.includesPackageDescendants);
}

// A standard location as the aggressive mode reaches it: nothing preselected, no minimum age,
// hidden items and package contents included, and what was safe needs a second look.
ScanLocation widened(ScanLocation location)
{
    location.isSelectedByDefault = false;
    // Only `safe` is lowered: "Library/Caches" becomes `caution`, while DerivedData, already
    // `caution`, stays as it is. A stricter level is never relaxed.
    if (location.safety == safe)
        location.safety = caution;
    // An age of 0 switches the recency rule off, so even items changed a moment ago can be found.
    location.minimumModificationAge = 0;
    location.includesHiddenFiles = true;
    location.includesPackageDescendants = true;
    return location;
}

// A folder that is really there: a directory at the path itself, not a link to one.
bool isPlainDirectory(const Platform::Result<Platform::FileStatus>& status)
{
    // A status that could not be read, as for a missing folder, counts as no directory.
    return status && status->isDirectory();
}

// Gives a location the starting context of the application that owns the container, identified by
// the container's folder name. Categories other than the two container kinds have no such owner
// and get nothing.
std::optional<AppCacheContext> seedContext(CleanupCategory category, const std::string& containerName)
{
    if (category == appContainerCaches)
        return AppCacheContext::seed(AppCacheContainerKind::appContainer, containerName);
    if (category == groupContainerCaches)
        return AppCacheContext::seed(AppCacheContainerKind::groupContainer, containerName);
    return std::nullopt;
}

// One location per container folder that holds an existing cache folder, in listing order.
void appendContainerCaches(std::vector<ScanLocation>& result, const FileURL& home, const ContainerRow& row,
                           const FileSystem& fileSystem, const std::stop_token& stopToken)
{
    const auto containers = folder(home, row.relativePath);
    // The folder that holds the containers may itself be a link; the entries inside it are held to
    // a stricter test below.
    const auto listing = fileSystem.openDirectory(containers.path(), Platform::LinkPolicy::followLinks);
    // A container folder that is missing or cannot be opened just adds no locations.
    if (!listing)
        return;
    // An error while listing is not reported; the entries that were returned are still used.
    Platform::SystemError ignored;
    for (const auto& entry : fileSystem.entries(*listing, &ignored)) {
        // Locations already appended stay in the result.
        if (stopToken.stop_requested())
            return;
        // Reads the status relative to the open folder, and skips plain files and links among the
        // entries.
        if (!isPlainDirectory(fileSystem.statusAt(*listing, entry.name)))
            continue;
        const auto cacheFolder = folder(containers.appendingPathComponent(entry.name), row.cachePath);
        // The no-touch test needs only the path, so it comes before the lookup on disk. Containers
        // without a cache folder are common and are passed over silently.
        if (NoTouchPathPolicy::isNoTouchPath(cacheFolder) || !fileSystem.directoryExists(cacheFolder.path()))
            continue;
        // Nothing is preselected and everything needs manual review. The age of 0 means recent
        // items are not held back, unlike in the direct rows.
        result.push_back(makeLocation(cacheFolder, row.category,
                                      std::string(row.displayPrefix) + ": " + entry.name, false, manualReview, 0,
                                      true, true, seedContext(row.category, entry.name)));
    }
}

// A direct row is kept when it is an unprotected folder inside the home folder that is not itself a
// link and is not reached through a link leading out of the home folder.
bool passesDirectChecks(const FileURL& root, const FileURL& home, const FileSystem& fileSystem)
{
    // The tests on the path text come first, so a protected or outside root is turned down before
    // the disk is asked.
    if (NoTouchPathPolicy::isNoTouchPath(root) || !pathEqualsOrIsInside(root, home))
        return false;
    // Also drops the rows of tools that are not installed, since their folder does not exist.
    if (!isPlainDirectory(fileSystem.status(root.path())))
        return false;
    // The status above looks only at the last path component, so a link higher up needs this
    // second test. If "~/.npm" links to "/mnt/big", the root "~/.npm/_cacache" resolves to
    // "/mnt/big/_cacache" and is rejected. A link to another place inside the home folder passes
    // unless that place is protected.
    const auto resolved = FileURL::fileURLWithPath(fileSystem.resolvingSymlinks(root.path()), true);
    return !NoTouchPathPolicy::isNoTouchPath(resolved) && pathEqualsOrIsInside(resolved, home);
}

// The folders a row's path may be relative to; every macOS row is relative to the home folder.
struct RowBases {
    FileURL home;
    FileURL cacheHome;
    FileURL dataHome;

    // With all three folders the same, a row's `base` makes no difference on macOS.
    explicit RowBases(const FileURL& home) : home(home), cacheHome(home), dataHome(home) {}
    explicit RowBases(const LinuxScanFolders& folders)
        : home(FileURL::fileURLWithPath(folders.home, true))
        , cacheHome(FileURL::fileURLWithPath(folders.cacheHome, true))
        , dataHome(FileURL::fileURLWithPath(folders.dataHome, true))
    {
    }

    // Finds the folder a direct row stands for under whichever base the row names. It works on the
    // path alone; existence and protection are tested later by `passesDirectChecks`.
    FileURL rootOf(const DirectRow& row) const
    {
        switch (row.base) {
        case Base::cacheHome: return folder(cacheHome, row.relativePath);
        case Base::dataHome: return folder(dataHome, row.relativePath);
        // Home leaves the switch and shares the return below it, so the function returns a value
        // on every path.
        case Base::home: break;
        }
        return folder(home, row.relativePath);
    }
};

// A folder as the interface names it: "~/…" inside the home folder, else its whole path.
std::string describedFolder(const FileURL& url, const FileURL& home)
{
    const auto path = url.standardizedPath();
    // The abbreviation yields no value for a path outside the home folder, and the full path is
    // used instead.
    return Platform::tildeAbbreviatedPath(path, home.standardizedPath()).value_or(path);
}

// Appends the rows that pass the checks, in table order and after whatever `result` already holds.
// Each gets the same settings: not preselected, manual review, one day of minimum age, hidden
// items and package contents included.
void appendDirectRows(std::vector<ScanLocation>& result, const RowBases& bases, std::span<const DirectRow> rows,
                      const FileSystem& fileSystem, const std::stop_token& stopToken)
{
    for (const auto& row : rows) {
        if (stopToken.stop_requested())
            return;
        const auto root = bases.rootOf(row);
        // The home folder is standardized like the root, so that both are compared in the same
        // form.
        if (passesDirectChecks(root, bases.home.standardized(), fileSystem))
            result.push_back(makeLocation(root, row.category, row.displayName, false, manualReview, oneDay, true, true));
    }
}

// Collects the widened standard rows, then device support, then the container caches, in that
// order. The first two come from the tables alone, so they are present even when a stop was
// requested before the call.
std::vector<ScanLocation> macOSAggressiveLocations(const FileURL& home, const FileSystem& fileSystem,
                                                   const std::stop_token& stopToken)
{
    std::vector<ScanLocation> result;
    for (const auto& row : macOSStandardRows)
        result.push_back(widened(location(home, row)));
    result.push_back(location(home, macOSDeviceSupportRow));
    for (const auto& row : macOSContainerRows) {
        // Leaves only the loop, so the locations gathered so far are still returned.
        if (stopToken.stop_requested())
            break;
        appendContainerCaches(result, home, row, fileSystem, stopToken);
    }
    return result;
}

// The cache folder, named as it is on disk.
std::vector<ScanLocation> linuxStandardLocations(const RowBases& bases)
{
    // The row's empty relative path makes the cache folder itself the root.
    ScanLocation standard = location(bases.cacheHome, linuxStandardRow);
    // Replaces the row's fixed "~/.cache", which would be wrong when the cache folder is
    // elsewhere: "/srv/cache" is shown in full, "/home/u/.cache" as "~/.cache".
    standard.displayName = describedFolder(bases.cacheHome, bases.home);
    return {std::move(standard)};
}

std::vector<ScanLocation> linuxAggressiveLocations(const RowBases& bases, const FileSystem& fileSystem,
                                                   const std::stop_token& stopToken)
{
    std::vector<ScanLocation> result;
    // The loop keeps the returned temporary vector alive until it ends, so its elements can be
    // moved from.
    for (auto& standard : linuxStandardLocations(bases))
        result.push_back(widened(std::move(standard)));
    for (const auto& row : linuxContainerRows) {
        if (stopToken.stop_requested())
            break;
        appendContainerCaches(result, bases.home, row, fileSystem, stopToken);
    }
    return result;
}

}  // namespace

// Compares the standardized paths, so two spellings of the same folder match. Equality is tested
// on its own, which makes a folder count as inside itself.
bool pathEqualsOrIsInside(const FileURL& path, const FileURL& base)
{
    const auto candidate = path.standardizedPath();
    const auto container = base.standardizedPath();
    return candidate == container || Platform::isPathInside(candidate, container);
}

// Takes no file system because the standard rows are not looked up on disk.
std::vector<ScanLocation> macOSDefaultLocations(const FileURL& homeDirectory)
{
    std::vector<ScanLocation> result;
    for (const auto& row : macOSStandardRows)
        result.push_back(location(homeDirectory, row));
    return result;
}

std::vector<ScanLocation> macOSLocations(CleanupScanMode mode, const FileURL& homeDirectory,
                                         const FileSystem& fileSystem, bool includesDirectDistribution,
                                         std::stop_token stopToken)
{
    // The switch acts on what `sanitized` returns for the mode and the distribution flag, which
    // need not be the mode that was asked for.
    switch (sanitized(mode, includesDirectDistribution)) {
    case CleanupScanMode::standard: return macOSDefaultLocations(homeDirectory);
    case CleanupScanMode::aggressive: return macOSAggressiveLocations(homeDirectory, fileSystem, stopToken);
    case CleanupScanMode::direct: break;
    }
    // Direct mode starts from the complete aggressive list and adds its own rows at the end.
    auto result = macOSAggressiveLocations(homeDirectory, fileSystem, stopToken);
    appendDirectRows(result, RowBases(homeDirectory), macOSDirectRows, fileSystem, stopToken);
    return result;
}

LinuxScanFolders LinuxScanFolders::of(const Platform::PlatformEnvironment& environment)
{
    // The values are given by position, so their order must match the members of
    // `LinuxScanFolders`.
    return {environment.homeDirectory, environment.cacheHome, environment.dataHome};
}

std::vector<ScanLocation> linuxLocations(CleanupScanMode mode, const LinuxScanFolders& folders,
                                         const FileSystem& fileSystem, bool includesDirectDistribution,
                                         std::stop_token stopToken)
{
    const RowBases bases(folders);
    // As on macOS, the sanitized mode decides; direct leaves the switch and extends the aggressive
    // list below.
    switch (sanitized(mode, includesDirectDistribution)) {
    case CleanupScanMode::standard: return linuxStandardLocations(bases);
    case CleanupScanMode::aggressive: return linuxAggressiveLocations(bases, fileSystem, stopToken);
    case CleanupScanMode::direct: break;
    }
    auto result = linuxAggressiveLocations(bases, fileSystem, stopToken);
    appendDirectRows(result, bases, linuxDirectRows, fileSystem, stopToken);
    return result;
}

// Names the folders a mode covers without reading the disk, so containers appear as a pattern and
// direct rows are listed whether or not they exist. The mode is used as given, without
// `sanitized`, so a caller that needs the limited mode has to pass it in already limited.
std::vector<std::string> linuxDescribedLocations(CleanupScanMode mode, const LinuxScanFolders& folders)
{
    const RowBases bases(folders);
    std::vector<std::string> names{describedFolder(bases.cacheHome, bases.home)};
    if (mode == CleanupScanMode::standard)
        return names;
    for (const auto& row : linuxContainerRows)
        names.push_back(describedFolder(folder(bases.home, row.relativePath), bases.home) + "/*/" +
                        std::string(row.cachePath));
    if (mode == CleanupScanMode::direct) {
        for (const auto& row : linuxDirectRows)
            names.push_back(describedFolder(bases.rootOf(row), bases.home));
    }
    return names;
}

// Lists each category once, in order of first appearance. Direct mode yields `userCaches`,
// `appContainerCaches` and `packageManagerCaches`: the ten direct rows share one category and add
// a single entry.
std::vector<CleanupCategory> linuxLocationCategories(CleanupScanMode mode)
{
    std::vector<CleanupCategory> categories;
    const auto add = [&categories](CleanupCategory category) {
        // A linear search is enough for so few categories and keeps the table order, which a set
        // would lose.
        if (std::find(categories.begin(), categories.end(), category) == categories.end())
            categories.push_back(category);
    };
    add(linuxStandardRow.category);
    if (mode == CleanupScanMode::standard)
        return categories;
    for (const auto& row : linuxContainerRows)
        add(row.category);
    if (mode == CleanupScanMode::direct) {
        for (const auto& row : linuxDirectRows)
            add(row.category);
    }
    return categories;
}

bool isLinuxScanCategory(CleanupCategory category)
{
    // Direct is the widest mode, so its categories include those of the other two.
    const auto categories = linuxLocationCategories(CleanupScanMode::direct);
    // These three are not in the Linux tables, so they are named here: the first two belong to the
    // locations made by `appSandboxLocations`.
    return category == appSandboxCaches || category == temporaryFiles || category == customFolder ||
           std::find(categories.begin(), categories.end(), category) != categories.end();
}

std::vector<ScanLocation> locations(CleanupScanMode mode, const Platform::PlatformEnvironment& environment,
                                    const FileSystem& fileSystem, bool includesDirectDistribution,
                                    std::stop_token stopToken)
{
    const auto home = FileURL::fileURLWithPath(environment.homeDirectory, true);
    // Every kind other than macOS is handled with the Linux tables.
    if (environment.kind == Platform::PlatformKind::macOS)
        return macOSLocations(mode, home, fileSystem, includesDirectDistribution, std::move(stopToken));
    return linuxLocations(mode, LinuxScanFolders::of(environment), fileSystem, includesDirectDistribution,
                          std::move(stopToken));
}

// Gives the application's cache and temporary locations, built separately from the scan modes.
// Neither folder is checked for existence here.
std::vector<ScanLocation> appSandboxLocations(const Platform::PlatformEnvironment& environment)
{
    // Stays empty on Linux when the environment names no cache folder; the result then holds only
    // the temporary files.
    std::optional<FileURL> caches;
    FileURL temporary;
    if (environment.kind == Platform::PlatformKind::macOS) {
        caches = folder(FileURL::fileURLWithPath(environment.homeDirectory, true), "Library/Caches");
        temporary = FileURL::fileURLWithPath(environment.temporaryDirectory, true);
    } else {
        // Only the application's own folders: all of ~/.cache or /tmp belongs to everyone else.
        if (!environment.cacheHome.empty())
            caches = folder(FileURL::fileURLWithPath(environment.cacheHome, true), applicationFolderName);
        // The user ID keeps users of a shared temporary folder apart: for user 1000 the folder
        // name ends in "-1000".
        temporary = folder(FileURL::fileURLWithPath(environment.temporaryDirectory, true),
                           std::string(applicationFolderName) + "-" + std::to_string(environment.userID));
    }
    std::vector<ScanLocation> result;
    // Caches are preselected and have no minimum age. Temporary files, added next, may still be in
    // use, so they are not preselected and must be at least a day old.
    if (caches)
        result.push_back(makeLocation(*caches, appSandboxCaches, "App Caches", true, safe, 0, true, true));
    result.push_back(makeLocation(temporary, temporaryFiles, "Temporary Files", false, caution, oneDay, true, true));
    return result;
}

}  // namespace CleanerCore::StorageProfiles
