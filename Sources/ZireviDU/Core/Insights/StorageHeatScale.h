#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <cstdint>
#include <string>
#include <string_view>

// How the storage map colours and measures a folder against the largest folder: the heat band
// of its share, the fill and outline strength, the length of its size bar, and the texts its
// row and treemap cell build from the caller's pieces.
namespace ZireviDU::StorageHeatScale {

// size / max, kept to [0, 1]; 0 when max is below 1 or the share is negative or not a number.
double ratio(std::int64_t sizeBytes, std::int64_t maxBytes);
// The band of the unclamped share: review from 0.75 (also above 1), caution from 0.45,
// heatmapMid from 0.2, accent from 0.06, safe below and for shares that make no sense.
RedozuDesign::PaletteColor tint(std::int64_t sizeBytes, std::int64_t maxBytes);
double fillOpacity(double clampedRatio, bool isDark);
// The cell outline: the fill plus 0.18, at most 0.95.
double outlineOpacity(double fillOpacity);
// The bar's length on a track of `trackWidth`: at least 3 % of it and never under 8 points.
double barWidth(double trackWidth, std::int64_t sizeBytes, std::int64_t maxBytes);
// Cells of at least 48 x 44 points carry their three labels; smaller ones are plain tiles.
bool cellShowsLabels(double width, double height);

// "count", or "count · partial" for a folder that was only partly scanned.
std::string countLine(std::string_view itemCountText, bool isTruncated, std::string_view truncatedText);
// "size, count" and ", partial" for a partly scanned folder.
std::string accessibilityDetail(std::string_view sizeText, std::string_view itemCountText, bool isTruncated,
                                std::string_view truncatedText);

}  // namespace ZireviDU::StorageHeatScale
