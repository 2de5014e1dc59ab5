#pragma once

#include <QColor>

#include <string>

namespace ZireviDU {

// The colours the frame paints with, for the resolved appearance.
struct FramePalette {
    QColor ink, ink2, ink3, ink4;
    QColor accent, accentForeground;
    QColor elevated1, sidebar, line, safe, heatmapMid;
    bool dark = false;

    static FramePalette forDark(bool dark);
};

}  // namespace ZireviDU

namespace ZireviDU {

// Dark when the stored appearance says "dark", or says "system" and the desktop's window colour
// is dark.
bool resolvesToDark(const std::string& appearanceRaw);

}  // namespace ZireviDU
