#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "ZireviDU/Core/Advice/StoragePermissionIssueKind.h"

#include <cstdint>
#include <vector>

namespace ZireviDU {

// The skipped items that point to one kind of permission problem, in the order they were given.
struct StoragePermissionDiagnosis {
    StoragePermissionIssueKind kind = StoragePermissionIssueKind::fullDiskAccess;
    std::vector<CleanerCore::SkippedItem> items;

    StoragePermissionIssueKind id() const { return kind; }
    std::int64_t count() const { return static_cast<std::int64_t>(items.size()); }

    friend bool operator==(const StoragePermissionDiagnosis&, const StoragePermissionDiagnosis&) = default;
};

}  // namespace ZireviDU
