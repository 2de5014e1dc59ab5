#pragma once

#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "Platform/Foundation/FileURL.h"

namespace ZireviDU {

// Security-scoped access held while a folder is checked: started when made, stopped when it goes
// out of scope on every way out, and never stopped when it did not start.
class TemporarySecurityScopedAccess {
public:
    TemporarySecurityScopedAccess(const Platform::FileURL& url, Platform::SecurityScopedAccess* scope)
        : url_(url), scope_(scope && scope->start(url) ? scope : nullptr)
    {
    }
    ~TemporarySecurityScopedAccess()
    {
        if (scope_)
            scope_->stop(url_);
    }
    TemporarySecurityScopedAccess(const TemporarySecurityScopedAccess&) = delete;
    TemporarySecurityScopedAccess& operator=(const TemporarySecurityScopedAccess&) = delete;

private:
    Platform::FileURL url_;
    Platform::SecurityScopedAccess* scope_;
};

}  // namespace ZireviDU
