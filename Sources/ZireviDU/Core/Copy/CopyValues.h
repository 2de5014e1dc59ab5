#pragma once

#include "ZireviDU/Core/Localization/TranslationArgument.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the catalogue hands each kind of value to a text. Counts become part of the sentence, since
// translation templates match some of them; sizes, paths, names and identifiers as they are on
// disk, and error messages, cross the translation lookup untouched; texts that are already in the
// copy's language (other members' outputs, dates, percentages) stay part of the sentence.
namespace ZireviDU::CopyValues {

inline TranslationArgument count(std::int64_t number) { return TranslationArgument::count(number); }
inline TranslationArgument byteSize(std::string_view text) { return TranslationArgument::byteSize(std::string(text)); }
inline TranslationArgument path(std::string_view text) { return TranslationArgument::path(std::string(text)); }
// A file, application or container name shown as it is on disk.
inline TranslationArgument name(std::string_view text) { return TranslationArgument::path(std::string(text)); }
inline TranslationArgument message(std::string_view text) { return TranslationArgument::errorMessage(std::string(text)); }
inline TranslationArgument shown(std::string_view text) { return TranslationArgument::plain(std::string(text)); }

// Fixed-point digits with "." as the point and no grouping, never through printf, whose output
// follows the process's numeric locale.
inline std::string fixedDigits(double value, int decimals)
{
    std::array<char, 64> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

inline std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string result;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        if (index > 0) {
            result += separator;
        }
        result += parts[index];
    }
    return result;
}

}  // namespace ZireviDU::CopyValues
