// Cleaning the selection, restoring what a clean moved to the Trash, and the audit list.
#include "ZireviDU/State/Cleanup/CleanerViewModelPublication.h"

#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"
#include "ZireviDU/State/Audit/AuditEntryRetention.h"
#include "ZireviDU/State/Cleanup/CleanupAccessBlocking.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <iterator>

namespace ZireviDU {

using namespace CleanerCore;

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
    // Copies of a std::stop_source share one stop state, so the copy stored in currentOperation_
    // can stop the clean that reads this one.
    std::stop_source stop;
    // The record the clean keeps as it goes: begun on the worker before anything moves, read on
    // the main thread once the result has arrived.
    CleanRecordOpener beginJournal;
    // The worker gets the request as const, yet it has to fill in the record. The pointer makes
    // that possible, since a const request still points to a changeable CleanRecordStart.
    std::shared_ptr<CleanRecordStart> record = std::make_shared<CleanRecordStart>();
};

// The counterpart of CleanRequest for a restore. locations, policy and cleanResult are filled for
// a clean of this session, historySource and historyLocations for one from the history.
// beginRestore tells the two apart by whether historyLocations is set, finishRestore by
// historySource, so both must be set together or not at all.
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

// Only a missing text gives way to the fallback. A text that is present but empty is used as it
// is.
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
    // The comparison is on the exact stored text, the same string finishClean hands to
    // endOperation as the failure message. If another notice has replaced it by the time the store
    // answers, or none is shown, the general message is used.
    if (refusal && shown == refusal->storedText())
        return CleanNoticeCopy::refusalWithHistoryNotSaved(*refusal);
    return std::string(CleanerViewModel::auditSaveFailedMessage);
}

}  // namespace

// Begins a new operation and returns its generation, which the caller carries through to its
// finish step. If a clean holds 5 and a later operation raises operationGeneration_ to 6, the
// clean still records its history entry but leaves the report, the phase and the results alone.
// Callers set currentOperation_ only after this returns, because the cancellation requested first
// is meant for the operation before.
std::int64_t CleanerViewModel::startOperation(Phase phase)
{
    requestCancellationOfCurrentTask();
    const std::int64_t generation = ++operationGeneration_;
    publish(phase_, phase, &CleanerViewModel::phaseChanged);
    publish(scanProgress_, StorageScanProgress::empty(), &CleanerViewModel::scanProgressChanged);
    publish(errorMessage_, std::optional<std::string>(), &CleanerViewModel::errorMessageChanged);
    return generation;
}

// Copies the chosen candidates and the scan's settings into a request, then queues beginClean. The
// path goes on through runClean on a worker and ends in finishClean. With a snapshot its ids
// decide what is cleaned; without one the live selection does.
void CleanerViewModel::cleanSelected(CleaningMode mode, const std::optional<SelectionSnapshot>& snapshot,
                                     std::optional<std::string> failureMessage,
                                     std::optional<std::string> cancellationMessage)
{
    if (isBusy())
        return;
    // A reference, not a copy, so the ids are read to the end in the loop below before any state
    // is published.
    const auto& ids = snapshot ? snapshot->ids : selectedIDs_;
    auto request = std::make_shared<CleanRequest>();
    // Report order: the order the user saw, whatever the order of the id set.
    for (const auto& member : report_->candidates) {
        // Ids that the report does not hold are dropped without notice. With ids {c, x, a} and a
        // report of a, b, c, the request holds a and then c.
        if (ids.contains(member.id))
            request->candidates.push_back(member);
    }
    // Leaving here, before startOperation, keeps the phase, the notice and the last restore result
    // as they were.
    if (request->candidates.empty())
        return;
    Publication publication(*this);
    request->mode = mode;
    // Copied rather than read later, because the worker must not touch the view model's members
    // and a newer operation may change them while the clean runs.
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

// Runs in a later turn on the view model's own thread. A stop requested before that turn ends the
// clean here with an empty, cancelled result, and no worker is started.
void CleanerViewModel::beginClean(std::int64_t generation, std::shared_ptr<const CleanRequest> request)
{
    if (request->stop.stop_requested()) {
        // Nothing was moved; a superseded clean leaves nothing to record.
        if (generation == operationGeneration_)
            finishClean(generation, *request, CleanResult{{}, {}, true}, true, false);
        return;
    }
    const auto stop = request->stop.get_token();
    // Both lambdas hold the shared request, so it outlives the call to cleanSelected and stays
    // valid until the result has been handled.
    deliverOnReceiver<CleanResult>(QtConcurrent::run(&workers_, [request, stop] { return runClean(*request, stop); }),
                                   this, [this, generation, request](CleanResult result) {
                                       // A stop can arrive after the worker has finished but
                                       // before its result is delivered. It counts as well, so a
                                       // clean that moved 3 of 3 items may still end as cancelled,
                                       // with all three recorded and taken off the report.
                                       const bool cancelled = result.wasCancelled || request->stop.stop_requested();
                                       finishClean(generation, *request, std::move(result), cancelled);
                                   });
}

// Runs on a worker and reaches no view model state: all it uses comes from the request and the
// stop token. Candidates blocked by access are set aside as failures, and the others go to the
// clean function inside the record's beginAndClean.
CleanResult CleanerViewModel::runClean(const CleanRequest& request, std::stop_token stop)
{
    auto access = request.openAccess ? request.openAccess() : OperationAccess{};
    const CleanupAccessBlocking blocking(access.skippedItems);
    std::vector<CleanupCandidate> eligible;
    std::vector<FailedCleanItem> accessFailures;
    for (const auto& member : request.candidates) {
        // A blocked candidate never reaches the clean function. It is kept as a failed item with
        // its reason, so the result still accounts for it.
        if (auto reason = blocking.reasonBlocking(member))
            accessFailures.push_back(FailedCleanItem{member, Platform::FailureReason::givenText(std::move(*reason)),
                                                     std::nullopt, std::nullopt, std::nullopt});
        else
            eligible.push_back(member);
    }
    // The record is begun with every requested candidate, blocked ones included, while the clean
    // itself gets only the eligible ones. The callback captures locals by reference, so it has to
    // run before beginAndClean returns.
    auto result = request.record->beginAndClean(
        request.beginJournal,
        CleanJournal::beginningFor(request.candidates, request.mode, CleanupAuditSource::cleanupDashboard,
                                   Platform::Date::now()),
        eligible, [&](CleanJournal* journal) {
            return request.clean(eligible, request.locations, request.mode, request.policy, stop, journal);
        });
    // Access failures go in front of those from the clean. With 5 candidates, 2 of them blocked
    // and 1 failing in the clean, failedItems holds 3 entries, the two blocked ones first.
    result.failedItems.insert(result.failedItems.begin(), accessFailures.begin(), accessFailures.end());
    // The access has to last through the whole clean, so it is ended only now. The stop function
    // may be unset, hence the test.
    if (access.stop)
        access.stop();
    return result;
}

// Takes a clean's result in a fixed order: the history entry first, then the generation check,
// then the last result, the report and the phase. The report must be remade before endOperation,
// which looks at whether it is empty.
void CleanerViewModel::finishClean(std::int64_t generation, const CleanRequest& request, CleanResult result,
                                   bool cancelled, bool beganWork)
{
    Publication publication(*this);
    // Set before the entry is built, so that the history and the published result agree on the
    // cancellation, including a stop that came after the worker was done.
    result.wasCancelled = cancelled;
    // What was moved stays recorded even when a newer operation took the screen over: the items
    // are in the Trash and must stay restorable from the history.
    auto entry = CleanupAuditEntry::clean(result, request.mode, request.candidates,
                                          CleanupAuditSource::cleanupDashboard, services_.now());
    // The entry takes the id its record began with, so that a record left behind by a kill after
    // the entry was written is known as finished.
    const auto journal = request.record->journal;
    // There is no journal when the clean was stopped before its worker started. The entry then
    // keeps the id it was made with.
    if (journal)
        entry.id = journal->entryID();
    // A record marked isLeftForRecovery gets no entry from here. The screen still takes the result
    // below.
    if (!request.record->isLeftForRecovery)
        recordAuditEntry(entry, journal, request.record->refusal);
    // From here on the state belongs to the newest operation, so a superseded clean must not go
    // further.
    if (generation != operationGeneration_)
        return;
    // The ids and the failed flag are both taken before result is moved into lastCleanResult_,
    // after which its lists can no longer be relied on.
    std::unordered_set<std::string> cleanedIDs;
    for (const auto& item : result.cleanedItems)
        cleanedIDs.insert(item.candidate.id);
    const bool failed = !result.failedItems.empty();
    publish(lastCleanResult_, std::optional<CleanResult>(std::move(result)), &CleanerViewModel::lastCleanResultChanged);
    if (!cleanedIDs.empty()) {
        std::vector<CleanupCandidate> remaining;
        // Only what was really cleaned leaves the report. With a, b and c chosen and b failing, b
        // stays in the list and can be chosen again.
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
    // The refusal's text takes precedence over the caller's failure message. Its exact wording
    // matters later: historyNotSavedNotice compares the shown notice with it when the history
    // cannot be saved either.
    const auto failureMessage = refusal ? std::optional(refusal->storedText()) : request.failureMessage;
    endOperation({cancelled, beganWork, failed}, request.cancellationMessage, cleanCancelledFallback, failureMessage,
                 cleanFailureFallback);
}

// The common end of cleans and restores. Cancellation outranks failure: a cancelled operation with
// failed items shows only the cancellation message. One with failures that was not cancelled still
// ends in Phase::finished, with the failure message beside it. With neither, no message is
// published.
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

// Puts back chosen items of the clean that the Restore Center shows. A clean of this session is
// restored with the current scan's locations and policy; one from the history has both worked out
// on the worker.
void CleanerViewModel::undoLastTrashClean(const std::unordered_set<std::string>& candidateIDs,
                                          std::optional<std::string> failureMessage,
                                          std::optional<std::string> cancellationMessage)
{
    if (candidateIDs.empty() || isBusy())
        return;
    auto request = std::make_shared<RestoreRequest>();
    // An item needs a recorded restore identity as well as a chosen id. Items without that
    // identity are left out even when the caller asked for them.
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
        // The whole clean is kept, not only the chosen items, because finishRestore works out from
        // it what is still left to restore.
        request->cleanResult = *lastCleanResult_;
    } else if (shown.allowsRestoreAttempts) {
        std::copy_if(shown.restoreAuthorizedItems.begin(), shown.restoreAuthorizedItems.end(),
                     std::back_inserter(request->items), chosen);
        request->historySource = shown.auditSource;
        request->historyLocations = historyRestoreLocations();
    }
    // Several cases end here with nothing changed: no id matched, no matching item has a restore
    // identity, or the history clean does not allow a restore.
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
    // The work captures the request and a copy of makePolicy but not the view model, since it runs
    // on a worker thread.
    auto work = [request, stop, makePolicy = services_.makePolicy] {
        if (!request->historyLocations)
            return request->restore(request->items, request->locations, request->policy, stop);
        // The policy is made from the very list passed to restore, so the two cannot disagree
        // about which roots are allowed.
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
    // Recorded before the generation check, as in finishClean: items already put back have moved
    // on disk, whatever operation now owns the screen.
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
        // The index covers the report as it stood before this restore, and the search covers what
        // this loop has added. If x is missing from the report but appears twice in the result,
        // the first is appended and the second is caught by the search.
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
    // What is left of the clean keeps its failed items and its cancelled flag. With 3 cleaned
    // items and 1 restored, 2 stay available for another restore.
    CleanResult remaining{{}, request.cleanResult.failedItems, request.cleanResult.wasCancelled};
    for (const auto& item : request.cleanResult.cleanedItems) {
        if (!restoredIDs.contains(item.candidate.id))
            remaining.cleanedItems.push_back(item);
    }
    // Once the last item is back the result is cleared altogether, failed items included.
    // canUndoLastTrashClean then returns false, and restoreCenterSnapshot turns to the history.
    publish(lastCleanResult_, remaining.cleanedItems.empty() ? std::nullopt : std::optional(std::move(remaining)),
            &CleanerViewModel::lastCleanResultChanged);
    endOperation({cancelled, beganWork, failed}, request.cancellationMessage, restoreCancelledFallback,
                 request.failureMessage, restoreFailureFallback);
}

// Returns a function for the worker instead of a list, so the lookup does not run on the calling
// thread. It owns copies of all it needs and does not refer to the view model.
std::function<std::vector<ScanLocation>()> CleanerViewModel::historyRestoreLocations() const
{
    // The places a scan of this program may clean, whichever mode found the items, and those of
    // the latest scan (custom folders among them).
    return [profileLocations = services_.profileLocations, home = services_.realHomeDirectory,
            scanned = activeLocations_] {
        // Locations are appended without removing repeats: 2 scanned ones plus 3 and 4 from two
        // modes would give 9, even where some are the same place.
        std::vector<ScanLocation> locations = scanned;
        for (const auto mode : directDistributionModes) {
            auto more = profileLocations(mode, home, true, {});
            locations.insert(locations.end(), more.begin(), more.end());
        }
        return locations;
    };
}

// Looks only at this session's clean. One item with a recorded restore identity is enough, and the
// answer is false while an operation runs.
bool CleanerViewModel::canUndoLastTrashClean() const
{
    if (isBusy() || !lastCleanResult_)
        return false;
    const auto& items = lastCleanResult_->cleanedItems;
    return std::any_of(items.begin(), items.end(),
                       [](const CleanedItem& item) { return item.hasRecordedRestoreIdentity(); });
}

// A clean of this session comes first, then the newest history entry that qualifies, and last an
// empty result when there is neither.
CleanupRestoreCenterSnapshot CleanerViewModel::restoreCenterSnapshot() const
{
    if (lastCleanResult_)
        return CleanupRestoreCenterSnapshot::make(lastCleanResult_);
    if (auto entry = latestTrashMoveAuditEntry())
        return CleanupRestoreCenterSnapshot::make(*entry);
    return CleanupRestoreCenterSnapshot::make(std::optional<CleanResult>());
}

// Finds the newest dashboard clean that moved something to the Trash after the latest dashboard
// restore. With a restore at 10:00, a clean from 9:00 is passed over and one from 11:00 is
// returned. A clean at exactly 10:00 does not count, since it must be later.
std::optional<CleanupAuditEntry> CleanerViewModel::latestTrashMoveAuditEntry() const
{
    std::optional<Platform::Date> latestRestore;
    for (const auto& entry : auditEntries_) {
        // The search stops at the first match, which relies on the entries being ordered newest
        // first; recordAuditEntry keeps to this by inserting at the front. Restores from other
        // sources do not hide a clean.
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

// Shows the entry in the list at once, then appends it to the store and reconciles the list with
// the answer. Until that answer arrives the entry may exist only in memory.
void CleanerViewModel::recordAuditEntry(const CleanupAuditEntry& entry, std::shared_ptr<CleanJournal> journal,
                                        std::optional<Platform::FailureReason> refusal)
{
    // The same stored form goes to the list, to the store and to the reconciliation, so all three
    // work with one version of the entry.
    auto stored = entry.storageSafeForAuditPersistence();
    auto entries = auditEntries_;
    entries.insert(entries.begin(), stored);
    publish(auditEntries_, AuditEntryRetention::limited(entries), &CleanerViewModel::auditEntriesChanged);
    // A count, because appends can overlap. With two under way, the first answer brings it to 1
    // and isRecordingHistory_ stays true; only the second, at 0, turns it off.
    ++appendsInFlight_;
    publish(isRecordingHistory_, true, &CleanerViewModel::historyRecordingChanged);
    auditStore_->append(stored, AuditEntryRetention::standardLimit, this,
                        [this, stored, refusal](AsyncCleanupAuditStore::AppendResult answer) {
                            Publication publication(*this);
                            --appendsInFlight_;
                            publish(isRecordingHistory_, appendsInFlight_ > 0,
                                    &CleanerViewModel::historyRecordingChanged);
                            // Uses auditEntries_ as it is when the answer arrives, not the list
                            // from the time of the call, as other entries may have been added in
                            // between.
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

// Merges the stored history into the list instead of replacing it, because an entry can be
// recorded while the load is under way.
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
                                     // On a repeated load the loaded flag is already true and its
                                     // value would not change, so changed faults need a signal of
                                     // their own.
                                     historyFaults_ = std::move(faults);
                                     publishAlways(&CleanerViewModel::isAuditLogLoadedChanged);
                                 }
                                 publish(isAuditLogLoaded_, true, &CleanerViewModel::isAuditLogLoadedChanged);
                             });
}

}  // namespace ZireviDU
