#include "CleanerCore/Cleaning/CleaningService.h"

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Cleaning/AnchoredItem.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "Platform/FileSystem/FolderChain.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <utility>

namespace CleanerCore {
namespace {

using Platform::Date;
using Platform::DirectoryHandle;
using Platform::FileStatus;
using Platform::FileURL;

// Raised inside a candidate when cancellation is requested; ends the clean, fails nothing.
struct Cancelled {};

// The operation ran but the check of the former path failed; the record keeps any Trash location.
struct FailedAfterOperation {
    FailedCleanItem item;
};

// What the validation walk learned of one candidate.
struct ValidationSnapshot {
    FileStatus item;  // the candidate itself, as the walk read it
    std::optional<Date> latestModificationDate;
    std::optional<std::string> noTouchDescendantPath;
};

void laterOf(std::optional<Date>& latest, const Date& date)
{
    if (!latest || date > *latest)
        latest = date;
}

// Sorted, so that which descendant is met first does not depend on the directory's order.
std::vector<Platform::DirectoryEntry> sortedEntries(const Platform::FileSystem& fileSystem,
                                                    const DirectoryHandle& directory, bool& failed)
{
    Platform::SystemError error;
    auto entries = fileSystem.entries(directory, &error);
    failed = error.code != 0;
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return entries;
}

void succeed(const Platform::Status& status)
{
    if (!status)
        throw FileOperationError(status.error());
}

// The subfolders of the current folder of `chain`, after every other entry in it is removed.
std::vector<std::pair<std::string, FileStatus>> removeAllButFolders(const Platform::FileSystem& fileSystem,
                                                                    const Platform::FolderChain& chain)
{
    std::vector<std::pair<std::string, FileStatus>> folders;
    Platform::SystemError error;
    for (const auto& entry : fileSystem.entries(chain.current(), &error)) {
        const auto child = fileSystem.statusAt(chain.current(), entry.name);
        if (!child)
            throw FileOperationError(child.error());
        if (child->isDirectory())
            folders.emplace_back(entry.name, *child);
        else
            succeed(fileSystem.removeAt(chain.current(), entry.name, false));
    }
    if (error.code != 0)
        throw FileOperationError(error);
    return folders;
}

// Removes an entry and everything below it through descriptors, never following a link: a link
// is removed as itself. Contents go first, depth first, with a bounded number of folders open
// whatever the depth.
void removeTree(const Platform::FileSystem& fileSystem, const DirectoryHandle& parent, const std::string& name)
{
    const auto status = fileSystem.statusAt(parent, name);
    if (!status)
        throw FileOperationError(status.error());
    if (status->isDirectory()) {
        auto top = fileSystem.openDirectoryAt(parent, name);
        if (!top)
            throw FileOperationError(top.error());
        if (const auto opened = fileSystem.statusOf(*top); !opened || !isSameItem(*opened, *status))
            throw FileOperationError(Platform::SystemError{ENOENT});
        Platform::FolderChain chain(fileSystem, std::move(*top), *status);
        struct Frame {
            std::vector<std::pair<std::string, FileStatus>> folders;
            std::size_t next = 0;
        };
        std::vector<Frame> stack{Frame{removeAllButFolders(fileSystem, chain)}};
        while (!stack.empty()) {
            auto& frame = stack.back();
            if (frame.next < frame.folders.size()) {
                const auto& [folderName, folderStatus] = frame.folders[frame.next++];
                succeed(chain.enter(folderName, folderStatus));
                stack.push_back(Frame{removeAllButFolders(fileSystem, chain)});
                continue;
            }
            stack.pop_back();
            const auto left = chain.leave();
            if (!left)
                throw FileOperationError(left.error());
            if (*left) {
                const auto& above = stack.back();
                succeed(fileSystem.removeAt(chain.current(), above.folders[above.next - 1].first, true));
            }
        }
    }
    succeed(fileSystem.removeAt(parent, name, status->isDirectory()));
}
}  // namespace

// One clean: the set-up shared by every candidate and the per-candidate steps.
class CleaningService::Run {
public:
    Run(const CleaningService& service, const std::vector<ScanLocation>& allowedLocations, CleaningMode mode,
        const CleanupEligibilityPolicy& eligibility, std::stop_token stopToken, CleanJournal* journal)
        : service_(service),
          fs_(service.fileSystem_),
          mode_(mode),
          eligibility_(eligibility),
          pathPolicy_(rootURLs(allowedLocations), std::nullopt, service.fileSystem_, service.environment_),
          stopToken_(std::move(stopToken)),
          journal_(journal)
    {
    }

    CleanResult clean(const std::vector<CleanupCandidate>& candidates)
    {
        CleanResult result;
        for (const auto& candidate : candidates) {
            try {
                checkCancellation();
                result.cleanedItems.push_back(cleanOne(candidate));
            } catch (const Cancelled&) {
                result.wasCancelled = true;
                return result;
            } catch (const FailedAfterOperation& failure) {
                result.failedItems.push_back(failure.item);
            } catch (const std::exception& error) {
                result.failedItems.push_back(FailedCleanItem{candidate, error.what(), {}, {}, {}});
            }
        }
        return result;
    }

private:
    void checkCancellation() const
    {
        if (stopToken_.stop_requested())
            throw Cancelled{};
    }

    CleanedItem cleanOne(const CleanupCandidate& candidate)
    {
        const auto path = candidate.url.standardizedPath();
        if (NoTouchPathPolicy::isNoTouchPath(candidate.url))
            throw CleaningError::pathNotAllowed(path);
        const auto root = eligibility_.mostSpecificLiveRoot(path, fs_);
        if (!root)
            throw CleaningError::pathNotAllowed(path);
        pathPolicy_.validate(candidate.url);
        const auto snapshot = validationSnapshot(candidate.url, root->validationOptions);
        if (snapshot.noTouchDescendantPath)
            throw CleaningError::protectedUserData(*snapshot.noTouchDescendantPath);
        validateCandidateStillMatchesScan(candidate, snapshot);
        checkCancellation();
        pathPolicy_.validate(candidate.url);
        checkCancellation();

        // From here on the item is reached through descriptors from its root, and only if it is
        // still the item the checks above looked at.
        const auto item = AnchoredItem::open(fs_, *root, path);
        const auto live = fs_.statusAt(item.parent, item.name);
        if (!live || !isSameItem(*live, snapshot.item))
            throw CleaningError::cleanupCandidateChanged(path);

        CleanedItem cleaned{candidate, {}, {}, {}};
        if (mode_ == CleaningMode::moveToTrash) {
            cleaned = moveToTrash(candidate, item, snapshot.item);
        } else {
            removeTree(fs_, item.parent, item.name);
        }
        try {
            verifyPostCleanupState(candidate.url, candidate.resourceIdentity);
        } catch (const CleaningError& error) {
            throw FailedAfterOperation{FailedCleanItem{candidate, error.what(), cleaned.destinationURL,
                                                       cleaned.restoreSourceRootURL, cleaned.restoreSourceIdentity}};
        }
        return cleaned;
    }

    // The move itself: named in the journal before it happens, and confirmed to have moved the
    // validated item (anything else is put back and fails the candidate).
    CleanedItem moveToTrash(const CleanupCandidate& candidate, const AnchoredItem& item, const FileStatus& validated)
    {
        Platform::TrashMoveChecks checks{validated, {}};
        if (journal_ != nullptr)
            checks.willMove = [&](const Platform::TrashedItem& planned) {
                journal_->willMove(candidate, validated, planned);
            };
        const auto trashed = service_.trash_.moveToTrash(item.parent, item.name, trashBatch_, checks);
        CleanedItem cleaned{candidate, FileURL::fileURLWithPath(trashed.path, validated.isDirectory()), {}, {}};
        cleaned.restoreSourceRootURL = cleaned.destinationURL->deletingLastPathComponent();
        cleaned.restoreSourceIdentity = FileResourceIdentity::captureIfAvailable(*cleaned.destinationURL, fs_);
        return cleaned;
    }

    ValidationSnapshot validationSnapshot(const FileURL& url, const CleanupValidationOptions& options) const
    {
        checkCancellation();
        const auto path = url.standardizedPath();
        const auto status = fs_.status(path);
        if (!status)
            throw CleaningError::unreadableAttributes(path);
        if (status->isSymbolicLink())
            throw CleaningError::symbolicLink(path);
        ValidationSnapshot snapshot{*status, status->modificationDate, std::nullopt};
        if (!status->isDirectory())
            return snapshot;

        auto top = fs_.openDirectory(path, Platform::LinkPolicy::refuseAnyLink);
        if (!top)
            throw CleaningError::unreadableAttributes(path);
        if (const auto opened = fs_.statusOf(*top); !opened || !isSameItem(*opened, *status))
            throw CleaningError::cleanupCandidateChanged(path);
        walkDescendants(std::move(*top), *status, url, options, snapshot);
        return snapshot;
    }

    // Depth first, bounded by the budget; links are counted but neither followed nor dated. A
    // bounded number of folders is held open whatever the depth (see FolderChain).
    void walkDescendants(DirectoryHandle top, const FileStatus& topStatus, const FileURL& candidateURL,
                         const CleanupValidationOptions& options, ValidationSnapshot& snapshot) const
    {
        struct Frame {
            std::vector<Platform::DirectoryEntry> entries;
            // Answers the no-touch rule for this folder's items without re-reading its path.
            NoTouchPathPolicy::FolderItems noTouch;
            std::size_t next = 0;
        };
        const auto candidatePath = candidateURL.standardizedPath();
        std::set<std::string> excludedPackages;
        std::int64_t count = 0;
        bool listingFailed = false;
        auto entries = sortedEntries(fs_, top, listingFailed);
        if (listingFailed)
            throw CleaningError::unreadableAttributes(candidatePath);
        std::vector<Frame> stack;
        stack.push_back(Frame{std::move(entries), NoTouchPathPolicy::FolderItems(top.path())});
        Platform::FolderChain chain(fs_, std::move(top), topStatus);
        while (!stack.empty()) {
            auto& frame = stack.back();
            if (frame.next == frame.entries.size()) {
                stack.pop_back();
                if (!chain.leave())
                    throw CleaningError::cleanupCandidateChanged(candidatePath);
                continue;
            }
            const auto& name = frame.entries[frame.next++].name;
            checkCancellation();
            if (frame.noTouch.isNoTouchItem(name)) {
                snapshot.noTouchDescendantPath = chain.childPath(name);
                return;
            }
            if (count + 1 > options.maximumDescendantItems)
                throw CleaningError::cleanupValidationItemLimitExceeded(candidatePath);
            const auto status = fs_.statusAt(chain.current(), name);
            if (!status)
                throw CleaningError::unreadableAttributes(chain.childPath(name));
            ++count;
            if (status->isSymbolicLink())
                continue;
            const auto childURL = FileURL::fileURLWithPath(chain.childPath(name), status->isDirectory());
            const bool isPackage =
                status->isDirectory() && CleanupValidationOptions::isPackageExtension(childURL.pathExtension());
            if (options.includesInFreshness(childURL, candidateURL, isPackage, excludedPackages))
                laterOf(snapshot.latestModificationDate, status->modificationDate);
            if (!status->isDirectory())
                continue;
            if (!chain.enter(name, *status))
                throw CleaningError::unreadableAttributes(childURL.standardizedPath());
            auto childEntries = sortedEntries(fs_, chain.current(), listingFailed);
            if (listingFailed)
                throw CleaningError::unreadableAttributes(chain.path());
            auto childNoTouch = frame.noTouch.entering(name);
            stack.push_back(Frame{std::move(childEntries), std::move(childNoTouch)});
        }
    }

    void validateCandidateStillMatchesScan(const CleanupCandidate& candidate, const ValidationSnapshot& snapshot) const
    {
        const auto path = candidate.url.standardizedPath();
        if (candidate.resourceIdentity) {
            const auto live = FileResourceIdentity::captureIfAvailable(candidate.url, fs_);
            if (!live)
                throw CleaningError::unreadableAttributes(path);
            if (!(*live == *candidate.resourceIdentity))
                throw CleaningError::cleanupCandidateChanged(path);
        }
        if (candidate.lastModified) {
            if (!snapshot.latestModificationDate)
                throw CleaningError::unreadableAttributes(path);
            if (std::fabs(snapshot.latestModificationDate->secondsSince(*candidate.lastModified)) > 1.0)
                throw CleaningError::cleanupCandidateRecentlyModified(path);
        }
    }

    void verifyPostCleanupState(const FileURL& url, const std::optional<FileResourceIdentity>& expected) const
    {
        const auto path = url.standardizedPath();
        if (!fs_.statusFollowingLinks(path))
            return;
        // Something is there: it passes only when provably another item.
        const auto live = FileResourceIdentity::captureIfAvailable(url, fs_);
        if (!expected || !live || *live == *expected)
            throw CleaningError::cleanupPostOperationVerificationFailed(path);
    }

    const CleaningService& service_;
    const Platform::FileSystem& fs_;
    CleaningMode mode_;
    const CleanupEligibilityPolicy& eligibility_;
    SafePathPolicy pathPolicy_;
    std::stop_token stopToken_;
    CleanJournal* journal_;
    // The Trash stays open from one candidate to the next and is checked to be in place before each.
    Platform::Trash::Batch trashBatch_;
};

CleaningService::CleaningService(const Platform::FileSystem& fileSystem, Platform::PlatformEnvironment environment)
    : fileSystem_(fileSystem), environment_(std::move(environment)), trash_(fileSystem, environment_)
{
}

CleanResult CleaningService::clean(const std::vector<CleanupCandidate>& candidates,
                                   const std::vector<ScanLocation>& allowedLocations, CleaningMode mode,
                                   const CleanupEligibilityPolicy& cleanupEligibilityPolicy,
                                   std::stop_token stopToken, CleanJournal* journal) const
{
    Run run(*this, allowedLocations, mode, cleanupEligibilityPolicy, std::move(stopToken), journal);
    return run.clean(candidates);
}

}  // namespace CleanerCore
