// The view model's state and lifecycle: construction and teardown, the installation of a report
// and what is derived from it, cancellation and clearing, and the snooze store's error text.
#include "ZireviDU/State/Cleanup/CleanerViewModelPublication.h"

#include "CleanerCore/Model/ScanReport.h"
#include "Platform/System/FreedMemory.h"
#include "ZireviDU/Core/Cleanup/PreparedCandidateReport.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Cleanup/CleanupIgnoreStore.h"

#include <algorithm>

namespace ZireviDU {

using namespace CleanerCore;

// The report starts as an empty one, so report_ can be dereferenced from the first moment.
CleanerViewModel::CleanerViewModel(std::shared_ptr<AsyncCleanupAuditStore> auditStore, CleanupIgnoreStore& ignoreStore,
                                   CleanupOperationServices services, QObject* parent)
    : QObject(parent),
      report_(std::make_shared<const ScanReport>(ScanReport::empty())),
      auditStore_(std::move(auditStore)),
      ignoreStore_(ignoreStore),
      services_(std::move(services))
{
    // The first values are set directly instead of published, as nobody can be connected to the
    // signals during construction.
    ignoredItems_ = ignoreStore_.activeItems(services_.now());
    errorMessage_ = ignoreStore_.lastErrorMessage();
    // Remembered as the store's own text, so that applyIgnoreStoreError can take it back once the
    // store reports no error.
    propagatedIgnoreStoreErrorMessage_ = ignoreStore_.lastErrorMessage();
    bindIgnoreStoreErrors();
    loadAuditEntries();
}

CleanerViewModel::~CleanerViewModel()
{
    // The stop is requested before the wait below, so that running work can end early instead of
    // holding the main thread until it has finished everything.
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

// Takes no field and no value, for a change the caller has already made itself, as install does
// with the report. The signal is only queued here, not emitted.
void CleanerViewModel::publishAlways(Signal signal)
{
    pendingSignals_.push_back(signal);
}

void CleanerViewModel::apply(ScanReport report, bool resetsCandidateListFilters)
{
    // Both are derived while the candidates are still in `report`; the call to install moves them
    // away.
    auto indexByID = PreparedCandidateReport::indexOf(report.candidates);
    auto categorySummaries = CleanupCategorySummary::summaries(report.candidates);
    install(std::move(report), std::move(indexByID), std::move(categorySummaries), resetsCandidateListFilters);
    std::unordered_set<std::string> kept;
    // The selection survives by id: with a, b and c selected and a new report of b, c and d, b and
    // c stay selected.
    for (const auto& id : selectedIDs_) {
        if (candidateIndexByID_.contains(id))
            kept.insert(id);
    }
    publish(selectedIDs_, std::move(kept), &CleanerViewModel::selectedIDsChanged);
    // Needed even when the same ids stay selected, because their positions and sizes may differ in
    // the new report.
    refreshSelectionSummary();
}

// Leaves the selection alone, so selectedIDs_ and selectedAt_ still describe the previous report
// afterwards. The caller has to bring them in line, as apply does.
void CleanerViewModel::install(ScanReport report, std::unordered_map<std::string, std::size_t> indexByID,
                               std::vector<CleanupCategorySummary> categorySummaries, bool resetsCandidateListFilters,
                               std::optional<PreparedWithList> preparedWithList)
{
    // What the previous report held is let go on a worker: freeing a hundred thousand candidates
    // is no work for the window's thread.
    searchIndexKey_.reset();
    searchNarrowing_.reset();
    // These members are handed over as rvalues, so none of them may be read until it has its new
    // value below.
    releaseOnWorker(std::move(report_), std::move(candidateIndexByID_), std::move(searchIndex_),
                    std::move(candidateListMeasures_));
    report_ = std::make_shared<const ScanReport>(std::move(report));
    candidateIndexByID_ = std::move(indexByID);
    searchIndex_ = {};
    candidateListMeasures_ = nullptr;
    availableFilters_.reset();
    // Raised before the key below is made, so a prepared index is filed under the new report:
    // going from revision 4 to 5, it is stored under 5 with its language.
    ++reportRevision_;
    if (preparedWithList) {
        searchIndex_ = std::move(preparedWithList->searchIndex.index);
        searchIndexKey_ = std::pair(reportRevision_, preparedWithList->searchIndex.language);
        candidateListMeasures_ = std::move(preparedWithList->measures);
        availableFilters_ = std::move(preparedWithList->filters);
    }
    publishAlways(&CleanerViewModel::reportChanged);
    publish(categorySummaries_, std::move(categorySummaries), &CleanerViewModel::categorySummariesChanged);
    // An empty report resets the filters whatever the caller asked, since no candidate is left
    // that they could match.
    if (resetsCandidateListFilters || report_->candidates.empty())
        resetCandidateListFilters();
    else
        reconcileCandidateListFilters();
}

void CleanerViewModel::release(std::vector<std::shared_ptr<void>> retired)
{
    if (retired.empty())
        return;
    // One hand-over for everything a step let go; the memory it held goes back to the system,
    // or the process would stay as large as its largest list.
    workers_.start([held = std::move(retired)]() mutable {
        // The list is cleared first, because only memory already freed can be given back to the
        // system.
        held.clear();
        Platform::returnFreedMemoryToSystem();
    });
}

// Returns null for an id the installed report does not hold. The pointer leads into that report,
// so it must not be kept beyond it.
const CleanupCandidate* CleanerViewModel::candidate(const std::string& id) const
{
    const auto found = candidateIndexByID_.find(id);
    return found == candidateIndexByID_.end() ? nullptr : &report_->candidates[found->second];
}

void CleanerViewModel::refreshSelectionSummary()
{
    std::vector<const CleanupCandidate*> selected;
    selected.reserve(selectedIDs_.size());
    // Starts from zero for every candidate, which also drops the marks of an earlier report. With
    // candidates a, b, c and only c selected, the marks end as 0, 0, 1.
    selectedAt_.assign(report_->candidates.size(), 0);
    for (const auto& id : selectedIDs_) {
        // An id without a position is passed over, so it adds nothing to the count, the bytes or
        // the preview.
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

// Drops a filter that no candidate of the new report matches, as it would leave the list empty.
// Each filter is tested on its own, so the two together may still match nothing; the search text
// is not touched.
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

// Asks the work to stop but keeps currentOperation_ set; cancelInFlightTasks also forgets it.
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
        // The phase stays cleaning or restoring here, so the view model remains busy until the
        // operation itself completes.
        return;
    }
    // Holds the signals back until the phase and the progress are both set, so that no listener
    // sees one without the other.
    Publication publication(*this);
    cancelInFlightTasks();
    // A cancelled scan has not replaced the report, so the phase follows the previous one: ready
    // if it has candidates, idle if it is empty.
    publish(phase_, report_->candidates.empty() ? Phase::idle : Phase::ready, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
}

void CleanerViewModel::clearScanResults()
{
    Publication publication(*this);
    cancelInFlightTasks();
    // Cancelling alone does not advance the generation. Without this step, a clean or restore that
    // ends later would still count as the newest operation and its result could be applied to the
    // cleared state.
    ++operationGeneration_;
    // Applying an empty report also empties the selection and the summaries. The filters are reset
    // too, despite the false, because the report has no candidates.
    apply(ScanReport::empty(), false);
    publish(phase_, Phase::idle, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    publish(lastCleanResult_, std::optional<CleanResult>(), &CleanerViewModel::lastCleanResultChanged);
    publish(lastRestoreResult_, std::optional<RestoreResult>(), &CleanerViewModel::lastRestoreResultChanged);
    publishIgnoredCandidateIDs({});
    // The locations, the policy and the access belong to the scan whose report is now gone, so
    // they go with it.
    activeLocations_.clear();
    cleanupEligibilityPolicy_ = CleanupEligibilityPolicy();
    activeAccess_ = nullptr;
}

void CleanerViewModel::bindIgnoreStoreErrors()
{
    // Naming this object as the context makes Qt drop the connection when the view model is
    // destroyed, which matters because the store outlives it.
    connect(&ignoreStore_, &CleanupIgnoreStore::lastErrorMessageChanged, this, [this] {
        Publication publication(*this);
        applyIgnoreStoreError(ignoreStore_.lastErrorMessage());
    });
}

void CleanerViewModel::applyIgnoreStoreError(const std::optional<std::string>& text)
{
    if (text) {
        // Kept beside the published text, so that a later clearing can tell the store's message
        // from that of another operation.
        propagatedIgnoreStoreErrorMessage_ = text;
        publish(errorMessage_, text, &CleanerViewModel::errorMessageChanged);
        return;
    }
    // Only the store's own text is taken back; a message of another operation stays.
    if (errorMessage_ == propagatedIgnoreStoreErrorMessage_)
        publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    // Forgotten only after the comparison above has used it. If another operation has since
    // published its own message, that one stays and just the memory of the store's text goes.
    propagatedIgnoreStoreErrorMessage_.reset();
}

}  // namespace ZireviDU
