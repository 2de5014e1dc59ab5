/*
 * Turns a series of values into points for a line drawn in a given size, clamping the values first
 * and then spreading them evenly across the width.
 */
#include "ZireviDU/Core/Appearance/SparklineGeometry.h"

#include <algorithm>
#include <cmath>

namespace ZireviDU::SparklineGeometry {

std::vector<double> normalizedValues(std::span<const double> values)
{
    std::vector<double> result;
    result.reserve(values.size());
    for (double value : values) {
        result.push_back((!std::isfinite(value) || value < 0) ? 0.0 : std::min(value, 1.0));
    }
    return result;
}

std::vector<Point> sparklinePoints(std::span<const double> values, double width, double height)
{
    const std::vector<double> normalized = normalizedValues(values);
    const std::size_t count = normalized.size();
    // At least two values are needed for the division by `count - 1`, and the negated tests also
    // turn away a NaN size.
    if (count < 2 || !(width > 0) || !(height > 0)) {
        return {};
    }
    const double step = width / static_cast<double>(count - 1);
    const double usableHeight = std::max(height - 4, 1.0);
    std::vector<Point> points;
    points.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // At height 24, 20 are usable, so 0.25 gives 20 × 0.75 + 2 = 17.
        points.push_back({step * static_cast<double>(index), usableHeight * (1 - normalized[index]) + 2});
    }
    return points;
}

}  // namespace ZireviDU::SparklineGeometry
