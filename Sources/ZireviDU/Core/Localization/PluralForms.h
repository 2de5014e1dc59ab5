#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Counted words that agree with their number, by the language's own plural rules (ICU's CLDR
// rules: English and German "one" for 1 only, French for 0 and 1, Japanese and Chinese never).
namespace ZireviDU::PluralForms {

// The CLDR plural category of a whole number in the language: "zero", "one", "two", "few",
// "many" or "other".
std::string category(AppLanguage language, std::int64_t number);

// `one` when the number takes the language's "one" form, `other` otherwise.
std::string_view agreeing(AppLanguage language, std::int64_t number, std::string_view one, std::string_view other);

// Resolves every plural choice "{k,plural,one{…}other{…}}" of a translated text by the number in
// capture group k+1 (a choice may also name an exact value, "=0{…}"). A group that did not take
// part or holds no whole number takes "other"; a choice without "other" and without a matching
// form, or written wrongly, is left standing so the fault shows.
std::string resolvingChoices(std::string text, const std::vector<std::optional<std::string>>& groups,
                             AppLanguage language);

// The English catalogue writes its counted nouns in the plural ("{0} items scanned"), which is
// also the form the tables' rows are written against. Shown in English, a noun after a count
// that takes the "one" form is made singular, with the few verbs that follow it ("1 item was
// skipped", "1 extra copy", "1 more skipped item"), and a "they were" later in that sentence
// becomes "it was" ("1 item was skipped because it was missing").
std::string englishAgreeing(std::string_view text);

}  // namespace ZireviDU::PluralForms
