#pragma once

#include "ZireviDU/Core/Appearance/RedozuColor.h"

#include <array>
#include <optional>
#include <string_view>

namespace ZireviDU {

// The stored appearance choice: follow the desktop, or always light or dark.
enum class RedozuAppearanceMode { system, light, dark };

inline constexpr std::string_view appearanceModeStorageKey = "redozu.appearanceMode";

// `system` gives the desktop's scheme unchanged; `light` and `dark` give their own.
ColorScheme resolvedColorScheme(RedozuAppearanceMode mode, ColorScheme system);

// The case name; kept free of the raw-value template so Qt's moc can read headers that use it.
std::string_view rawValue(RedozuAppearanceMode value);
// Exactly one of the raw values (case-sensitive); none for any other text.
std::optional<RedozuAppearanceMode> redozuAppearanceModeFromRawValue(std::string_view text);
const std::array<RedozuAppearanceMode, 3>& allRedozuAppearanceModes();

}  // namespace ZireviDU
