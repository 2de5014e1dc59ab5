/*
 * Opens access folder by folder, remembering the ones that started so that stopping releases
 * exactly those.
 */
#include "ZireviDU/Core/Access/CustomScanFolderAccess.h"

namespace ZireviDU {

CustomScanFolderAccessResult CustomScanFolderAccess::start(const std::vector<ResolvedCustomScanFolder>& folders,
                                                           const FolderAccessContext& context,
                                                           std::optional<bool> required)
{
    CustomScanFolderAccessResult result;
    result.access.securityScope_ = context.securityScope;
    if (folders.empty())
        return result;
    const bool isRequired = context.requiresSecurityScopedAccess(required);  // asked once per call
    for (const auto& folder : folders) {
        // Without a security scope nothing can start, so three folders give three skipped items
        // when access is required, and none when it is not.
        if (context.securityScope && context.securityScope->start(folder.url))
            result.access.accessedURLs_.push_back(folder.url);
        else if (isRequired)
            result.skippedItems.push_back(CleanerCore::SkippedItem::make(folder.url, std::string(unavailableReason)));
    }
    return result;
}

void CustomScanFolderAccess::stop()
{
    // The scope pointer is null in an access that start() did not fill; stopping then only clears
    // an empty list.
    if (securityScope_) {
        for (auto url = accessedURLs_.rbegin(); url != accessedURLs_.rend(); ++url)
            securityScope_->stop(*url);
    }
    accessedURLs_.clear();
}

}  // namespace ZireviDU
