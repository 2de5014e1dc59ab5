#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QPainter;

namespace ZireviDU {

// The popover's full-width rounded button, 38 high or taller for a wrapped title: filled with the accent gradient when primary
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

    // The title's room beside the optional symbol in a button `width` wide.
    static int titleRoom(int width, bool hasSymbol);
    // The title wrapped within `room`: one line when it fits, more otherwise, broken between
    // words, or inside a word wider than `room`.
    static QSize titleSize(const QString& text, int room);
    // The button's height at `width`: 38, or taller for a title of more lines.
    static int heightFor(const QString& text, bool hasSymbol, int width);
    // Whether the button at `size` cuts its title.
    static bool cutsTitle(const QString& text, bool hasSymbol, const QSize& size);

    // Draws the button in `rect`: the label is the optional symbol then the text, centred; a
    // title too wide for one line wraps onto more.
    void paint(QPainter& painter, const QRect& rect, const QString& text, const std::string& symbol, bool isEnabled,
               bool isPressed) const;
};

}  // namespace ZireviDU
