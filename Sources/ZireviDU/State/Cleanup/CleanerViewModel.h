#pragma once

// moc cannot parse every header the core uses; it needs none of them.
#ifndef Q_MOC_RUN
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupRestoreCenterSnapshot.h"
#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Model/CleanupSelectionPreview.h"
#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"
#include "ZireviDU/Core/Cleanup/CandidateListGroupingMode.h"
#include "ZireviDU/Core/Cleanup/CandidateListProjection.h"
#include "ZireviDU/Core/Cleanup/CleanNoticeCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupCategorySummary.h"
#include "ZireviDU/Core/Cleanup/CleanupIgnoreDuration.h"
#include "ZireviDU/Core/Cleanup/IgnoredCleanupItem.h"
#include "ZireviDU/Core/Cleanup/PreparedCandidateReport.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/State/Cleanup/CandidateListMeasures.h"
#include "ZireviDU/State/Cleanup/CleanupOperationServices.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Concurrency/NewestValueMailbox.h"
#endif

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

class AsyncCleanupAuditStore;
class CleanupIgnoreStore;

// The state behind the cleanup screens and the home overview: the phase of the running scan,
// clean or restore, the installed report (snoozed candidates removed), the selection and its
// summary, the candidate list's search, filters and grouping, throttled scan progress, the latest
// clean and restore results, the in-memory audit list, the mirror of the snooze list and the one
// error text.
//
// Main thread only. File work runs on the view model's own workers; results come back to the main
// thread and are applied only when no newer operation started meanwhile (the operation
// generation). Cancelling never advances the generation. Every published value below has one
// change signal, emitted after every field an operation touches has been set:
//
//   phase                    phaseChanged (isBusy follows the phase)
//   report                   reportChanged
//   selectedIDs              selectedIDsChanged
//   selectedCount            selectedCountChanged
//   selectedBytes            selectedBytesChanged
//   selectionContainsNonSafe selectionContainsNonSafeChanged
//   selectionPreview         selectionPreviewChanged
//   categorySummaries        categorySummariesChanged
//   candidateSearchText      candidateSearchTextChanged
//   candidateCategoryFilter  candidateCategoryFilterChanged
//   candidateSafetyFilter    candidateSafetyFilterChanged
//   candidateGroupingMode    candidateGroupingModeChanged
//   scanProgress             scanProgressChanged
//   lastCleanResult          lastCleanResultChanged
//   lastRestoreResult        lastRestoreResultChanged
//   auditEntries             auditEntriesChanged
//   isAuditLogLoaded         isAuditLogLoadedChanged
//   historyFaults            isAuditLogLoadedChanged (what the load found damaged and where it was kept)
//   isRecordingHistory       historyRecordingChanged
//   ignoredItems             ignoredItemsChanged
//   ignoredCandidateCount    ignoredCandidateCountChanged
//   errorMessage             errorMessageChanged
class CleanerViewModel final : public QObject {
    Q_OBJECT

public:
    enum class Phase { idle, scanning, ready, cleaning, restoring, finished };

    // The selection frozen when the user asks to move it to the Trash.
    struct SelectionSnapshot {
        std::unordered_set<std::string> ids;
        std::int64_t count = 0;
        std::int64_t bytes = 0;
        bool containsNonSafe = false;
        std::int64_t hiddenSelectedCount = 0;  // selected ids outside the visible set given

        friend bool operator==(const SelectionSnapshot&, const SelectionSnapshot&) = default;
    };

    // English texts used when a caller passes none.
    static constexpr const char* cleanCancelledFallback =
        "Cleaning was cancelled. Already cleaned items were removed from the list.";
    static constexpr const char* cleanFailureFallback = "Some items could not be cleaned. Review the result details.";
    static constexpr const char* restoreCancelledFallback = "Restore was cancelled.";
    static constexpr const char* restoreFailureFallback = "Some items could not be restored.";
    static constexpr std::string_view auditSaveFailedMessage = CleanNoticeCopy::historyNotSaved.english;

    // `ignoreStore` must outlive the view model. Starts reading the audit file at once.
    CleanerViewModel(std::shared_ptr<AsyncCleanupAuditStore> auditStore, CleanupIgnoreStore& ignoreStore,
                     CleanupOperationServices services, QObject* parent = nullptr);
    // Cancels what runs and waits for the workers to stop; no result is applied afterwards.
    ~CleanerViewModel() override;

    // Published values.
    Phase phase() const { return phase_; }
    bool isBusy() const;
    const CleanerCore::ScanReport& report() const { return *report_; }
    // The same report, to keep: an installed report is never changed (a clean, a restore or a
    // snooze installs a new one), so an export takes it as it is instead of copying a hundred
    // thousand candidates on the window's thread.
    std::shared_ptr<const CleanerCore::ScanReport> sharedReport() const { return report_; }
    const std::unordered_set<std::string>& selectedIDs() const { return selectedIDs_; }
    // The same selection by position in `report().candidates` (1: selected), changed with it, so
    // that a list of a hundred thousand rows learns its check marks without a lookup per row.
    const std::vector<std::uint8_t>& selectedPositions() const { return selectedAt_; }
    std::int64_t selectedCount() const { return selectedCount_; }
    std::int64_t selectedBytes() const { return selectedBytes_; }
    bool selectionContainsNonSafe() const { return selectionContainsNonSafe_; }
    const CleanerCore::CleanupSelectionPreview& selectionPreview() const { return selectionPreview_; }
    const std::vector<CleanupCategorySummary>& categorySummaries() const { return categorySummaries_; }
    const std::string& candidateSearchText() const { return candidateSearchText_; }
    // Counts the reports installed; changes with every `reportChanged`.
    std::uint64_t reportRevision() const { return reportRevision_; }
    std::optional<CleanerCore::CleanupCategory> candidateCategoryFilter() const { return candidateCategoryFilter_; }
    std::optional<CleanerCore::CleanupSafety> candidateSafetyFilter() const { return candidateSafetyFilter_; }
    CandidateListGroupingMode candidateGroupingMode() const { return candidateGroupingMode_; }
    const CleanerCore::StorageScanProgress& scanProgress() const { return scanProgress_; }
    const std::optional<CleanerCore::CleanResult>& lastCleanResult() const { return lastCleanResult_; }
    const std::optional<CleanerCore::RestoreResult>& lastRestoreResult() const { return lastRestoreResult_; }
    const std::vector<CleanerCore::CleanupAuditEntry>& auditEntries() const { return auditEntries_; }
    bool isAuditLogLoaded() const { return isAuditLogLoaded_; }
    // What the load found damaged in the history and its clean records, and where it was kept, so
    // the Cleanup page can say so.
    const CleanupHistoryFaults& historyFaults() const { return historyFaults_; }
    // An entry of a clean or restore is on its way to the audit file (the quit waits for it).
    bool isRecordingHistory() const { return isRecordingHistory_; }
    const std::vector<IgnoredCleanupItem>& ignoredItems() const { return ignoredItems_; }
    std::int64_t ignoredCandidateCount() const { return ignoredCandidateCount_; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    // The reason of the last refused clean whose notice was published (CleanNoticeCopy::notice
    // words the notice from it while the notice is still that clean's); set before the notice.
    const std::optional<Platform::FailureReason>& noticeRefusal() const { return noticeRefusal_; }

    // The interface language the list's searches are made in (English until told): a scan
    // prepares the search texts of its list in it on its worker, so the first key typed costs no
    // more than the next. A search in another language makes them when it first needs them.
    void setCandidateListLanguage(AppLanguage language) { candidateListLanguage_ = language; }
    // What the list's screen measures of each new list, on the worker that prepares a scan's
    // list; the result stays with the installed report. None by default.
    void setCandidateListMeasurer(CandidateListMeasurer measurer) { candidateListMeasurer_ = std::move(measurer); }
    // What the measurer made of the installed report's candidates; null when none did (a list
    // installed another way than by a scan, or no measurer).
    const std::shared_ptr<const CandidateListMeasures>& candidateListMeasures() const { return candidateListMeasures_; }

    // The list's settings; writing only publishes the new value.
    void setCandidateSearchText(std::string text);
    void setCandidateCategoryFilter(std::optional<CleanerCore::CleanupCategory> category);
    void setCandidateSafetyFilter(std::optional<CleanerCore::CleanupSafety> safety);
    void setCandidateGroupingMode(CandidateListGroupingMode mode);

    // Scanning. Each starts a new scan, cancelling whatever runs; the report is applied when it
    // arrives, with snoozed candidates hidden, the defaults selected and the filters reset.
    // The dashboard's scan: the mode's locations under the grant's home (or `homeDirectory` without
    // a grant), followed by the custom folders, with the folders' and the grant's access held
    // while the scan runs and reopened for every clean of its report.
    void scanMac(CleanerCore::CleanupScanMode mode, const Platform::FileURL& homeDirectory,
                 std::vector<CustomScanFolder> customFolders,
                 std::optional<ResolvedHomeAccessBookmark> homeAccessBookmark, bool includesDirectDistribution);
    void scan(std::vector<CleanerCore::ScanLocation> locations);
    void scanMacDefaults();
    void scanAppSandbox();
    // The engine: `resolveLocations` runs on the scan's worker.
    void scan(std::function<ScanLocationResolution()> resolveLocations);

    // Cancels the running operation. A scan ends at once (the previous report stays); a clean or
    // restore stops between items and completes as cancelled.
    void cancelCurrentOperation();
    // Drops the report and everything derived from it; results of running work are not applied.
    void clearScanResults();

    // Candidate list and selection.
    std::vector<CandidateListSection> visibleCandidateSections(const RedozuCopy& copy);
    // The same sections as positions into `report().candidates`, valid while `reportRevision()`
    // stays the same.
    std::vector<CandidateIndexSection> visibleCandidateIndexSections(const RedozuCopy& copy);
    std::unordered_set<std::string> visibleCandidateIDs(const RedozuCopy& copy);
    std::vector<CleanerCore::CleanupCategory> candidateListAvailableCategories() const;
    std::vector<CleanerCore::CleanupSafety> candidateListAvailableSafetyLevels() const;
    bool isSelected(const CleanerCore::CleanupCandidate& candidate) const;
    void setSelected(const CleanerCore::CleanupCandidate& candidate, bool selected);
    void setVisibleCandidatesSelected(bool selected, const RedozuCopy& copy);
    void selectAllCandidates();
    void clearSelection();
    std::vector<CleanerCore::CleanupCandidate> selectedCandidates() const;
    bool hasSelection() const { return selectedCount_ > 0; }
    bool areAllCandidatesSelected() const;
    SelectionSnapshot selectionSnapshot(const std::optional<std::unordered_set<std::string>>& visibleCandidateIDs =
                                            std::nullopt) const;
    std::int64_t hiddenSelectedCandidateCount(
        const std::optional<std::unordered_set<std::string>>& visibleCandidateIDs) const;
    CleanerCore::CleanupSelectionPreview cleanupPreview(const std::optional<SelectionSnapshot>& snapshot) const;

    // Clean and undo.
    void cleanSelected(CleanerCore::CleaningMode mode, const std::optional<SelectionSnapshot>& snapshot = std::nullopt,
                       std::optional<std::string> failureMessage = std::nullopt,
                       std::optional<std::string> cancellationMessage = std::nullopt);
    // Restores the chosen items of what the Restore Center shows: this session's clean, or a
    // logged clean the program never finished (its items go back under the roots any scan mode
    // of this program cleans, and those of the latest scan; the restore is recorded under the
    // clean's source). Every item is checked again by the restore service.
    void undoLastTrashClean(const std::unordered_set<std::string>& candidateIDs,
                            std::optional<std::string> failureMessage = std::nullopt,
                            std::optional<std::string> cancellationMessage = std::nullopt);
    bool canUndoLastTrashClean() const;
    CleanerCore::CleanupRestoreCenterSnapshot restoreCenterSnapshot() const;

    // Snoozing.
    void snoozeCandidate(const CleanerCore::CleanupCandidate& candidate, CleanupIgnoreDuration duration);
    void ignoreCandidate(const CleanerCore::CleanupCandidate& candidate);
    std::vector<CleanupIgnoreDuration> availableIgnoreDurations(const CleanerCore::CleanupCandidate& candidate) const;
    bool removeIgnoredItem(const std::string& id);
    void clearIgnoredItems();

signals:
    void phaseChanged();
    void reportChanged();
    void selectedIDsChanged();
    void selectedCountChanged();
    void selectedBytesChanged();
    void selectionContainsNonSafeChanged();
    void selectionPreviewChanged();
    void categorySummariesChanged();
    void candidateSearchTextChanged();
    void candidateCategoryFilterChanged();
    void candidateSafetyFilterChanged();
    void candidateGroupingModeChanged();
    void scanProgressChanged();
    void lastCleanResultChanged();
    void lastRestoreResultChanged();
    void auditEntriesChanged();
    void isAuditLogLoadedChanged();
    void historyRecordingChanged();
    void ignoredItemsChanged();
    void ignoredCandidateCountChanged();
    void errorMessageChanged();

private:
    using Signal = void (CleanerViewModel::*)();
    using ProgressMailbox = NewestValueMailbox<CleanerCore::StorageScanProgress>;
    class Publication;
    struct ScanOperationResult;
    struct CleanRequest;
    struct RestoreRequest;

    // The running scan, clean or restore.
    struct CurrentOperation {
        std::stop_source stop;
        std::shared_ptr<ScanProgressCoalescer> coalescer;  // scans only
        std::shared_ptr<ProgressMailbox> progress;         // scans only
    };

    std::function<std::vector<CleanerCore::ScanLocation>()> historyRestoreLocations() const;

    template <typename T>
    void publish(T& field, T value, Signal signal);
    void publishAlways(Signal signal);

    // Report installation and the derived values.
    void apply(CleanerCore::ScanReport report, bool resetsCandidateListFilters);
    struct LanguageSearchIndex {
        AppLanguage language = AppLanguage::english;
        CandidateSearchIndex index;
    };
    // What was prepared with a scan's list besides the report itself.
    // The categories and safety levels a list holds, for the filter menus.
    struct AvailableFilters {
        std::vector<CleanerCore::CleanupCategory> categories;
        std::vector<CleanerCore::CleanupSafety> safetyLevels;
        static AvailableFilters of(const std::vector<CleanerCore::CleanupCandidate>& candidates);
    };
    struct PreparedWithList {
        LanguageSearchIndex searchIndex;
        std::shared_ptr<const CandidateListMeasures> measures;
        std::optional<AvailableFilters> filters;
    };
    void install(CleanerCore::ScanReport report, std::unordered_map<std::string, std::size_t> indexByID,
                 std::vector<CleanupCategorySummary> categorySummaries, bool resetsCandidateListFilters,
                 std::optional<PreparedWithList> preparedWithList = std::nullopt);
    // Keeps `values` until the outermost step on the main thread ends and every screen has heard of
    // its changes (a screen may point into them until then); they are then let go on a worker, all
    // at once.
    template <typename... Values>
    void releaseOnWorker(Values&&... values);
    void release(std::vector<std::shared_ptr<void>> retired);
    void refreshSelectionSummary();
    void publishSelectionSummary(CandidateSelectionSummary summary);
    void resetCandidateListFilters();
    void reconcileCandidateListFilters();
    const CleanerCore::CleanupCandidate* candidate(const std::string& id) const;
    const CandidateSearchIndex& searchIndex(const CandidateListTextProvider& provider, AppLanguage language);

    // Scan road.
    static ScanOperationResult runScan(const CleanupOperationServices& services,
                                       const std::function<ScanLocationResolution()>& resolveLocations,
                                       const std::shared_ptr<ScanProgressCoalescer>& coalescer,
                                       std::unordered_set<std::string> snoozedIDs, AppLanguage listLanguage,
                                       CandidateListMeasurer measurer, std::stop_token stop);
    void receiveScanProgress(std::int64_t generation, const std::stop_token& stop,
                             CleanerCore::StorageScanProgress progress);
    void finishScan(std::int64_t generation, const CurrentOperation& operation, ScanOperationResult result);
    // Ends a scan that an unforeseen error stopped, saying why.
    void failScan(const Platform::FailureReason& failure);
    void applyScanResult(std::int64_t generation, const std::stop_token& stop, ScanOperationResult result);
    // Prunes the snoozes, publishes those active now, and returns their ids.
    std::unordered_set<std::string> activeSnoozedIDs();
    void cancelInFlightTasks();
    void requestCancellationOfCurrentTask();

    // Clean, restore and the audit list.
    std::int64_t startOperation(Phase phase);
    void beginClean(std::int64_t generation, std::shared_ptr<const CleanRequest> request);
    static CleanerCore::CleanResult runClean(const CleanRequest& request, std::stop_token stop);
    void finishClean(std::int64_t generation, const CleanRequest& request, CleanerCore::CleanResult result,
                     bool cancelled, bool beganWork = true);
    void beginRestore(std::int64_t generation, std::shared_ptr<const RestoreRequest> request);
    void finishRestore(std::int64_t generation, const RestoreRequest& request, CleanerCore::RestoreResult result,
                       bool beganWork = true);
    struct OperationEnding {
        bool cancelled = false;
        bool beganWork = true;
        bool failed = false;
    };
    void endOperation(OperationEnding ending, const std::optional<std::string>& cancellationMessage,
                      const char* cancellationFallback, const std::optional<std::string>& failureMessage,
                      const char* failureFallback);
    // `refusal`: why the clean of the entry was refused, when it was.
    void recordAuditEntry(const CleanerCore::CleanupAuditEntry& entry,
                          std::shared_ptr<CleanerCore::CleanJournal> journal = nullptr,
                          std::optional<Platform::FailureReason> refusal = std::nullopt);
    void loadAuditEntries();
    std::optional<CleanerCore::CleanupAuditEntry> latestTrashMoveAuditEntry() const;

    // Snoozing.
    void bindIgnoreStoreErrors();
    void applyIgnoreStoreError(const std::optional<std::string>& text);
    void publishIgnoredCandidateIDs(std::unordered_set<std::string> ids);

    // Published.
    Phase phase_ = Phase::idle;
    std::shared_ptr<const CleanerCore::ScanReport> report_;  // never null
    std::unordered_set<std::string> selectedIDs_;
    std::int64_t selectedCount_ = 0;
    std::int64_t selectedBytes_ = 0;
    bool selectionContainsNonSafe_ = false;
    CleanerCore::CleanupSelectionPreview selectionPreview_;
    std::vector<CleanupCategorySummary> categorySummaries_;
    std::string candidateSearchText_;
    std::optional<CleanerCore::CleanupCategory> candidateCategoryFilter_;
    std::optional<CleanerCore::CleanupSafety> candidateSafetyFilter_;
    CandidateListGroupingMode candidateGroupingMode_ = CandidateListGroupingMode::flat;
    CleanerCore::StorageScanProgress scanProgress_;
    std::optional<CleanerCore::CleanResult> lastCleanResult_;
    std::optional<CleanerCore::RestoreResult> lastRestoreResult_;
    std::vector<CleanerCore::CleanupAuditEntry> auditEntries_;
    bool isAuditLogLoaded_ = false;
    CleanupHistoryFaults historyFaults_;
    bool isRecordingHistory_ = false;
    std::vector<IgnoredCleanupItem> ignoredItems_;
    std::int64_t ignoredCandidateCount_ = 0;
    std::optional<std::string> errorMessage_;
    std::optional<Platform::FailureReason> noticeRefusal_;

    // Private.
    std::shared_ptr<AsyncCleanupAuditStore> auditStore_;
    CleanupIgnoreStore& ignoreStore_;
    CleanupOperationServices services_;
    std::vector<CleanerCore::ScanLocation> activeLocations_;
    CleanerCore::CleanupEligibilityPolicy cleanupEligibilityPolicy_;
    OperationAccessOpener activeAccess_;  // the folders and grant of the latest applied scan
    std::unordered_map<std::string, std::size_t> candidateIndexByID_;  // into report_.candidates
    std::vector<std::uint8_t> selectedAt_;                              // by position, as selectedIDs_
    std::unordered_set<std::string> ignoredCandidateIDsInCurrentReport_;
    std::optional<std::string> propagatedIgnoreStoreErrorMessage_;
    std::optional<CurrentOperation> currentOperation_;
    std::int64_t operationGeneration_ = 0;
    int appendsInFlight_ = 0;

    // The folded search texts of the installed report in one language.
    std::uint64_t reportRevision_ = 0;
    AppLanguage candidateListLanguage_ = AppLanguage::english;
    CandidateListMeasurer candidateListMeasurer_;
    // Of the installed report; made when first asked for unless it came with the list.
    mutable std::optional<AvailableFilters> availableFilters_;
    std::shared_ptr<const CandidateListMeasures> candidateListMeasures_;
    std::optional<std::pair<std::uint64_t, AppLanguage>> searchIndexKey_;
    CandidateSearchIndex searchIndex_;
    CandidateSearchNarrowing searchNarrowing_;

    std::vector<std::shared_ptr<void>> retired_;

    // Signals owed by the operation that is running on the main thread now.
    std::vector<Signal> pendingSignals_;
    int publicationDepth_ = 0;

    QThreadPool workers_;
};

}  // namespace ZireviDU
