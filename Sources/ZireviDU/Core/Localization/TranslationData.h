#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZireviDU {

// The translation tables as their data files hold them (Resources/Localization, described in
// FORMAT.md there). The files are compiled into the program; these records are what the lookup
// tables are built from and what the data checks read. Rows marked `quoted` are fixed texts
// that the tests pin; the others can be edited freely.

struct SharedTranslationKey {
    std::string english;
    std::vector<AppLanguage> absentIn;  // languages whose exact table lacks this key
};

struct SharedTranslationPattern {
    std::string pattern;
    int groupCount = 0;
};

// The English side that the six table languages share: exact-table keys and the ordered
// template patterns (numbered from 1).
struct SharedTranslationData {
    std::vector<SharedTranslationKey> keys;
    std::vector<SharedTranslationPattern> patterns;

    static SharedTranslationData parse(std::string_view json);  // throws std::invalid_argument
};

struct ExactTranslationRow {
    std::string english;
    std::optional<std::string> text;  // absent until translated; an absent row is skipped
    bool alsoExact = false;            // manual rows only: the key is in the exact table as well
    bool quoted = false;
};

struct TemplateTranslationRow {
    std::string pattern;
    std::string text;
    std::optional<int> sharedRow;  // the shared pattern this row repeats, if any
    bool quoted = false;
    bool mends = false;  // replaces a quoted row of the same pattern whose wording is wrong
};

struct SharedTemplateTranslationRow {
    int row = 0;  // number of the shared pattern, from 1
    std::string text;
    bool quoted = false;
};

struct PostProcessingPair {
    std::string from;
    std::string to;
    bool quoted = false;
};

struct LanguageTranslationData {
    AppLanguage language = AppLanguage::english;
    std::vector<ExactTranslationRow> manualExact;
    std::vector<ExactTranslationRow> exact;
    std::vector<TemplateTranslationRow> manualTemplates;
    std::vector<SharedTemplateTranslationRow> templates;
    std::vector<PostProcessingPair> postProcessing;

    static LanguageTranslationData parse(std::string_view json);  // throws std::invalid_argument
};

// The six languages that translate English texts through tables.
const std::vector<AppLanguage>& tableLanguages();

// The data compiled into the program, parsed once on first use (safe from any thread).
const SharedTranslationData& sharedTranslationData();
// Throws std::invalid_argument for English and Korean, which have no tables.
const LanguageTranslationData& languageTranslationData(AppLanguage language);

}  // namespace ZireviDU
