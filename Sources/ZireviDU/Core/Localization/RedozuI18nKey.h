#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ZireviDU {

// The interface texts kept in the per-language string tables rather than in the catalogue.
enum class RedozuI18nKey {
    languageTitle,
    macOnboardingLanguageTitle,
    macOnboardingLanguageBody,
    macOnboardingSafetyTitle,
    macOnboardingSafetyBody,
    settingsLanguageBody,
    homeAccessGrantedStatus,  // takes one text argument: the granted folder's path
};

const std::array<RedozuI18nKey, 7>& allRedozuI18nKeys();
std::string_view rawValue(RedozuI18nKey key);  // "language.title", …
std::optional<RedozuI18nKey> redozuI18nKeyFromRawValue(std::string_view text);

}  // namespace ZireviDU
