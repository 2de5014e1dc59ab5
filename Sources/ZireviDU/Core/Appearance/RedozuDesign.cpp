/*
 * Holds the dark and light values of the palette, the name table of its fields and the rule that
 * turns a requested text size into whole pixels. A palette is filled by position alone, so the
 * order of the fields in `Palette` decides which value each one gets. `palette` picks one by
 * scheme and returns a reference to a static object, which callers can keep.
 */
#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <cmath>

namespace ZireviDU::RedozuDesign {

namespace {

constexpr RedozuColor c(std::uint32_t rgb) { return RedozuColor::hex(rgb); }

}  // namespace

const std::array<NamedPaletteColor, 26>& paletteFields()
{
    // The size is fixed at 26: a surplus entry does not compile, but a forgotten one leaves an
    // empty name and a null field pointer at the end.
    static const std::array<NamedPaletteColor, 26> fields{{
        {"background", &Palette::background},
        {"elevated1", &Palette::elevated1},
        {"elevated2", &Palette::elevated2},
        {"elevated3", &Palette::elevated3},
        {"sidebar", &Palette::sidebar},
        {"line", &Palette::line},
        {"lineStrong", &Palette::lineStrong},
        {"lineSoft", &Palette::lineSoft},
        {"ink", &Palette::ink},
        {"ink2", &Palette::ink2},
        {"ink3", &Palette::ink3},
        {"ink4", &Palette::ink4},
        {"accent", &Palette::accent},
        {"accentSoft", &Palette::accentSoft},
        {"accentDeep", &Palette::accentDeep},
        {"accentForeground", &Palette::accentForeground},
        {"safe", &Palette::safe},
        {"safeSoft", &Palette::safeSoft},
        {"caution", &Palette::caution},
        {"cautionSoft", &Palette::cautionSoft},
        {"review", &Palette::review},
        {"reviewSoft", &Palette::reviewSoft},
        {"heatmapMid", &Palette::heatmapMid},
        {"heatmapInvertedInk", &Palette::heatmapInvertedInk},
        {"heatmapInvertedInk2", &Palette::heatmapInvertedInk2},
        {"heatmapInvertedInk3", &Palette::heatmapInvertedInk3},
    }};
    return fields;
}

// Four values are deeper than in the first drawing, so that every text keeps 4.5:1 and every
// check-box outline 3:1 against the surfaces it is drawn on (RedozuContrast): lineStrong in both
// schemes, and accent, safe and caution in light.
const Palette& darkPalette()
{
    // The seventh value, 0x627B73, lands in `lineStrong` only because that is the seventh field;
    // inserting a field shifts the values after it, here and in the light palette.
    static const Palette palette{
        c(0x081310), c(0x14221F), c(0x111F1C), c(0x1A2B27), c(0x0C1714), c(0x31443E), c(0x627B73),
        c(0x20332E), c(0xFFFFFF), c(0xD1E1DA), c(0xA9BBB3), c(0x8FA099), c(0x51E29E), c(0x173F30),
        c(0x18B776), c(0x081310), c(0x51E29E), c(0x173F30), c(0xF6BD60), c(0x3F3019), c(0xFF8B8B),
        c(0x432222), c(0x789DF5), c(0x000000), c(0x080808), c(0x111111),
    };
    return palette;
}

const Palette& lightPalette()
{
    static const Palette palette{
        c(0xEEF3F1), c(0xFFFFFF), c(0xF8FBFA), c(0xE8F0EE), c(0xF4F9F7), c(0xD8E1DD), c(0x778982),
        c(0xE8F0EE), c(0x12201D), c(0x354540), c(0x56645E), c(0x606E68), c(0x0D734E), c(0xDDF8EC),
        c(0x0B6644), c(0xFFFFFF), c(0x0D734E), c(0xDFF1E5), c(0x8C5C10), c(0xFFF3DC), c(0xB83A3A),
        c(0xFFE8E8), c(0x3678FF), c(0xFFFFFF), c(0xF2F4F8), c(0xE6EBF3),
    };
    return palette;
}

const Palette& palette(ColorScheme scheme)
{
    return scheme == ColorScheme::dark ? darkPalette() : lightPalette();
}

int scaledFontSize(double size, RedozuTextScale scale, DynamicTypeSize dynamicTypeSize)
{
    const double scaled = size * factor(scale) * factor(dynamicTypeSize);
    // Infinity and NaN are settled before rounding: positive infinity gives the upper limit, while
    // negative infinity and NaN fail the comparison and give 1.
    if (!std::isfinite(scaled)) {
        return scaled > 0 ? 10000 : 1;
    }
    const double rounded = std::round(scaled);  // halves away from zero
    if (rounded < 1) {
        return 1;
    }
    // The limit is applied while the value is still a double, because converting one that `int`
    // cannot hold is undefined. With a type-size factor of 1, size 13 at `large` is 15.08 and
    // gives 15.
    return rounded > 10000 ? 10000 : static_cast<int>(rounded);
}

}  // namespace ZireviDU::RedozuDesign
