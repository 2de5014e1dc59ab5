/*
 * Keeps the best candidates in a bounded set while records are offered, and turns the survivors
 * into insights at the end. A record enters only if its name yields a detail text. findings
 * consumes the set, so it is the last call on a selection.
 */
#include "CleanerCore/Insights/SecurityFindingSelection.h"

#include "CleanerCore/Insights/SecurityFindings.h"

#include <algorithm>

namespace CleanerCore {

SecurityFindingSelection::SecurityFindingSelection(std::int64_t limit) : best_(limit, &prefers)
{
}

bool SecurityFindingSelection::prefers(const Candidate& a, const Candidate& b)
{
    if (a.priority != b.priority)
        return a.priority > b.priority;
    return a.record.allocatedSizeBytes > b.record.allocatedSizeBytes;
}

void SecurityFindingSelection::offer(const FileRecord& record)
{
    if (auto detail = SecurityFindings::reviewDetail(record.url))
        best_.insert(Candidate{record, std::move(*detail), SecurityFindings::reviewPriority(record.url)});
}

std::vector<FileInsight> SecurityFindingSelection::findings(const Platform::FileSystem& fileSystem) &&
{
    std::vector<FileInsight> findings;
    for (auto& candidate : std::move(best_).sortedElements())
        findings.push_back(insightOf(candidate.record, FileInsightKind::securitySignal, std::move(candidate.detail),
                                     CleanupSafety::manualReview, fileSystem));
    // sortedElements has its own order, so the list is sorted again by the size in the insight;
    // equal sizes keep their earlier order.
    std::stable_sort(findings.begin(), findings.end(),
                     [](const FileInsight& a, const FileInsight& b) { return a.sizeBytes > b.sizeBytes; });
    return findings;
}

}  // namespace CleanerCore
