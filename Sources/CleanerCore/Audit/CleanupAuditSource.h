#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// Which flow of the application performed an audited operation. `iOSSandbox` is recorded by no
// flow here; entries that bear it are read and shown like any other.
enum class CleanupAuditSource { cleanupDashboard, macInsights, iOSSandbox };

template <>
struct RawValues<CleanupAuditSource> {
    static constexpr std::array<std::string_view, 3> names{"cleanupDashboard", "macInsights", "iOSSandbox"};
};

inline std::optional<CleanupAuditSource> cleanupAuditSourceFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupAuditSource>(text);
}

}  // namespace CleanerCore
