/*
 * Runs storage scans and cleanups on a worker pool and publishes their outcomes, along with the
 * file selection, the audit list and the system samples, as Qt signals. An operation copies what
 * it needs into a worker lambda, and deliverOnReceiver passes the outcome to a finish method that
 * compares the generation captured at the start with operationGeneration_ before it replaces shown
 * state. Setters mark bits, and the outermost ChangeBatch emits them, so a method opens a batch
 * before it changes state. Report, index and duplicate review come from one prepared report and
 * are replaced together in apply. Selection edits must end in refreshSelectionSummary, which
 * brings the review and the count in line.
 */
#include "ZireviDU/State/Insights/MacInsightsViewModel.h"

#include "CleanerCore/Insights/InsightFolders.h"
#include "CleanerCore/Insights/MacStorageInsightScanner.h"
#include "ZireviDU/State/Audit/AuditEntryRetention.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"
#include "ZireviDU/State/Insights/InsightReportEditing.h"
#include "ZireviDU/State/Insights/MacSystemMetricRefreshPolicy.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace ZireviDU {

using CleanerCore::CleanResult;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::DuplicateFileGroup;
using CleanerCore::FileInsight;
using CleanerCore::MacStorageInsightReport;
using CleanerCore::SystemResourceSnapshot;

namespace {

// Shown until the first sample arrives; sampling belongs on a worker, never in a constructor on
// the main thread.
SystemResourceSnapshot placeholderSnapshot()
{
    // Nothing is measured here: the fields not set below keep their defaults.
    SystemResourceSnapshot snapshot;
    snapshot.capturedAt = Platform::Date::now();
    snapshot.memoryPressure = "Unknown";
    snapshot.thermalState = "Unknown";
    snapshot.temperatureDetail = std::string(SystemResourceSnapshot::fixedTemperatureDetail);
    return snapshot;
}

// The lists are passed empty while the caller's snapshot is carried over, so clearing the results
// does not blank the system readings.
MacStorageInsightReport emptyReport(const SystemResourceSnapshot& snapshot)
{
    return MacStorageInsightReport::make(Platform::Date::now(), {}, {}, {}, {}, {}, {}, false, snapshot);
}

// Returns copies in row order, so a caller may keep the result while the cached review is rebuilt.
std::vector<FileInsight> filesOf(const std::vector<DuplicateReviewFilePresentation>& rows)
{
    std::vector<FileInsight> files;
    files.reserve(rows.size());
    for (const auto& row : rows)
        files.push_back(row.file);
    return files;
}

}  // namespace

// What a scan worker hands to finishScan. On the error path prepared is null and failure is set,
// so failure has to be looked at before prepared is used.
struct MacInsightsViewModel::ScanOutcome {
    std::shared_ptr<InsightPreparedReport> prepared;
    Platform::FileURL scanHome;
    std::optional<ResolvedHomeAccessBookmark> grant;
    std::optional<CleanerCore::SkippedItem> homeAccessSkippedItem;
    // Why the scan stopped without a report, when an error no one foresaw stopped it.
    std::optional<Platform::FailureReason> failure;
};

// What a clean worker hands to finishClean. If the stop request came before the work began,
// started stays false and only candidates is filled, because the audit entry of a cancelled clean
// still names them.
struct MacInsightsViewModel::CleanOutcome {
    bool started = false;
    CleanResult result;
    std::vector<CleanerCore::CleanupCandidate> candidates;
    std::shared_ptr<InsightPreparedReport> prepared;  // the report without the cleaned files
    CleanRecordStart record;  // the record the clean kept as it went, or why it could not begin
};

// Collects the changes of one operation and announces them when the outermost batch ends, so that
// observers always see a consistent object.
class MacInsightsViewModel::ChangeBatch {
public:
    // Batches nest through a shared depth counter. clearScanResults raises it to 1 and the apply
    // it calls raises it to 2; when apply ends the depth falls to 1 and nothing is emitted, and
    // the signals go out when the outer batch brings it to 0.
    explicit ChangeBatch(MacInsightsViewModel& model) : model_(model) { ++model_.changeBatchDepth_; }
    ~ChangeBatch()
    {
        // Emitting from the destructor means that slots run after the last statement of the method
        // that opened the batch, even when it leaves through an early return.
        if (--model_.changeBatchDepth_ == 0)
            model_.emitPendingChanges();
    }
    // A copy would lower the depth a second time for a single increment, so copying is ruled out.
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    MacInsightsViewModel& model_;
};

MacInsightsServices MacInsightsServices::current()
{
    return forEnvironment(Platform::PlatformEnvironment::current(), Platform::systemFileSystem());
}

// Only the address of fileSystem is kept. The caller must keep the object alive as long as these
// services and the workers that copied the pointer.
MacInsightsServices MacInsightsServices::forEnvironment(Platform::PlatformEnvironment environment,
                                                        const Platform::FileSystem& fileSystem)
{
    MacInsightsServices services;
    services.fileSystem = &fileSystem;
    services.keeperRanks =
        CleanerCore::InsightFolders::forEnvironment(
            Platform::FileURL::fileURLWithPath(environment.homeDirectory, true), environment, fileSystem)
            .keeperRanks;
    // Moved last, because the home directory and the folder lookup above still read environment.
    services.environment = std::move(environment);
    return services;
}

// Some initialisers read other members: currentSystemSnapshot_ reads report_, activeHomeDirectory_
// reads homeDirectory_, and the persistence reads the history store. C++ initialises members in
// the order of their declaration, not of this list, so the class must declare each source before
// the member that reads it.
MacInsightsViewModel::MacInsightsViewModel(const Platform::FileURL& homeDirectory,
                                           CleanerCore::MacStorageInsightScannerConfiguration scannerConfiguration,
                                           CleanerCore::CleaningMode cleaningMode,
                                           std::shared_ptr<AsyncCleanupAuditStore> auditStore,
                                           SystemMetricHistoryStore systemMetricHistoryStore,
                                           std::uint64_t systemMetricHistoryPersistenceDebounceNanoseconds,
                                           std::uint64_t systemMetricHistoryPersistenceMaximumDeferredNanoseconds,
                                           SystemSnapshotProvider systemSnapshotProvider, MacInsightsServices services,
                                           QObject* parent)
    : QObject(parent),
      homeDirectory_(homeDirectory.standardized()),
      scannerConfiguration_(scannerConfiguration),
      cleaningMode_(cleaningMode),
      auditStore_(std::move(auditStore)),
      systemMetricHistoryStore_(std::move(systemMetricHistoryStore)),
      systemSnapshotProvider_(std::move(systemSnapshotProvider)),
      services_(std::move(services)),
      report_(std::make_shared<const MacStorageInsightReport>(emptyReport(placeholderSnapshot()))),
      currentSystemSnapshot_(report_->systemSnapshot),
      activeHomeDirectory_(homeDirectory_),
      systemMetricHistoryPersistence_(systemMetricHistoryStore_, systemMetricHistoryPersistenceDebounceNanoseconds,
                                      systemMetricHistoryPersistenceMaximumDeferredNanoseconds)
{
    // A scan or clean, a system sample and room for one more, so a long scan never holds up the
    // samples of the system screens.
    workers_.setMaxThreadCount(3);
    // The history is read right here, so it is in place when the constructor returns, while the
    // audit list arrives later through a callback. A fault is kept beside the history instead of
    // stopping construction.
    auto storedHistory = systemMetricHistoryStore_.load();
    systemMetricHistory_ = std::move(storedHistory.history);
    systemMetricHistoryLoadFailure_ = std::move(storedHistory.fault);
    loadAuditEntries();
    // Samples still waiting for their debounce would otherwise be lost when the application ends.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &MacInsightsViewModel::flushSystemMetricHistory);
}

MacInsightsViewModel::~MacInsightsViewModel()
{
    // Operations replaced earlier had their stop requested at that time, so only the current one
    // still needs asking.
    if (currentTask_)
        currentTask_->request_stop();
    // Blocks until the pool is idle. A system sample has no stop token, so it runs to its end
    // before destruction goes on.
    workers_.waitForDone();
}

// MARK: Published values

void MacInsightsViewModel::emitPendingChanges()
{
    // Both pending values are emptied before the first signal. A slot that changes the model again
    // opens a new batch at depth 0, and its changes collect in fresh values and are emitted when
    // that batch ends, instead of being mixed with the ones announced here.
    const auto changes = std::exchange(pendingChanges_, 0u);
    const auto selectionDelta = std::exchange(pendingSelectionDelta_, {});
    if (changes & phaseValue)
        emit phaseChanged();
    if (changes & reportValue)
        emit reportChanged();
    if (changes & selectedIDsValue) {
        emit selectedIDsChanged();
        // The delta does not say whether an id went in or out, and an id toggled twice in one
        // batch appears twice, so a receiver has to ask for the current state of each file.
        if (!selectionDelta.empty())
            emit selectionChangedForFiles(selectionDelta);
    }
    if (changes & selectedCountValue)
        emit selectedCountChanged();
    if (changes & selectedBytesValue)
        emit selectedBytesChanged();
    if (changes & lastCleanResultValue)
        emit lastCleanResultChanged();
    if (changes & auditEntriesValue)
        emit auditEntriesChanged();
    if (changes & auditLoadedValue)
        emit isAuditLogLoadedChanged();
    if (changes & errorMessageValue)
        emit errorMessageChanged();
    if (changes & systemMetricHistoryValue)
        emit systemMetricHistoryChanged();
    if (changes & currentSystemSnapshotValue)
        emit currentSystemSnapshotChanged();
}

// Compares before it assigns, as the setters below do, so setting an equal value announces
// nothing. The change is only marked here; without an open batch the signal would wait until some
// later batch ends.
void MacInsightsViewModel::setPhase(Phase phase)
{
    if (phase_ != phase)
        markChanged(phaseValue);
    phase_ = phase;
}

// The comparison is with the previous value, not with the one at the start of the batch: a message
// that is cleared and then set to the same text within one batch is still announced.
void MacInsightsViewModel::setErrorMessage(std::optional<std::string> message)
{
    if (errorMessage_ != message)
        markChanged(errorMessageValue);
    errorMessage_ = std::move(message);
}

void MacInsightsViewModel::setLastCleanResult(std::optional<CleanResult> result)
{
    if (lastCleanResult_ != result)
        markChanged(lastCleanResultValue);
    lastCleanResult_ = std::move(result);
}

void MacInsightsViewModel::setAuditEntries(std::vector<CleanupAuditEntry> entries)
{
    if (auditEntries_ != entries)
        markChanged(auditEntriesValue);
    auditEntries_ = std::move(entries);
}

// The flag only goes up here, so later loads and appends do not announce it again.
void MacInsightsViewModel::setAuditLogLoaded()
{
    if (!isAuditLogLoaded_)
        markChanged(auditLoadedValue);
    isAuditLogLoaded_ = true;
}

void MacInsightsViewModel::setCurrentSystemSnapshot(const SystemResourceSnapshot& snapshot)
{
    if (!(currentSystemSnapshot_ == snapshot))
        markChanged(currentSystemSnapshotValue);
    currentSystemSnapshot_ = snapshot;
}

// MARK: Scan, cancel, clear

void MacInsightsViewModel::cancelCurrentTask()
{
    // Only asks for the stop and lets go of the handle, without waiting. The worker's token shares
    // the stop state, so it still sees the request. Callers raise operationGeneration_ right
    // after, so that the late outcome cannot replace newer state.
    if (currentTask_)
        currentTask_->request_stop();
    currentTask_.reset();
}

MacInsightsViewModel::Phase MacInsightsViewModel::restingPhase() const
{
    // The phase to fall back to when an operation ends without a new report. With heatmap items in
    // the kept report, a cancelled rescan returns to ready; with none it returns to idle.
    return report_->heatmapItems.empty() ? Phase::idle : Phase::ready;
}

// Unlike cleanSelected, this does not refuse while something is running: it replaces the running
// operation. A clean replaced this way still reaches finishClean, which records what it moved but
// leaves the shown state to the scan.
void MacInsightsViewModel::scan(const std::optional<ResolvedHomeAccessBookmark>& grant)
{
    const ChangeBatch batch(*this);
    cancelCurrentTask();
    const auto generation = ++operationGeneration_;
    setPhase(Phase::scanning);
    setErrorMessage(std::nullopt);
    setLastCleanResult(std::nullopt);

    // A grant brings its own home directory, which takes the place of the configured one for this
    // scan.
    auto scanHome = (grant ? grant->effectiveHomeDirectory : homeDirectory_).standardized();
    std::stop_source stop;
    currentTask_ = stop;
    // Everything the worker reads is captured by value and this is not captured, so members may
    // change on the caller's side while the scan runs. fileSystem is a copied pointer, so its
    // object has to outlive the worker.
    auto work = [configuration = scannerConfiguration_, fileSystem = services_.fileSystem,
                 environment = services_.environment, provider = systemSnapshotProvider_,
                 openHomeScope = services_.openHomeScope, insightScan = services_.insightScan,
                 keeperRanks = services_.keeperRanks, grant, scanHome, token = stop.get_token()] {
        // An error has to come back as an outcome too, since finishScan is what takes the phase
        // out of scanning when a scan ends by itself.
        try {
            // The report is prepared while the scope is still open: preparing reads the user folders.
            const InsightHomeScopeGuard scope(openHomeScope(grant ? std::optional(grant->grantedURL) : std::nullopt));
            MacStorageInsightReport report;
            // When insightScan is set it takes the scanner's place, and configuration and provider
            // go unused.
            if (insightScan) {
                report = insightScan(scanHome, token);
            } else {
                const CleanerCore::MacStorageInsightScanner scanner(scanHome, *fileSystem, configuration,
                                                                    environment, provider);
                report = scanner.scan(token);
            }
            return ScanOutcome{
                InsightPreparedReport::prepare(std::move(report), scanHome, *fileSystem, environment, keeperRanks),
                scanHome, grant, scope.skippedItem(), std::nullopt};
        } catch (const std::exception& error) {
            return ScanOutcome{nullptr, scanHome, grant, std::nullopt, Platform::FailureReason::unexpected(error.what())};
        }
    };
    // The callback holds its own copy of the stop source, which shares its state with the one in
    // currentTask_. A cancel that arrives after the worker has ended but before delivery is
    // therefore still seen.
    deliverOnReceiver<ScanOutcome>(QtConcurrent::run(&workers_, std::move(work)), this,
                                   [this, generation, stop](ScanOutcome outcome) {
                                       finishScan(generation, stop, std::move(outcome));
                                   });
}

void MacInsightsViewModel::finishScan(std::int64_t generation, const std::stop_source& stop, ScanOutcome outcome)
{
    // Both checks are needed. cancelCurrentOperation leaves the generation alone: after cancelling
    // scan 4 the counter still reads 4, and only the stop flag drops the outcome. The generation
    // check turns away an outcome once a newer operation has raised the counter, for example to 5.
    if (stop.stop_requested() || generation != operationGeneration_)
        return;
    const ChangeBatch batch(*this);
    if (outcome.failure) {
        // The last report, if any, stays; the notice says why no new one came.
        setPhase(restingPhase());
        currentTask_.reset();
        // Marks no change of its own; observers hear of it through the error message signal.
        noticeRefusal_ = outcome.failure;
        setErrorMessage(outcome.failure->storedText());
        return;
    }
    // Home and grant are kept exactly as this scan used them, because a later clean works on this
    // report and takes both from here.
    activeHomeDirectory_ = outcome.scanHome;
    activeHomeAccessBookmark_ = outcome.grant;
    // Must come before the sample is recorded: the next line reads report_, which apply replaces.
    apply(std::move(outcome.prepared));
    // Forced, so the sample of a finished scan enters the history whatever the refresh policy
    // says.
    recordSystemSnapshot(report_->systemSnapshot, /*force=*/true);
    // A skipped home does not fail the scan. The report is shown, and the reason stands beside it
    // as the message.
    if (outcome.homeAccessSkippedItem)
        setErrorMessage(outcome.homeAccessSkippedItem->reason);
    setPhase(Phase::ready);
    currentTask_.reset();
}

void MacInsightsViewModel::cancelCurrentOperation()
{
    if (currentTask_)
        currentTask_->request_stop();
    // A running clean stays in its phase and keeps its handle after the stop request, because it
    // may already have moved files. finishClean settles the phase once it knows the result. A scan
    // has nothing to account for, so it goes back to rest at once and its late outcome is dropped.
    if (phase_ != Phase::scanning)
        return;
    const ChangeBatch batch(*this);
    currentTask_.reset();
    setPhase(restingPhase());
}

void MacInsightsViewModel::clearScanResults()
{
    const ChangeBatch batch(*this);
    cancelCurrentTask();
    // Raised so that an operation still on its worker cannot bring its report back. A clean that
    // has already started still gets its audit entry.
    ++operationGeneration_;
    // Reset before prepare, which is given this directory as the active home.
    activeHomeDirectory_ = homeDirectory_;
    // The empty report keeps the snapshot on show; the next refresh brings a fresh one.
    apply(prepare(emptyReport(currentSystemSnapshot_), activeHomeDirectory_));
    setPhase(Phase::idle);
    setErrorMessage(std::nullopt);
    setLastCleanResult(std::nullopt);
    activeHomeAccessBookmark_.reset();
}

// Reads members and runs in the calling thread. The scan and clean workers call
// InsightPreparedReport::prepare directly, with captured copies, for that reason.
std::shared_ptr<InsightPreparedReport> MacInsightsViewModel::prepare(MacStorageInsightReport report,
                                                                   const Platform::FileURL& activeHome) const
{
    return InsightPreparedReport::prepare(std::move(report), activeHome, *services_.fileSystem, services_.environment,
                                          services_.keeperRanks);
}

// Makes a prepared report the current one. prepared must not be null, and its index and review are
// moved out, so it is used up afterwards. Ids that are still selectable in the new report stay
// selected across the change.
void MacInsightsViewModel::apply(std::shared_ptr<InsightPreparedReport> prepared)
{
    const ChangeBatch batch(*this);
    report_ = prepared->report;
    index_ = std::move(prepared->index);
    duplicateReview_ = std::move(prepared->unselectedReview);
    markChanged(reportValue);
    setCurrentSystemSnapshot(report_->systemSnapshot);
    // The report's snapshot is now the one on show, so the next refresh has to be measured against
    // it.
    lastPublishedSystemSnapshot_ = report_->systemSnapshot;
    // Collected first and erased afterwards, because erasing inside the loop would invalidate the
    // iterator it stands on.
    std::vector<std::string> dropped;
    for (const auto& id : selectedIDs_)
        if (!index_.isSelectable(id) || index_.file(id) == nullptr)
            dropped.push_back(id);
    // Erased directly and not through eraseSelected, which looks up the size in index_. That is
    // already the new index: for a vanished file of 500 bytes it would find nothing and leave
    // selectedBytes_ 500 too high. The forced refresh below counts the bytes afresh.
    for (const auto& id : dropped)
        selectedIDs_.erase(id);
    if (!dropped.empty()) {
        markChanged(selectedIDsValue);
        pendingSelectionDelta_.insert(pendingSelectionDelta_.end(), dropped.begin(), dropped.end());
    }
    // The review arrives with nothing selected: presenting the groups the kept selection touches
    // gives the same review as presenting every group again.
    refreshSelectionSummary(/*forceDuplicateSnapshot=*/true, {}, {});
}

// MARK: Selection

bool MacInsightsViewModel::insertSelected(const std::string& id)
{
    // Does not check whether the file may be selected; callers pass ids they have already
    // filtered. An id that is already in the set returns false, so its bytes are never added
    // twice.
    if (!selectedIDs_.insert(id).second)
        return false;
    // A file of 0 bytes changes the selection but not the sum, so no byte signal is marked for it.
    // Otherwise the sum moves by the file's size: 1000 selected bytes and a file of 250 give 1250.
    if (const auto* file = index_.file(id); file != nullptr && file->sizeBytes != 0) {
        selectedBytes_ += file->sizeBytes;
        markChanged(selectedBytesValue);
    }
    pendingSelectionDelta_.push_back(id);
    markChanged(selectedIDsValue);
    return true;
}

// The mirror of insertSelected. The subtraction is right as long as index_ still gives the size
// that was added, which is why apply recounts after replacing the index.
bool MacInsightsViewModel::eraseSelected(const std::string& id)
{
    if (selectedIDs_.erase(id) == 0)
        return false;
    if (const auto* file = index_.file(id); file != nullptr && file->sizeBytes != 0) {
        selectedBytes_ -= file->sizeBytes;
        markChanged(selectedBytesValue);
    }
    pendingSelectionDelta_.push_back(id);
    markChanged(selectedIDsValue);
    return true;
}

// Sums from nothing instead of adjusting, since a new report may list a kept id with another size.
// Ids without a file in the index count as nothing.
void MacInsightsViewModel::recountSelection()
{
    std::int64_t bytes = 0;
    for (const auto& id : selectedIDs_)
        if (const auto* file = index_.file(id))
            bytes += file->sizeBytes;
    if (bytes != selectedBytes_)
        markChanged(selectedBytesValue);
    selectedBytes_ = bytes;
}

// Brings the duplicate review and the count in line after selectedIDs_ changed. Ticking a large
// file names one id that has no group, so the review is left alone. selectAll names nothing, so
// the selectable files of the review are compared with the selection. Selecting the extras of a
// group names that group, and only it is presented again.
void MacInsightsViewModel::refreshSelectionSummary(bool forceDuplicateSnapshot,
                                                   const std::vector<std::string>& affectedDuplicateFileIDs,
                                                   const std::unordered_set<std::string>& affectedDuplicateGroupIDs)
{
    if (forceDuplicateSnapshot) {
        refreshDuplicateReviewSnapshotForSelectionDeltaIfNeeded();
        // Only the forced path recounts the bytes; on the other one insertSelected and
        // eraseSelected have already kept the sum current.
        recountSelection();
    } else {
        auto groupIDs = affectedDuplicateGroupIDs;
        for (const auto& fileID : affectedDuplicateFileIDs)
            if (const auto* groupID = duplicateReview_.groupIDByFileID(fileID))
                groupIDs.insert(*groupID);
        // Named files outside the review (ids carry their list) leave it as it is; only changes
        // that name nothing need the walk over the review's selectable files.
        if (!groupIDs.empty())
            refreshDuplicateReviewSnapshot(groupIDs);
        else if (affectedDuplicateFileIDs.empty())
            refreshDuplicateReviewSnapshotForSelectionDeltaIfNeeded();
    }
    const auto count = static_cast<std::int64_t>(selectedIDs_.size());
    if (count != selectedCount_)
        markChanged(selectedCountValue);
    selectedCount_ = count;
}

// Returns a reference into the report or the review, so it must not be held across apply, nor
// across a review refresh in the case of duplicates.
const std::vector<FileInsight>& MacInsightsViewModel::files(MacInsightFileSection section) const
{
    switch (section) {
    case MacInsightFileSection::largeFiles:
        return report_->largeFiles;
    case MacInsightFileSection::downloads:
        return report_->downloadFiles;
    case MacInsightFileSection::duplicates:
        return duplicateReview_.files();
    case MacInsightFileSection::security:
        // Leaves the switch for the return below it, so the function has a result on every path
        // without a default label.
        break;
    }
    return report_->securityFindings;
}

// Returns copies, so callers can edit the selection while walking the result.
std::vector<FileInsight> MacInsightsViewModel::selectableFiles(MacInsightFileSection section) const
{
    if (section == MacInsightFileSection::duplicates)
        return duplicateReview_.selectableFiles();
    std::vector<FileInsight> selectable;
    for (const auto& file : files(section))
        if (isSelectable(file))
            selectable.push_back(file);
    return selectable;
}

std::vector<FileInsight> MacInsightsViewModel::selectedFiles(MacInsightFileSection section) const
{
    // The review holds the selection as of its last refresh, not the live set. After
    // insertSelected or eraseSelected this answer is current only once refreshSelectionSummary has
    // run.
    if (section == MacInsightFileSection::duplicates)
        return duplicateReview_.selectedFiles();
    std::vector<FileInsight> selected;
    for (const auto& file : files(section))
        if (isSelected(file))
            selected.push_back(file);
    return selected;
}

void MacInsightsViewModel::setSelected(const FileInsight& file, bool selected)
{
    // Does nothing for a file that may not be selected, one the current index does not know, such
    // as a row left from an older report, or one already in the wanted state.
    if (!isSelectable(file) || index_.file(file.id) == nullptr || isSelected(file) == selected)
        return;
    const ChangeBatch batch(*this);
    if (selected)
        insertSelected(file.id);
    else
        eraseSelected(file.id);
    refreshSelectionSummary(false, {file.id}, {});
}

void MacInsightsViewModel::selectAll(MacInsightFileSection section)
{
    const ChangeBatch batch(*this);
    for (const auto& file : selectableFiles(section))
        insertSelected(file.id);
    refreshSelectionSummary(false, {}, {});
}

void MacInsightsViewModel::clearSelection(MacInsightFileSection section)
{
    const ChangeBatch batch(*this);
    // Walks every file of the list, not only the selectable ones, so no id of the section can stay
    // behind. For duplicates the reference points into the review; eraseSelected leaves the review
    // alone, so the refresh has to wait until the loop is over.
    for (const auto& file : files(section))
        eraseSelected(file.id);
    refreshSelectionSummary(false, {}, {});
}

void MacInsightsViewModel::selectDuplicateExtras(const DuplicateFileGroup& group)
{
    const ChangeBatch batch(*this);
    // Takes extras only, so this leaves the group's keeper unselected.
    for (const auto& file : selectableDuplicateExtras(group))
        insertSelected(file.id);
    refreshSelectionSummary(false, {}, {group.id});
}

void MacInsightsViewModel::clearDuplicateGroupSelection(const DuplicateFileGroup& group)
{
    const ChangeBatch batch(*this);
    // Goes through all the extras, including those that cannot be selected; ids that are not in
    // the set are passed over.
    for (const auto& file : duplicateExtras(group))
        eraseSelected(file.id);
    refreshSelectionSummary(false, {}, {group.id});
}

bool MacInsightsViewModel::isDuplicateKeeper(const FileInsight& file) const
{
    return file.kind == CleanerCore::FileInsightKind::duplicate && index_.duplicateKeeperIDs.contains(file.id);
}

// Empty for a file that is not a keeper, and also for a keeper without a stored recommendation.
std::optional<CleanerCore::DuplicateKeeperRecommendation> MacInsightsViewModel::duplicateKeeperRecommendation(
    const FileInsight& file) const
{
    if (!isDuplicateKeeper(file))
        return std::nullopt;
    const auto found = index_.duplicateKeeperRecommendationByFileID.find(file.id);
    if (found == index_.duplicateKeeperRecommendationByFileID.end())
        return std::nullopt;
    return found->second;
}

// MARK: Duplicate review

DuplicateReviewGroupPresentation MacInsightsViewModel::makeDuplicateReviewGroupPresentation(
    const DuplicateFileGroup& group) const
{
    // Asks the live selectedIDs_, so the presentation matches the selection at the moment of the
    // call.
    return InsightPreparedReport::present(group, index_, services_.keeperRanks,
                                          [this](const std::string& id) { return selectedIDs_.contains(id); });
}

// Presents every group again in report order. The partial refresh below relies on that order when
// it uses a position in the review as a position in the report.
void MacInsightsViewModel::refreshDuplicateReviewSnapshot()
{
    std::vector<DuplicateReviewGroupPresentation> groups;
    groups.reserve(report_->duplicateGroups.size());
    for (const auto& group : report_->duplicateGroups)
        groups.push_back(makeDuplicateReviewGroupPresentation(group));
    duplicateReview_ = DuplicateReviewSnapshot(std::move(groups));
}

void MacInsightsViewModel::refreshDuplicateReviewSnapshot(const std::unordered_set<std::string>& affectedGroupIDs)
{
    // An empty set means that nothing is affected, not that everything is.
    if (affectedGroupIDs.empty())
        return;
    // The cache holds one presentation per report group, in report order, so its index finds the
    // report's group without walking the others.
    std::vector<std::size_t> indexes;
    // The position is trusted only if it lies inside the report's groups and the group there has
    // the same id. Ids that fail this are passed over.
    for (const auto& groupID : affectedGroupIDs)
        if (const auto index = duplicateReview_.groupIndexByID(groupID);
            index && *index < report_->duplicateGroups.size() && report_->duplicateGroups[*index].id == groupID)
            indexes.push_back(*index);
    // None of the named groups was found in both places, so the review is built anew from the
    // report.
    if (indexes.empty()) {
        refreshDuplicateReviewSnapshot();
        return;
    }
    // The set is walked in no fixed order; sorting puts the replacements in report order.
    std::sort(indexes.begin(), indexes.end());
    std::vector<DuplicateReviewGroupPresentation> replacements;
    replacements.reserve(indexes.size());
    for (const auto index : indexes)
        replacements.push_back(makeDuplicateReviewGroupPresentation(report_->duplicateGroups[index]));
    duplicateReview_.replaceGroups(std::move(replacements));
}

// Finds what to present again by comparing the live selection with the one the review was built
// from. If file A is selected in both and file B only in the live set, only B's group is
// refreshed. When nothing differs, the review is not touched.
void MacInsightsViewModel::refreshDuplicateReviewSnapshotForSelectionDeltaIfNeeded()
{
    std::unordered_set<std::string> groupIDs;
    bool anyChanged = false;
    for (const auto& id : duplicateReview_.selectableIDs()) {
        if (selectedIDs_.contains(id) == duplicateReview_.selectedIDs().contains(id))
            continue;
        anyChanged = true;
        if (const auto* groupID = duplicateReview_.groupIDByFileID(id))
            groupIDs.insert(*groupID);
    }
    if (!anyChanged)
        return;
    // Files changed but none of them leads to a group, so there is nothing to narrow the refresh
    // down to.
    if (groupIDs.empty())
        refreshDuplicateReviewSnapshot();
    else
        refreshDuplicateReviewSnapshot(groupIDs);
}

const std::vector<DuplicateReviewGroupPresentation>& MacInsightsViewModel::duplicateReviewGroups() const
{
    return duplicateReview_.groups();
}

DuplicateReviewGroupPresentation MacInsightsViewModel::duplicateReviewGroupPresentation(
    const DuplicateFileGroup& group) const
{
    // Found by id alone. A group object held from an older report gets the presentation of the
    // current group with the same id; with no match, one is built from the object passed in.
    if (const auto* cached = duplicateReview_.groupByID(group.id))
        return *cached;
    return makeDuplicateReviewGroupPresentation(group);
}

std::vector<FileInsight> MacInsightsViewModel::duplicateExtras(const DuplicateFileGroup& group) const
{
    if (const auto* cached = duplicateReview_.groupByID(group.id))
        return filesOf(cached->extras);
    // The group can name its extra copies by itself, so no presentation is built when the cache
    // has none.
    return group.extraCopies();
}

std::vector<FileInsight> MacInsightsViewModel::selectableDuplicateExtras(const DuplicateFileGroup& group) const
{
    if (const auto* cached = duplicateReview_.groupByID(group.id))
        return filesOf(cached->selectableExtras);
    return filesOf(makeDuplicateReviewGroupPresentation(group).selectableExtras);
}

std::vector<FileInsight> MacInsightsViewModel::selectedDuplicateExtras(const DuplicateFileGroup& group) const
{
    if (const auto* cached = duplicateReview_.groupByID(group.id))
        return filesOf(cached->selectedExtras);
    return filesOf(makeDuplicateReviewGroupPresentation(group).selectedExtras);
}

// This and the getters below take one value from a full presentation. For a group outside the
// cache, each call builds a new one.
std::int64_t MacInsightsViewModel::duplicateExtraBytes(const DuplicateFileGroup& group) const
{
    return duplicateReviewGroupPresentation(group).totalExtraBytes;
}

std::int64_t MacInsightsViewModel::selectableDuplicateExtraBytes(const DuplicateFileGroup& group) const
{
    return duplicateReviewGroupPresentation(group).selectableExtraBytes;
}

std::int64_t MacInsightsViewModel::selectedDuplicateExtraBytes(const DuplicateFileGroup& group) const
{
    return duplicateReviewGroupPresentation(group).selectedExtraBytes;
}

DuplicateGroupSelectionState MacInsightsViewModel::duplicateGroupSelectionState(const DuplicateFileGroup& group) const
{
    return duplicateReviewGroupPresentation(group).selectionState;
}

// MARK: Cleaning

InsightCleanJob MacInsightsViewModel::makeCleanJob(const std::vector<FileInsight>& files) const
{
    // The job carries copies of the rules, the mode and the grant, so the worker can go on with
    // them even if the model takes on another report.
    InsightCleanJob job;
    std::unordered_set<std::string> paths;
    for (const auto& file : files) {
        job.candidates.push_back(file.cleanupCandidate(CleanerCore::CleanupCategory::customFolder));
        paths.insert(file.url.standardizedPath());
    }
    job.allowedLocations = index_.cleanupAllowedLocations;
    job.eligibilityPolicy = index_.cleanupEligibilityPolicy;
    job.mode = cleaningMode_;
    job.grant = activeHomeAccessBookmark_;
    // Whichever list a file was picked from, if it is an extra copy of a group, its keeper must
    // still be there when it goes.
    for (const auto& group : report_->duplicateGroups) {
        if (group.files.size() < 2)
            continue;
        // Starts at 1 because files[0] is taken as the keeper. For a group a, b, c with only b
        // chosen, the job gets one record, b pointing to a; choosing a itself adds none.
        for (std::size_t i = 1; i < group.files.size(); ++i) {
            auto path = group.files[i].url.standardizedPath();
            // try_emplace keeps the first record if a path turns up in two groups, and it moves
            // from path only when it inserts.
            if (paths.contains(path))
                job.keeperByExtraPath.try_emplace(std::move(path), DuplicateKeeperRecord{group.files[0], group.sizeBytes});
        }
    }
    return job;
}

// Filters the selection of one section, takes out what may not be cleaned, and starts a worker for
// the rest. The return on a busy model or an empty selection comes before anything has changed.
void MacInsightsViewModel::cleanSelected(MacInsightFileSection section, const std::optional<std::string>& failureMessage,
                                         const std::optional<std::string>& cancellationMessage)
{
    if (isBusy())
        return;
    const auto files = selectedFiles(section);
    if (files.empty())
        return;
    const ChangeBatch batch(*this);

    std::vector<Platform::FileURL> urls;
    urls.reserve(files.size());
    for (const auto& file : files)
        urls.push_back(file.url);
    // Asked once for the whole selection; the loop below looks up each standardized path in the
    // answer.
    const auto allowed = index_.cleanupEligibilityPolicy.allowedPaths(urls, *services_.fileSystem);
    std::vector<FileInsight> eligible;
    std::vector<std::string> ineligibleIDs;
    for (const auto& file : files) {
        const auto path = file.url.standardizedPath();
        // Both conditions must hold: the policy allows the path and the report's index does not
        // block it.
        if (allowed.contains(path) && !index_.blockedCleanupPaths.contains(path))
            eligible.push_back(file);
        else
            ineligibleIDs.push_back(file.id);
    }
    std::optional<std::string> skipText;
    if (!ineligibleIDs.empty()) {
        // Refused files leave the selection, so a second attempt does not meet them again. files
        // is a copy and is not disturbed by this.
        for (const auto& id : ineligibleIDs)
            eraseSelected(id);
        refreshSelectionSummary(false, ineligibleIDs, {});
        // Kept for finishClean, which shows it only if the clean has nothing more important to
        // say.
        skipText = std::string(ineligibleSelectionText);
    }
    // Nothing is left to clean. The caller's text goes before the skip text, and phase and
    // generation stay as they were because no operation starts.
    if (eligible.empty()) {
        setErrorMessage(failureMessage ? failureMessage : skipText);
        return;
    }

    cancelCurrentTask();
    const auto generation = ++operationGeneration_;
    setPhase(Phase::cleaning);
    setErrorMessage(std::nullopt);
    std::stop_source stop;
    currentTask_ = stop;
    // report shares ownership of the current report, so the worker can derive the reduced one from
    // it even after report_ has been replaced.
    auto work = [job = makeCleanJob(eligible), fileSystem = services_.fileSystem, environment = services_.environment,
                 openHomeScope = services_.openHomeScope, before = services_.beforeBackgroundClean,
                 keeperRanks = services_.keeperRanks, report = report_, activeHome = activeHomeDirectory_,
                 beginJournal = auditStore_->journalOpener(), token = stop.get_token()] {
        if (before)
            before();
        // Candidates are filled in before the stop check, because a clean cancelled at this point
        // is still recorded with them.
        CleanOutcome outcome{false, {}, job.candidates, nullptr, {}};
        if (token.stop_requested())
            return outcome;
        outcome.started = true;
        outcome.result = outcome.record.beginAndClean(
            beginJournal,
            CleanerCore::CleanJournal::beginningFor(job.candidates, job.mode,
                                                    CleanerCore::CleanupAuditSource::macInsights, Platform::Date::now()),
            job.candidates, [&](CleanerCore::CleanJournal* journal) {
                return InsightBackgroundClean::run(job, *fileSystem, environment, openHomeScope, token, journal);
            });
        // Only items that were really cleaned are taken out of the report; failed ones stay
        // listed.
        std::unordered_set<std::string> cleanedPaths;
        for (const auto& item : outcome.result.cleanedItems)
            cleanedPaths.insert(item.candidate.url.standardizedPath());
        // Prepared on the worker, as in a scan, so finishClean only has to swap it in. It is based
        // on the report captured at the start, which is why it may be applied only while the
        // generation still matches.
        outcome.prepared = InsightPreparedReport::prepare(
            InsightReportEditing::removingFiles(*report, cleanedPaths, keeperRanks), activeHome, *fileSystem,
            environment, keeperRanks);
        return outcome;
    };
    deliverOnReceiver<CleanOutcome>(
        QtConcurrent::run(&workers_, std::move(work)), this,
        [this, generation, stop, skipText, cancellationMessage, failureMessage](CleanOutcome outcome) {
            finishClean(generation, stop, std::move(outcome), skipText, cancellationMessage, failureMessage);
        });
}

void MacInsightsViewModel::finishClean(std::int64_t generation, const std::stop_source& stop, CleanOutcome outcome,
                                       const std::optional<std::string>& skipText,
                                       const std::optional<std::string>& cancellationMessage,
                                       const std::optional<std::string>& failureMessage)
{
    const auto cancelledText = cancellationMessage.value_or(std::string(cleanCancelledText));
    // Cancelled before any file was touched. The entry gets an empty result marked as cancelled,
    // and the phase returns to rest.
    if (!outcome.started) {
        // Nothing was moved, so a clean that lost its place leaves no trace.
        if (generation != operationGeneration_)
            return;
        const ChangeBatch batch(*this);
        const CleanResult cancelled{{}, {}, true};
        setLastCleanResult(cancelled);
        recordAuditEntry(CleanupAuditEntry::clean(cancelled, cleaningMode_, outcome.candidates,
                                                  CleanerCore::CleanupAuditSource::macInsights, Platform::Date::now()));
        setPhase(restingPhase());
        currentTask_.reset();
        setErrorMessage(cancelledText);
        return;
    }

    auto result = std::move(outcome.result);
    // A stop that arrives after the worker's last check counts as well. If all 5 files were
    // cleaned and the request came just before delivery, the result is marked cancelled and the
    // phase becomes ready, not finished.
    result.wasCancelled = result.wasCancelled || stop.stop_requested();
    const ChangeBatch batch(*this);
    // Recorded even when a newer operation took over: the items it moved are in the Trash and must
    // stay restorable from the history.
    auto entry = CleanupAuditEntry::clean(result, cleaningMode_, outcome.candidates,
                                          CleanerCore::CleanupAuditSource::macInsights, Platform::Date::now());
    // The id its record began with: a record left behind after the entry was written is known as done.
    if (outcome.record.journal)
        entry.id = outcome.record.journal->entryID();
    // An outcome left for recovery adds no entry here. Otherwise the journal travels with the
    // entry to the store.
    if (!outcome.record.isLeftForRecovery)
        recordAuditEntry(entry, outcome.record.journal);
    // Steps above this line run for every clean that started; those below change what is shown and
    // belong to the current operation alone.
    if (generation != operationGeneration_)
        return;
    setLastCleanResult(result);
    // Cleaned files are gone from the new report, so apply drops them from the selection, while
    // failed ones stay selected if they are still selectable.
    apply(std::move(outcome.prepared));
    setPhase(result.wasCancelled ? Phase::ready : Phase::finished);
    currentTask_.reset();
    // Only one text is shown, in this order: cancelled, refused, failed items, skipped selection.
    // With 3 files cleaned, 1 failed and 2 left out beforehand, the failure text wins. If none
    // applies, the message cleared at the start stays cleared.
    if (result.wasCancelled)
        setErrorMessage(cancelledText);
    else if (outcome.record.refusal) {
        // Why nothing moved, not only beside each item.
        noticeRefusal_ = outcome.record.refusal;
        setErrorMessage(outcome.record.refusal->storedText());
    }
    else if (!result.failedItems.empty())
        setErrorMessage(failureMessage.value_or(std::string(cleanFailureText)));
    else if (skipText)
        setErrorMessage(skipText);
}

// MARK: Audit list

void MacInsightsViewModel::recordAuditEntry(const CleanupAuditEntry& entry,
                                            std::shared_ptr<CleanerCore::CleanJournal> journal)
{
    // The entry appears in the list at once and is reconciled with the store's answer later, so
    // the history does not wait for the write.
    const ChangeBatch batch(*this);
    // The same converted entry is shown, appended and reconciled, so the list and the store work
    // with equal values.
    auto stored = entry.storageSafeForAuditPersistence();
    std::vector<CleanupAuditEntry> entries{stored};
    entries.insert(entries.end(), auditEntries_.begin(), auditEntries_.end());
    setAuditEntries(AuditEntryRetention::limited(entries, auditListLimit));
    // Counts overlapping appends and signals only at the edges. With two in flight the count goes
    // 1, 2, 1, 0, and observers hear of the first step and the last. The signal is sent directly
    // and does not wait for the batch.
    if (appendsInFlight_++ == 0)
        emit historyRecordingChanged();
    auditStore_->append(stored, auditListLimit, this,
                        [this, stored](AsyncCleanupAuditStore::AppendResult appended) {
        {
            // The inner block ends this batch before the counter drops, so the reconciled list is
            // in place when recording is reported as over.
            const ChangeBatch batch(*this);
            setAuditEntries(
                AuditEntryRetention::reconciledAfterAppend(appended.entries, auditEntries_, stored, auditListLimit));
            // An append also answers with the store's entries, so it counts as a load.
            setAuditLogLoaded();
        }
        if (--appendsInFlight_ == 0)
            emit historyRecordingChanged();
    }, std::move(journal));
}

void MacInsightsViewModel::loadAuditEntries()
{
    auditStore_->loadEntries(auditListLimit, this, [this](AsyncCleanupAuditStore::Entries loaded) {
        const ChangeBatch batch(*this);
        // On an equal id the stored entry wins; entries recorded before the load answered stay.
        loaded.insert(loaded.end(), auditEntries_.begin(), auditEntries_.end());
        setAuditEntries(AuditEntryRetention::limited(loaded, auditListLimit));
        setAuditLogLoaded();
    });
}

// MARK: System snapshot

void MacInsightsViewModel::refreshSystemSnapshot()
{
    // One sample at a time: a request made while another is under way is dropped, not queued.
    if (isRefreshingSystemSnapshot_)
        return;
    const auto generation = ++systemSnapshotRefreshGeneration_;
    isRefreshingSystemSnapshot_ = true;
    // Runs in the same pool as scans and cleans but outside currentTask_, so cancelling an
    // operation does not touch it.
    deliverOnReceiver<SystemResourceSnapshot>(QtConcurrent::run(&workers_, systemSnapshotProvider_), this,
                                              [this, generation](SystemResourceSnapshot snapshot) {
                                                  if (generation != systemSnapshotRefreshGeneration_)
                                                      return;
                                                  const ChangeBatch batch(*this);
                                                  applySystemSnapshot(snapshot);
                                                  isRefreshingSystemSnapshot_ = false;
                                              });
}

// Showing and recording are decided separately, each against its own last snapshot. A sample may
// enter the history without being shown, or the other way round.
void MacInsightsViewModel::applySystemSnapshot(const SystemResourceSnapshot& snapshot)
{
    if (MacSystemMetricRefreshPolicy::shouldPublishSystemSnapshot(snapshot, lastPublishedSystemSnapshot_)) {
        setCurrentSystemSnapshot(snapshot);
        lastPublishedSystemSnapshot_ = snapshot;
    }
    recordSystemSnapshot(snapshot, /*force=*/false);
}

void MacInsightsViewModel::recordSystemSnapshot(const SystemResourceSnapshot& snapshot, bool force)
{
    if (!force && !MacSystemMetricRefreshPolicy::shouldAppendSystemMetricHistory(snapshot, lastRecordedSystemSnapshot_))
        return;
    // Set for forced samples too, so the next ordinary one is measured against the newest entry in
    // the history.
    lastRecordedSystemSnapshot_ = snapshot;
    systemMetricHistory_.append(snapshot, SystemMetricHistory::maximumSamples);
    markChanged(systemMetricHistoryValue);
    // The counter is shared with flushSystemMetricHistory and rises with each request, so a later
    // state of the history carries a higher number.
    systemMetricHistoryPersistence_.scheduleSave(systemMetricHistory_, ++systemMetricHistorySaveSequence_);
}

// Connected to aboutToQuit in the constructor when an application object exists. It passes the
// whole current history under a new number, so the flush ranks after the saves scheduled before
// it.
void MacInsightsViewModel::flushSystemMetricHistory()
{
    systemMetricHistoryPersistence_.flush(systemMetricHistory_, ++systemMetricHistorySaveSequence_);
}

}  // namespace ZireviDU
