#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Insights/MacStorageInsightScannerConfiguration.h"
#include "CleanerCore/System/SystemResourceSnapshot.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Copy/StoredValueFault.h"
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Insights/DuplicateReviewSnapshot.h"
#include "ZireviDU/State/Insights/InsightBackgroundClean.h"
#include "ZireviDU/State/Insights/InsightHomeAccess.h"
#include "ZireviDU/State/Insights/InsightPreparedReport.h"
#include "ZireviDU/State/Insights/InsightReportIndex.h"
#include "ZireviDU/State/Insights/MacInsightFileSection.h"
#include "ZireviDU/State/Insights/SystemMetricHistory.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryPersistenceScheduler.h"
#include "ZireviDU/State/Insights/SystemMetricHistoryStore.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// What the insight view model takes from the platform. The application passes `current()`;
// tests pass a fixture home and doubles.
struct MacInsightsServices {
    const Platform::FileSystem* fileSystem = &Platform::systemFileSystem();
    Platform::PlatformEnvironment environment;
    // Where a duplicate's copy had best stay, for the groups a clean rebuilds.
    CleanerCore::KeeperLocationRanks keeperRanks{{}};
    // The application passes homeSecurityScopeOpener() over the home-grant store's context.
    InsightHomeScopeOpener openHomeScope = openDirectHomeScope;
    // Runs on the clean's worker before any file work; tests hold a clean there.
    std::function<void()> beforeBackgroundClean;
    // Stands in for the insight scanner on the scan's worker (benchmarks feed large reports).
    std::function<CleanerCore::MacStorageInsightReport(const Platform::FileURL& home, std::stop_token)> insightScan;

    static MacInsightsServices current();
    static MacInsightsServices forEnvironment(Platform::PlatformEnvironment environment,
                                              const Platform::FileSystem& fileSystem);
};

// The one object behind the insight screens (storage map, large files, downloads, duplicates,
// installer and suspicious-name review) and the system screens (current snapshot and its metric
// history). Lives on the main thread; scans, cleans and system samples run on its own workers and
// come back here. An operation's result is applied only while the operation is still the current
// one: every scan, clear and clean takes a new generation, and a cancelled or superseded result
// is dropped (a clean's audit entry excepted: the items it moved must stay restorable).
//
// Published values and their change signals (each emitted once its operation has set every value
// it touches, and only when the value changed; the report whenever one is installed):
//   phase(), isBusy()             phaseChanged()
//   report()                      reportChanged()     (also the duplicate review and the lists)
//   selectedIDs()                 selectedIDsChanged() and selectionChangedForFiles(ids)
//   selectedCount()               selectedCountChanged()
//   selectedBytes()               selectedBytesChanged()
//   lastCleanResult()             lastCleanResultChanged()
//   auditEntries()                auditEntriesChanged()
//   isAuditLogLoaded()            isAuditLogLoadedChanged()
//   errorMessage()                errorMessageChanged()
//   systemMetricHistory()         systemMetricHistoryChanged()
//   currentSystemSnapshot()       currentSystemSnapshotChanged()
class MacInsightsViewModel final : public QObject {
    Q_OBJECT

public:
    enum class Phase { idle, scanning, ready, cleaning, finished };

    using FileInsight = CleanerCore::FileInsight;
    using DuplicateFileGroup = CleanerCore::DuplicateFileGroup;
    using SystemSnapshotProvider = std::function<CleanerCore::SystemResourceSnapshot()>;

    static constexpr std::int64_t auditListLimit = 100;
    static constexpr std::string_view ineligibleSelectionText =
        "Some selected items are no longer eligible for cleanup. Refresh the scan and review them again.";
    static constexpr std::string_view cleanFailureText = "Some items could not be cleaned. Review the result details.";
    static constexpr std::string_view cleanCancelledText =
        "Cleaning was cancelled. Already cleaned items were removed from the list.";

    // Takes no system sample here: the snapshot shown until the first refresh is a placeholder
    // with unknown states, and the provider runs only on a worker. Loads the stored metric history
    // and starts loading the audit list.
    MacInsightsViewModel(const Platform::FileURL& homeDirectory,
                         CleanerCore::MacStorageInsightScannerConfiguration scannerConfiguration,
                         CleanerCore::CleaningMode cleaningMode, std::shared_ptr<AsyncCleanupAuditStore> auditStore,
                         SystemMetricHistoryStore systemMetricHistoryStore,
                         std::uint64_t systemMetricHistoryPersistenceDebounceNanoseconds,
                         std::uint64_t systemMetricHistoryPersistenceMaximumDeferredNanoseconds,
                         SystemSnapshotProvider systemSnapshotProvider = &CleanerCore::SystemResourceSnapshot::current,
                         MacInsightsServices services = MacInsightsServices::current(), QObject* parent = nullptr);
    // Cancels the running work and waits for the workers; saves nothing.
    ~MacInsightsViewModel() override;

    // Published values.
    Phase phase() const { return phase_; }
    bool isBusy() const { return phase_ == Phase::scanning || phase_ == Phase::cleaning; }
    const CleanerCore::MacStorageInsightReport& report() const { return *report_; }
    // The same report, kept alive for a reader on another thread: a new scan or clean replaces it,
    // never changes it.
    std::shared_ptr<const CleanerCore::MacStorageInsightReport> sharedReport() const { return report_; }
    const std::unordered_set<std::string>& selectedIDs() const { return selectedIDs_; }
    std::int64_t selectedCount() const { return selectedCount_; }
    std::int64_t selectedBytes() const { return selectedBytes_; }
    bool hasSelection() const { return selectedCount_ > 0; }
    const std::optional<CleanerCore::CleanResult>& lastCleanResult() const { return lastCleanResult_; }
    const std::vector<CleanerCore::CleanupAuditEntry>& auditEntries() const { return auditEntries_; }
    bool isAuditLogLoaded() const { return isAuditLogLoaded_; }
    // An entry of a clean is on its way to the audit file (the quit waits for it); announced by
    // historyRecordingChanged.
    bool isRecordingHistory() const { return appendsInFlight_ > 0; }
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    // The reason of the last refused clean whose notice was published (CleanNoticeCopy::notice
    // words the notice from it while the notice is still that clean's); set before the notice.
    const std::optional<Platform::FailureReason>& noticeRefusal() const { return noticeRefusal_; }
    const SystemMetricHistory& systemMetricHistory() const { return systemMetricHistory_; }
    // Why the stored metric history could not be read at the start and where it was backed up, if it
    // could not.
    const std::optional<StoredValueFault>& systemMetricHistoryLoadFailure() const { return systemMetricHistoryLoadFailure_; }
    const CleanerCore::SystemResourceSnapshot& currentSystemSnapshot() const { return currentSystemSnapshot_; }

    const Platform::FileURL& homeDirectory() const { return homeDirectory_; }
    const Platform::FileURL& activeHomeDirectory() const { return activeHomeDirectory_; }
    const std::optional<ResolvedHomeAccessBookmark>& activeHomeAccessBookmark() const { return activeHomeAccessBookmark_; }

    // Scan, cancel, clear.
    // Scans the grant's home (or the configured home without a grant) on a worker, inside the
    // grant's scope; returns at once. The frame calls it only while not busy; a clean running
    // meanwhile is cancelled and its screen result dropped.
    void scan(const std::optional<ResolvedHomeAccessBookmark>& homeAccessBookmark = std::nullopt);
    // A scan ends at once, keeping the installed report; a clean ends its own way.
    void cancelCurrentOperation();
    void clearScanResults();

    // Selection, one set across the four sections (an id names the list as well as the path).
    const std::vector<FileInsight>& files(MacInsightFileSection section) const;
    std::vector<FileInsight> selectableFiles(MacInsightFileSection section) const;
    std::vector<FileInsight> selectedFiles(MacInsightFileSection section) const;
    bool isSelected(const FileInsight& file) const { return selectedIDs_.contains(file.id); }
    bool isSelectable(const FileInsight& file) const { return index_.isSelectable(file.id); }
    // Ignored for a file that may not be selected or already is as asked.
    void setSelected(const FileInsight& file, bool selected);
    void selectAll(MacInsightFileSection section);
    // Deselects every file of the section, selectable or not.
    void clearSelection(MacInsightFileSection section);
    void selectDuplicateExtras(const DuplicateFileGroup& group);
    void clearDuplicateGroupSelection(const DuplicateFileGroup& group);
    bool isDuplicateKeeper(const FileInsight& file) const;
    std::optional<CleanerCore::DuplicateKeeperRecommendation> duplicateKeeperRecommendation(
        const FileInsight& file) const;

    // The duplicate review: the cached presentations, or for a group the cache does not hold,
    // the answer computed from the group itself.
    const std::vector<DuplicateReviewGroupPresentation>& duplicateReviewGroups() const;
    std::size_t duplicateFileCount() const { return duplicateReview_.files().size(); }
    std::size_t duplicateSelectableCount() const { return duplicateReview_.selectableFiles().size(); }
    std::size_t duplicateSelectedCount() const { return duplicateReview_.selectedCount(); }
    std::int64_t duplicateSelectedBytes() const { return duplicateReview_.selectedBytes(); }
    const std::vector<DuplicateFileGroup>& duplicateGroupsForReview() const { return report_->duplicateGroups; }
    std::optional<FileInsight> duplicateKeeper(const DuplicateFileGroup& group) const { return group.keeper(); }
    DuplicateReviewGroupPresentation duplicateReviewGroupPresentation(const DuplicateFileGroup& group) const;
    std::vector<FileInsight> duplicateExtras(const DuplicateFileGroup& group) const;
    std::vector<FileInsight> selectableDuplicateExtras(const DuplicateFileGroup& group) const;
    std::vector<FileInsight> selectedDuplicateExtras(const DuplicateFileGroup& group) const;
    std::int64_t duplicateExtraBytes(const DuplicateFileGroup& group) const;
    std::int64_t selectableDuplicateExtraBytes(const DuplicateFileGroup& group) const;
    std::int64_t selectedDuplicateExtraBytes(const DuplicateFileGroup& group) const;
    DuplicateGroupSelectionState duplicateGroupSelectionState(const DuplicateFileGroup& group) const;

    // Moves the section's eligible selected files to the Trash on a worker; returns at once.
    // Without a message the English fallback texts above are used.
    void cleanSelected(MacInsightFileSection section, const std::optional<std::string>& failureMessage = std::nullopt,
                       const std::optional<std::string>& cancellationMessage = std::nullopt);

    // Takes a system sample on a worker unless one is being taken; a call meanwhile is dropped.
    void refreshSystemSnapshot();
    bool isRefreshingSystemSnapshot() const { return isRefreshingSystemSnapshot_; }
    // Writes the metric history at once; also run when the application quits.
    void flushSystemMetricHistory();

signals:
    void phaseChanged();
    void reportChanged();
    void selectedIDsChanged();
    // The ids whose membership in the selection changed, for lists that repaint only those rows.
    void selectionChangedForFiles(const std::vector<std::string>& fileIDs);
    void selectedCountChanged();
    void selectedBytesChanged();
    void lastCleanResultChanged();
    void auditEntriesChanged();
    void isAuditLogLoadedChanged();
    void historyRecordingChanged();
    void errorMessageChanged();
    void systemMetricHistoryChanged();
    void currentSystemSnapshotChanged();

private:
    struct ScanOutcome;
    struct CleanOutcome;
    class ChangeBatch;

    enum Published : unsigned {
        phaseValue = 1u << 0,
        reportValue = 1u << 1,
        selectedIDsValue = 1u << 2,
        selectedCountValue = 1u << 3,
        selectedBytesValue = 1u << 4,
        lastCleanResultValue = 1u << 5,
        auditEntriesValue = 1u << 6,
        auditLoadedValue = 1u << 7,
        errorMessageValue = 1u << 8,
        systemMetricHistoryValue = 1u << 9,
        currentSystemSnapshotValue = 1u << 10,
    };
    void markChanged(Published value) { pendingChanges_ |= value; }
    void emitPendingChanges();
    void setPhase(Phase phase);
    void setErrorMessage(std::optional<std::string> message);
    void setLastCleanResult(std::optional<CleanerCore::CleanResult> result);
    void setAuditEntries(std::vector<CleanerCore::CleanupAuditEntry> entries);
    void setAuditLogLoaded();
    void setCurrentSystemSnapshot(const CleanerCore::SystemResourceSnapshot& snapshot);

    // Installs a report prepared on a worker; only the selection's groups are re-presented here.
    void apply(std::shared_ptr<InsightPreparedReport> prepared);
    std::shared_ptr<InsightPreparedReport> prepare(CleanerCore::MacStorageInsightReport report,
                                                   const Platform::FileURL& activeHome) const;
    void finishScan(std::int64_t generation, const std::stop_source& stop, ScanOutcome outcome);
    void finishClean(std::int64_t generation, const std::stop_source& stop, CleanOutcome outcome,
                     const std::optional<std::string>& skipText, const std::optional<std::string>& cancellationMessage,
                     const std::optional<std::string>& failureMessage);
    void cancelCurrentTask();
    Phase restingPhase() const;
    InsightCleanJob makeCleanJob(const std::vector<FileInsight>& files) const;

    void recordAuditEntry(const CleanerCore::CleanupAuditEntry& entry,
                          std::shared_ptr<CleanerCore::CleanJournal> journal = nullptr);
    void loadAuditEntries();

    void applySystemSnapshot(const CleanerCore::SystemResourceSnapshot& snapshot);
    void recordSystemSnapshot(const CleanerCore::SystemResourceSnapshot& snapshot, bool force);

    // Selection bookkeeping: every change goes through these two, which keep the byte total.
    bool insertSelected(const std::string& id);
    bool eraseSelected(const std::string& id);
    void recountSelection();
    void refreshSelectionSummary(bool forceDuplicateSnapshot, const std::vector<std::string>& affectedDuplicateFileIDs,
                                 const std::unordered_set<std::string>& affectedDuplicateGroupIDs);
    DuplicateReviewGroupPresentation makeDuplicateReviewGroupPresentation(const DuplicateFileGroup& group) const;
    void refreshDuplicateReviewSnapshot();
    void refreshDuplicateReviewSnapshot(const std::unordered_set<std::string>& affectedGroupIDs);
    void refreshDuplicateReviewSnapshotForSelectionDeltaIfNeeded();
    std::vector<FileInsight> selectableExtrasOf(const DuplicateFileGroup& group) const;

    // Constant after construction.
    Platform::FileURL homeDirectory_;
    CleanerCore::MacStorageInsightScannerConfiguration scannerConfiguration_;
    CleanerCore::CleaningMode cleaningMode_;
    std::shared_ptr<AsyncCleanupAuditStore> auditStore_;
    SystemMetricHistoryStore systemMetricHistoryStore_;
    SystemSnapshotProvider systemSnapshotProvider_;
    MacInsightsServices services_;

    // Published.
    Phase phase_ = Phase::idle;
    std::shared_ptr<const CleanerCore::MacStorageInsightReport> report_;
    std::unordered_set<std::string> selectedIDs_;
    std::int64_t selectedCount_ = 0;
    std::int64_t selectedBytes_ = 0;
    std::optional<CleanerCore::CleanResult> lastCleanResult_;
    std::vector<CleanerCore::CleanupAuditEntry> auditEntries_;
    bool isAuditLogLoaded_ = false;
    int appendsInFlight_ = 0;
    std::optional<std::string> errorMessage_;
    std::optional<Platform::FailureReason> noticeRefusal_;
    SystemMetricHistory systemMetricHistory_;
    std::optional<StoredValueFault> systemMetricHistoryLoadFailure_;
    CleanerCore::SystemResourceSnapshot currentSystemSnapshot_;

    // Derived from the installed report; replaced together by apply().
    InsightReportIndex index_;
    DuplicateReviewSnapshot duplicateReview_;

    std::optional<std::stop_source> currentTask_;
    std::int64_t operationGeneration_ = 0;
    Platform::FileURL activeHomeDirectory_;
    std::optional<ResolvedHomeAccessBookmark> activeHomeAccessBookmark_;

    SystemMetricHistoryPersistenceScheduler systemMetricHistoryPersistence_;
    bool isRefreshingSystemSnapshot_ = false;
    std::int64_t systemSnapshotRefreshGeneration_ = 0;
    std::int64_t systemMetricHistorySaveSequence_ = 0;
    std::optional<CleanerCore::SystemResourceSnapshot> lastPublishedSystemSnapshot_;
    std::optional<CleanerCore::SystemResourceSnapshot> lastRecordedSystemSnapshot_;

    unsigned pendingChanges_ = 0;
    int changeBatchDepth_ = 0;
    std::vector<std::string> pendingSelectionDelta_;

    // Last, so that it is destroyed first: its destructor waits for the workers.
    QThreadPool workers_;
};

}  // namespace ZireviDU
