/*
 * Builds the sentences of the cleanup screens from counts, ready-made size texts and enum values.
 * Fixed texts and patterns go through the catalogue object in copy, while the preview methods
 * branch on isKorean() because Korean takes a bare number with a counter where the other languages
 * take a singular or plural phrase. Smaller texts feed larger ones: the item count goes into the
 * summary and category lines, and the confidence summary and name list go into the move
 * confirmation. The methods are const and change no state, so they can be called in any order.
 */
#include "ZireviDU/Core/Cleanup/CleanupScreenCopy.h"

#include "Platform/Foundation/Text.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Copy/CopyValues.h"

#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::CleanupSafety;

std::string CleanupScreenCopy::text(CopyText text) const
{
    return copy.text(text);
}

// Arguments fill the placeholders by position, the first one going to {0}. The pattern's language
// comes from copy, whereas isKorean() reads the language member, so the two have to stay on the
// same language or one sentence would mix both.
std::string CleanupScreenCopy::format(CopyText pattern, std::initializer_list<TranslationArgument> arguments) const
{
    return copy.format(pattern, arguments);
}

std::string CleanupScreenCopy::bytes(std::int64_t byteCount) const
{
    return CleanerCore::ByteSizeFormatter::string(byteCount, rawValue(language));
}

// Outside Korean, 1 is a fixed phrase and every other count, 0 included, takes the plural pattern:
// 0 gives "0 items" before translation.
std::string CleanupScreenCopy::previewItemCount(std::int64_t count) const
{
    if (isKorean()) {
        return std::to_string(count) + "개 항목";
    }
    if (count == 1) {
        return localizedEnglishCopy(language, "1 item");
    }
    return format({"{0} items", ""}, {CopyValues::count(count)});
}

std::string CleanupScreenCopy::previewSummary(std::int64_t count, std::string_view bytes) const
{
    // Zero and negative counts both take the prompt to select something, so the patterns below see
    // at least 1.
    if (count < 1) {
        return text({"No selected items. Select items to see the review summary before cleanup.",
                     "선택한 항목이 없습니다. 항목을 선택하면 정리 전 검토 요약이 표시됩니다."});
    }
    if (isKorean()) {
        return format({"", "{0}개 항목({1})을 휴지통으로 이동하기 전에 등급과 카테고리를 확인하세요."},
                      {CopyValues::count(count), byteSize(bytes)});
    }
    return format({"Review confidence levels and categories before moving {0} ({1}) to Trash.", ""},
                  {shown(previewItemCount(count)), byteSize(bytes)});
}

std::string CleanupScreenCopy::previewCategoryLine(std::string_view categoryName, std::int64_t count,
                                                   std::string_view bytes) const
{
    // Korean writes the counter in the pattern and passes the bare number; the other branch passes
    // the finished phrase of previewItemCount, which already carries its singular or plural noun.
    if (isKorean()) {
        return format({"", "{0} · {1}개 · {2}"}, {shown(categoryName), CopyValues::count(count), byteSize(bytes)});
    }
    return format({"{0} · {1} · {2}", ""}, {shown(categoryName), shown(previewItemCount(count)), byteSize(bytes)});
}

std::string CleanupScreenCopy::previewMoreCategories(std::int64_t categoryCount, std::int64_t itemCount,
                                                     std::string_view bytes) const
{
    if (isKorean()) {
        return format({"", "외 {0}개 카테고리 · {1}개 · {2}"},
                      {CopyValues::count(categoryCount), CopyValues::count(itemCount), byteSize(bytes)});
    }
    // The head needs its own singular form, apart from that of the items: 2 categories holding 1
    // item of "5 MB" read "2 more categories · 1 item · 5 MB" in English.
    const std::string head = categoryCount == 1 ? localizedEnglishCopy(language, "1 more category")
                                                : format({"{0} more categories", ""}, {CopyValues::count(categoryCount)});
    return format({"{0} · {1} · {2}", ""}, {shown(head), shown(previewItemCount(itemCount)), byteSize(bytes)});
}

namespace {

// "3 safe items", "1 review item": never translated on its own.
std::string confidenceCountText(std::int64_t count, std::string_view label)
{
    return std::to_string(count) + " " + std::string(label) + (count == 1 ? " item" : " items");
}

}  // namespace

std::string CleanupScreenCopy::previewConfidenceSummary(const CleanerCore::CleanupSafetyBreakdown& breakdown) const
{
    if (isKorean()) {
        return "등급 요약: 안전 " + std::to_string(breakdown.safeCount) + "개, 주의 " +
               std::to_string(breakdown.cautionCount) + "개, 수동 확인 " + std::to_string(breakdown.manualReviewCount) +
               "개";
    }
    // The whole English sentence is put together before it is localized, numbers included. Counts
    // of 3, 1 and 0 give "Confidence summary: 3 safe items, 1 review item, 0 manual items".
    return localizedEnglishCopy(language, "Confidence summary: " + confidenceCountText(breakdown.safeCount, "safe") +
                                              ", " + confidenceCountText(breakdown.cautionCount, "review") + ", " +
                                              confidenceCountText(breakdown.manualReviewCount, "manual"));
}

std::string CleanupScreenCopy::confidenceBadgeTitle(CleanupSafety safety) const
{
    switch (safety) {
    case CleanupSafety::safe:
        return text({"Safe", "안전"});
    case CleanupSafety::caution:
        return text({"Review", "주의"});
    case CleanupSafety::manualReview:
        // Leaves the switch for the return below it, which also covers a value outside the enum
        // with the most careful badge.
        break;
    }
    return text({"Manual", "수동 확인"});
}

std::string CleanupScreenCopy::confirmMovePreviewMessage(const CleanerCore::CleanupSelectionPreview& preview,
                                                         std::string_view bytes,
                                                         std::int64_t hiddenSelectedCount,
                                                         const std::vector<std::string>& names) const
{
    // The summary is already in the target language, so it enters the suffix as a value and not as
    // part of the pattern.
    const std::string summary = previewConfidenceSummary(preview.safetyBreakdown);
    const std::string suffix = format({"Preview: {0}. Cleanup moves items to Trash only.",
                                       "미리보기: {0}. 정리는 휴지통으로 이동만 수행합니다."},
                                      {shown(summary)});
    std::vector<std::string> parts;
    // The order of this list is the order on screen. The elements of an initializer list are
    // const, so each part is copied into the loop variable, and that copy can then be moved into
    // the vector.
    for (std::string part : {copy.confirmMoveMessage(preview.count, bytes), confirmMoveNames(names, preview.count),
                             copy.hiddenSelectionConfirmationWarning(hiddenSelectedCount), suffix}) {
        // Without this check an empty part, such as the name line when no names are given, would
        // leave an extra blank gap between paragraphs.
        if (!part.empty()) {
            parts.push_back(std::move(part));
        }
    }
    return joined(parts, "\n\n");
}

std::string CleanupScreenCopy::confirmMoveNames(const std::vector<std::string>& names, std::int64_t total) const
{
    if (names.empty()) {
        return {};
    }
    // Bounded by the size of the list, which keeps the end iterator in the next line within range
    // when fewer than namedItems names are given.
    const std::size_t shownCount = std::min(names.size(), namedItems);
    const std::string list = joined(std::vector<std::string>(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(shownCount)), ", ");
    // The larger of the two totals is used so that a total smaller than the list cannot hide
    // names: 5 names with a total of 2 give 5 - 3 = 2 more, and 5 names with a total of 7 give 4
    // more.
    const std::int64_t more = std::max<std::int64_t>(total, static_cast<std::int64_t>(names.size())) -
                              static_cast<std::int64_t>(shownCount);
    if (more > 0) {
        return format({"Items: {0} and {1} more", "항목: {0} 외 {1}개"}, {CopyValues::name(list), CopyValues::count(more)});
    }
    return format({"Items: {0}", "항목: {0}"}, {CopyValues::name(list)});
}

std::string CleanupScreenCopy::impactPercent(std::optional<double> fraction) const
{
    if (!fraction) {
        return text({"Unavailable", "계산 불가"});
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> formatter(icu::NumberFormat::createPercentInstance(locale(language), status));
    // Falls back to plain digits and a percent sign when ICU has no formatter. Adding 0.5 before
    // the cast, which truncates, rounds a positive value: 0.126 becomes 12.6, then 13.1, then 13%.
    if (U_FAILURE(status) || !formatter) {
        return Platform::Text::decimal(static_cast<long long>(*fraction * 100 + 0.5)) + "%";
    }
    formatter->setMaximumFractionDigits(0);
    formatter->setRoundingMode(icu::NumberFormat::kRoundHalfEven);
    icu::UnicodeString result;
    formatter->format(*fraction, result);
    std::string utf8;
    result.toUTF8String(utf8);
    return utf8;
}

std::string CleanupScreenCopy::exportButtonTitle(CleanerCore::ScanResultExportFormat format,
                                                 CleanerCore::ReportExportPrivacyMode privacyMode) const
{
    // Two yes-or-no choices select the title: a format other than json is labelled CSV, and a
    // privacy mode other than full is labelled redacted. A new value in either enum needs its own
    // branch here.
    const bool json = format == CleanerCore::ScanResultExportFormat::json;
    if (privacyMode == CleanerCore::ReportExportPrivacyMode::full) {
        return json ? text({"Export JSON", "JSON 내보내기"}) : text({"Export CSV", "CSV 내보내기"});
    }
    return json ? text({"Export Redacted JSON", "익명화 JSON 내보내기"})
                : text({"Export Redacted CSV", "익명화 CSV 내보내기"});
}

std::string CleanupScreenCopy::scanModeHint(bool includesDirectDistribution) const
{
    return copy.scanModeAccessibilityHint(includesDirectDistribution);
}

std::string CleanupScreenCopy::skippedMore(std::int64_t count) const
{
    return copy.skippedMore(count);
}

}  // namespace ZireviDU
