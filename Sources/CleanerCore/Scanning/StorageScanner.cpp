#include "CleanerCore/Scanning/StorageScanner.h"

#include "CleanerCore/Foundation/ParallelJobs.h"
#include "CleanerCore/Safety/CleaningError.h"
#include "CleanerCore/Safety/CompactResourceIdentity.h"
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
#include "Platform/System/MemoryPreparation.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <variant>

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
// The reading threads hand children to the deciding thread in runs of consecutive ones, so that
// the deciding thread waits, and wakes the readers, once per run rather than once per child. A
// few runs per thread keep every thread busy on a folder of few children; a run of at most a
// hundred or so children keeps a hand-over a small part of the work on a wide folder, and the
// records of the children read ahead (some hundreds of bytes each, a walked folder's more) few.
// Shorter runs save little more memory and cost the wide folder's pace in hand-overs.
constexpr std::size_t runsPerThread = 8;
constexpr std::size_t mostChildrenPerRun = 128;
// A location of at least this many children is wide: its work is mostly one status read per
// child, cut into runs that threads share evenly, so it is read on every processor this process
// may use, busy or not. A processor that other work keeps busy still gives each thread on it a
// fair share, so threads there read several times what one thread reads in the same wall time;
// the idle count would leave such a folder on one thread, at a share of one processor.
constexpr std::size_t wideLocationChildren = 1024;
// How many runs the reading threads may start ahead of the one being decided, per thread, and how
// many entries they may hold read ahead before they wait (some tens of bytes each). One run each
// keeps every thread busy while the deciding thread, which does less per child, takes the runs in
// turn; every run more would only hold its children's records (some hundreds of bytes each) longer.
constexpr std::size_t runsAheadPerThread = 1;
constexpr std::int64_t mostEntriesAhead = std::int64_t{1} << 19;
// The part of a location's share of the bar that its listing stands for; its children share the
// rest equally.
constexpr double listingShareOfLocation = 0.05;
// Room for candidates from this size on is readied in one go (a wide folder's: tens of megabytes).
constexpr std::size_t largeRoomBytes = std::size_t{1} << 20;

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
    // `completedLocations` done and `withinLocation` (0 to 1) of the next one.
    double fraction(std::int64_t completedLocations, double withinLocation = 0) const
    {
        return total_ == 0 ? 1.0 : (static_cast<double>(completedLocations) + withinLocation) / static_cast<double>(total_);
    }
    // How far a listed location is once `handled` of its `children` are decided.
    static double withinListedLocation(std::int64_t handled, std::int64_t children)
    {
        const double decided = children == 0 ? 1.0 : static_cast<double>(handled) / static_cast<double>(children);
        return listingShareOfLocation + (1.0 - listingShareOfLocation) * decided;
    }

    // `url` may be null (no item). Nothing is built when no handler listens. The record's own
    // fraction steps by whole locations; `finerFraction` carries the movement inside the current one
    // beside it.
    void report(const FileURL* url, std::int64_t completedLocations, std::int64_t completedItems,
                std::int64_t completedItemsInCurrentLocation, std::optional<std::int64_t> totalItemsInCurrentLocation,
                std::size_t foundCandidates, std::size_t skippedItems, double finerFraction) const
    {
        if (!handler_)
            return;
        handler_(StorageScanProgress::make(url != nullptr ? std::optional(*url) : std::nullopt, completedLocations,
                                           total_, completedItems, completedItemsInCurrentLocation,
                                           totalItemsInCurrentLocation,
                                           static_cast<std::int64_t>(foundCandidates),
                                           static_cast<std::int64_t>(skippedItems), fraction(completedLocations),
                                           finerFraction));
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

// What was found of one child before its walk, one outcome each: the reading threads hold a few
// runs of these ahead of the decision, so each keeps only what its outcome needs.
struct ChildStart {
    // Withheld without a walk.
    struct Skipped {
        std::string reason;
    };
    // Sized without a walk: a file with nothing to reclaim, or a folder that could not be opened.
    struct Sized {
        DirectoryInventory inventory;
        bool unlistable = false;

        // Nothing to reclaim, dated `date`.
        static Sized unsized(Platform::Date date, bool unlistable = false)
        {
            Sized sized;
            sized.inventory.latestModificationDate = date;
            sized.unlistable = unlistable;
            return sized;
        }
    };
    // A folder to walk. Its identity is taken by the thread that walked it, once it had; else when
    // the child is decided.
    struct Walked {
        std::shared_ptr<ChildWalk> walk;
        bool identityTaken = false;
        CompactResourceIdentity identity;
    };

    // The child as found; a candidate proposed without a walk holds it instead.
    FileURL url;
    bool isRecent = false;
    std::variant<Skipped, CleanupCandidate, Sized, Walked> outcome;

    void skip(std::string_view reason) { outcome = Skipped{std::string(reason)}; }
};

// A location whose children are known: its place in the scan, how many children it has, and the
// item counter when it started.
struct Listed {
    std::int64_t index = 0;
    std::int64_t children = 0;
    std::int64_t itemsAtStart = 0;
};

// The names a location's listing gave, in listing order, kept in one text: a wide folder's
// hundred thousand names cost two buffers, not a record and an allocation each, held to their
// size once the listing is over.
class ChildNames {
public:
    // `type` as the listing gave it.
    void add(std::string_view name, Platform::FileType type)
    {
        starts_.push_back(text_.size());
        text_.append(name);
        text_.push_back('\0');
        if (type == Platform::FileType::directory || type == Platform::FileType::unknown)
            ++possibleFolders_;
    }
    // The listing is over: the buffers give back the room they grew into.
    void complete()
    {
        text_.shrink_to_fit();
        starts_.shrink_to_fit();
    }
    std::size_t size() const { return starts_.size(); }
    // The children that are, or may be, folders: only those can hold much work.
    std::size_t possibleFolders() const { return possibleFolders_; }
    bool empty() const { return starts_.empty(); }
    std::string_view operator[](std::size_t index) const
    {
        const auto end = index + 1 < starts_.size() ? starts_[index + 1] : text_.size();
        return std::string_view(text_).substr(starts_[index], end - 1 - starts_[index]);
    }

private:
    std::string text_;  // each name followed by a zero byte
    std::vector<std::size_t> starts_;
    std::size_t possibleFolders_ = 0;
};

// What one thread reuses from child to child: the child's name and path in the form the file
// system's calls take, so that starting a child makes no text of its own.
struct ChildScratch {
    std::string name;
    std::string path;
};

// What the progress reports made during one child's walk carry: the counters from before the
// child.
struct WalkReports {
    std::int64_t index = 0;
    std::int64_t itemsBefore = 0;
    std::int64_t itemsInLocation = 0;
    std::size_t candidatesBefore = 0;
    std::size_t skippedBefore = 0;
    double fraction = 0;
};

// A location's children cut into runs of consecutive ones, about `runsPerThread` per reading
// thread and at most `mostChildrenPerRun` children each.
class ChildRuns {
public:
    ChildRuns(std::size_t children, std::size_t threads)
        : children_(children),
          size_(std::clamp<std::size_t>(children / (threads * runsPerThread), 1, mostChildrenPerRun))
    {
    }

    std::size_t count() const { return (children_ + size_ - 1) / size_; }
    std::size_t of(std::size_t child) const { return child / size_; }
    std::size_t first(std::size_t run) const { return run * size_; }
    std::size_t end(std::size_t run) const { return std::min(first(run) + size_, children_); }
    std::size_t longest() const { return size_; }

private:
    std::size_t children_;
    std::size_t size_;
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
                              : ParallelJobs::idleWorkerCount(mostReadingThreads)),
          wideReadingThreads_(configuration.readingThreads > 0
                                  ? configuration.readingThreads
                                  : ParallelJobs::usableWorkerCount(mostReadingThreads))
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
            progress_.report(nullptr, total, itemCounter_, 0, std::nullopt, candidates_.size(), skipped_.size(),
                             1.0);
        }
        auto report = ScanReport::make(Platform::Date::now(), std::move(candidates_), std::move(skipped_));
        report.rootsInProtectedSystemFolders = rootsPassed_ == 0 && rootsInSystemFolders_ > 0;
        return report;
    }

private:
    void skip(const FileURL& url, std::string_view reason)
    {
        skipped_.push_back(SkippedItem::make(url, std::string(reason)));
    }

    void reportLocationEnd(std::int64_t index, const ScanLocation& location, std::int64_t itemsAtStart,
                           std::int64_t handled, std::optional<std::int64_t> total)
    {
        progress_.report(&location.rootURL, index + 1, itemsAtStart + handled, handled, total, candidates_.size(),
                         skipped_.size(), progress_.fraction(index + 1));
    }

    void scanLocation(std::int64_t index, const ScanLocation& location)
    {
        const auto& root = location.rootURL;
        const auto itemsAtStart = itemCounter_;
        progress_.report(&root, index, itemsAtStart, 0, std::nullopt, candidates_.size(), skipped_.size(),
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

        rootItems_.emplace(rootFolder->path());
        rootIsStandard_ = Platform::standardizePath(rootFolder->path()) == rootFolder->path();
        rootsInLocation_.clear();
        for (const auto& other : rootPaths_)
            if (root.path() == "/" ? other != "/" : Platform::isPathInside(other, root.path()))
                rootsInLocation_.push_back(other);
        ChildNames children;
        const auto listed = fileSystem_.forEachEntry(*rootFolder, [&](const DirectoryEntry& entry) {
            if (location.includesHiddenFiles || !WalkedItem::isHidden(entry.name))
                children.add(entry.name, entry.type);
            return true;
        });
        children.complete();
        // Listed: the children are known, none decided yet.
        progress_.report(&root, index, itemsAtStart, 0, std::nullopt, candidates_.size(), skipped_.size(),
                         progress_.fraction(index, listingShareOfLocation));
        const auto threads = readingThreadsFor(children);
        std::int64_t handled = 0;
        if (threads > 1) {
            handled = decideWithThreads(index, location, *rootFolder, children, itemsAtStart, threads);
        } else {
            makeRoomForCandidates(children.size());
            handled = decideInTurn(index, location, *rootFolder, children, itemsAtStart);
        }
        // A listing that breaks off is reported after the children it did give.
        if (!listed)
            skip(root, listed.error().description());
        reportLocationEnd(index, location, itemsAtStart, handled, handled);
    }

    // Each child may become a candidate: room for them all at once, rather than a record of some
    // hundred bytes moved again every time the list grows.
    void makeRoomForCandidates(std::size_t children)
    {
        const auto needed = candidates_.size() + children;
        if (needed <= candidates_.capacity())
            return;
        candidates_.reserve(std::max(needed, 2 * candidates_.capacity()));
        const auto room = (candidates_.capacity() - candidates_.size()) * sizeof(CleanupCandidate);
        if (room >= largeRoomBytes)
            Platform::prepareForFilling(candidates_.data() + candidates_.size(), room);
    }

    // Reads and decides each child in turn on this thread. Returns the number of children handled.
    std::int64_t decideInTurn(std::int64_t index, const ScanLocation& location, const DirectoryHandle& rootFolder,
                              const ChildNames& children, std::int64_t itemsAtStart)
    {
        const Listed listed{index, static_cast<std::int64_t>(children.size()), itemsAtStart};
        ChildScratch scratch;
        ChildStart start;
        std::int64_t handled = 0;
        for (std::size_t child = 0; child < children.size(); ++child) {
            if (stopToken_.stop_requested())
                break;
            handleChild(location, listed, rootFolder, children[child], handled, [&]() -> ChildStart& {
                start = startChild(location, rootFolder, children[child], scratch, stopToken_, nullptr, 0);
                return start;
            });
            ++handled;
        }
        return handled;
    }

    // Decides the children in turn on this thread while a pool of `threads` threads starts the
    // next runs of them and reads their folders ahead. Returns the number of children handled.
    std::int64_t decideWithThreads(std::int64_t index, const ScanLocation& location,
                                   const DirectoryHandle& rootFolder, const ChildNames& children,
                                   std::int64_t itemsAtStart, std::size_t threads)
    {
        const ChildRuns runs(children.size(), threads);
        const auto lookahead = runsAheadPerThread * threads;
        // A run starts only once the run `lookahead` before it is decided, so the runs under way
        // take their records from a ring of that many slots and one more, each filled by the
        // thread that reads its run and emptied here once the run is decided: the memory is
        // readied once per slot, not once per run, and no record per child is made, or first
        // touched, on this thread.
        std::vector<std::vector<ChildStart>> slots(lookahead + 1);
        std::vector<std::atomic<bool>> runReady(runs.count());
        // The pool's threads stop with the scan, and as soon as this thread is done with them.
        std::stop_source halt;
        const std::stop_callback cancel(stopToken_, [&] { halt.request_stop(); });
        // A thread starts every child of its run and walks their folders one after the other,
        // handing shares to idle threads; only then is the run handed over, at once.
        const auto startOnPool = [&](ScanWorkerPool& pool, std::size_t run) {
            auto& starts = slots[run % slots.size()];
            starts.reserve(runs.longest());
            ChildScratch scratch;
            for (auto child = runs.first(run); child < runs.end(run); ++child) {
                auto& start = starts.emplace_back(
                    startChild(location, rootFolder, children[child], scratch, halt.get_token(), &pool, run));
                if (auto* walked = std::get_if<ChildStart::Walked>(&start.outcome)) {
                    walked->walk->walk();
                    walked->identity = walkedIdentity(rootFolder, scratch.name, start.url);
                    walked->identityTaken = true;
                }
            }
            feed_.raise(runReady[run]);
        };
        const auto fail = [&](std::exception_ptr failure) {
            halt.request_stop();
            feed_.failWith(std::move(failure));
        };
        const ScanWorkerPool::Limits limits{lookahead, [this] { return feed_.heldEntries() < mostEntriesAhead; }};
        ScanWorkerPool pool(threads, runs.count(), limits, startOnPool, fail);
        const struct Halt {
            std::stop_source& source;
            ~Halt() { source.request_stop(); }
        } haltWhenDone{halt};
        // Readied while the pool reads the first runs, which this thread would otherwise wait for.
        makeRoomForCandidates(children.size());

        const Listed listed{index, static_cast<std::int64_t>(children.size()), itemsAtStart};
        std::int64_t handled = 0;
        for (std::size_t child = 0; child < children.size(); ++child) {
            if (stopToken_.stop_requested())
                break;
            const auto run = runs.of(child);
            auto& starts = slots[run % slots.size()];
            handleChild(location, listed, rootFolder, children[child], handled, [&]() -> ChildStart& {
                feed_.awaitRaised(runReady[run]);
                return starts[child - runs.first(run)];
            });
            ++handled;
            if (child + 1 == runs.end(run)) {
                // Emptied before the pool hears of it: the run that reuses the slot starts only then.
                starts.clear();
                pool.decided(run);
            }
        }
        return handled;
    }

    // `source` gives the child's start once it is wanted.
    template <typename Source>
    void handleChild(const ScanLocation& location, const Listed& listed, const DirectoryHandle& rootFolder,
                     std::string_view name, std::int64_t handledBefore, Source&& source)
    {
        const auto index = listed.index;
        const WalkReports walkReports{index,
                                      listed.itemsAtStart + handledBefore,
                                      handledBefore + 1,
                                      candidates_.size(),
                                      skipped_.size(),
                                      progress_.fraction(index, ProgressReporter::withinListedLocation(
                                                                    handledBefore, listed.children))};
        std::optional<FileURL> unstarted;
        const FileURL* url = nullptr;
        if (stopToken_.stop_requested()) {
            unstarted = itemURL(rootFolder.childPath(name));
            url = &*unstarted;
        } else {
            url = &appendCandidate(location, rootFolder, name, source(), walkReports);
        }
        ++itemCounter_;
        progress_.report(url, index, itemCounter_, handledBefore + 1, std::nullopt, candidates_.size(),
                         skipped_.size(),
                         progress_.fraction(index, ProgressReporter::withinListedLocation(handledBefore + 1,
                                                                                          listed.children)));
    }

    // Finds what can be known of one child before its walk; the first rule that applies decides
    // it. For a folder, opens it and prepares its walk. Runs on any thread; `scratch` is that
    // thread's own.
    ChildStart startChild(const ScanLocation& location, const DirectoryHandle& rootFolder, std::string_view name,
                          ChildScratch& scratch, std::stop_token walkStop, ScanWorkerPool* pool, std::size_t run)
    {
        ChildStart start;
        scratch.name.assign(name);
        WalkedItem::assignChildPath(scratch.path, rootFolder.path(), name);
        const auto& path = scratch.path;
        // A child that is, or holds at any depth, the root of another location is proposed there,
        // item by item; proposing it whole here too would count those bytes twice and make one of
        // the two cleans fail.
        if (holdsAnotherRoot(path)) {
            start.url = itemURL(path);
            start.skip(SkipReason::scanRootItself);
            return start;
        }
        const auto status = fileSystem_.statusAt(rootFolder, scratch.name);
        if (!status) {
            start.url = itemURL(path);
            start.skip(status.error().description());
            return start;
        }
        start.url = itemURL(path, status->isDirectory());
        if (status->isSymbolicLink()) {
            start.skip(SkipReason::symbolicLink);
            return start;
        }
        if (rootItems_->isNoTouchItem(name)) {
            start.skip(SkipReason::noTouchPath);
            return start;
        }
        const ScanAgeRule ageRule(location.minimumModificationAge, now_);
        start.isRecent = ageRule.isRecent(status->modificationDate);
        if (!status->isDirectory()) {
            if (start.isRecent) {
                start.skip(SkipReason::recentlyModified);
                return start;
            }
            // Files, FIFOs, sockets and devices are measured from their status alone, never opened;
            // the one read that measures such a child is its identity too, so one with something to
            // reclaim is proposed here, on whichever thread started it.
            const auto byteSize = WalkedItem::size(*status);
            if (byteSize > 0)
                start.outcome = proposal(location, std::move(start.url), byteSize, status->modificationDate,
                                         CompactResourceIdentity::of(*status));
            else
                start.outcome = ChildStart::Sized::unsized(status->modificationDate);
            return start;
        }
        auto folder = fileSystem_.openDirectoryAt(rootFolder, scratch.name);
        if (!folder) {
            start.outcome = ChildStart::Sized::unsized(status->modificationDate, true);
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
        auto& walked = start.outcome.emplace<ChildStart::Walked>();
        walked.walk = std::make_shared<ChildWalk>(rules, std::move(*folder), *status, rootItems_->entering(name), pool, run);
        return start;
    }

    // Decides one immediate child once its walk is taken. Returns the child's URL for the
    // progress report.
    const FileURL& appendCandidate(const ScanLocation& location, const DirectoryHandle& rootFolder,
                                   std::string_view name, ChildStart& start, const WalkReports& walkReports)
    {
        if (const auto* skipped = std::get_if<ChildStart::Skipped>(&start.outcome)) {
            skip(start.url, skipped->reason);
            return start.url;
        }
        if (auto* candidate = std::get_if<CleanupCandidate>(&start.outcome)) {
            if (stopToken_.stop_requested())
                return candidate->url;
            candidates_.push_back(std::move(*candidate));
            return candidates_.back().url;
        }
        const ScanAgeRule ageRule(location.minimumModificationAge, now_);
        const auto inventory = this->inventory(location, start, walkReports);
        if (stopToken_.stop_requested())
            return start.url;
        if (const auto reason = withholdingReason(inventory, start.isRecent, ageRule)) {
            skip(start.url, *reason);
            return start.url;
        }
        auto* walked = std::get_if<ChildStart::Walked>(&start.outcome);
        auto identity = walked != nullptr && walked->identityTaken
                            ? std::move(walked->identity)
                            : walkedIdentity(rootFolder, std::string(name), start.url);
        candidates_.push_back(proposal(location, std::move(start.url), inventory.byteSize,
                                       inventory.latestModificationDate, std::move(identity)));
        return candidates_.back().url;
    }

    // A walked folder's identity, read again now that the walk is over. Through the open location
    // folder by the folder's one name when its path is standard: the read that its path would give,
    // without looking up every folder above it again.
    CompactResourceIdentity walkedIdentity(const DirectoryHandle& rootFolder, const std::string& name,
                                           const FileURL& url) const
    {
        if (!rootIsStandard_)
            return FileResourceIdentity::captureIfAvailable(url, fileSystem_);
        const auto status = fileSystem_.statusAt(rootFolder, name);
        return status ? CompactResourceIdentity::of(*status) : CompactResourceIdentity();
    }

    static CleanupCandidate proposal(const ScanLocation& location, FileURL url, std::int64_t byteSize,
                                     std::optional<Platform::Date> latestModificationDate,
                                     CompactResourceIdentity identity)
    {
        return CleanupCandidate::make(std::move(url), std::nullopt, location.category, byteSize, latestModificationDate,
                                      std::move(identity), location.isSelectedByDefault, location.safety, false,
                                      location.appCacheContext);
    }

    // Sizes one child: a folder through its walk, anything else from what was found before.
    DirectoryInventory inventory(const ScanLocation& location, ChildStart& start, const WalkReports& walkReports)
    {
        if (const auto* sized = std::get_if<ChildStart::Sized>(&start.outcome)) {
            if (sized->unlistable)
                skip(start.url, SkipReason::couldNotEnumerateFolder);
            return sized->inventory;
        }
        auto& walk = *std::get<ChildStart::Walked>(start.outcome).walk;
        // Small enough to be held without an allocation of its own.
        const std::function<void(const std::string&)> walkProgress = [this, &walkReports](const std::string& path) {
            if (!progress_.isActive())
                return;
            const auto url = itemURL(path);
            const auto& at = walkReports;
            progress_.report(&url, at.index, at.itemsBefore, at.itemsInLocation, std::nullopt, at.candidatesBefore,
                             at.skippedBefore, at.fraction);
        };
        const InventoryReplay::Rules rules{location.includesHiddenFiles,
                                           !start.isRecent,
                                           configuration_.maximumInventoryItemsPerCandidate,
                                           configuration_.inventoryProgressItemInterval,
                                           stopToken_,
                                           walkProgress,
                                           walk};
        std::vector<SkippedItem> walkSkipped;
        const auto inventory = InventoryReplay(rules, walkSkipped).run(walk.root(), start.url.path(), walk.root().status);
        walk.release();
        skipped_.insert(skipped_.end(), walkSkipped.begin(), walkSkipped.end());
        return inventory;
    }

    // The threads that read ahead of the decision in a location. Threads are chosen by the scan
    // only where they can win: a location of files alone, no more than one run of them, is read
    // in less time than the threads take to start; a wide one on every processor it may use.
    std::size_t readingThreadsFor(const ChildNames& children) const
    {
        if (children.empty())
            return 1;
        const bool tooSmall = children.possibleFolders() == 0 && children.size() <= mostChildrenPerRun;
        if (configuration_.readingThreads == 0 && tooSmall)
            return 1;
        return children.size() >= wideLocationChildren ? wideReadingThreads_ : readingThreads_;
    }

    // Checked for every child: only the roots inside the current location can be it or lie in it.
    bool holdsAnotherRoot(const std::string& path) const
    {
        return std::any_of(rootsInLocation_.begin(), rootsInLocation_.end(), [&](std::string_view root) {
            return root == path || Platform::isPathInside(root, path);
        });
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
    const std::size_t wideReadingThreads_;  // for a wide location
    FolderFeed feed_;
    std::unordered_set<std::string> rootPaths_;
    // Those of them inside the location being scanned.
    std::vector<std::string_view> rootsInLocation_;
    // Whether the open location folder's path is standard, and so the paths of its children.
    bool rootIsStandard_ = false;
    // The no-touch rule's answers for the items of the location being scanned.
    std::optional<NoTouchPathPolicy::FolderItems> rootItems_;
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
