#include "ZireviDU/State/Cleanup/CleanerViewModel.h"

#include "CleanerCore/Model/AppCacheContextEnricher.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Audit/AuditEntryRetention.h"
#include "ZireviDU/State/Cleanup/CleanupAccessBlocking.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"
#include "ZireviDU/State/Cleanup/CleanupScopedAccess.h"
#include "ZireviDU/Core/Access/CustomScanFolderResolver.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"
#include "ZireviDU/Core/Cleanup/PreparedCandidateReport.h"
#include "ZireviDU/Core/Cleanup/SearchFolding.h"
#include "Platform/System/FreedMemory.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

namespace ZireviDU {

using namespace CleanerCore;

// Collects the change signals of one main-thread step and emits them, each once, when the
// outermost step ends, so that screens never see half of an operation's changes.
class CleanerViewModel::Publication {
public:
    explicit Publication(CleanerViewModel& model) : model_(model) { ++model_.publicationDepth_; }
    ~Publication()
    {
        if (--model_.publicationDepth_ > 0)
            return;
        model_.releaseRetired();
        while (!model_.pendingSignals_.empty()) {
            auto queued = std::move(model_.pendingSignals_);
            model_.pendingSignals_.clear();
            std::vector<Signal> emitted;
            for (const auto signal : queued) {
                if (std::find(emitted.begin(), emitted.end(), signal) != emitted.end())
                    continue;
                emitted.push_back(signal);
                (model_.*signal)();
            }
        }
    }
    Publication(const Publication&) = delete;
    Publication& operator=(const Publication&) = delete;

private:
    CleanerViewModel& model_;
};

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

// Everything a clean's worker needs, copied when the clean starts.
struct CleanerViewModel::CleanRequest {
    CleaningMode mode = CleaningMode::moveToTrash;
    std::vector<CleanupCandidate> candidates;
    std::vector<ScanLocation> locations;
    CleanupEligibilityPolicy policy;
    OperationAccessOpener openAccess;
    decltype(CleanupOperationServices::clean) clean;
    std::optional<std::string> failureMessage;
    std::optional<std::string> cancellationMessage;
    std::stop_source stop;
    // The record the clean keeps as it goes: begun on the worker before anything moves, read on
    // the main thread once the result has arrived.
    CleanRecordOpener beginJournal;
    std::shared_ptr<CleanRecordStart> record = std::make_shared<CleanRecordStart>();
};

struct CleanerViewModel::RestoreRequest {
    std::vector<CleanedItem> items;
    std::vector<ScanLocation> locations;
    CleanupEligibilityPolicy policy;
    CleanResult cleanResult;  // lastCleanResult when the restore started
    // Set for a restore of a clean known from the history: the source its restore is recorded
    // under, and the roots its items may go back under, found on the worker.
    std::optional<CleanupAuditSource> historySource;
    std::function<std::vector<ScanLocation>()> historyLocations;
    decltype(CleanupOperationServices::restore) restore;
    std::optional<std::string> failureMessage;
    std::optional<std::string> cancellationMessage;
    std::stop_source stop;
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

std::string textOrFallback(const std::optional<std::string>& text, const char* fallback)
{
    return text ? *text : std::string(fallback);
}

// The notice once an entry did not reach the history. While the notice still gives the refusal of
// the entry's clean, the refusal stays first: on a full disk the history fails for the same reason
// the clean was refused, and that reason is what the person needs to read.
std::string historyNotSavedNotice(const std::optional<std::string>& shown,
                                  const std::optional<Platform::FailureReason>& refusal)
{
    if (refusal && shown == refusal->storedText())
        return CleanNoticeCopy::refusalWithHistoryNotSaved(*refusal);
    return std::string(CleanerViewModel::auditSaveFailedMessage);
}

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

CleanerViewModel::CleanerViewModel(std::shared_ptr<AsyncCleanupAuditStore> auditStore, CleanupIgnoreStore& ignoreStore,
                                   CleanupOperationServices services, QObject* parent)
    : QObject(parent),
      report_(std::make_shared<const ScanReport>(ScanReport::empty())),
      auditStore_(std::move(auditStore)),
      ignoreStore_(ignoreStore),
      services_(std::move(services))
{
    ignoredItems_ = ignoreStore_.activeItems(services_.now());
    errorMessage_ = ignoreStore_.lastErrorMessage();
    propagatedIgnoreStoreErrorMessage_ = ignoreStore_.lastErrorMessage();
    bindIgnoreStoreErrors();
    loadAuditEntries();
}

CleanerViewModel::~CleanerViewModel()
{
    if (currentOperation_) {
        currentOperation_->stop.request_stop();
        if (currentOperation_->coalescer)
            currentOperation_->coalescer->finish(false);
        if (currentOperation_->progress)
            currentOperation_->progress->detach();
    }
    // The workers hold copies of the services, whose file system and environment belong to the
    // caller; nothing of this view model may run once it is gone.
    workers_.waitForDone();
}

bool CleanerViewModel::isBusy() const
{
    return phase_ == Phase::scanning || phase_ == Phase::cleaning || phase_ == Phase::restoring;
}

template <typename T>
void CleanerViewModel::publish(T& field, T value, Signal signal)
{
    if (field == value)
        return;
    field = std::move(value);
    pendingSignals_.push_back(signal);
}

void CleanerViewModel::publishAlways(Signal signal)
{
    pendingSignals_.push_back(signal);
}

// MARK: - List settings

void CleanerViewModel::setCandidateSearchText(std::string text)
{
    Publication publication(*this);
    publish(candidateSearchText_, std::move(text), &CleanerViewModel::candidateSearchTextChanged);
}

void CleanerViewModel::setCandidateCategoryFilter(std::optional<CleanupCategory> category)
{
    Publication publication(*this);
    publish(candidateCategoryFilter_, category, &CleanerViewModel::candidateCategoryFilterChanged);
}

void CleanerViewModel::setCandidateSafetyFilter(std::optional<CleanupSafety> safety)
{
    Publication publication(*this);
    publish(candidateSafetyFilter_, safety, &CleanerViewModel::candidateSafetyFilterChanged);
}

void CleanerViewModel::setCandidateGroupingMode(CandidateListGroupingMode mode)
{
    Publication publication(*this);
    publish(candidateGroupingMode_, mode, &CleanerViewModel::candidateGroupingModeChanged);
}

// MARK: - Installing a report

void CleanerViewModel::apply(ScanReport report, bool resetsCandidateListFilters)
{
    auto indexByID = PreparedCandidateReport::indexOf(report.candidates);
    auto categorySummaries = CleanupCategorySummary::summaries(report.candidates);
    install(std::move(report), std::move(indexByID), std::move(categorySummaries), resetsCandidateListFilters);
    std::unordered_set<std::string> kept;
    for (const auto& id : selectedIDs_) {
        if (candidateIndexByID_.contains(id))
            kept.insert(id);
    }
    publish(selectedIDs_, std::move(kept), &CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

void CleanerViewModel::install(ScanReport report, std::unordered_map<std::string, std::size_t> indexByID,
                               std::vector<CleanupCategorySummary> categorySummaries, bool resetsCandidateListFilters,
                               std::optional<PreparedWithList> preparedWithList)
{
    // What the previous report held is let go on a worker: freeing a hundred thousand candidates
    // is no work for the window's thread.
    searchIndexKey_.reset();
    searchNarrowing_.reset();
    releaseOnWorker(std::move(report_), std::move(candidateIndexByID_), std::move(searchIndex_),
                    std::move(candidateListMeasures_));
    report_ = std::make_shared<const ScanReport>(std::move(report));
    candidateIndexByID_ = std::move(indexByID);
    searchIndex_ = {};
    candidateListMeasures_ = nullptr;
    availableFilters_.reset();
    ++reportRevision_;
    if (preparedWithList) {
        searchIndex_ = std::move(preparedWithList->searchIndex.index);
        searchIndexKey_ = std::pair(reportRevision_, preparedWithList->searchIndex.language);
        candidateListMeasures_ = std::move(preparedWithList->measures);
        availableFilters_ = std::move(preparedWithList->filters);
    }
    publishAlways(&CleanerViewModel::reportChanged);
    publish(categorySummaries_, std::move(categorySummaries), &CleanerViewModel::categorySummariesChanged);
    if (resetsCandidateListFilters || report_->candidates.empty())
        resetCandidateListFilters();
    else
        reconcileCandidateListFilters();
}

template <typename... Values>
void CleanerViewModel::releaseOnWorker(Values&&... values)
{
    retired_.push_back(std::make_shared<std::tuple<std::decay_t<Values>...>>(std::forward<Values>(values)...));
}

void CleanerViewModel::releaseRetired()
{
    if (retired_.empty())
        return;
    // One hand-over for everything a step let go; the memory it held goes back to the system,
    // or the process would stay as large as its largest list.
    workers_.start([held = std::move(retired_)]() mutable {
        held.clear();
        Platform::returnFreedMemoryToSystem();
    });
    retired_.clear();
}

const CleanupCandidate* CleanerViewModel::candidate(const std::string& id) const
{
    const auto found = candidateIndexByID_.find(id);
    return found == candidateIndexByID_.end() ? nullptr : &report_->candidates[found->second];
}

void CleanerViewModel::refreshSelectionSummary()
{
    std::vector<const CleanupCandidate*> selected;
    selected.reserve(selectedIDs_.size());
    selectedAt_.assign(report_->candidates.size(), 0);
    for (const auto& id : selectedIDs_) {
        if (const auto found = candidateIndexByID_.find(id); found != candidateIndexByID_.end()) {
            selected.push_back(&report_->candidates[found->second]);
            selectedAt_[found->second] = 1;
        }
    }
    publishSelectionSummary(CandidateSelectionSummary::of(selected));
}

void CleanerViewModel::publishSelectionSummary(CandidateSelectionSummary summary)
{
    publish(selectedCount_, summary.count, &CleanerViewModel::selectedCountChanged);
    publish(selectedBytes_, summary.bytes, &CleanerViewModel::selectedBytesChanged);
    publish(selectionContainsNonSafe_, summary.containsNonSafe, &CleanerViewModel::selectionContainsNonSafeChanged);
    publish(selectionPreview_, std::move(summary.preview), &CleanerViewModel::selectionPreviewChanged);
}

void CleanerViewModel::resetCandidateListFilters()
{
    publish(candidateSearchText_, std::string(), &CleanerViewModel::candidateSearchTextChanged);
    publish(candidateCategoryFilter_, std::optional<CleanupCategory>(), &CleanerViewModel::candidateCategoryFilterChanged);
    publish(candidateSafetyFilter_, std::optional<CleanupSafety>(), &CleanerViewModel::candidateSafetyFilterChanged);
}

void CleanerViewModel::reconcileCandidateListFilters()
{
    const auto& candidates = report_->candidates;
    if (candidateCategoryFilter_ &&
        std::none_of(candidates.begin(), candidates.end(),
                     [&](const CleanupCandidate& c) { return c.category == *candidateCategoryFilter_; }))
        publish(candidateCategoryFilter_, std::optional<CleanupCategory>(),
                &CleanerViewModel::candidateCategoryFilterChanged);
    if (candidateSafetyFilter_ &&
        std::none_of(candidates.begin(), candidates.end(),
                     [&](const CleanupCandidate& c) { return c.safety == *candidateSafetyFilter_; }))
        publish(candidateSafetyFilter_, std::optional<CleanupSafety>(), &CleanerViewModel::candidateSafetyFilterChanged);
}

// MARK: - Candidate list and selection

const CandidateSearchIndex& CleanerViewModel::searchIndex(const CandidateListTextProvider& provider,
                                                          AppLanguage language)
{
    const auto key = std::pair(reportRevision_, language);
    if (searchIndexKey_ != key) {
        searchIndex_ = CandidateSearchIndex::make(report_->candidates, provider);
        searchIndexKey_ = key;
        searchNarrowing_.reset();
    }
    return searchIndex_;
}

std::vector<CandidateIndexSection> CleanerViewModel::visibleCandidateIndexSections(const RedozuCopy& copy)
{
    const auto provider = candidateListTextProvider(copy);
    // Without a word to look for every candidate matches: the folded texts are made when a search
    // first needs them, not while a new list is being shown.
    if (SearchFolding::foldedWords(candidateSearchText_).empty()) {
        std::vector<std::size_t> every(report_->candidates.size());
        std::iota(every.begin(), every.end(), std::size_t{0});
        return CandidateListProjection::indexSections(report_->candidates, every, candidateCategoryFilter_,
                                                      candidateSafetyFilter_, candidateGroupingMode_, provider);
    }
    const auto& matches = searchNarrowing_.matches(searchIndex(provider, copy.language), candidateSearchText_);
    return CandidateListProjection::indexSections(report_->candidates, matches, candidateCategoryFilter_,
                                                  candidateSafetyFilter_, candidateGroupingMode_, provider);
}

std::vector<CandidateListSection> CleanerViewModel::visibleCandidateSections(const RedozuCopy& copy)
{
    return CandidateListProjection::materialized(report_->candidates, visibleCandidateIndexSections(copy));
}

std::unordered_set<std::string> CleanerViewModel::visibleCandidateIDs(const RedozuCopy& copy)
{
    std::unordered_set<std::string> ids;
    for (const auto& section : visibleCandidateIndexSections(copy))
        for (const std::size_t position : section.positions)
            ids.insert(report_->candidates[position].id);
    return ids;
}

namespace {

// The cases of `Enum` that occur among the candidates, in declaration order; one pass over the
// candidates, since the filter menus ask at every keystroke.
template <typename Enum, typename ValueOf>
std::vector<Enum> presentCases(const std::vector<CleanupCandidate>& candidates, ValueOf valueOf)
{
    constexpr auto cases = allCases<Enum>();
    std::array<bool, cases.size()> present{};
    std::size_t found = 0;
    for (const auto& candidate : candidates) {
        auto& seen = present[static_cast<std::size_t>(valueOf(candidate))];
        if (!seen) {
            seen = true;
            if (++found == cases.size())
                break;
        }
    }
    std::vector<Enum> result;
    for (const auto value : cases) {
        if (present[static_cast<std::size_t>(value)])
            result.push_back(value);
    }
    return result;
}

}  // namespace

CleanerViewModel::AvailableFilters CleanerViewModel::AvailableFilters::of(const std::vector<CleanupCandidate>& candidates)
{
    // Declaration order is sort-priority order for the safety levels.
    return {presentCases<CleanupCategory>(candidates, [](const CleanupCandidate& c) { return c.category; }),
            presentCases<CleanupSafety>(candidates, [](const CleanupCandidate& c) { return c.safety; })};
}

std::vector<CleanupCategory> CleanerViewModel::candidateListAvailableCategories() const
{
    if (!availableFilters_)
        availableFilters_ = AvailableFilters::of(report_->candidates);
    return availableFilters_->categories;
}

std::vector<CleanupSafety> CleanerViewModel::candidateListAvailableSafetyLevels() const
{
    if (!availableFilters_)
        availableFilters_ = AvailableFilters::of(report_->candidates);
    return availableFilters_->safetyLevels;
}

bool CleanerViewModel::isSelected(const CleanupCandidate& member) const
{
    return selectedIDs_.contains(member.id);
}

void CleanerViewModel::setSelected(const CleanupCandidate& member, bool selected)
{
    if (!candidate(member.id) || selectedIDs_.contains(member.id) == selected)
        return;
    Publication publication(*this);
    if (selected)
        selectedIDs_.insert(member.id);
    else
        selectedIDs_.erase(member.id);
    publishAlways(&CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

void CleanerViewModel::setVisibleCandidatesSelected(bool selected, const RedozuCopy& copy)
{
    const auto visible = visibleCandidateIDs(copy);
    if (visible.empty())
        return;
    Publication publication(*this);
    auto ids = selectedIDs_;
    for (const auto& id : visible) {
        if (selected)
            ids.insert(id);
        else
            ids.erase(id);
    }
    publish(selectedIDs_, std::move(ids), &CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

void CleanerViewModel::selectAllCandidates()
{
    Publication publication(*this);
    std::unordered_set<std::string> ids;
    for (const auto& member : report_->candidates)
        ids.insert(member.id);
    publish(selectedIDs_, std::move(ids), &CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

void CleanerViewModel::clearSelection()
{
    Publication publication(*this);
    publish(selectedIDs_, std::unordered_set<std::string>(), &CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

std::vector<CleanupCandidate> CleanerViewModel::selectedCandidates() const
{
    std::vector<CleanupCandidate> result;
    result.reserve(selectedIDs_.size());
    for (const auto& id : selectedIDs_) {
        if (const auto* found = candidate(id))
            result.push_back(*found);
    }
    return result;
}

bool CleanerViewModel::areAllCandidatesSelected() const
{
    return !report_->candidates.empty() && selectedCount_ == static_cast<std::int64_t>(report_->candidates.size());
}

CleanerViewModel::SelectionSnapshot CleanerViewModel::selectionSnapshot(
    const std::optional<std::unordered_set<std::string>>& visibleCandidateIDs) const
{
    return {selectedIDs_, selectedCount_, selectedBytes_, selectionContainsNonSafe_,
            hiddenSelectedCandidateCount(visibleCandidateIDs)};
}

std::int64_t CleanerViewModel::hiddenSelectedCandidateCount(
    const std::optional<std::unordered_set<std::string>>& visibleCandidateIDs) const
{
    if (!visibleCandidateIDs)
        return 0;
    return std::count_if(selectedIDs_.begin(), selectedIDs_.end(),
                         [&](const std::string& id) { return !visibleCandidateIDs->contains(id); });
}

CleanupSelectionPreview CleanerViewModel::cleanupPreview(const std::optional<SelectionSnapshot>& snapshot) const
{
    const auto& ids = snapshot ? snapshot->ids : selectedIDs_;
    std::vector<CleanupCandidate> candidates;
    for (const auto& id : ids) {
        if (const auto* found = candidate(id))
            candidates.push_back(*found);
    }
    return CleanupSelectionPreview::make(candidates);
}

// MARK: - Scan road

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

void CleanerViewModel::requestCancellationOfCurrentTask()
{
    if (!currentOperation_)
        return;
    currentOperation_->stop.request_stop();
    if (currentOperation_->coalescer)
        currentOperation_->coalescer->finish(false);
    if (currentOperation_->progress)
        currentOperation_->progress->detach();
}

void CleanerViewModel::cancelInFlightTasks()
{
    requestCancellationOfCurrentTask();
    currentOperation_.reset();
}

void CleanerViewModel::cancelCurrentOperation()
{
    if (phase_ != Phase::scanning) {
        // A clean or restore stops between items and completes as cancelled.
        if (currentOperation_)
            currentOperation_->stop.request_stop();
        return;
    }
    Publication publication(*this);
    cancelInFlightTasks();
    publish(phase_, report_->candidates.empty() ? Phase::idle : Phase::ready, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
}

void CleanerViewModel::clearScanResults()
{
    Publication publication(*this);
    cancelInFlightTasks();
    ++operationGeneration_;
    apply(ScanReport::empty(), false);
    publish(phase_, Phase::idle, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    publish(lastCleanResult_, std::optional<CleanResult>(), &CleanerViewModel::lastCleanResultChanged);
    publish(lastRestoreResult_, std::optional<RestoreResult>(), &CleanerViewModel::lastRestoreResultChanged);
    publishIgnoredCandidateIDs({});
    activeLocations_.clear();
    cleanupEligibilityPolicy_ = CleanupEligibilityPolicy();
    activeAccess_ = nullptr;
}

// MARK: - Clean

std::int64_t CleanerViewModel::startOperation(Phase phase)
{
    requestCancellationOfCurrentTask();
    const std::int64_t generation = ++operationGeneration_;
    publish(phase_, phase, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    return generation;
}

void CleanerViewModel::cleanSelected(CleaningMode mode, const std::optional<SelectionSnapshot>& snapshot,
                                     std::optional<std::string> failureMessage,
                                     std::optional<std::string> cancellationMessage)
{
    if (isBusy())
        return;
    const auto& ids = snapshot ? snapshot->ids : selectedIDs_;
    auto request = std::make_shared<CleanRequest>();
    // Report order: the order the user saw, whatever the order of the id set.
    for (const auto& member : report_->candidates) {
        if (ids.contains(member.id))
            request->candidates.push_back(member);
    }
    if (request->candidates.empty())
        return;
    Publication publication(*this);
    request->mode = mode;
    request->locations = activeLocations_;
    request->policy = cleanupEligibilityPolicy_;
    request->openAccess = activeAccess_;
    request->clean = services_.clean;
    request->beginJournal = auditStore_->journalOpener();
    request->failureMessage = std::move(failureMessage);
    request->cancellationMessage = std::move(cancellationMessage);
    const std::int64_t generation = startOperation(Phase::cleaning);
    publish(lastRestoreResult_, std::optional<RestoreResult>(), &CleanerViewModel::lastRestoreResultChanged);
    currentOperation_ = CurrentOperation{request->stop, nullptr, nullptr};
    // The work begins in a later turn, so that a cancellation in this turn stops it before it began.
    QMetaObject::invokeMethod(
        this, [this, generation, request] { beginClean(generation, request); }, Qt::QueuedConnection);
}

void CleanerViewModel::beginClean(std::int64_t generation, std::shared_ptr<const CleanRequest> request)
{
    if (request->stop.stop_requested()) {
        // Nothing was moved; a superseded clean leaves nothing to record.
        if (generation == operationGeneration_)
            finishClean(generation, *request, CleanResult{{}, {}, true}, true, false);
        return;
    }
    const auto stop = request->stop.get_token();
    deliverOnReceiver<CleanResult>(QtConcurrent::run(&workers_, [request, stop] { return runClean(*request, stop); }),
                                   this, [this, generation, request](CleanResult result) {
                                       const bool cancelled = result.wasCancelled || request->stop.stop_requested();
                                       finishClean(generation, *request, std::move(result), cancelled);
                                   });
}

CleanResult CleanerViewModel::runClean(const CleanRequest& request, std::stop_token stop)
{
    auto access = request.openAccess ? request.openAccess() : OperationAccess{};
    const CleanupAccessBlocking blocking(access.skippedItems);
    std::vector<CleanupCandidate> eligible;
    std::vector<FailedCleanItem> accessFailures;
    for (const auto& member : request.candidates) {
        if (auto reason = blocking.reasonBlocking(member))
            accessFailures.push_back(FailedCleanItem{member, Platform::FailureReason::givenText(std::move(*reason)),
                                                     std::nullopt, std::nullopt, std::nullopt});
        else
            eligible.push_back(member);
    }
    auto result = request.record->beginAndClean(
        request.beginJournal,
        CleanJournal::beginningFor(request.candidates, request.mode, CleanupAuditSource::cleanupDashboard,
                                   Platform::Date::now()),
        eligible, [&](CleanJournal* journal) {
            return request.clean(eligible, request.locations, request.mode, request.policy, stop, journal);
        });
    result.failedItems.insert(result.failedItems.begin(), accessFailures.begin(), accessFailures.end());
    if (access.stop)
        access.stop();
    return result;
}

void CleanerViewModel::finishClean(std::int64_t generation, const CleanRequest& request, CleanResult result,
                                   bool cancelled, bool beganWork)
{
    Publication publication(*this);
    result.wasCancelled = cancelled;
    // What was moved stays recorded even when a newer operation took the screen over: the items
    // are in the Trash and must stay restorable from the history.
    auto entry = CleanupAuditEntry::clean(result, request.mode, request.candidates,
                                          CleanupAuditSource::cleanupDashboard, services_.now());
    // The entry takes the id its record began with, so that a record left behind by a kill after
    // the entry was written is known as finished.
    const auto journal = request.record->journal;
    if (journal)
        entry.id = journal->entryID();
    if (!request.record->isLeftForRecovery)
        recordAuditEntry(entry, journal, request.record->refusal);
    if (generation != operationGeneration_)
        return;
    std::unordered_set<std::string> cleanedIDs;
    for (const auto& item : result.cleanedItems)
        cleanedIDs.insert(item.candidate.id);
    const bool failed = !result.failedItems.empty();
    publish(lastCleanResult_, std::optional<CleanResult>(std::move(result)), &CleanerViewModel::lastCleanResultChanged);
    if (!cleanedIDs.empty()) {
        std::vector<CleanupCandidate> remaining;
        for (const auto& member : report_->candidates) {
            if (!cleanedIDs.contains(member.id))
                remaining.push_back(member);
        }
        apply(report_->remaking(std::move(remaining), report_->skippedItems), false);
    }
    // A refused clean says why in the notice too, not only beside each item.
    const auto& refusal = request.record->refusal;
    if (refusal)
        noticeRefusal_ = refusal;
    const auto failureMessage = refusal ? std::optional(refusal->storedText()) : request.failureMessage;
    endOperation({cancelled, beganWork, failed}, request.cancellationMessage, cleanCancelledFallback, failureMessage,
                 cleanFailureFallback);
}

void CleanerViewModel::endOperation(OperationEnding ending, const std::optional<std::string>& cancellationMessage,
                                    const char* cancellationFallback, const std::optional<std::string>& failureMessage,
                                    const char* failureFallback)
{
    // Only an operation stopped before it began can leave an empty report idle.
    const Phase cancelledPhase = ending.beganWork || !report_->candidates.empty() ? Phase::ready : Phase::idle;
    publish(phase_, ending.cancelled ? cancelledPhase : Phase::finished, &CleanerViewModel::phaseChanged);
    currentOperation_.reset();
    if (ending.cancelled)
        publish(errorMessage_, std::optional(textOrFallback(cancellationMessage, cancellationFallback)),
                &CleanerViewModel::errorMessageChanged);
    else if (ending.failed)
        publish(errorMessage_, std::optional(textOrFallback(failureMessage, failureFallback)),
                &CleanerViewModel::errorMessageChanged);
}

// MARK: - Undo of the last Trash move

void CleanerViewModel::undoLastTrashClean(const std::unordered_set<std::string>& candidateIDs,
                                          std::optional<std::string> failureMessage,
                                          std::optional<std::string> cancellationMessage)
{
    if (candidateIDs.empty() || isBusy())
        return;
    auto request = std::make_shared<RestoreRequest>();
    const auto chosen = [&](const CleanedItem& item) {
        return item.hasRecordedRestoreIdentity() && candidateIDs.contains(item.candidate.id);
    };
    // What the Restore Center shows: this session's clean when it moved something, else the
    // newest logged clean, which may be put back only when the program never finished it.
    const auto shown = CleanupScreenDecisions::cleanupHistoryRestoreCenterSnapshot(lastCleanResult_, auditEntries_);
    if (!shown.auditSource) {
        if (!lastCleanResult_)
            return;
        std::copy_if(lastCleanResult_->cleanedItems.begin(), lastCleanResult_->cleanedItems.end(),
                     std::back_inserter(request->items), chosen);
        request->locations = activeLocations_;
        request->policy = cleanupEligibilityPolicy_;
        request->cleanResult = *lastCleanResult_;
    } else if (shown.allowsRestoreAttempts) {
        std::copy_if(shown.restoreAuthorizedItems.begin(), shown.restoreAuthorizedItems.end(),
                     std::back_inserter(request->items), chosen);
        request->historySource = shown.auditSource;
        request->historyLocations = historyRestoreLocations();
    }
    if (request->items.empty())
        return;
    Publication publication(*this);
    request->restore = services_.restore;
    request->failureMessage = std::move(failureMessage);
    request->cancellationMessage = std::move(cancellationMessage);
    const std::int64_t generation = startOperation(Phase::restoring);
    currentOperation_ = CurrentOperation{request->stop, nullptr, nullptr};
    QMetaObject::invokeMethod(
        this, [this, generation, request] { beginRestore(generation, request); }, Qt::QueuedConnection);
}

void CleanerViewModel::beginRestore(std::int64_t generation, std::shared_ptr<const RestoreRequest> request)
{
    if (request->stop.stop_requested()) {
        if (generation == operationGeneration_)
            finishRestore(generation, *request, RestoreResult{{}, {}, true}, false);
        return;
    }
    const auto stop = request->stop.get_token();
    auto work = [request, stop, makePolicy = services_.makePolicy] {
        if (!request->historyLocations)
            return request->restore(request->items, request->locations, request->policy, stop);
        const auto locations = request->historyLocations();
        return request->restore(request->items, locations, makePolicy(locations), stop);
    };
    deliverOnReceiver<RestoreResult>(QtConcurrent::run(&workers_, std::move(work)), this,
                                     [this, generation, request](RestoreResult result) {
                                         finishRestore(generation, *request, std::move(result));
                                     });
}

void CleanerViewModel::finishRestore(std::int64_t generation, const RestoreRequest& request, RestoreResult result,
                                     bool beganWork)
{
    Publication publication(*this);
    recordAuditEntry(CleanupAuditEntry::restore(result, request.items,
                                                request.historySource.value_or(CleanupAuditSource::cleanupDashboard),
                                                services_.now()));
    if (generation != operationGeneration_)
        return;
    if (request.historySource) {
        // The report and this session's clean are not where these items came from.
        const bool cancelled = result.wasCancelled;
        const bool failed = !result.failedItems.empty();
        publish(lastRestoreResult_, std::optional<RestoreResult>(std::move(result)),
                &CleanerViewModel::lastRestoreResultChanged);
        endOperation({cancelled, beganWork, failed}, request.cancellationMessage, restoreCancelledFallback,
                     request.failureMessage, restoreFailureFallback);
        return;
    }
    std::unordered_set<std::string> restoredIDs;
    std::vector<CleanupCandidate> candidates = report_->candidates;
    for (const auto& item : result.restoredItems) {
        const auto& restored = item.cleanedItem.candidate;
        restoredIDs.insert(restored.id);
        if (!candidateIndexByID_.contains(restored.id) &&
            std::none_of(candidates.begin(), candidates.end(),
                         [&](const CleanupCandidate& c) { return c.id == restored.id; }))
            candidates.push_back(restored);
    }
    const bool cancelled = result.wasCancelled;
    const bool failed = !result.failedItems.empty();
    publish(lastRestoreResult_, std::optional<RestoreResult>(std::move(result)),
            &CleanerViewModel::lastRestoreResultChanged);
    if (!restoredIDs.empty())
        apply(report_->remaking(std::move(candidates), report_->skippedItems), false);
    CleanResult remaining{{}, request.cleanResult.failedItems, request.cleanResult.wasCancelled};
    for (const auto& item : request.cleanResult.cleanedItems) {
        if (!restoredIDs.contains(item.candidate.id))
            remaining.cleanedItems.push_back(item);
    }
    publish(lastCleanResult_, remaining.cleanedItems.empty() ? std::nullopt : std::optional(std::move(remaining)),
            &CleanerViewModel::lastCleanResultChanged);
    endOperation({cancelled, beganWork, failed}, request.cancellationMessage, restoreCancelledFallback,
                 request.failureMessage, restoreFailureFallback);
}

std::function<std::vector<ScanLocation>()> CleanerViewModel::historyRestoreLocations() const
{
    // The places a scan of this program may clean, whichever mode found the items, and those of
    // the latest scan (custom folders among them).
    return [profileLocations = services_.profileLocations, home = services_.realHomeDirectory,
            scanned = activeLocations_] {
        std::vector<ScanLocation> locations = scanned;
        for (const auto mode : directDistributionModes) {
            auto more = profileLocations(mode, home, true, {});
            locations.insert(locations.end(), more.begin(), more.end());
        }
        return locations;
    };
}

bool CleanerViewModel::canUndoLastTrashClean() const
{
    if (isBusy() || !lastCleanResult_)
        return false;
    const auto& items = lastCleanResult_->cleanedItems;
    return std::any_of(items.begin(), items.end(),
                       [](const CleanedItem& item) { return item.hasRecordedRestoreIdentity(); });
}

CleanupRestoreCenterSnapshot CleanerViewModel::restoreCenterSnapshot() const
{
    if (lastCleanResult_)
        return CleanupRestoreCenterSnapshot::make(lastCleanResult_);
    if (auto entry = latestTrashMoveAuditEntry())
        return CleanupRestoreCenterSnapshot::make(*entry);
    return CleanupRestoreCenterSnapshot::make(std::optional<CleanResult>());
}

std::optional<CleanupAuditEntry> CleanerViewModel::latestTrashMoveAuditEntry() const
{
    std::optional<Platform::Date> latestRestore;
    for (const auto& entry : auditEntries_) {
        if (entry.operation == CleanupAuditOperation::restore && entry.source == CleanupAuditSource::cleanupDashboard) {
            latestRestore = entry.occurredAt;
            break;
        }
    }
    for (const auto& entry : auditEntries_) {
        const bool movedToTrash = std::any_of(entry.cleanedItems.begin(), entry.cleanedItems.end(),
                                              [](const CleanedItem& item) { return item.isTrashMoved(); });
        if (entry.operation == CleanupAuditOperation::clean && entry.source == CleanupAuditSource::cleanupDashboard &&
            movedToTrash && (!latestRestore || entry.occurredAt > *latestRestore))
            return entry;
    }
    return std::nullopt;
}

// MARK: - Audit list

void CleanerViewModel::recordAuditEntry(const CleanupAuditEntry& entry, std::shared_ptr<CleanJournal> journal,
                                        std::optional<Platform::FailureReason> refusal)
{
    auto stored = entry.storageSafeForAuditPersistence();
    auto entries = auditEntries_;
    entries.insert(entries.begin(), stored);
    publish(auditEntries_, AuditEntryRetention::limited(entries), &CleanerViewModel::auditEntriesChanged);
    ++appendsInFlight_;
    publish(isRecordingHistory_, true, &CleanerViewModel::historyRecordingChanged);
    auditStore_->append(stored, AuditEntryRetention::standardLimit, this,
                        [this, stored, refusal](AsyncCleanupAuditStore::AppendResult answer) {
                            Publication publication(*this);
                            --appendsInFlight_;
                            publish(isRecordingHistory_, appendsInFlight_ > 0,
                                    &CleanerViewModel::historyRecordingChanged);
                            publish(auditEntries_,
                                    AuditEntryRetention::reconciledAfterAppend(answer.entries, auditEntries_, stored),
                                    &CleanerViewModel::auditEntriesChanged);
                            publish(isAuditLogLoaded_, true, &CleanerViewModel::isAuditLogLoadedChanged);
                            // A record that did not reach the disk must not pass for saved.
                            if (!answer.isPersisted)
                                publish(errorMessage_,
                                        std::optional<std::string>(historyNotSavedNotice(errorMessage_, refusal)),
                                        &CleanerViewModel::errorMessageChanged);
                        },
                        std::move(journal));
}

void CleanerViewModel::loadAuditEntries()
{
    auditStore_->loadEntries(AuditEntryRetention::standardLimit, this,
                             [this](AsyncCleanupAuditStore::Entries loaded) {
                                 Publication publication(*this);
                                 // On an equal id the loaded entry wins; entries recorded meanwhile stay.
                                 loaded.insert(loaded.end(), auditEntries_.begin(), auditEntries_.end());
                                 publish(auditEntries_, AuditEntryRetention::limited(loaded),
                                         &CleanerViewModel::auditEntriesChanged);
                                 // The flag's signal announces it too.
                                 if (auto faults = auditStore_->historyFaults(); faults != historyFaults_) {
                                     historyFaults_ = std::move(faults);
                                     publishAlways(&CleanerViewModel::isAuditLogLoadedChanged);
                                 }
                                 publish(isAuditLogLoaded_, true, &CleanerViewModel::isAuditLogLoadedChanged);
                             });
}

// MARK: - Snoozing

void CleanerViewModel::bindIgnoreStoreErrors()
{
    connect(&ignoreStore_, &CleanupIgnoreStore::lastErrorMessageChanged, this, [this] {
        Publication publication(*this);
        applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    });
}

void CleanerViewModel::applyIgnoreStoreError(const std::optional<std::string>& text)
{
    if (text) {
        propagatedIgnoreStoreErrorMessage_ = text;
        publish(errorMessage_, text, &CleanerViewModel::errorMessageChanged);
        return;
    }
    // Only the store's own text is taken back; a message of another operation stays.
    if (errorMessage_ == propagatedIgnoreStoreErrorMessage_)
        publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    propagatedIgnoreStoreErrorMessage_.reset();
}

void CleanerViewModel::publishIgnoredCandidateIDs(std::unordered_set<std::string> ids)
{
    const auto count = static_cast<std::int64_t>(ids.size());
    ignoredCandidateIDsInCurrentReport_ = std::move(ids);
    publish(ignoredCandidateCount_, count, &CleanerViewModel::ignoredCandidateCountChanged);
}

void CleanerViewModel::snoozeCandidate(const CleanupCandidate& candidateToSnooze, CleanupIgnoreDuration duration)
{
    if (!candidate(candidateToSnooze.id))
        return;
    // A copy: the caller's reference may point into the report this replaces.
    const CleanupCandidate member = candidateToSnooze;
    Publication publication(*this);
    const bool changed = ignoreStore_.ignore(member, duration, services_.now());
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    publish(ignoredItems_, ignoreStore_.activeItems(services_.now()), &CleanerViewModel::ignoredItemsChanged);
    if (!changed && !ignoreStore_.activeIgnoredIDs(services_.now()).contains(member.id))
        return;
    auto hidden = ignoredCandidateIDsInCurrentReport_;
    hidden.insert(member.id);
    publishIgnoredCandidateIDs(std::move(hidden));
    std::vector<CleanupCandidate> remaining;
    for (const auto& other : report_->candidates) {
        if (other.id != member.id)
            remaining.push_back(other);
    }
    apply(report_->remaking(std::move(remaining), report_->skippedItems), false);
}

void CleanerViewModel::ignoreCandidate(const CleanupCandidate& member)
{
    snoozeCandidate(member, CleanupIgnoreStore::defaultDuration(member));
}

std::vector<CleanupIgnoreDuration> CleanerViewModel::availableIgnoreDurations(const CleanupCandidate& member) const
{
    return CleanupIgnoreStore::availableDurations(member);
}

bool CleanerViewModel::removeIgnoredItem(const std::string& idToRemove)
{
    // A copy: the caller's reference may point into the list this replaces.
    const std::string id = idToRemove;
    Publication publication(*this);
    const bool removed = ignoreStore_.remove(id);
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    if (removed) {
        publish(ignoredItems_, ignoreStore_.activeItems(services_.now()), &CleanerViewModel::ignoredItemsChanged);
        auto hidden = ignoredCandidateIDsInCurrentReport_;
        hidden.erase(id);
        publishIgnoredCandidateIDs(std::move(hidden));
    }
    return removed;
}

void CleanerViewModel::clearIgnoredItems()
{
    Publication publication(*this);
    ignoreStore_.removeAll();
    applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    const auto now = services_.now();
    publish(ignoredItems_, ignoreStore_.activeItems(now), &CleanerViewModel::ignoredItemsChanged);
    // The scanned candidates that are still snoozed stay hidden and counted; the current report
    // holds none of them, so they are looked for among the hidden ones.
    const auto active = ignoreStore_.activeIgnoredIDs(now);
    std::unordered_set<std::string> stillHidden;
    for (const auto& id : ignoredCandidateIDsInCurrentReport_) {
        if (active.contains(id))
            stillHidden.insert(id);
    }
    publishIgnoredCandidateIDs(std::move(stillHidden));
}

}  // namespace ZireviDU
