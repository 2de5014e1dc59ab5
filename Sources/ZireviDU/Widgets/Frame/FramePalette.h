#pragma once

#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

#include <QColor>

namespace ZireviDU {

// The design palette's colours the frame paints with, as Qt colours.
struct FramePalette {
    QColor ink, ink2, ink3, ink4;
    QColor accent, accentForeground;
    QColor elevated1, sidebar, line, safe, heatmapMid;
    bool dark = false;

    static FramePalette of(const RedozuDesign::Palette& palette, bool dark);
    // The palette the application's environment draws with now.
    static FramePalette current();
};

}  // namespace ZireviDU
