#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "ZireviDU/Core/Advice/DeveloperCleanupAdvisory.h"
#include "ZireviDU/Core/Appearance/RedozuColor.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Core/Cleanup/CleanupIgnoreDuration.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// Everything one candidate row shows, as the list fills it in: the candidate, whether it is
// selected, and every text and colour already in the interface language and palette. Names and
// paths are the shown copies (escaped, home as "~"); the candidate keeps the exact ones. Two
// rows are equal when every field is: a list repaints a row only when its value changed.
struct CandidateRowView {
    CleanerCore::CleanupCandidate candidate;
    bool isSelected = false;
    std::string displayName;  // shown copy of the candidate's name
    std::string parentPath;
    std::string categoryIcon;
    std::string categoryName;
    std::string safetyName;
    std::string reasonText;
    std::string actionText;
    std::optional<std::string> appCacheContextText;
    std::optional<DeveloperCleanupAdvisory> developerAdvisory;
    std::string developerAdvisorySectionTitle;
    std::string trustExplanationText;
    std::string sizeText;
    std::string detailsTitle;
    std::string accessibilityLabel;
    RedozuColor categoryColor;
    RedozuColor safetyColor;
    std::string openInFinderTitle;
    std::string ignoreTitle;
    std::vector<CleanupIgnoreDuration> ignoreDurations;

    friend bool operator==(const CandidateRowView&, const CandidateRowView&) = default;

    // The details in the order the expanded row shows them (trust basis, app context, guidance
    // title and texts, reason, action).
    std::vector<std::string> detailTexts() const;
};

// The category tile's symbol.
std::string candidateCategoryIcon(CleanerCore::CleanupCategory category);

// The row of one candidate. `homeDirectory` is written as "~" in the parent path; `durations`
// are the snooze choices the ignore list offers for the candidate.
CandidateRowView makeCandidateRowView(const CleanerCore::CleanupCandidate& candidate, bool isSelected,
                                      const RedozuCopy& copy, const RedozuDesign::Palette& palette,
                                      std::string_view homeDirectory, std::vector<CleanupIgnoreDuration> durations);

}  // namespace ZireviDU
