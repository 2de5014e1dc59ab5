/*
 * Holds the fixed table of review profiles, finds one by id and converts profiles to and from
 * JSON. The table is built on first use and then shared, so the spans and references handed out
 * stay valid after the call returns. Profiles read from JSON are separate values and need not
 * match a table entry.
 */
#include "ZireviDU/Core/Advice/CleanupReviewProfile.h"

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace ZireviDU {

using CleanerCore::CleanupCategory;
using CleanerCore::CleanupScanMode;

std::span<const CleanupReviewProfile> CleanupReviewProfile::builtIn()
{
    // Entries are filled by position in the order the struct declares its fields, the last two
    // being the custom-folder and ignore-rule flags; swapping those two would still compile.
    // Balanced must stay first, because the lookup falls back to the front entry.
    static const std::array<CleanupReviewProfile, 3> profiles{{
        {CleanupReviewProfileID::balanced, CleanupReviewProfileScope::standardSafeRoots, CleanupScanMode::standard,
         {CleanupCategory::userCaches, CleanupCategory::userLogs, CleanupCategory::temporaryFiles}, false, true},
        {CleanupReviewProfileID::downloads, CleanupReviewProfileScope::downloadsInsights, CleanupScanMode::standard,
         {CleanupCategory::temporaryFiles}, false, true},
        {CleanupReviewProfileID::developerCaches, CleanupReviewProfileScope::developerCacheReview,
         CleanupScanMode::aggressive,
         {CleanupCategory::xcodeDerivedData, CleanupCategory::simulatorCaches, CleanupCategory::xcodeDeviceSupport},
         false, true},
    }};
    return profiles;
}

const CleanupReviewProfile& CleanupReviewProfile::profile(CleanupReviewProfileID id)
{
    const auto profiles = builtIn();
    const auto match =
        std::find_if(profiles.begin(), profiles.end(), [id](const CleanupReviewProfile& entry) { return entry.id == id; });
    return match != profiles.end() ? *match : profiles.front();
}

void to_json(nlohmann::json& json, const CleanupReviewProfile& profile)
{
    json = nlohmann::json{
        {"id", profile.id},
        {"scope", profile.scope},
        {"scanMode", profile.scanMode},
        {"categories", profile.categories},
        {"includesCustomFolders", profile.includesCustomFolders},
        {"respectsIgnoreAndSnoozeRules", profile.respectsIgnoreAndSnoozeRules},
    };
}

void from_json(const nlohmann::json& json, CleanupReviewProfile& profile)
{
    using namespace Platform::Json;
    requireObject(json, "CleanupReviewProfile");
    const auto& categories = require(json, "categories");
    // Tested here so that a wrong type raises the same DecodingError as other bad input, not the
    // JSON library's own exception.
    if (!categories.is_array()) {
        throw DecodingError("Expected an array for \"categories\"");
    }
    // Also filled by position, so a new struct field needs its place here too. A field that throws
    // leaves the target as it was.
    profile = {
        requiredEnum(json, "id", cleanupReviewProfileIDFromRawValue),
        requiredEnum(json, "scope", cleanupReviewProfileScopeFromRawValue),
        requiredEnum(json, "scanMode", CleanerCore::cleanupScanModeFromRawValue),
        categories.get<std::vector<CleanupCategory>>(),
        required<bool>(json, "includesCustomFolders", asBool),
        required<bool>(json, "respectsIgnoreAndSnoozeRules", asBool),
    };
}

}  // namespace ZireviDU
