#pragma once

#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Scanning/CleanupScanMode.h"

#include <nlohmann/json.hpp>

#include <array>
#include <span>
#include <vector>

namespace ZireviDU {

enum class CleanupReviewProfileID { balanced, downloads, developerCaches };
enum class CleanupReviewProfileScope { standardSafeRoots, downloadsInsights, developerCacheReview };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::CleanupReviewProfileID> {
    static constexpr std::array<std::string_view, 3> names{"balanced", "downloads", "developerCaches"};
};

template <>
struct CleanerCore::RawValues<ZireviDU::CleanupReviewProfileScope> {
    static constexpr std::array<std::string_view, 3> names{"standardSafeRoots", "downloadsInsights",
                                                           "developerCacheReview"};
};

namespace ZireviDU {

using CleanerCore::from_json;
using CleanerCore::to_json;

inline std::optional<CleanupReviewProfileID> cleanupReviewProfileIDFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<CleanupReviewProfileID>(text);
}

inline std::optional<CleanupReviewProfileScope> cleanupReviewProfileScopeFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<CleanupReviewProfileScope>(text);
}

// What one kind of recurring review looks at. A profile only describes: choosing one changes
// neither the scan mode, nor the scanned locations, nor any selection, and the guard flags say so
// for every profile alike.
struct CleanupReviewProfile {
    CleanupReviewProfileID id = CleanupReviewProfileID::balanced;
    CleanupReviewProfileScope scope = CleanupReviewProfileScope::standardSafeRoots;
    CleanerCore::CleanupScanMode scanMode = CleanerCore::CleanupScanMode::standard;
    std::vector<CleanerCore::CleanupCategory> categories;
    bool includesCustomFolders = false;
    bool respectsIgnoreAndSnoozeRules = true;

    static constexpr bool allowsAutomaticCleanup = false;
    static constexpr bool allowsPermanentDelete = false;
    static constexpr bool requiresUserConfirmation = true;
    static constexpr bool isDescriptiveOnly = true;
    static constexpr bool canAlterScannerRoots = false;
    static constexpr bool canAlterCleanupSelection = false;
    static constexpr bool canAlterProtectedPathPolicy = false;
    static constexpr bool canAlterCleanupMode = false;
    static constexpr bool canAlterIgnoreSafetyPolicy = false;

    // The three built-in profiles in the order the review panel lists them: balanced, downloads,
    // developer caches.
    static std::span<const CleanupReviewProfile> builtIn();
    // The built-in profile with that id (every id has one; balanced otherwise).
    static const CleanupReviewProfile& profile(CleanupReviewProfileID id);

    auto fields() const
    {
        return std::tie(id, scope, scanMode, categories, includesCustomFolders, respectsIgnoreAndSnoozeRules);
    }
    friend bool operator==(const CleanupReviewProfile&, const CleanupReviewProfile&) = default;
};

void to_json(nlohmann::json& json, const CleanupReviewProfile& profile);
// Every key is required.
void from_json(const nlohmann::json& json, CleanupReviewProfile& profile);

}  // namespace ZireviDU
