#pragma once

#include <cstdint>

namespace ZireviDU {

// One sRGB colour of the design system: whole 8-bit components and an opacity from 0 to 1.
struct RedozuColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    double opacity = 1.0;

    // 0xRRGGBB, fully opaque.
    static constexpr RedozuColor hex(std::uint32_t rgb)
    {
        return {static_cast<std::uint8_t>((rgb >> 16) & 0xFF), static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                static_cast<std::uint8_t>(rgb & 0xFF), 1.0};
    }

    constexpr RedozuColor withOpacity(double value) const { return {red, green, blue, value}; }
    constexpr std::uint32_t rgb() const
    {
        return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | std::uint32_t{blue};
    }

    friend bool operator==(const RedozuColor&, const RedozuColor&) = default;
};

// The two schemes a view can be drawn in; the light palette serves every scheme that is not dark.
enum class ColorScheme { light, dark };

}  // namespace ZireviDU
