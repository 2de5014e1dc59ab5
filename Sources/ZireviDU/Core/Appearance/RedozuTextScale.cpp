/*
 * Converts the text-size choice to and from its raw text and gives the factor by which font sizes
 * are multiplied. Text conversion uses the enumerator's number as the index into one table.
 */
#include "ZireviDU/Core/Appearance/RedozuTextScale.h"

namespace ZireviDU {

namespace {

// Kept in enumerator order: index 2 must be `extraLarge`, or stored text would come back as
// another size.
constexpr std::array<std::string_view, 3> rawValues{"standard", "large", "extraLarge"};

}  // namespace

std::string_view rawValue(RedozuTextScale value)
{
    return rawValues[static_cast<std::size_t>(value)];
}

std::optional<RedozuTextScale> redozuTextScaleFromRawValue(std::string_view text)
{
    for (std::size_t index = 0; index < rawValues.size(); ++index) {
        if (rawValues[index] == text) {
            return static_cast<RedozuTextScale>(index);
        }
    }
    return std::nullopt;
}

const std::array<RedozuTextScale, 3>& allRedozuTextScales()
{
    static constexpr std::array<RedozuTextScale, 3> cases{RedozuTextScale::standard, RedozuTextScale::large, RedozuTextScale::extraLarge};
    return cases;
}

double factor(RedozuTextScale scale)
{
    switch (scale) {
    case RedozuTextScale::standard:
        return 1.0;
    case RedozuTextScale::large:
        return 1.16;
    case RedozuTextScale::extraLarge:
        return 1.38;
    }
    return 1.0;
}

}  // namespace ZireviDU
