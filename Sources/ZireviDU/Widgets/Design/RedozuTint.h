#pragma once

#include "ZireviDU/Core/Appearance/RedozuDesign.h"

#include <QColor>

#include <variant>

namespace ZireviDU {

// A colour as a widget stores it: a palette field (resolved with the scheme at paint time), a
// fixed colour, or the desktop's orange, optionally at an opacity that may differ by scheme.
// Palette fields convert implicitly: `RedozuTint tint = &RedozuDesign::Palette::caution;`.
class RedozuTint {
public:
    RedozuTint(RedozuDesign::PaletteColor field) : source_(field) {}  // NOLINT: implicit by design
    RedozuTint(const QColor& fixed) : source_(fixed) {}  // NOLINT: implicit by design

    // The warning orange (RedozuContrast::warningOrange): the access panel's tint and the
    // aggressive-scan warning.
    static RedozuTint systemOrange();

    RedozuTint withOpacity(double light, double dark) const;
    RedozuTint withOpacity(double opacity) const { return withOpacity(opacity, opacity); }

    QColor resolve(ColorScheme scheme) const;
    // With the shared environment's scheme.
    QColor resolve() const;

private:
    struct SystemOrange {};
    std::variant<RedozuDesign::PaletteColor, QColor, SystemOrange> source_;
    double lightOpacity_ = 1.0;
    double darkOpacity_ = 1.0;
    explicit RedozuTint(SystemOrange orange) : source_(orange) {}
};

}  // namespace ZireviDU
