#pragma once

#include "Platform/Foundation/FileURL.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// Access to a folder the user granted by bookmark, opened for the length of one operation and
// closed when it ends; every start that succeeded is stopped exactly once. Linux has no
// per-folder access token: the direct build reaches the home as it is, and a Flatpak build
// reaches what its permissions allow. So access always starts here; what matters is that the
// calls balance, which the counts let tests check. Safe to use from several threads.
class SecurityScopedAccess {
public:
    virtual ~SecurityScopedAccess() = default;

    // True when access started and must be stopped later.
    virtual bool start(const FileURL& url);
    virtual void stop(const FileURL& url);

    // Starts not yet stopped, over every folder.
    int openCount() const { return openCount_.load(); }

private:
    std::atomic<int> openCount_{0};
};

// A security scope for tests: records every call in order and refuses to start on chosen paths.
class RecordingSecurityScopedAccess final : public SecurityScopedAccess {
public:
    bool start(const FileURL& url) override;
    void stop(const FileURL& url) override;

    void refuse(const std::string& path);
    // "start <path>", "refused <path>" and "stop <path>", in the order of the calls.
    std::vector<std::string> events() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> refused_;
    std::vector<std::string> events_;
};

}  // namespace Platform
