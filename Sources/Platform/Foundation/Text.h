#pragma once

#include <string>
#include <string_view>

// Text rules shared by every record: canonical equivalence, code-point order, locale-independent
// lower-casing and trimming. Invalid UTF-8 bytes are carried through unchanged.
namespace Platform::Text {

// Canonical composition (NFC).
std::string composed(std::string_view text);
bool canonicallyEqual(std::string_view a, std::string_view b);
// Negative, zero or positive: code-point order after canonical composition.
int compareCodePoints(std::string_view a, std::string_view b);
// Full Unicode lower-casing with the root locale, whatever the user's locale is.
std::string lowercased(std::string_view text);
// Removes leading and trailing white space and line breaks.
std::string trimmed(std::string_view text);
bool isBlank(std::string_view text);
bool isWhitespaceOrNewline(char32_t codePoint);
bool isValidUTF8(std::string_view text);
// Plain decimal digits, never through the process locale.
std::string decimal(long long value);
// The decimal separator that a reader of the locale's language expects ("," for "de", "es" and
// "fr"; "." for "en", "ko", "ja", "zh-Hans"), from ICU's locale data, never the process locale.
// "." for an empty identifier and for a language ICU has no data for.
std::string decimalSeparator(std::string_view localeIdentifier);
// Fixed-point digits with `decimals` decimals and no grouping, the point written as the locale's
// language writes it (see decimalSeparator); for shown text only, never for stored values.
std::string fixedDecimal(double value, int decimals, std::string_view localeIdentifier);

}  // namespace Platform::Text
