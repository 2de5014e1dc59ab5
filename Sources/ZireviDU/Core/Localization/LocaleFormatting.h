#pragma once

#include "Platform/Foundation/Date.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU::LocaleFormatting {

// The items as the locale writes a conjunctive list ("a, b, and c", "a, b et c", "a、b和c");
// an empty text when the locale has no list formatter or it fails.
std::string conjunctiveList(const std::vector<std::string>& items, const icu::Locale& locale);

// A date and time in the locale's own styles (either may be kNone); an empty text when ICU has
// no formatter for them.
std::string dateTime(Platform::Date date, const icu::Locale& locale, icu::DateFormat::EStyle dateStyle,
                     icu::DateFormat::EStyle timeStyle);

// A duration of whole days (if any) and hours as the locale writes units: narrow ("3d 5h") or
// short ("3 j et 5 h", "3 日 5 時間"); an empty text when ICU cannot format it.
std::string daysAndHours(std::optional<std::int64_t> days, std::int64_t hours, const icu::Locale& locale, bool narrow);

}  // namespace ZireviDU::LocaleFormatting
