/*
 * Holds the frame's fixed light and dark colour sets and decides which appearance applies. An
 * explicit "dark" or "light" wins; any other string, not just "system", falls back to the
 * application palette's window colour.
 */
#include "ZireviDU/Frame/FramePalette.h"

namespace ZireviDU {

FramePalette FramePalette::forDark(bool dark)
{
    if (dark) {
        // Values are matched to the struct's fields by position, so reordering the fields would
        // silently swap colours.
        return {QColor(237, 248, 243), QColor(200, 215, 210), QColor(150, 168, 162), QColor(112, 130, 124),
                QColor(56, 200, 160),  QColor(8, 19, 16),     QColor(30, 44, 40),    QColor(12, 22, 19),
                QColor(237, 248, 243, 30), QColor(60, 200, 130), QColor(230, 170, 60), true};
    }
    return {QColor(18, 32, 29),   QColor(45, 62, 57),   QColor(88, 104, 99),  QColor(122, 138, 133),
            QColor(16, 128, 100), QColor(255, 255, 255), QColor(255, 255, 255), QColor(240, 245, 243),
            QColor(18, 32, 29, 26), QColor(30, 160, 100), QColor(220, 150, 40), false};
}

}  // namespace ZireviDU

#include <QGuiApplication>
#include <QPalette>

namespace ZireviDU {

bool resolvesToDark(const std::string& appearanceRaw)
{
    if (appearanceRaw == "dark" || appearanceRaw == "light") {
        return appearanceRaw == "dark";
    }
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace ZireviDU
