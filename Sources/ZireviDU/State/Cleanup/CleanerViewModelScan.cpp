// The scan road: resolving the locations, scanning and preparing the list on a worker, passing
// its progress on, and installing its result.
#include "ZireviDU/State/Cleanup/CleanerViewModelPublication.h"

#include "CleanerCore/Model/AppCacheContextEnricher.h"
#include "ZireviDU/Core/Access/CustomScanFolderResolver.h"
#include "ZireviDU/Core/Cleanup/PreparedCandidateReport.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "ZireviDU/State/Cleanup/CleanupScopedAccess.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ZireviDU {

using namespace CleanerCore;

struct CleanerViewModel::ScanOperationResult {
    std::vector<ScanLocation> locations;
    CleanupEligibilityPolicy cleanupEligibilityPolicy;
    PreparedCandidateReport prepared;
    PreparedWithList withList;  // over prepared.report's candidates
    CandidateListMeasurer measurer;
    OperationAccessOpener openAccess;

    // Sets the snoozed candidates aside and makes what the screens need of what is left: its
    // search texts and its measures.
    void prepare(ScanReport report, std::unordered_set<std::string> snoozedIDs)
    {
        prepared = PreparedCandidateReport::make(std::move(report), std::move(snoozedIDs));
        const auto& candidates = prepared.report.candidates;
        withList.searchIndex.index =
            CandidateSearchIndex::make(candidates, candidateListTextProvider(RedozuCopy(withList.searchIndex.language)));
        withList.measures = measurer ? measurer(candidates) : nullptr;
        withList.filters = AvailableFilters::of(candidates);
    }
    // Why the scan stopped without a report, when an error no one foresaw stopped it.
    std::optional<Platform::FailureReason> failure;
};

namespace {

// Passes the coalescer's values into the scan's mailbox.
class MailboxProgressSink final : public ScanProgressSink {
public:
    explicit MailboxProgressSink(std::shared_ptr<NewestValueMailbox<StorageScanProgress>> mailbox)
        : mailbox_(std::move(mailbox))
    {
    }
    void yield(const StorageScanProgress& progress, std::uint64_t stamp) override { mailbox_->post(progress, stamp); }
    void finish() override { mailbox_->close(); }

private:
    std::shared_ptr<NewestValueMailbox<StorageScanProgress>> mailbox_;
};

// A scan's bar reads the finer fraction: the scanner's own movement fills it up to
// `scannedShareOfBar`; preparing the list for the screens fills the rest up to
// `preparedShareOfBar`, short of the whole (and of "100%"), which only the list shown stands for.
// The record's own fraction stays the scanner's.
constexpr double scannedShareOfBar = 0.9;
constexpr double preparedShareOfBar = 0.99;

StorageScanProgress onTheBar(StorageScanProgress progress, double fraction)
{
    progress.finerFractionCompleted = fraction;
    return progress;
}

StorageScanProgress scanningOnTheBar(const StorageScanProgress& progress)
{
    return onTheBar(progress, progress.finerFractionCompleted * scannedShareOfBar);
}

// `done` (0 to 1) of the list's preparation, after the scanner's last progress.
StorageScanProgress preparingOnTheBar(const StorageScanProgress& scanned, double done)
{
    return onTheBar(scanned, scannedShareOfBar + (preparedShareOfBar - scannedShareOfBar) * done);
}

}  // namespace

void CleanerViewModel::scan(std::vector<ScanLocation> locations)
{
    scan([locations = std::move(locations)] { return ScanLocationResolution{locations, {}, {}}; });
}

void CleanerViewModel::scanMac(CleanupScanMode mode, const Platform::FileURL& homeDirectory,
                               std::vector<CustomScanFolder> customFolders,
                               std::optional<ResolvedHomeAccessBookmark> homeAccessBookmark,
                               bool includesDirectDistribution)
{
    const auto home = homeAccessBookmark ? homeAccessBookmark->effectiveHomeDirectory : homeDirectory;
    auto profileLocations = services_.profileLocations;
    auto context = services_.folderAccess;
    scan([=, customFolders = std::move(customFolders)] {
        auto folders = CustomScanFolderResolver::resolve(customFolders, context);
        auto locations = profileLocations(mode, home, includesDirectDistribution, {});
        locations.insert(locations.end(), folders.locations.begin(), folders.locations.end());
        return ScanLocationResolution{std::move(locations), std::move(folders.skippedItems),
                                      scopedAccessOpener(std::move(folders.resolvedFolders), homeAccessBookmark,
                                                         context)};
    });
}

void CleanerViewModel::scanMacDefaults()
{
    scanMac(CleanupScanMode::standard, services_.realHomeDirectory, {}, std::nullopt, false);
}

void CleanerViewModel::scanAppSandbox()
{
    auto sandboxLocations = services_.sandboxLocations;
    scan([sandboxLocations] { return ScanLocationResolution{sandboxLocations(), {}, {}}; });
}

void CleanerViewModel::scan(std::function<ScanLocationResolution()> resolveLocations)
{
    Publication publication(*this);
    requestCancellationOfCurrentTask();
    const std::int64_t generation = ++operationGeneration_;
    publish(phase_, Phase::scanning, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    publish(lastCleanResult_, std::optional<CleanResult>(), &CleanerViewModel::lastCleanResultChanged);
    publish(lastRestoreResult_, std::optional<RestoreResult>(), &CleanerViewModel::lastRestoreResultChanged);

    CurrentOperation operation;
    const auto stop = operation.stop.get_token();
    operation.progress = ProgressMailbox::make(
        [this, generation, stop](StorageScanProgress progress) { receiveScanProgress(generation, stop, progress); });
    operation.coalescer = ScanProgressCoalescer::make(std::make_shared<MailboxProgressSink>(operation.progress),
                                                      services_.monotonicClock, services_.progressScheduler);
    currentOperation_ = operation;

    // The list is prepared on the worker with the snoozes of now; applying it checks them again.
    auto work = [services = services_, resolveLocations = std::move(resolveLocations),
                 coalescer = operation.coalescer, snoozedIDs = ignoreStore_.activeIgnoredIDs(services_.now()),
                 language = candidateListLanguage_, measurer = candidateListMeasurer_, stop]() mutable {
        try {
            return runScan(services, resolveLocations, coalescer, std::move(snoozedIDs), language, std::move(measurer),
                           stop);
        } catch (const std::exception& error) {
            ScanOperationResult stopped;
            stopped.failure = Platform::FailureReason::unexpected(error.what());
            return stopped;
        }
    };
    deliverOnReceiver<ScanOperationResult>(QtConcurrent::run(&workers_, std::move(work)), this,
                                           [this, generation, operation](ScanOperationResult result) {
                                               finishScan(generation, operation, std::move(result));
                                           });
}

CleanerViewModel::ScanOperationResult CleanerViewModel::runScan(
    const CleanupOperationServices& services, const std::function<ScanLocationResolution()>& resolveLocations,
    const std::shared_ptr<ScanProgressCoalescer>& coalescer, std::unordered_set<std::string> snoozedIDs,
    AppLanguage listLanguage, CandidateListMeasurer measurer, std::stop_token stop)
{
    auto resolution = resolveLocations();
    auto access = resolution.openAccess ? resolution.openAccess() : OperationAccess{};
    auto accessSkippedItems = resolution.skippedItems;
    accessSkippedItems.insert(accessSkippedItems.end(), access.skippedItems.begin(), access.skippedItems.end());
    // Built while access is open, so that the roots of granted folders can be identified.
    auto policy = services.makePolicy(resolution.locations);
    auto cancelledReport = [&] { return ScanReport::make(services.now(), {}, accessSkippedItems); };

    ScanReport report;
    auto scannedProgress = StorageScanProgress::empty();
    if (stop.stop_requested()) {
        report = cancelledReport();
    } else {
        auto scanned = services.scan(
            resolution.locations, services.now(),
            [&coalescer, &scannedProgress](const StorageScanProgress& progress) {
                scannedProgress = progress;
                coalescer->submit(scanningOnTheBar(progress));
            },
            stop);
        const bool needsApplications =
            std::any_of(scanned.candidates.begin(), scanned.candidates.end(),
                        [](const CleanupCandidate& candidate) { return candidate.appCacheContext.has_value(); });
        std::vector<AppCacheRunningApplicationIdentity> applications;
        if (!stop.stop_requested() && needsApplications)
            applications = services.runningApplications();
        if (stop.stop_requested()) {
            report = cancelledReport();
        } else {
            auto skippedItems = std::move(scanned.skippedItems);
            skippedItems.insert(skippedItems.end(), accessSkippedItems.begin(), accessSkippedItems.end());
            // Without an app-cache context there is nothing to enrich: the candidates move on as they are.
            auto candidates = needsApplications ? AppCacheContextEnricher::enrich(scanned.candidates, applications)
                                                : std::move(scanned.candidates);
            report = scanned.remaking(std::move(candidates), std::move(skippedItems));
            coalescer->submit(preparingOnTheBar(scannedProgress, 0.5));
        }
    }
    if (access.stop)
        access.stop();
    ScanOperationResult result{std::move(resolution.locations), std::move(policy), {}, {{listLanguage, {}}, nullptr, {}},
                               std::move(measurer), std::move(resolution.openAccess), std::nullopt};
    result.prepare(std::move(report), std::move(snoozedIDs));
    if (!stop.stop_requested())
        coalescer->submit(preparingOnTheBar(scannedProgress, 1.0));
    return result;
}

void CleanerViewModel::receiveScanProgress(std::int64_t generation, const std::stop_token& stop,
                                           StorageScanProgress progress)
{
    if (stop.stop_requested() || generation != operationGeneration_ || phase_ != Phase::scanning)
        return;
    Publication publication(*this);
    publish(scanProgress_, std::move(progress), &CleanerViewModel::scanProgressChanged);
}

void CleanerViewModel::finishScan(std::int64_t generation, const CurrentOperation& operation,
                                  ScanOperationResult result)
{
    const auto stop = operation.stop.get_token();
    {
        // Every value the screens will ever see of this scan is published before its result.
        Publication publication(*this);
        operation.coalescer->finish(true);
        if (auto last = operation.progress->take())
            receiveScanProgress(generation, stop, std::move(*last));
        operation.progress->detach();
    }
    if (stop.stop_requested() || generation != operationGeneration_)
        return;
    if (result.failure) {
        failScan(*result.failure);
        return;
    }
    // In a turn of its own, so that the last progress value is drawn before the report replaces it.
    auto shared = std::make_shared<ScanOperationResult>(std::move(result));
    QMetaObject::invokeMethod(
        this, [this, generation, stop, shared] { applyScanResult(generation, stop, std::move(*shared)); },
        Qt::QueuedConnection);
}

void CleanerViewModel::failScan(const Platform::FailureReason& failure)
{
    Publication publication(*this);
    // The list of the last scan, if any, stays; the notice says why no new one came.
    publish(phase_, report_->candidates.empty() ? Phase::idle : Phase::ready, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    currentOperation_.reset();
    noticeRefusal_ = failure;
    publish(errorMessage_, std::optional(failure.storedText()), &CleanerViewModel::errorMessageChanged);
}

void CleanerViewModel::applyScanResult(std::int64_t generation, const std::stop_token& stop,
                                       ScanOperationResult result)
{
    if (stop.stop_requested() || generation != operationGeneration_)
        return;
    Publication publication(*this);
    auto snoozedIDs = activeSnoozedIDs();
    if (snoozedIDs != result.prepared.snoozedIDs()) {
        // A snooze began or ended while the list was prepared: prepared again on a worker.
        auto shared = std::make_shared<ScanOperationResult>(std::move(result));
        auto work = [shared, snoozedIDs = std::move(snoozedIDs)]() mutable {
            shared->prepare(std::move(shared->prepared).scannedReport(), std::move(snoozedIDs));
            return std::move(*shared);
        };
        deliverOnReceiver<ScanOperationResult>(QtConcurrent::run(&workers_, std::move(work)), this,
                                               [this, generation, stop](ScanOperationResult again) {
                                                   applyScanResult(generation, stop, std::move(again));
                                               });
        return;
    }
    activeLocations_ = std::move(result.locations);
    cleanupEligibilityPolicy_ = std::move(result.cleanupEligibilityPolicy);
    activeAccess_ = std::move(result.openAccess);
    auto& prepared = result.prepared;
    publishIgnoredCandidateIDs(prepared.hiddenIDs());
    install(std::move(prepared.report), std::move(prepared.indexByID), std::move(prepared.categorySummaries), true,
            std::move(result.withList));
    // A new list brings its own selection; comparing it with the last one would cost a lookup per
    // candidate on this thread, and a screen told of an equal selection only finds nothing to do.
    std::swap(selectedIDs_, prepared.defaultSelection);
    releaseOnWorker(std::move(prepared.defaultSelection));
    publishAlways(&CleanerViewModel::selectedIDsChanged);
    selectedAt_ = std::move(prepared.defaultSelectedAt);
    publishSelectionSummary(std::move(prepared.defaultSelectionSummary));
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(phase_, Phase::ready, &CleanerViewModel::phaseChanged);
    currentOperation_.reset();
    // What is left of the result (a selection equal to the one kept, the snoozes) goes there too.
    releaseOnWorker(std::move(result));
}

std::unordered_set<std::string> CleanerViewModel::activeSnoozedIDs()
{
    ignoreStore_.pruneExpired(services_.now());
    publish(ignoredItems_, ignoreStore_.activeItems(services_.now()), &CleanerViewModel::ignoredItemsChanged);
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    return ignoreStore_.activeIgnoredIDs(services_.now());
}

}  // namespace ZireviDU
