#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace ZireviDU {

// One translation template: a regular expression over a whole English text and the translated
// text with numbered placeholders, "{0}" standing for capture group 1, "{1}" for group 2 and so on.
// The expression is compiled once, with no options (ICU semantics: "." stops at line breaks,
// "$" also matches before a final line break); a pattern that does not compile never matches.
struct RedozuCopyTranslationTemplate {
    std::string pattern;
    std::string replacement;
    std::shared_ptr<const icu::RegexPattern> regex;

    static RedozuCopyTranslationTemplate make(std::string pattern, std::string replacement);

    // The filled-in replacement when the expression matches `text` (given as UTF-16 too, so that
    // a caller trying many templates converts the text once); nothing otherwise. Plural choices
    // of the replacement ("{0,plural,one{…}other{…}}") are resolved first, by the rules of
    // `language`.
    std::optional<std::string> apply(std::string_view text, const icu::UnicodeString& text16,
                                     AppLanguage language = AppLanguage::english) const;

    // Whether the expression finds a match in the text.
    bool matches(std::string_view text, const icu::UnicodeString& text16) const;

private:
    // The literal pieces between the capture groups, in order; every one must occur in a text the
    // pattern can match. Lets a search skip the expression for most texts. Absent when the
    // pattern uses anything but literals, escapes and lazy groups.
    std::optional<std::vector<std::string>> requiredLiterals_;

    bool mayMatch(std::string_view text) const;
    std::unique_ptr<icu::RegexMatcher> firstMatch(std::string_view text, const icu::UnicodeString& text16) const;
};

// Fills the placeholders of a replacement one group after another over the current result, as
// the templates do: "{k}" for every group k+1 that took part in the match; others stay standing.
std::string fillPlaceholders(std::string replacement, const std::vector<std::optional<std::string>>& groups);

}  // namespace ZireviDU
