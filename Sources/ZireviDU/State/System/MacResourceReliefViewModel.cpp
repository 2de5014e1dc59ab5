/*
 * Keeps the list of applications that may be asked to quit, the user's selection, and the state of
 * one refresh and one quit batch at a time. A refresh runs the candidate provider on a worker, and
 * finishRefresh takes its answer or its timeout, whichever comes first; apply then turns the
 * snapshots into sorted lists and prunes the selection. A quit batch checks each application again
 * on a worker and ends in finishQuitBatch, which starts a refresh itself and may schedule a later
 * one. Worker lambdas hold copies, never the view model, so members are touched only in the
 * delivered callbacks.
 */
#include "ZireviDU/State/System/MacResourceReliefViewModel.h"

#include "CleanerCore/Foundation/LocalizedComparison.h"
#include "CleanerCore/Foundation/UUID.h"
#include "Platform/Foundation/Text.h"
#include "Platform/System/UsableCores.h"
#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>

namespace ZireviDU {
namespace {

using CleanerCore::ResourceReliefActionStatus;
using CleanerCore::ResourceReliefCapability;
using CleanerCore::ResourceReliefPolicy;

std::optional<double> metricValue(const CleanerCore::ResourceReliefCandidate& candidate,
                                  ResourceReliefDisplayMetric metric)
{
    // Whatever is not memory is read as CPU. An empty optional means the figure is unknown, which
    // sorting treats differently from zero.
    return metric == ResourceReliefDisplayMetric::memory ? candidate.usage.memoryFractionOfPhysicalMemory
                                                         : candidate.usage.cpuFractionOfTotalCapacity;
}

CleanerCore::ResourceReliefActionResult makeResult(const CleanerCore::ResourceReliefCandidate& candidate,
                                                   ResourceReliefActionStatus status)
{
    return CleanerCore::ResourceReliefActionResult{
        .id = CleanerCore::UUID::make(),
        .candidateID = candidate.id,
        .displayName = candidate.displayName,
        .status = status,
        .occurredAt = Platform::Date::now(),
    };
}

}  // namespace

// capability_ is read from providers_, not from the moved-from parameter. That works because the
// header declares providers_ before capability_, and members are initialised in declaration order.
MacResourceReliefViewModel::MacResourceReliefViewModel(MacResourceReliefProviders providers,
                                                       std::int32_t currentProcessIdentifier,
                                                       std::optional<std::string> currentBundleIdentifier,
                                                       QObject* parent)
    : QObject(parent),
      providers_(std::move(providers)),
      currentProcessIdentifier_(currentProcessIdentifier),
      currentBundleIdentifier_(std::move(currentBundleIdentifier)),
      capability_(providers_.capabilityProvider ? providers_.capabilityProvider() : ResourceReliefCapability::unknown),
      lifetime_(std::make_shared<std::stop_source>())
{
    // A provider that hangs keeps its worker; enough others remain for the next refresh and batch.
    workers_.setMaxThreadCount(std::max(4, static_cast<int>(Platform::usableCores().count())));
    refreshTimeoutTimer_.setSingleShot(true);
    // The generation is read when the timer fires, so it is the current one; the null list marks
    // the refresh as given up.
    connect(&refreshTimeoutTimer_, &QTimer::timeout, this, [this] { finishRefresh(refreshGeneration_, nullptr); });
    postQuitRefreshTimer_.setSingleShot(true);
    connect(&postQuitRefreshTimer_, &QTimer::timeout, this, &MacResourceReliefViewModel::postQuitRefreshDue);
}

MacResourceReliefViewModel::~MacResourceReliefViewModel()
{
    // Listings under way end early; the workers are waited for before the members go.
    lifetime_->request_stop();
    // The post-quit delay gets a token of this source, so it can end early rather than hold up the
    // wait below for its full length.
    postQuitDelayStop_.request_stop();
    workers_.waitForDone();
}

bool MacResourceReliefViewModel::canRequestQuitForSelection() const
{
    return capability_.canRequestQuitOtherApplications && !selectedIDs_.empty() && !isRequestingQuit_;
}

const std::vector<CleanerCore::ResourceReliefCandidate>& MacResourceReliefViewModel::displayedCandidates(
    ResourceReliefDisplayMetric metric) const
{
    return metric == ResourceReliefDisplayMetric::memory ? memorySortedCandidates_ : cpuSortedCandidates_;
}

std::vector<CleanerCore::ResourceReliefCandidate> MacResourceReliefViewModel::actionableCandidates() const
{
    std::vector<Candidate> result;
    std::copy_if(candidates_.begin(), candidates_.end(), std::back_inserter(result),
                 [](const Candidate& candidate) { return candidate.eligibility.isActionable; });
    return result;
}

CleanerCore::ResourceReliefPolicy MacResourceReliefViewModel::policy() const
{
    // Built anew on each call because it takes capability_ as it is now; a policy kept from
    // earlier would judge by an outdated capability.
    return ResourceReliefPolicy(currentProcessIdentifier_, currentBundleIdentifier_, capability_,
                                ResourceReliefPolicy::protectedBundleIdentifiers());
}

template <typename Change>
void MacResourceReliefViewModel::updatingQuitAvailability(Change&& change)
{
    // The answer depends on capability, selection and the running batch, so each setter of one of
    // them makes its change through here. With quitting allowed and no batch running, going from
    // no selected application to one emits the signal, going from one to two does not.
    const bool before = canRequestQuitForSelection();
    change();
    if (canRequestQuitForSelection() != before)
        emit canRequestQuitForSelectionChanged();
}

void MacResourceReliefViewModel::publishCapability(const CleanerCore::ResourceReliefCapability& capability)
{
    if (capability == capability_)
        return;
    updatingQuitAvailability([&] { capability_ = capability; });
    emit capabilityChanged();
}

void MacResourceReliefViewModel::setSelectedIDs(std::unordered_set<CandidateID> ids)
{
    if (ids == selectedIDs_)
        return;
    updatingQuitAvailability([&] { selectedIDs_ = std::move(ids); });
    emit selectedIDsChanged();
}

void MacResourceReliefViewModel::setRefreshing(bool refreshing)
{
    if (refreshing == isRefreshing_)
        return;
    isRefreshing_ = refreshing;
    emit isRefreshingChanged();
}

void MacResourceReliefViewModel::setRequestingQuit(bool requesting)
{
    if (requesting == isRequestingQuit_)
        return;
    updatingQuitAvailability([&] { isRequestingQuit_ = requesting; });
    emit isRequestingQuitChanged();
}

void MacResourceReliefViewModel::refreshCandidates()
{
    if (isRefreshing_)
        return;
    setRefreshing(true);
    // Each start and each finish takes a new number. A first refresh runs as 1 and its end moves
    // the counter to 2; the next runs as 3, so a late answer carrying 1 no longer matches.
    const auto generation = ++refreshGeneration_;
    // Provider and token are copied into the lambda so that the worker reads no member. Without a
    // provider the listing is empty.
    auto listing = [provider = providers_.candidateProvider, token = lifetime_->get_token()] {
        try {
            return provider ? provider(token) : std::vector<Snapshot>();
        } catch (const std::exception&) {
            return std::vector<Snapshot>();  // a listing never fails: nothing readable is an empty list
        }
    };
    deliverOnReceiver<std::vector<Snapshot>>(QtConcurrent::run(&workers_, std::move(listing)), this,
                                             [this, generation](std::vector<Snapshot> snapshots) {
                                                 finishRefresh(generation, &snapshots);
                                             });
    refreshTimeoutTimer_.start(providers_.refreshTimeout);
}

// `snapshots` is null when the listing took too long and is given up.
void MacResourceReliefViewModel::finishRefresh(std::uint64_t generation, const std::vector<Snapshot>* snapshots)
{
    // The answer and the timeout both end here; the second to arrive finds the refresh finished
    // and does nothing.
    if (generation != refreshGeneration_ || !isRefreshing_)
        return;
    refreshTimeoutTimer_.stop();
    ++refreshGeneration_;  // whatever answer still comes for this refresh is dropped
    // After a timeout the list, the selection and the capability stay as they were. The refreshing
    // flag falls only after the new list is in place, so a refresh requested by a handler of the
    // signals from apply is dropped.
    if (snapshots)
        apply(*snapshots);
    setRefreshing(false);
}

void MacResourceReliefViewModel::apply(const std::vector<Snapshot>& snapshots)
{
    // Must come before policy(), which copies the capability it judges by.
    if (providers_.capabilityProvider)
        publishCapability(providers_.capabilityProvider());
    auto candidates = policy().candidates(snapshots);
    // All three lists are replaced before the signal, so a handler sees the same applications in
    // each order. The move comes last because both sorts still copy from the local list.
    if (candidates != candidates_) {
        cpuSortedCandidates_ = sortedCandidates(candidates, ResourceReliefDisplayMetric::cpu);
        memorySortedCandidates_ = sortedCandidates(candidates, ResourceReliefDisplayMetric::memory);
        candidates_ = std::move(candidates);
        emit candidatesChanged();
    }
    // Selected applications that have left the list, or may no longer be asked to quit, drop out
    // of the selection. This runs even when the list is unchanged.
    std::unordered_set<CandidateID> kept;
    for (const auto& candidate : candidates_)
        if (candidate.eligibility.isActionable && selectedIDs_.contains(candidate.id))
            kept.insert(candidate.id);
    setSelectedIDs(std::move(kept));
}

std::vector<CleanerCore::ResourceReliefCandidate> MacResourceReliefViewModel::sortedCandidates(
    std::vector<Candidate> candidates, ResourceReliefDisplayMetric metric)
{
    // Each test decides only when the two sides differ, otherwise the next one does, down to the
    // process identifier. With CPU figures of 0.3, 0.3 for the frontmost application and one
    // unknown, the frontmost comes first, the other 0.3 second and the unknown last.
    std::stable_sort(candidates.begin(), candidates.end(), [metric](const Candidate& a, const Candidate& b) {
        const auto valueA = metricValue(a, metric), valueB = metricValue(b, metric);
        if (valueA.has_value() != valueB.has_value())
            return valueA.has_value();
        if (valueA && *valueA != *valueB)
            return *valueA > *valueB;
        if (a.isFrontmost != b.isFrontmost)
            return a.isFrontmost;
        if (const int order = CleanerCore::localizedCaseInsensitiveCompare(a.displayName, b.displayName); order != 0)
            return order < 0;
        if (const int order = Platform::Text::compareCodePoints(a.bundleIdentifier.value_or(""),
                                                                b.bundleIdentifier.value_or(""));
            order != 0)
            return order < 0;
        return a.processIdentifier < b.processIdentifier;
    });
    return candidates;
}

void MacResourceReliefViewModel::setSelected(const Candidate& candidate, bool selected)
{
    // Deselecting is ignored under the same conditions; clearSelection has no such check.
    if (!candidate.eligibility.isActionable || !capability_.canRequestQuitOtherApplications)
        return;
    auto ids = selectedIDs_;
    if (selected)
        ids.insert(candidate.id);
    else
        ids.erase(candidate.id);
    setSelectedIDs(std::move(ids));
}

void MacResourceReliefViewModel::clearSelection()
{
    setSelectedIDs({});
}

bool MacResourceReliefViewModel::requestQuitForSelection(QuitCompletion completion)
{
    std::vector<Candidate> requested;
    // Taken from the list, so the batch follows the policy's order and skips selected ids that are
    // not listed. While a batch runs nothing is copied, and the call leaves through the same exit
    // as an empty selection.
    if (!isRequestingQuit_)
        std::copy_if(candidates_.begin(), candidates_.end(), std::back_inserter(requested),
                     [this](const Candidate& candidate) { return selectedIDs_.contains(candidate.id); });
    if (requested.empty()) {
        if (completion)
            completion({});
        return false;
    }
    // Raised before the capability is asked again, because the signals emitted from here on can
    // call back into this method, which then refuses a second batch.
    setRequestingQuit(true);
    if (providers_.capabilityProvider)
        publishCapability(providers_.capabilityProvider());
    // Collected now because the applications themselves are moved into the worker's lambda below.
    std::vector<CandidateID> requestedIDs;
    for (const auto& candidate : requested)
        requestedIDs.push_back(candidate.id);

    // A refused batch still counts as started: each application gets a result, and the completion
    // runs before this method returns true.
    if (!capability_.canRequestQuitOtherApplications) {
        BatchOutcome outcome;
        for (const auto& candidate : requested)
            outcome.results.push_back(makeResult(candidate, ResourceReliefActionStatus::unavailableInSandbox));
        finishQuitBatch(requestedIDs, std::move(outcome), false, completion);
        return true;
    }

    // One application after another: the next is looked up only once the previous request
    // has returned.
    auto batch = [policy = policy(), requested = std::move(requested), revalidate = providers_.revalidationProvider,
                  quit = providers_.quitRequester] {
        BatchOutcome outcome;
        for (const auto& candidate : requested) {
            // No snapshot, or no provider to ask, leaves the status at already exited.
            const auto snapshot = revalidate ? revalidate(candidate) : std::nullopt;
            ResourceReliefActionStatus status = ResourceReliefActionStatus::alreadyExited;
            // The process found is not the one the user chose. It counts as exited if it has
            // terminated, otherwise as stale, and no request is sent to it.
            if (snapshot && !policy.identityMatches(*snapshot, candidate)) {
                status = snapshot->isTerminated ? ResourceReliefActionStatus::alreadyExited
                                                : ResourceReliefActionStatus::staleCandidate;
            } else if (snapshot) {
                // The same application is judged afresh, since its eligibility may have changed
                // since it was listed.
                const auto fresh = policy.candidate(*snapshot);
                if (!fresh) {
                    status = ResourceReliefActionStatus::staleCandidate;
                } else if (fresh->eligibility.isActionable) {
                    const bool sent = quit && quit(*snapshot);
                    status = sent ? ResourceReliefActionStatus::requestSent : ResourceReliefActionStatus::failedToSend;
                    // One request sent is enough for the later refresh, even if the others in the
                    // batch fail.
                    outcome.anyRequestSent = outcome.anyRequestSent || sent;
                } else {
                    status = ResourceReliefPolicy::actionStatus(fresh->eligibility);
                }
            }
            outcome.results.push_back(makeResult(candidate, status));
        }
        return outcome;
    };
    deliverOnReceiver<BatchOutcome>(QtConcurrent::run(&workers_, std::move(batch)), this,
                                    [this, requestedIDs, completion](BatchOutcome outcome) {
                                        finishQuitBatch(requestedIDs, std::move(outcome), true, completion);
                                    });
    return true;
}

// `wasAllowed` is false for a batch refused for want of the right to quit: nothing was asked,
// so there is nothing to look at again.
void MacResourceReliefViewModel::finishQuitBatch(const std::vector<CandidateID>& requestedIDs, BatchOutcome outcome,
                                                 bool wasAllowed, const QuitCompletion& completion)
{
    lastResults_ = std::move(outcome.results);
    emit lastResultsChanged();
    // Only the batch's own ids are removed. If A and B were asked and the user selected C
    // meanwhile, C stays selected.
    auto ids = selectedIDs_;
    for (const auto& id : requestedIDs)
        ids.erase(id);
    setSelectedIDs(std::move(ids));
    if (wasAllowed) {
        refreshCandidates();
        // Only the results were moved out above; this flag is still intact.
        if (outcome.anyRequestSent)
            schedulePostQuitRefresh();
    }
    // Lowered before the finishing signal and the completion, so that both find the batch ended.
    setRequestingQuit(false);
    emit quitRequestsFinished();
    if (completion)
        completion(lastResults_);
}

// A newer batch replaces the refresh an earlier one still waits for.
void MacResourceReliefViewModel::schedulePostQuitRefresh()
{
    // An earlier refresh may be waiting in either of two places, the delay on a worker or the
    // retry timer, so both are stopped. A stop request cannot be taken back, hence the new source;
    // the old token stays stopped.
    postQuitDelayStop_.request_stop();
    postQuitRefreshTimer_.stop();
    postQuitDelayStop_ = std::stop_source();
    const auto token = postQuitDelayStop_.get_token();
    auto wait = [delay = providers_.postQuitRefreshDelay, token] {
        if (delay)
            delay(token);
        return true;
    };
    deliverOnReceiver<bool>(QtConcurrent::run(&workers_, std::move(wait)), this, [this, token](bool) {
        // Checked at delivery, because a newer batch may have replaced this wait after the worker
        // was done. The delivered bool carries no meaning.
        if (!token.stop_requested())
            postQuitRefreshDue();
    });
}

// The application asked to quit may take a moment to go; the list is read again once the
// delay has passed and no other refresh is running.
void MacResourceReliefViewModel::postQuitRefreshDue()
{
    // refreshCandidates would drop the call now, and the running listing may have been read before
    // the application went, so this tries again later.
    if (isRefreshing_) {
        postQuitRefreshTimer_.start(providers_.refreshPollInterval);  // stopped when a newer batch replaces it
        return;
    }
    refreshCandidates();
}

}  // namespace ZireviDU
