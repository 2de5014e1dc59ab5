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

}  // namespace
