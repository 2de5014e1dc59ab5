#pragma once

#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"

#include <functional>
#include <optional>

namespace ZireviDU {

// What an insight scan or clean needs of the resolved home-folder grant: the folder access is
// opened on, and the home folder the grant was made for.
struct InsightHomeGrant {
    Platform::FileURL grantedURL;
    Platform::FileURL effectiveHomeDirectory;

    friend bool operator==(const InsightHomeGrant&, const InsightHomeGrant&) = default;
};

// Access opened on a grant for one background operation. `skippedItem` says why the granted folder
// could not be opened where access is required; `stop` closes what was opened, exactly once.
struct InsightHomeScope {
    std::optional<CleanerCore::SkippedItem> skippedItem;
    std::function<void()> stop;
};

// Opens the scope on a grant's folder (none without a grant); called on the operation's worker.
using InsightHomeScopeOpener = std::function<InsightHomeScope(const std::optional<Platform::FileURL>& grantedURL)>;

// The direct variant: no sandbox, so there is nothing to open and nothing is ever refused.
inline InsightHomeScope openDirectHomeScope(const std::optional<Platform::FileURL>&)
{
    return {};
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
