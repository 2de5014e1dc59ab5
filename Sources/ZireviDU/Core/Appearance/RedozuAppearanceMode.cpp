/*
 * Turns the appearance choice into its raw text and back, and resolves it to the scheme to draw
 * in. Both text conversions go through one table indexed by the enumerator's number, so what one
 * gives the other accepts.
 */
#include "ZireviDU/Core/Appearance/RedozuAppearanceMode.h"

namespace ZireviDU {

namespace {

// Must stay in enumerator order, as the lookups cast between index and enumerator: `dark` is 2 and
// finds the third entry.
constexpr std::array<std::string_view, 3> rawValues{"system", "light", "dark"};

}  // namespace

std::string_view rawValue(RedozuAppearanceMode value)
{
    return rawValues[static_cast<std::size_t>(value)];
}

std::optional<RedozuAppearanceMode> redozuAppearanceModeFromRawValue(std::string_view text)
{
    for (std::size_t index = 0; index < rawValues.size(); ++index) {
        if (rawValues[index] == text) {
            return static_cast<RedozuAppearanceMode>(index);
        }
    }
    return std::nullopt;
}

const std::array<RedozuAppearanceMode, 3>& allRedozuAppearanceModes()
{
    static constexpr std::array<RedozuAppearanceMode, 3> cases{RedozuAppearanceMode::system, RedozuAppearanceMode::light, RedozuAppearanceMode::dark};
    return cases;
}

ColorScheme resolvedColorScheme(RedozuAppearanceMode mode, ColorScheme system)
{
    switch (mode) {
    case RedozuAppearanceMode::light:
        return ColorScheme::light;
    case RedozuAppearanceMode::dark:
        return ColorScheme::dark;
    case RedozuAppearanceMode::system:
        break;
    }
    return system;
}

}  // namespace ZireviDU
