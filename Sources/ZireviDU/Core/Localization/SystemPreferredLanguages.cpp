/*
 * Builds the list of preferred languages from locale variables, read through a replaceable lookup
 * function. LANGUAGE is split at its colons, then one further variable is added, each name being
 * trimmed on the way. Repeats are kept: LANGUAGE=de with LANG=de_DE gives "de" and "de_DE".
 */
#include "ZireviDU/Core/Localization/SystemPreferredLanguages.h"

#include <array>
#include <cstdlib>

namespace ZireviDU {

namespace {

// "de_DE.UTF-8@euro" → "de_DE"; empty for the locales that name no language.
std::string languageOfLocaleName(std::string_view name)
{
    const std::size_t cut = name.find_first_of(".@");
    std::string_view language = name.substr(0, cut);
    if (language == "C" || language == "POSIX") {
        return {};
    }
    return std::string(language);
}

void appendLanguage(std::vector<std::string>& languages, std::string_view localeName)
{
    std::string language = languageOfLocaleName(localeName);
    if (!language.empty()) {
        languages.push_back(std::move(language));
    }
}

}  // namespace

EnvironmentReader processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        // Copies the value at once, and a variable set to nothing comes back as an empty text, not
        // as absent.
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
}

std::vector<std::string> systemPreferredLanguages(const EnvironmentReader& environment)
{
    std::vector<std::string> languages;
    if (auto list = environment("LANGUAGE")) {
        std::string_view rest = *list;
        // For "de::fr" the empty middle entry is dropped by appendLanguage.
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            appendLanguage(languages, rest.substr(0, colon));
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    for (const std::string name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto value = environment(name); value && !value->empty()) {
            appendLanguage(languages, *value);
            // Stops even when nothing was added: with LC_ALL=C, LANG is not consulted.
            break;
        }
    }
    return languages;
}

}  // namespace ZireviDU
