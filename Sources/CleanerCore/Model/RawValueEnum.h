#pragma once

#include "Platform/Foundation/Json.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace CleanerCore {

// The raw value texts of a closed enumeration, in declaration order. Each enumeration
// specialises this once with `static constexpr std::array<std::string_view, N> names`; that one
// table drives both directions and the list of all cases, so a case cannot be half-added.
template <typename Enum>
struct RawValues;

template <typename Enum>
concept RawValueEnum = std::is_enum_v<Enum> && requires { RawValues<Enum>::names; };

template <RawValueEnum Enum>
constexpr std::string_view rawValue(Enum value)
{
    return RawValues<Enum>::names[static_cast<std::size_t>(value)];
}

// Exact, case-sensitive match of a raw value; absent for any other text.
template <RawValueEnum Enum>
constexpr std::optional<Enum> fromRawValue(std::string_view text)
{
    const auto& names = RawValues<Enum>::names;
    for (std::size_t index = 0; index < names.size(); ++index)
        if (names[index] == text)
            return static_cast<Enum>(index);
    return std::nullopt;
}

// Every case in declaration order.
template <RawValueEnum Enum>
constexpr auto allCases()
{
    std::array<Enum, RawValues<Enum>::names.size()> cases{};
    for (std::size_t index = 0; index < cases.size(); ++index)
        cases[index] = static_cast<Enum>(index);
    return cases;
}

template <RawValueEnum Enum>
void to_json(nlohmann::json& json, Enum value)
{
    json = std::string(rawValue(value));
}

template <RawValueEnum Enum>
void from_json(const nlohmann::json& json, Enum& value)
{
    if (!json.is_string())
        throw Platform::Json::DecodingError("Expected a raw value text");
    const auto text = json.get<std::string>();
    const auto decoded = fromRawValue<Enum>(text);
    if (!decoded)
        throw Platform::Json::DecodingError("Unknown raw value \"" + text + "\"");
    value = *decoded;
}

}  // namespace CleanerCore
