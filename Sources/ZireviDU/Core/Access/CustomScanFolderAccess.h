#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Access/CustomScanFolder.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include <optional>
#include <string_view>
#include <vector>

namespace ZireviDU {

struct CustomScanFolderAccessResult;

// Access opened on the resolved custom folders for one operation; the operation stops it once when
// its work ends, after the home scope.
class CustomScanFolderAccess {
public:
    static constexpr std::string_view unavailableReason =
        "Could not start security-scoped access for custom folder. Remove and add the folder again, or check that "
        "your account may read it.";

    // Starts access on each folder in order. A folder whose access does not start is skipped with
    // the unavailable reason when access is required (as asked, or, when `required` is left open,
    // when the process is sandboxed); otherwise it is used without a scope.
    static CustomScanFolderAccessResult start(const std::vector<ResolvedCustomScanFolder>& folders,
                                              const FolderAccessContext& context,
                                              std::optional<bool> required = std::nullopt);

    // The URLs access was started on, in the order of starting.
    const std::vector<Platform::FileURL>& accessedURLs() const { return accessedURLs_; }

    // Stops every started access, the last started first; afterwards the access holds nothing, so a
    // second call does nothing.
    void stop();

private:
    std::vector<Platform::FileURL> accessedURLs_;
    Platform::SecurityScopedAccess* securityScope_ = nullptr;
};

struct CustomScanFolderAccessResult {
    CustomScanFolderAccess access;
    std::vector<CleanerCore::SkippedItem> skippedItems;
};

}  // namespace ZireviDU
