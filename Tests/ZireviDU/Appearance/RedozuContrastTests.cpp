#include "ZireviDU/Core/Appearance/RedozuContrast.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZireviDU;
using namespace ZireviDU::RedozuContrast;

namespace {

std::string fieldName(RedozuDesign::PaletteColor field)
{
    for (const auto& named : RedozuDesign::paletteFields()) {
        if (named.field == field) {
            return std::string(named.name);
        }
    }
    return "?";
}

TEST(RedozuContrast, RatiosFollowTheLuminanceFormula)
{
    EXPECT_NEAR(contrastRatio(RedozuColor::hex(0x000000), RedozuColor::hex(0xFFFFFF)), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(RedozuColor::hex(0x777777), RedozuColor::hex(0x777777)), 1.0, 1e-9);
    // The faults this table exists for: an untinted theme icon on the dark toolbar and the system
    // orange on the light window.
    EXPECT_NEAR(contrastRatio(RedozuColor::hex(0x2E3436), RedozuColor::hex(0x1D2A27)), 1.18, 0.01);
    EXPECT_NEAR(contrastRatio(RedozuColor::hex(0xFF9500), RedozuColor::hex(0xEEF3F1)), 1.96, 0.01);
    // A translucent colour is judged as drawn: white at opacity 0 on black is black.
    EXPECT_NEAR(contrastRatio(RedozuColor::hex(0xFFFFFF).withOpacity(0), RedozuColor::hex(0x000000)), 1.0, 1e-9);
}

TEST(RedozuContrast, EveryPairOfThePaletteReadsInBothSchemes)
{
    ASSERT_FALSE(palettePairs().empty());
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
        for (const Pair& pair : palettePairs()) {
            const double ratio = contrastRatio(palette.*pair.foreground, palette.*pair.background);
            EXPECT_GE(ratio, pair.minimum) << (scheme == ColorScheme::dark ? "dark " : "light ")
                                           << fieldName(pair.foreground) << " on " << fieldName(pair.background);
        }
    }
}

TEST(RedozuContrast, TheWarningOrangeReadsOnEverySurfaceItIsDrawnOn)
{
    using P = RedozuDesign::Palette;
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
        for (const auto surface : {&P::background, &P::elevated1, &P::elevated2, &P::elevated3, &P::cautionSoft}) {
            EXPECT_GE(contrastRatio(warningOrange(scheme), palette.*surface), textMinimum)
                << (scheme == ColorScheme::dark ? "dark on " : "light on ") << fieldName(surface);
        }
    }
}

TEST(RedozuContrast, EveryPaletteSymbolTintReadsOnItsOwnTileOnEverySurface)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
        for (const auto tint : symbolTints()) {
            for (const auto surface : surfaces()) {
                const double ratio = contrastRatio(palette.*tint, tile(palette.*tint, palette.*surface, scheme));
                EXPECT_GE(ratio, graphicMinimum) << (scheme == ColorScheme::dark ? "dark " : "light ") << fieldName(tint)
                                                 << " on its tile on " << fieldName(surface);
            }
        }
    }
}

// The standard colours tint symbols on their tiles (3:1) and colour texts: the insight kinds'
// labels on their tinted pills, error lines and warnings on the cards (4.5:1); every one is held
// to the text rule on the bare surface and on its tile.
TEST(RedozuContrast, TheStandardColoursReadAsTextOnEverySurfaceAndOnTheirTiles)
{
    const char* names[] = {"blue", "cyan", "green", "orange", "red"};
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        const RedozuDesign::Palette& palette = RedozuDesign::palette(scheme);
        for (const SystemColor color : allSystemColors) {
            const RedozuColor tint = systemColor(color, scheme);
            for (const auto surface : surfaces()) {
                const std::string where = std::string(scheme == ColorScheme::dark ? "dark " : "light ") +
                                          names[static_cast<int>(color)] + " on " + fieldName(surface);
                EXPECT_GE(contrastRatio(tint, palette.*surface), textMinimum) << where;
                EXPECT_GE(contrastRatio(tint, tile(tint, palette.*surface, scheme)), textMinimum) << where << "'s tile";
            }
        }
    }
}

}  // namespace
