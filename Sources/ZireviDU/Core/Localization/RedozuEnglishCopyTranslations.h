#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"
#include "ZireviDU/Core/Localization/LanguageTranslationTables.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU::RedozuEnglishCopyTranslations {

// Translates a finished English text. In this order, the first hit decides: the manual exact
// table (returned as stored), the exact table, the manual templates and the shared templates
// (these three post-processed); otherwise the English text unchanged. Exact tables compare whole
// texts, canonically equivalent forms counting as equal. English and Korean, which have no
// tables, get the text back. Never fails; safe from any thread.
std::string translate(std::string_view english, AppLanguage language);

// The same pipeline over given tables.
std::string translate(std::string_view english, const LanguageTranslationTables& tables);

// The language's post-processing pairs applied in order, each replacing every occurrence.
std::string postProcess(std::string_view text, const LanguageTranslationTables& tables);

// The compiled tables of a table language, built once on first use; null for English and Korean.
const LanguageTranslationTables* tables(AppLanguage language);

// The number (from 1) of the first shared pattern that matches the text, whatever any language
// has translated.
std::optional<int> firstMatchingSharedPattern(std::string_view english);

}  // namespace ZireviDU::RedozuEnglishCopyTranslations
