#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <optional>

namespace ZireviDU {

// Where the recurring safety review stands at a given moment.
struct CleanupReviewCadenceStatus {
    enum class Kind { disabled, notStarted, due, upcoming };

    Kind kind = Kind::disabled;
    // When the next review falls due; absent while disabled or not started.
    std::optional<Platform::Date> nextReviewAt;
    // Whole days left, 0 when due; absent while disabled or not started.
    std::optional<std::int64_t> daysUntilNextReview;

    friend bool operator==(const CleanupReviewCadenceStatus&, const CleanupReviewCadenceStatus&) = default;
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::CleanupReviewCadenceStatus::Kind> {
    static constexpr std::array<std::string_view, 4> names{"disabled", "notStarted", "due", "upcoming"};
};
