/*
 * Fills in the value one row of the candidate list is drawn from. Names, paths and texts are made
 * ready here, so drawing needs neither the catalogue nor the palette. The later texts are composed
 * from fields set earlier in the same function, so the order of its assignments matters. The
 * expanded row's details are then listed from the finished fields alone.
 */
#include "ZireviDU/Core/Cleanup/CandidateRowView.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Appearance/DashboardStyle.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

namespace ZireviDU {

using CleanerCore::CleanupCategory;

std::vector<std::string> CandidateRowView::detailTexts() const
{
    // The trust explanation, reason and action are always listed, so there are at least 3 texts;
    // with an app context (1) and an advisory (its title and 6 texts) there are 11.
    std::vector<std::string> texts{trustExplanationText};
    if (appCacheContextText) {
        texts.push_back(*appCacheContextText);
    }
    if (developerAdvisory) {
        texts.push_back(developerAdvisorySectionTitle);
        // Pointers keep the loop from copying each string twice; their order here is the order
        // shown.
        for (const std::string* text : {&developerAdvisory->title, &developerAdvisory->summary,
                                        &developerAdvisory->regeneration, &developerAdvisory->impact,
                                        &developerAdvisory->prerequisite, &developerAdvisory->action}) {
            texts.push_back(*text);
        }
    }
    texts.push_back(reasonText);
    texts.push_back(actionText);
    return texts;
}

std::string candidateCategoryIcon(CleanupCategory category)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a category is added. Until it gets a case it takes the box symbol below.
    switch (category) {
    case CleanupCategory::userLogs:
        return "doc.text.fill";
    case CleanupCategory::xcodeDerivedData:
    case CleanupCategory::xcodeDeviceSupport:
    case CleanupCategory::developerToolCaches:
    case CleanupCategory::buildArchives:
        return "hammer.fill";
    case CleanupCategory::simulatorCaches:
        return "iphone.gen3";
    case CleanupCategory::packageManagerCaches:
        return "shippingbox.and.arrow.backward.fill";
    case CleanupCategory::temporaryFiles:
        return "clock.fill";
    case CleanupCategory::customFolder:
        return "folder.fill";
    case CleanupCategory::userCaches:
    case CleanupCategory::appSandboxCaches:
    case CleanupCategory::appContainerCaches:
    case CleanupCategory::groupContainerCaches:
        break;
    }
    return "shippingbox.fill";
}

CandidateRowView makeCandidateRowView(const CleanerCore::CleanupCandidate& candidate, bool isSelected,
                                      const RedozuCopy& copy, const RedozuDesign::Palette& palette,
                                      std::string_view homeDirectory, std::vector<CleanupIgnoreDuration> durations)
{
    namespace Decisions = CleanupScreenDecisions;
    const CleanupScreenCopy screen(copy.language);
    CandidateRowView row;
    row.candidate = candidate;
    row.isSelected = isSelected;
    row.displayName = Decisions::shownName(candidate.displayName);
    // The parent is cut from the exact path first and only then shortened for display.
    row.parentPath = Decisions::shownPath(Decisions::parentPath(candidate.url.path()), homeDirectory);
    row.categoryIcon = candidateCategoryIcon(candidate.category);
    row.categoryName = copy.categoryName(candidate.category);
    row.safetyName = copy.safetyName(candidate.safety);
    row.reasonText = copy.recommendationReason(candidate.recommendationReason());
    row.actionText = copy.categoryRecommendedAction(candidate.category);
    row.appCacheContextText = copy.appCacheContextSummary(candidate.appCacheContext);
    if (row.appCacheContextText) {
        // Replaced by its shown copy before the trust explanation and the accessibility label take
        // it in.
        row.appCacheContextText = Decisions::shownName(*row.appCacheContextText);
    }
    // Looked up with the exact path, not the shown one, whose home folder is written as "~".
    row.developerAdvisory = copy.developerCleanupAdvisory(candidate.category, candidate.url.path());
    row.developerAdvisorySectionTitle = screen.text(CleanupText::developerGuidance);
    row.sizeText = screen.bytes(candidate.sizeBytes);
    // Stays empty without an advisory; both composed texts below receive it either way.
    std::optional<std::string> advisoryText;
    if (row.developerAdvisory) {
        advisoryText = row.developerAdvisory->accessibilitySummary();
    }
    // Reads the safety, category, parent path, size and app context fields, so it must come after
    // all of them are set.
    row.trustExplanationText = copy.cleanupCandidateTrustExplanation(row.safetyName, row.categoryName, row.parentPath,
                                                                     row.sizeText, row.appCacheContextText, advisoryText);
    row.detailsTitle = screen.text(CleanupText::whyListed);
    row.accessibilityLabel = copy.cleanupCandidateAccessibilityLabel(
        row.displayName, row.safetyName, row.parentPath, row.categoryName, row.sizeText, row.reasonText,
        row.actionText, row.appCacheContextText, advisoryText);
    row.categoryColor = DashboardStyle::categoryColor(candidate.category, palette);
    row.safetyColor = DashboardStyle::safetyColor(candidate.safety, palette);
    row.openInFinderTitle = copy.openInFinder();
    row.ignoreTitle = copy.ignoreCleanupCandidate();
    row.ignoreDurations = std::move(durations);
    return row;
}

}  // namespace ZireviDU
