#pragma once

#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "Platform/Foundation/Date.h"
#include "ZireviDU/Dashboard/MacDashboardSection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ZireviDU {

// The storage evidence timeline: what the figures of free space, scans, Trash moves and
// recovered space say over time, each point with an optional way to act on it.
struct StorageTrendTimeline {
    // Where the dashboard goes when the user acts on a point.
    struct Action {
        MacDashboardSection destination = MacDashboardSection::dashboard;
        friend bool operator==(const Action&, const Action&) = default;
    };

    struct Point {
        enum class Kind {
            currentStorage,
            lowDiskReminder,
            cleanupScanEstimate,
            insightReviewOpportunity,
            movedToTrashPending,
            recoveredSpace,
        };

        std::string id;
        Kind kind = Kind::currentStorage;
        std::optional<Platform::Date> occurredAt;
        std::int64_t bytes = 0;
        std::int64_t secondaryBytes = 0;
        std::int64_t itemCount = 0;
        std::optional<Action> action;
        // The flow that recorded what the point shows, when the point comes from a recorded clean.
        std::optional<CleanerCore::CleanupAuditSource> source;

        friend bool operator==(const Point&, const Point&) = default;
    };
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::StorageTrendTimeline::Point::Kind> {
    static constexpr std::array<std::string_view, 6> names{
        "currentStorage",           "lowDiskReminder",     "cleanupScanEstimate",
        "insightReviewOpportunity", "movedToTrashPending", "recoveredSpace",
    };
};
