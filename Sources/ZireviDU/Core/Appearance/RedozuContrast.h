#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <array>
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

// The platform's standard colours that some cards and rows draw instead of palette colours (the
// insight kinds, the evidence and export cards, error lines). Each is the platform's own value
// (blue #007AFF, cyan #32ADE6, green #34C759, orange #FF9500, red #FF3B30) where that reads;
// where it does not (all of them on the light surfaces, blue, cyan and red on the dark ones) it
// is deepened or lightened just enough that it reads as text on every surface and on a tile of
// its own tint, so one colour serves the symbol, its tile and its label.
enum class SystemColor { blue, cyan, green, orange, red };
RedozuColor systemColor(SystemColor color, ColorScheme scheme);
inline constexpr std::array allSystemColors{SystemColor::blue, SystemColor::cyan, SystemColor::green,
                                            SystemColor::orange, SystemColor::red};

// The orange of warnings (the aggressive scan, the access panel, the busy note).
RedozuColor warningOrange(ColorScheme scheme);

// A tinted tile: the fill behind a symbol drawn in its tint (card headers, row kinds, pills), the
// tint at 0.18 opacity in dark and 0.12 in light, laid over the surface below.
double tileOpacity(ColorScheme scheme);
RedozuColor tile(RedozuColor tint, RedozuColor surface, ColorScheme scheme);

// The surfaces symbols and texts sit on: the window, the three card levels, the sidebar.
std::span<const RedozuDesign::PaletteColor> surfaces();
// Palette colours the screens tint symbols with, each on a tile of itself (card headers, the
// empty state's tile, the scan runner, the system pages' cards).
std::span<const RedozuDesign::PaletteColor> symbolTints();

}  // namespace ZireviDU::RedozuContrast
