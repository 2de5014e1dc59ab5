/*
 * Turns one language's translation data into its lookup tables, joining each numbered template row
 * to the shared pattern of that number. Templates and post-processing pairs keep the order of the
 * data. Bad data throws, so a caller never receives a half-filled set of tables.
 */
#include "ZireviDU/Core/Localization/LanguageTranslationTables.h"

#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Localization/TextReplacement.h"

#include <stdexcept>

namespace ZireviDU {

namespace {

// Keys are compared after composing, so a precomposed and a decomposed spelling of the same
// accented text count as a repeat.
void insertUnique(std::unordered_map<std::string, std::string>& map, const std::string& english,
                  const std::string& text)
{
    if (!map.emplace(Platform::Text::composed(english), text).second) {
        throw std::invalid_argument("translation data: repeated key \"" + english + "\"");
    }
}

}  // namespace

LanguageTranslationTables LanguageTranslationTables::build(const LanguageTranslationData& data,
                                                           const SharedTranslationData& shared)
{
    LanguageTranslationTables tables;
    tables.language = data.language;
    for (const ExactTranslationRow& row : data.manualExact) {
        if (!row.text) {
            continue;
        }
        insertUnique(tables.manualExact, row.english, *row.text);
        // Such a row fills both maps, so the same English text in data.exact, if it has a
        // translation, throws below instead of overriding it.
        if (row.alsoExact) {
            insertUnique(tables.exact, row.english, *row.text);
        }
    }
    for (const ExactTranslationRow& row : data.exact) {
        if (row.text) {
            insertUnique(tables.exact, row.english, *row.text);
        }
    }
    for (const TemplateTranslationRow& row : data.manualTemplates) {
        tables.manualTemplates.push_back(RedozuCopyTranslationTemplate::make(row.pattern, row.text));
    }
    int previousRow = 0;
    for (const SharedTemplateTranslationRow& row : data.templates) {
        // Row numbers count from 1 and must rise strictly, so 0, a repeat or a step back is
        // refused, as is 4 when there are three patterns. Row 1 reads shared.patterns[0].
        if (row.row <= previousRow || row.row > static_cast<int>(shared.patterns.size())) {
            throw std::invalid_argument("translation data: template row " + std::to_string(row.row) +
                                        " is out of order or names no shared pattern");
        }
        previousRow = row.row;
        tables.templates.push_back(
            RedozuCopyTranslationTemplate::make(shared.patterns[static_cast<std::size_t>(row.row - 1)].pattern, row.text));
    }
    for (const PostProcessingPair& pair : data.postProcessing) {
        tables.postProcessing.emplace_back(pair.from, pair.to);
    }
    return tables;
}

}  // namespace ZireviDU
