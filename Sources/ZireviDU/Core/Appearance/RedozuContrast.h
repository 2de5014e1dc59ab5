#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <span>
#include <string_view>

// Contrast of what the interface draws on what, by the relative-luminance ratio of the Web
// Content Accessibility Guidelines: body text needs 4.5:1, control borders and symbols 3:1.
namespace ZireviDU::RedozuContrast {

inline constexpr double textMinimum = 4.5;
inline constexpr double graphicMinimum = 3.0;

// Relative luminance of an sRGB colour, 0 (black) to 1 (white); opacity is ignored.
double relativeLuminance(RedozuColor color);
// (lighter + 0.05) / (darker + 0.05), from 1 to 21; a translucent foreground is first laid
// over the background.
double contrastRatio(RedozuColor foreground, RedozuColor background);

// Where the interface draws a palette colour on another.
struct Pair {
    RedozuDesign::PaletteColor foreground;
    RedozuDesign::PaletteColor background;
    double minimum;
};
std::span<const Pair> palettePairs();

// The orange of warnings (the aggressive scan, the access panel, the busy note) as it is drawn
// on the window's surfaces: the platform's system orange in dark, a deeper orange in light,
// where the system orange reads at less than 2:1.
RedozuColor warningOrange(ColorScheme scheme);

}  // namespace ZireviDU::RedozuContrast
