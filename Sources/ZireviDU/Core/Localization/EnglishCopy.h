#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/TranslationArgument.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// An English catalogue text with its values filled in, ready to be shown in any language.
// Opaque values (see TranslationArgument) stand in the text as private-use tokens while it is
// translated and are put back afterwards, byte for byte.
//
//     EnglishCopy copy = EnglishCopy::format("{0} of {1} requested items recovered, {2} failed · {3}.",
//         {TranslationArgument::count(2), TranslationArgument::count(5), TranslationArgument::count(1),
//          TranslationArgument::byteSize("4.5 GB")});
//     copy.localized(AppLanguage::simplifiedChinese);   // "… · 4.5 GB。"
class EnglishCopy {
public:
    EnglishCopy() = default;
    explicit EnglishCopy(std::string_view literal) { append(literal); }

    // Fills "{0}", "{1}", … of `pattern` with the arguments in one pass: an argument's own text
    // is never read as a pattern. A placeholder without an argument stays as written.
    static EnglishCopy format(std::string_view pattern, std::initializer_list<TranslationArgument> arguments);

    EnglishCopy& append(std::string_view literal);
    EnglishCopy& append(const TranslationArgument& argument);
    EnglishCopy& append(const EnglishCopy& other);

    // The English text as the user reads it.
    std::string english() const;
    // The text the translation lookup sees: opaque values replaced by their tokens.
    const std::string& lookupText() const { return text_; }
    // A text produced from lookupText() with the tokens replaced by their values again.
    std::string restoringValues(std::string_view translated) const;

    // English and Korean show english(); the six table languages translate lookupText().
    std::string localized(AppLanguage language) const;

    friend bool operator==(const EnglishCopy&, const EnglishCopy&) = default;

private:
    std::string text_;
    std::vector<std::string> values_;
};

}  // namespace ZireviDU
