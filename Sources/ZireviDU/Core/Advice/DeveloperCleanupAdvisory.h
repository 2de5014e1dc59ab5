#pragma once

#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/RawValueEnum.h"

#include <optional>
#include <string>
#include <string_view>

namespace ZireviDU {

// The developer caches that get guidance of their own.
enum class DeveloperCleanupAdvisoryKind { xcodeDerivedData, simulatorCaches, simulatorDeviceCaches, xcodeDeviceSupport };

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::DeveloperCleanupAdvisoryKind> {
    static constexpr std::array<std::string_view, 4> names{"xcodeDerivedData", "simulatorCaches",
                                                           "simulatorDeviceCaches", "xcodeDeviceSupport"};
};

namespace ZireviDU {

inline std::optional<DeveloperCleanupAdvisoryKind> developerCleanupAdvisoryKindFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<DeveloperCleanupAdvisoryKind>(text);
}

inline std::string_view id(DeveloperCleanupAdvisoryKind kind)
{
    return CleanerCore::rawValue(kind);
}

// The guidance for a candidate's category; simulator caches of one simulated device
// (…/Library/Developer/CoreSimulator/Devices/<device>/data/Library/Caches and below, compared
// case-sensitively, backslashes read as slashes) get their own. None for every other category.
std::optional<DeveloperCleanupAdvisoryKind> developerCleanupAdvisoryKind(CleanerCore::CleanupCategory category,
                                                                         std::string_view path);

// What a user should know before removing a developer cache, in one language.
struct DeveloperCleanupAdvisory {
    DeveloperCleanupAdvisoryKind kind = DeveloperCleanupAdvisoryKind::xcodeDerivedData;
    std::string title;
    std::string summary;
    std::string regeneration;
    std::string impact;
    std::string prerequisite;
    std::string action;

    DeveloperCleanupAdvisoryKind id() const { return kind; }
    // The six texts in order, joined with one space each.
    std::string accessibilitySummary() const;

    friend bool operator==(const DeveloperCleanupAdvisory&, const DeveloperCleanupAdvisory&) = default;
};

}  // namespace ZireviDU
