/*
 * Describes one raised reminder as a pair of kind and severity and supplies the lookups that go
 * with it. Kinds are read from text through the RawValues names, severities convert to and from
 * small integers, and constexpr switches give each kind its dashboard section and symbol. Equality
 * and the hash both use the kind and the severity, so the value can serve as a key in unordered
 * containers.
 */
#pragma once

#include "CleanerCore/Model/RawValueEnum.h"
#include "ZireviDU/Core/Dashboard/RedozuDashboardLaunchDestination.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace ZireviDU {

// One active status-item reminder. A reminder list never holds two of one kind, so the kind is
// its identity in lists.
struct RedozuMenuBarReminder {
    // The names array and the switches below list the kinds in this order; a new kind needs an
    // entry in each of them.
    enum class Kind { lowDiskSpace, highMemoryPressure, thermalPressure };
    // Ordered by raw value: notice < warning < critical.
    enum class Severity : std::int8_t { notice = 0, warning = 1, critical = 2 };

    Kind kind = Kind::lowDiskSpace;
    Severity severity = Severity::warning;

    Kind id() const { return kind; }

    friend bool operator==(const RedozuMenuBarReminder&, const RedozuMenuBarReminder&) = default;
};

}  // namespace ZireviDU

// Declared ahead of the function that calls fromRawValue for Kind, because an explicit
// specialization must come before the first use that would instantiate the template.
template <>
struct CleanerCore::RawValues<ZireviDU::RedozuMenuBarReminder::Kind> {
    static constexpr std::array<std::string_view, 3> names{"lowDiskSpace", "highMemoryPressure",
                                                           "thermalPressure"};
};

namespace ZireviDU {

inline std::optional<RedozuMenuBarReminder::Kind> redozuMenuBarReminderKindFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<RedozuMenuBarReminder::Kind>(text);
}

constexpr int rawValue(RedozuMenuBarReminder::Severity severity)
{
    return static_cast<int>(severity);
}

// 0, 1 and 2 only.
constexpr std::optional<RedozuMenuBarReminder::Severity> redozuMenuBarReminderSeverityFromRawValue(int value)
{
    // Checked before the cast, which would narrow to eight bits: 258 would otherwise turn into 2,
    // critical.
    if (value < 0 || value > 2) {
        return std::nullopt;
    }
    return static_cast<RedozuMenuBarReminder::Severity>(value);
}

// The dashboard section where the cause of a reminder can be reviewed.
constexpr RedozuDashboardLaunchDestination reviewDestination(RedozuMenuBarReminder::Kind kind)
{
    switch (kind) {
    case RedozuMenuBarReminder::Kind::lowDiskSpace:
        return RedozuDashboardLaunchDestination::cleanupReview;
    case RedozuMenuBarReminder::Kind::highMemoryPressure:
        return RedozuDashboardLaunchDestination::memoryReview;
    case RedozuMenuBarReminder::Kind::thermalPressure:
        return RedozuDashboardLaunchDestination::systemReview;
    }
    // Reached only by a value outside the enumerators.
    return RedozuDashboardLaunchDestination::dashboard;
}

// The symbol shown beside a reminder's row.
constexpr std::string_view systemImage(RedozuMenuBarReminder::Kind kind)
{
    switch (kind) {
    case RedozuMenuBarReminder::Kind::lowDiskSpace:
        return "internaldrive";
    case RedozuMenuBarReminder::Kind::highMemoryPressure:
        return "memorychip";
    case RedozuMenuBarReminder::Kind::thermalPressure:
        return "thermometer.medium";
    }
    return "internaldrive";
}

}  // namespace ZireviDU

template <>
struct std::hash<ZireviDU::RedozuMenuBarReminder> {
    std::size_t operator()(const ZireviDU::RedozuMenuBarReminder& reminder) const noexcept
    {
        // Three is the number of severities, so each pair gets its own number from 0 to 8: memory
        // with warning is 1 * 3 + 1 = 4. A fourth severity would make pairs collide unless the
        // factor grows.
        return std::hash<int>{}(static_cast<int>(reminder.kind) * 3 + static_cast<int>(reminder.severity));
    }
};
