#include "CleanerCore/Cleaning/CleaningService.h"

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Cleaning/AnchoredItem.h"
#include "CleanerCore/Foundation/HelpingThreads.h"
#include "CleanerCore/Foundation/JobQueue.h"
#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "Platform/FileSystem/FolderChain.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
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

// Whether the items of one folder met by the validation walk count for the candidate's freshness,
// carried down from folder to folder: the same answers as
// CleanupValidationOptions::includesInFreshness, without reading each item's whole path. An item
// under a hidden name below the candidate counts only when hidden files do; an item inside a
// package counts only when package contents do (the package itself counts).
struct FreshnessScope {
    bool isHidden = false;                // a name below the candidate, down to this folder, begins with "."
    bool isInsideExcludedPackage = false;  // this folder is, or lies inside, a package whose contents do not count
};

struct FreshnessOfItem {
    bool counts = false;
    FreshnessScope scope;  // for the item's own items, when it is a folder
};

FreshnessOfItem freshnessOf(const FreshnessScope& folder, const std::string& name, bool isDirectory,
                            const CleanupValidationOptions& options)
{
    FreshnessOfItem item;
    item.scope.isHidden = folder.isHidden || (!name.empty() && name.front() == '.');
    item.counts = !folder.isInsideExcludedPackage && (options.includesHiddenFiles || !item.scope.isHidden);
    const bool isPackage = isDirectory && CleanupValidationOptions::isPackageExtension(
                                              FileURL::fileURLWithPath("/" + name).pathExtension());
    item.scope.isInsideExcludedPackage =
        folder.isInsideExcludedPackage || (isPackage && !options.includesPackageDescendants);
    return item;
}

// What ends a walk of part of a candidate before its end, and where: after `position` items
// were counted, either before the budget is asked about the next item (a no-touch item; a
// subfolder of the candidate that cannot be opened or listed; a folder that cannot be left again)
// or after (the budget itself; an item that cannot be read; a deeper folder that cannot be opened
// or listed, placed where the folder itself was counted).
struct WalkStop {
    std::int64_t position = 0;
    bool asksBudget = false;
    bool isCancelled = false;
    std::optional<std::string> noTouchPath;
    std::exception_ptr failure;

    static WalkStop noTouch(std::int64_t position, std::string path)
    {
        return WalkStop{position, false, false, std::move(path), nullptr};
    }
    template <typename Error>
    static WalkStop error(std::int64_t position, bool asksBudget, Error raised)
    {
        return WalkStop{position, asksBudget, false, std::nullopt, std::make_exception_ptr(std::move(raised))};
    }
    static WalkStop cancelled() { return WalkStop{0, false, true, std::nullopt, nullptr}; }
    static WalkStop failed(std::exception_ptr raised) { return WalkStop{0, false, false, std::nullopt, std::move(raised)}; }
};

// What the walk of one part of a candidate (one of its own items, or everything below one of its
// subfolders) found: the items it counted, the newest date among those that count for freshness,
// and what stopped it, if anything.
struct WalkPart {
    std::int64_t count = 0;
    std::optional<Date> latestModificationDate;
    std::optional<WalkStop> stop;

    static WalkPart stoppedBy(WalkStop stop) { return WalkPart{0, std::nullopt, std::move(stop)}; }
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
          journal_(journal),
          walkers_(ParallelJobs::idleWorkerCount(mostWalkers))
    {
    }

    CleanResult clean(const std::vector<CleanupCandidate>& candidates)
    {
        CleanResult result;
        result.cleanedItems.reserve(candidates.size());
        for (const auto& candidate : candidates) {
            // Each item is written where it stays when it is cleaned, and taken out again when not.
            auto& cleaned = result.cleanedItems.emplace_back(CleanedItem{candidate, std::nullopt, std::nullopt, std::nullopt});
            try {
                checkCancellation();
                cleanOne(cleaned);
                continue;
            } catch (const Cancelled&) {
                result.cleanedItems.pop_back();
                result.wasCancelled = true;
                return result;
            } catch (const FailedAfterOperation& failure) {
                result.failedItems.push_back(failure.item);
            } catch (const std::exception& error) {
                result.failedItems.push_back(FailedCleanItem{candidate, failureReasonOf(error), {}, {}, {}});
            }
            result.cleanedItems.pop_back();
        }
        return result;
    }

private:
    void checkCancellation() const
    {
        if (stopToken_.stop_requested())
            throw Cancelled{};
    }

    // A candidate as its checks first find it: the root it lies in and what was read of it for
    // the path check, and, when that read was made through descriptors opened from the root
    // without following any link, the item so reached.
    struct Reached {
        CleanupEligibilityPolicy::Root root;
        std::optional<FileStatus> read;
        std::optional<AnchoredItem> anchored;
    };

    // Cleans `cleaned.candidate` and records in `cleaned` where it went.
    void cleanOne(CleanedItem& cleaned)
    {
        const auto& candidate = cleaned.candidate;
        const auto& url = candidate.url;
        const auto path = url.standardizedPath();
        if (NoTouchPathPolicy::isNoTouchPath(url))
            throw CleaningError::pathNotAllowed(path);
        auto reached = reach(url, path);
        const auto snapshot = validationSnapshot(url, reached.read, reached.root.validationOptions);
        if (snapshot.noTouchDescendantPath)
            throw CleaningError::protectedUserData(*snapshot.noTouchDescendantPath);
        validateCandidateStillMatchesScan(candidate, snapshot);
        checkCancellation();

        // The operation acts on the item only as reached through descriptors from its root, and
        // only while it is the item the checks above looked at. A file reached that way has been
        // read there just now, with nothing since but comparisons with what was read; a folder,
        // whose walk may have taken a while, and an item the checks found by its path are reached
        // again, and the path checked once more on the way.
        if (!reached.anchored || snapshot.item.isDirectory()) {
            reached.anchored = AnchoredItem::open(fs_, reached.root, path);
            const auto live = fs_.statusAt(reached.anchored->parent, reached.anchored->name);
            pathPolicy_.validateReachedItem(url, live ? std::optional(*live) : std::nullopt, noTouchAnswered);
            checkCancellation();
            if (!live || !isSameItem(*live, snapshot.item))
                throw CleaningError::cleanupCandidateChanged(path);
            reached.read = *live;
        }
        const auto& item = *reached.anchored;

        if (mode_ == CleaningMode::moveToTrash)
            moveToTrash(cleaned, item, snapshot.item, *reached.read);
        else
            removeTree(fs_, item.parent, item.name);
        try {
            verifyPostCleanupState(url, candidate.resourceIdentity);
        } catch (const CleaningError& error) {
            throw FailedAfterOperation{FailedCleanItem{candidate, error.reason(), cleaned.destinationURL,
                                                       cleaned.restoreSourceRootURL, cleaned.restoreSourceIdentity}};
        }
    }

    // The candidate's root and the path check, with the read that check made. The item is first
    // reached through descriptors from the root it would be cleaned from: that root's identity,
    // read through the folder opened without meeting a link, shows it live, and the item's read
    // there is the lookup the path check needs. Anything unusual on that way (the root replaced,
    // a link, an item that cannot be read, or is a link itself) leaves every question to the
    // checks one by one, which give the reason for a refusal.
    Reached reach(const FileURL& url, const std::string& path) const
    {
        if (const auto* root = eligibility_.mostSpecificRoot(path)) {
            if (auto anchored = anchorWithinLiveRoot(*root, path)) {
                const auto read = fs_.statusAt(anchored->parent, anchored->name);
                if (read && !read->isSymbolicLink()) {
                    pathPolicy_.validateReachedItem(url, *read, noTouchAnswered);
                    return Reached{*root, *read, std::move(anchored)};
                }
            }
        }
        const auto root = eligibility_.mostSpecificLiveRoot(path, fs_);
        if (!root)
            throw CleaningError::pathNotAllowed(path);
        return Reached{*root, pathPolicy_.validateReadingItem(url, noTouchAnswered), std::nullopt};
    }

    // The item reached from `root`, or nothing when the root is no longer the scanned folder or
    // anything on the way down cannot be opened as a folder without following a link.
    std::optional<AnchoredItem> anchorWithinLiveRoot(const CleanupEligibilityPolicy::Root& root,
                                                     const std::string& path) const
    {
        try {
            return AnchoredItem::open(fs_, root, path);
        } catch (const CleaningError&) {
            return std::nullopt;
        } catch (const FileOperationError&) {
            return std::nullopt;
        }
    }

    // The move itself: named in the journal before it happens, and confirmed to have moved the
    // validated item (anything else is put back and fails the candidate). Where the item went is
    // recorded in `cleaned`.
    void moveToTrash(CleanedItem& cleaned, const AnchoredItem& item, const FileStatus& validated, const FileStatus& live)
    {
        Platform::TrashMoveChecks checks{validated, {}, live};
        if (journal_ != nullptr)
            checks.willMove = [&](const Platform::TrashedItem& planned) {
                journal_->willMove(cleaned.candidate, validated, planned);
            };
        const auto trashed = service_.trash_.moveToTrash(item.parent, item.name, trashBatch_, checks);
        cleaned.destinationURL = FileURL::fileURLWithPath(trashed.path, validated.isDirectory());
        cleaned.restoreSourceRootURL = cleaned.destinationURL->deletingLastPathComponent();
        // The read that confirmed the arrival is the read of the item at its new place right after
        // the move; only a destination named otherwise than it was read is read again by its path.
        cleaned.restoreSourceIdentity =
            trashed.arrivedItem && cleaned.destinationURL->path() == cleaned.destinationURL->standardizedPath()
                ? std::optional(FileResourceIdentity::of(*trashed.arrivedItem))
                : FileResourceIdentity::captureIfAvailable(*cleaned.destinationURL, fs_);
    }

    // `reached` is what the path check has just read of the item, when it read it by the same
    // path; the walk starts from that read instead of making another.
    ValidationSnapshot validationSnapshot(const FileURL& url, const std::optional<FileStatus>& reached,
                                          const CleanupValidationOptions& options)
    {
        checkCancellation();
        const auto path = url.standardizedPath();
        const auto status = reached ? Platform::Result<FileStatus>(*reached) : fs_.status(path);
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
        walkDescendants(std::move(*top), url, options, snapshot);
        return snapshot;
    }

    // Depth first in name order, bounded by the budget; links are counted but neither followed nor
    // dated. The walk is shared out among the walkers as jobs: a stretch of a listed folder's items
    // is read by one job, and a subfolder met there is either listed in turn (split), while too few
    // folders lie at its depth to keep every walker busy, or walked whole by one job. What the jobs
    // found is put together in the order one walk would have met it (see WalkPart), so that the
    // answer, and the error that ends the walk, are those of a single walk.
    void walkDescendants(DirectoryHandle top, const FileURL& candidateURL, const CleanupValidationOptions& options,
                         ValidationSnapshot& snapshot)
    {
        const auto candidatePath = candidateURL.standardizedPath();
        bool listingFailed = false;
        auto entries = sortedEntries(fs_, top, listingFailed);
        if (listingFailed)
            throw CleaningError::unreadableAttributes(candidatePath);
        NoTouchPathPolicy::FolderItems noTouch(top.path());
        const auto subfolders = folderCount(entries);
        const auto listed = std::make_shared<const ListedFolder>(
            ListedFolder{std::make_shared<const DirectoryHandle>(std::move(top)), std::move(entries), std::move(noTouch),
                         FreshnessScope{}, 0, subfolders});
        std::vector<WalkSlot> slots;
        WalkJobs jobs;
        std::vector<WalkJob> first = stretchesOf(listed, slots);
        jobs.add(first);
        if (!helpers_)
            helpers_ = std::make_unique<HelpingThreads>(walkers_ - 1, helpersWatchBetweenWalks);
        helpers_->run(walkers_, [&](std::size_t) {
            jobs.drain([&](WalkJob& job) { perform(job, jobs, options, candidatePath); });
        });
        std::vector<WalkPart> parts;
        flatten(slots, parts);
        assemble(parts, options.maximumDescendantItems, candidatePath, snapshot);
    }

    // A folder whose contents are still to be walked, and what its walk starts from.
    struct Subfolder {
        std::shared_ptr<const DirectoryHandle> parent;  // the open folder that holds it
        std::string name;
        FileStatus status;
        NoTouchPathPolicy::FolderItems noTouch;  // for the subfolder's items
        FreshnessScope freshness;                // for the subfolder's items
        // The subfolder as it was opened when its status was read, if it was.
        std::optional<Platform::Result<DirectoryHandle>> opened;
    };

    // A stretch of a candidate's walk: what was found there, or the contents of a subfolder while
    // they are still to be walked (`pending`), or, once that subfolder is split, or a folder's
    // items are read in stretches, the stretches below it in walk order (`split`).
    struct WalkSlot {
        WalkPart found;
        std::optional<Subfolder> pending;
        std::vector<WalkSlot> split;
    };

    // An open, listed folder of the candidate whose items are read in stretches.
    struct ListedFolder {
        std::shared_ptr<const DirectoryHandle> folder;
        std::vector<Platform::DirectoryEntry> entries;
        NoTouchPathPolicy::FolderItems noTouch;  // for its items
        FreshnessScope freshness;                // for its items
        std::size_t depth;                       // 0 for the candidate
        // About how many folders lie at the depth of its subfolders across the candidate: the
        // product of the subfolder counts along its path, held at the limit of splitting.
        std::size_t foldersAtDepthBelow;
    };

    // One job of a walk: reading the items of `listed` from `begin` to `end` into `slot`, or, without
    // a stretch, walking or splitting the subfolder pending in `slot`, an item of `listed`.
    struct WalkJob {
        WalkSlot* slot = nullptr;
        std::shared_ptr<const ListedFolder> listed;
        std::size_t begin = 0;
        std::size_t end = 0;

        bool isStretch() const { return end > begin; }
    };
    using WalkJobs = JobQueue<WalkJob>;

    // A job's failure ends its slot's stretch, in walk order like any other stop; the jobs it adds
    // are added last, all or none, so that a failure never leaves a job behind in a cleared slot.
    void perform(WalkJob& job, WalkJobs& jobs, const CleanupValidationOptions& options,
                 const std::string& candidatePath)
    {
        auto& slot = *job.slot;
        try {
            auto more = job.isStretch() ? readStretch(job, slot, options) : walkOrSplit(job, slot, options, candidatePath);
            jobs.add(more);
        } catch (...) {
            slot.split.clear();
            slot.found = WalkPart::stoppedBy(WalkStop::failed(std::current_exception()));
        }
        slot.pending.reset();
    }

    // Reads a stretch of items; each subfolder among them becomes a job of its own.
    std::vector<WalkJob> readStretch(const WalkJob& job, WalkSlot& slot, const CleanupValidationOptions& options)
    {
        slot.split = itemsOf(*job.listed, job.begin, job.end, options);
        std::vector<WalkJob> subfolders;
        for (auto& item : slot.split)
            if (item.pending)
                subfolders.push_back(WalkJob{&item, job.listed, 0, 0});
        return subfolders;
    }

    // Walks a subfolder whole, or lists it and shares its items out as stretches, while its depth
    // holds too few folders for the walkers. The choice depends on the tree and the number of
    // walkers, never on which walker runs first, so that a walk takes the same path every time.
    std::vector<WalkJob> walkOrSplit(const WalkJob& job, WalkSlot& slot, const CleanupValidationOptions& options,
                                     const std::string& candidatePath)
    {
        const auto& parent = *job.listed;
        const bool split = parent.depth < mostSplitLevels && parent.foldersAtDepthBelow < subfoldersPerWalker * walkers_;
        auto& subfolder = *slot.pending;
        if (!split) {
            slot.found = walkSubfolder(subfolder, options, candidatePath);
            return {};
        }
        auto opened = openContents(subfolder);
        if (opened.stop) {
            slot.found = WalkPart::stoppedBy(std::move(*opened.stop));
            return {};
        }
        const auto below = std::min(parent.foldersAtDepthBelow * std::max<std::size_t>(1, folderCount(opened.entries)),
                                    subfoldersPerWalker * mostWalkers);
        const auto listed = std::make_shared<const ListedFolder>(
            ListedFolder{std::make_shared<const DirectoryHandle>(std::move(*opened.folder)), std::move(opened.entries),
                         subfolder.noTouch, subfolder.freshness, parent.depth + 1, below});
        return stretchesOf(listed, slot.split);
    }

    static std::size_t folderCount(const std::vector<Platform::DirectoryEntry>& entries)
    {
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& entry) {
            return entry.type == Platform::FileType::directory || entry.type == Platform::FileType::unknown;
        }));
    }

    // Cuts a listed folder's items into stretches of about the same work (a folder is opened as
    // well as read), a slot and a job each.
    static std::vector<WalkJob> stretchesOf(const std::shared_ptr<const ListedFolder>& listed,
                                            std::vector<WalkSlot>& slots)
    {
        std::vector<WalkJob> stretches;
        std::size_t work = 0;
        for (std::size_t index = 0; index < listed->entries.size(); ++index) {
            if (stretches.empty() || work >= workPerStretch) {
                stretches.push_back(WalkJob{nullptr, listed, index, index});
                work = 0;
            }
            ++stretches.back().end;
            work += listed->entries[index].type == Platform::FileType::regular ? 1 : workPerFolder;
        }
        slots.resize(stretches.size());
        for (std::size_t index = 0; index < stretches.size(); ++index)
            stretches[index].slot = &slots[index];
        return stretches;
    }

    static void flatten(std::vector<WalkSlot>& slots, std::vector<WalkPart>& parts)
    {
        for (auto& slot : slots) {
            if (slot.split.empty())
                parts.push_back(std::move(slot.found));
            else
                flatten(slot.split, parts);
        }
    }

    // The items of a stretch of an open folder, read in name order: a slot each, followed, for a
    // subfolder, by a slot for its contents, still to be walked. The items end at the first one
    // that ends the walk.
    std::vector<WalkSlot> itemsOf(const ListedFolder& listed, std::size_t begin, std::size_t end,
                                  const CleanupValidationOptions& options)
    {
        const auto& folder = *listed.folder;
        std::vector<WalkSlot> slots;
        const auto stopAt = [&slots](WalkStop stop) { slots.push_back(WalkSlot{WalkPart::stoppedBy(std::move(stop)), {}, {}}); };
        for (auto index = begin; index < end; ++index) {
            const auto& entry = listed.entries[index];
            const auto& name = entry.name;
            if (stopToken_.stop_requested()) {
                stopAt(WalkStop::cancelled());
                break;
            }
            if (listed.noTouch.isNoTouchItem(name)) {
                stopAt(WalkStop::noTouch(0, folder.childPath(name)));
                break;
            }
            const bool mayHold = entry.type != Platform::FileType::regular && reserveHeldFolder();
            auto read = mayHold ? readItem(folder, entry) : Platform::WalkedEntry{fs_.statusAt(folder, name), std::nullopt};
            if (mayHold && !(read.folder && *read.folder))
                releaseHeldFolder();
            const auto& status = read.status;
            if (!status) {
                stopAt(WalkStop::error(0, true, CleaningError::unreadableAttributes(folder.childPath(name))));
                break;
            }
            WalkPart item{1, std::nullopt, std::nullopt};
            if (status->isSymbolicLink()) {
                slots.push_back(WalkSlot{item, {}, {}});
                continue;
            }
            const auto freshness = freshnessOf(listed.freshness, name, status->isDirectory(), options);
            if (freshness.counts)
                item.latestModificationDate = status->modificationDate;
            slots.push_back(WalkSlot{item, {}, {}});
            if (status->isDirectory())
                slots.push_back(WalkSlot{{},
                                         Subfolder{listed.folder, name, *status, listed.noTouch.entering(name),
                                                   freshness.scope, std::move(read.folder)},
                                         {}});
        }
        return slots;
    }

    struct OpenedContents {
        std::optional<DirectoryHandle> folder;
        std::vector<Platform::DirectoryEntry> entries;
        std::optional<WalkStop> stop;  // when the subfolder cannot be opened or listed
    };

    // Subfolders a candidate's walk keeps open from reading their status to walking them: a soft
    // bound (a job that fails midway may not give back what it reserved) beyond which a
    // subfolder is opened again when its turn comes.
    bool reserveHeldFolder()
    {
        if (heldFolders_.fetch_add(1, std::memory_order_relaxed) < mostFoldersHeld)
            return true;
        releaseHeldFolder();
        return false;
    }
    void releaseHeldFolder() { heldFolders_.fetch_sub(1, std::memory_order_relaxed); }

    // Opens (unless that was done already) and lists a subfolder, which the walk has just counted.
    OpenedContents openContents(Subfolder& subfolder)
    {
        if (subfolder.opened && *subfolder.opened)
            releaseHeldFolder();
        const auto unreadable = [](const std::string& path) {
            return OpenedContents{std::nullopt, {}, WalkStop::error(0, false, CleaningError::unreadableAttributes(path))};
        };
        auto folder = subfolder.opened ? std::move(*subfolder.opened)
                                       : Platform::FolderChain::openSubfolder(fs_, *subfolder.parent, subfolder.name,
                                                                               subfolder.status);
        if (!folder)
            return unreadable(
                FileURL::fileURLWithPath(subfolder.parent->childPath(subfolder.name), true).standardizedPath());
        bool listingFailed = false;
        auto entries = sortedEntries(fs_, *folder, listingFailed);
        if (listingFailed)
            return unreadable(folder->path());
        return OpenedContents{std::move(*folder), std::move(entries), std::nullopt};
    }

    // Walks everything below one subfolder, on its own budget (the candidate's whole budget: the
    // parts are held against it together afterwards). A bounded number of folders is held open
    // whatever the depth (see FolderChain). Stops at the first thing that would end the
    // candidate's walk and records it with its position instead of raising it.
    WalkPart walkSubfolder(Subfolder& subfolder, const CleanupValidationOptions& options,
                           const std::string& candidatePath)
    {
        struct Frame {
            std::vector<Platform::DirectoryEntry> entries;
            // Answers the no-touch rule for this folder's items without re-reading its path.
            NoTouchPathPolicy::FolderItems noTouch;
            FreshnessScope freshness;
            std::size_t next = 0;
        };
        WalkPart part;
        const auto unreadable = [](std::int64_t position, bool asksBudget, const std::string& path) {
            return WalkPart::stoppedBy(WalkStop::error(position, asksBudget, CleaningError::unreadableAttributes(path)));
        };
        auto opened = openContents(subfolder);
        if (opened.stop)
            return WalkPart::stoppedBy(std::move(*opened.stop));
        bool listingFailed = false;
        std::vector<Frame> stack;
        stack.push_back(Frame{std::move(opened.entries), subfolder.noTouch, subfolder.freshness});
        Platform::FolderChain chain(fs_, std::move(*opened.folder), subfolder.status);
        std::int64_t& count = part.count;
        while (!stack.empty()) {
            auto& frame = stack.back();
            if (frame.next == frame.entries.size()) {
                stack.pop_back();
                if (!chain.leave())
                    return WalkPart::stoppedBy(
                        WalkStop::error(count, false, CleaningError::cleanupCandidateChanged(candidatePath)));
                continue;
            }
            const auto& entry = frame.entries[frame.next++];
            const auto& name = entry.name;
            if (stopToken_.stop_requested())
                return WalkPart::stoppedBy(WalkStop::cancelled());
            if (frame.noTouch.isNoTouchItem(name))
                return WalkPart::stoppedBy(WalkStop::noTouch(count, chain.childPath(name)));
            if (count + 1 > options.maximumDescendantItems)
                return WalkPart::stoppedBy(
                    WalkStop::error(count, true, CleaningError::cleanupValidationItemLimitExceeded(candidatePath)));
            auto read = readItem(chain.current(), entry);
            const auto& status = read.status;
            if (!status)
                return unreadable(count, true, chain.childPath(name));
            ++count;
            if (status->isSymbolicLink())
                continue;
            const auto item = freshnessOf(frame.freshness, name, status->isDirectory(), options);
            if (item.counts)
                laterOf(part.latestModificationDate, status->modificationDate);
            if (!status->isDirectory())
                continue;
            if (!*read.folder)
                return unreadable(count - 1, true, FileURL::fileURLWithPath(chain.childPath(name), true).standardizedPath());
            chain.enterOpened(name, std::move(**read.folder), *status);
            auto childEntries = sortedEntries(fs_, chain.current(), listingFailed);
            if (listingFailed)
                return unreadable(count - 1, true, chain.path());
            auto childNoTouch = frame.noTouch.entering(name);
            stack.push_back(Frame{std::move(childEntries), std::move(childNoTouch), item.scope});
        }
        return part;
    }

    // An item as the walk meets it: its status and, for a folder, the folder opened. The type the
    // listing gave only chooses how it is read; the status decides what it is.
    Platform::WalkedEntry readItem(const DirectoryHandle& folder, const Platform::DirectoryEntry& entry) const
    {
        return entry.type == Platform::FileType::directory ? fs_.statusAndFolderAt(folder, entry.name)
                                                           : fs_.statusThenFolderAt(folder, entry.name);
    }

    // Holds the parts, in the order one walk meets them, against the budget and raises what one
    // walk would have raised first.
    void assemble(const std::vector<WalkPart>& parts, std::int64_t budget, const std::string& candidatePath,
                  ValidationSnapshot& snapshot) const
    {
        for (const auto& part : parts)
            if (part.stop && part.stop->isCancelled)
                throw Cancelled{};
        std::int64_t count = 0;
        for (const auto& part : parts) {
            if (const auto& stop = part.stop) {
                if (count + stop->position + (stop->asksBudget ? 1 : 0) > budget)
                    throw CleaningError::cleanupValidationItemLimitExceeded(candidatePath);
                if (stop->noTouchPath) {
                    snapshot.noTouchDescendantPath = stop->noTouchPath;
                    return;
                }
                std::rethrow_exception(stop->failure);
            }
            if (count + part.count > budget)
                throw CleaningError::cleanupValidationItemLimitExceeded(candidatePath);
            count += part.count;
            if (part.latestModificationDate)
                laterOf(snapshot.latestModificationDate, *part.latestModificationDate);
        }
    }

    void validateCandidateStillMatchesScan(const CleanupCandidate& candidate, const ValidationSnapshot& snapshot) const
    {
        const auto path = candidate.url.standardizedPath();
        if (candidate.resourceIdentity) {
            const auto live = liveIdentity(candidate.url, snapshot);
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

    // The candidate's identity now. A file's comes from the read the walk has just made of it, the
    // last thing before this check; a folder is read again, since its walk may have taken a while.
    std::optional<FileResourceIdentity> liveIdentity(const FileURL& url, const ValidationSnapshot& snapshot) const
    {
        if (!snapshot.item.isDirectory() && url.path() == url.standardizedPath())
            return FileResourceIdentity::of(snapshot.item);
        return FileResourceIdentity::captureIfAvailable(url, fs_);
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

    // Each candidate is asked whether it is a no-touch path before anything else, which answers
    // the path check's own question.
    static constexpr auto noTouchAnswered = SafePathPolicy::NoTouchQuestion::answeredByCaller;

    const CleaningService& service_;
    const Platform::FileSystem& fs_;
    CleaningMode mode_;
    const CleanupEligibilityPolicy& eligibility_;
    SafePathPolicy pathPolicy_;
    std::stop_token stopToken_;
    CleanJournal* journal_;
    // Workers that walk a folder candidate's subfolders side by side: as many as processors are
    // idle when the clean starts, and one (the clean's own thread) on a busy machine, where waiting
    // for other threads to be scheduled would cost more than it saves. The threads besides the
    // clean's own start with the first folder that needs them and serve every candidate after it.
    static constexpr std::size_t mostWalkers = 8;
    std::size_t walkers_;
    std::unique_ptr<HelpingThreads> helpers_;
    // About what a candidate's checks and move take between two walks: the walkers stay awake
    // from one walk to the next instead of being woken for each.
    static constexpr std::chrono::microseconds helpersWatchBetweenWalks{300};
    // Subfolders are split while fewer than this many per walker lie at their depth, at most this
    // many levels below the candidate's own items.
    static constexpr std::size_t subfoldersPerWalker = 4;
    static constexpr std::size_t mostSplitLevels = 3;
    // A walk's jobs read this much of a folder's items each, a folder counting for this much
    // more than a file, since it is opened as well as read.
    static constexpr std::size_t workPerStretch = 16;
    static constexpr std::size_t workPerFolder = 4;
    // A walk keeps at most about this many subfolders open from reading their status to walking
    // them, whatever the width of the folders it splits.
    static constexpr std::size_t mostFoldersHeld = 128;
    std::atomic<std::size_t> heldFolders_{0};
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
