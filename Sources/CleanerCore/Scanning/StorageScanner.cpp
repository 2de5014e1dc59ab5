#include "CleanerCore/Scanning/StorageScanner.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "CleanerCore/Scanning/ChildWalk.h"
#include "CleanerCore/Scanning/DirectoryInventory.h"
#include "CleanerCore/Scanning/FolderFeed.h"
#include "CleanerCore/Scanning/InventoryReplay.h"
#include "CleanerCore/Scanning/ScanAgeRule.h"
#include "CleanerCore/Scanning/ScanWorkerPool.h"
#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "CleanerCore/Scanning/WalkedItem.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

namespace CleanerCore {
namespace {

using Platform::DirectoryEntry;
using Platform::DirectoryHandle;
using Platform::FileStatus;
using Platform::FileSystem;
using Platform::FileURL;
namespace SkipReason = StorageScannerSkipReason;

// More threads rarely help: the kernel's work per item dominates, and the machine is shared.
constexpr std::size_t mostReadingThreads = 8;
// How many children the reading threads may start ahead of the one being decided, per thread, and
// how many entries they may hold read ahead before they wait (some tens of bytes each).
constexpr std::size_t childrenAheadPerThread = 4;
constexpr std::int64_t mostEntriesAhead = std::int64_t{1} << 19;

FileURL itemURL(const std::string& path, bool isDirectory = false)
{
    return FileURL::fileURLWithPath(path, isDirectory);
}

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

// What was found of one child before its walk: either the decision itself, or the child's own
// status and how to size it.
struct ChildStart {
    FileURL url;
    std::optional<std::string> skipReason;  // decided without a walk
    FileStatus status;
    bool isRecent = false;
    std::optional<DirectoryInventory> inventory;  // sized without a walk
    std::optional<SkippedItem> unlistable;        // a folder that could not be opened
    std::shared_ptr<ChildWalk> walk;              // a folder to walk
};

// One call of scan(): the lists it builds and the item counter live only here.
class ScanRun {
public:
    ScanRun(const FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
            const StorageScanner::Configuration& configuration, const std::vector<ScanLocation>& locations,
            Platform::Date now, const StorageScanner::ProgressHandler& handler, std::stop_token stopToken)
        : fileSystem_(fileSystem), environment_(environment), configuration_(configuration), locations_(locations),
          now_(now), progress_(handler, locations.size()), stopToken_(std::move(stopToken)),
          readingThreads_(configuration.readingThreads > 0
                              ? configuration.readingThreads
                              : ParallelJobs::idleWorkerCount(mostReadingThreads))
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
        auto report = ScanReport::make(Platform::Date::now(), std::move(candidates_), std::move(skipped_));
        report.rootsInProtectedSystemFolders = rootsPassed_ == 0 && rootsInSystemFolders_ > 0;
        return report;
    }

private:
    using ChildSource = std::function<ChildStart()>;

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
            if (SafePathPolicy::liesInProtectedSystemFolder(root, fileSystem_, environment_))
                ++rootsInSystemFolders_;
            return fail(error.errorDescription());
        }
        ++rootsPassed_;
        if (location.depth == ScanDepth::directoryItself) {
            skip(root, SkipReason::scanRootItself);
            ++itemCounter_;
            return reportLocationEnd(index, location, itemsAtStart, 1, 1);
        }
        // The gate has just seen no link along the root; opening it the same way keeps it so.
        const auto rootFolder = fileSystem_.openDirectory(root.path(), Platform::LinkPolicy::refuseAnyLink);
        if (!rootFolder)
            return fail(SkipReason::couldNotEnumerateFolder);

        std::vector<std::string> children;
        const auto listed = fileSystem_.forEachEntry(*rootFolder, [&](const DirectoryEntry& entry) {
            if (location.includesHiddenFiles || !WalkedItem::isHidden(entry.name))
                children.push_back(entry.name);
            return true;
        });
        const auto handled = readingThreads_ > 1 && !children.empty()
                                 ? decideWithThreads(index, location, *rootFolder, children, itemsAtStart)
                                 : decideInTurn(index, location, *rootFolder, children, itemsAtStart);
        // A listing that breaks off is reported after the children it did give.
        if (!listed)
            skip(root, listed.error().description());
        reportLocationEnd(index, location, itemsAtStart, handled, handled);
    }

    // Reads and decides each child in turn on this thread. Returns the number of children handled.
    std::int64_t decideInTurn(std::int64_t index, const ScanLocation& location, const DirectoryHandle& rootFolder,
                              const std::vector<std::string>& children, std::int64_t itemsAtStart)
    {
        std::int64_t handled = 0;
        for (const auto& name : children) {
            if (stopToken_.stop_requested())
                break;
            handleChild(index, location, rootFolder.childPath(name), itemsAtStart + handled, handled,
                        [&] { return startChild(location, rootFolder, name, stopToken_, nullptr, 0); });
            ++handled;
        }
        return handled;
    }

    // Decides the children in turn on this thread while a pool of threads starts the next ones and
    // reads their folders ahead. Returns the number of children handled.
    std::int64_t decideWithThreads(std::int64_t index, const ScanLocation& location,
                                   const DirectoryHandle& rootFolder, const std::vector<std::string>& children,
                                   std::int64_t itemsAtStart)
    {
        struct Started {
            std::atomic<bool> ready{false};
            ChildStart start;
        };
        std::vector<Started> started(children.size());
        // The pool's threads stop with the scan, and as soon as this thread is done with them.
        std::stop_source halt;
        const std::stop_callback cancel(stopToken_, [&] { halt.request_stop(); });
        const auto startOnPool = [&](ScanWorkerPool& pool, std::size_t child) {
            auto& slot = started[child];
            slot.start = startChild(location, rootFolder, children[child], halt.get_token(), &pool, child);
            const auto walk = slot.start.walk;
            feed_.raise(slot.ready);
            if (walk)
                walk->walk();
        };
        const auto fail = [&](std::exception_ptr failure) {
            halt.request_stop();
            feed_.failWith(std::move(failure));
        };
        const ScanWorkerPool::Limits limits{childrenAheadPerThread * readingThreads_,
                                            [this] { return feed_.heldEntries() < mostEntriesAhead; }};
        ScanWorkerPool pool(readingThreads_, children.size(), limits, startOnPool, fail);
        const struct Halt {
            std::stop_source& source;
            ~Halt() { source.request_stop(); }
        } haltWhenDone{halt};

        std::int64_t handled = 0;
        for (std::size_t child = 0; child < children.size(); ++child) {
            if (stopToken_.stop_requested())
                break;
            auto& slot = started[child];
            handleChild(index, location, rootFolder.childPath(children[child]), itemsAtStart + handled, handled, [&] {
                feed_.awaitRaised(slot.ready);
                return std::move(slot.start);
            });
            ++handled;
            pool.decided(child);
        }
        return handled;
    }

    void handleChild(std::int64_t index, const ScanLocation& location, const std::string& path,
                     std::int64_t itemsBefore, std::int64_t handledBefore, const ChildSource& source)
    {
        const auto candidatesBefore = candidates_.size();
        const auto skippedBefore = skipped_.size();
        const auto fraction = progress_.fraction(index);
        const std::function<void(const std::string&)> walkProgress = [&](const std::string& descendant) {
            progress_.report(itemURL(descendant), index, itemsBefore, handledBefore + 1, std::nullopt, candidatesBefore,
                             skippedBefore, fraction);
        };
        const auto url = appendCandidate(location, path, source, walkProgress);
        ++itemCounter_;
        progress_.report(url, index, itemCounter_, handledBefore + 1, std::nullopt, candidates_.size(),
                         skipped_.size(), fraction);
    }

    // Finds what can be known of one child before its walk; the first rule that applies decides
    // it. For a folder, opens it and prepares its walk. Runs on any thread.
    ChildStart startChild(const ScanLocation& location, const DirectoryHandle& rootFolder, const std::string& name,
                          std::stop_token walkStop, ScanWorkerPool* pool, std::size_t child)
    {
        ChildStart start;
        const auto path = rootFolder.childPath(name);
        start.url = itemURL(path);
        // A child that is, or holds at any depth, the root of another location is proposed there,
        // item by item; proposing it whole here too would count those bytes twice and make one of
        // the two cleans fail.
        if (holdsAnotherRoot(path)) {
            start.skipReason = SkipReason::scanRootItself;
            return start;
        }
        const auto status = fileSystem_.statusAt(rootFolder, name);
        if (!status) {
            start.skipReason = status.error().description();
            return start;
        }
        start.url = start.url.asDirectory(status->isDirectory());
        start.status = *status;
        if (status->isSymbolicLink()) {
            start.skipReason = SkipReason::symbolicLink;
            return start;
        }
        if (NoTouchPathPolicy::isNoTouchPath(start.url)) {
            start.skipReason = SkipReason::noTouchPath;
            return start;
        }
        const ScanAgeRule ageRule(location.minimumModificationAge, now_);
        start.isRecent = ageRule.isRecent(status->modificationDate);
        if (!status->isDirectory()) {
            if (start.isRecent) {
                start.skipReason = SkipReason::recentlyModified;
                return start;
            }
            // Files, FIFOs, sockets and devices are measured from their status alone, never opened.
            start.inventory.emplace();
            start.inventory->byteSize = WalkedItem::size(*status);
            start.inventory->latestModificationDate = status->modificationDate;
            return start;
        }
        auto folder = fileSystem_.openDirectoryAt(rootFolder, name);
        if (!folder) {
            start.unlistable = SkippedItem::make(itemURL(path, true), std::string(SkipReason::couldNotEnumerateFolder));
            start.inventory.emplace();
            start.inventory->latestModificationDate = status->modificationDate;
            return start;
        }
        const SubtreeWalk::Rules rules{fileSystem_,
                                       feed_,
                                       location.includesHiddenFiles,
                                       location.includesPackageDescendants,
                                       ageRule,
                                       configuration_.maximumInventoryItemsPerCandidate,
                                       std::move(walkStop),
                                       nullptr};
        start.walk = std::make_shared<ChildWalk>(rules, std::move(*folder), *status, pool, child);
        return start;
    }

    // Decides one immediate child once its walk is taken. Returns the child's URL for the
    // progress report.
    FileURL appendCandidate(const ScanLocation& location, const std::string& path, const ChildSource& source,
                            const std::function<void(const std::string&)>& walkProgress)
    {
        if (stopToken_.stop_requested())
            return itemURL(path);
        auto start = source();
        if (start.skipReason) {
            skip(start.url, *start.skipReason);
            return start.url;
        }
        const ScanAgeRule ageRule(location.minimumModificationAge, now_);
        const auto inventory = this->inventory(location, path, start, walkProgress);
        if (stopToken_.stop_requested())
            return start.url;
        if (const auto reason = withholdingReason(inventory, start.isRecent, ageRule)) {
            skip(start.url, *reason);
            return start.url;
        }
        candidates_.push_back(CleanupCandidate::make(
            start.url, std::nullopt, location.category, inventory.byteSize, inventory.latestModificationDate,
            FileResourceIdentity::captureIfAvailable(start.url, fileSystem_), location.isSelectedByDefault,
            location.safety, false, location.appCacheContext));
        return start.url;
    }

    // Sizes one child: a folder through its walk, anything else from what was found before.
    DirectoryInventory inventory(const ScanLocation& location, const std::string& path, ChildStart& start,
                                 const std::function<void(const std::string&)>& walkProgress)
    {
        if (!start.walk) {
            if (start.unlistable)
                skipped_.push_back(*start.unlistable);
            return *start.inventory;
        }
        auto& walk = *start.walk;
        const InventoryReplay::Rules rules{location.includesHiddenFiles,
                                           !start.isRecent,
                                           configuration_.maximumInventoryItemsPerCandidate,
                                           configuration_.inventoryProgressItemInterval,
                                           stopToken_,
                                           walkProgress,
                                           walk};
        std::vector<SkippedItem> walkSkipped;
        const auto inventory = InventoryReplay(rules, walkSkipped).run(walk.root(), path, start.status);
        walk.release();
        skipped_.insert(skipped_.end(), walkSkipped.begin(), walkSkipped.end());
        return inventory;
    }

    bool holdsAnotherRoot(const std::string& path) const
    {
        return rootPaths_.contains(path) ||
               std::any_of(rootPaths_.begin(), rootPaths_.end(),
                           [&](const std::string& root) { return Platform::isPathInside(root, path); });
    }

    static std::optional<std::string_view> withholdingReason(const DirectoryInventory& inventory, bool isRecent,
                                                             const ScanAgeRule& ageRule)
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

    const FileSystem& fileSystem_;
    const Platform::PlatformEnvironment& environment_;
    const StorageScanner::Configuration& configuration_;
    const std::vector<ScanLocation>& locations_;
    const Platform::Date now_;
    ProgressReporter progress_;
    std::stop_token stopToken_;
    const std::size_t readingThreads_;
    FolderFeed feed_;
    std::unordered_set<std::string> rootPaths_;
    std::vector<CleanupCandidate> candidates_;
    std::vector<SkippedItem> skipped_;
    std::int64_t itemCounter_ = 0;
    // Roots the gate let through, and roots it refused for lying in a protected system folder.
    std::size_t rootsPassed_ = 0;
    std::size_t rootsInSystemFolders_ = 0;
};

}  // namespace

StorageScanner::Configuration StorageScanner::Configuration::make(std::int64_t maximumInventoryItemsPerCandidate,
                                                                  std::int64_t inventoryProgressItemInterval)
{
    return {std::max<std::int64_t>(maximumInventoryItemsPerCandidate, 1),
            std::max<std::int64_t>(inventoryProgressItemInterval, 1)};
}

namespace {

// The fields are public, so values below 1 are clamped here too: an interval of 0 would divide by
// zero.
StorageScanner::Configuration clamped(StorageScanner::Configuration configuration)
{
    auto result = StorageScanner::Configuration::make(configuration.maximumInventoryItemsPerCandidate,
                                                      configuration.inventoryProgressItemInterval);
    result.readingThreads = configuration.readingThreads;
    return result;
}

}  // namespace

StorageScanner::StorageScanner(const FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
                               Configuration configuration)
    : fileSystem_(fileSystem), environment_(environment), configuration_(clamped(configuration))
{
}

ScanReport StorageScanner::scan(const std::vector<ScanLocation>& locations, Platform::Date now,
                                const ProgressHandler& progressHandler, std::stop_token stopToken) const
{
    return ScanRun(fileSystem_, environment_, configuration_, locations, now, progressHandler, std::move(stopToken))
        .run();
}

}  // namespace CleanerCore
