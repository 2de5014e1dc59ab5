/*
 * A template pairs a compiled expression with the translated text to fill. make() also derives the
 * literal pieces that a match must contain, and firstMatch(), behind both apply() and matches(),
 * checks these with plain searches before it runs the costlier expression. apply() then lets the
 * captured groups choose the plural forms and finally puts them into the placeholders.
 */
#include "ZireviDU/Core/Localization/RedozuCopyTranslationTemplate.h"

#include "ZireviDU/Core/Localization/PluralForms.h"

#include "ZireviDU/Core/Localization/TextReplacement.h"

namespace ZireviDU {

namespace {

// Reads "^(.+?) of (.*?) files$" as the pieces " of " and " files". No value means that the
// pattern holds something this reader does not follow, and mayMatch() must then let every text
// through to the expression.
std::optional<std::vector<std::string>> literalsBetweenGroups(std::string_view pattern)
{
    constexpr std::string_view lazyPlus = "(.+?)";
    constexpr std::string_view lazyStar = "(.*?)";
    if (pattern.starts_with('^')) {
        pattern.remove_prefix(1);
    }
    // A final "\$" is a literal dollar sign and has to stay; only a bare one is an anchor.
    if (pattern.ends_with('$') && !pattern.ends_with("\\$")) {
        pattern.remove_suffix(1);
    }
    std::vector<std::string> literals(1);
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with(lazyPlus) || rest.starts_with(lazyStar)) {
            literals.emplace_back();
            // Both lazy groups are five characters long, so one length serves for either.
            i += lazyPlus.size();
            continue;
        }
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 >= pattern.size()) {
                return std::nullopt;
            }
            const char escaped = pattern[i + 1];
            if (escaped == 'n') {
                literals.back() += '\n';
            } else if ((escaped >= 'a' && escaped <= 'z') || (escaped >= 'A' && escaped <= 'Z') ||
                       (escaped >= '0' && escaped <= '9')) {
                return std::nullopt;  // a class or another escape we do not read
            } else {
                literals.back() += escaped;  // the first byte of a multi-byte character continues below
            }
            i += 2;
            continue;
        }
        // Other operators can make a piece optional or repeated, so no literal could be required
        // with certainty.
        if (std::string_view("()[]{}*+?.|^$").find(c) != std::string_view::npos) {
            return std::nullopt;
        }
        literals.back() += c;
        ++i;
    }
    // Groups at an edge or side by side leave empty pieces, which would be found anywhere and rule
    // nothing out.
    std::erase_if(literals, [](const std::string& literal) { return literal.empty(); });
    return literals;
}

}  // namespace

RedozuCopyTranslationTemplate RedozuCopyTranslationTemplate::make(std::string pattern, std::string replacement)
{
    RedozuCopyTranslationTemplate result;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, parseError, status));
    if (U_SUCCESS(status) && compiled) {
        result.regex = std::move(compiled);
        result.requiredLiterals_ = literalsBetweenGroups(pattern);
    }
    // The pattern is moved only now, because compiling it and reading its literals both needed it.
    result.pattern = std::move(pattern);
    result.replacement = std::move(replacement);
    return result;
}

bool RedozuCopyTranslationTemplate::mayMatch(std::string_view text) const
{
    if (!requiredLiterals_) {
        return true;
    }
    // Each search starts behind the piece before it, which enforces the order: "files of 3" has "
    // of " at 5, but no " files" from 9 on, so it is rejected. Taking the earliest hit leaves the
    // most room for the later pieces.
    std::size_t from = 0;
    for (const std::string& literal : *requiredLiterals_) {
        const std::size_t found = text.find(literal, from);
        if (found == std::string_view::npos) {
            return false;
        }
        from = found + literal.size();
    }
    return true;
}

// Both arguments must hold the same text, one for the literal check and one for the expression.
// The matcher refers to `text16` without copying it, so that string must outlive the matcher.
std::unique_ptr<icu::RegexMatcher> RedozuCopyTranslationTemplate::firstMatch(std::string_view text,
                                                                             const icu::UnicodeString& text16) const
{
    if (!regex || !mayMatch(text)) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(regex->matcher(text16, status));
    // find() accepts a match anywhere, so only the pattern's own anchors tie it to the whole text.
    if (U_FAILURE(status) || !matcher || !matcher->find(status) || U_FAILURE(status)) {
        return nullptr;
    }
    return matcher;
}

bool RedozuCopyTranslationTemplate::matches(std::string_view text, const icu::UnicodeString& text16) const
{
    return firstMatch(text, text16) != nullptr;
}

std::optional<std::string> RedozuCopyTranslationTemplate::apply(std::string_view text,
                                                                const icu::UnicodeString& text16,
                                                                AppLanguage language) const
{
    const std::unique_ptr<icu::RegexMatcher> matcher = firstMatch(text, text16);
    if (!matcher) {
        return std::nullopt;
    }
    std::vector<std::optional<std::string>> groups;
    for (int32_t group = 1; group <= matcher->groupCount(); ++group) {
        UErrorCode status = U_ZERO_ERROR;
        // A group that took no part still gets an entry, so that the later groups keep their
        // placeholder numbers.
        if (matcher->start(group, status) < 0 || U_FAILURE(status)) {
            groups.emplace_back(std::nullopt);
            continue;
        }
        std::string captured;
        matcher->group(group, status).toUTF8String(captured);
        groups.emplace_back(std::move(captured));
    }
    // With the choices resolved first, placeholders inside the chosen form are filled too, and
    // captured text is never read as a choice.
    return fillPlaceholders(PluralForms::resolvingChoices(replacement, groups, language), groups);
}

std::string fillPlaceholders(std::string replacement, const std::vector<std::optional<std::string>>& groups)
{
    // Later groups also act on text that earlier ones put in: "{0}/{1}" with the groups "{1}" and
    // "b" becomes "{1}/{1}" and then "b/b".
    for (std::size_t index = 0; index < groups.size(); ++index) {
        if (groups[index]) {
            replacement = replacingOccurrences(replacement, "{" + std::to_string(index) + "}", *groups[index]);
        }
    }
    return replacement;
}

}  // namespace ZireviDU
