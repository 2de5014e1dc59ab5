/*
 * Converts the design palette's colours into the Qt colours the frame's widgets paint with, as a
 * plain value that does not follow later changes.
 */
#include "ZireviDU/Widgets/Frame/FramePalette.h"

namespace ZireviDU {

FramePalette FramePalette::of(const RedozuDesign::Palette& palette, bool dark)
{
    const auto colour = [](RedozuColor value) { return RedozuEnvironment::toQColor(value); };
    // Filled by position, so the order must match the struct's fields; two swapped colours would
    // still compile.
    return {colour(palette.ink),       colour(palette.ink2),    colour(palette.ink3),
            colour(palette.ink4),      colour(palette.accent),  colour(palette.accentForeground),
            colour(palette.elevated1), colour(palette.sidebar), colour(palette.line),
            colour(palette.safe),      colour(palette.heatmapMid), dark};
}

FramePalette FramePalette::current()
{
    const RedozuEnvironment& environment = RedozuEnvironment::shared();
    return of(environment.palette(), environment.isDark());
}

}  // namespace ZireviDU
