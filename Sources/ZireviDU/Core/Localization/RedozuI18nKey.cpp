/*
 * Maps the keys to their dotted texts and back through one constant table of seven rows. The way
 * to a text is a direct index by the enumerator's number, the way back a linear search for an
 * exact match. The list of all keys is a separate array, so a new key has to be added to both.
 */
#include "ZireviDU/Core/Localization/RedozuI18nKey.h"

namespace ZireviDU {

namespace {

struct KeyRow {
    RedozuI18nKey key;
    std::string_view text;
};

// Rows must stand in enumerator order, because rawValue indexes by the enumerator's number:
// settingsLanguageBody is 5 and reads the sixth row.
constexpr std::array<KeyRow, 7> keyRows{{
    {RedozuI18nKey::languageTitle, "language.title"},
    {RedozuI18nKey::macOnboardingLanguageTitle, "mac.onboarding.language.title"},
    {RedozuI18nKey::macOnboardingLanguageBody, "mac.onboarding.language.body"},
    {RedozuI18nKey::macOnboardingSafetyTitle, "mac.onboarding.safety.title"},
    {RedozuI18nKey::macOnboardingSafetyBody, "mac.onboarding.safety.body"},
    {RedozuI18nKey::settingsLanguageBody, "settings.language.body"},
    {RedozuI18nKey::homeAccessGrantedStatus, "home.access.granted.status"},
}};

}  // namespace

const std::array<RedozuI18nKey, 7>& allRedozuI18nKeys()
{
    static constexpr std::array<RedozuI18nKey, 7> all{
        RedozuI18nKey::languageTitle,         RedozuI18nKey::macOnboardingLanguageTitle,
        RedozuI18nKey::macOnboardingLanguageBody, RedozuI18nKey::macOnboardingSafetyTitle,
        RedozuI18nKey::macOnboardingSafetyBody,   RedozuI18nKey::settingsLanguageBody,
        RedozuI18nKey::homeAccessGrantedStatus};
    return all;
}

std::string_view rawValue(RedozuI18nKey key) { return keyRows[static_cast<std::size_t>(key)].text; }

std::optional<RedozuI18nKey> redozuI18nKeyFromRawValue(std::string_view text)
{
    for (const KeyRow& row : keyRows) {
        if (row.text == text) {
            return row.key;
        }
    }
    return std::nullopt;
}

}  // namespace ZireviDU
