/*
 * Moves trashed items back to their former places, one at a time, and sorts the outcomes into
 * restored and failed. restore() builds one Run for the call and hands it each item. Run first
 * checks eligibility, the Trash location and the recorded identity by path, then opens the Trash
 * folder and the former parent and does the move relative to those. Each failed check throws, and
 * restore() turns the exception into a failure entry for that item. The checks must come before
 * the move, because the move relies on the status and the Trash folder they produce.
 */
#include "CleanerCore/Cleaning/TrashRestoreService.h"

#include "CleanerCore/Cleaning/AnchoredItem.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/SafePathPolicy.h"

#include <algorithm>

namespace CleanerCore {
namespace {

using Platform::FileURL;

// Standardizing comes first so that two spellings of one folder become equal strings, and sorting
// comes before std::unique, which drops only neighbouring duplicates. For example /b, /a, /b
// becomes /a, /b.
std::vector<std::string> uniqueStandardizedPaths(std::vector<std::string> paths)
{
    for (auto& path : paths)
        path = Platform::standardizePath(path);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

std::string parentPath(const std::string& path)
{
    return FileURL::fileURLWithPath(path).deletingLastPathComponent().path();
}

}  // namespace

// The state of one restore() call, so the path policy is built once from the allowed locations and
// reused for every item. It borrows the service and the eligibility policy by reference and must
// not outlive either.
class TrashRestoreService::Run {
public:
    Run(const TrashRestoreService& service, const std::vector<ScanLocation>& allowedLocations,
        const CleanupEligibilityPolicy& eligibility)
        : service_(service),
          fs_(service.fileSystem_),
          eligibility_(eligibility),
          pathPolicy_(rootURLs(allowedLocations), std::nullopt, service.fileSystem_, service.environment_)
    {
    }

    // Returns the restored URL or throws.
    FileURL restoreOne(const CleanedItem& item) const
    {
        const auto& former = item.candidate.url;
        const auto formerPath = former.standardizedPath();
        if (!item.destinationURL)
            throw CleaningError::restoreDestinationMissing(formerPath);
        const auto trashedPath = item.destinationURL->standardizedPath();
        if (!eligibility_.allows(former, fs_))
            throw CleaningError::pathNotAllowed(formerPath);
        pathPolicy_.validateRestoreDestination(former);
        // This status serves twice: for the link check here, and as the reference that move()
        // compares with the entry it finds through the open Trash folder.
        const auto trashed = fs_.status(trashedPath);
        if (!trashed)
            throw CleaningError::restoreDestinationMissing(trashedPath);
        if (trashed->isSymbolicLink())
            throw CleaningError::symbolicLink(trashedPath);
        const auto trashRoot = validateRestoreSource(*item.destinationURL, formerPath, item.restoreSourceRootURL);
        // Compares with the identity recorded in the item, so a different file that now has the
        // same name in the Trash is refused.
        validateRestoreSourceIdentity(item.restoreSourceIdentity, *item.destinationURL);
        // Whatever is at the former path now, of any type, refuses the restore before anything is
        // moved.
        if (fs_.status(formerPath))
            throw CleaningError::restoreDestinationExists(formerPath);
        move(trashRoot, *trashed, trashedPath, formerPath);
        return former;
    }

private:
    // Returns the accepted Trash folder that holds the item directly.
    std::string validateRestoreSource(const FileURL& trashedURL, const std::string& formerPath,
                                      const std::optional<FileURL>& recordedRoot) const
    {
        const auto trashedPath = trashedURL.standardizedPath();
        // The roots depend on the former path, because without fixed folders they are the Trash
        // directories that belong to that path.
        const auto roots = service_.restoreSourceRootPaths(formerPath, recordedRoot);
        if (roots.empty())
            throw CleaningError::pathNotAllowed(trashedPath);
        std::vector<FileURL> trashRootURLs;
        for (const auto& root : roots)
            trashRootURLs.push_back(FileURL::fileURLWithPath(root, true));
        SafePathPolicy::forTrashedItems(trashRootURLs, fs_, service_.environment_).validate(trashedURL);
        // The item is moved back through its Trash folder's descriptor, so it must lie in one directly.
        const auto holder = parentPath(trashedPath);
        // An exact string comparison, which works because the roots are standardized too. With the
        // root /t/files, /t/files/a has the holder /t/files and passes, while /t/files/d/a has the
        // holder /t/files/d and is refused.
        if (std::find(roots.begin(), roots.end(), holder) == roots.end())
            throw CleaningError::pathNotAllowed(trashedPath);
        return holder;
    }

    void validateRestoreSourceIdentity(const std::optional<FileResourceIdentity>& recorded,
                                       const FileURL& trashedURL) const
    {
        const auto path = trashedURL.standardizedPath();
        if (!recorded)
            throw CleaningError::missingRestoreSourceIdentity(path);
        // No recorded identity, no readable live identity and a mismatch are three separate
        // errors, and each one refuses the item.
        const auto live = FileResourceIdentity::captureIfAvailable(trashedURL, fs_);
        if (!live)
            throw CleaningError::unreadableAttributes(path);
        if (!(*live == *recorded))
            throw CleaningError::restoreSourceChanged(path);
    }

    // Moves the item back through descriptors: its Trash folder opened without links, the former
    // parent reached from its live root, and only if the Trash entry is still the item checked.
    void move(const std::string& trashFilesPath, const Platform::FileStatus& checked, const std::string& trashedPath,
              const std::string& formerPath) const
    {
        // The holder is the folder with the items themselves, while open() takes the directory
        // above it: for /t/files the directory opened is /t.
        auto trash = service_.trash_.open(parentPath(trashFilesPath));
        if (!trash)
            throw FileOperationError(trash.error());
        const auto trashedName = FileURL::fileURLWithPath(trashedPath).lastPathComponent();
        // Looks the name up again inside the opened folder, because the path could have come to
        // mean another entry since restoreOne() took its status.
        const auto live = fs_.statusAt(trash->files, trashedName);
        if (!live || !isSameItem(*live, checked))
            throw CleaningError::restoreSourceChanged(trashedPath);
        // The destination is opened from a root the eligibility policy accepts for this path.
        // Without such a root there is nothing to anchor the move to, so the item is refused.
        const auto root = eligibility_.mostSpecificLiveRoot(formerPath, fs_);
        if (!root)
            throw CleaningError::pathNotAllowed(formerPath);
        const auto destination = AnchoredItem::open(fs_, *root, formerPath);
        service_.trash_.restore(*trash, trashedName, destination.parent, destination.name);
    }

    const TrashRestoreService& service_;
    const Platform::FileSystem& fs_;
    const CleanupEligibilityPolicy& eligibility_;
    SafePathPolicy pathPolicy_;
};

// trash_ is built from the member environment_, not from the parameter, which has been moved from
// by then. This needs environment_ to stay declared before trash_ in the class.
TrashRestoreService::TrashRestoreService(const Platform::FileSystem& fileSystem,
                                         Platform::PlatformEnvironment environment,
                                         std::optional<std::vector<Platform::FileURL>> allowedTrashRootURLs)
    : fileSystem_(fileSystem),
      environment_(std::move(environment)),
      allowedTrashRootURLs_(std::move(allowedTrashRootURLs)),
      trash_(fileSystem, environment_)
{
}

std::vector<std::string> TrashRestoreService::restoreSourceRootPaths(
    const std::string& originalPath, const std::optional<Platform::FileURL>& /*recordedTrashRoot*/) const
{
    // A recorded root never widens the set: it counts only when it is one of these already.
    std::vector<std::string> paths;
    // Fixed folders replace the looked-up ones entirely, and an empty list therefore refuses every
    // item. They are used as given, so each must be the folder that directly holds the items,
    // whereas looked-up directories get "/files" added.
    if (allowedTrashRootURLs_) {
        for (const auto& url : *allowedTrashRootURLs_)
            paths.push_back(url.path());
    } else {
        for (const auto& directory : trash_.trashDirectories(originalPath))
            paths.push_back(directory + "/files");
    }
    return uniqueStandardizedPaths(std::move(paths));
}

RestoreResult TrashRestoreService::restore(const std::vector<CleanedItem>& items,
                                           const std::vector<ScanLocation>& allowedLocations,
                                           const CleanupEligibilityPolicy& cleanupEligibilityPolicy,
                                           std::stop_token stopToken) const
{
    const Run run(*this, allowedLocations, cleanupEligibilityPolicy);
    RestoreResult result;
    for (const auto& item : items) {
        // Checked between items, so a move under way is not interrupted here. Items not yet
        // reached appear in neither list.
        if (stopToken.stop_requested()) {
            result.wasCancelled = true;
            return result;
        }
        try {
            // restoreOne() runs before push_back, so an item that throws never enters the restored
            // list, and the loop goes on with the next one.
            result.restoredItems.push_back(RestoredCleanedItem{item, run.restoreOne(item)});
        } catch (const std::exception& error) {
            result.failedItems.push_back(FailedRestoreItem{item, error.what()});
        }
    }
    // Catches a stop requested during the last item, so the result can say cancelled although
    // every item was handled.
    result.wasCancelled = stopToken.stop_requested();
    return result;
}

}  // namespace CleanerCore
