#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "ZireviDU/Core/Dashboard/MacDashboardSection.h"

#include <cstdint>
#include <string>

namespace ZireviDU {

// One card of the smart-cleanup coach: what to look at next and which section opens it. A list
// never holds two cards of one kind.
struct StorageRecommendation {
    enum class Kind {
        lowDiskReview,
        duplicateReview,
        permissionGuide,
        cleanupReview,
        largeFileReview,
        downloadsReview,
        scanPrimer,
    };

    struct Action {
        MacDashboardSection destination = MacDashboardSection::dashboard;
        friend bool operator==(const Action&, const Action&) = default;
    };

    Kind kind = Kind::scanPrimer;
    std::string title;
    std::string body;
    std::string detail;
    std::string actionTitle;
    std::string systemImage;
    std::int64_t priority = 0;
    Action action;

    std::string_view id() const;

    friend bool operator==(const StorageRecommendation&, const StorageRecommendation&) = default;
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::StorageRecommendation::Kind> {
    static constexpr std::array<std::string_view, 7> names{
        "lowDiskReview",   "duplicateReview", "permissionGuide", "cleanupReview",
        "largeFileReview", "downloadsReview", "scanPrimer",
    };
};

namespace ZireviDU {

inline std::string_view StorageRecommendation::id() const
{
    return CleanerCore::rawValue(kind);
}

}  // namespace ZireviDU
