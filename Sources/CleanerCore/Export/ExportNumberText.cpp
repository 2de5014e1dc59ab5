/*
 * Splits a double into sign, significant digits and power of ten, then lays these out plainly or
 * with an exponent. Zero and non-finite values are answered first, because the digit helpers
 * expect a finite, non-zero magnitude. The sign is taken off before the split and put back in
 * front of the finished text.
 */
#include "CleanerCore/Export/ExportNumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace CleanerCore {
namespace {

std::string nonFiniteText(double value)
{
    std::string text = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return text + "inf";
    // The top bit of the fraction is set in a quiet NaN and clear in a signaling one, which gets
    // the "s".
    constexpr std::uint64_t quietBit = std::uint64_t{1} << 51;
    if ((std::bit_cast<std::uint64_t>(value) & quietBit) == 0)
        text += 's';
    return text + "nan";
}

// The significant digits of a finite, non-zero magnitude and the power of ten of the first one:
// 1234.5 gives "12345" and 3.
struct ScientificDigits {
    std::string digits;
    int exponent = 0;
};

ScientificDigits scientificDigits(double magnitude)
{
    char buffer[64];
    // Without a precision, to_chars gives the shortest digits that read back the same: at most 17,
    // so with the point and an exponent such as "e-324" 23 characters are the limit.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    ScientificDigits parts;
    parts.digits += text[0];
    // A single digit has no point, as in "1e-05", where 'e' stands at index 1.
    if (e > 1)
        parts.digits.append(text.substr(2, e - 2));  // after "d."
    auto exponentText = text.substr(e + 1);
    const bool negativeExponent = exponentText.front() == '-';
    // from_chars does not accept a leading '+', so the sign is cut off here and applied by hand.
    exponentText.remove_prefix(1);  // the sign is always written
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), parts.exponent);
    if (negativeExponent)
        parts.exponent = -parts.exponent;
    return parts;
}

std::string exponentialText(const ScientificDigits& parts)
{
    std::string text(1, parts.digits[0]);
    if (parts.digits.size() > 1)
        text.append(".").append(parts.digits, 1);
    text += parts.exponent < 0 ? "e-" : "e+";
    const auto magnitude = std::to_string(std::abs(parts.exponent));
    if (magnitude.size() < 2)
        text += '0';
    return text + magnitude;
}

std::string decimalText(const ScientificDigits& parts)
{
    // Digits "25" with exponent -4 get three zeros: "0.00025".
    if (parts.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-parts.exponent - 1), '0') + parts.digits;
    const auto integerLength = static_cast<std::size_t>(parts.exponent) + 1;
    // Digits "1" with exponent 5 need six integer places, so five zeros are added: "100000.0".
    if (parts.digits.size() <= integerLength)
        return parts.digits + std::string(integerLength - parts.digits.size(), '0') + ".0";
    return parts.digits.substr(0, integerLength) + "." + parts.digits.substr(integerLength);
}

}  // namespace

std::string shortestNumberText(double value)
{
    if (!std::isfinite(value))
        return nonFiniteText(value);
    const std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0)
        return sign + "0.0";
    const double magnitude = std::fabs(value);
    const auto parts = scientificDigits(magnitude);
    // Whole numbers up to 2^53 are written out, since that is where doubles still count exactly.
    const bool exponential = parts.exponent < -4 || magnitude > 0x1.0p53;
    return sign + (exponential ? exponentialText(parts) : decimalText(parts));
}

}  // namespace CleanerCore
