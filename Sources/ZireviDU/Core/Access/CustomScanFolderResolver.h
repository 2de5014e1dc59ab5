#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include <string_view>
#include <vector>

namespace ZireviDU {

// What the stored folders give one scan: a location per usable folder (with its resolved form,
// in the same order) and a skipped item per folder left out.
struct CustomScanFolderResolution {
    std::vector<CleanerCore::ScanLocation> locations;
    std::vector<ResolvedCustomScanFolder> resolvedFolders;
    std::vector<CleanerCore::SkippedItem> skippedItems;

    static CustomScanFolderResolution empty() { return {}; }
};

// Resolves the stored folders for a scan; runs on the scan's worker.
class CustomScanFolderResolver {
public:
    static constexpr std::string_view staleBookmarkReason =
        "Custom folder stale bookmark. Remove and add this folder again before cleanup.";

    // In list order: a folder that no longer resolves or is refused by the scan-root rule is
    // skipped under its fallback path with the error's text; a stale one is skipped under its
    // resolved path; every other one yields its location. Never throws.
    static CustomScanFolderResolution resolve(const std::vector<CustomScanFolder>& folders,
                                              const FolderAccessContext& context);
};

}  // namespace ZireviDU
