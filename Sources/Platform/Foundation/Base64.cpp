/*
 * Turns bytes into padded Base64 text and back, three bytes to four characters. Both directions
 * gather a group in the low 24 bits of an integer: encode cuts it into sextets through the
 * alphabet, and decode rebuilds it through a reverse table made from the same alphabet at compile
 * time.
 */
#include "Platform/Foundation/Base64.h"

#include <array>
#include <cstdint>

namespace Platform::Base64 {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodingTable()
{
    std::array<int, 256> table{};
    // Characters outside the alphabet keep -1, which decode refuses. '=' is one of them, so decode
    // must look for padding before it uses the table.
    table.fill(-1);
    for (std::size_t index = 0; index < alphabet.size(); ++index)
        table[static_cast<unsigned char>(alphabet[index])] = static_cast<int>(index);
    return table;
}

constexpr auto sextets = decodingTable();

}  // namespace

std::string encode(std::string_view bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t index = 0; index < bytes.size(); index += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - index);
        std::uint32_t group = 0;
        for (std::size_t byte = 0; byte < 3; ++byte)
            group = (group << 8) | (byte < count ? static_cast<unsigned char>(bytes[index + byte]) : 0u);
        // A group of count bytes fills count + 1 sextets. The single byte 0x4D makes the group
        // 0x4D0000, sextets 19 and 16, so "TQ==".
        for (std::size_t sextet = 0; sextet < 4; ++sextet)
            text += sextet <= count ? alphabet[(group >> (18 - 6 * sextet)) & 0x3F] : '=';
    }
    return text;
}

std::optional<std::string> decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t index = 0; index < text.size(); index += 4) {
        const bool last = index + 4 == text.size();
        std::size_t padding = 0;
        std::uint32_t group = 0;
        for (std::size_t position = 0; position < 4; ++position) {
            const char character = text[index + position];
            int value = 0;
            if (character == '=' && last && position >= 2) {
                ++padding;
            } else {
                value = sextets[static_cast<unsigned char>(character)];
                // Once padding has begun, a letter is refused too, as in "TQ=A".
                if (value < 0 || padding > 0)
                    return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        // Each '=' takes one byte off the output, so "TQ==" yields 0x4D alone.
        for (std::size_t byte = 0; byte < 3 - padding; ++byte)
            bytes += static_cast<char>((group >> (16 - 8 * byte)) & 0xFF);
    }
    return bytes;
}

}  // namespace Platform::Base64
