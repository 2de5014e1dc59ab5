/*
 * Resolves a stored colour source to a QColor for one scheme, then scales its alpha by that
 * scheme's opacity. Keeping the source rather than the resolved colour lets one tint follow
 * appearance changes.
 */
#include "ZireviDU/Widgets/Design/RedozuTint.h"

#include "ZireviDU/Core/Appearance/RedozuContrast.h"
#include "ZireviDU/Widgets/Design/RedozuEnvironment.h"

namespace ZireviDU {

RedozuTint RedozuTint::system(RedozuContrast::SystemColor color) { return RedozuTint(color); }

// Replaces any earlier opacities instead of multiplying with them.
RedozuTint RedozuTint::withOpacity(double light, double dark) const
{
    RedozuTint result = *this;
    result.lightOpacity_ = light;
    result.darkOpacity_ = dark;
    return result;
}

QColor RedozuTint::resolve(ColorScheme scheme) const
{
    const bool dark = scheme == ColorScheme::dark;
    QColor color;
    if (const auto* field = std::get_if<RedozuDesign::PaletteColor>(&source_)) {
        // `*field` is a pointer to a palette member, which `.*` then applies to the scheme's
        // palette.
        color = RedozuEnvironment::toQColor(RedozuDesign::palette(scheme).**field);
    } else if (const auto* fixed = std::get_if<QColor>(&source_)) {
        color = *fixed;
    } else {
        color = RedozuEnvironment::toQColor(RedozuContrast::systemColor(std::get<RedozuContrast::SystemColor>(source_), scheme));
    }
    // The colour's own alpha counts too: a fixed colour at 0.5 with opacity 0.5 ends at 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * (dark ? darkOpacity_ : lightOpacity_)));
    return color;
}

QColor RedozuTint::resolve() const { return resolve(RedozuEnvironment::shared().colorScheme()); }

}  // namespace ZireviDU
