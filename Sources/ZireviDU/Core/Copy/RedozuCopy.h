#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditOperation.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/ResourceRelief/ResourceReliefActionResult.h"
#include "CleanerCore/ResourceRelief/ResourceReliefCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupRecommendationReason.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Advice/CleanupReviewCadenceStatus.h"
#include "ZireviDU/Core/Advice/CleanupReviewProfile.h"
#include "ZireviDU/Core/Advice/DeveloperCleanupAdvisory.h"
#include "ZireviDU/Core/Advice/DeveloperProjectAdvisorySummary.h"
#include "ZireviDU/Core/Advice/StoragePermissionIssueKind.h"
#include "ZireviDU/Core/Advice/StoragePermissionWizardStep.h"
#include "ZireviDU/Core/Advice/StorageRecommendation.h"
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"
#include "ZireviDU/Core/Cleanup/CandidateListGroupingMode.h"
#include "ZireviDU/Core/Cleanup/CleanupIgnoreDuration.h"
#include "ZireviDU/Core/Cleanup/MacAccessPolicy.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"
#include "ZireviDU/Core/Dashboard/ResourceReliefDisplayMetric.h"
#include "ZireviDU/Core/Dashboard/SystemAnalysisLevel.h"
#include "ZireviDU/Core/Dashboard/SystemTrendDirection.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/EnglishCopy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/locid.h>

namespace ZireviDU {

// One catalogue text as written in its two source languages.
struct CopyText {
    std::string_view english;
    std::string_view korean;
};

// Where the default scan looks, "{0}" being the user's cache folder as it is on disk.
inline constexpr CopyText cacheScopeRule{"Default scan is limited to your cache folder ({0}).",
                                         "기본 스캔은 사용자 캐시 폴더({0})로 제한됩니다."};

// Every user-visible text of the application, in one language. Korean texts are written out;
// every other language gets the English text, with its values filled in, through the translation
// lookup. Values go in as they come: counts as plain digits, sizes, paths, names and messages
// unchanged. A few members translate a word first, translate piece by piece, or not at all; their
// comments say so. Cheap to create; holds no state beyond the language.
class RedozuCopy {
public:
    // Turns an English lookup text into the language's text. The default is the translation
    // lookup; tests pass one that records what it is asked.
    using EnglishLookup = std::function<std::string(AppLanguage, std::string_view)>;

    explicit RedozuCopy(AppLanguage language) : language(language) {}
    RedozuCopy(AppLanguage language, EnglishLookup lookup) : language(language), lookup_(std::move(lookup)) {}

    AppLanguage language;

    icu::Locale locale() const;

    // Application, scan mode, trust and platform texts.
    std::string appTitle() const;  // "Redozu" in every language, never translated
    std::string macDashboardSectionTitle(MacDashboardSection section) const;
    std::string scanModeName(CleanerCore::CleanupScanMode mode) const;
    std::string scanModeTitle() const;
    std::string scanModeAccessibilityHint(bool includesDirectDistribution) const;
    std::string aggressiveWarningTitle() const;
    std::string aggressiveWarningBody() const;
    std::string cancelOperation() const;
    std::string appSubtitle() const;
    std::string macCleanupBadge() const;
    std::string reclaimableTitle() const;
    std::string trustBriefTitle() const;
    std::string trustBriefBody() const;
    std::string trustReviewPill() const;
    std::string trustTrashPill() const;
    std::string trustScopePill() const;
    std::string platformBoundaryTitle() const;
    // `cacheFolder`: the user's cache folder as it is on disk, written from the home folder.
    std::string macBoundaryStatement(std::string_view cacheFolder) const;
    std::string iOSBoundaryStatement() const;
    std::string cleanupControlTitle() const;
    std::string cleanupControlSubtitle() const;
    std::string foundAcrossItems(std::int64_t count) const;
    std::string scanAgain() const;

    // Export and stored-list texts; `message` is an error message, appended as it is.
    std::string scanExportTitle() const;
    std::string scanExportBody() const;
    std::string insightExportBody() const;
    std::string exportJSON() const;
    std::string exportCSV() const;
    std::string exportRedactedJSON() const;
    std::string exportRedactedCSV() const;
    std::string redactedExportHint() const;
    std::string scanExportPanelMessage() const;
    std::string scanExportFailedTitle() const;
    std::string scanExportFailedMessage(std::string_view message) const;
    std::string auditLogExportBody() const;
    std::string auditLogExportPanelMessage() const;
    std::string auditLogExportFailedMessage(std::string_view message) const;
    std::string cleanupIgnoreLoadFailedMessage(std::string_view message) const;
    std::string cleanupIgnoreSaveFailedMessage(std::string_view message) const;
    std::string customScanFoldersLoadFailedMessage(std::string_view message) const;
    std::string customScanFoldersSaveFailedMessage(std::string_view message) const;

    // Onboarding and home-folder access texts. The language and safety cards and the granted
    // status come from the string tables.
    std::string homeAccessOnboardingTitle() const;
    std::string homeAccessOnboardingMessage() const;
    std::string macOnboardingEyebrow() const;
    std::string macOnboardingTitle() const;
    std::string macOnboardingBody() const;
    std::string macOnboardingLanguageTitle() const;
    std::string macOnboardingLanguageBody() const;
    std::string macOnboardingScanFirstTitle() const;
    std::string macOnboardingScanFirstBody() const;
    std::string macOnboardingAccessTitle() const;
    std::string macOnboardingAccessBody() const;
    std::string macOnboardingSafetyTitle() const;
    std::string macOnboardingSafetyBody() const;
    std::string macOnboardingPrimaryButton(bool hasAccess) const;
    // The access button titles of the dashboard toolbar and the onboarding: a direct build
    // points to Full Disk Access, a sandboxed one to the folder grant. Busy never matters.
    std::string macOnboardingPrimaryButton(const MacAccessPolicy& policy) const;
    std::string dashboardAccessButtonTitle(const MacAccessPolicy& policy) const;
    std::string macOnboardingSecondaryButton() const;
    std::string macOnboardingSkipCaption() const;
    std::string homeAccessGrantButton() const;
    std::string homeAccessRevokeButton() const;
    std::string homeAccessGrantedStatus(std::string_view path) const;
    std::string homeAccessPendingHintFromBanner() const;
    std::string homeAccessPanelPrompt() const;
    std::string homeAccessPanelMessage() const;
    std::string homeAccessBookmarkSaveFailedMessage(std::string_view message) const;
    std::string homeAccessBookmarkLoadFailedMessage(std::string_view message) const;
    std::string homeAccessBookmarkStaleMessage() const;
    std::string homeAccessBookmarkResolveFailedMessage(std::string_view message) const;

    // Selection and candidate-list texts. Where both flags are set, "partially selected" wins.
    std::string moveSelectedToTrash() const;
    std::string selectAll() const;
    std::string clearSelection() const;
    std::string partialSelectionCaption() const;
    std::string bulkSelectionAccessibilityValue(bool isPartiallySelected, bool isAllSelected) const;
    std::string cleanupCandidatesTitle() const;
    std::string candidateListSearchPrompt() const;
    std::string candidateListClearFilter() const;
    std::string candidateListCategoryFilterTitle() const;
    std::string candidateListSafetyFilterTitle() const;
    std::string candidateListGroupingTitle() const;
    std::string candidateListAllCategoriesFilter() const;
    std::string candidateListAllSafetyFilter() const;
    std::string candidateListGroupingModeName(CandidateListGroupingMode mode) const;
    std::string visibleCleanupCandidatesSummary(std::int64_t visible, std::int64_t total) const;
    std::string selectVisibleCandidates() const;
    std::string clearVisibleSelection() const;
    std::string visibleBulkSelectionAccessibilityValue(bool isPartiallySelected, bool isAllSelected) const;
    std::string noFilteredCleanupCandidatesTitle() const;
    std::string noFilteredCleanupCandidatesDescription() const;
    // `bytes` is the selection's size text.
    std::string selectedSummary(std::int64_t count, std::string_view bytes, std::int64_t hiddenCount = 0) const;
    // Empty, in every language, for a count below 1.
    std::string hiddenSelectionConfirmationWarning(std::int64_t count) const;
    std::string selectionState(bool isSelected) const;

    // Ignore-list, Finder and progress texts.
    std::string openInFinder() const;
    std::string ignoreCleanupCandidate() const;
    std::string cleanupIgnoreDurationTitle(CleanupIgnoreDuration duration) const;
    // The expiry is written with the copy's own locale (medium date, short time).
    std::string ignoredCandidateDurationDescription(CleanupIgnoreDuration duration,
                                                    std::optional<Platform::Date> expiresAt) const;
    // Translates the noun first, then the sentence that holds it.
    std::string ignoredCandidatesSummary(std::int64_t count) const;
    std::string ignoredCandidatesTitle() const;
    std::string ignoredCandidatesDescription() const;
    std::string ignoredCandidatesEmpty() const;
    std::string showIgnoredCandidateAgain() const;
    std::string clearIgnoredCandidates() const;
    std::string finderItemMissingMessage(std::string_view path) const;
    std::string finderItemMissingTitle() const;
    std::string finderRevealFailedMessage(std::string_view path) const;
    std::string finderRevealFailedTitle() const;
    // The notice after an export that no file manager showed: it worked, and here is the file.
    std::string exportSavedTitle() const;
    std::string exportSavedMessage(std::string_view path) const;
    std::string okButtonTitle() const;
    std::string scanningMessage() const;
    std::string scanRunnerPreparing() const;
    std::string scanRunnerVisiting() const;
    std::string scanRunnerHint() const;
    std::string scanRunnerProgress(std::int64_t percent) const;
    std::string scanRunnerProgressLabel() const;
    std::string scanRunnerScannedLabel() const;
    std::string scanRunnerCandidatesLabel() const;
    std::string cleaningMessage() const;
    std::string restoringMessage() const;

    // Restore-centre texts. Sizes, dates and source names come as ready-made texts; the members
    // with a singular and a plural word translate that word first, then the sentence.
    std::string restoreCenterTitle() const;
    std::string restoreCenterBody() const;
    std::string restoreCenterSummary(std::int64_t trashMoved, std::int64_t authorized, std::int64_t recent,
                                     std::string_view movedBytes, std::string_view eligibleBytes) const;
    std::string restoreCenterLedgerNote(std::string_view source, std::string_view date) const;
    std::string restoreCenterRestoreSelected(std::int64_t count) const;
    std::string restoreCenterRevealOriginal() const;
    std::string restoreCenterRevealTrashLocation() const;
    std::string restoreCenterItemSubtitle(std::string_view size, const std::optional<std::string>& trashPath) const;
    std::string restoreCenterTrashLocationLabel() const;
    std::string restoreCenterTrashLocationUnavailable() const;
    std::string restoreCenterReadyStatus() const;
    std::string restoreCenterUnavailableStatus() const;
    std::string restoreCenterHistoryOnlyStatus() const;
    // Above the name of the file a damaged history was moved to.
    std::string setAsideHistoryNotice() const;
    std::string restoreCenterSelectionHint(std::int64_t selected, std::int64_t eligible) const;

    // Result texts of the last clean and restore.
    std::string noCleanupCandidatesTitle() const;
    std::string noCleanupCandidatesDescription() const;
    // An empty result because every folder to scan lies in a protected system folder.
    std::string rootsInSystemFoldersTitle() const;
    std::string rootsInSystemFoldersDescription() const;
    std::string selectedTitle() const;
    std::string selectedSubtitle(std::int64_t count) const;
    std::string lastRestoreTitle() const;
    std::string lastRestoreSubtitle(std::int64_t restored, std::int64_t failed) const;

    // Cleanup-history and impact-report texts that need no record.
    std::string auditLogTitle() const;
    std::string auditLogEmpty() const;
    std::string auditLogLoading() const;
    std::string cleanupImpactTitle() const;
    std::string cleanupImpactUnavailablePercent() const;

    // Last-clean, cleanup-history, impact-report and duplicate-keeper texts that read a record.
    // A report without a mode, and no report at all, take the neutral texts; a cancelled record
    // adds a note that is translated on its own before the sentence that holds it. Names of the
    // operation, source and labels inserted into a sentence are already in the copy's language.
    std::string lastCleanTitle(const std::optional<CleanerCore::CleanupStorageImpactReport>& report) const;
    std::string lastCleanSubtitle(std::int64_t cleaned, std::int64_t failed,
                                  const std::optional<CleanerCore::CleanupStorageImpactReport>& report) const;
    std::string lastCleanSubtitle(const CleanerCore::CleanupStorageImpactReport& report) const;
    std::string auditOperationName(CleanerCore::CleanupAuditOperation operation) const;
    std::string auditSourceName(CleanerCore::CleanupAuditSource source) const;
    // `bytes` is the entry's size text and `date` its time, both ready-made.
    std::string auditEntrySummary(const CleanerCore::CleanupAuditEntry& entry, std::string_view bytes) const;
    std::string auditEntryAccessibilityLabel(const CleanerCore::CleanupAuditEntry& entry, std::string_view bytes,
                                             std::string_view date) const;
    std::string cleanupImpactExpectedLabel(const CleanerCore::CleanupStorageImpactReport& report) const;
    std::string cleanupImpactActualLabel(const CleanerCore::CleanupStorageImpactReport& report) const;
    std::string cleanupImpactUnreclaimedLabel(const CleanerCore::CleanupStorageImpactReport& report) const;
    // The rate is "unavailable" whenever nothing was expected, whatever `percent` says.
    std::string cleanupImpactSummary(const CleanerCore::CleanupStorageImpactReport& report,
                                     std::string_view percent) const;
    // `expected`, `affected` and `secondary` are size texts; `percent` is shown as given.
    std::string cleanupImpactAccessibilityLabel(const CleanerCore::CleanupStorageImpactReport& report,
                                                std::string_view expected, std::string_view affected,
                                                std::string_view secondary, std::string_view percent) const;
    std::string duplicateKeeperReasonName(CleanerCore::DuplicateKeeperRecommendationReason reason) const;
    // The reason names, in the recommendation's order, as a list in the language's own form.
    std::string duplicateKeeperRecommendationSummary(
        const CleanerCore::DuplicateKeeperRecommendation& recommendation) const;

    // Storage evidence timeline. The body formats the point's sizes itself.
    std::string storageTimelinePointTitle(const StorageTrendTimeline::Point& point) const;
    std::string storageTimelinePointDetail(const StorageTrendTimeline::Point& point) const;
    std::string storageTimelinePointBody(const StorageTrendTimeline::Point& point) const;

    // Safety model, skipped items and language title.
    std::string safetyModelTitle() const;
    std::string safetyTrashRule() const;
    std::string safetyScopeRule(std::string_view cacheFolder) const;
    std::string safetySkipRule() const;
    std::string skippedTitle() const;
    std::string scanRunnerSkippedLabel() const;
    std::string skippedSummary(std::int64_t count) const;
    // The scanner's fixed reasons and the two access messages in the interface language; any other
    // reason (a system error message) comes back unchanged.
    std::string skippedReason(std::string_view reason) const;
    std::string languageTitle() const;

    // Category names: the model's English, translated like every other text. Explanations stay in
    // the model's English for every language but Korean; the user caches' names `cacheFolder`, the
    // cache folder as it is on disk.
    std::string categoryName(CleanerCore::CleanupCategory category) const;
    std::string categoryExplanation(CleanerCore::CleanupCategory category, std::string_view cacheFolder) const;
    std::string recommendationReason(CleanerCore::CleanupRecommendationReason reason) const;
    std::string categoryRecommendedAction(CleanerCore::CleanupCategory category) const;

    // Review basis of a candidate, translated part by part: the main sentence, then one space and
    // a note when a non-blank app context or developer guidance is given.
    std::string cleanupCandidateTrustExplanation(std::string_view safetyName, std::string_view categoryName,
                                                 std::string_view parentPath, std::string_view sizeText,
                                                 const std::optional<std::string>& appContextText = std::nullopt,
                                                 const std::optional<std::string>& developerAdvisoryText =
                                                     std::nullopt) const;
    // Spoken label of a candidate, sentence by sentence joined with one space; a present optional
    // text gives its sentence even when it is empty.
    std::string cleanupCandidateAccessibilityLabel(std::string_view name, std::string_view safetyName,
                                                   std::string_view parentPath, std::string_view categoryName,
                                                   std::string_view sizeText, std::string_view reasonText,
                                                   std::string_view actionText,
                                                   const std::optional<std::string>& appContextText = std::nullopt,
                                                   const std::optional<std::string>& developerAdvisoryText =
                                                       std::nullopt) const;

    // App-cache context of a candidate, translated part by part and joined with " · "; none
    // without a context.
    std::optional<std::string> appCacheContextSummary(const std::optional<CleanerCore::AppCacheContext>& context) const;

    // Permission diagnostics and the access wizard.
    std::string permissionDiagnosticTitle(StoragePermissionIssueKind kind, std::int64_t count) const;
    std::string permissionDiagnosticAction(StoragePermissionIssueKind kind) const;
    std::string permissionWizardStepTitle(const StoragePermissionWizardStep& step) const;
    std::string permissionWizardStepBody(const StoragePermissionWizardStep& step) const;
    std::string permissionDiagnosticSamples(const std::vector<std::string>& paths) const;
    std::string permissionDiagnosticSamplePathsTitle(std::int64_t count) const;
    std::string permissionDiagnosticSamplePathsCopyButton() const;
    // What the copy-paths button puts on the clipboard: one path per line, the same in every language.
    static std::string permissionDiagnosticSampleCopyPayload(const std::vector<std::string>& paths);
    std::string permissionWizardTitle() const;
    std::string permissionWizardIntro() const;
    std::string permissionWizardStepLabel(std::int64_t index, std::int64_t total) const;

    // The storage-access panel's default body (a count of 1 or more ignores the custom-folder
    // flag) and the closing line of a shortened skipped-item list.
    std::string storageAccessBody(std::int64_t skippedCount, bool includesCustomFolders) const;
    std::string skippedMore(std::int64_t hiddenCount) const;

    // Smart-cleanup coach cards. Sizes come as ready-made texts; the size detail formats its own
    // with the language's locale and is never translated.
    std::string smartCleanupTitle(StorageRecommendation::Kind kind) const;
    std::string smartCleanupLowDiskBody(std::string_view freeText, std::string_view destinationName) const;
    std::string smartCleanupSizeDetail(std::int64_t bytes) const;
    std::string smartCleanupOpenSectionCTA(MacDashboardSection section) const;
    std::string smartCleanupDuplicatesBody(std::int64_t groupCount) const;
    // Below 1 the texts ask for home-folder access instead of counting skipped items.
    std::string smartCleanupPermissionBody(std::int64_t blockedCount) const;
    std::string smartCleanupPermissionDetail(std::int64_t blockedCount) const;
    std::string smartCleanupCandidatesBody(std::int64_t count) const;
    std::string smartCleanupLargeFilesBody(std::int64_t count) const;
    std::string smartCleanupDownloadsBody(std::int64_t count) const;
    std::string smartCleanupScanPrimerBody() const;
    std::string smartCleanupScanPrimerDetail() const;

    // Recurring safety review. The summary translates the scan-mode word first, then the sentence.
    std::string cleanupReviewCadenceStatus(const CleanupReviewCadenceStatus& status) const;
    std::string cleanupReviewProfileName(const CleanupReviewProfile& profile) const;
    std::string cleanupReviewProfileSummary(const CleanupReviewProfile& profile, std::int64_t ignoredCount) const;
    std::string cleanupReviewProfileGuardrail(const CleanupReviewProfile& profile) const;

    // Developer-cache guidance; each text is translated on its own. None for a category without
    // guidance.
    DeveloperCleanupAdvisory developerCleanupAdvisory(DeveloperCleanupAdvisoryKind kind) const;
    std::optional<DeveloperCleanupAdvisory> developerCleanupAdvisory(CleanerCore::CleanupCategory category,
                                                                     std::string_view path) const;

    // Project advisory. The activity sentence counts the finding's days (90 or 30 when it has
    // none).
    std::string developerProjectAdvisoryArtifactName(DeveloperProjectArtifact artifact) const;
    std::string developerProjectAdvisoryActivity(const DeveloperProjectAdvisoryOpportunity& opportunity) const;
    std::string developerProjectAdvisoryNote(DeveloperProjectArtifact artifact) const;

    std::string safetyName(CleanerCore::CleanupSafety safety) const;

    // System measures. Loads are written with two decimals and the language's decimal point
    // ("3,42" in German), counts in plain digits; pressure and thermal texts are matched exactly, letter case included.
    std::string cpuSubtitle(double load, std::int64_t active) const;
    std::string processorSubtitle(std::int64_t total, std::int64_t active) const;
    std::string cpuLoadAverageSubtitle(double load, std::int64_t active) const;
    std::string memoryPressure(std::string_view pressure) const;
    std::string localizedPressure(std::string_view pressure) const;
    std::string localizedThermalState(std::string_view thermalState) const;
    std::string systemTrendName(SystemTrendDirection direction) const;
    // The change as a signed whole percent ("+13%", "+0%", "-0%"); none asks for more samples.
    std::string systemTrendSubtitle(std::optional<double> delta) const;
    std::string cpuAnalysisInterpretation(SystemAnalysisLevel level) const;
    std::string cpuAnalysisPrimaryAction(SystemAnalysisLevel level) const;
    std::string memoryAnalysisInterpretation(SystemAnalysisLevel level) const;
    std::string memoryAnalysisPrimaryAction(SystemAnalysisLevel level) const;
    // The spoken value of a metric chart: the sample count, then the first and last percentages.
    std::string metricTrendAccessibilityValue(std::span<const double> samples) const;
    // The spoken name of a metric chart: the card's title, already in the copy's language, and
    // the word for its trend.
    std::string metricTrendAccessibilityLabel(std::string_view shownTitle) const;

    // Review and evidence texts of the home page. The project sentence counts in plain digits;
    // "project" and "hint" are singular for exactly 1.
    std::string dashboardHomeScanSummaryBody(bool hasResults, const MacAccessPolicy& policy) const;
    std::string dashboardReviewEvidenceProjectSummary(std::string_view size, std::int64_t projectCount,
                                                      std::int64_t staleCount) const;

    // Resource relief: quit requests for running applications. Names and process identifiers go
    // in as they are; the share text is never translated and writes its decimal separator the
    // way the language does ("5,3%" in German).
    std::string resourceReliefConfirmButton(std::int64_t count) const;
    std::string resourceReliefConfirmMessage(std::int64_t count) const;
    // The message followed by the names of the applications that will be asked, one per line, so
    // the user sees exactly who is asked even when some of them are listed on the other screen.
    std::string resourceReliefConfirmMessage(const std::vector<std::string>& displayNames) const;
    std::string resourceReliefQuitButton(std::int64_t count) const;
    std::string resourceReliefCandidateDetail(const CleanerCore::ResourceReliefCandidate& candidate) const;
    std::string resourceReliefPercent(std::optional<double> fraction) const;
    std::string resourceReliefMetricAccessibility(const CleanerCore::ResourceReliefCandidate& candidate,
                                                  ResourceReliefDisplayMetric metric) const;
    std::string resourceReliefResultText(const CleanerCore::ResourceReliefActionResult& result) const;
    // The candidate's share for the metric (CPU capacity or physical memory), if sampled.
    static std::optional<double> resourceReliefShare(const CleanerCore::ResourceReliefCandidate& candidate,
                                                     ResourceReliefDisplayMetric metric);

    // Failure, confirmation and iPhone/iPad texts.
    std::string cleanFailureMessage() const;
    std::string cleanCancelledMessage() const;
    std::string restoreFailureMessage() const;
    std::string restoreCancelledMessage() const;
    std::string confirmMoveTitle() const;
    std::string confirmMoveMessage(std::int64_t count, std::string_view bytes) const;
    std::string confirmDeleteTitle() const;
    std::string confirmDeleteMessage(std::int64_t count, std::string_view bytes) const;
    std::string cancel() const;
    std::string iOSAllowsTitle() const;
    std::string iOSTagline() const;
    std::string iOSAllowsAppCacheOnly() const;
    std::string iOSAllowsGuideSettings() const;
    std::string iOSAllowsNoSystemDataPromise() const;
    std::string iOSSandboxTitle() const;
    std::string foundLabel() const;
    std::string scanAppCache() const;
    std::string deleteSelectedAppCache() const;
    std::string iOSReviewAppCacheSelectionHint() const;
    std::string iOSAppCacheScanPending() const;
    std::string iOSAppCacheScanInProgress() const;
    std::string iOSNoAppCacheCandidates() const;
    std::string iOSAppCacheCandidateAccessibilityLabel(std::string_view name, std::string_view location,
                                                       std::string_view size) const;
    std::string iOSAppCacheCandidateAccessibilityHint(bool isSelected) const;
    std::string iOSAppCacheCandidateBusyAccessibilityHint() const;
    std::string recommendedActionsTitle() const;
    std::string recommendedActionsSettings() const;
    std::string recommendedActionsSandboxWarning() const;

    // A text given as its literal pair, for the screens' own texts: the Korean text, or the
    // English text through the lookup.
    std::string text(CopyText copy) const;
    // The same with "{0}", "{1}", … of both texts filled from `arguments`.
    std::string format(CopyText pattern, std::initializer_list<TranslationArgument> arguments) const;

private:
    bool isKorean() const { return language == AppLanguage::korean; }

    // A finished English text in the copy's language (unchanged for English).
    std::string localized(const EnglishCopy& english) const;
    std::string localized(std::string_view english) const { return localized(EnglishCopy(english)); }
    // The English side of a word that is translated on its own before the sentence that holds
    // it; Korean texts have no such word and get an empty text.
    std::string translatedWord(std::string_view english) const;
    // The word in the form the count takes by the language's plural rules ("item" for one,
    // "items" otherwise; French counts 0 as one), translated on its own.
    std::string countedWord(std::int64_t count, std::string_view one, std::string_view other) const;
    // One of four level words (exact match) in the copy's language; "Unknown" reads so in the
    // copy's language, any other unknown word stays as it is (in Korean it reads "unknown").
    std::string levelWord(const std::array<std::string_view, 4>& words, std::string_view word) const;

    EnglishLookup lookup_;
};

}  // namespace ZireviDU
