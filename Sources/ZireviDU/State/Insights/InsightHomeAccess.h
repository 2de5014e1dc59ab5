#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/Core/Access/HomeAccessSecurityScope.h"

#include <functional>
#include <optional>

namespace ZireviDU {

// Access opened on the home grant for one background operation. `skippedItem` says why the
// granted folder could not be opened where access is required; `stop` closes what was opened.
struct InsightHomeScope {
    std::optional<CleanerCore::SkippedItem> skippedItem;
    std::function<void()> stop;
};

// Opens the scope on a grant's folder (none without a grant); called on the operation's worker.
using InsightHomeScopeOpener = std::function<InsightHomeScope(const std::optional<Platform::FileURL>& grantedURL)>;

// Nothing to open and nothing ever refused: for callers without folder access services.
inline InsightHomeScope openDirectHomeScope(const std::optional<Platform::FileURL>&)
{
    return {};
}

// The home-folder security scope over the application's folder access services, which must
// outlive every operation that opens it.
inline InsightHomeScopeOpener homeSecurityScopeOpener(FolderAccessContext context)
{
    return [context](const std::optional<Platform::FileURL>& grantedURL) {
        auto opened = std::make_shared<HomeAccessSecurityScopeResult>(HomeAccessSecurityScope::start(grantedURL, context));
        return InsightHomeScope{opened->skippedItem, [opened] { opened->scope.stop(); }};
    };
}

// Closes a scope when the operation's work ends, whichever way it ends.
class InsightHomeScopeGuard {
public:
    explicit InsightHomeScopeGuard(InsightHomeScope scope) : scope_(std::move(scope)) {}
    ~InsightHomeScopeGuard()
    {
        if (scope_.stop)
            scope_.stop();
    }
    InsightHomeScopeGuard(const InsightHomeScopeGuard&) = delete;
    InsightHomeScopeGuard& operator=(const InsightHomeScopeGuard&) = delete;

    const std::optional<CleanerCore::SkippedItem>& skippedItem() const { return scope_.skippedItem; }

private:
    InsightHomeScope scope_;
};

}  // namespace ZireviDU
