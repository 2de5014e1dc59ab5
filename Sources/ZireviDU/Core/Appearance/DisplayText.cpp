/*
 * Prepares names and paths for showing. `escapedForDisplay` walks the text one UTF-8 sequence at a
 * time, copying ordinary ones and writing control, direction-changing and undecodable ones as hex.
 * `shownPath` standardizes a path and then shortens the home folder to "~". All functions return
 * new strings and leave their input as it was.
 */
#include "ZireviDU/Core/Appearance/DisplayText.h"

#include "Platform/Foundation/FileURL.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

namespace ZireviDU::DisplayText {

namespace {

bool isBidiFormatting(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

bool needsEscape(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isBidiFormatting(c);
}

void appendHex(std::string& out, std::string_view prefix, std::uint32_t value, int minimumDigits)
{
    // Eight hex digits hold any 32-bit value, so `to_chars` cannot run out of room and its error
    // is ignored.
    std::array<char, 8> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16);
    (void)error;
    const auto length = static_cast<int>(end - digits.data());
    out += prefix;
    // Pads to the minimum width: 0x1B with four digits becomes "001B", while a longer value is
    // never cut. The caller's prefix opens the brace that is closed below.
    out.append(static_cast<std::size_t>(minimumDigits > length ? minimumDigits - length : 0), '0');
    for (const char* p = digits.data(); p != end; ++p) {
        out += static_cast<char>(*p >= 'a' ? *p - 'a' + 'A' : *p);
    }
    out += '}';
}

// One UTF-8 sequence at `text[index]`: its code point and length, none when the bytes there are
// not a valid, shortest-form sequence.
std::optional<std::pair<char32_t, std::size_t>> decodeAt(std::string_view text, std::size_t index)
{
    // Needs `index` to be below `text.size()`; the loop in `escapedForDisplay` ensures that.
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80) {
        return std::pair{char32_t{lead}, std::size_t{1}};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The smallest code point that needs this many bytes. The bytes C0 80 decode to 0, which is
    // below 0x80, so this overlong form is rejected at the end.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is invalid; without this check the loop would read
    // past the view.
    if (index + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
        const auto next = static_cast<unsigned char>(text[index + offset]);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Surrogates (D800 to DFFF) and values above 10FFFF are not valid in UTF-8 even when the byte
    // pattern fits.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{value, length};
}

}  // namespace

std::string escapedForDisplay(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const auto decoded = decodeAt(text, index);
        if (!decoded) {
            appendHex(out, "\\x{", static_cast<unsigned char>(text[index]), 2);
            // Moves on by one byte only, so a valid character right after a bad byte is still
            // found. A text ending in the cut sequence E2 82 gives "\x{E2}\x{82}".
            ++index;
            continue;
        }
        const auto [codePoint, length] = *decoded;
        if (needsEscape(codePoint)) {
            appendHex(out, "\\u{", codePoint, 4);
        } else {
            out.append(text.substr(index, length));
        }
        index += length;
    }
    return out;
}

std::string abbreviatingWithTilde(std::string_view path, std::string_view homeDirectory)
{
    // Trailing slashes are dropped so that "/home/user/" matches like "/home/user"; a lone "/" is
    // kept for the check below.
    while (homeDirectory.size() > 1 && homeDirectory.back() == '/') {
        homeDirectory.remove_suffix(1);
    }
    if (homeDirectory.empty() || homeDirectory == "/" || !path.starts_with(homeDirectory)) {
        return std::string(path);
    }
    const std::string_view rest = path.substr(homeDirectory.size());
    if (rest.empty() || rest == "/") {
        return "~";
    }
    // The prefix must end at a component boundary: with home "/home/user", the path
    // "/home/user2/x" leaves "2/x" and stays unchanged.
    if (rest.front() != '/') {
        return std::string(path);
    }
    return "~" + std::string(rest);
}

std::string shownPath(std::string_view path, std::string_view homeDirectory)
{
    // Standardizing comes first, so "/home/user/../other" is not shown as lying below "~".
    return abbreviatingWithTilde(Platform::FileURL::fileURLWithPath(path).standardizedPath(), homeDirectory);
}

}  // namespace ZireviDU::DisplayText
