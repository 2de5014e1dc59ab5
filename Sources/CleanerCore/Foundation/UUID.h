#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace CleanerCore {

// A universally unique identifier; its text is the standard 8-4-4-4-12 form in capitals.
struct UUID {
    std::array<std::uint8_t, 16> bytes{};

    // A new random identifier.
    static UUID make();
    // Either letter case; absent for anything that is not the standard form.
    static std::optional<UUID> fromString(std::string_view text);
    std::string uuidString() const;

    friend bool operator==(const UUID&, const UUID&) = default;
};

}  // namespace CleanerCore

template <>
struct std::hash<CleanerCore::UUID> {
    std::size_t operator()(const CleanerCore::UUID& uuid) const noexcept
    {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(uuid.bytes.data()), uuid.bytes.size()));
    }
};
