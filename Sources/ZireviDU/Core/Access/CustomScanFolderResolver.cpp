/*
 * Sorts stored folders into usable scan locations and skipped items, so one bad folder does not
 * end the scan for the rest.
 */
#include "ZireviDU/Core/Access/CustomScanFolderResolver.h"

namespace ZireviDU {

CustomScanFolderResolution CustomScanFolderResolver::resolve(const std::vector<CustomScanFolder>& folders,
                                                             const FolderAccessContext& context)
{
    CustomScanFolderResolution resolution;
    for (const auto& folder : folders) {
        std::optional<ResolvedCustomScanFolder> resolved;
        try {
            resolved = folder.resolve(context);
        } catch (const std::exception& error) {
            resolution.skippedItems.push_back(CleanerCore::SkippedItem::make(
                Platform::FileURL::fileURLWithPath(folder.fallbackPath, true), error.what()));
            continue;
        }
        if (resolved->bookmarkWasStale) {
            resolution.skippedItems.push_back(
                CleanerCore::SkippedItem::make(resolved->url, std::string(staleBookmarkReason)));
            continue;
        }
        // The location must be made before the move on the next line, which empties the resolved
        // folder. With three folders and the second stale, both lists end with two entries and one
        // item is skipped.
        resolution.locations.push_back(resolved->location());
        resolution.resolvedFolders.push_back(std::move(*resolved));
    }
    return resolution;
}

}  // namespace ZireviDU
