#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Core/Cleanup/CleanupIgnoreDuration.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace ZireviDU {

// One snoozed cleanup candidate. It matches later scans by the candidate's id.
struct IgnoredCleanupItem {
    std::string id;
    std::string displayName;
    std::string path;  // standardized
    CleanerCore::CleanupCategory category = CleanerCore::CleanupCategory::userCaches;
    std::int64_t sizeBytes = 0;
    Platform::Date ignoredAt;
    CleanupIgnoreDuration duration = CleanupIgnoreDuration::untilShownAgain;
    std::optional<Platform::Date> expiresAt;

    static IgnoredCleanupItem make(const CleanerCore::CleanupCandidate& candidate, Platform::Date ignoredAt,
                                   CleanupIgnoreDuration duration);

    // At expiresAt itself the snooze has ended.
    bool isActive(Platform::Date at) const { return !expiresAt || at < *expiresAt; }

    friend bool operator==(const IgnoredCleanupItem&, const IgnoredCleanupItem&) = default;
};

// A missing or null "duration" reads as untilShownAgain, which never expires whatever
// "expiresAt" holds; a timed duration without "expiresAt" ends its length after "ignoredAt".
void to_json(nlohmann::json& json, const IgnoredCleanupItem& item);
void from_json(const nlohmann::json& json, IgnoredCleanupItem& item);

}  // namespace ZireviDU

template <>
struct std::hash<ZireviDU::IgnoredCleanupItem> {
    std::size_t operator()(const ZireviDU::IgnoredCleanupItem& item) const noexcept
    {
        return std::hash<std::string>{}(item.id) ^ (std::hash<double>{}(item.ignoredAt.secondsSinceReferenceDate) << 1);
    }
};
