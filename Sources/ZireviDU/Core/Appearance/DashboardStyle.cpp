/*
 * Maps categories, safety levels and thermal states to palette colours, and turns raw uptimes and
 * byte counts into display text. The colour functions take the palette as an argument, so the same
 * input follows whichever appearance the caller resolved. The number functions bring odd input
 * into range before converting or adding, so that no cast or sum overflows.
 */
#include "ZireviDU/Core/Appearance/DashboardStyle.h"

#include "CleanerCore/Model/ByteSizeFormatter.h"
#include "ZireviDU/Core/Localization/LocaleFormatting.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ZireviDU::DashboardStyle {

using CleanerCore::CleanupCategory;
using CleanerCore::CleanupSafety;

RedozuColor categoryColor(CleanupCategory category, const RedozuDesign::Palette& palette)
{
    // There is no `default` label, so compilers can warn when a new category lacks a case. The
    // return after the switch covers values outside the enumerators.
    switch (category) {
    case CleanupCategory::userCaches:
    case CleanupCategory::simulatorCaches:
    case CleanupCategory::appSandboxCaches:
        return palette.accent;
    case CleanupCategory::userLogs:
        return palette.ink3;
    case CleanupCategory::appContainerCaches:
    case CleanupCategory::groupContainerCaches:
        return palette.accent.withOpacity(0.85);
    case CleanupCategory::xcodeDerivedData:
    case CleanupCategory::xcodeDeviceSupport:
    case CleanupCategory::developerToolCaches:
    case CleanupCategory::packageManagerCaches:
    case CleanupCategory::buildArchives:
        return palette.caution;
    case CleanupCategory::temporaryFiles:
        return palette.review;
    case CleanupCategory::customFolder:
        return palette.safe;
    }
    return palette.accent;
}

RedozuColor safetyColor(CleanupSafety safety, const RedozuDesign::Palette& palette)
{
    switch (safety) {
    case CleanupSafety::safe:
        return palette.safe;
    case CleanupSafety::caution:
        return palette.caution;
    case CleanupSafety::manualReview:
        return palette.review;
    }
    // A value outside the enumerators gets the same colour as manual review, not the `safe` one.
    return palette.review;
}

RedozuColor thermalColor(std::string_view thermalState, const RedozuDesign::Palette& palette)
{
    if (thermalState == "Critical" || thermalState == "Serious") {
        return palette.review;
    }
    if (thermalState == "Fair") {
        return palette.caution;
    }
    return palette.safe;
}

std::string uptimeString(double seconds, AppLanguage language)
{
    constexpr double limit = 9.2e18;  // below the largest signed 64-bit value
    const double whole = std::trunc(seconds);
    // The range is checked before the cast because converting NaN, infinity or a too large double
    // to an integer is undefined. Truncating first drops fractions: 59.9 becomes 59.
    const std::int64_t total = (std::isfinite(whole) && whole >= 0 && whole < limit) ? static_cast<std::int64_t>(whole) : 0;
    const std::int64_t hours = (total % 86400) / 3600;
    // Days are left empty below 86400 seconds, so the text has no "0d". For 277200 seconds, days
    // are 277200 / 86400 = 3 and the remaining 18000 seconds make 5 hours.
    const std::optional<std::int64_t> days = total < 86400 ? std::nullopt : std::optional(total / 86400);
    std::string measured = LocaleFormatting::daysAndHours(days, hours, locale(language),
                                                          language == AppLanguage::english);
    if (!measured.empty()) {
        return measured;
    }
    // Used when the locale formatter returns no text; the units are then the English letters in
    // every language.
    return days ? std::to_string(*days) + "d " + std::to_string(hours) + "h" : std::to_string(hours) + "h";
}

std::string byteText(std::uint64_t byteCount, AppLanguage language)
{
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Capped while still unsigned, since a larger count could turn negative in the signed type.
    const auto capped = static_cast<std::int64_t>(byteCount > largest ? largest : byteCount);
    return CleanerCore::ByteSizeFormatter::string(capped, rawValue(language));
}

std::int64_t saturatingByteSum(std::int64_t a, std::int64_t b)
{
    // With both parts at 0 or more, the sum can only overflow upwards, so the maximum is the right
    // value to hold. For -5 and 10 the result is 10.
    const std::int64_t left = a > 0 ? a : 0;
    const std::int64_t right = b > 0 ? b : 0;
    std::int64_t sum = 0;
    return __builtin_add_overflow(left, right, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

}  // namespace ZireviDU::DashboardStyle
