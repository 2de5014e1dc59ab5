#pragma once

#include "ZireviDU/Core/Appearance/RedozuContrast.h"
#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <QColor>

#include <variant>

namespace ZireviDU {

// A colour as a widget stores it: a palette field or one of the platform's standard colours
// (both resolved with the scheme at paint time) or a fixed colour, optionally at an opacity that
// may differ by scheme.
// Palette fields convert implicitly: `RedozuTint tint = &RedozuDesign::Palette::caution;`.
class RedozuTint {
public:
    RedozuTint(RedozuDesign::PaletteColor field) : source_(field) {}  // NOLINT: implicit by design
    RedozuTint(const QColor& fixed) : source_(fixed) {}  // NOLINT: implicit by design

    // A standard colour in the variant that reads in the current scheme (RedozuContrast).
    static RedozuTint system(RedozuContrast::SystemColor color);
    // The warning orange: the access panel's tint and the aggressive-scan warning.
    static RedozuTint systemOrange() { return system(RedozuContrast::SystemColor::orange); }

    RedozuTint withOpacity(double light, double dark) const;
    RedozuTint withOpacity(double opacity) const { return withOpacity(opacity, opacity); }

    QColor resolve(ColorScheme scheme) const;
    // With the shared environment's scheme.
    QColor resolve() const;

private:
    std::variant<RedozuDesign::PaletteColor, QColor, RedozuContrast::SystemColor> source_;
    double lightOpacity_ = 1.0;
    double darkOpacity_ = 1.0;
    explicit RedozuTint(RedozuContrast::SystemColor color) : source_(color) {}
};

}  // namespace ZireviDU
