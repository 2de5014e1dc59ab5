#pragma once

#include "ZireviDU/Core/Localization/RedozuCopyTranslationTemplate.h"
#include "ZireviDU/Core/Localization/TranslationData.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ZireviDU {

// One language's lookup tables, ready to use: the exact maps keyed by the composed (NFC) form of
// their English texts, the template lists in the order that decides which template wins, with
// their expressions compiled, and the ordered post-processing pairs. Rows without a translation
// are left out, so a lookup passes over them. Immutable once built; safe to read from any thread.
struct LanguageTranslationTables {
    AppLanguage language = AppLanguage::english;  // whose plural rules the templates' choices follow
    std::unordered_map<std::string, std::string> manualExact;
    std::unordered_map<std::string, std::string> exact;
    std::vector<RedozuCopyTranslationTemplate> manualTemplates;
    std::vector<RedozuCopyTranslationTemplate> templates;
    std::vector<std::pair<std::string, std::string>> postProcessing;

    // Throws std::invalid_argument for a repeated key or a row naming no shared pattern.
    static LanguageTranslationTables build(const LanguageTranslationData& data, const SharedTranslationData& shared);
};

}  // namespace ZireviDU
