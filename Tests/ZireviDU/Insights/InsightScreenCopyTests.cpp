/*
 * Pins the wording shown for file insights and the scale that turns sizes into tints, opacities
 * and bar widths. The copy tests build an InsightScreenCopy for a language and compare whole
 * strings, so word order, separators and no-break spaces all count. Ages are measured against one
 * fixed time passed in as an argument, so results do not depend on the clock. The heat scale test
 * works on plain numbers and shares nothing with the copy tests.
 */
#include "ZireviDU/Core/Insights/InsightScreenCopy.h"
#include "ZireviDU/Core/Insights/StorageHeatScale.h"

#include <gtest/gtest.h>

#include <limits>

using namespace ZireviDU;
using CleanerCore::FileInsight;
using CleanerCore::FileInsightKind;

namespace {

// Ages below are counted back from this instant; with the real clock, cases that sit right on a
// unit boundary could tip over while the test runs.
const Platform::Date now = Platform::Date::fromUnixSeconds(1'800'000'000);

// Sets just the fields these tests vary; the rest keep their defaults. Leaving modified out gives
// a file without a date, as for the download below, whose line shows no age.
FileInsight insight(FileInsightKind kind, std::string detail, std::optional<Platform::Date> modified = std::nullopt)
{
    FileInsight file;
    file.kind = kind;
    file.detail = std::move(detail);
    file.lastModified = modified;
    return file;
}

// The location is the sole reason given, so the detail line has exactly one reason to append.
CleanerCore::DuplicateKeeperRecommendation preferredFolder()
{
    CleanerCore::DuplicateKeeperRecommendation recommendation;
    recommendation.reasons = {CleanerCore::DuplicateKeeperRecommendationReason::preferredLocation};
    return recommendation;
}

}  // namespace

TEST(InsightScreenCopy, AgeTextsCutTowardsZeroAndNeverShowZero)
{
    struct Case {
        double seconds;
        const char* english;
        const char* korean;
    };
    // Units change at 3600 and 86400 seconds and the remainder is cut: 3599 / 60 is 59.98 and
    // shows 59 minutes, and 2 days 23 hours shows 2 days. Anything under a minute is lifted to 1.
    // The 1e300 case has to be limited before it becomes an integer, since converting an
    // out-of-range double is undefined in C++.
    const Case cases[] = {
        {59, "1 minute", "1분"},          {3599, "59 minutes", "59분"},    {3600, "1 hour", "1시간"},
        {86400, "1 day", "1일"},          {2 * 86400 + 23 * 3600, "2 days", "2일"},
        {-500, "1 minute", "1분"},  // a date in the future
        {1e300, "9000000000000000000 days", "9000000000000000000일"},  // damaged dates stay in range
    };
    for (const Case& c : cases) {
        // Negating the age puts the date in the past, so the -500 case lies 500 seconds after now.
        const Platform::Date since = now.addingSeconds(-c.seconds);
        EXPECT_EQ(InsightScreenCopy(AppLanguage::english).reviewAgeText(since, now), c.english) << c.seconds;
        EXPECT_EQ(InsightScreenCopy(AppLanguage::korean).reviewAgeText(since, now), c.korean) << c.seconds;
    }
}

// The age is translated on its own and then placed in the sentence, so its unit must read right
// in the sentence too (German puts "vor" before a dative: "vor 3 Tagen").
TEST(InsightScreenCopy, AgeLinesReadAsSentencesInTableLanguages)
{
    struct Case {
        AppLanguage language;
        double seconds;
        const char* expected;
    };
    // The one-day case covers the singular, where German needs Tag and not Tagen after the same
    // "vor".
    const Case cases[] = {
        {AppLanguage::german, 3 * 86400, "Große Datei · vor 3 Tagen geändert"},
        {AppLanguage::german, 86400, "Große Datei · vor 1 Tag geändert"},
        {AppLanguage::german, 5 * 3600, "Große Datei · vor 5 Stunden geändert"},
        {AppLanguage::spanish, 5 * 3600, "Archivo grande · modificado hace 5 horas"},
        {AppLanguage::french, 12 * 60, "Gros fichier · modifié il y a 12 minutes"},
    };
    for (const Case& c : cases) {
        // The detail is a word that must not show up: a large file's line is built from its kind
        // and date.
        const auto large = insight(FileInsightKind::largeFile, "ignored", now.addingSeconds(-c.seconds));
        EXPECT_EQ(InsightScreenCopy(c.language).insightDetail(large, std::nullopt, now), c.expected);
    }
}

TEST(InsightScreenCopy, DetailLinesByKindAndLanguage)
{
    const InsightScreenCopy english(AppLanguage::english);
    const InsightScreenCopy korean(AppLanguage::korean);
    const auto large = insight(FileInsightKind::largeFile, "ignored", now.addingSeconds(-3 * 86400));
    EXPECT_EQ(english.insightDetail(large, std::nullopt, now), "Large file · modified 3 days ago");
    EXPECT_EQ(korean.insightDetail(large, std::nullopt, now), "대용량 파일 · 3일 전 수정");
    EXPECT_EQ(english.insightDetail(insight(FileInsightKind::download, ""), std::nullopt, now), "Downloads item");

    // The count exists only inside the English detail string, so Korean has to pick the 3 out of
    // that sentence and set it in its own word order.
    const auto duplicate = insight(FileInsightKind::duplicate, "Duplicate set · 3 copies");
    EXPECT_EQ(english.insightDetail(duplicate, std::nullopt, now), "Duplicate set · 3 copies");
    EXPECT_EQ(korean.insightDetail(duplicate, std::nullopt, now), "중복 묶음 · 3개 사본");
    // A recommendation adds one more part after the same separator and leaves the text before it
    // as it was.
    EXPECT_EQ(english.insightDetail(duplicate, preferredFolder(), now),
              "Duplicate set · 3 copies · Keeper recommendation: preferred folder");
    EXPECT_EQ(korean.insightDetail(duplicate, preferredFolder(), now), "중복 묶음 · 3개 사본 · 남겨 둘 이유: 권장 위치");

    EXPECT_EQ(korean.insightDetail(insight(FileInsightKind::securitySignal, "Shell script"), std::nullopt, now),
              "셸 스크립트");
    // The signal's name is looked up with exact case: with a small s it matches nothing and is
    // shown as given.
    EXPECT_EQ(korean.insightDetail(insight(FileInsightKind::securitySignal, "shell script"), std::nullopt, now),
              "shell script");

    // The scanner's English details are said in the table languages too, whole.
    const InsightScreenCopy japanese(AppLanguage::japanese);
    // The date line and the duplicate line reach Japanese by different routes, one from a computed
    // age and one from the detail string, so both are checked.
    EXPECT_EQ(japanese.insightDetail(large, std::nullopt, now), "大きなファイル · 3 日前に変更");
    EXPECT_EQ(japanese.insightDetail(duplicate, std::nullopt, now), "重複グループ · 3 件のコピー");
    EXPECT_EQ(InsightScreenCopy(AppLanguage::traditionalChinese)
                  .insightDetail(insight(FileInsightKind::securitySignal, "Shell script"), std::nullopt, now),
              "Shell 指令碼");
}

TEST(InsightScreenCopy, AccessibilityLabelReadsTheFolderAfterTheNameAndDropsBlankParts)
{
    const InsightScreenCopy english(AppLanguage::english);
    // Parts holding only whitespace are dropped before joining, so "and" still lands before the
    // last part that has text.
    EXPECT_EQ(english.fileSelectionAccessibilityLabel("a.iso", "5\u00A0KB", "Caution", "  \n", std::nullopt),
              "a.iso, 5\u00A0KB, and Caution");
    // When all parts are blank the label is empty, with no stray commas or "and".
    EXPECT_EQ(english.fileSelectionAccessibilityLabel(" ", "", "\t", "", std::string(" ")), "");
    EXPECT_EQ(english.fileSelectionAccessibilityLabel("a", "b", "c", "d", std::string("Keeper")),
              "a, b, c, d, and Keeper");
    // The folder is the last argument but the second part read, so files of the same name can be
    // told apart early.
    EXPECT_EQ(english.fileSelectionAccessibilityLabel("a.iso", "5\u00A0KB", "Caution", "", std::nullopt, "~/Videos"),
              "a.iso, ~/Videos, 5\u00A0KB, and Caution");
}

TEST(InsightScreenCopy, ConfirmationAndDuplicateTexts)
{
    const InsightScreenCopy english(AppLanguage::english);
    const InsightScreenCopy korean(AppLanguage::korean);
    // No list kind means the general wording; the duplicates kind switches to words about extras
    // and keepers.
    EXPECT_EQ(english.cleanConfirmationTitle(std::nullopt), "Move selected items to Trash?");
    EXPECT_EQ(english.cleanConfirmationButtonTitle(InsightListKind::duplicates), "Move selected extras to Trash");
    EXPECT_EQ(english.cleanConfirmationMessage(InsightListKind::duplicates, 2, "4\u00A0KB"),
              "This will move 2 selected duplicate extras (4\u00A0KB) to Trash. Keeper files remain unselected; continue "
              "only after reviewing paths.");
    // Without a kind the message is the general copy's own, so the two must stay equal even for 0
    // items.
    EXPECT_EQ(english.cleanConfirmationMessage(std::nullopt, 0, english.byteSize(0)),
              english.copy().confirmMoveMessage(0, "0\u00A0bytes"));

    struct Case {
        std::int64_t selected, selectable, total;
        const char* english;
        const char* korean;
    };
    // The wording is chosen from the counts: nothing selectable, none selected, some selected,
    // then all. The case with 0 selectable must be settled before "all selected", since 0 of 0
    // would fit both. The total also counts extras that cannot be selected, so 3 extras may have
    // just 2 selectable.
    const Case summaries[] = {
        {0, 0, 2, "2 extra copies · none currently selectable", "추가 사본 2개 · 현재 선택 가능한 항목 없음"},
        {0, 2, 3, "0 selected / 2 selectable · 3 extra copies", "선택 0개 / 선택 가능 2개 · 추가 사본 3개"},
        {1, 2, 3, "Partially selected: 1 / 2 selectable · 3 extra copies", "일부 선택: 1개 / 선택 가능 2개 · 추가 사본 3개"},
        {2, 2, 3, "All 2 selectable extras selected · 3 extra copies", "선택 가능한 추가 사본 2개 모두 선택됨 · 추가 사본 3개"},
    };
    for (const Case& c : summaries) {
        EXPECT_EQ(english.duplicateGroupSelectionSummary(c.selected, c.selectable, c.total), c.english);
        EXPECT_EQ(korean.duplicateGroupSelectionSummary(c.selected, c.selectable, c.total), c.korean);
    }
    // English takes the plural for 0 and the singular for exactly 1.
    EXPECT_EQ(english.duplicateSelectedExtrasSubtitle(0), "0 selected extras will be moved to Trash");
    EXPECT_EQ(english.duplicateSelectedExtrasSubtitle(1), "1 selected extra will be moved to Trash");
    EXPECT_EQ(english.duplicateGroupTitle(1, 3), "Duplicate group 1 · 3 copies");
    EXPECT_EQ(korean.duplicateReviewCenterSubtitle(2, 5), "2개 중복 묶음 · 5개 파일");
    EXPECT_EQ(english.sectionTitle(InsightListKind::security), "Installers & Scripts Review");
    // A negative size is shown as zero, without a minus sign.
    EXPECT_EQ(english.byteSize(-5), "0\u00A0bytes");
}

TEST(StorageHeatScale, BandsOpacitiesAndBars)
{
    using Palette = RedozuDesign::Palette;
    struct Case {
        std::int64_t size, max;
        RedozuDesign::PaletteColor tint;
        double ratio;
    };
    // Each band includes its lower bound: 599 of 10000 is 0.0599 and stays safe, while 600 is 0.06
    // and turns accent. A max of 0 gives the ratio 0 without dividing, a negative size counts as
    // 0, and 300 of 100 is held at 1.
    const Case cases[] = {
        {5, 0, &Palette::safe, 0},           {-3, 10, &Palette::safe, 0},        {599, 10000, &Palette::safe, 0.0599},
        {600, 10000, &Palette::accent, 0.06}, {20, 100, &Palette::heatmapMid, 0.2}, {45, 100, &Palette::caution, 0.45},
        {75, 100, &Palette::review, 0.75},    {300, 100, &Palette::review, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StorageHeatScale::tint(c.size, c.max), c.tint) << c.size << "/" << c.max;
        EXPECT_DOUBLE_EQ(StorageHeatScale::ratio(c.size, c.max), c.ratio) << c.size << "/" << c.max;
    }
    // With the flag true the fill runs from 0.42 at ratio 0 to 0.84 at ratio 1; with it false it
    // starts lower, at 0.24.
    EXPECT_DOUBLE_EQ(StorageHeatScale::fillOpacity(0, true), 0.42);
    EXPECT_DOUBLE_EQ(StorageHeatScale::fillOpacity(0, false), 0.24);
    EXPECT_DOUBLE_EQ(StorageHeatScale::fillOpacity(1, true), 0.84);
    EXPECT_DOUBLE_EQ(StorageHeatScale::outlineOpacity(0.84), 0.95);
    EXPECT_DOUBLE_EQ(StorageHeatScale::outlineOpacity(0.58), 0.76);
    // Bars have a minimum width: 1 of 1000 on a width of 100 would be 0.1 but gives 8, and a width
    // of 1000 still gives 30 when max is 0. A size above max fills the width and stops there, and
    // 250 of 1000 gives a plain quarter.
    EXPECT_DOUBLE_EQ(StorageHeatScale::barWidth(1000, 5, 0), 30);
    EXPECT_DOUBLE_EQ(StorageHeatScale::barWidth(100, 1, 1000), 8);
    EXPECT_DOUBLE_EQ(StorageHeatScale::barWidth(1000, 500, 100), 1000);
    EXPECT_DOUBLE_EQ(StorageHeatScale::barWidth(1000, 250, 1000), 250);
    // Both limits are inclusive, 48 wide and 44 high, and falling short on either one hides the
    // labels.
    EXPECT_TRUE(StorageHeatScale::cellShowsLabels(48, 44));
    EXPECT_FALSE(StorageHeatScale::cellShowsLabels(47.5, 44));
    EXPECT_FALSE(StorageHeatScale::cellShowsLabels(48, 43.5));
    EXPECT_EQ(StorageHeatScale::countLine("3 items scanned", true, "partial"), "3 items scanned · partial");
    EXPECT_EQ(StorageHeatScale::accessibilityDetail("5\u00A0KB", "3 items scanned", true, "partial"),
              "5\u00A0KB, 3 items scanned, partial");
    // The largest 64-bit size would overflow if it were multiplied as an integer on the way to the
    // ratio; max over max has to come out as 1 and pick the top band.
    const std::int64_t top = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(StorageHeatScale::tint(top, top), &Palette::review);
}
