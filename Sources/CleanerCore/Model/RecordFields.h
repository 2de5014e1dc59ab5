#pragma once

#include "Platform/Foundation/Text.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// Equality and hashing of value records over all their fields. A record lists its fields once
// through `fields()` (a std::tie); texts compare by canonical equivalence and hash their composed
// form, so a precomposed and a decomposed accented letter make equal records. Paths (FileURL)
// compare as bytes.
namespace CleanerCore {

template <typename T>
concept Record = requires(const T& value) { value.fields(); };

inline void combineHash(std::size_t& seed, std::size_t hash)
{
    seed ^= hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

inline bool sameValue(const std::string& a, const std::string& b)
{
    return Platform::Text::canonicallyEqual(a, b);
}

template <typename T>
bool sameValue(const T& a, const T& b);

template <typename T>
bool sameValue(const std::optional<T>& a, const std::optional<T>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || sameValue(*a, *b);
}

template <typename T>
bool sameValue(const std::vector<T>& a, const std::vector<T>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index)
        if (!sameValue(a[index], b[index]))
            return false;
    return true;
}

template <typename T>
bool sameValue(const T& a, const T& b)
{
    return a == b;
}

template <typename... Fields>
bool fieldsEqual(const std::tuple<Fields...>& a, const std::tuple<Fields...>& b)
{
    return std::apply(
        [&b](const auto&... left) {
            return std::apply([&left...](const auto&... right) { return (sameValue(left, right) && ...); }, b);
        },
        a);
}

inline std::size_t hashValue(const std::string& text)
{
    // ASCII is already in composed form; only other texts need the normalizer.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return std::hash<std::string>{}(ascii ? text : Platform::Text::composed(text));
}

template <typename T>
std::size_t hashValue(const T& value);

template <typename T>
std::size_t hashValue(const std::optional<T>& value)
{
    return value ? hashValue(*value) + 1 : 0;
}

template <typename T>
std::size_t hashValue(const std::vector<T>& values)
{
    std::size_t seed = values.size();
    for (const auto& value : values)
        combineHash(seed, hashValue(value));
    return seed;
}

template <typename T>
std::size_t hashValue(const T& value)
{
    if constexpr (std::is_enum_v<T>)
        return std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(value));
    else
        return std::hash<T>{}(value);
}

template <typename... Fields>
std::size_t fieldsHash(const std::tuple<Fields...>& fields)
{
    std::size_t seed = 0;
    std::apply([&seed](const auto&... field) { (combineHash(seed, hashValue(field)), ...); }, fields);
    return seed;
}

// Sum of byte counts that stays at the largest value instead of overflowing; real sizes never
// get there, but decoded records may hold anything.
inline std::int64_t addingBytes(std::int64_t total, std::int64_t bytes)
{
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, bytes, &sum))
        return bytes > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

}  // namespace CleanerCore

template <CleanerCore::Record T>
struct std::hash<T> {
    std::size_t operator()(const T& value) const { return CleanerCore::fieldsHash(value.fields()); }
};
