/*
 * Tries to open access on the home grant and records in the returned scope what has to be closed
 * again, so that stopping a scope that never started is harmless.
 */
#include "ZireviDU/Core/Access/HomeAccessSecurityScope.h"

namespace ZireviDU {

HomeAccessSecurityScopeResult HomeAccessSecurityScope::start(const std::optional<Platform::FileURL>& url,
                                                             const FolderAccessContext& context,
                                                             std::optional<bool> required)
{
    HomeAccessSecurityScopeResult result;
    if (!url)
        return result;
    if (context.securityScope && context.securityScope->start(*url)) {
        result.scope.accessedURL_ = *url;
        // Kept as a plain pointer for stop(), so the context's scope object must outlive the
        // operation.
        result.scope.securityScope_ = context.securityScope;
        return result;
    }
    if (context.requiresSecurityScopedAccess(required))
        result.skippedItem = CleanerCore::SkippedItem::make(*url, std::string(unavailableReason));
    return result;
}

void HomeAccessSecurityScope::stop()
{
    if (accessedURL_ && securityScope_)
        securityScope_->stop(*accessedURL_);
    accessedURL_.reset();
    securityScope_ = nullptr;
}

}  // namespace ZireviDU
