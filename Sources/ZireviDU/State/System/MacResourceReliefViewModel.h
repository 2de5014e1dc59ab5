#pragma once

#include "CleanerCore/ResourceRelief/ResourceReliefActionResult.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidateID.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCapability.h"
#include "CleanerCore/ResourceRelief/ResourceReliefPolicy.h"
#include "ZireviDU/Core/Dashboard/ResourceReliefDisplayMetric.h"
#include "ZireviDU/State/System/MacResourceReliefProviders.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// The running applications offered for a normal quit request on the CPU and Memory Analysis
// screens: the list in the policy's order and ordered by each usage figure, the user's
// selection, and one batch of quit requests at a time, each application looked up again just
// before its request. Lives on the main thread; the providers' work runs on its own workers.
//
// Published values and their change signals (each emitted only when its value changed):
//   candidates()                  candidatesChanged()   (also cpu/memory lists, displayedCandidates)
//   selectedIDs()                 selectedIDsChanged()  (also selectedCount)
//   capability()                  capabilityChanged()
//   lastResults()                 lastResultsChanged()
//   isRefreshing()                isRefreshingChanged()
//   isRequestingQuit()            isRequestingQuitChanged()
//   canRequestQuitForSelection()  canRequestQuitForSelectionChanged()
class MacResourceReliefViewModel final : public QObject {
    Q_OBJECT

public:
    using Candidate = CleanerCore::ResourceReliefCandidate;
    using CandidateID = CleanerCore::ResourceReliefCandidateID;
    using ActionResult = CleanerCore::ResourceReliefActionResult;
    using Snapshot = CleanerCore::ResourceReliefProcessSnapshot;
    using QuitCompletion = std::function<void(const std::vector<ActionResult>&)>;

    // Asks the capability provider once; does not refresh.
    MacResourceReliefViewModel(MacResourceReliefProviders providers, std::int32_t currentProcessIdentifier,
                               std::optional<std::string> currentBundleIdentifier, QObject* parent = nullptr);
    ~MacResourceReliefViewModel() override;

    const std::vector<Candidate>& candidates() const { return candidates_; }
    const std::unordered_set<CandidateID>& selectedIDs() const { return selectedIDs_; }
    const CleanerCore::ResourceReliefCapability& capability() const { return capability_; }
    const std::vector<ActionResult>& lastResults() const { return lastResults_; }
    bool isRefreshing() const { return isRefreshing_; }
    bool isRequestingQuit() const { return isRequestingQuit_; }
    bool canRequestQuitForSelection() const;

    // `candidates` ordered by the figure: those with a value first, the larger first.
    const std::vector<Candidate>& displayedCandidates(ResourceReliefDisplayMetric metric) const;
    bool isSelected(const CandidateID& id) const { return selectedIDs_.contains(id); }
    std::size_t selectedCount() const { return selectedIDs_.size(); }
    std::vector<Candidate> actionableCandidates() const;

    // Starts a refresh unless one runs; a call meanwhile is dropped, not queued.
    void refreshCandidates();
    // Ignored for a candidate that may not be asked to quit, or when quitting is not allowed.
    void setSelected(const Candidate& candidate, bool selected);
    void clearSelection();
    // Sends the quit requests of the selection, one application after another, then refreshes
    // the list at once and, when a request was sent, once more after the delay. `completion`
    // gets the results on the main thread; it is called at once, with no results, when a batch
    // already runs or nothing selected is in the list. Returns whether a batch started.
    bool requestQuitForSelection(QuitCompletion completion = {});

    static std::vector<Candidate> sortedCandidates(std::vector<Candidate> candidates, ResourceReliefDisplayMetric metric);

signals:
    void candidatesChanged();
    void selectedIDsChanged();
    void capabilityChanged();
    void lastResultsChanged();
    void isRefreshingChanged();
    void isRequestingQuitChanged();
    void canRequestQuitForSelectionChanged();
    // A batch of quit requests has ended; its results are in lastResults().
    void quitRequestsFinished();

private:
    struct BatchOutcome {
        std::vector<ActionResult> results;
        bool anyRequestSent = false;
    };

    CleanerCore::ResourceReliefPolicy policy() const;
    void publishCapability(const CleanerCore::ResourceReliefCapability& capability);
    void apply(const std::vector<Snapshot>& snapshots);
    void finishRefresh(std::uint64_t generation, const std::vector<Snapshot>* snapshots);
    void finishQuitBatch(const std::vector<CandidateID>& requestedIDs, BatchOutcome outcome, bool wasAllowed,
                         const QuitCompletion& completion);
    void schedulePostQuitRefresh();
    void postQuitRefreshDue();
    void setSelectedIDs(std::unordered_set<CandidateID> ids);
    void setRefreshing(bool refreshing);
    void setRequestingQuit(bool requesting);
    // Runs `change` and emits canRequestQuitForSelectionChanged when it changed the answer.
    template <typename Change>
    void updatingQuitAvailability(Change&& change);

    MacResourceReliefProviders providers_;
    std::int32_t currentProcessIdentifier_;
    std::optional<std::string> currentBundleIdentifier_;

    std::vector<Candidate> candidates_;
    std::vector<Candidate> cpuSortedCandidates_;
    std::vector<Candidate> memorySortedCandidates_;
    std::unordered_set<CandidateID> selectedIDs_;
    CleanerCore::ResourceReliefCapability capability_;
    std::vector<ActionResult> lastResults_;
    bool isRefreshing_ = false;
    bool isRequestingQuit_ = false;

    std::uint64_t refreshGeneration_ = 0;
    QTimer refreshTimeoutTimer_;
    QTimer postQuitRefreshTimer_;
    std::stop_source postQuitDelayStop_;
    std::shared_ptr<std::stop_source> lifetime_;
    QThreadPool workers_;
};

}  // namespace ZireviDU
