/*
 * Splits a scan report into shown and snoozed candidates and works out, from the shown ones, the
 * index, category sums and default selection. Every derived position refers to the shortened
 * candidate list, so the split comes first and the list must not be reordered afterwards. Each
 * snoozed candidate keeps its scanned position, which lets scannedReport rebuild the full list.
 */
#include "ZireviDU/Core/Cleanup/PreparedCandidateReport.h"

#include <algorithm>

namespace ZireviDU {

using CleanerCore::CleanupCandidate;
using CleanerCore::ScanReport;

CandidateSelectionSummary CandidateSelectionSummary::of(const std::vector<const CleanupCandidate*>& selected)
{
    CandidateSelectionSummary summary;
    summary.count = static_cast<std::int64_t>(selected.size());
    for (const auto* member : selected)
        summary.bytes += member->sizeBytes;
    // False for an empty selection, as any_of finds no match in an empty range.
    summary.containsNonSafe = std::any_of(selected.begin(), selected.end(), [](const CleanupCandidate* member) {
        return member->safety != CleanerCore::CleanupSafety::safe;
    });
    summary.preview = CleanerCore::CleanupSelectionPreview::summing(selected);
    return summary;
}

PreparedCandidateReport PreparedCandidateReport::make(ScanReport report, std::unordered_set<std::string> snoozedIDs)
{
    PreparedCandidateReport prepared;
    auto& candidates = report.candidates;
    if (!snoozedIDs.empty()) {
        // Moved aside in one pass; the kept ones keep their order, so the report's order holds.
        std::size_t kept = 0;
        for (std::size_t position = 0; position < candidates.size(); ++position) {
            if (snoozedIDs.contains(candidates[position].id))
                prepared.setAside_.emplace_back(position, std::move(candidates[position]));
            else if (kept++ != position)
                candidates[kept - 1] = std::move(candidates[position]);
        }
        candidates.resize(kept);
    }
    prepared.indexByID = indexOf(candidates);
    // These pointers refer to elements of the report's own list, so it must not be resized or
    // reordered before the selection is summed.
    std::vector<const CleanupCandidate*> selected;
    prepared.defaultSelectedAt.assign(candidates.size(), 0);
    for (std::size_t position = 0; position < candidates.size(); ++position) {
        const auto& member = candidates[position];
        if (member.isSelectedByDefault) {
            prepared.defaultSelection.insert(member.id);
            prepared.defaultSelectedAt[position] = 1;
            selected.push_back(&member);
        }
    }
    prepared.categorySummaries = CleanupCategorySummary::summaries(candidates);
    prepared.defaultSelectionSummary = CandidateSelectionSummary::of(selected);
    prepared.report = std::move(report);
    prepared.snoozedIDs_ = std::move(snoozedIDs);
    return prepared;
}

std::unordered_map<std::string, std::size_t> PreparedCandidateReport::indexOf(const std::vector<CleanupCandidate>& candidates)
{
    std::unordered_map<std::string, std::size_t> index;
    index.reserve(candidates.size());
    // emplace keeps an existing entry, so if two candidates share an id, the index holds the first
    // one's position.
    for (std::size_t position = 0; position < candidates.size(); ++position)
        index.emplace(candidates[position].id, position);
    return index;
}

ScanReport PreparedCandidateReport::scannedReport() &&
{
    auto& candidates = report.candidates;
    std::vector<CleanupCandidate> merged;
    merged.reserve(candidates.size() + setAside_.size());
    auto kept = candidates.begin();
    // Works because positions were stored in rising order. With A, C, D kept and B stored at 1, A
    // is moved until the merged size is 1, B follows, and C and D are appended after the loop.
    for (auto& [position, member] : setAside_) {
        while (merged.size() < position && kept != candidates.end())
            merged.push_back(std::move(*kept++));
        merged.push_back(std::move(member));
    }
    std::move(kept, candidates.end(), std::back_inserter(merged));
    setAside_.clear();
    candidates = std::move(merged);
    // A member is not moved implicitly on return; without std::move the whole report would be
    // copied.
    return std::move(report);
}

std::unordered_set<std::string> PreparedCandidateReport::hiddenIDs() const
{
    std::unordered_set<std::string> ids;
    // Can be fewer than snoozedIDs, which also holds ids that matched no candidate in this scan.
    for (const auto& [position, member] : setAside_)
        ids.insert(member.id);
    return ids;
}

}  // namespace ZireviDU
