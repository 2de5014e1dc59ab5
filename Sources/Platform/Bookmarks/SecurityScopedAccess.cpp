/*
 * Counts open accesses, with a variant that also logs calls and can refuse chosen paths.
 */
#include "Platform/Bookmarks/SecurityScopedAccess.h"

namespace Platform {

bool SecurityScopedAccess::start(const FileURL&)
{
    // Every start here succeeds and needs one stop to bring the count back.
    ++openCount_;
    return true;
}

void SecurityScopedAccess::stop(const FileURL&)
{
    --openCount_;
}

bool RecordingSecurityScopedAccess::start(const FileURL& url)
{
    // Standardized as in refuse(), so that both spell a path alike.
    const auto path = url.standardizedPath();
    {
        std::lock_guard lock(mutex_);
        if (refused_.contains(path)) {
            events_.push_back("refused " + path);
            // A refused start leaves the count untouched, so no stop may follow it.
            return false;
        }
        events_.push_back("start " + path);
    }
    return SecurityScopedAccess::start(url);
}

void RecordingSecurityScopedAccess::stop(const FileURL& url)
{
    {
        std::lock_guard lock(mutex_);
        events_.push_back("stop " + url.standardizedPath());
    }
    SecurityScopedAccess::stop(url);
}

void RecordingSecurityScopedAccess::refuse(const std::string& path)
{
    std::lock_guard lock(mutex_);
    refused_.insert(standardizePath(path));
}

std::vector<std::string> RecordingSecurityScopedAccess::events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace Platform
