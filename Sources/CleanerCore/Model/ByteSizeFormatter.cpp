#include "CleanerCore/Model/ByteSizeFormatter.h"

#include "Platform/Foundation/Text.h"

#include <array>
#include <charconv>

namespace CleanerCore::ByteSizeFormatter {
namespace {

using Units = std::array<std::string_view, 6>;

constexpr Units englishUnits{"bytes", "KB", "MB", "GB", "TB", "PB"};
constexpr Units koreanUnits{"byte", "KB", "MB", "GB", "TB", "PB"};

bool isKorean(std::string_view localeIdentifier)
{
    return Platform::Text::lowercased(localeIdentifier).starts_with("ko");
}

// Fixed-point text with `precision` decimals. std::to_chars rounds the exact binary value
// correctly, as the C library's "%.Nf" does, but never consults the numeric locale.
std::string fixed(double value, int precision)
{
    std::array<char, 400> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, precision);
    return std::string(buffer.data(), result.ptr);
}

std::string integer(std::int64_t value)
{
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// "12.0" -> "12", "1.50" -> "1.5", "1.05" stays.
std::string trimmed(std::string text)
{
    if (text.find('.') == std::string::npos)
        return text;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

std::string formattedValue(double value)
{
    if (value >= 100)
        return fixed(value, 0);
    return trimmed(fixed(value, value >= 10 ? 1 : 2));
}

std::string withUnit(std::string number, std::string_view unit, bool korean)
{
    if (!korean)
        number += ' ';
    number += unit;
    return number;
}

}  // namespace

std::string string(std::int64_t byteCount, std::string_view localeIdentifier)
{
    const bool korean = isKorean(localeIdentifier);
    const auto& units = korean ? koreanUnits : englishUnits;
    if (byteCount < 1024) {
        const auto count = byteCount < 0 ? 0 : byteCount;
        return withUnit(integer(count), units[0], korean);
    }
    auto value = static_cast<double>(byteCount);
    std::size_t unit = 0;
    while (unit + 1 < units.size() && (unit == 0 || value >= 1024)) {
        value /= 1024;
        ++unit;
    }
    return withUnit(formattedValue(value), units[unit], korean);
}

}  // namespace CleanerCore::ByteSizeFormatter
