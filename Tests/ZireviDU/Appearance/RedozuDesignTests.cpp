/*
 * Pins the palettes, appearance modes, text scales and font sizes to literal values, so a changed
 * colour or factor fails here until the expectation is changed too. The palette test walks its
 * table side by side with paletteFields(), which pairs a name with a pointer to a Palette member,
 * and uses that pointer on both palettes. The other tests cover parsing of raw values, the choice
 * of scheme and the rounding of scaled sizes.
 */
#include "ZireviDU/Core/Appearance/RedozuAppearanceMode.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

using namespace ZireviDU;
using namespace ZireviDU::RedozuDesign;

namespace {

// Colours are 0xRRGGBB without opacity. Dark comes before light, and as both have the same type,
// swapped columns would still compile.
struct PaletteRow {
    const char* field;
    std::uint32_t dark;
    std::uint32_t light;
};

// Rows are matched to paletteFields() by index, so a new palette field needs its row at the same
// position.
const PaletteRow paletteTable[] = {
    {"background", 0x081310, 0xEEF3F1},       {"elevated1", 0x14221F, 0xFFFFFF},
    {"elevated2", 0x111F1C, 0xF8FBFA},        {"elevated3", 0x1A2B27, 0xE8F0EE},
    {"sidebar", 0x0C1714, 0xF4F9F7},          {"line", 0x31443E, 0xD8E1DD},
    {"lineStrong", 0x627B73, 0x778982},       {"lineSoft", 0x20332E, 0xE8F0EE},
    {"ink", 0xFFFFFF, 0x12201D},              {"ink2", 0xD1E1DA, 0x354540},
    {"ink3", 0xA9BBB3, 0x56645E},             {"ink4", 0x8FA099, 0x606E68},
    {"accent", 0x51E29E, 0x0D734E},           {"accentSoft", 0x173F30, 0xDDF8EC},
    {"accentDeep", 0x18B776, 0x0B6644},       {"accentForeground", 0x081310, 0xFFFFFF},
    {"safe", 0x51E29E, 0x0D734E},             {"safeSoft", 0x173F30, 0xDFF1E5},
    {"caution", 0xF6BD60, 0x8C5C10},          {"cautionSoft", 0x3F3019, 0xFFF3DC},
    {"review", 0xFF8B8B, 0xB83A3A},           {"reviewSoft", 0x432222, 0xFFE8E8},
    {"heatmapMid", 0x789DF5, 0x3678FF},       {"heatmapInvertedInk", 0x000000, 0xFFFFFF},
    {"heatmapInvertedInk2", 0x080808, 0xF2F4F8}, {"heatmapInvertedInk3", 0x111111, 0xE6EBF3},
};

TEST(RedozuDesignPalette, EveryFieldInBothSchemesIsTheTableValueFullyOpaque)
{
    const auto& fields = paletteFields();
    // This has to be an ASSERT: the loop runs over the fields, and with fewer rows than fields it
    // would read past the end of the table.
    ASSERT_EQ(std::size(paletteTable), fields.size());
    for (std::size_t index = 0; index < fields.size(); ++index) {
        const PaletteRow& row = paletteTable[index];
        // Adds the field name to each failure in this pass, since the colour checks print only
        // numbers.
        SCOPED_TRACE(row.field);
        EXPECT_EQ(fields[index].name, row.field);  // declaration order
        const RedozuColor dark = darkPalette().*fields[index].field;
        const RedozuColor light = lightPalette().*fields[index].field;
        EXPECT_EQ(dark.rgb(), row.dark);
        EXPECT_EQ(light.rgb(), row.light);
        // The table holds no opacity, so it is checked apart from the colour.
        EXPECT_EQ(dark.opacity, 1.0);
        EXPECT_EQ(light.opacity, 1.0);
    }
}

TEST(RedozuDesignPalette, SharedValuesStaySeparateFieldsAndSchemesPickTheirPalette)
{
    EXPECT_EQ(darkPalette().safe, darkPalette().accent);
    // Both soft colours are 0x173F30 in the dark palette but 0xDFF1E5 and 0xDDF8EC in the light
    // one, so merging the fields would change the light scheme.
    EXPECT_NE(lightPalette().safeSoft, lightPalette().accentSoft);
    // Addresses are compared, not values: palette() has to hand out the shared object and not a
    // copy.
    EXPECT_EQ(&palette(ColorScheme::dark), &darkPalette());
    EXPECT_EQ(&palette(ColorScheme::light), &lightPalette());
    EXPECT_EQ(&darkPalette(), &darkPalette());  // built once
}

TEST(RedozuAppearanceMode, RawValuesAreExactAndResolveAgainstTheSystemScheme)
{
    EXPECT_EQ(redozuAppearanceModeFromRawValue("dark"), RedozuAppearanceMode::dark);
    // Unknown spellings give nullopt and not a default, so the fallback is left to the caller.
    for (const char* other : {"Dark", "SYSTEM", "", "auto"}) {
        EXPECT_EQ(redozuAppearanceModeFromRawValue(other), std::nullopt) << other;
    }
    // Each listed mode must survive the way to its raw value and back.
    for (auto mode : allRedozuAppearanceModes()) {
        EXPECT_EQ(redozuAppearanceModeFromRawValue(rawValue(mode)), mode);
    }
    EXPECT_EQ(resolvedColorScheme(RedozuAppearanceMode::system, ColorScheme::dark), ColorScheme::dark);
    EXPECT_EQ(resolvedColorScheme(RedozuAppearanceMode::system, ColorScheme::light), ColorScheme::light);
    // An explicit mode is paired with the opposite system scheme, which shows that the system
    // scheme is ignored.
    EXPECT_EQ(resolvedColorScheme(RedozuAppearanceMode::light, ColorScheme::dark), ColorScheme::light);
    EXPECT_EQ(resolvedColorScheme(RedozuAppearanceMode::dark, ColorScheme::light), ColorScheme::dark);
}

TEST(RedozuTextScale, RawValuesFactorsAndDefault)
{
    EXPECT_EQ(redozuTextScaleFromRawValue("extraLarge"), RedozuTextScale::extraLarge);
    EXPECT_EQ(redozuTextScaleFromRawValue("huge"), std::nullopt);
    EXPECT_EQ(redozuTextScaleFromRawValue("Large"), std::nullopt);
    EXPECT_EQ(factor(RedozuTextScale::standard), 1.0);
    EXPECT_EQ(factor(RedozuTextScale::large), 1.16);
    EXPECT_EQ(factor(RedozuTextScale::extraLarge), 1.38);
    // The default is not the neutral scale: unless another is chosen, sizes are multiplied by
    // 1.16.
    EXPECT_EQ(defaultTextScale, RedozuTextScale::large);
}

TEST(RedozuDesignFonts, ScaledSizesRoundHalfAwayAndNeverFallBelowOne)
{
    struct Case {
        double size;
        RedozuTextScale scale;
        DynamicTypeSize type;
        int expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // DynamicTypeSize::large leaves a size unchanged, so those rows show the text scale alone.
    // Rounding comes after the multiplication: 13 * 1.16 = 15.08 gives 15. The 2.5 row tells
    // rounding away from zero from rounding to even, which would give 2. Results below one, such
    // as 0.4 or -4, and NaN are raised to 1.
    const Case cases[] = {
        {13, RedozuTextScale::standard, DynamicTypeSize::large, 13},
        {13, RedozuTextScale::large, DynamicTypeSize::large, 15},       // 15.08
        {13, RedozuTextScale::extraLarge, DynamicTypeSize::large, 18},  // 17.94
        {10, RedozuTextScale::extraLarge, DynamicTypeSize::large, 14},  // 13.8
        {10, RedozuTextScale::large, DynamicTypeSize::large, 12},       // 11.6
        {9, RedozuTextScale::standard, DynamicTypeSize::large, 9},
        {0.4, RedozuTextScale::standard, DynamicTypeSize::large, 1},
        {0.5, RedozuTextScale::standard, DynamicTypeSize::large, 1},
        {2.5, RedozuTextScale::standard, DynamicTypeSize::large, 3},    // half away from zero
        {nan, RedozuTextScale::large, DynamicTypeSize::large, 1},
        {-4, RedozuTextScale::large, DynamicTypeSize::large, 1},
        {10, RedozuTextScale::standard, DynamicTypeSize::accessibility5, 19},  // 18.5
        {10, RedozuTextScale::standard, DynamicTypeSize::extraSmall, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaledFontSize(c.size, c.scale, c.type), c.expected) << c.size;
    }
}

}  // namespace
