/*
 * Turns the reasons behind a keeper recommendation into one sentence in the copy's language. Each
 * reason becomes a name through its position in a table, the names are joined the way the locale
 * writes a list, and the result fills a translated template. When ICU gives no list, a plain comma
 * join takes its place, so the reasons are still shown.
 */
#include "ZireviDU/Copy/RedozuCopy.h"

#include "ZireviDU/Copy/CopyValues.h"

#include <unicode/listformatter.h>

#include <array>
#include <memory>

namespace ZireviDU {

using namespace CopyValues;
using CleanerCore::DuplicateKeeperRecommendationReason;

namespace {

// Indexed by the reason's position.
constexpr std::array<CopyText, 3> keeperReasonNames{{
    {"preferred folder", "권장 위치"},
    {"older copy", "더 오래된 파일"},
    {"stable path order", "경로 기준 선택"},
}};
// Stops the build when a reason is added without a name here; it compares only the counts, so the
// order must be kept in step by hand.
static_assert(keeperReasonNames.size() == CleanerCore::RawValues<DuplicateKeeperRecommendationReason>::names.size());

// The items as a conjunctive list in the locale's own form ("a, b, and c", "a, b et c", "a、b和c");
// an empty text when the locale has no list formatter or it fails.
std::string localeList(const std::vector<std::string>& items, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(locale, status));
    // U_FAILURE is true for errors only, so an ICU warning, such as one about falling back to
    // another locale's data, still lets the list be formatted.
    if (U_FAILURE(status) || !formatter) {
        return {};
    }
    std::vector<icu::UnicodeString> unicodeItems;
    unicodeItems.reserve(items.size());
    for (const std::string& item : items) {
        unicodeItems.push_back(icu::UnicodeString::fromUTF8(item));
    }
    icu::UnicodeString formatted;
    formatter->format(unicodeItems.data(), static_cast<int32_t>(unicodeItems.size()), formatted, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    return formatted.toUTF8String(result);
}

}  // namespace

std::string RedozuCopy::duplicateKeeperReasonName(DuplicateKeeperRecommendationReason reason) const
{
    return text(keeperReasonNames[static_cast<std::size_t>(reason)]);
}

std::string RedozuCopy::duplicateKeeperRecommendationSummary(
    const CleanerCore::DuplicateKeeperRecommendation& recommendation) const
{
    std::vector<std::string> names;
    names.reserve(recommendation.reasons.size());
    for (DuplicateKeeperRecommendationReason reason : recommendation.reasons) {
        names.push_back(duplicateKeeperReasonName(reason));
    }
    // In English, "older copy" and "stable path order" become "older copy and stable path order";
    // the fallback below gives "older copy, stable path order".
    std::string reasons = localeList(names, locale());
    if (reasons.empty()) {
        reasons = joined(names, ", ");
    }
    return format({"Keeper recommendation: {0}", "남겨 둘 이유: {0}"}, {shown(reasons)});
}

}  // namespace ZireviDU
