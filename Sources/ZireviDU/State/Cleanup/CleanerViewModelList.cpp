// The candidate list's settings, what it shows, and the selection.
#include "ZireviDU/State/Cleanup/CleanerViewModelPublication.h"

#include "ZireviDU/Core/Cleanup/SearchFolding.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace ZireviDU {

using namespace CleanerCore;

// Keeps the search text, filters, grouping and selection of the candidate list, and works out from
// them which candidates show. Setters store a value through publish, which queues a signal only
// when the value differs, and the Publication around it emits the queue when the outermost step
// ends. Visible rows are computed on request: the search yields positions in the report's
// candidates, which are then filtered and grouped. The selection is a set of ids, so each change
// to it is followed by refreshSelectionSummary, on whose totals the snapshot relies.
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

// Rebuilds the index only when the report revision or the language has changed since the last
// call; otherwise the stored one is returned. The reference points at a member, so a later rebuild
// changes what it refers to.
const CandidateSearchIndex& CleanerViewModel::searchIndex(const CandidateListTextProvider& provider,
                                                          AppLanguage language)
{
    const auto key = std::pair(reportRevision_, language);
    if (searchIndexKey_ != key) {
        searchIndex_ = CandidateSearchIndex::make(report_->candidates, provider);
        searchIndexKey_ = key;
        // Narrowing holds matches found in the index just replaced; kept, its positions could
        // point at other candidates or past the end.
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
        // Stands in for a search result that matched everything: three candidates give the
        // positions 0, 1, 2, so both paths feed the same projection.
        std::vector<std::size_t> every(report_->candidates.size());
        std::iota(every.begin(), every.end(), std::size_t{0});
        return CandidateListProjection::indexSections(report_->candidates, every, candidateCategoryFilter_,
                                                      candidateSafetyFilter_, candidateGroupingMode_, provider);
    }
    // The index is brought up to date while the arguments are evaluated, so any reset of the
    // narrowing happens before matches runs.
    const auto& matches = searchNarrowing_.matches(searchIndex(provider, copy.language), candidateSearchText_);
    return CandidateListProjection::indexSections(report_->candidates, matches, candidateCategoryFilter_,
                                                  candidateSafetyFilter_, candidateGroupingMode_, provider);
}

std::vector<CandidateListSection> CleanerViewModel::visibleCandidateSections(const RedozuCopy& copy)
{
    return CandidateListProjection::materialized(report_->candidates, visibleCandidateIndexSections(copy));
}

// Goes through the same sections as the list, so search and both filters apply; an id that turns
// up more than once is kept once.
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
    // Indexed by the enum's numeric value, so the cases must be numbered from 0 without gaps; a
    // value outside that range would write past the array.
    std::array<bool, cases.size()> present{};
    std::size_t found = 0;
    for (const auto& candidate : candidates) {
        auto& seen = present[static_cast<std::size_t>(valueOf(candidate))];
        if (!seen) {
            seen = true;
            // Once every case has been seen, the remaining candidates cannot change the answer.
            if (++found == cases.size())
                break;
        }
    }
    // Built by walking the cases, not the candidates: values 2, 0, 2 out of three cases give the
    // cases numbered 0 and 2, in that order.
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
    // Computed at most once until the cached value is emptied; both filter lists come from the
    // same pass, so whichever is asked for first fills the other too.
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
    // Ids the current report lacks are refused, and a repeated request ends here without a signal.
    if (!candidate(member.id) || selectedIDs_.contains(member.id) == selected)
        return;
    Publication publication(*this);
    if (selected)
        selectedIDs_.insert(member.id);
    else
        selectedIDs_.erase(member.id);
    // The set was changed in place, leaving no old value for publish to compare; the check above
    // has already established that something changed.
    publishAlways(&CleanerViewModel::selectedIDsChanged);
    refreshSelectionSummary();
}

void CleanerViewModel::setVisibleCandidatesSelected(bool selected, const RedozuCopy& copy)
{
    const auto visible = visibleCandidateIDs(copy);
    // With nothing visible there is nothing to change, so no step is opened.
    if (visible.empty())
        return;
    Publication publication(*this);
    // Works on a copy so that publish can compare old with new. Selected ids hidden by search or
    // filters keep their state: deselecting with a and b selected and b and c visible leaves a.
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

// Takes every candidate of the report, whatever the search text and filters hide at the moment.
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

// The order follows the unordered id set, not the list; ids without a candidate in the current
// report are left out.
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
    // Compares counts instead of ids, so it depends on the summary being refreshed after each
    // selection change. An empty report counts as not all selected.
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
    // No set given means nothing is treated as hidden, whereas an empty set makes every selected
    // id hidden. With a, b, c selected and only b visible the result is 2.
    if (!visibleCandidateIDs)
        return 0;
    return std::count_if(selectedIDs_.begin(), selectedIDs_.end(),
                         [&](const std::string& id) { return !visibleCandidateIDs->contains(id); });
}

CleanupSelectionPreview CleanerViewModel::cleanupPreview(const std::optional<SelectionSnapshot>& snapshot) const
{
    // A snapshot fixes which ids are previewed, but the candidates are looked up in the current
    // report, so ids gone from it since are skipped.
    const auto& ids = snapshot ? snapshot->ids : selectedIDs_;
    std::vector<CleanupCandidate> candidates;
    for (const auto& id : ids) {
        if (const auto* found = candidate(id))
            candidates.push_back(*found);
    }
    return CleanupSelectionPreview::make(candidates);
}

}  // namespace ZireviDU
