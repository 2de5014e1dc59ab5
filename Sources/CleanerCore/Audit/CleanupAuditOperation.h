#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace CleanerCore {

// What kind of operation an audit entry records.
enum class CleanupAuditOperation { clean, restore };

template <>
struct RawValues<CleanupAuditOperation> {
    static constexpr std::array<std::string_view, 2> names{"clean", "restore"};
};

inline std::optional<CleanupAuditOperation> cleanupAuditOperationFromRawValue(std::string_view text)
{
    return fromRawValue<CleanupAuditOperation>(text);
}

}  // namespace CleanerCore
