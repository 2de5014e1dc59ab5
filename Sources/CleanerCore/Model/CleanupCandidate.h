#pragma once

#include "CleanerCore/Model/AppCacheContext.h"
#include "CleanerCore/Model/BoxedOptional.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupRecommendationReason.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Safety/CompactResourceIdentity.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// One file or folder proposed for cleanup: what the review shows and what the cleaning service
// needs to re-validate it before it is touched.
struct CleanupCandidate {
    // The category's raw value, ":" and the standardized path; stable across scans.
    std::string id;
    Platform::FileURL url;
    std::string displayName;
    CleanupCategory category = CleanupCategory::userCaches;
    // Beside the category, so that the two share one word.
    CleanupSafety safety = CleanupSafety::safe;
    std::int64_t sizeBytes = 0;
    std::optional<Platform::Date> lastModified;
    // Compact: the identity's texts are written only when it is read.
    CompactResourceIdentity resourceIdentity;
    bool isSelectedByDefault = false;
    bool requiresManualReviewBySource = false;
    // Kept out of line: few candidates have one, and a scan may hold a hundred thousand.
    BoxedOptional<AppCacheContext> appCacheContext;

    // Standardizes the URL, derives the id, defaults the display name to the last path component
    // (an empty name is kept) and clamps a negative size to 0. The URL and the identity are taken
    // over when given as temporaries.
    static CleanupCandidate make(Platform::FileURL url, const std::optional<std::string>& displayName,
                                 CleanupCategory category, std::int64_t sizeBytes,
                                 const std::optional<Platform::Date>& lastModified,
                                 CompactResourceIdentity resourceIdentity, bool isSelectedByDefault,
                                 CleanupSafety safety, bool requiresManualReviewBySource,
                                 const std::optional<AppCacheContext>& appCacheContext);

    // A candidate rebuilt through make() with another context (or none); the id is derived afresh.
    CleanupCandidate withAppCacheContext(const std::optional<AppCacheContext>& context) const;

    CleanupRecommendationReason recommendationReason() const { return CleanerCore::recommendationReason(category); }
    bool requiresManualReview() const;

    auto fields() const
    {
        return std::tie(id, url, displayName, category, sizeBytes, lastModified, resourceIdentity, isSelectedByDefault,
                        safety, requiresManualReviewBySource, appCacheContext);
    }
    friend bool operator==(const CleanupCandidate& a, const CleanupCandidate& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const CleanupCandidate& candidate);
// Takes every value as stored: the id is not recomputed, the URL not standardized, the size not clamped.
void from_json(const nlohmann::json& json, CleanupCandidate& candidate);

}  // namespace CleanerCore
