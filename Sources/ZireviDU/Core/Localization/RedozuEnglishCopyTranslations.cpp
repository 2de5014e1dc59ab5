/*
 * An English text is looked up whole in hash maps first and only then tried against templates, one
 * by one in table order. The maps are asked with the composed form, the templates with the text as
 * given. What is found, except in the manual exact table, passes through the language's
 * replacement pairs. Each language's tables are built once behind a flag and afterwards handed out
 * as a pointer to constant data.
 */
#include "ZireviDU/Core/Localization/RedozuEnglishCopyTranslations.h"

#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Localization/TextReplacement.h"

#include <array>
#include <mutex>

namespace ZireviDU::RedozuEnglishCopyTranslations {

namespace {

// The map compares bytes, so the caller must compose the text first; a decomposed "é" would miss a
// composed key.
std::optional<std::string> exactHit(const std::unordered_map<std::string, std::string>& map,
                                    const std::string& composedText)
{
    auto found = map.find(composedText);
    return found == map.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::optional<std::string> firstTemplateHit(const std::vector<RedozuCopyTranslationTemplate>& templates,
                                            std::string_view text, const icu::UnicodeString& text16,
                                            AppLanguage language)
{
    // The order of the templates is their priority: where two match, the earlier one decides.
    for (const RedozuCopyTranslationTemplate& candidate : templates) {
        if (auto filled = candidate.apply(text, text16, language)) {
            return filled;
        }
    }
    return std::nullopt;
}

// Replaces with canonical equivalence: a text that is not composed is searched in its composed
// form, and only when a pair applies does the composed form replace the original.
std::string applyPairs(std::string_view text, const LanguageTranslationTables& tables)
{
    std::string composed = Platform::Text::composed(text);
    std::string result = composed;
    // Each pair works on the result of those before it, so their order matters: with a to b
    // followed by b to c, "a" ends as "c".
    for (const auto& [from, to] : tables.postProcessing) {
        result = replacingOccurrences(result, from, to);
    }
    // The comparison is with the composed form, so a text that no pair changed keeps its original
    // bytes.
    return result == composed ? std::string(text) : result;
}

}  // namespace

std::string postProcess(std::string_view text, const LanguageTranslationTables& tables)
{
    return applyPairs(text, tables);
}

std::string translate(std::string_view english, const LanguageTranslationTables& tables)
{
    const std::string composed = Platform::Text::composed(english);
    if (auto manual = exactHit(tables.manualExact, composed)) {
        return *manual;
    }
    if (auto exact = exactHit(tables.exact, composed)) {
        return postProcess(*exact, tables);
    }
    // Only the templates need UTF-16, so the conversion waits until both exact tables have missed,
    // and then serves both template lists.
    const icu::UnicodeString text16 = icu::UnicodeString::fromUTF8(english);
    if (auto filled = firstTemplateHit(tables.manualTemplates, english, text16, tables.language)) {
        return postProcess(*filled, tables);
    }
    if (auto filled = firstTemplateHit(tables.templates, english, text16, tables.language)) {
        return postProcess(*filled, tables);
    }
    return std::string(english);
}

const LanguageTranslationTables* tables(AppLanguage language)
{
    if (language == AppLanguage::english || language == AppLanguage::korean) {
        return nullptr;
    }
    static std::array<std::once_flag, 8> once;
    static std::array<std::optional<LanguageTranslationTables>, 8> built;
    const auto index = static_cast<std::size_t>(language);
    // Every caller waits here until the build is done, so the slot is filled when it is read
    // below. If the build throws, the flag stays unset and the next call tries again.
    std::call_once(once[index], [&] {
        built[index] = LanguageTranslationTables::build(languageTranslationData(language), sharedTranslationData());
    });
    return &*built[index];
}

std::string translate(std::string_view english, AppLanguage language)
{
    const LanguageTranslationTables* languageTables = tables(language);
    return languageTables ? translate(english, *languageTables) : std::string(english);
}

std::optional<int> firstMatchingSharedPattern(std::string_view english)
{
    // The replacements stay empty because only matches() is used. A pattern that does not compile
    // still takes its place in the list, so the numbers of those after it do not shift.
    static const std::vector<RedozuCopyTranslationTemplate> patterns = [] {
        std::vector<RedozuCopyTranslationTemplate> compiled;
        for (const SharedTranslationPattern& pattern : sharedTranslationData().patterns) {
            compiled.push_back(RedozuCopyTranslationTemplate::make(pattern.pattern, {}));
        }
        return compiled;
    }();
    const icu::UnicodeString text16 = icu::UnicodeString::fromUTF8(english);
    for (std::size_t index = 0; index < patterns.size(); ++index) {
        if (patterns[index].matches(english, text16)) {
            // The list counts from 0 and the reported number from 1, so a hit at index 0 is
            // returned as 1.
            return static_cast<int>(index + 1);
        }
    }
    return std::nullopt;
}

}  // namespace ZireviDU::RedozuEnglishCopyTranslations
