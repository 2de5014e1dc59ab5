/*
 * Pins the texts that describe a finished cleanup: the last-clean title and subtitle, the audit
 * entry lines and the before and after impact report. A helper builds reports that differ in
 * removal mode, expected bytes and the cancelled flag, and shared English and Korean copies turn
 * them into text. The last test swaps in a recording lookup to show which phrases are translated
 * before the sentence around them.
 */
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

using namespace ZireviDU;
using CleanerCore::CleaningMode;
using CleanerCore::CleanupAuditEntry;
using CleanerCore::CleanupAuditOperation;
using CleanerCore::CleanupAuditSource;
using CleanerCore::CleanupStorageImpactReport;

namespace {

const RedozuCopy english(AppLanguage::english);
const RedozuCopy korean(AppLanguage::korean);

// Requests 5 items with 3 succeeded and 1 failed, so one item is in neither count. Only the mode,
// the expected bytes and the cancelled flag vary, which lets a test tie a change in the text to
// one of the three.
CleanupStorageImpactReport report(std::optional<CleaningMode> mode, std::int64_t expectedBytes, bool cancelled)
{
    CleanupStorageImpactReport result;
    result.source = CleanupAuditSource::macInsights;
    result.mode = mode;
    result.requestedItemCount = 5;
    result.succeededItemCount = 3;
    result.failedItemCount = 1;
    result.expectedBytes = expectedBytes;
    result.wasCancelled = cancelled;
    return result;
}

// The last-clean title and the three impact labels of one report.
std::vector<std::string> modeTexts(const RedozuCopy& copy, const CleanupStorageImpactReport& subject)
{
    return {copy.lastCleanTitle(subject), copy.cleanupImpactExpectedLabel(subject),
            copy.cleanupImpactActualLabel(subject), copy.cleanupImpactUnreclaimedLabel(subject)};
}

// The texts that depend on how the items were removed, one row per mode; no mode is neutral.
TEST(RedozuCopyHistory, TextsByMode)
{
    struct Case {
        std::optional<CleaningMode> mode;
        std::vector<std::string> english;
        std::vector<std::string> korean;
    };
    const Case cases[] = {
        {std::nullopt,
         {"Last Cleanup Result", "Expected processing", "Processed", "Not processed"},
         {"마지막 정리 결과", "예상 처리량", "처리됨", "아직 처리되지 않음"}},
        {CleaningMode::moveToTrash,
         {"Last Cleanup: Trash Move", "Expected move", "Moved to Trash", "Not reclaimed yet"},
         {"마지막 정리: 휴지통 이동", "예상 이동량", "휴지통 이동", "아직 확보되지 않음"}},
        {CleaningMode::deletePermanently,
         {"Last Cleanup: Space Recovered", "Expected recovery", "Recovered", "Not reclaimed"},
         {"마지막 정리: 공간 확보", "예상 확보량", "확보된 공간", "아직 확보되지 않음"}},
    };
    for (const Case& c : cases) {
        // The English reports are not cancelled and the Korean ones are, yet no expected text
        // mentions it: the cancelled mark belongs to the subtitle and the summaries, not to these
        // four texts.
        EXPECT_EQ(modeTexts(english, report(c.mode, 1, false)), c.english);
        EXPECT_EQ(modeTexts(korean, report(c.mode, 1, true)), c.korean);
    }
    EXPECT_EQ(english.lastCleanTitle(std::nullopt), "Last Cleanup Result");
    EXPECT_EQ(korean.lastCleanTitle(std::nullopt), "마지막 정리 결과");
}

TEST(RedozuCopyHistory, LastCleanSubtitle)
{
    const auto cancelledTrash = report(CleaningMode::moveToTrash, 1, true);
    EXPECT_EQ(english.lastCleanSubtitle(3, 1, cancelledTrash), "3 moved to Trash, 1 failed · cancelled");
    EXPECT_EQ(korean.lastCleanSubtitle(3, 1, cancelledTrash), "3개 휴지통 이동, 1개 실패 · 취소됨");
    EXPECT_EQ(english.lastCleanSubtitle(3, 1, std::nullopt), "3 processed, 1 failed");
    EXPECT_EQ(korean.lastCleanSubtitle(3, 1, std::nullopt), "3개 처리, 1개 실패");
    // A report without a mode gets the same neutral verb as no report at all, but its cancelled
    // flag is still appended.
    EXPECT_EQ(english.lastCleanSubtitle(3, 1, report(std::nullopt, 1, true)), "3 processed, 1 failed · cancelled");
    // The one-report form takes its counts from the report.
    EXPECT_EQ(english.lastCleanSubtitle(report(CleaningMode::deletePermanently, 1, false)),
              "3 permanently deleted, 1 failed");
    EXPECT_EQ(korean.lastCleanSubtitle(report(CleaningMode::deletePermanently, 1, false)), "3개 영구 삭제, 1개 실패");
}

TEST(RedozuCopyHistory, AuditEntryTexts)
{
    CleanupAuditEntry entry;
    entry.operation = CleanupAuditOperation::restore;
    entry.source = CleanupAuditSource::iOSSandbox;
    entry.succeededItemCount = 2;
    entry.failedItemCount = 0;
    // The size is passed in already formatted and placed into the text as given, hence 3 MB here
    // and 3MB in the Korean call.
    EXPECT_EQ(english.auditEntrySummary(entry, "3 MB"), "2 succeeded, 0 failed · 3 MB");
    // The spoken form starts with operation, source and date and separates everything with commas,
    // where the visible summary puts a middle dot before the size.
    EXPECT_EQ(english.auditEntryAccessibilityLabel(entry, "3 MB", "Today"),
              "Restore, iOS sandbox, Today, 2 succeeded, 0 failed, 3 MB");
    EXPECT_EQ(korean.auditEntrySummary(entry, "3MB"), "2개 성공, 0개 실패 · 3MB");
    // The same entry is reused, so the texts below differ from those above by the cancelled ending
    // alone.
    entry.wasCancelled = true;
    EXPECT_EQ(english.auditEntrySummary(entry, "3 MB"), "2 succeeded, 0 failed · 3 MB · cancelled");
    EXPECT_EQ(english.auditEntryAccessibilityLabel(entry, "3 MB", "Today"),
              "Restore, iOS sandbox, Today, 2 succeeded, 0 failed, 3 MB, cancelled");
    EXPECT_EQ(korean.auditEntrySummary(entry, "3MB"), "2개 성공, 0개 실패 · 3MB · 취소됨");
    EXPECT_EQ(korean.auditEntryAccessibilityLabel(entry, "3MB", "오늘"),
              "복원, iOS 샌드박스, 오늘, 2개 성공, 0개 실패, 3MB, 취소됨");
}

TEST(RedozuCopyHistory, ImpactSummaryRates)
{
    // Zero expected bytes leave nothing to divide by, so the passed 60% is dropped for the
    // unavailable wording; the Trash sentence follows either way.
    EXPECT_EQ(english.cleanupImpactSummary(report(CleaningMode::moveToTrash, 0, false), "60%"),
              "3 of 5 requested items moved to Trash, 1 failed · Move percentage unavailable. Moved bytes are pending "
              "recovery; actual free space increases after Trash is emptied, and the desktop's disk usage display may update later.");
    EXPECT_EQ(korean.cleanupImpactSummary(report(CleaningMode::deletePermanently, 10, true), "60%"),
              "요청한 5개 중 3개 항목을 정리해 공간을 확보했고, 1개는 실패했습니다. 완료율 60%. 취소된 작업 기준입니다.");
    EXPECT_EQ(english.cleanupImpactSummary(report(std::nullopt, 10, false), "60%"),
              "3 of 5 requested items processed, 1 failed · 60% processed. Disk recovery is not verified.");
    // A negative expected size is treated like zero: the rate is reported as not computable
    // although 60% was passed.
    EXPECT_EQ(korean.cleanupImpactSummary(report(std::nullopt, -1, false), "60%"),
              "요청한 5개 중 3개를 처리했고, 1개는 실패했습니다. 처리율 계산 불가. 실제 여유 공간 확보는 확인되지 "
              "않았습니다.");
    EXPECT_EQ(english.cleanupImpactSummary(report(CleaningMode::moveToTrash, 10, true), "60%"),
              "3 of 5 requested items moved to Trash, 1 failed · 60% moved to Trash. Moved bytes are pending "
              "recovery; actual free space increases after Trash is emptied, and the desktop's disk usage display may update later. "
              "Based on a cancelled run.");
    // Permanent deletion closes with the rate, without the sentence on pending or unverified
    // recovery that the Trash and neutral modes add.
    EXPECT_EQ(english.cleanupImpactSummary(report(CleaningMode::deletePermanently, 0, false), "60%"),
              "3 of 5 requested items recovered, 1 failed · Recovery percentage unavailable.");
}

TEST(RedozuCopyHistory, ImpactAccessibilityLabel)
{
    // The three sizes go in as expected, actual and unreclaimed, and each is read out after its
    // own label; then come the percentage, the counts from the report and the cancelled ending.
    EXPECT_EQ(english.cleanupImpactAccessibilityLabel(report(CleaningMode::moveToTrash, 1, true), "4 GB", "3 GB",
                                                      "1 GB", "75%"),
              "Before / After Report, Storage insights, Expected move 4 GB, Moved to Trash 3 GB, Not reclaimed yet 1 GB, "
              "75%, 3 succeeded, 1 failed, cancelled run");
    EXPECT_EQ(korean.cleanupImpactAccessibilityLabel(report(std::nullopt, 1, false), "4GB", "3GB", "1GB", "75%"),
              "정리 결과 리포트, 저장 공간 인사이트, 예상 처리량 4GB, 처리됨 3GB, 아직 처리되지 않음 1GB, 75%, 3개 성공, "
              "1개 실패");
}

// Words and phrases are translated on their own before the sentence that holds them.
TEST(RedozuCopyHistory, LookupOrder)
{
    std::vector<std::string> requests;
    // Captures requests by reference, so the vector has to outlive the copy object. The guillemets
    // left in a result show which parts went through the lookup and how they nest.
    const RedozuCopy french(AppLanguage::french, [&](AppLanguage, std::string_view text) {
        requests.emplace_back(text);
        return "«" + std::string(text) + "»";
    });
    // The cancelled ending is looked up together with its leading separator, before the sentence
    // that takes it in.
    EXPECT_EQ(french.lastCleanSubtitle(3, 1, report(CleaningMode::moveToTrash, 1, true)),
              "«3 moved to Trash, 1 failed« · cancelled»»");
    EXPECT_EQ(french.cleanupImpactSummary(report(CleaningMode::deletePermanently, 0, false), "9%"),
              "«3 of 5 requested items recovered, 1 failed · «Recovery percentage unavailable».»");
    EXPECT_EQ(french.cleanupImpactSummary(report(CleaningMode::deletePermanently, 9, false), "9%"),
              "«3 of 5 requested items recovered, 1 failed · «9% recovered».»");
    // Drops the requests of the calls above, so that the positions checked next count from the
    // audit label alone.
    requests.clear();
    CleanupAuditEntry entry;
    french.auditEntryAccessibilityLabel(entry, "1 KB", "today");
    EXPECT_EQ(requests.at(0), "Clean");
    EXPECT_EQ(requests.at(1), "Cleanup dashboard");
    requests.clear();
    french.cleanupImpactAccessibilityLabel(report(CleaningMode::moveToTrash, 1, false), "a", "b", "c", "1%");
    // Only the first five lookups are compared: the heading, the source, then the three labels for
    // a Trash move. What follows them is left open.
    EXPECT_EQ(std::vector<std::string>(requests.begin(), requests.begin() + 5),
              (std::vector<std::string>{"Before / After Report", "Storage insights", "Expected move", "Moved to Trash",
                                        "Not reclaimed yet"}));
}

}  // namespace
