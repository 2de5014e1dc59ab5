#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A 128-bit universally unique identifier. Its text is the canonical 36-character form in
// upper-case hexadecimal (8-4-4-4-12); reading accepts either case.
class UUID {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUID() = default;  // all zeros
    explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    // A new random (version 4) identifier.
    static UUID random();
    static std::optional<UUID> fromString(std::string_view text);

    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    // Byte order equals the order of the upper-case texts, digits before letters.
    friend auto operator<=>(const UUID&, const UUID&) = default;
    friend bool operator==(const UUID&, const UUID&) = default;

private:
    Bytes bytes_{};
};

}  // namespace Platform

template <>
struct std::hash<Platform::UUID> {
    std::size_t operator()(const Platform::UUID& uuid) const noexcept
    {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(uuid.bytes().data()), uuid.bytes().size()));
    }
};
