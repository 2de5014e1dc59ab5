#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include <optional>
#include <string_view>

namespace ZireviDU {

struct HomeAccessSecurityScopeResult;

// Access opened on the granted home folder for one operation. The operation stops it once when
// its work ends, the home scope before the custom folders'.
class HomeAccessSecurityScope {
public:
    static constexpr std::string_view unavailableReason =
        "Could not start security-scoped access for the home folder grant. Revoke and re-grant home folder "
        "access from Settings, then rescan.";

    // No URL opens nothing. When access does not start and is required (as asked, or when the
    // caller leaves `required` open, when the process is sandboxed) the result carries a skipped
    // item with the unavailable reason; otherwise the caller goes on without a scope.
    static HomeAccessSecurityScopeResult start(const std::optional<Platform::FileURL>& url,
                                               const FolderAccessContext& context,
                                               std::optional<bool> required = std::nullopt);

    // Present only when access actually started on it.
    const std::optional<Platform::FileURL>& accessedURL() const { return accessedURL_; }
    bool didStart() const { return accessedURL_.has_value(); }

    // Stops access when it started; afterwards the scope holds nothing, so a second call does
    // nothing.
    void stop();

private:
    std::optional<Platform::FileURL> accessedURL_;
    Platform::SecurityScopedAccess* securityScope_ = nullptr;
};

struct HomeAccessSecurityScopeResult {
    HomeAccessSecurityScope scope;
    std::optional<CleanerCore::SkippedItem> skippedItem;
};

}  // namespace ZireviDU
