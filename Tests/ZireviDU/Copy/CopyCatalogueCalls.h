/*
 * Turns a catalogue vector, a member name with its English and Korean texts, into the two strings
 * a test compares. The expected side comes from filled, which puts the values from valuesFor into
 * the placeholders; the actual side comes from call, which finds the named member in getters or
 * calls and runs it. Both sides draw on sampleValues, apart from values that a member formats
 * itself, so a sample changed in one place reaches both. Unknown member or case names throw
 * instead of being skipped.
 */
#pragma once

// The catalogue's members as data: the vectors kept in CopyCatalogueVectors.json (English and
// Korean texts as written, with {name} placeholders) and a way to call the member each one names.
#include "ZireviDU/Core/Copy/RedozuCopy.h"
#include "ZireviDU/Core/Copy/StoredDataFaultCopy.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

namespace ZireviDU::CopyCatalogueCalls {

using CleanerCore::fromRawValue;


// One expected text in both languages. The member name is the lookup key into getters or calls,
// and the meaning of the case name depends on which entry handles it.
struct Vector {
    std::string member;
    std::string caseName;  // enumeration case, "true"/"false", or a skip reason; empty when none
    std::string english;
    std::string korean;
};

// Reads the vectors anew on each call. A file that cannot be opened gives the parser no input,
// which makes it throw, so a wrong folder cannot pass for an empty catalogue.
inline std::vector<Vector> loadVectors()
{
    // The variable takes precedence because __FILE__ holds the path as the compiler was given it,
    // which may be relative or belong to a folder that does not exist where the tests run.
    const char* sourceDir = std::getenv("REDOZU_SOURCE_DIR");
    const std::filesystem::path folder = sourceDir ? std::filesystem::path(sourceDir) / "Tests/ZireviDU/Copy"
                                                   : std::filesystem::path(__FILE__).parent_path();
    std::ifstream file(folder / "CopyCatalogueVectors.json");
    const auto json = nlohmann::json::parse(file);
    std::vector<Vector> vectors;
    for (const auto& entry : json.at("vectors")) {
        // The member and both texts are required, and at() throws when one is missing. Only the
        // case may be left out; it then becomes the empty string that call uses to look among the
        // getters first.
        vectors.push_back({entry.at("member"), entry.value("case", ""), entry.at("english"), entry.at("korean")});
    }
    return vectors;
}

using Getter = std::string (RedozuCopy::*)() const;

// Every member without arguments, except the keyed ones (string tables, tested with the localizer).
inline const std::map<std::string, Getter> getters{
    {"appTitle", &RedozuCopy::appTitle},
    {"scanModeTitle", &RedozuCopy::scanModeTitle},
    {"aggressiveWarningTitle", &RedozuCopy::aggressiveWarningTitle},
    {"aggressiveWarningBody", &RedozuCopy::aggressiveWarningBody},
    {"cancelOperation", &RedozuCopy::cancelOperation},
    {"appSubtitle", &RedozuCopy::appSubtitle},
    {"macCleanupBadge", &RedozuCopy::macCleanupBadge},
    {"reclaimableTitle", &RedozuCopy::reclaimableTitle},
    {"trustBriefTitle", &RedozuCopy::trustBriefTitle},
    {"trustBriefBody", &RedozuCopy::trustBriefBody},
    {"trustReviewPill", &RedozuCopy::trustReviewPill},
    {"trustTrashPill", &RedozuCopy::trustTrashPill},
    {"trustScopePill", &RedozuCopy::trustScopePill},
    {"platformBoundaryTitle", &RedozuCopy::platformBoundaryTitle},
    {"iOSBoundaryStatement", &RedozuCopy::iOSBoundaryStatement},
    {"cleanupControlTitle", &RedozuCopy::cleanupControlTitle},
    {"cleanupControlSubtitle", &RedozuCopy::cleanupControlSubtitle},
    {"scanAgain", &RedozuCopy::scanAgain},
    {"scanExportTitle", &RedozuCopy::scanExportTitle},
    {"scanExportBody", &RedozuCopy::scanExportBody},
    {"insightExportBody", &RedozuCopy::insightExportBody},
    {"exportJSON", &RedozuCopy::exportJSON},
    {"exportCSV", &RedozuCopy::exportCSV},
    {"exportRedactedJSON", &RedozuCopy::exportRedactedJSON},
    {"exportRedactedCSV", &RedozuCopy::exportRedactedCSV},
    {"redactedExportHint", &RedozuCopy::redactedExportHint},
    {"scanExportPanelMessage", &RedozuCopy::scanExportPanelMessage},
    {"scanExportFailedTitle", &RedozuCopy::scanExportFailedTitle},
    {"auditLogExportBody", &RedozuCopy::auditLogExportBody},
    {"auditLogExportPanelMessage", &RedozuCopy::auditLogExportPanelMessage},
    {"homeAccessOnboardingTitle", &RedozuCopy::homeAccessOnboardingTitle},
    {"homeAccessOnboardingMessage", &RedozuCopy::homeAccessOnboardingMessage},
    {"macOnboardingEyebrow", &RedozuCopy::macOnboardingEyebrow},
    {"macOnboardingTitle", &RedozuCopy::macOnboardingTitle},
    {"macOnboardingBody", &RedozuCopy::macOnboardingBody},
    {"macOnboardingScanFirstTitle", &RedozuCopy::macOnboardingScanFirstTitle},
    {"macOnboardingScanFirstBody", &RedozuCopy::macOnboardingScanFirstBody},
    {"macOnboardingAccessTitle", &RedozuCopy::macOnboardingAccessTitle},
    {"macOnboardingAccessBody", &RedozuCopy::macOnboardingAccessBody},
    {"macOnboardingSecondaryButton", &RedozuCopy::macOnboardingSecondaryButton},
    {"macOnboardingSkipCaption", &RedozuCopy::macOnboardingSkipCaption},
    {"homeAccessGrantButton", &RedozuCopy::homeAccessGrantButton},
    {"homeAccessRevokeButton", &RedozuCopy::homeAccessRevokeButton},
    {"homeAccessPendingHintFromBanner", &RedozuCopy::homeAccessPendingHintFromBanner},
    {"homeAccessPanelPrompt", &RedozuCopy::homeAccessPanelPrompt},
    {"homeAccessPanelMessage", &RedozuCopy::homeAccessPanelMessage},
    {"homeAccessBookmarkStaleMessage", &RedozuCopy::homeAccessBookmarkStaleMessage},
    {"moveSelectedToTrash", &RedozuCopy::moveSelectedToTrash},
    {"selectAll", &RedozuCopy::selectAll},
    {"clearSelection", &RedozuCopy::clearSelection},
    {"partialSelectionCaption", &RedozuCopy::partialSelectionCaption},
    {"cleanupCandidatesTitle", &RedozuCopy::cleanupCandidatesTitle},
    {"candidateListSearchPrompt", &RedozuCopy::candidateListSearchPrompt},
    {"candidateListCategoryFilterTitle", &RedozuCopy::candidateListCategoryFilterTitle},
    {"candidateListSafetyFilterTitle", &RedozuCopy::candidateListSafetyFilterTitle},
    {"candidateListGroupingTitle", &RedozuCopy::candidateListGroupingTitle},
    {"candidateListAllCategoriesFilter", &RedozuCopy::candidateListAllCategoriesFilter},
    {"candidateListAllSafetyFilter", &RedozuCopy::candidateListAllSafetyFilter},
    {"selectVisibleCandidates", &RedozuCopy::selectVisibleCandidates},
    {"clearVisibleSelection", &RedozuCopy::clearVisibleSelection},
    {"noFilteredCleanupCandidatesTitle", &RedozuCopy::noFilteredCleanupCandidatesTitle},
    {"noFilteredCleanupCandidatesDescription", &RedozuCopy::noFilteredCleanupCandidatesDescription},
    {"openInFinder", &RedozuCopy::openInFinder},
    {"ignoreCleanupCandidate", &RedozuCopy::ignoreCleanupCandidate},
    {"ignoredCandidatesTitle", &RedozuCopy::ignoredCandidatesTitle},
    {"ignoredCandidatesDescription", &RedozuCopy::ignoredCandidatesDescription},
    {"ignoredCandidatesEmpty", &RedozuCopy::ignoredCandidatesEmpty},
    {"showIgnoredCandidateAgain", &RedozuCopy::showIgnoredCandidateAgain},
    {"clearIgnoredCandidates", &RedozuCopy::clearIgnoredCandidates},
    {"finderItemMissingTitle", &RedozuCopy::finderItemMissingTitle},
    {"finderRevealFailedTitle", &RedozuCopy::finderRevealFailedTitle},
    {"okButtonTitle", &RedozuCopy::okButtonTitle},
    {"scanningMessage", &RedozuCopy::scanningMessage},
    {"scanRunnerPreparing", &RedozuCopy::scanRunnerPreparing},
    {"scanRunnerVisiting", &RedozuCopy::scanRunnerVisiting},
    {"scanRunnerHint", &RedozuCopy::scanRunnerHint},
    {"scanRunnerProgressLabel", &RedozuCopy::scanRunnerProgressLabel},
    {"scanRunnerScannedLabel", &RedozuCopy::scanRunnerScannedLabel},
    {"scanRunnerCandidatesLabel", &RedozuCopy::scanRunnerCandidatesLabel},
    {"cleaningMessage", &RedozuCopy::cleaningMessage},
    {"restoringMessage", &RedozuCopy::restoringMessage},
    {"restoreCenterTitle", &RedozuCopy::restoreCenterTitle},
    {"restoreCenterBody", &RedozuCopy::restoreCenterBody},
    {"restoreCenterRevealOriginal", &RedozuCopy::restoreCenterRevealOriginal},
    {"restoreCenterRevealTrashLocation", &RedozuCopy::restoreCenterRevealTrashLocation},
    {"restoreCenterTrashLocationLabel", &RedozuCopy::restoreCenterTrashLocationLabel},
    {"restoreCenterTrashLocationUnavailable", &RedozuCopy::restoreCenterTrashLocationUnavailable},
    {"restoreCenterReadyStatus", &RedozuCopy::restoreCenterReadyStatus},
    {"restoreCenterUnavailableStatus", &RedozuCopy::restoreCenterUnavailableStatus},
    {"restoreCenterHistoryOnlyStatus", &RedozuCopy::restoreCenterHistoryOnlyStatus},
    {"setAsideHistoryNotice", &RedozuCopy::setAsideHistoryNotice},
    {"noCleanupCandidatesTitle", &RedozuCopy::noCleanupCandidatesTitle},
    {"noCleanupCandidatesDescription", &RedozuCopy::noCleanupCandidatesDescription},
    {"rootsInSystemFoldersTitle", &RedozuCopy::rootsInSystemFoldersTitle},
    {"rootsInSystemFoldersDescription", &RedozuCopy::rootsInSystemFoldersDescription},
    {"selectedTitle", &RedozuCopy::selectedTitle},
    {"lastRestoreTitle", &RedozuCopy::lastRestoreTitle},
    {"auditLogTitle", &RedozuCopy::auditLogTitle},
    {"auditLogEmpty", &RedozuCopy::auditLogEmpty},
    {"auditLogLoading", &RedozuCopy::auditLogLoading},
    {"cleanupImpactTitle", &RedozuCopy::cleanupImpactTitle},
    {"cleanupImpactUnavailablePercent", &RedozuCopy::cleanupImpactUnavailablePercent},
    {"safetyModelTitle", &RedozuCopy::safetyModelTitle},
    {"safetyTrashRule", &RedozuCopy::safetyTrashRule},
    {"safetySkipRule", &RedozuCopy::safetySkipRule},
    {"skippedTitle", &RedozuCopy::skippedTitle},
    {"scanRunnerSkippedLabel", &RedozuCopy::scanRunnerSkippedLabel},
    {"permissionDiagnosticSamplePathsCopyButton", &RedozuCopy::permissionDiagnosticSamplePathsCopyButton},
    {"permissionWizardTitle", &RedozuCopy::permissionWizardTitle},
    {"permissionWizardIntro", &RedozuCopy::permissionWizardIntro},
    {"cleanFailureMessage", &RedozuCopy::cleanFailureMessage},
    {"cleanCancelledMessage", &RedozuCopy::cleanCancelledMessage},
    {"restoreFailureMessage", &RedozuCopy::restoreFailureMessage},
    {"restoreCancelledMessage", &RedozuCopy::restoreCancelledMessage},
    {"confirmMoveTitle", &RedozuCopy::confirmMoveTitle},
    {"confirmDeleteTitle", &RedozuCopy::confirmDeleteTitle},
    {"cancel", &RedozuCopy::cancel},
    {"iOSAllowsTitle", &RedozuCopy::iOSAllowsTitle},
    {"iOSTagline", &RedozuCopy::iOSTagline},
    {"iOSAllowsAppCacheOnly", &RedozuCopy::iOSAllowsAppCacheOnly},
    {"iOSAllowsGuideSettings", &RedozuCopy::iOSAllowsGuideSettings},
    {"iOSAllowsNoSystemDataPromise", &RedozuCopy::iOSAllowsNoSystemDataPromise},
    {"iOSSandboxTitle", &RedozuCopy::iOSSandboxTitle},
    {"foundLabel", &RedozuCopy::foundLabel},
    {"scanAppCache", &RedozuCopy::scanAppCache},
    {"deleteSelectedAppCache", &RedozuCopy::deleteSelectedAppCache},
    {"iOSReviewAppCacheSelectionHint", &RedozuCopy::iOSReviewAppCacheSelectionHint},
    {"iOSAppCacheScanPending", &RedozuCopy::iOSAppCacheScanPending},
    {"iOSAppCacheScanInProgress", &RedozuCopy::iOSAppCacheScanInProgress},
    {"iOSNoAppCacheCandidates", &RedozuCopy::iOSNoAppCacheCandidates},
    {"iOSAppCacheCandidateBusyAccessibilityHint", &RedozuCopy::iOSAppCacheCandidateBusyAccessibilityHint},
    {"recommendedActionsTitle", &RedozuCopy::recommendedActionsTitle},
    {"recommendedActionsSettings", &RedozuCopy::recommendedActionsSettings},
    {"recommendedActionsSandboxWarning", &RedozuCopy::recommendedActionsSandboxWarning},
    {"smartCleanupScanPrimerBody", &RedozuCopy::smartCleanupScanPrimerBody},
    {"smartCleanupScanPrimerDetail", &RedozuCopy::smartCleanupScanPrimerDetail},
};

// Finds the enumeration value whose raw value is the given text. The type usually has to be named
// by the caller, since the text alone does not say which enumeration is meant.
template <typename Enum>
Enum caseNamed(const std::string& name)
{
    const auto value = fromRawValue<Enum>(name);
    if (!value) {
        // A misspelt or removed case stops here with its name in the message, rather than running
        // the member with some other value and failing later on a confusing text.
        throw std::invalid_argument("no case " + name);
    }
    return *value;
}

// Anything other than exactly "true" counts as false, including an empty case, so a misspelt
// "true" would silently test the false wording.
inline bool flag(const std::string& name)
{
    return name == "true";
}

// The values every vector's placeholders are filled with (a size as the formatter writes it, a
// no-break space before its unit); the timeline body formats its own sizes.
inline std::string filled(std::string text, const std::map<std::string, std::string>& values)
{
    // Takes the names one at a time and replaces each occurrence: with the sample values, "{index}
    // of {total}" becomes "3 of 7". A placeholder whose name is not in the map stays in the text
    // with its braces, where a comparison will show it.
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        // The search goes on after the inserted value and not at its start. A value that contained
        // its own placeholder would otherwise be replaced again without end.
        for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

// The values are kept as text because they go straight into the expected sentences. Those that
// members take as numbers are parsed by number, so they must stay plain digits with an optional
// sign: "1234" serves as {count} and as the argument 1234. No value contains braces, so filling
// one placeholder cannot create another.
inline const std::map<std::string, std::string> sampleValues{
    {"count", "1234"},       {"message", "No space left on device"},
    {"path", "/home/ann/.cache/Lichtbild"},
    {"percent", "42"},       {"source", "Cleanup dashboard"},
    {"date", "5 Mar 2024"},  {"restored", "5"},
    {"failed", "-2"},        {"index", "3"},
    {"total", "7"},          {"itemCount", "12"},
    {"bytes", "4.5\u00A0GB"}, {"size", "980\u00A0KB"},
    {"name", "Viewer.app"},  {"location", "/home/ann/.cache/viewer"},
};

// The timeline point's sizes: 4.5 GB and 1023 bytes, written the Korean way in Korean.
inline StorageTrendTimeline::Point samplePoint(const std::string& kind)
{
    StorageTrendTimeline::Point point;
    point.kind = caseNamed<StorageTrendTimeline::Point::Kind>(kind);
    // 4831838208 is 4.5 times 1024 to the third power. 1023 below is the largest size that is
    // still under 1024 and so is shown in bytes. The expected forms of both are written out in
    // valuesFor and must change with them.
    point.bytes = 4831838208;
    point.secondaryBytes = 1023;
    // The same number as the "itemCount" sample, so a text with that placeholder agrees with the
    // member's result.
    point.itemCount = 12;
    return point;
}

// Starts from a copy of the shared samples, so the changes made for one member do not reach the
// next vector.
inline std::map<std::string, std::string> valuesFor(const Vector& vector, AppLanguage language)
{
    auto values = sampleValues;
    // This member receives sizes as numbers and formats them itself in its own language. The
    // shared "4.5 GB" with a no-break space would therefore be wrong for Korean, where number and
    // unit are joined.
    if (vector.member == "storageTimelinePointBody") {
        const bool korean = language == AppLanguage::korean;
        values["bytes"] = korean ? "4.5GB" : "4.5\u00A0GB";
        // The member name and the language are both needed here, because "secondary" and "section"
        // have no shared sample; in other members' texts they would remain unfilled.
        values["secondary"] = korean ? "1023byte" : "1023\u00A0bytes";
        // The section named in the text depends on the kind of point: a low disk reminder leads to
        // the cleanup review, and the other kinds to the large files. Both names have to match the
        // catalogue's own section titles.
        const bool lowDisk = vector.caseName == "lowDiskReminder";
        values["section"] = korean ? (lowDisk ? "정리 항목 검토" : "대용량 파일")
                                   : (lowDisk ? "Cleanup Review" : "Large Files");
    }
    return values;
}

using Call = std::function<std::string(const RedozuCopy&, const Vector&)>;

// A vector's case "count" means the sample count; any other case is the number written out.
inline std::int64_t countCase(const Vector& vector)
{
    // For example, case "count" gives 1234 and case "1" gives 1, which lets a vector check the
    // singular wording. Text that does not begin with a number makes stoll throw.
    return std::stoll(vector.caseName == "count" ? sampleValues.at("count") : vector.caseName);
}

// Builds the cadence status for one kind. Only the upcoming kind carries a date and a number.
inline CleanupReviewCadenceStatus sampleStatus(const std::string& kind)
{
    const auto statusKind = caseNamed<CleanupReviewCadenceStatus::Kind>(kind);
    if (statusKind == CleanupReviewCadenceStatus::Kind::upcoming) {
        // The number is the shared count, 1234, so that {count} in the expected text is filled
        // with the same value. The date is just a default one.
        return {statusKind, Platform::Date{}, std::stoll(sampleValues.at("count"))};
    }
    // The other kinds have neither value, so their wording has to come from the kind alone.
    return {statusKind, std::nullopt, std::nullopt};
}

// Goes from an id's text to the profile through the enumeration, so an unknown id throws in
// caseNamed before any profile is looked up.
inline const CleanupReviewProfile& sampleProfile(const std::string& id)
{
    return CleanupReviewProfile::profile(caseNamed<CleanupReviewProfileID>(id));
}

// "<kind>/<field>" names one text of a developer-cache guidance.
inline std::string advisoryText(const RedozuCopy& copy, const std::string& kindAndField)
{
    // With "kind/impact" the slash is at position 4, which gives the kind "kind" and the field
    // "impact". If there is no slash, the whole text is used for both parts, since npos + 1 wraps
    // round to 0, and the lookups throw.
    const auto slash = kindAndField.find('/');
    const auto advisory =
        copy.developerCleanupAdvisory(caseNamed<DeveloperCleanupAdvisoryKind>(kindAndField.substr(0, slash)));
    // Maps each field name to a pointer to the member that holds it, so one vector can test a
    // single text of the guidance. A new text field needs a line here before a vector can name it.
    const std::map<std::string, std::string DeveloperCleanupAdvisory::*> fields{
        {"title", &DeveloperCleanupAdvisory::title},
        {"summary", &DeveloperCleanupAdvisory::summary},
        {"regeneration", &DeveloperCleanupAdvisory::regeneration},
        {"impact", &DeveloperCleanupAdvisory::impact},
        {"prerequisite", &DeveloperCleanupAdvisory::prerequisite},
        {"action", &DeveloperCleanupAdvisory::action},
    };
    // An unknown field name throws in at(). The text is returned by value, since the guidance it
    // is read from ends with this function.
    return advisory.*(fields.at(kindAndField.substr(slash + 1)));
}

// Sets only the activity level and the age, leaving the rest at its defaults. The age is the
// shared count, so {count} in an expected text stands for the same 1234 days.
inline DeveloperProjectAdvisoryOpportunity sampleOpportunity(const std::string& level)
{
    DeveloperProjectAdvisoryOpportunity opportunity;
    opportunity.activityLevel = caseNamed<DeveloperProjectActivityLevel>(level);
    opportunity.ageInDays = std::stoll(sampleValues.at("count"));
    return opportunity;
}

// The sample as a number, to be passed to a member whose text shows it. stoll stops at the first
// character that is not a digit, so a sample such as the date "5 Mar 2024" would quietly become 5;
// use it only for samples that are whole numbers.
inline std::int64_t number(const char* name)
{
    return std::stoll(sampleValues.at(name));
}

// The sample as written, for members that take ready-made text such as a size or a path. As with
// number, a name that is not among the samples throws.
inline std::string text(const char* name)
{
    return sampleValues.at(name);
}

// A member that takes one enumeration case, called with the vector's case.
template <typename Enum>
Call caseCall(std::string (RedozuCopy::*member)(Enum) const)
{
    // The enumeration is deduced from the member's parameter, so the calls below need not name it.
    // The lambda keeps its own copy of the member pointer, which outlives this function. It fits
    // only const members that take exactly one argument, by value.
    return [member](const RedozuCopy& copy, const Vector& vector) { return (copy.*member)(caseNamed<Enum>(vector.caseName)); };
}

// Members with an argument, called with the case or the sample values above.
inline const std::map<std::string, Call> calls{
    {"macDashboardSectionTitle",
     [](const RedozuCopy& c, const Vector& v) { return c.macDashboardSectionTitle(caseNamed<MacDashboardSection>(v.caseName)); }},
    {"scanModeName",
     [](const RedozuCopy& c, const Vector& v) { return c.scanModeName(caseNamed<CleanerCore::CleanupScanMode>(v.caseName)); }},
    {"scanModeAccessibilityHint",
     [](const RedozuCopy& c, const Vector& v) { return c.scanModeAccessibilityHint(flag(v.caseName)); }},
    {"macOnboardingPrimaryButton",
     [](const RedozuCopy& c, const Vector& v) { return c.macOnboardingPrimaryButton(flag(v.caseName)); }},
    {"selectionState", [](const RedozuCopy& c, const Vector& v) { return c.selectionState(flag(v.caseName)); }},
    {"iOSAppCacheCandidateAccessibilityHint",
     [](const RedozuCopy& c, const Vector& v) { return c.iOSAppCacheCandidateAccessibilityHint(flag(v.caseName)); }},
    {"candidateListGroupingModeName",
     [](const RedozuCopy& c, const Vector& v) {
         // The type is written out here, which works just like the shorter caseCall form used
         // further down for members of the same shape.
         return c.candidateListGroupingModeName(caseNamed<CandidateListGroupingMode>(v.caseName));
     }},
    {"cleanupIgnoreDurationTitle",
     [](const RedozuCopy& c, const Vector& v) {
         return c.cleanupIgnoreDurationTitle(caseNamed<CleanupIgnoreDuration>(v.caseName));
     }},
    {"safetyName",
     [](const RedozuCopy& c, const Vector& v) { return c.safetyName(caseNamed<CleanerCore::CleanupSafety>(v.caseName)); }},
    {"categoryName",
     [](const RedozuCopy& c, const Vector& v) {
         return c.categoryName(caseNamed<CleanerCore::CleanupCategory>(v.caseName));
     }},
    // The texts that name the cache folder, with the default one.
    {"macBoundaryStatement", [](const RedozuCopy& c, const Vector&) { return c.macBoundaryStatement("~/.cache"); }},
    {"safetyScopeRule", [](const RedozuCopy& c, const Vector&) { return c.safetyScopeRule("~/.cache"); }},
    {"categoryExplanation",
     [](const RedozuCopy& c, const Vector& v) {
         // The case chooses the category, while the folder is fixed, so the vectors' texts must
         // name that same folder.
         return c.categoryExplanation(caseNamed<CleanerCore::CleanupCategory>(v.caseName), "~/.cache");
     }},
    {"categoryRecommendedAction",
     [](const RedozuCopy& c, const Vector& v) {
         return c.categoryRecommendedAction(caseNamed<CleanerCore::CleanupCategory>(v.caseName));
     }},
    {"recommendationReason",
     [](const RedozuCopy& c, const Vector& v) {
         return c.recommendationReason(caseNamed<CleanerCore::CleanupRecommendationReason>(v.caseName));
     }},
    {"skippedReason", [](const RedozuCopy& c, const Vector& v) { return c.skippedReason(v.caseName); }},
    {"storageTimelinePointTitle",
     [](const RedozuCopy& c, const Vector& v) { return c.storageTimelinePointTitle(samplePoint(v.caseName)); }},
    {"storageTimelinePointDetail",
     [](const RedozuCopy& c, const Vector& v) { return c.storageTimelinePointDetail(samplePoint(v.caseName)); }},
    {"storageTimelinePointBody",
     [](const RedozuCopy& c, const Vector& v) { return c.storageTimelinePointBody(samplePoint(v.caseName)); }},
    {"permissionDiagnosticTitle",
     [](const RedozuCopy& c, const Vector& v) {
         // The case chooses the kind of issue and the count is always 1234, so these vectors reach
         // only the plural wording.
         return c.permissionDiagnosticTitle(caseNamed<StoragePermissionIssueKind>(v.caseName), number("count"));
     }},
    {"permissionDiagnosticAction",
     [](const RedozuCopy& c, const Vector& v) {
         return c.permissionDiagnosticAction(caseNamed<StoragePermissionIssueKind>(v.caseName));
     }},
    {"permissionWizardStepTitle",
     [](const RedozuCopy& c, const Vector& v) {
         // The case chooses only the role. The remaining parts of the step are the same for each
         // vector: no value for the optional one, the number 4 and an empty last part. A text that
         // shows the number must therefore say 4 itself, as no sample placeholder stands for it.
         return c.permissionWizardStepTitle({caseNamed<StoragePermissionWizardStepRole>(v.caseName), std::nullopt, 4, {}});
     }},
    {"permissionWizardStepBody",
     [](const RedozuCopy& c, const Vector& v) {
         // The same step as for the title, so that title and body are tested for one situation.
         return c.permissionWizardStepBody({caseNamed<StoragePermissionWizardStepRole>(v.caseName), std::nullopt, 4, {}});
     }},
    {"foundAcrossItems", [](const RedozuCopy& c, const Vector&) { return c.foundAcrossItems(number("count")); }},
    {"scanExportFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.scanExportFailedMessage(text("message")); }},
    {"auditLogExportFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.auditLogExportFailedMessage(text("message")); }},
    {"cleanupIgnoreLoadFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.cleanupIgnoreLoadFailedMessage(text("message")); }},
    {"unlistedMovedItemsNote",
     [](const RedozuCopy& c, const Vector&) {
         // Some catalogue entries are not members of RedozuCopy but functions that receive it. The
         // map hides the difference, so a vector names them like any other. Here {index} is filled
         // with 3 and {total} with 7, and the arguments must keep that order to match.
         return StoredDataFaultCopy::unlistedMovedItemsNote(c, number("index"), number("total"));
     }},
    {"setAsideJournalNotice",
     [](const RedozuCopy& c, const Vector&) { return StoredDataFaultCopy::setAsideJournalNotice(c); }},
    {"unreadableJournalLinesNote",
     [](const RedozuCopy& c, const Vector&) { return StoredDataFaultCopy::unreadableJournalLinesNote(c, number("count")); }},
    {"mismatchedJournalMovesNote",
     [](const RedozuCopy& c, const Vector&) { return StoredDataFaultCopy::mismatchedJournalMovesNote(c, number("count")); }},
    {"untouchedJournalNotice",
     [](const RedozuCopy& c, const Vector&) { return StoredDataFaultCopy::untouchedJournalNotice(c); }},
    {"cleanupIgnoreSaveFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.cleanupIgnoreSaveFailedMessage(text("message")); }},
    {"customScanFoldersLoadFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.customScanFoldersLoadFailedMessage(text("message")); }},
    {"customScanFoldersSaveFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.customScanFoldersSaveFailedMessage(text("message")); }},
    {"homeAccessBookmarkSaveFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.homeAccessBookmarkSaveFailedMessage(text("message")); }},
    {"homeAccessBookmarkLoadFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.homeAccessBookmarkLoadFailedMessage(text("message")); }},
    {"homeAccessBookmarkResolveFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.homeAccessBookmarkResolveFailedMessage(text("message")); }},
    {"finderItemMissingMessage",
     [](const RedozuCopy& c, const Vector&) { return c.finderItemMissingMessage(text("path")); }},
    {"finderRevealFailedMessage",
     [](const RedozuCopy& c, const Vector&) { return c.finderRevealFailedMessage(text("path")); }},
    {"scanRunnerProgress", [](const RedozuCopy& c, const Vector&) { return c.scanRunnerProgress(number("percent")); }},
    {"restoreCenterLedgerNote",
     [](const RedozuCopy& c, const Vector&) { return c.restoreCenterLedgerNote(text("source"), text("date")); }},
    {"selectedSubtitle", [](const RedozuCopy& c, const Vector&) { return c.selectedSubtitle(number("count")); }},
    {"lastRestoreSubtitle",
     [](const RedozuCopy& c, const Vector&) { return c.lastRestoreSubtitle(number("restored"), number("failed")); }},
    {"skippedSummary", [](const RedozuCopy& c, const Vector&) { return c.skippedSummary(number("count")); }},
    {"permissionDiagnosticSamplePathsTitle",
     [](const RedozuCopy& c, const Vector&) { return c.permissionDiagnosticSamplePathsTitle(number("count")); }},
    {"permissionWizardStepLabel",
     [](const RedozuCopy& c, const Vector&) { return c.permissionWizardStepLabel(number("index"), number("total")); }},
    {"confirmMoveMessage",
     [](const RedozuCopy& c, const Vector&) { return c.confirmMoveMessage(number("count"), text("bytes")); }},
    {"confirmDeleteMessage",
     [](const RedozuCopy& c, const Vector&) { return c.confirmDeleteMessage(number("count"), text("bytes")); }},
    {"smartCleanupTitle", caseCall(&RedozuCopy::smartCleanupTitle)},
    {"smartCleanupLowDiskBody",
     [](const RedozuCopy& c, const Vector&) { return c.smartCleanupLowDiskBody(text("size"), text("name")); }},
    {"smartCleanupOpenSectionCTA", caseCall(&RedozuCopy::smartCleanupOpenSectionCTA)},
    {"smartCleanupDuplicatesBody",
     [](const RedozuCopy& c, const Vector&) { return c.smartCleanupDuplicatesBody(number("count")); }},
    {"smartCleanupPermissionBody",
     [](const RedozuCopy& c, const Vector& v) { return c.smartCleanupPermissionBody(countCase(v)); }},
    {"smartCleanupPermissionDetail",
     [](const RedozuCopy& c, const Vector& v) { return c.smartCleanupPermissionDetail(countCase(v)); }},
    {"smartCleanupCandidatesBody",
     [](const RedozuCopy& c, const Vector&) { return c.smartCleanupCandidatesBody(number("count")); }},
    {"smartCleanupLargeFilesBody",
     [](const RedozuCopy& c, const Vector&) { return c.smartCleanupLargeFilesBody(number("count")); }},
    {"smartCleanupDownloadsBody",
     [](const RedozuCopy& c, const Vector&) { return c.smartCleanupDownloadsBody(number("count")); }},
    {"cleanupReviewCadenceStatus",
     [](const RedozuCopy& c, const Vector& v) { return c.cleanupReviewCadenceStatus(sampleStatus(v.caseName)); }},
    {"cleanupReviewProfileName",
     [](const RedozuCopy& c, const Vector& v) { return c.cleanupReviewProfileName(sampleProfile(v.caseName)); }},
    {"cleanupReviewProfileGuardrail",
     [](const RedozuCopy& c, const Vector& v) { return c.cleanupReviewProfileGuardrail(sampleProfile(v.caseName)); }},
    {"cleanupReviewProfileSummary",
     [](const RedozuCopy& c, const Vector& v) {
         // Takes both the case, which chooses the profile, and the shared count, which fills
         // {count} in the expected text.
         return c.cleanupReviewProfileSummary(sampleProfile(v.caseName), number("count"));
     }},
    {"developerCleanupAdvisory", [](const RedozuCopy& c, const Vector& v) { return advisoryText(c, v.caseName); }},
    {"developerProjectAdvisoryArtifactName", caseCall(&RedozuCopy::developerProjectAdvisoryArtifactName)},
    {"developerProjectAdvisoryNote", caseCall(&RedozuCopy::developerProjectAdvisoryNote)},
    {"developerProjectAdvisoryActivity",
     [](const RedozuCopy& c, const Vector& v) { return c.developerProjectAdvisoryActivity(sampleOpportunity(v.caseName)); }},
    {"auditOperationName", caseCall(&RedozuCopy::auditOperationName)},
    {"auditSourceName", caseCall(&RedozuCopy::auditSourceName)},
    {"duplicateKeeperReasonName", caseCall(&RedozuCopy::duplicateKeeperReasonName)},
    {"iOSAppCacheCandidateAccessibilityLabel",
     [](const RedozuCopy& c, const Vector&) {
         // The argument order has to follow the member's parameters. All three are text, so the
         // compiler would not notice a swap, and only the comparison with the filled placeholders
         // would.
         return c.iOSAppCacheCandidateAccessibilityLabel(text("name"), text("location"), text("size"));
     }},
};

// Runs the member that a vector names and returns its text in the language of the given copy.
// Calling it with an English and a Korean copy gives the results for the vector's two texts.
inline std::string call(const RedozuCopy& copy, const Vector& vector)
{
    // An empty case does not by itself mean a getter: foundAcrossItems has no case but takes a
    // count, so it is not found here and falls through to calls. A vector with a case skips the
    // getters altogether.
    if (vector.caseName.empty()) {
        if (const auto getter = getters.find(vector.member); getter != getters.end()) {
            // The map holds pointers to members, so the one found is applied to this copy; the
            // same entry serves all languages.
            return (copy.*(getter->second))();
        }
    }
    // at() throws for a member that is in neither map. A vector added to the JSON file without an
    // entry here therefore fails its test instead of going unchecked. For "safetyName" with case
    // "safe", the entry found turns the case into the enumeration value and passes it on.
    return calls.at(vector.member)(copy, vector);
}

}  // namespace ZireviDU::CopyCatalogueCalls
