#pragma once

#include "Platform/Foundation/Date.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>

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

}  // namespace ZireviDU::LocaleFormatting
