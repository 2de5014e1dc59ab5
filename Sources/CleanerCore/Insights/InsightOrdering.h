#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Text.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// The comparisons every insight ordering is made of.
namespace CleanerCore::InsightOrdering {

// A missing date counts as the far future, so undated items come after dated ones.
inline double dateKey(const std::optional<Platform::Date>& date)
{
    return date ? date->secondsSinceReferenceDate : std::numeric_limits<double>::infinity();
}

// Code-point order after canonical composition: case-sensitive, upper case first.
inline bool pathComesBefore(std::string_view a, std::string_view b)
{
    return Platform::Text::compareCodePoints(a, b) < 0;
}

// Larger size first, then the older date, then the smaller path; false for equal keys.
inline bool prefersLargerOlderThenPath(std::int64_t sizeA, const std::optional<Platform::Date>& dateA,
                                       std::string_view pathA, std::int64_t sizeB,
                                       const std::optional<Platform::Date>& dateB, std::string_view pathB)
{
    if (sizeA != sizeB)
        return sizeA > sizeB;
    const auto keyA = dateKey(dateA);
    const auto keyB = dateKey(dateB);
    if (keyA != keyB)
        return keyA < keyB;
    return pathComesBefore(pathA, pathB);
}

}  // namespace CleanerCore::InsightOrdering
