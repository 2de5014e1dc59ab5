/*
 * Checks the decisions behind the cleanup screen and the texts it shows. The decision tests build
 * audit entries, clean results and previews with the small helpers below, then ask which history
 * to list, what can be restored, which figures to show and when a button or card appears. The copy
 * tests check that counts, names and percentages are joined into whole sentences in each tested
 * language. Times are minutes from one fixed moment, so the order of entries does not depend on
 * the clock.
 */
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"
#include "ZireviDU/Core/Cleanup/CleanupScreenDecisions.h"

#include <gtest/gtest.h>

#include <unicode/timezone.h>

#include <memory>
#include <limits>

namespace ZireviDU {
namespace {

using namespace CleanerCore;
namespace Decisions = CleanupScreenDecisions;

// 10:00 UTC on a fixed day, plus minutes.
Platform::Date at(int minutes)
{
    // Negative minutes give earlier times: at(-60) is 09:00 and at(5) is 10:05 on the same day.
    return Platform::Date::fromUnixSeconds(1765706400.0 + minutes * 60.0);
}

// A safe candidate in which only the path, size and category can vary.
CleanupCandidate candidate(const std::string& path, std::int64_t size,
                           CleanupCategory category = CleanupCategory::userCaches)
{
    return CleanupCandidate::make(Platform::FileURL::fileURLWithPath(path), std::nullopt, category, size, std::nullopt,
                                  std::nullopt, true, CleanupSafety::safe, false, std::nullopt);
}

// An item as it looks after a move to the Trash. Without the identity it counts as moved but
// cannot be selected for restoring, which the eligibility test relies on.
CleanedItem trashed(const std::string& path, std::int64_t size, bool withIdentity = true)
{
    CleanedItem item;
    item.candidate = candidate(path, size);
    item.destinationURL = Platform::FileURL::fileURLWithPath("/fixture/.local/share/Trash/files/x");
    if (withIdentity) {
        // An empty identity is enough here, because these tests depend on its presence and not on
        // its contents.
        item.restoreSourceIdentity = FileResourceIdentity{};
    }
    return item;
}

// Each call makes a new id, so two entries built with the same arguments are still different
// entries. To get the same entry twice, copy it. The byte figures are fixed, and tests that care
// about them overwrite them.
CleanupAuditEntry entry(CleanupAuditOperation operation, CleanupAuditSource source, Platform::Date when,
                        std::vector<CleanedItem> items = {})
{
    CleanupAuditEntry result;
    result.id = UUID::make();
    result.occurredAt = when;
    result.operation = operation;
    result.source = source;
    result.mode = CleaningMode::moveToTrash;
    result.requestedBytes = 100;
    result.affectedBytes = 40;
    result.cleanedItems = std::move(items);
    return result;
}

constexpr auto clean = CleanupAuditOperation::clean;
constexpr auto restore = CleanupAuditOperation::restore;
constexpr auto dashboard = CleanupAuditSource::cleanupDashboard;
constexpr auto insights = CleanupAuditSource::macInsights;

TEST(CleanupScreenDecisions, CombinedHistoryListsSharedEntriesOnceNewestFirst)
{
    const auto shared = entry(clean, dashboard, at(5));
    // The copy keeps the id, which is what makes it the same entry as the one in the other list.
    auto insightCopy = shared;
    insightCopy.affectedBytes = 7;  // the insight list's version wins
    const auto older = entry(restore, insights, at(1));
    const auto newest = entry(clean, insights, at(9));

    // Four entries go in, in no sorted order, and three come out: minutes 9, 5 and 1. The affected
    // bytes of the middle one, 7 and not 40, tell which of the two copies was kept.
    const auto combined = Decisions::combinedAuditEntries({older, shared}, {insightCopy, newest});

    ASSERT_EQ(combined.size(), 3u);
    EXPECT_EQ(combined[0].id, newest.id);
    EXPECT_EQ(combined[1].id, shared.id);
    EXPECT_EQ(combined[1].affectedBytes, 7);
    EXPECT_EQ(combined[2].id, older.id);
    EXPECT_TRUE(Decisions::combinedAuditEntries({}, {}).empty());
}

TEST(CleanupScreenDecisions, RestoreCenterPrefersTheLiveCleanThenTheNewestUnrestoredLoggedClean)
{
    // The three cleans have different times, so recordedAt alone is enough to tell which one was
    // chosen.
    const auto dashboardClean = entry(clean, dashboard, at(0), {trashed("/h/a", 1)});
    const auto insightClean = entry(clean, insights, at(-60), {trashed("/h/b", 2)});
    const auto olderDashboardClean = entry(clean, dashboard, at(-120), {trashed("/h/c", 3)});

    struct Case {
        const char* name;
        int restoreMinute;
        // Points at one of the entries above, which outlive the loop.
        const CleanupAuditEntry* expected;
    };
    // The dashboard restore rules out dashboard cleans at or before its own time, but not the
    // insight clean. At minute 5 or 0 it covers the clean at minute 0, so the insight clean at
    // minute -60 is the newest left. At minute -5 it covers only the older dashboard clean, so the
    // one at minute 0 is chosen.
    for (const Case& row : {Case{"restore after the clean", 5, &insightClean},
                            Case{"restore at the clean's time", 0, &insightClean},
                            Case{"restore before the clean", -5, &dashboardClean}}) {
        const auto combined = Decisions::combinedAuditEntries(
            {dashboardClean, entry(restore, dashboard, at(row.restoreMinute)), insightClean, olderDashboardClean}, {});
        const auto snapshot = Decisions::cleanupHistoryRestoreCenterSnapshot(std::nullopt, combined);
        EXPECT_EQ(snapshot.recordedAt, row.expected->occurredAt) << row.name;
        // A snapshot taken from the log is for reading only, whichever clean it shows.
        EXPECT_FALSE(snapshot.allowsRestoreAttempts) << row.name;
    }

    // A live clean that moved nothing does not hide the log; one that moved something wins.
    CleanResult failedOnly;
    // One failed item and nothing moved: there is a live result, but it has nothing to restore.
    failedOnly.failedItems.push_back({});
    const auto combined = Decisions::combinedAuditEntries({dashboardClean}, {});
    EXPECT_EQ(Decisions::cleanupHistoryRestoreCenterSnapshot(failedOnly, combined).recordedAt, dashboardClean.occurredAt);
    CleanResult moved;
    moved.cleanedItems.push_back(trashed("/h/live", 9));
    const auto live = Decisions::cleanupHistoryRestoreCenterSnapshot(moved, combined);
    EXPECT_TRUE(live.allowsRestoreAttempts);
    EXPECT_EQ(live.trashMovedItemCount(), 1);

    EXPECT_EQ(Decisions::cleanupHistoryRestoreCenterSnapshot(std::nullopt, {}).trashMovedItemCount(), 0);
}

// Equal times are told apart by position in the list, so both entries at minute 3 get different
// byte figures to show which was taken.
TEST(CleanupScreenDecisions, LatestImpactReportIsTheNewestCleanOfTheSourceFirstOfEqualTimes)
{
    auto first = entry(clean, dashboard, at(3));
    first.affectedBytes = 11;
    auto sameTime = entry(clean, dashboard, at(3));
    sameTime.affectedBytes = 22;
    // Both entries are later than the others but each misses one condition: the first is a
    // restore, the second is a clean from another source.
    const std::vector<CleanupAuditEntry> onlyOthers{entry(restore, dashboard, at(9)), entry(clean, insights, at(9))};

    EXPECT_FALSE(Decisions::latestCleanupImpactReport(onlyOthers, dashboard));
    EXPECT_EQ(Decisions::latestCleanupImpactReport({first, sameTime}, dashboard)->affectedBytes, 11);
    auto later = entry(clean, dashboard, at(4));
    later.affectedBytes = 33;
    EXPECT_EQ(Decisions::latestCleanupImpactReport({first, sameTime, later}, dashboard)->affectedBytes, 33);
}

// The session result is only the fallback: as soon as a logged report exists, all three figures
// come from it and none are mixed in from the session.
TEST(CleanupScreenDecisions, LastCleanFiguresPreferTheLoggedReportToTheSessionResult)
{
    CleanResult session;
    session.cleanedItems = {trashed("/h/a", 5), trashed("/h/b", 7)};
    session.failedItems.push_back(FailedCleanItem{});
    const auto fromSession = Decisions::lastCleanFigures(session, std::nullopt);
    EXPECT_EQ(fromSession.bytes, session.reclaimedBytes());
    EXPECT_EQ(fromSession.succeeded, 2);
    EXPECT_EQ(fromSession.failed, 1);

    // The logged entry lists no items, unlike the session with its two moved and one failed, so
    // figures taken from the wrong side would show.
    auto logged = entry(clean, dashboard, at(1));
    logged.affectedBytes = 40;
    const auto report = Decisions::latestCleanupImpactReport({logged}, dashboard);
    const auto fromReport = Decisions::lastCleanFigures(session, report);
    EXPECT_EQ(fromReport.bytes, 40);
    EXPECT_EQ(fromReport.succeeded, report->succeededItemCount);
    EXPECT_EQ(fromReport.failed, report->failedItemCount);
}

// The arguments are whether the section is available, how many items are selected and whether work
// is running. Each false case breaks just one of the conditions.
TEST(CleanupScreenDecisions, MoveButtonNeedsTheSectionASelectionAndQuiet)
{
    EXPECT_TRUE(Decisions::canCleanCleanupSelection(true, 1, false));
    EXPECT_FALSE(Decisions::canCleanCleanupSelection(false, 1, false));
    EXPECT_FALSE(Decisions::canCleanCleanupSelection(true, 0, false));
    EXPECT_FALSE(Decisions::canCleanCleanupSelection(true, 3, true));
}

TEST(CleanupScreenDecisions, AuditDatesFollowTheInterfaceLanguage)
{
    // The system's zone decides the hour; the test fixes it and puts the real one back.
    std::unique_ptr<icu::TimeZone> systemZone(icu::TimeZone::createDefault());
    // ICU takes ownership of the zone passed to adoptDefault. The checks below are EXPECT and not
    // ASSERT, so a failure does not leave the function before the real zone is put back.
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("UTC"));
    const Platform::Date date = at(5);  // 14 Dec 2025, 10:05 UTC
    // The space before AM is a narrow no-break space, U+202F, which looks like an ordinary one in
    // a failure message.
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::english), "Dec 14, 2025, 10:05\u202FAM");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::korean), "2025년 12월 14일 오전 10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::german), "14. Dez. 2025, 10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::japanese), "2025年12月14日 10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::simplifiedChinese), "2025年12月14日 10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::traditionalChinese), "2025年12月14日 上午10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::spanish), "14 dic 2025, 10:05");
    EXPECT_EQ(Decisions::auditDateString(date, AppLanguage::french), "14 déc. 2025, 10:05");
    // release() hands the saved zone over to ICU; keeping it in the pointer as well would free it
    // twice.
    icu::TimeZone::adoptDefault(systemZone.release());
}

TEST(CleanupScreenDecisions, PreviewBlockShowsThreeCategoriesAndSumsTheRest)
{
    CleanupSelectionPreview preview;
    for (int index = 0; index < 6; ++index) {
        // Category number index gets index + 1 items and 100 - index bytes, so the item counts run
        // from 1 to 6 and the sizes from 100 down to 95.
        preview.categorySummaries.push_back({static_cast<CleanupCategory>(index), index + 1, 100 - index});
    }
    // Makes the hidden sizes 97, 96 and the largest 64-bit value. A plain sum would overflow, so
    // the total is expected to stop at the maximum.
    preview.categorySummaries[5].bytes = std::numeric_limits<std::int64_t>::max();
    const auto block = Decisions::previewCategoryBlock(preview);
    EXPECT_EQ(block.shown.size(), 3u);
    EXPECT_EQ(block.hiddenCategoryCount, 3);
    EXPECT_EQ(block.hiddenItemCount, 4 + 5 + 6);
    EXPECT_EQ(block.hiddenBytes, std::numeric_limits<std::int64_t>::max());

    // Exactly three categories all fit, so nothing is left to count as hidden.
    preview.categorySummaries.resize(3);
    EXPECT_EQ(Decisions::previewCategoryBlock(preview).hiddenCategoryCount, 0);
}

TEST(CleanupScreenDecisions, RestoreEligibilityIgnoresStaleIdsAndHistorySnapshots)
{
    CleanResult result;
    result.cleanedItems = {trashed("/h/a", 5), trashed("/h/b", 7, false)};
    const auto live = CleanupRestoreCenterSnapshot::make(result);
    // One id that can be restored, one whose item has no identity, and one that is not in the
    // snapshot at all, as after a selection outlives its list. Only the first may come back.
    const std::unordered_set<std::string> selected{live.trashMovedItems[0].candidate.id,
                                                   live.trashMovedItems[1].candidate.id, "userCaches:/old"};
    EXPECT_EQ(Decisions::selectedEligibleIDs(live, selected),
              std::unordered_set<std::string>{live.trashMovedItems[0].candidate.id});
    EXPECT_EQ(Decisions::itemBytes(Decisions::restoreEligibleItems(live)), 5);

    // The same items read from the log are not eligible, even the one with an identity.
    const auto history = CleanupRestoreCenterSnapshot::make(entry(clean, dashboard, at(0), result.cleanedItems));
    EXPECT_TRUE(Decisions::selectedEligibleIDs(history, selected).empty());
}

TEST(CleanupScreenDecisions, ShownPathsAbbreviateHomeAtBoundariesAndEscapeFormatting)
{
    EXPECT_EQ(Decisions::shownPath("/home/user/Library", "/home/user"), "~/Library");
    // The home folder must match a whole path component: /home/userX starts with the same letters
    // as /home/user but is another folder.
    EXPECT_EQ(Decisions::shownPath("/home/userX/Library", "/home/user"), "/home/userX/Library");
    // U+202E reverses the direction of the text after it, so the name would appear to end in
    // "exe.pdf" reversed around it. It is written out as a visible code, while ordinary markup
    // characters below stay as they are.
    EXPECT_EQ(Decisions::shownName("invoice\u202Efdp.exe"), "invoice\\u{202E}fdp.exe");
    EXPECT_EQ(Decisions::shownName("<b>x</b>"), "<b>x</b>");
    EXPECT_EQ(Decisions::parentPath("/home/user/a.log"), "/home/user");
    EXPECT_EQ(Decisions::parentPath("/a"), "/");
}

TEST(CleanupScreenDecisions, AccessCardsFollowFoldersAndPermissionSkips)
{
    // Only the reason text differs in kind between the two lists: the first is a permission
    // problem, the second is not.
    const std::vector<SkippedItem> denied{{Platform::FileURL::fileURLWithPath("/h/a"), "Permission denied"}};
    const std::vector<SkippedItem> other{{Platform::FileURL::fileURLWithPath("/h/b"), "Recently modified"}};
    EXPECT_FALSE(Decisions::shouldShowCleanupAccessPanel(0, other));
    EXPECT_TRUE(Decisions::shouldShowCleanupAccessPanel(1, {}));
    EXPECT_TRUE(Decisions::shouldShowCleanupAccessPanel(0, denied));
    // Skips found only by the insight scan turn on the settings' diagnostics, not the card.
    EXPECT_FALSE(Decisions::shouldShowCleanupAccessPanel(0, {}));
    // The third list holds the insight scan's skips. One permission problem there is enough,
    // although the cleanup scan's own list has none.
    EXPECT_TRUE(Decisions::shouldShowSettingsAccessDiagnostics(0, other, denied));
    EXPECT_FALSE(Decisions::shouldShowSettingsAccessDiagnostics(0, other, other));
    // The two lists are joined without removing repeats, so the same path in both counts twice.
    EXPECT_EQ(Decisions::settingsPermissionSkippedItems(denied, denied).size(), 2u);
}

TEST(CleanupScreenCopy, ConfirmationMessageHasTwoOrThreePartsBuiltFromThePreview)
{
    const CleanupScreenCopy english(AppLanguage::english);
    CleanupSelectionPreview preview;
    preview.count = 4;
    // The order is safe, review, manual, and the sum matches the count of 4 above.
    preview.safetyBreakdown = {3, 1, 0};

    const std::string twoParts = english.confirmMovePreviewMessage(preview, "1.5 MB", 0);
    EXPECT_EQ(twoParts,
              english.copy.confirmMoveMessage(4, "1.5 MB") +
                  "\n\nPreview: Confidence summary: 3 safe items, 1 review item, 0 manual items. Cleanup moves items "
                  "to Trash only.");
    // The last number is how many selected items are hidden from view. At 0 the warning is left
    // out; at 2 it stands between the question and the preview, with blank lines on both sides.
    const std::string threeParts = english.confirmMovePreviewMessage(preview, "1.5 MB", 2);
    EXPECT_NE(threeParts.find("\n\n" + english.copy.hiddenSelectionConfirmationWarning(2) + "\n\n"), std::string::npos);

    const CleanupScreenCopy korean(AppLanguage::korean);
    EXPECT_NE(korean.confirmMovePreviewMessage(preview, "1.5MB", 0).find("등급 요약: 안전 3개, 주의 1개, 수동 확인 0개"),
              std::string::npos);
}

// The move confirmation names the first few items it moves, then counts the rest, in every
// language; a name crosses translation untouched.
TEST(CleanupScreenCopy, ConfirmationNamesTheFirstItemsThenCountsTheRest)
{
    // Five names, so that a limit of three leaves some over.
    const std::vector<std::string> five{"fontconfig", "pip", "yarn", "thumbnails", "mozilla"};
    struct Case {
        AppLanguage language;
        std::vector<std::string> names;
        std::int64_t total;
        std::string expected;
    };
    // At most three names are shown, and the rest is the total minus the names shown, not minus
    // the names given. Five names with a total of 9 show three and count 6; one name with a total
    // of 40 counts 39. A folder really called "and more" is kept as a name.
    const Case cases[] = {
        {AppLanguage::english, {}, 4, ""},
        {AppLanguage::english, {"pip"}, 1, "Items: pip"},
        {AppLanguage::english, {"pip", "yarn", "and more"}, 3, "Items: pip, yarn, and more"},
        {AppLanguage::english, five, 5, "Items: fontconfig, pip, yarn and 2 more"},
        {AppLanguage::english, {"pip"}, 40, "Items: pip and 39 more"},
        {AppLanguage::korean, five, 5, "항목: fontconfig, pip, yarn 외 2개"},
        {AppLanguage::german, five, 5, "Elemente: fontconfig, pip, yarn und 2 weitere"},
        {AppLanguage::french, {"pip", "yarn"}, 3, "Éléments : pip, yarn et 1 autre"},
        {AppLanguage::french, five, 9, "Éléments : fontconfig, pip, yarn et 6 autres"},
        {AppLanguage::simplifiedChinese, {"pip"}, 1, "项目：pip"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CleanupScreenCopy(c.language).confirmMoveNames(c.names, c.total), c.expected) << c.expected;
    }
    CleanupSelectionPreview preview;
    preview.count = 5;
    preview.safetyBreakdown = {5, 0, 0};
    // One hidden item and a list of names together: the names form a part of their own between
    // blank lines.
    const std::string message = CleanupScreenCopy(AppLanguage::english).confirmMovePreviewMessage(preview, "9 MB", 1, five);
    EXPECT_NE(message.find("\n\nItems: fontconfig, pip, yarn and 2 more\n\n"), std::string::npos) << message;
}

// The confirmation before moving files is read in full: its preview line, built from counts the
// screen joins itself, must not stay English in a table language.
TEST(CleanupScreenCopy, ConfirmationPreviewLineIsTranslatedWhole)
{
    CleanupSelectionPreview preview;
    preview.count = 4;
    preview.safetyBreakdown = {3, 1, 0};
    const std::pair<AppLanguage, std::string> cases[] = {
        {AppLanguage::spanish,
         "Vista previa: Resumen de confianza: Seguro 3, Revisar 1, Manual 0. La limpieza solo mueve elementos a la "
         "Papelera."},
        {AppLanguage::french,
         "Aperçu : Récapitulatif de confiance : Sûr 3, À vérifier 1, Manuel 0. Le nettoyage déplace uniquement "
         "les éléments vers la Corbeille."},
        {AppLanguage::german,
         "Vorschau: Vertrauensübersicht: Sicher 3, Prüfen 1, Manuell 0. Die Bereinigung verschiebt Elemente nur in den "
         "Papierkorb."},
    };
    for (const auto& [language, previewLine] : cases) {
        const std::string message = CleanupScreenCopy(language).confirmMovePreviewMessage(preview, "1.5 MB", 0);
        // The preview line is the last part of the message, so comparing the end leaves the
        // question before it free to change.
        EXPECT_TRUE(message.ends_with("\n\n" + previewLine)) << message;
    }
}

TEST(CleanupScreenCopy, PreviewTextsCountItemsAndCategories)
{
    const CleanupScreenCopy english(AppLanguage::english);
    EXPECT_EQ(english.previewSummary(1, "4 KB"),
              "Review confidence levels and categories before moving 1 item (4 KB) to Trash.");
    EXPECT_EQ(english.previewSummary(2, "4 KB"),
              "Review confidence levels and categories before moving 2 items (4 KB) to Trash.");
    EXPECT_EQ(english.previewSummary(0, "0 bytes"),
              "No selected items. Select items to see the review summary before cleanup.");
    // The two counts choose singular or plural separately, which the next check confirms with the
    // numbers swapped.
    EXPECT_EQ(english.previewMoreCategories(1, 3, "9 KB"), "1 more category · 3 items · 9 KB");
    EXPECT_EQ(english.previewMoreCategories(3, 1, "9 KB"), "3 more categories · 1 item · 9 KB");
    EXPECT_EQ(CleanupScreenCopy(AppLanguage::korean).previewCategoryLine("사용자 캐시", 2, "1KB"),
              "사용자 캐시 · 2개 · 1KB");
    EXPECT_EQ(english.skippedMore(1), "1 more skipped item");
    EXPECT_EQ(english.skippedMore(2), "2 more skipped items");
    // The sentence is translated whole, its count in the language's own words.
    EXPECT_EQ(CleanupScreenCopy(AppLanguage::german).previewSummary(7, "15.1 MB"),
              "Überprüfen Sie Vertrauensstufen und Kategorien, bevor Sie 7 Elemente (15.1 MB) in den Papierkorb "
              "verschieben.");
    // An English word left in the Chinese sentence would mean that it was put together from
    // pieces.
    EXPECT_EQ(CleanupScreenCopy(AppLanguage::simplifiedChinese).previewSummary(1, "4 KB").find("before"),
              std::string::npos);
}

TEST(CleanupScreenCopy, ImpactPercentRoundsHalfToEvenInTheLanguage)
{
    const CleanupScreenCopy english(AppLanguage::english);
    EXPECT_EQ(english.impactPercent(std::nullopt), "Unavailable");
    EXPECT_EQ(CleanupScreenCopy(AppLanguage::korean).impactPercent(std::nullopt), "계산 불가");
    EXPECT_EQ(english.impactPercent(0.5), "50%");
    // 0.125 is exact in binary and gives exactly 12.5, which goes to the even neighbour 12;
    // rounding half up would give 13.
    EXPECT_EQ(english.impactPercent(0.125), "12%");
    EXPECT_EQ(english.impactPercent(1.0), "100%");
    // German puts a no-break space between the number and the percent sign.
    EXPECT_EQ(CleanupScreenCopy(AppLanguage::german).impactPercent(0.5), "50\u00A0%");
}

}  // namespace
}  // namespace ZireviDU
