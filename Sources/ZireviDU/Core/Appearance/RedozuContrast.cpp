/*
 * Works out how strongly a colour stands out on another and lists the palette combinations that
 * have to reach a minimum. A ratio is found by mixing a translucent foreground into its
 * background, turning each 8-bit component into linear light and comparing the two weighted sums.
 * The pair list holds pointers to palette fields, not colours, so one list serves the dark and the
 * light palette alike. Tiles use the same mixing step and come out opaque, so a tile can in turn
 * be the background of a ratio.
 */
#include "ZireviDU/Core/Appearance/RedozuContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ZireviDU::RedozuContrast {

namespace {

using P = RedozuDesign::Palette;

// The luminance weights apply to linear light, so the sRGB curve is undone first; components up to
// 10 take the straight part (10 / 255 is 0.039), 11 and above the power.
double linear(std::uint8_t component)
{
    const double value = component / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

// Callers clamp the opacity to 0 to 1, which keeps the result within 8 bits: 255 over 0 at 0.18 is
// 45.9 and gives 46.
std::uint8_t over(std::uint8_t top, std::uint8_t bottom, double opacity)
{
    return static_cast<std::uint8_t>(std::lround(top * opacity + bottom * (1.0 - opacity)));
}

constexpr std::array textColors{&P::ink, &P::ink2, &P::ink3, &P::ink4, &P::accent, &P::accentDeep,
                                &P::safe, &P::caution, &P::review};
// A field added here also gets a pair with each text colour and one with the outline, and appears
// in `surfaces()`.
constexpr std::array surfaceFields{&P::background, &P::elevated1, &P::elevated2, &P::elevated3, &P::sidebar};
constexpr std::array symbolTintFields{&P::ink3, &P::ink4, &P::accent, &P::safe, &P::caution, &P::review, &P::heatmapMid};

std::vector<Pair> makePairs()
{
    std::vector<Pair> pairs;
    for (const auto text : textColors) {
        for (const auto surface : surfaceFields) {
            pairs.push_back({text, surface, textMinimum});
        }
    }
    // Tinted badges and pills, and the primary button's label on its gradient.
    pairs.push_back({&P::accent, &P::accentSoft, textMinimum});
    pairs.push_back({&P::safe, &P::safeSoft, textMinimum});
    pairs.push_back({&P::caution, &P::cautionSoft, textMinimum});
    pairs.push_back({&P::review, &P::reviewSoft, textMinimum});
    pairs.push_back({&P::accentForeground, &P::accent, textMinimum});
    pairs.push_back({&P::accentForeground, &P::accentDeep, textMinimum});
    // The outline of an unselected check box or selection mark.
    for (const auto surface : surfaceFields) {
        pairs.push_back({&P::lineStrong, surface, graphicMinimum});
    }
    return pairs;
}

}  // namespace

double relativeLuminance(RedozuColor color)
{
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrastRatio(RedozuColor foreground, RedozuColor background)
{
    const double opacity = std::clamp(foreground.opacity, 0.0, 1.0);
    const RedozuColor drawn{over(foreground.red, background.red, opacity), over(foreground.green, background.green, opacity),
                            over(foreground.blue, background.blue, opacity), 1.0};
    const double a = relativeLuminance(drawn);
    const double b = relativeLuminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::span<const Pair> palettePairs()
{
    // Built on the first call and kept, so the returned span stays valid between calls.
    static const std::vector<Pair> pairs = makePairs();
    return pairs;
}

RedozuColor systemColor(SystemColor color, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    switch (color) {
    case SystemColor::blue: return RedozuColor::hex(dark ? 0x60AFFF : 0x005DC2);
    case SystemColor::cyan: return RedozuColor::hex(dark ? 0x49B6E9 : 0x1E688A);
    case SystemColor::green: return RedozuColor::hex(dark ? 0x34C759 : 0x1D6F32);
    case SystemColor::orange: return RedozuColor::hex(dark ? 0xFF9500 : 0x8C5100);
    case SystemColor::red: return RedozuColor::hex(dark ? 0xFF7F77 : 0xB52A22);
    }
    return RedozuColor::hex(dark ? 0xFFFFFF : 0x000000);
}

RedozuColor warningOrange(ColorScheme scheme)
{
    return systemColor(SystemColor::orange, scheme);
}

double tileOpacity(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? 0.18 : 0.12;
}

RedozuColor tile(RedozuColor tint, RedozuColor surface, ColorScheme scheme)
{
    // The tint's own opacity scales the tile's: a tint at 0.5 is laid on at 0.09 in dark.
    const double opacity = tileOpacity(scheme) * std::clamp(tint.opacity, 0.0, 1.0);
    return RedozuColor{over(tint.red, surface.red, opacity), over(tint.green, surface.green, opacity),
                       over(tint.blue, surface.blue, opacity), 1.0};
}

std::span<const RedozuDesign::PaletteColor> surfaces()
{
    return surfaceFields;
}

std::span<const RedozuDesign::PaletteColor> symbolTints()
{
    return symbolTintFields;
}

}  // namespace ZireviDU::RedozuContrast
