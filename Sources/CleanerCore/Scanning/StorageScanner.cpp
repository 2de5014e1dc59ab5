#include "CleanerCore/Scanning/StorageScanner.h"

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "Platform/FileSystem/FolderChain.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <set>
#include <unordered_set>
#include <utility>

namespace CleanerCore {
namespace {

using Platform::DirectoryEntry;
using Platform::DirectoryHandle;
using Platform::FileStatus;
using Platform::FileSystem;
using Platform::FileURL;
using Platform::SystemError;
namespace SkipReason = StorageScannerSkipReason;

FileURL itemURL(const std::string& path, bool isDirectory = false)
{
    return FileURL::fileURLWithPath(path, isDirectory);
}

bool isHidden(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}

// A folder of this name is a package, whose contents a walk may leave out.
bool isPackageName(std::string_view name)
{
    const auto dot = name.rfind('.');
    return dot != std::string_view::npos && dot > 0 &&
           CleanupValidationOptions::isPackageExtension(name.substr(dot + 1));
}

// The bytes an item occupies: what is allocated for it on disk.
std::int64_t itemSize(const FileStatus& status)
{
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return static_cast<std::int64_t>(std::min(status.allocatedSize, largest));
}

// An item is recent when it changed less than the location's minimum age before the scan's
// reference time; a date after that time is recent too. An age of 0 switches the rule off.
class AgeRule {
public:
    AgeRule(double minimumAge, Platform::Date now) : minimumAge_(minimumAge), now_(now) {}
    bool isRecent(Platform::Date date) const { return minimumAge_ > 0 && now_.secondsSince(date) < minimumAge_; }

private:
    double minimumAge_;
    Platform::Date now_;
};

// What sizing one child found.
struct DirectoryInventory {
    std::int64_t byteSize = 0;
    std::optional<Platform::Date> latestModificationDate;
    std::optional<std::string> noTouchDescendantPath;  // the walk stopped there
    bool exceededItemLimit = false;
    bool containsRecentlyModifiedItem = false;
};

// How one child is walked: under which location's rules, with which budget, and where its findings go.
struct WalkRules {
    const FileSystem& fileSystem;
    const ScanLocation& location;
    AgeRule ageRule;
    std::int64_t maximumItems;
    std::int64_t progressInterval;
    const std::stop_token& stopToken;
    const std::function<void(const std::string& path)>& progress;
};

// The bounded walk of one child folder: every descendant is counted, checked against the no-touch
// rule and the budget, and read with one status call; sizes come from regular descendants only.
// A folder's entries are visited before its subfolders are entered. The walk holds a bounded
// number of folders open and keeps one path text, so its cost per item does not grow with depth.
class FolderWalk {
public:
    FolderWalk(const WalkRules& rules, const DirectoryHandle& scanRoot, std::vector<SkippedItem>& skipped,
               bool collectByteSizes)
        : rules_(rules), scanRoot_(scanRoot), skipped_(skipped), collectByteSizes_(collectByteSizes)
    {
    }

    DirectoryInventory run(const std::string& name, const FileStatus& ownStatus)
    {
        inventory_.latestModificationDate = ownStatus.modificationDate;
        auto handle = rules_.fileSystem.openDirectoryAt(scanRoot_, name);
        if (!handle) {
            skipped_.push_back(SkippedItem::make(itemURL(scanRoot_.childPath(name), true),
                                                 std::string(SkipReason::couldNotEnumerateFolder)));
            return inventory_;
        }
        auto noTouch = NoTouchPathPolicy::FolderItems(handle->path());
        chain_.emplace(rules_.fileSystem, std::move(*handle), ownStatus);
        list(std::move(noTouch), false);
        while (!finished_ && !stack_.empty())
            step();
        skipped_.insert(skipped_.end(), enumerationErrors_.begin(), enumerationErrors_.end());
        return inventory_;
    }

private:
    struct PendingFolder {
        std::string name;
        FileStatus status;
        bool leftOut;  // hidden, in a location that leaves hidden items out
    };

    // One folder the walk is in, with the subfolders it has still to enter.
    struct Frame {
        NoTouchPathPolicy::FolderItems noTouch;
        std::vector<PendingFolder> pending;
        std::size_t next = 0;
        bool leftOut = false;  // the folder or one above it is a hidden item the location leaves out
    };

    void enumerationError(const std::string& path, SystemError error)
    {
        enumerationErrors_.push_back(SkippedItem::make(itemURL(path, true), error.description()));
    }

    // Visits every entry of the folder just entered.
    void list(NoTouchPathPolicy::FolderItems noTouch, bool leftOut)
    {
        stack_.push_back(Frame{std::move(noTouch), {}, 0, leftOut});
        auto& frame = stack_.back();
        const auto listed = rules_.fileSystem.forEachEntry(
            chain_->current(), [&](const DirectoryEntry& entry) { return visit(frame, entry); });
        if (!listed)
            enumerationError(chain_->path(), listed.error());
    }

    // Enters the next subfolder of the current folder, or goes back up when none is left.
    void step()
    {
        if (rules_.stopToken.stop_requested()) {
            finished_ = true;
            return;
        }
        auto& frame = stack_.back();
        if (frame.next == frame.pending.size()) {
            stack_.pop_back();
            const auto left = chain_->leave();
            if (!left) {
                // The folder above is gone or another one: nothing more of this child can be reached.
                enumerationError(chain_->path(), left.error());
                finished_ = true;
            }
            return;
        }
        const auto folder = std::move(frame.pending[frame.next++]);
        if (const auto entered = chain_->enter(folder.name, folder.status); !entered) {
            enumerationError(chain_->childPath(folder.name), entered.error());
            return;
        }
        list(frame.noTouch.entering(folder.name), folder.leftOut);
    }

    // Returns false when the walk ends. Hidden items a location leaves out add no size or date
    // and are not reported, but they are walked all the same: a protected store among them, or
    // more items than the clean's own walk will accept, must keep the child from being proposed.
    bool visit(Frame& folder, const DirectoryEntry& entry)
    {
        const bool leftOut = folder.leftOut || (!rules_.location.includesHiddenFiles && isHidden(entry.name));
        if (rules_.stopToken.stop_requested())
            return finish();
        ++count_;
        if (!leftOut) {
            ++reportedCount_;
            // Paths are built only where one is reported: this runs for every descendant.
            if (reportedCount_ == 1 || reportedCount_ % rules_.progressInterval == 0)
                rules_.progress(chain_->childPath(entry.name));
        }
        if (folder.noTouch.isNoTouchItem(entry.name)) {
            inventory_.noTouchDescendantPath = chain_->childPath(entry.name);
            return finish();
        }
        if (count_ > rules_.maximumItems) {
            inventory_.exceededItemLimit = true;
            return finish();
        }
        const auto status = rules_.fileSystem.statusAt(chain_->current(), entry.name);
        if (!status) {
            if (!leftOut)
                skipped_.push_back(SkippedItem::make(itemURL(chain_->childPath(entry.name)), status.error().description()));
            return true;
        }
        if (status->isSymbolicLink())
            return true;
        if (!leftOut)
            record(*status);
        if (status->isDirectory() && (rules_.location.includesPackageDescendants || !isPackageName(entry.name)))
            folder.pending.push_back({entry.name, *status, leftOut});
        return true;
    }

    // A file with several names is counted once: moving the child frees its blocks at most once,
    // and nothing when a name outside the child remains.
    bool isFirstNameOf(const FileStatus& status)
    {
        if (status.linkCount < 2)
            return true;
        return linkedFiles_.insert({status.device, status.inode}).second;
    }

    // Dates and sizes; once something recent is seen sizes no longer matter, the child is withheld.
    void record(const FileStatus& status)
    {
        auto& latest = inventory_.latestModificationDate;
        if (!latest || status.modificationDate > *latest)
            latest = status.modificationDate;
        if (rules_.ageRule.isRecent(status.modificationDate))
            inventory_.containsRecentlyModifiedItem = true;
        else if (collectByteSizes_ && !inventory_.containsRecentlyModifiedItem && !status.isDirectory() &&
                 isFirstNameOf(status))
            inventory_.byteSize = addingBytes(inventory_.byteSize, itemSize(status));
    }

    bool finish()
    {
        finished_ = true;
        return false;
    }

    const WalkRules& rules_;
    const DirectoryHandle& scanRoot_;
    std::vector<SkippedItem>& skipped_;
    const bool collectByteSizes_;
    DirectoryInventory inventory_;
    std::optional<Platform::FolderChain> chain_;
    std::vector<Frame> stack_;  // one per folder of the chain
    std::vector<SkippedItem> enumerationErrors_;
    std::int64_t count_ = 0;          // every descendant, for the budget
    std::int64_t reportedCount_ = 0;  // the descendants the location includes, for progress
    std::set<std::pair<std::uint64_t, std::uint64_t>> linkedFiles_;  // device and inode
    bool finished_ = false;
};

// The counters every progress report carries, and the one place reports are made.
class ProgressReporter {
public:
    ProgressReporter(const StorageScanner::ProgressHandler& handler, std::size_t locationCount)
        : handler_(handler), total_(static_cast<std::int64_t>(locationCount))
    {
    }

    bool isActive() const { return static_cast<bool>(handler_); }
    double fraction(std::int64_t completedLocations) const
    {
        return total_ == 0 ? 1.0 : static_cast<double>(completedLocations) / static_cast<double>(total_);
    }

    void report(const std::optional<FileURL>& url, std::int64_t completedLocations, std::int64_t completedItems,
                std::int64_t completedItemsInCurrentLocation, std::optional<std::int64_t> totalItemsInCurrentLocation,
                std::size_t foundCandidates, std::size_t skippedItems, double fractionCompleted) const
    {
        if (!handler_)
            return;
        handler_(StorageScanProgress::make(url, completedLocations, total_, completedItems,
                                           completedItemsInCurrentLocation, totalItemsInCurrentLocation,
                                           static_cast<std::int64_t>(foundCandidates),
                                           static_cast<std::int64_t>(skippedItems), fractionCompleted));
    }

    void reportEmpty() const
    {
        if (handler_)
            handler_(StorageScanProgress::empty());
    }

private:
    const StorageScanner::ProgressHandler& handler_;
    std::int64_t total_;
};

// One call of scan(): the lists it builds and the item counter live only here.
class ScanRun {
public:
    ScanRun(const FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
            const StorageScanner::Configuration& configuration, const std::vector<ScanLocation>& locations,
            Platform::Date now, const StorageScanner::ProgressHandler& handler, std::stop_token stopToken)
        : fileSystem_(fileSystem), environment_(environment), configuration_(configuration), locations_(locations),
          now_(now), progress_(handler, locations.size()), stopToken_(std::move(stopToken))
    {
        for (const auto& location : locations)
            rootPaths_.insert(location.rootURL.path());
    }

    ScanReport run()
    {
        progress_.reportEmpty();
        for (std::size_t index = 0; index < locations_.size(); ++index) {
            if (stopToken_.stop_requested())
                break;
            scanLocation(static_cast<std::int64_t>(index), locations_[index]);
        }
        if (progress_.isActive() && !stopToken_.stop_requested()) {
            const auto total = static_cast<std::int64_t>(locations_.size());
            progress_.report(std::nullopt, total, itemCounter_, 0, std::nullopt, candidates_.size(), skipped_.size(),
                             1.0);
        }
        return ScanReport::make(Platform::Date::now(), std::move(candidates_), std::move(skipped_));
    }

private:
    void skip(const FileURL& url, std::string_view reason)
    {
        skipped_.push_back(SkippedItem::make(url, std::string(reason)));
    }

    void reportLocationEnd(std::int64_t index, const ScanLocation& location, std::int64_t itemsAtStart,
                           std::int64_t handled, std::optional<std::int64_t> total)
    {
        progress_.report(location.rootURL, index + 1, itemsAtStart + handled, handled, total, candidates_.size(),
                         skipped_.size(), progress_.fraction(index + 1));
    }

    void scanLocation(std::int64_t index, const ScanLocation& location)
    {
        const auto& root = location.rootURL;
        const auto itemsAtStart = itemCounter_;
        progress_.report(root, index, itemsAtStart, 0, std::nullopt, candidates_.size(), skipped_.size(),
                         progress_.fraction(index));
        auto fail = [&](std::string_view reason) {
            skip(root, reason);
            reportLocationEnd(index, location, itemsAtStart, 0, std::nullopt);
        };
        if (!fileSystem_.directoryExists(root.path()))
            return fail(SkipReason::folderDoesNotExist);
        try {
            SafePathPolicy::validateScanRoot(root, std::nullopt, fileSystem_, environment_);
        } catch (const CleaningError& error) {
            return fail(error.errorDescription());
        }
        if (location.depth == ScanDepth::directoryItself) {
            skip(root, SkipReason::scanRootItself);
            ++itemCounter_;
            return reportLocationEnd(index, location, itemsAtStart, 1, 1);
        }
        // The gate has just seen no link along the root; opening it the same way keeps it so.
        const auto rootFolder = fileSystem_.openDirectory(root.path(), Platform::LinkPolicy::refuseAnyLink);
        if (!rootFolder)
            return fail(SkipReason::couldNotEnumerateFolder);

        std::int64_t handled = 0;
        const auto listed = fileSystem_.forEachEntry(*rootFolder, [&](const DirectoryEntry& entry) {
            if (!location.includesHiddenFiles && isHidden(entry.name))
                return true;
            if (stopToken_.stop_requested())
                return false;
            handleChild(index, location, *rootFolder, entry.name, itemsAtStart + handled, handled);
            ++handled;
            return true;
        });
        // A listing that breaks off is reported after the children it did give.
        if (!listed)
            skip(root, listed.error().description());
        reportLocationEnd(index, location, itemsAtStart, handled, handled);
    }

    void handleChild(std::int64_t index, const ScanLocation& location, const DirectoryHandle& rootFolder,
                     const std::string& name, std::int64_t itemsBefore, std::int64_t handledBefore)
    {
        const auto candidatesBefore = candidates_.size();
        const auto skippedBefore = skipped_.size();
        const auto fraction = progress_.fraction(index);
        const std::function<void(const std::string&)> walkProgress = [&](const std::string& descendant) {
            progress_.report(itemURL(descendant), index, itemsBefore, handledBefore + 1, std::nullopt, candidatesBefore,
                             skippedBefore, fraction);
        };
        const auto url = appendCandidate(location, rootFolder, name, walkProgress);
        ++itemCounter_;
        progress_.report(url, index, itemCounter_, handledBefore + 1, std::nullopt, candidates_.size(),
                         skipped_.size(), fraction);
    }

    // Decides one immediate child; the first rule that applies ends the decision. Returns the
    // child's URL for the progress report.
    FileURL appendCandidate(const ScanLocation& location, const DirectoryHandle& rootFolder, const std::string& name,
                            const std::function<void(const std::string&)>& walkProgress)
    {
        const auto path = rootFolder.childPath(name);
        auto url = itemURL(path);
        if (stopToken_.stop_requested())
            return url;
        // A child that is, or holds at any depth, the root of another location is proposed there,
        // item by item; proposing it whole here too would count those bytes twice and make one of
        // the two cleans fail.
        if (holdsAnotherRoot(path)) {
            skip(url, SkipReason::scanRootItself);
            return url;
        }
        const auto status = fileSystem_.statusAt(rootFolder, name);
        if (!status) {
            skip(url, status.error().description());
            return url;
        }
        url = url.asDirectory(status->isDirectory());
        if (status->isSymbolicLink()) {
            skip(url, SkipReason::symbolicLink);
            return url;
        }
        if (NoTouchPathPolicy::isNoTouchPath(url)) {
            skip(url, SkipReason::noTouchPath);
            return url;
        }
        const AgeRule ageRule(location.minimumModificationAge, now_);
        const bool isRecent = ageRule.isRecent(status->modificationDate);
        if (!status->isDirectory() && isRecent) {
            skip(url, SkipReason::recentlyModified);
            return url;
        }
        const auto inventory = this->inventory(location, ageRule, rootFolder, name, *status, !isRecent, walkProgress);
        if (stopToken_.stop_requested())
            return url;
        if (const auto reason = withholdingReason(inventory, isRecent, ageRule)) {
            skip(url, *reason);
            return url;
        }
        candidates_.push_back(CleanupCandidate::make(
            url, std::nullopt, location.category, inventory.byteSize, inventory.latestModificationDate,
            FileResourceIdentity::captureIfAvailable(url, fileSystem_), location.isSelectedByDefault, location.safety,
            false, location.appCacheContext));
        return url;
    }

    bool holdsAnotherRoot(const std::string& path) const
    {
        return rootPaths_.contains(path) ||
               std::any_of(rootPaths_.begin(), rootPaths_.end(),
                           [&](const std::string& root) { return Platform::isPathInside(root, path); });
    }

    static std::optional<std::string_view> withholdingReason(const DirectoryInventory& inventory, bool isRecent,
                                                             const AgeRule& ageRule)
    {
        if (inventory.noTouchDescendantPath)
            return SkipReason::noTouchDescendant;
        if (inventory.exceededItemLimit)
            return SkipReason::inventoryItemLimitExceeded;
        if (isRecent || inventory.containsRecentlyModifiedItem ||
            (inventory.latestModificationDate && ageRule.isRecent(*inventory.latestModificationDate)))
            return SkipReason::recentlyModified;
        if (inventory.byteSize <= 0)
            return SkipReason::emptyItem;
        return std::nullopt;
    }

    // Sizes one child. A folder is walked; anything else (files, FIFOs, sockets, devices) is
    // measured from its status alone and never opened.
    DirectoryInventory inventory(const ScanLocation& location, const AgeRule& ageRule,
                                 const DirectoryHandle& rootFolder, const std::string& name, const FileStatus& status,
                                 bool collectByteSizes, const std::function<void(const std::string&)>& walkProgress)
    {
        if (!status.isDirectory()) {
            DirectoryInventory single;
            single.byteSize = collectByteSizes ? itemSize(status) : 0;
            single.latestModificationDate = status.modificationDate;
            single.containsRecentlyModifiedItem = ageRule.isRecent(status.modificationDate);
            return single;
        }
        const WalkRules rules{fileSystem_,
                              location,
                              ageRule,
                              configuration_.maximumInventoryItemsPerCandidate,
                              configuration_.inventoryProgressItemInterval,
                              stopToken_,
                              walkProgress};
        std::vector<SkippedItem> walkSkipped;
        auto inventory = FolderWalk(rules, rootFolder, walkSkipped, collectByteSizes).run(name, status);
        skipped_.insert(skipped_.end(), walkSkipped.begin(), walkSkipped.end());
        return inventory;
    }

    const FileSystem& fileSystem_;
    const Platform::PlatformEnvironment& environment_;
    const StorageScanner::Configuration& configuration_;
    const std::vector<ScanLocation>& locations_;
    const Platform::Date now_;
    ProgressReporter progress_;
    std::stop_token stopToken_;
    std::unordered_set<std::string> rootPaths_;
    std::vector<CleanupCandidate> candidates_;
    std::vector<SkippedItem> skipped_;
    std::int64_t itemCounter_ = 0;
};

}  // namespace

StorageScanner::Configuration StorageScanner::Configuration::make(std::int64_t maximumInventoryItemsPerCandidate,
                                                                  std::int64_t inventoryProgressItemInterval)
{
    return {std::max<std::int64_t>(maximumInventoryItemsPerCandidate, 1),
            std::max<std::int64_t>(inventoryProgressItemInterval, 1)};
}

StorageScanner::StorageScanner(const FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
                               Configuration configuration)
    // The fields are public, so values below 1 are clamped here too: an interval of 0 would
    // divide by zero.
    : fileSystem_(fileSystem), environment_(environment),
      configuration_(Configuration::make(configuration.maximumInventoryItemsPerCandidate,
                                         configuration.inventoryProgressItemInterval))
{
}

ScanReport StorageScanner::scan(const std::vector<ScanLocation>& locations, Platform::Date now,
                                const ProgressHandler& progressHandler, std::stop_token stopToken) const
{
    return ScanRun(fileSystem_, environment_, configuration_, locations, now, progressHandler, std::move(stopToken))
        .run();
}

}  // namespace CleanerCore
