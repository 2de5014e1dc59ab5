#pragma once

#include "CleanerCore/Model/RawValueEnum.h"

namespace ZireviDU {

// The kinds of permission problem that keep a scan from reading a path, in the order the
// diagnostics list them.
enum class StoragePermissionIssueKind {
    fullDiskAccess,
    filesAndFolders,
    securityScopedAccess,
    authorization,
    readOrEnumerateAccess,
    unreadableAttributes,
};

}  // namespace ZireviDU

template <>
struct CleanerCore::RawValues<ZireviDU::StoragePermissionIssueKind> {
    static constexpr std::array<std::string_view, 6> names{
        "fullDiskAccess", "filesAndFolders",       "securityScopedAccess",
        "authorization",  "readOrEnumerateAccess", "unreadableAttributes",
    };
};

namespace ZireviDU {

inline std::optional<StoragePermissionIssueKind> storagePermissionIssueKindFromRawValue(std::string_view text)
{
    return CleanerCore::fromRawValue<StoragePermissionIssueKind>(text);
}

inline std::string_view id(StoragePermissionIssueKind kind)
{
    return CleanerCore::rawValue(kind);
}

}  // namespace ZireviDU
