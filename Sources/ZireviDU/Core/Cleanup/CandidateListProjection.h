#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "ZireviDU/Core/Cleanup/CandidateListGroupingMode.h"
#include "ZireviDU/Core/Cleanup/CandidateListTextProvider.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// One visible group of the candidate list.
struct CandidateListSection {
    std::string id;     // "flat.all", "category.<raw value>" or "safety.<raw value>"
    std::string title;  // empty for the flat section
    std::vector<CleanerCore::CleanupCandidate> candidates;  // in input order

    friend bool operator==(const CandidateListSection&, const CandidateListSection&) = default;
};

// The folded search texts of a list of candidates, in the list's order, made once per report and
// interface language so that a keystroke folds only the typed words.
struct CandidateSearchIndex {
    std::vector<std::string> foldedTexts;

    static CandidateSearchIndex make(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                     const CandidateListTextProvider& textProvider);
};

// Turns a report's candidates into the visible sections: category filter, safety filter and
// search, then grouping. Pure; callable from any thread.
namespace CandidateListProjection {

std::vector<CandidateListSection> sections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                           std::string_view searchText,
                                           std::optional<CleanerCore::CleanupCategory> categoryFilter,
                                           std::optional<CleanerCore::CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider);

// The same sections with the search texts taken from `index`, made over the same candidates with
// the same provider.
std::vector<CandidateListSection> sections(const std::vector<CleanerCore::CleanupCandidate>& candidates,
                                           const CandidateSearchIndex& index, std::string_view searchText,
                                           std::optional<CleanerCore::CleanupCategory> categoryFilter,
                                           std::optional<CleanerCore::CleanupSafety> safetyFilter,
                                           CandidateListGroupingMode groupingMode,
                                           const CandidateListTextProvider& textProvider);

// Every white-space separated word of the search occurs in the candidate's texts (name, path,
// parent folder, category, safety, reason, action, app-cache summary), ignoring case and
// diacritics. No words: every candidate matches.
bool matchesSearch(const CleanerCore::CleanupCandidate& candidate, std::string_view searchText,
                   const CandidateListTextProvider& textProvider);

// The candidate's texts joined with one space, unfolded.
std::string searchableText(const CleanerCore::CleanupCandidate& candidate,
                           const CandidateListTextProvider& textProvider);

}  // namespace CandidateListProjection

}  // namespace ZireviDU
