#pragma once

#include <QFont>

namespace ZireviDU {

// One text style, stated where the text is used: the size in points before scaling, the weight
// and the design. The environment turns it into a pixel-sized font that follows the text scale.
struct RedozuFontSpec {
    enum class Design { standard, monospaced };

    double size = 13;
    QFont::Weight weight = QFont::Normal;
    Design design = Design::standard;
    double letterSpacing = 0;  // extra points between letters

    static RedozuFontSpec regular(double size) { return {size, QFont::Normal, Design::standard, 0}; }
    static RedozuFontSpec medium(double size) { return {size, QFont::Medium, Design::standard, 0}; }
    static RedozuFontSpec semibold(double size) { return {size, QFont::DemiBold, Design::standard, 0}; }
    static RedozuFontSpec bold(double size) { return {size, QFont::Bold, Design::standard, 0}; }
    RedozuFontSpec monospaced() const { return {size, weight, Design::monospaced, letterSpacing}; }
    RedozuFontSpec tracking(double points) const { return {size, weight, design, points}; }
    // The same style one step of the text scale smaller: where a word is wider than its box, its
    // text takes this size rather than break the word between its letters.
    RedozuFontSpec oneStepSmaller() const { return {size / oneTextStep, weight, design, letterSpacing}; }

    // Each text size is about this many times the one below it (large over standard).
    static constexpr double oneTextStep = 1.16;
};

}  // namespace ZireviDU
