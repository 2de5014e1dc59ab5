#pragma once

#include "ZireviDU/Core/Appearance/DynamicTypeSize.h"
#include "ZireviDU/Core/Appearance/RedozuColor.h"
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"

#include <array>
#include <string_view>

// The colour vocabulary and the font-size rule of the whole interface. Qt-free, so texts and
// style choices that need a colour can be decided and tested without a display.
namespace ZireviDU::RedozuDesign {

// The 26 named colours of one scheme, in declaration order. Several names share a value and each
// keeps its own field: screens name the role, not the value.
struct Palette {
    RedozuColor background;
    RedozuColor elevated1;  // card fill level 1
    RedozuColor elevated2;  // card fill level 2
    RedozuColor elevated3;  // card fill level 3, progress-bar track
    RedozuColor sidebar;
    RedozuColor line;  // card border
    RedozuColor lineStrong;  // unselected check box
    RedozuColor lineSoft;
    RedozuColor ink;  // text, primary to faintest
    RedozuColor ink2;
    RedozuColor ink3;
    RedozuColor ink4;
    RedozuColor accent;  // selection, progress
    RedozuColor accentSoft;  // behind accent-coloured content
    RedozuColor accentDeep;
    RedozuColor accentForeground;  // drawn on top of accent
    RedozuColor safe;
    RedozuColor safeSoft;
    RedozuColor caution;
    RedozuColor cautionSoft;
    RedozuColor review;
    RedozuColor reviewSoft;
    RedozuColor heatmapMid;
    RedozuColor heatmapInvertedInk;
    RedozuColor heatmapInvertedInk2;
    RedozuColor heatmapInvertedInk3;

    friend bool operator==(const Palette&, const Palette&) = default;
};

// A palette field by name, for tables and for widgets that store which colour they draw with
// (`&Palette::ink3`).
using PaletteColor = RedozuColor Palette::*;

struct NamedPaletteColor {
    std::string_view name;
    PaletteColor field;
};
// The 26 fields with their names, in declaration order.
const std::array<NamedPaletteColor, 26>& paletteFields();

// Built once on first use (thread-safe) and never changed.
const Palette& darkPalette();
const Palette& lightPalette();
// The dark palette for the dark scheme, the light palette for every other.
const Palette& palette(ColorScheme scheme);

// The pixel size to draw a text requested at `size`: size × text-scale factor × type-size factor,
// rounded half away from zero, never below 1 (a size that is not a number gives 1).
int scaledFontSize(double size, RedozuTextScale scale, DynamicTypeSize dynamicTypeSize = DynamicTypeSize::large);

}  // namespace ZireviDU::RedozuDesign
