/*
 * Each function hands its values to an ICU formatter built for that one call and returns the
 * result as UTF-8. Nothing is kept between calls, so the functions do not depend on each other or
 * on any order. Where ICU reports an error or gives no formatter, the caller gets an empty string.
 */
#include "ZireviDU/Core/Localization/LocaleFormatting.h"

#include <unicode/listformatter.h>
#include <unicode/measfmt.h>
#include <unicode/measure.h>
#include <unicode/measunit.h>

#include <memory>

namespace ZireviDU::LocaleFormatting {

std::string conjunctiveList(const std::vector<std::string>& items, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(locale, status));
    if (U_FAILURE(status) || !formatter) {
        return {};
    }
    // ICU reads the items as one plain array of its own string type, so they are converted first.
    // An empty list ends as an empty text.
    std::vector<icu::UnicodeString> parts;
    parts.reserve(items.size());
    for (const std::string& item : items) {
        parts.push_back(icu::UnicodeString::fromUTF8(item));
    }
    icu::UnicodeString formatted;
    formatter->format(parts.data(), static_cast<int32_t>(parts.size()), formatted, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    return formatted.toUTF8String(result);
}

std::string dateTime(Platform::Date date, const icu::Locale& locale, icu::DateFormat::EStyle dateStyle,
                     icu::DateFormat::EStyle timeStyle)
{
    const std::unique_ptr<icu::DateFormat> formatter(icu::DateFormat::createDateTimeInstance(dateStyle, timeStyle, locale));
    if (!formatter) {
        return {};
    }
    icu::UnicodeString formatted;
    // ICU counts dates in milliseconds since the epoch, so 90 seconds go in as 90000.0.
    formatter->format(date.unixSeconds() * 1000.0, formatted);
    std::string result;
    return formatted.toUTF8String(result);
}

std::string daysAndHours(std::optional<std::int64_t> days, std::int64_t hours, const icu::Locale& locale, bool narrow)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::MeasureFormat formatter(locale, narrow ? UMEASFMT_WIDTH_NARROW : UMEASFMT_WIDTH_SHORT, status);
    std::vector<icu::Measure> measures;
    // An absent day count leaves the unit out, while a day count of 0 is still passed on as a
    // measure.
    if (days) {
        measures.emplace_back(icu::Formattable(static_cast<double>(*days)), icu::MeasureUnit::createDay(status), status);
    }
    // The formatter and both units share one status, and ICU calls do nothing once it holds a
    // failure, so a single check afterwards covers them all.
    measures.emplace_back(icu::Formattable(static_cast<double>(hours)), icu::MeasureUnit::createHour(status), status);
    if (U_FAILURE(status)) {
        return {};
    }
    icu::UnicodeString formatted;
    icu::FieldPosition position;
    formatter.formatMeasures(measures.data(), static_cast<int32_t>(measures.size()), formatted, position, status);
    if (U_FAILURE(status)) {
        return {};
    }
    std::string result;
    return formatted.toUTF8String(result);
}

}  // namespace ZireviDU::LocaleFormatting
