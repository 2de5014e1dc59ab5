#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QPainter;

namespace ZireviDU {

// The popover's full-width, 38-high rounded button: filled with the accent gradient when primary
// (Open Dashboard), outlined on elevated1 otherwise (the triage review buttons). Pressed draws at
// 0.86 opacity and 98.5 % size; disabled at 0.48.
struct RedozuMenuBarActionButtonStyle {
    static constexpr int height = 38;
    static constexpr qreal cornerRadius = 14;
    static constexpr int horizontalInset = 14;
    static constexpr double fontSize = 13;

    bool isPrimary = false;

    struct Look {
        RedozuDesign::PaletteColor foreground = nullptr;
        // Primary: a gradient from accent (top leading) to accentDeep (bottom trailing).
        bool gradientFill = false;
        std::optional<RedozuDesign::PaletteColor> flatFill;
        std::optional<RedozuDesign::PaletteColor> outline;  // 1 wide
        double opacity = 1;
        double scale = 1;
    };
    Look look(bool isEnabled, bool isPressed) const;

    // Draws the button in `rect`: the label is the optional symbol then the text, centred, on one
    // line (cut with an ellipsis when it does not fit).
    void paint(QPainter& painter, const QRect& rect, const QString& text, const std::string& symbol, bool isEnabled,
               bool isPressed) const;
};

}  // namespace ZireviDU
