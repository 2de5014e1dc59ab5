/*
 * Checks the sentences RedozuCopy builds, both as finished text and as the requests they send to a
 * translation function on the way. Two constant copies, english and korean, serve the fixed
 * expectations. RecordingLookup makes copies whose lookup logs each request and returns it in
 * marks, so a test can read the nesting from the result and the order from the log. Other tests
 * construct RedozuCopy with a language alone and so read the real translation tables. Every
 * recorder is local to its test, so no request carries over from one test to another.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include "CleanerCore/Scanning/StorageScannerSkipReason.h"
#include "ZireviDU/Core/Localization/RedozuLocalizer.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::AppCacheContainerKind;
using CleanerCore::AppCacheContext;
using CleanerCore::AppCacheRunningState;
using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

namespace {

// No lookup function is passed here or for the Korean copy below, so their texts are RedozuCopy's
// own and not a recorder's. Both are constant and shared by the tests.
const RedozuCopy english(AppLanguage::english);
// What the lookup sees in place of the first size, path or message of a text.
const std::string firstValueToken = "\xF3\xB0\x80\x80";
const RedozuCopy korean(AppLanguage::korean);

// Marks every text it is asked for with « », so nesting shows which texts were translated on
// their own and which as a whole, and keeps the order of the requests.
struct RecordingLookup {
    // Held by pointer because the lookup inside a RedozuCopy needs the same list the test reads
    // afterwards. Several copies made from one recorder write to this one list, in the order of
    // the calls.
    std::shared_ptr<std::vector<std::string>> requests = std::make_shared<std::vector<std::string>>();

    // French is the default for tests in which any language that asks the lookup will do. The
    // recorder ignores the language it is handed, so a language shows only in what RedozuCopy
    // writes before the request, such as a date.
    RedozuCopy copy(AppLanguage language = AppLanguage::french) const
    {
        // The capture takes its own share of the list and does not refer to the recorder, so the
        // returned copy stays usable even if the recorder is destroyed first.
        return RedozuCopy(language, [requests = requests](AppLanguage, std::string_view text) {
            // The view is turned into an owned string, since the text behind it need not live
            // longer than this call.
            requests->emplace_back(text);
            // A request that contains an earlier answer shows up nested: "items" gives «items»,
            // and "3 hidden «items»" then gives «3 hidden «items»».
            return "«" + std::string(text) + "»";
        });
    }
};

// The empty log adds something to the comparison of the title: it also catches a request whose
// answer is thrown away.
TEST(RedozuCopy, AppTitleIsNeverTranslated)
{
    for (AppLanguage language : allAppLanguages()) {
        RecordingLookup lookup;
        EXPECT_EQ(lookup.copy(language).appTitle(), "Redozu");
        EXPECT_TRUE(lookup.requests->empty());
    }
}

// Digits are never grouped, so 1234 stays "1234" and does not become "1,234". The count is already
// in the sentence when the lookup receives it, so a table has to match sentences with varying
// numbers in them.
TEST(RedozuCopy, CountsArePlainDigitsInEveryLanguage)
{
    EXPECT_EQ(english.foundAcrossItems(1), "found across 1 item");
    EXPECT_EQ(english.foundAcrossItems(1234), "found across 1234 items");
    EXPECT_EQ(korean.foundAcrossItems(1), "총 1개 항목에서 발견");
    RecordingLookup lookup;
    // Only the logged request matters here; the marked result is dropped.
    lookup.copy(AppLanguage::german).foundAcrossItems(1234567);
    EXPECT_EQ(lookup.requests->front(), "found across 1234567 items");
    // The percentage is not clamped to a range: -5 is written as it is.
    EXPECT_EQ(english.scanRunnerProgress(-5), "-5% complete");
}

// An empty message leaves the sentence ending in its colon and space. The braces and the percent
// sign in the second message come through unchanged, which would fail if the finished sentence
// were run through placeholder filling again.
TEST(RedozuCopy, ErrorMessagesAreAppendedAsGiven)
{
    EXPECT_EQ(english.scanExportFailedMessage(""), "Redozu could not save the scan results: ");
    EXPECT_EQ(korean.scanExportFailedMessage("{0} 100%"), "스캔 결과를 저장하지 못했습니다: {0} 100%");
}

// The hidden part appears only for a count above zero. English then chooses between "item" and
// "items", while Korean keeps one form and changes only the figure.
TEST(RedozuCopy, SelectionSummaryVariants)
{
    struct Case {
        std::int64_t hidden;
        const char* english;
        const char* korean;
    };
    // The row with -1 fixes the condition as "above zero"; a check for "not zero" would write
    // "includes -1 hidden items".
    const Case cases[] = {
        {0, "3 selected · 1.5 GB", "3개 · 1.5 GB 선택됨"},
        {-1, "3 selected · 1.5 GB", "3개 · 1.5 GB 선택됨"},
        {1, "3 selected · 1.5 GB · includes 1 hidden item", "3개 · 1.5 GB 선택됨 · 숨겨진 선택 1개 포함"},
        {2, "3 selected · 1.5 GB · includes 2 hidden items", "3개 · 1.5 GB 선택됨 · 숨겨진 선택 2개 포함"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(english.selectedSummary(3, "1.5 GB", c.hidden), c.english);
        EXPECT_EQ(korean.selectedSummary(3, "1.5 GB", c.hidden), c.korean);
    }
    // Leaving out the hidden count must read the same as passing 0.
    EXPECT_EQ(english.selectedSummary(3, "1.5 GB"), "3 selected · 1.5 GB");

    // Equal counts give the short form, and a smaller visible count names both numbers. Korean
    // puts the total first, so the arguments 3 and 5 come out as 5 and then 3.
    EXPECT_EQ(english.visibleCleanupCandidatesSummary(5, 5), "5 items");
    EXPECT_EQ(korean.visibleCleanupCandidatesSummary(5, 5), "총 5개 항목");
    EXPECT_EQ(english.visibleCleanupCandidatesSummary(3, 5), "3 of 5 items shown");
    EXPECT_EQ(korean.visibleCleanupCandidatesSummary(3, 5), "5개 중 3개 표시");

    // The first flag outranks the second: with both set the value is "Some", with only the second
    // it is "All", and with neither it says that nothing is selected.
    EXPECT_EQ(english.bulkSelectionAccessibilityValue(true, true), "Some items selected");
    EXPECT_EQ(english.visibleBulkSelectionAccessibilityValue(false, true), "All visible items selected");
    EXPECT_EQ(korean.visibleBulkSelectionAccessibilityValue(false, false), "보이는 항목이 선택되지 않음");
}

// Without hidden selections there is no warning at all, and the empty text must not be sent to the
// lookup either.
TEST(RedozuCopy, HiddenSelectionWarning)
{
    for (std::int64_t count : {0, -1}) {
        for (AppLanguage language : allAppLanguages()) {
            RecordingLookup lookup;
            EXPECT_EQ(lookup.copy(language).hiddenSelectionConfirmationWarning(count), "");
            // The ordinary copy is asked as well, so the empty result is shown for the real tables
            // and not only for the recorder.
            EXPECT_EQ(RedozuCopy(language).hiddenSelectionConfirmationWarning(count), "");
            EXPECT_TRUE(lookup.requests->empty());
        }
    }
    // The count changes two English words, "item is" against "items are". The Korean sentence is
    // written for one form.
    EXPECT_EQ(english.hiddenSelectionConfirmationWarning(1),
              "1 hidden selected item is included because of the current filters. Adjust filters to reveal and "
              "deselect hidden items, or cancel cleanup before moving items to Trash.");
    EXPECT_EQ(english.hiddenSelectionConfirmationWarning(2),
              "2 hidden selected items are included because of the current filters. Adjust filters to reveal and "
              "deselect hidden items, or cancel cleanup before moving items to Trash.");
    EXPECT_EQ(korean.hiddenSelectionConfirmationWarning(1),
              "현재 필터 때문에 보이지 않는 선택 항목 1개도 함께 휴지통으로 이동됩니다. 필터를 조정해 숨겨진 항목을 "
              "표시하고 선택 해제하거나, 휴지통으로 이동하기 전 정리를 취소하세요.");
}

// Three outcomes are covered: a duration without an end ignores the date, a timed one without a
// date falls back to a general sentence, and a timed one with a date names it.
TEST(RedozuCopy, IgnoreDurationDescriptions)
{
    // Noon UTC, so the calendar day is the same in every time zone a test machine uses.
    const Platform::Date expiry = Platform::Date::fromUnixSeconds(1709640000);  // 2024-03-05 12:00 UTC
    using Duration = CleanupIgnoreDuration;
    // An expiry is passed although this duration has none, to show that a leftover date does not
    // change the wording.
    EXPECT_EQ(english.ignoredCandidateDurationDescription(Duration::untilShownAgain, expiry),
              "Locally hidden from cleanup review until you show it again.");
    EXPECT_EQ(english.ignoredCandidateDurationDescription(Duration::oneWeek, std::nullopt),
              "Temporarily hidden from cleanup review on this device.");

    // Only the opening and the ending are compared. Whatever follows the date is left open, so a
    // time of day that depends on the machine's time zone would not break the test.
    const std::string englishDate = english.ignoredCandidateDurationDescription(Duration::oneDay, expiry);
    EXPECT_TRUE(englishDate.starts_with("Locally hidden from cleanup review until Mar 5, 2024")) << englishDate;
    EXPECT_TRUE(englishDate.ends_with(".")) << englishDate;
    const std::string koreanDate = korean.ignoredCandidateDurationDescription(Duration::oneDay, expiry);
    EXPECT_TRUE(koreanDate.starts_with("정리 검토 화면에서 2024. 3. 5.")) << koreanDate;
    EXPECT_TRUE(koreanDate.ends_with("까지 로컬로 숨깁니다.")) << koreanDate;

    // The date is written in the copy's language before the sentence is translated.
    RecordingLookup lookup;
    lookup.copy(AppLanguage::german).ignoredCandidateDurationDescription(Duration::oneDay, expiry);
    EXPECT_TRUE(lookup.requests->front().starts_with("Locally hidden from cleanup review until 05.03.2024"))
        << lookup.requests->front();
}

// The noun is looked up alone and its answer is placed in the sentence, which is looked up next.
// The other order would send the sentence with an English noun still in it.
TEST(RedozuCopy, IgnoredCandidatesSummaryTranslatesTheNounFirst)
{
    // English uses the singular for 1 only, so 0 takes the plural.
    EXPECT_EQ(english.ignoredCandidatesSummary(1), "1 hidden item");
    EXPECT_EQ(english.ignoredCandidatesSummary(0), "0 hidden items");
    EXPECT_EQ(korean.ignoredCandidatesSummary(2), "2개 숨김");

    RecordingLookup lookup;
    EXPECT_EQ(lookup.copy().ignoredCandidatesSummary(3), "«3 hidden «items»»");
    EXPECT_EQ(*lookup.requests, (std::vector<std::string>{"items", "3 hidden «items»"}));
}

TEST(RedozuCopy, RestoreCentreWordsAreTranslatedBeforeTheirSentence)
{
    EXPECT_EQ(english.restoreCenterRestoreSelected(1), "Try Restoring 1 Selected Item");
    EXPECT_EQ(english.restoreCenterRestoreSelected(0), "Try Restoring 0 Selected Items");
    EXPECT_EQ(korean.restoreCenterRestoreSelected(1), "선택한 1개 항목 복원 시도");
    // Chinese counts take their measure word, set off from the figure.
    EXPECT_EQ(RedozuCopy(AppLanguage::simplifiedChinese).restoreCenterRestoreSelected(0), "尝试恢复 0 个所选项目");
    EXPECT_EQ(RedozuCopy(AppLanguage::traditionalChinese).restoreCenterRestoreSelected(2), "嘗試復原 2 個所選項目");
    // The arguments are the Trash moves, the eligible items and the recently cleaned ones, but the
    // sentence starts with the last of these. Three different numbers make a swap visible.
    EXPECT_EQ(english.restoreCenterSummary(1, 2, 3, "1 GB", "512 MB"),
              "3 recently cleaned · 1 recorded Trash move · 2 eligible to try restore · Recorded Trash size 1 GB · "
              "Eligible recorded size 512 MB");
    EXPECT_EQ(korean.restoreCenterSummary(0, 2, 3, "1GB", "512MB"),
              "최근 정리 3개 · 휴지통 이동 기록 0개 · 복원 시도 가능 2개 · 휴지통 이동 용량 1GB · 복원 시도 가능 용량 "
              "512MB");
    // The noun agrees with the second number, the eligible count, so 2 of 1 gives "item". The
    // first number is not limited by the second.
    EXPECT_EQ(english.restoreCenterSelectionHint(2, 1),
              "2 of 1 eligible item selected. Restore attempts try to move reviewed items from their recorded Trash "
              "locations back to original paths when possible.");
    // A missing location has its own wording and does not leave an empty label behind.
    EXPECT_EQ(english.restoreCenterItemSubtitle("2 MB", std::nullopt), "2 MB · Trash location unavailable");
    EXPECT_EQ(korean.restoreCenterItemSubtitle("2MB", "/t/x"), "2MB · 휴지통 위치: /t/x");

    RecordingLookup lookup;
    // One copy serves the three calls below, so the log holds six requests: a noun at positions 0,
    // 2 and 4, each followed by the sentence that uses it.
    const RedozuCopy copy = lookup.copy(AppLanguage::spanish);
    EXPECT_EQ(copy.restoreCenterRestoreSelected(1), "«Try Restoring 1 Selected «Item»»");
    EXPECT_EQ(copy.restoreCenterSummary(2, 0, 0, "1 GB", "0 bytes"),
              "«0 recently cleaned · 2 «recorded Trash moves» · 0 eligible to try restore · Recorded Trash size 1 GB · "
              "Eligible recorded size 0 bytes»");
    EXPECT_TRUE(copy.restoreCenterSelectionHint(0, 0).starts_with("«0 of 0 «eligible items» selected. Restore"));
    // The noun was chosen by its count before it was sent: singular for 1 here, plural for the 2
    // moves and for the 0 eligible items below.
    EXPECT_EQ(lookup.requests->at(0), "Item");
    EXPECT_EQ(lookup.requests->at(2), "recorded Trash moves");
    EXPECT_EQ(lookup.requests->at(4), "eligible items");
}

// Names and explanations from the model are English keys for the lookup. A skip reason is
// translated only when it is one of the known ones; anything else is returned without a request.
TEST(RedozuCopy, ModelNamesExplanationsAndKnownSkipReasonsAreTranslated)
{
    RecordingLookup lookup;
    // The three copies share one log, so their requests stand in call order whatever their
    // language.
    const RedozuCopy french = lookup.copy(AppLanguage::french);
    const RedozuCopy german = lookup.copy(AppLanguage::german);
    const RedozuCopy japanese = lookup.copy(AppLanguage::japanese);
    EXPECT_EQ(french.categoryName(CleanupCategory::userCaches), "«User Caches»");
    EXPECT_EQ(german.safetyName(CleanupSafety::safe), "«Safe»");
    EXPECT_EQ(german.safetyName(CleanupSafety::manualReview), "«Manual Review»");
    EXPECT_EQ(*lookup.requests, (std::vector<std::string>{"User Caches", "Safe", "Manual Review"}));
    lookup.requests->clear();
    // The path argument does not appear in this category's explanation, which is one fixed
    // sentence.
    EXPECT_EQ(french.categoryExplanation(CleanupCategory::temporaryFiles, "~/.cache"),
              "«Temporary files that are not expected to persist between launches.»");
    // Cleared so that the log compared below holds only what the two skip reasons send. Its single
    // entry shows that the system message made no request.
    lookup.requests->clear();
    EXPECT_EQ(japanese.skippedReason(CleanerCore::StorageScannerSkipReason::recentlyModified), "«Recently modified»");
    EXPECT_EQ(japanese.skippedReason("Permission denied"), "Permission denied");  // a system message, as it came
    EXPECT_EQ(*lookup.requests, std::vector<std::string>{"Recently modified"});
    EXPECT_EQ(RedozuCopy(AppLanguage::german).categoryName(CleanupCategory::temporaryFiles), "Temporäre Dateien");
    EXPECT_EQ(RedozuCopy(AppLanguage::japanese).safetyName(CleanupSafety::caution), "注意");

    EXPECT_EQ(korean.skippedReason(CleanerCore::StorageScannerSkipReason::recentlyModified), "최근에 수정되어 건너뜁니다.");
    // A known reason is matched exactly, including case: with a small "r" it counts as a foreign
    // message and passes through.
    EXPECT_EQ(korean.skippedReason("recently modified"), "recently modified");
    EXPECT_EQ(korean.skippedReason("Permission denied"), "Permission denied");
    EXPECT_EQ(korean.safetyName(CleanupSafety::caution), "주의");
    EXPECT_EQ(korean.categoryName(CleanupCategory::userCaches), "사용자 캐시");
}

// The fixed pieces of the sentence are looked up one by one, and the safety, category, size and
// path arguments are set between them without a request. Callers therefore pass the names already
// translated.
TEST(RedozuCopy, TrustExplanationIsTranslatedPartByPart)
{
    // The size is the fourth argument but is printed before the path, the third.
    const std::string main = "Review basis: Safety Safe · User Caches · 1.5 GB · location /home/a/.cache. Only selected "
                             "reviewed items move to Trash.";
    EXPECT_EQ(english.cleanupCandidateTrustExplanation("Safe", "User Caches", "/home/a/.cache", "1.5 GB"), main);
    // A context made only of blanks, tabs and line breaks counts as absent.
    EXPECT_EQ(english.cleanupCandidateTrustExplanation("Safe", "User Caches", "/home/a/.cache", "1.5 GB", " \n\t",
                                                       std::nullopt),
              main);
    // The context and the guidance are not quoted; only their presence matters. Both together give
    // one joint sentence, and either one alone gives its own.
    EXPECT_EQ(english.cleanupCandidateTrustExplanation("Safe", "User Caches", "/home/a/.cache", "1.5 GB", "x", "y"),
              main + " App context and developer guidance are included for review");
    EXPECT_EQ(english.cleanupCandidateTrustExplanation("Safe", "User Caches", "/home/a/.cache", "1.5 GB", "", "y"),
              main + " Developer guidance is included for review");
    EXPECT_EQ(korean.cleanupCandidateTrustExplanation("안전", "사용자 캐시", "/h", "1.5GB", "x"),
              "검토 기준: 안전 등급 안전 · 사용자 캐시 · 1.5GB · 위치 /h. 선택한 항목만 휴지통으로 이동됩니다. 앱 "
              "컨텍스트를 함께 확인하세요");

    // Each of the six table languages reads the sentence in its own words, with none of the English pieces.
    EXPECT_EQ(RedozuCopy(AppLanguage::german).cleanupCandidateTrustExplanation("Sicher", "Benutzer-Caches", "~/.cache", "3 MB"),
              "Prüfgrundlage: Sicherheit Sicher · Benutzer-Caches · 3 MB · Ort ~/.cache. Nur ausgewählte, geprüfte "
              "Elemente werden in den Papierkorb verschoben.");
    for (const AppLanguage language : {AppLanguage::japanese, AppLanguage::simplifiedChinese,
                                       AppLanguage::traditionalChinese, AppLanguage::spanish, AppLanguage::french}) {
        // The arguments are too short to contain any of the pieces searched for below, so a match
        // can come only from the sentence itself.
        const std::string sentence = RedozuCopy(language).cleanupCandidateTrustExplanation("S", "C", "/h", "1 KB");
        for (const char* piece : {"Review basis", "Safety", "location", "Only selected", "Trash"}) {
            EXPECT_EQ(sentence.find(piece), std::string::npos) << sentence;
        }
    }

    RecordingLookup lookup;
    EXPECT_EQ(lookup.copy().cleanupCandidateTrustExplanation("Safe", "User Caches", "/h", "1 KB", "x"),
              "«Review basis:» «Safety» Safe · User Caches · 1 KB · «location» /h. «Only selected reviewed items move "
              "to Trash.» «App context is included for review»");
}

// A sentence goes to the lookup with its value inside, unlike the trust explanation above. The
// blank between two sentences is a request of its own, visible as « ».
TEST(RedozuCopy, AccessibilityLabelIsTranslatedSentenceBySentence)
{
    // The same seven arguments for several copies. Their order differs from the spoken one: path
    // and category come before the size here, while the label speaks the size first.
    const auto seven = [](const RedozuCopy& copy) {
        return copy.cleanupCandidateAccessibilityLabel("Cache.db", "Safe", "/h/c", "User Caches", "2 MB", "Why.",
                                                       "Act");
    };
    // The reason's own stop is not doubled by the sentence's.
    EXPECT_EQ(seven(english), "Cleanup candidate Cache.db. Safety: Safe. Size: 2 MB. Location: /h/c. Category: User "
                              "Caches. Reason: Why. Recommended action: Act");
    EXPECT_EQ(english.cleanupCandidateAccessibilityLabel("Cache.db", "Safe", "/h/c", "User Caches", "2 MB", "Why.",
                                                         "Act", std::nullopt, std::nullopt),
              seven(english));
    // An empty context is not an absent one here: it still produces its sentence with nothing
    // after the colon, whereas the trust explanation drops a blank context.
    EXPECT_EQ(korean.cleanupCandidateAccessibilityLabel("a", "안전", "/h", "분류", "2MB", "이유", "조치", "", "개발"),
              "정리할 항목 a. 안전 등급은 안전입니다. 크기는 2MB입니다. 위치는 /h입니다. 분류는 분류입니다. 앱 "
              "컨텍스트: . 개발자 정리 안내: 개발. 이유: 이유. 추천 조치: 조치");

    RecordingLookup lookup;
    // The context is passed last but spoken before the reason and the action.
    EXPECT_EQ(lookup.copy().cleanupCandidateAccessibilityLabel("a", "Safe", "/h", "C", "2 MB", "R", "A", "ctx"),
              "«Cleanup candidate a.»« »«Safety: Safe.»« »«Size: 2 MB.»« »«Location: /h.»« »«Category: C.»« »«App "
              "context: ctx.»« »«Reason: R.»« »«Recommended action: A»");
}

TEST(RedozuCopy, AppCacheContextSummary)
{
    // No context gives no summary, which a caller can tell apart from an empty string.
    EXPECT_EQ(english.appCacheContextSummary(std::nullopt), std::nullopt);

    AppCacheContext group;
    group.containerKind = AppCacheContainerKind::groupContainer;
    group.containerIdentifier = "group.com.example.suite";
    group.possibleBundleIdentifier = "com.example.suite";
    group.runningState = AppCacheRunningState::notRunning;
    // For a group container the bundle is only called a possible match, and the running state
    // speaks of the "matching app" and gives it no name.
    EXPECT_EQ(english.appCacheContextSummary(group),
              "Group identifier group.com.example.suite · possible matching bundle com.example.suite · matching app "
              "is not running");
    EXPECT_EQ(korean.appCacheContextSummary(group),
              "그룹 식별자 group.com.example.suite · 일치 가능 번들 com.example.suite · 일치 앱 실행 중 아님");

    // The container kind is not set here or for the bare context below, so both rely on its
    // default, which reads "App container".
    AppCacheContext app;
    app.containerIdentifier = "org.example.Viewer";
    app.possibleBundleIdentifier = "org.example.Viewer";
    app.runningState = AppCacheRunningState::running;
    // Without a display name the app is called by the last part of its bundle identifier:
    // "org.example.Viewer" gives "Viewer".
    EXPECT_EQ(english.appCacheContextSummary(app), "App container org.example.Viewer · bundle org.example.Viewer · "
                                                   "Viewer is running");
    // A matched bundle and display name replace the possible bundle and the derived name.
    app.matchedRunningBundleIdentifier = "org.example.viewer";
    app.matchedRunningDisplayName = "Image Viewer";
    EXPECT_EQ(korean.appCacheContextSummary(app),
              "앱 컨테이너 org.example.Viewer · 일치한 번들 org.example.viewer · Image Viewer 실행 중");

    AppCacheContext bare;
    bare.containerIdentifier = "x";
    bare.runningState = AppCacheRunningState::running;
    // With no bundle known, that part is left out and two parts remain instead of three.
    EXPECT_EQ(english.appCacheContextSummary(bare), "App container x · matching app is running");
    bare.runningState = AppCacheRunningState::unknown;
    EXPECT_EQ(korean.appCacheContextSummary(bare), "앱 컨테이너 x · 실행 상태 알 수 없음");

    RecordingLookup lookup;
    EXPECT_EQ(lookup.copy().appCacheContextSummary(group),
              "«Group identifier group.com.example.suite» · «possible matching bundle com.example.suite» · «matching "
              "app is not running»");
    // One request for each part: the separators are added after translation and never reach the
    // lookup.
    EXPECT_EQ(lookup.requests->size(), 3U);
}

TEST(RedozuCopy, PermissionWizard)
{
    const StoragePermissionWizardStep review{StoragePermissionWizardStepRole::reviewBlockedItems,
                                             StoragePermissionIssueKind::fullDiskAccess, 3, {"/a"}};
    EXPECT_EQ(english.permissionWizardStepTitle(review), "Not readable with your account's permissions · 3");
    EXPECT_EQ(korean.permissionWizardStepTitle(review), "계정 권한으로 읽을 수 없음 · 3개");
    EXPECT_EQ(english.permissionWizardStepBody(review),
              "Check the folder's owner and permissions; Redozu reads only what your account may read.");
    // Kind and count are the same as in the step above, so only the role can account for the
    // different title.
    const StoragePermissionWizardStep rescan{StoragePermissionWizardStepRole::rescan,
                                             StoragePermissionIssueKind::fullDiskAccess, 3, {}};
    EXPECT_EQ(english.permissionWizardStepTitle(rescan), "Rescan to verify");

    EXPECT_EQ(RedozuCopy::permissionDiagnosticSampleCopyPayload({}), "");
    // The payload puts one path on a line, with no line break at the end, and leaves blanks inside
    // a path alone. The visible line below joins the paths with dots.
    EXPECT_EQ(RedozuCopy::permissionDiagnosticSampleCopyPayload({"/a b", "/c"}), "/a b\n/c");
    EXPECT_EQ(english.permissionDiagnosticSamples({"/a", "/b"}), "Examples: /a · /b");
    EXPECT_EQ(korean.permissionDiagnosticSamples({"/a", "/b"}), "예: /a · /b");
    // The label stays even when there are no paths, unlike the payload, which is then empty.
    EXPECT_EQ(english.permissionDiagnosticSamples({}), "Examples: ");
}

TEST(RedozuCopy, TimelineBodyNamesTheSectionInTheCopysLanguage)
{
    StorageTrendTimeline::Point point;
    point.kind = StorageTrendTimeline::Point::Kind::lowDiskReminder;
    // Without an action the point's kind chooses the section: Cleanup Review for the low disk
    // reminder, and Large Files for the insight further down.
    EXPECT_EQ(english.storageTimelinePointBody(point),
              "Free space is low. Open Cleanup Review to review candidates. Nothing runs automatically.");
    point.action = StorageTrendTimeline::Action{MacDashboardSection::duplicates};
    EXPECT_EQ(korean.storageTimelinePointBody(point),
              "여유 공간이 낮습니다. 중복 파일에서 항목을 검토하세요. 자동 정리는 실행하지 않습니다.");

    RecordingLookup lookup;
    // Removing the action brings back the default section of the kind set next.
    point.action.reset();
    point.kind = StorageTrendTimeline::Point::Kind::insightReviewOpportunity;
    point.bytes = 2048;
    lookup.copy().storageTimelinePointBody(point);
    // The section's name is requested first and stands translated inside the second request, while
    // the size is represented by a token.
    EXPECT_EQ(*lookup.requests,
              (std::vector<std::string>{"Large Files", firstValueToken + " review opportunity in «Large Files». It is not "
                                                                         "added to scan estimates as one recovery total."}));
}

// Sizes, paths and messages cross the lookup as tokens and come back unchanged.
TEST(RedozuCopy, InsertedValuesAreNotSeenByTheLookup)
{
    RecordingLookup lookup;
    EXPECT_EQ(lookup.copy(AppLanguage::simplifiedChinese).confirmMoveMessage(2, "4.5 GB"),
              "«This will move 2 selected items (4.5 GB) to Trash. Aggressive, caution, and manual-review items can "
              "affect running apps or developer tools. Continue only after reviewing paths.»");
    // The result cannot show this, because the size is back in its place by then; only the logged
    // request can.
    EXPECT_EQ(lookup.requests->front().find("4.5 GB"), std::string::npos);
    EXPECT_NE(lookup.requests->front().find("(" + firstValueToken + ")"), std::string::npos);
}

TEST(RedozuCopy, KeyedTextsComeFromTheStringTables)
{
    // Both sides are read from the same keys, so this checks which key and arguments each method
    // uses, not the wording.
    for (AppLanguage language : allAppLanguages()) {
        const RedozuCopy copy(language);
        const RedozuLocalizer localizer{language};
        EXPECT_EQ(copy.languageTitle(), localizer.string(RedozuI18nKey::languageTitle));
        EXPECT_EQ(copy.macOnboardingSafetyBody(), localizer.string(RedozuI18nKey::macOnboardingSafetyBody));
        EXPECT_EQ(copy.homeAccessGrantedStatus("/home/a"),
                  localizer.string(RedozuI18nKey::homeAccessGrantedStatus, {"/home/a"}));
    }
    // A format mark inside the path is kept as text and is not filled in.
    EXPECT_EQ(english.homeAccessGrantedStatus("/home/a %@"), "Home folder access granted: /home/a %@");
}

// Through the real tables, with rows whose translations are fixed.
TEST(RedozuCopy, TableLanguagesTranslateTheFinishedSentence)
{
    // The expected texts repeat the wording of table rows, so a change to one of those rows has to
    // be made here too.
    EXPECT_EQ(RedozuCopy(AppLanguage::french).permissionWizardStepLabel(2, 4), "Étape 2 de 4");
    EXPECT_EQ(RedozuCopy(AppLanguage::french).okButtonTitle(), "D’accord");
    EXPECT_EQ(RedozuCopy(AppLanguage::german).scanRunnerProgress(42), "42% abgeschlossen");
    EXPECT_EQ(RedozuCopy(AppLanguage::japanese).foundAcrossItems(12), "12 件の項目で検出");
    EXPECT_EQ(RedozuCopy(AppLanguage::simplifiedChinese).auditLogLoading(), "正在加载清理历史记录...");
    // The German term fix ("Licht" to "Hell") must not reach a path on disk.
    EXPECT_EQ(RedozuCopy(AppLanguage::german).finderItemMissingMessage("/home/a/Lichtbilder"),
              "Das Element existiert nicht mehr, daher wurde der übergeordnete Ordner geöffnet.\n/home/a/Lichtbilder");
}

}  // namespace
