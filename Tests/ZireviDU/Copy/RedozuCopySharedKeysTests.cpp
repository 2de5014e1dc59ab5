// Exact lookup compares whole texts, so an English text that differs from its table key by one
// character is silently left untranslated. Every text the catalogue sends to the lookup must be a
// shared key or match a shared pattern; the few that are neither are pinned here.
#include "CopyCatalogueCalls.h"

#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include <gtest/gtest.h>

#include <regex>

using namespace ZireviDU;
using namespace ZireviDU::CopyCatalogueCalls;

namespace {

// Every member, with the arguments that reach each of its English variants.
void callEveryVariant(const RedozuCopy& copy)
{
    // Results are dropped throughout this function; what counts is the lookup each call triggers
    // in the copy's translator. The stored vectors give the base set, and the calls below add
    // arguments that lead to other wordings.
    for (const Vector& vector : loadVectors()) {
        call(copy, vector);
    }
    // The two flags are tried in all four combinations, including both true, so whichever flag
    // takes precedence, its text is requested.
    for (bool partial : {false, true}) {
        for (bool all : {false, true}) {
            copy.bulkSelectionAccessibilityValue(partial, all);
            copy.visibleBulkSelectionAccessibilityValue(partial, all);
        }
    }
    // Zero, one and two stand for none, singular and plural, the points where a sentence that
    // carries a count may change its wording.
    for (std::int64_t count : {0, 1, 2}) {
        copy.selectedSummary(4, "1 GB", count);
        copy.hiddenSelectionConfirmationWarning(count);
        copy.ignoredCandidatesSummary(count);
        copy.restoreCenterRestoreSelected(count);
        copy.restoreCenterSummary(count, 1, 2, "1 GB", "2 GB");
        copy.restoreCenterSelectionHint(1, count);
    }
    // Equal counts and a smaller visible count are separate cases; 2 out of 3 gives "2 of 3 items
    // shown", which is in the pinned set below.
    copy.visibleCleanupCandidatesSummary(3, 3);
    copy.visibleCleanupCandidatesSummary(2, 3);
    // A fixed instant instead of the current time, so the requested text does not change with the
    // day of the run. Each duration is described both without and with an expiry.
    const Platform::Date expiry = Platform::Date::fromUnixSeconds(1709640000);
    for (auto duration : CleanerCore::allCases<CleanupIgnoreDuration>()) {
        copy.ignoredCandidateDurationDescription(duration, std::nullopt);
        copy.ignoredCandidateDurationDescription(duration, expiry);
    }
    copy.restoreCenterItemSubtitle("1 GB", std::nullopt);
    copy.restoreCenterItemSubtitle("1 GB", "/t");
    // Context alone, developer guidance alone, and both together. A null pointer marks the absent
    // part, and it has to become nullopt in the call below, because building a std::string from a
    // null pointer is undefined behaviour.
    for (const auto& [context, developer] : std::vector<std::pair<const char*, const char*>>{
             {"a", nullptr}, {nullptr, "d"}, {"a", "d"}}) {
        copy.cleanupCandidateTrustExplanation("Safe", "User Caches", "/h", "1 GB",
                                              context ? std::optional<std::string>(context) : std::nullopt,
                                              developer ? std::optional<std::string>(developer) : std::nullopt);
    }
    copy.cleanupCandidateAccessibilityLabel("a", "Safe", "/h", "User Caches", "1 GB", "r", "x", "c", "d");
    for (auto kind : {CleanerCore::AppCacheContainerKind::appContainer, CleanerCore::AppCacheContainerKind::groupContainer}) {
        for (auto state : CleanerCore::allCases<CleanerCore::AppCacheRunningState>()) {
            // A new context for each pair of kind and state. If it were declared outside the
            // loops, the matched app set further down would carry over, and the first summary of
            // the next round would no longer describe a context without a match.
            CleanerCore::AppCacheContext context;
            context.containerKind = kind;
            context.containerIdentifier = "group.com.example.app";
            context.possibleBundleIdentifier = "com.example.app";
            context.runningState = state;
            copy.appCacheContextSummary(context);
            // The same context is summarised a second time with a matched running app, so each
            // kind and state is asked for both without and with a match.
            context.matchedRunningBundleIdentifier = "com.example.app";
            context.matchedRunningDisplayName = "App";
            copy.appCacheContextSummary(context);
        }
    }
    // Each issue kind has its own title and body. The count of 2 ends up in titles such as "Folder
    // permission needed · 2", so changing it here means changing the pinned texts as well.
    for (auto kind : CleanerCore::allCases<StoragePermissionIssueKind>()) {
        copy.permissionWizardStepTitle({StoragePermissionWizardStepRole::reviewBlockedItems, kind, 2, {}});
        copy.permissionWizardStepBody({StoragePermissionWizardStepRole::reviewBlockedItems, kind, 2, {}});
    }
    copy.permissionDiagnosticSamples({"/a", "/b"});
    for (auto section : CleanerCore::allCases<MacDashboardSection>()) {
        copy.smartCleanupOpenSectionCTA(section);
        // The section title is fetched through the same copy and then placed in the body, so the
        // body is requested with the section name already filled in.
        copy.smartCleanupLowDiskBody("1 GB", copy.macDashboardSectionTitle(section));
    }
    // One day reaches the singular sentence, "Next safety review reminder in 1 day."
    copy.cleanupReviewCadenceStatus({CleanupReviewCadenceStatus::Kind::upcoming, Platform::Date{}, 1});
    for (const auto& profile : CleanupReviewProfile::builtIn()) {
        copy.cleanupReviewProfileSummary(profile, 0);
    }
    for (auto level : CleanerCore::allCases<DeveloperProjectActivityLevel>()) {
        // Only the level is filled in, so the activity text has nothing but the level and default
        // values to draw on.
        DeveloperProjectAdvisoryOpportunity undated;
        undated.activityLevel = level;
        copy.developerProjectAdvisoryActivity(undated);
    }
    for (auto kind : CleanerCore::allCases<StorageTrendTimeline::Point::Kind>()) {
        StorageTrendTimeline::Point point;
        point.kind = kind;
        // Every kind of point is given an action, so a body that names the action's section has
        // one to name. Kinds that do not use it are still called.
        point.action = StorageTrendTimeline::Action{MacDashboardSection::downloads};
        copy.storageTimelinePointBody(point);
    }
}

// The record-reading members, for every mode (and none) and with and without a cancelled run.
void callEveryRecordVariant(const RedozuCopy& copy)
{
    using CleanerCore::CleaningMode;
    // No report at all is a case of its own, apart from a report without a mode, which the loop
    // below covers.
    copy.lastCleanTitle(std::nullopt);
    copy.lastCleanSubtitle(1, 0, std::nullopt);
    // Three modes, counting none, times two cancel states times two byte amounts make twelve
    // reports. The first element is spelled out as an optional so that the whole list has one
    // element type.
    for (auto mode : {std::optional<CleaningMode>(), std::optional(CleaningMode::moveToTrash),
                      std::optional(CleaningMode::deletePermanently)}) {
        for (bool cancelled : {false, true}) {
            // Zero and non-zero expectations are both tried, so wording that depends on whether
            // any bytes were expected is requested either way.
            for (std::int64_t expectedBytes : {0, 10}) {
                CleanerCore::CleanupStorageImpactReport report;
                report.mode = mode;
                report.wasCancelled = cancelled;
                report.expectedBytes = expectedBytes;
                copy.lastCleanTitle(report);
                copy.lastCleanSubtitle(report);
                copy.cleanupImpactSummary(report, "50%");
                copy.cleanupImpactAccessibilityLabel(report, "1 GB", "2 GB", "3 GB", "50%");
            }
        }
    }
    // Each audit operation is described as finished and as cancelled, in the summary and in the
    // spoken label.
    for (auto operation : CleanerCore::allCases<CleanerCore::CleanupAuditOperation>()) {
        for (bool cancelled : {false, true}) {
            CleanerCore::CleanupAuditEntry entry;
            entry.operation = operation;
            entry.wasCancelled = cancelled;
            copy.auditEntrySummary(entry, "1 GB");
            copy.auditEntryAccessibilityLabel(entry, "1 GB", "today");
        }
    }
    const auto reasons = CleanerCore::allCases<CleanerCore::DuplicateKeeperRecommendationReason>();
    CleanerCore::DuplicateKeeperRecommendation recommendation;
    // One recommendation carries every reason together, so a single call covers the reason texts.
    // The reasons are copied through iterators, so allCases need not return a vector.
    recommendation.reasons.assign(reasons.begin(), reasons.end());
    copy.duplicateKeeperRecommendationSummary(recommendation);
}

// Sizes, paths and messages travel as private-use tokens; show them as {value}.
std::string readable(const std::string& lookupText)
{
    // In UTF-8 the lead byte F3 opens a four-byte character between U+C0000 and U+FFFFF, which
    // includes the private-use range from U+F0000; that first one is F3 B0 80 80. The pattern
    // takes exactly one character, so two tokens in a row become two {value} marks. It is static
    // so that the expression is built once.
    static const std::regex token("\xF3[\x80-\xBF][\x80-\xBF][\x80-\xBF]");
    return std::regex_replace(lookupText, token, "{value}");
}

// Records each distinct text the two callers send to the lookup, sorts out those the shared table
// cannot translate, and compares these with the pinned list in both directions. A new untranslated
// text fails, and so does a pinned one that has gained a key.
TEST(RedozuCopySharedKeys, EveryLookupTextIsASharedKeyOrMatchesASharedPattern)
{
    std::set<std::string> requests;
    // Returning the text unchanged keeps nested names in English, so a sentence built around a
    // looked-up name is recorded with the English name inside. The set folds repeated requests
    // into one.
    const RedozuCopy german(AppLanguage::german, [&](AppLanguage, std::string_view text) {
        requests.emplace(text);
        return std::string(text);
    });
    callEveryVariant(german);
    callEveryRecordVariant(german);
    // If the vectors or the recording brought in almost nothing, the checks below would report one
    // failure per pinned text. This stops first with a single clear one.
    ASSERT_GT(requests.size(), 300U);

    std::set<std::string> keys;
    for (const SharedTranslationKey& key : sharedTranslationData().keys) {
        // Keys and requests both go through composed before they are compared. Treating only one
        // side would make a text look unshared when the two differ merely in how an accented
        // letter is encoded.
        keys.insert(Platform::Text::composed(key.english));
    }
    std::set<std::string> neither;
    for (const std::string& request : requests) {
        // The patterns are tried on the request exactly as the lookup received it, with its tokens
        // still in place. Rewriting them as {value} earlier would test a text that was never sent.
        if (!keys.count(Platform::Text::composed(request)) &&
            !RedozuEnglishCopyTranslations::firstMatchingSharedPattern(request)) {
            // Tokens are replaced only for storing, since the pinned list writes {value}. Requests
            // that differ in nothing but their tokens therefore fall together into one entry.
            neither.insert(readable(request));
        }
    }
    // These stay English in the six table languages unless a language's own manual rows have them
    // (every category and safety name has them).
    const std::set<std::string> pinned{
        "App Container Caches",
        "Build Archives",
        "Caution",
        "Manual Review",
        "Custom Folder",
        "Developer Tool Caches",
        "Group Container Caches",
        "Package Manager Caches",
        "Simulator Caches",
        "Temporary Files",
        "This App's Caches",
        "User Caches",
        "User Logs",
        "Xcode DerivedData",
        "Xcode DeviceSupport",
        // The scanner's fixed skip reasons.
        "Folder does not exist",
        "Symbolic links are skipped for safety",
        "Protected user data path",
        "Contains protected user data",
        "Recently modified",
        "Empty item",
        "Folder inventory limit exceeded",
        "Duplicate hash budget exceeded",
        "Could not enumerate folder",
        "Scan root itself is not a cleanup candidate",
        "Could not enumerate package",
        // Every category's explanation.
        "Regenerable files stored by apps in the current user's cache folder ({value}).",
        "Xcode DerivedData stores project indexes and build artifacts that Xcode can rebuild; removing them may make the next indexing pass or build slower.",
        "Regenerable iOS Simulator cache files under CoreSimulator. Quit running simulators before reviewing or moving them to Trash.",
        "Only cache files owned by this app's sandbox.",
        "Caches of sandboxed (Flatpak) apps under ~/.var/app. Review carefully because apps may recreate them while running.",
        "Caches inside shared app group containers. Review carefully because multiple apps may depend on the same container.",
        "Caches and intermediate files from developer tools. Review paths carefully because active projects and running tools may still rely on them.",
        "Package-manager caches that can often be downloaded again. Review offline or pinned dependency needs before cleaning.",
        "Temporary files that are not expected to persist between launches.",
        "A user-selected folder. Review contents carefully before cleaning.",
        "2 of 3 items shown",
        "Adjust filters to review candidates from the current scan results.",
        "All categories",
        "All safety levels",
        "All visible items selected",
        "App context and developer guidance are included for review",
        "App context is included for review",
        "By category",
        "By safety",
        "Category",
        "Choose Standard or Aggressive scans. Broader results still require manual review before cleanup.",
        "Clear Visible",
        "Copy paths",
        "Developer guidance is included for review",
        "Direct",
        "Flagged as developer-tool cache; confirm active projects or tools no longer need this path.",
        "Flagged as package-manager cache; keep items needed for offline or pinned dependency workflows.",
        "Group",
        "Keep caches needed for offline builds or pinned versions; move only re-downloadable items to Trash.",
        "Next safety review reminder in 1 day.",
        "Next safety review reminder in 1234 days.",
        "No grouping",
        "No matching candidates",
        "No visible items selected",
        "Only selected reviewed items move to Trash.",
        "Open CPU Analysis",
        "Open Cleanup Review",
        "Open Downloads",
        "Open Duplicates",
        "Open Installer Review",
        "Open Large Files",
        "Open Live Dashboard",
        "Open Settings",
        "Open Storage Map",
        "Open System Pulse",
        "Open iOS Guide",
        "Review basis:",
        "Sample paths (1234)",
        "Select Visible",
        "Some visible items selected",
        "Stop active developer tools and builds first; move only caches that current projects no longer need.",
        "location",
        // Written for this desktop: every table language has its own manual rows for them.
        "Check the folder's owner and permissions; Redozu reads only what your account may read.",
        "Check your account's read permissions",
        "Confirm your account may read the expected locations.",
        "Default scan is limited to your cache folder ({value}).",
        "Folder permission needed · 1234",
        "Folder permission needed · 2",
        "No File Manager Found",
        "No file manager was found to open this item.\n{value}",
        "Nothing was scanned",
        "Not readable with your account's permissions · 1234",
        "Not readable with your account's permissions · 2",
        "Readable folders are scanned; unreadable ones are listed with their reason. Only a folder's owner or an administrator can change its permissions; there is no setting for Redozu to open.",
        "Redozu needs access to your home folder to read user caches. Grant it once in the folder chooser of the Flatpak document portal; future scans reuse the saved permission.",
        "Show in File Manager",
        "Smart Cleanup",
        "Storage insights",
        // What the history says of damage found at the start.
        "The cleanup history could not be read. It was set aside unchanged and a new history begins. The damaged file "
        "was kept as:",
        "Lines of that record that could not be read: 1234. An item one of them named counts as moved only where the "
        "Trash holds it.",
    };
    // Each text on its own: the sets printed whole are cut short.
    for (const auto& text : neither)
        EXPECT_TRUE(pinned.contains(text)) << "neither a key nor a pattern: " << text;
    // The reverse check keeps the list from going stale. It fails when a pinned text has become a
    // key or matches a pattern, and also when neither caller requests that text any more, so a
    // reworded sentence must be changed in the list too.
    for (const auto& text : pinned)
        EXPECT_TRUE(neither.contains(text)) << "pinned but translated by the shared table: " << text;
}

}  // namespace
