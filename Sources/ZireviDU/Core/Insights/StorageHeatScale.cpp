/*
 * Turns a folder's size and the largest size into the numbers, colour band and short texts its
 * place on the map is drawn with. ratio, tint and barWidth all start from rawShare and so agree on
 * which sizes make no sense; each has its own fallback for them. Nothing is stored between calls.
 */
#include "ZireviDU/Core/Insights/StorageHeatScale.h"

#include <algorithm>

namespace ZireviDU::StorageHeatScale {

namespace {

// The share as drawn, before clamping; negative when it makes no sense.
double rawShare(std::int64_t sizeBytes, std::int64_t maxBytes)
{
    // Keeps zero and negative maxima out of the division; -1 cannot be mistaken for a real share,
    // which is at least 0.
    if (maxBytes < 1) {
        return -1;
    }
    const double share = static_cast<double>(sizeBytes) / static_cast<double>(maxBytes);
    return share >= 0 ? share : -1;
}

}  // namespace

double ratio(std::int64_t sizeBytes, std::int64_t maxBytes)
{
    const double share = rawShare(sizeBytes, maxBytes);
    return share < 0 ? 0 : std::min(share, 1.0);
}

RedozuDesign::PaletteColor tint(std::int64_t sizeBytes, std::int64_t maxBytes)
{
    using Palette = RedozuDesign::Palette;
    const double share = rawShare(sizeBytes, maxBytes);
    if (share < 0) {
        return &Palette::safe;
    }
    // Tested from the top down, so each band needs only its lower bound: 0.5 fails here and stops
    // at caution.
    if (share >= 0.75) {
        return &Palette::review;
    }
    if (share >= 0.45) {
        return &Palette::caution;
    }
    if (share >= 0.2) {
        return &Palette::heatmapMid;
    }
    return share >= 0.06 ? &Palette::accent : &Palette::safe;
}

double fillOpacity(double clampedRatio, bool isDark)
{
    // From ratio 0 to 1 this runs from 0.42 to 0.84 in dark and from 0.24 to 0.58 in light.
    return isDark ? 0.42 + 0.42 * clampedRatio : 0.24 + 0.34 * clampedRatio;
}

double outlineOpacity(double fillOpacity)
{
    return std::min(fillOpacity + 0.18, 0.95);
}

double barWidth(double trackWidth, std::int64_t sizeBytes, std::int64_t maxBytes)
{
    const double share = rawShare(sizeBytes, maxBytes);
    double width = trackWidth;
    if (share < 0) {
        width = trackWidth * 0.03;
    } else if (share < 1) {
        // On a track of 200, a share of 0.5 gives 100, while 0.01 gives 6 and is raised to 8
        // below.
        width = trackWidth * std::max(share, 0.03);
    }
    return std::max(width, 8.0);
}

bool cellShowsLabels(double width, double height)
{
    return width >= 48 && height >= 44;
}

std::string countLine(std::string_view itemCountText, bool isTruncated, std::string_view truncatedText)
{
    std::string line(itemCountText);
    if (isTruncated) {
        line.append(" · ").append(truncatedText);
    }
    return line;
}

std::string accessibilityDetail(std::string_view sizeText, std::string_view itemCountText, bool isTruncated,
                                std::string_view truncatedText)
{
    std::string detail(sizeText);
    detail.append(", ").append(itemCountText);
    if (isTruncated) {
        detail.append(", ").append(truncatedText);
    }
    return detail;
}

}  // namespace ZireviDU::StorageHeatScale
