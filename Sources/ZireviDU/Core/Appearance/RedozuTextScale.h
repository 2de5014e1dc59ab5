#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace ZireviDU {

// The stored text-size choice. A view outside any window that sets it draws at `large`.
enum class RedozuTextScale { standard, large, extraLarge };

inline constexpr std::string_view textScaleStorageKey = "redozu.textScale";
inline constexpr RedozuTextScale defaultTextScale = RedozuTextScale::large;

// 1.0, 1.16 and 1.38.
double factor(RedozuTextScale scale);

// The case name; kept free of the raw-value template so Qt's moc can read headers that use it.
std::string_view rawValue(RedozuTextScale value);
// Exactly one of the raw values (case-sensitive); none for any other text.
std::optional<RedozuTextScale> redozuTextScaleFromRawValue(std::string_view text);
const std::array<RedozuTextScale, 3>& allRedozuTextScales();

}  // namespace ZireviDU
