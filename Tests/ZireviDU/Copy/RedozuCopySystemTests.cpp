/*
 * Pins the system, permission and storage-access texts of RedozuCopy, and the icons and ids of
 * permission wizard steps. Most tests list rows that pair a call with its expected English and
 * Korean wording, and one helper runs each row against two shared copies. Further tests build
 * copies for other languages to check decimal separators, German word choice and what is sent to
 * the translation lookup. Number handling such as rounding, signs, clamping and missing values is
 * fixed through the finished sentences, so a changed rule shows up as a changed text.
 */
#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Advice/IndexedPermissionWizardStep.h"
#include "ZireviDU/Core/Appearance/PermissionWizardIcon.h"
#include "ZireviDU/Core/Copy/RedozuCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace ZireviDU;

namespace {

const RedozuCopy english{AppLanguage::english};
const RedozuCopy korean{AppLanguage::korean};

// One row of a text table. The call is kept as a function of the copy, so the same arguments run
// in both languages and a row cannot test different input for each.
struct TextCase {
    const char* name;
    std::function<std::string(const RedozuCopy&)> text;
    const char* english;
    const char* korean;
};

// The trace adds the row's name to a failure, which tells rows apart when several of them fail in
// one run.
void expectCases(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text(english), c.english);
        EXPECT_EQ(c.text(korean), c.korean);
    }
}

TEST(RedozuCopySystem, ProcessorAndPressureTexts)
{
    // Load averages are rounded to two decimals and padded: 2.3456 gives 2.35 and 0.5 gives 0.50.
    // State names are matched exactly, including case. For "high", or for the pressure word "High"
    // passed as a thermal state, English returns the input, while Korean falls back to its word
    // for unknown.
    expectCases({
        {"cpuSubtitle", [](const RedozuCopy& c) { return c.cpuSubtitle(2.3456, 8); },
         "1-min average 2.35 · 8 active cores", "1분 평균 2.35 · 활성 코어 8개"},
        {"processorSubtitle", [](const RedozuCopy& c) { return c.processorSubtitle(10, 10); },
         "10 processors · 10 active", "프로세서 10개 · 활성 10개"},
        {"cpuLoadAverageSubtitle", [](const RedozuCopy& c) { return c.cpuLoadAverageSubtitle(0.5, 4); },
         "1-min 0.50 across 4 active cores", "1분 평균 0.50 / 활성 코어 4개"},
        {"memoryPressure unknown", [](const RedozuCopy& c) { return c.memoryPressure("Unknown"); },
         "Estimated memory use: Unknown", "메모리 사용 추정: 알 수 없음"},
        {"memoryPressure high", [](const RedozuCopy& c) { return c.memoryPressure("High"); },
         "Estimated memory use: High", "메모리 사용 추정: 높음"},
        {"pressure lower case", [](const RedozuCopy& c) { return c.localizedPressure("high"); }, "high",
         "알 수 없음"},
        {"pressure normal", [](const RedozuCopy& c) { return c.localizedPressure("Normal"); }, "Normal", "정상"},
        {"pressure moderate", [](const RedozuCopy& c) { return c.localizedPressure("Moderate"); }, "Moderate", "보통"},
        {"pressure critical", [](const RedozuCopy& c) { return c.localizedPressure("Critical"); }, "Critical", "위험"},
        {"thermal fair", [](const RedozuCopy& c) { return c.localizedThermalState("Fair"); }, "Fair", "보통"},
        {"thermal serious", [](const RedozuCopy& c) { return c.localizedThermalState("Serious"); }, "Serious", "높음"},
        {"thermal nominal", [](const RedozuCopy& c) { return c.localizedThermalState("Nominal"); }, "Nominal", "정상"},
        {"thermal unknown", [](const RedozuCopy& c) { return c.localizedThermalState("Unknown"); }, "Unknown",
         "알 수 없음"},
        {"thermal is not pressure", [](const RedozuCopy& c) { return c.localizedThermalState("High"); }, "High",
         "알 수 없음"},
    });
}

TEST(RedozuCopySystem, TrendNamesAndSignedChanges)
{
    // The sign comes from the change itself, before rounding: -0.004 rounds to zero but still
    // reads "-0%", while an exact 0.0 reads "+0%". Large changes are not capped, so 1.5 gives
    // +150%. A missing change gets a sentence of its own instead of a zero.
    expectCases({
        {"collecting", [](const RedozuCopy& c) { return c.systemTrendName(SystemTrendDirection::collecting); },
         "Collecting", "대기 중"},
        {"falling", [](const RedozuCopy& c) { return c.systemTrendName(SystemTrendDirection::falling); }, "Falling",
         "완화"},
        {"stable", [](const RedozuCopy& c) { return c.systemTrendName(SystemTrendDirection::stable); }, "Stable",
         "안정"},
        {"rising", [](const RedozuCopy& c) { return c.systemTrendName(SystemTrendDirection::rising); }, "Rising",
         "상승"},
        {"no delta", [](const RedozuCopy& c) { return c.systemTrendSubtitle(std::nullopt); },
         "Needs at least two samples", "두 개 이상의 샘플이 필요합니다"},
        {"+13%", [](const RedozuCopy& c) { return c.systemTrendSubtitle(0.134); }, "Recent history change +13%",
         "최근 기록 변화 +13%"},
        {"+0%", [](const RedozuCopy& c) { return c.systemTrendSubtitle(0.0); }, "Recent history change +0%",
         "최근 기록 변화 +0%"},
        {"-0%", [](const RedozuCopy& c) { return c.systemTrendSubtitle(-0.004); }, "Recent history change -0%",
         "최근 기록 변화 -0%"},
        {"-25%", [](const RedozuCopy& c) { return c.systemTrendSubtitle(-0.25); }, "Recent history change -25%",
         "최근 기록 변화 -25%"},
        {"unclamped", [](const RedozuCopy& c) { return c.systemTrendSubtitle(1.5); }, "Recent history change +150%",
         "최근 기록 변화 +150%"},
    });
}

TEST(RedozuCopySystem, AnalysisSentencesByLevel)
{
    using L = SystemAnalysisLevel;
    // Interpretation and primary action are separate sentences for each level, and CPU and memory
    // have their own sets. The rows sample these combinations; they do not cover each one.
    expectCases({
        {"cpu nominal", [](const RedozuCopy& c) { return c.cpuAnalysisInterpretation(L::nominal); },
         "CPU load has headroom. Starting a background storage scan is unlikely to affect responsiveness much.",
         "현재 CPU 부하는 여유가 있습니다. 백그라운드 정리 스캔을 시작해도 체감 영향이 작을 가능성이 큽니다."},
        {"cpu high action", [](const RedozuCopy& c) { return c.cpuAnalysisPrimaryAction(L::high); },
         "Re-measure after builds, encoding, backups, or other heavy work finish.",
         "빌드, 인코딩, 백업 같은 작업이 끝난 뒤 다시 측정하세요."},
        {"cpu elevated action", [](const RedozuCopy& c) { return c.cpuAnalysisPrimaryAction(L::elevated); },
         "Check CPU-heavy apps and pause if responsiveness matters.",
         "CPU를 많이 쓰는 앱을 확인한 뒤 필요한 경우 잠시 기다리세요."},
        {"memory high", [](const RedozuCopy& c) { return c.memoryAnalysisInterpretation(L::high); },
         "Memory pressure is high. Close apps or restart, then re-measure.",
         "메모리 압박이 높습니다. 작업 중인 앱을 종료하거나 재시동한 뒤 다시 측정하는 편이 안전합니다."},
        {"memory elevated action", [](const RedozuCopy& c) { return c.memoryAnalysisPrimaryAction(L::elevated); },
         "Close unused apps or browser tabs before heavy work.", "큰 작업 전 사용하지 않는 앱과 브라우저 탭을 줄이세요."},
        {"memory nominal action", [](const RedozuCopy& c) { return c.memoryAnalysisPrimaryAction(L::nominal); },
         "Monitor without extra action.", "추가 조치 없이 상태를 모니터링하세요."},
    });
}

TEST(RedozuCopySystem, SpokenChartValues)
{
    // Captured by value in the one row that needs it, to show that a sample that is not a number
    // is read as 0% and still counts as a sample.
    const double nan = std::nan("");
    // Only the count and the first and last samples are spoken: 0.2, 0.55, 1.4 becomes "3 samples,
    // 20% to 100%", with the middle one left out and the last capped at 100%. A single sample has
    // no range, and an empty list has its own text.
    expectCases({
        {"none", [](const RedozuCopy& c) { return c.metricTrendAccessibilityValue({}); }, "No samples", "샘플 없음"},
        {"one", [](const RedozuCopy& c) { return c.metricTrendAccessibilityValue(std::vector{0.42}); },
         "1 sample, 42%", "1개 샘플, 42% 측정"},
        {"three", [](const RedozuCopy& c) { return c.metricTrendAccessibilityValue(std::vector{0.2, 0.55, 1.4}); },
         "3 samples, 20% to 100%", "3개 샘플, 20%에서 100%로 변화"},
        {"nan first", [=](const RedozuCopy& c) { return c.metricTrendAccessibilityValue(std::vector{nan, 0.5}); },
         "2 samples, 0% to 50%", "2개 샘플, 0%에서 50%로 변화"},
    });
}

// A number with a fraction is read with the interface language's decimal separator: German,
// Spanish and French write a comma; English, Korean, Japanese and Chinese a point.
TEST(RedozuCopySystem, FractionsUseTheLanguagesDecimalSeparator)
{
    // Each row holds the expected load, share and size for one language. The size separates number
    // and unit with a no-break space, except in Korean, which has none, and French writes Ko for
    // the unit.
    const struct {
        AppLanguage language;
        const char* load;
        const char* share;
        const char* size;
    } cases[] = {
        {AppLanguage::german, "3,42", "5,3%", "1,5\u00A0KB"},
        {AppLanguage::spanish, "3,42", "5,3%", "1,5\u00A0KB"},
        {AppLanguage::french, "3,42", "5,3%", "1,5\u00A0Ko"},
        {AppLanguage::english, "3.42", "5.3%", "1.5\u00A0KB"},
        {AppLanguage::korean, "3.42", "5.3%", "1.5KB"},
        {AppLanguage::japanese, "3.42", "5.3%", "1.5\u00A0KB"},
        {AppLanguage::simplifiedChinese, "3.42", "5.3%", "1.5\u00A0KB"},
        {AppLanguage::traditionalChinese, "3.42", "5.3%", "1.5\u00A0KB"},
    };
    for (const auto& c : cases) {
        const RedozuCopy copy(c.language);
        SCOPED_TRACE(std::string(rawValue(c.language)));
        // The sentence around the number differs by language, so only the number is searched for:
        // 3.4211 becomes 3.42 or 3,42. A failure prints the full sentence.
        EXPECT_NE(copy.cpuSubtitle(3.4211, 4).find(c.load), std::string::npos) << copy.cpuSubtitle(3.4211, 4);
        EXPECT_NE(copy.cpuLoadAverageSubtitle(3.4211, 4).find(c.load), std::string::npos)
            << copy.cpuLoadAverageSubtitle(3.4211, 4);
        EXPECT_EQ(copy.resourceReliefPercent(0.053), c.share);
        // The formatter takes the language as its raw value, not as a RedozuCopy. 1536 bytes are
        // exactly 1.5 times 1024, so the result has one decimal without any rounding.
        EXPECT_EQ(CleanerCore::ByteSizeFormatter::string(1536, rawValue(c.language)), c.size);
    }
    // One German sentence is checked whole, so the comma is also seen inside a translated text and
    // not just in an English one.
    EXPECT_EQ(RedozuCopy(AppLanguage::german).cpuSubtitle(3.4211, 4), "Einminutenmittel 3,42 · 4 aktive Kerne");
}

// German keeps "Speicherbelegung" for the storage map; memory and the thermal trend have words of
// their own.
TEST(RedozuCopySystem, GermanMemoryAndThermalWords)
{
    const RedozuCopy german(AppLanguage::german);
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the translated level after it open.
    EXPECT_EQ(german.memoryPressure("Moderate").rfind("Geschätzte Arbeitsspeicherauslastung: ", 0), 0u)
        << german.memoryPressure("Moderate");
    // The label is not pasted in as given: "Thermischer Zustand" has to appear in the genitive,
    // "des thermischen Zustands", which simply joining the words would get wrong.
    EXPECT_EQ(german.metricTrendAccessibilityLabel("Thermischer Zustand"), "Trend des thermischen Zustands");
}

TEST(RedozuCopySystem, OtherLanguagesTranslateWholeSentences)
{
    // A sentence the tables do not hold stays English, numbers and all, instead of half-translated.
    std::vector<std::string> asked;
    // Stands in for the translation and returns the English it was given, as if no table held the
    // sentence, while noting each request in order.
    const RedozuCopy recording(AppLanguage::german, [&](AppLanguage, std::string_view text) {
        asked.emplace_back(text);
        return std::string(text);
    });
    EXPECT_EQ(recording.cpuSubtitle(1.5, 2), "1-min average 1,50 · 2 active cores");
    // The number is already formatted for German when the lookup sees the sentence, so a
    // translation has to match "1,50" and not "1.50". Comparing the whole list also proves that
    // there was a single request.
    EXPECT_EQ(asked, std::vector<std::string>{"1-min average 1,50 · 2 active cores"});
    // Without clearing, the request above would still head the list and the next comparison would
    // fail.
    asked.clear();
    EXPECT_EQ(recording.metricTrendAccessibilityValue(std::vector{0.1, 0.2}), "2 samples, 10% to 20%");
    // Two lookups in a fixed order: the count phrase first, then the full sentence that already
    // contains the answer to the first.
    EXPECT_EQ(asked, (std::vector<std::string>{"2 samples", "2 samples, 10% to 20%"}));
}

TEST(RedozuCopyAccess, StorageAccessBodyByCountAndFoldersAndTheSkippedMoreLine)
{
    // A positive count decides first, so 4 with custom folders gives the text about skipped items.
    // With a count of 0 the folder flag chooses the text. A count of -1 is treated as no skipped
    // items and, without custom folders, leads to the general text.
    expectCases({
        {"count wins over folders", [](const RedozuCopy& c) { return c.storageAccessBody(4, true); },
         "4 skipped items look permission-related. Readable folders were scanned; these could not be read with your "
         "account's permissions. Use the sample paths as evidence and change the permissions yourself if you need them "
         "scanned, then scan again.",
         "4개 항목은 접근 권한이 없어 읽지 못했습니다. 읽을 수 있는 폴더는 스캔했고, 이 항목은 계정 권한으로 읽을 수 "
         "없었습니다. 예시 경로를 확인하고 필요하면 권한을 직접 바꾼 뒤 다시 스캔하세요."},
        {"custom folders", [](const RedozuCopy& c) { return c.storageAccessBody(0, true); },
         "Custom folders are read with your account's permissions. If results look empty or permission errors appear, "
         "re-add the folder or check its permissions yourself.",
         "사용자 지정 폴더는 계정 권한으로 읽습니다. 결과가 비어 있거나 권한 오류가 보이면 폴더를 다시 추가하거나 폴더 "
         "권한을 직접 확인하세요."},
        {"neither", [](const RedozuCopy& c) { return c.storageAccessBody(-1, false); },
         "Readable folders are scanned; what could not be read is listed after the scan with its reason. If results look "
         "empty, review the path-specific evidence and the folders' permissions, then scan again.",
         "읽을 수 있는 폴더는 스캔하고, 읽지 못한 항목은 스캔 후 이유와 함께 표시합니다. 결과가 비어 있으면 예시 경로와 "
         "폴더 권한을 확인한 뒤 다시 스캔하세요."},
        {"more", [](const RedozuCopy& c) { return c.skippedMore(2); }, "2 more skipped items", "외 2개 항목 더 있음"},
    });
}

TEST(PermissionWizardStep, IconsByRoleAndKindAndIdentityByPosition)
{
    using R = StoragePermissionWizardStepRole;
    using K = StoragePermissionIssueKind;
    // The role is looked at first, and the issue kind matters only when blocked items are
    // reviewed: refreshing custom folders keeps its folder icon even with fullDiskAccess.
    // Reviewing without a kind falls back to the magnifying glass.
    const std::pair<StoragePermissionWizardStep, const char*> cases[] = {
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::fullDiskAccess, 2, {}), "externaldrive.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::filesAndFolders, 2, {}), "folder.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::securityScopedAccess, 2, {}), "bookmark.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::authorization, 2, {}), "person.crop.circle.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::readOrEnumerateAccess, 2, {}), "lock.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, K::unreadableAttributes, 2, {}), "doc.text.fill"},
        {StoragePermissionWizardStep::make(R::reviewBlockedItems, std::nullopt, 2, {}), "magnifyingglass"},
        {StoragePermissionWizardStep::make(R::refreshCustomFolders, K::fullDiskAccess, 0, {}), "folder.badge.plus"},
        {StoragePermissionWizardStep::make(R::grantSystemAccess, std::nullopt, 0, {}), "gearshape"},
        {StoragePermissionWizardStep::make(R::rescan, std::nullopt, 0, {}), "arrow.clockwise"},
    };
    for (const auto& [step, symbol] : cases) {
        EXPECT_EQ(permissionWizardIcon(step), symbol);
    }
    // The same step is placed at two positions. Its own id is equal in both, so the position is
    // put in front, giving "0-" and "1-" before the same id. Without that prefix, a list that
    // identifies rows by id could not tell repeated steps apart.
    const auto step = StoragePermissionWizardStep::make(R::reviewBlockedItems, K::fullDiskAccess, 1, {"/a"});
    const IndexedPermissionWizardStep first{0, step};
    const IndexedPermissionWizardStep second{1, step};
    EXPECT_EQ(first.id(), "0-" + step.id());
    EXPECT_EQ(second.id(), "1-" + step.id());
    EXPECT_NE(first.id(), second.id());
}

}  // namespace
