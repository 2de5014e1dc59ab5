#pragma once

#include <span>
#include <vector>

// Where a sparkline's points lie for the size it is drawn at (y grows downwards).
namespace ZireviDU::SparklineGeometry {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Each value as a fraction: 0 for negative, NaN and infinite values, otherwise at most 1.
std::vector<double> normalizedValues(std::span<const double> values);

// The first point on the left edge, the last on the right; a value of 1 lies 2 below the top and
// 0 lies 2 above the bottom. None for fewer than two values or an empty size.
std::vector<Point> sparklinePoints(std::span<const double> values, double width, double height);

}  // namespace ZireviDU::SparklineGeometry
