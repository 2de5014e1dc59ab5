#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"

#include <functional>

namespace Platform {

// Whether the process runs sandboxed, where a folder access that fails to start must be reported
// instead of worked around. On Linux that is a Flatpak sandbox: "/.flatpak-info" exists or
// FLATPAK_ID is set.
class SandboxProbe {
public:
    using Answer = std::function<bool()>;

    explicit SandboxProbe(Answer answer) : answer_(std::move(answer)) {}

    // Asks afresh at every call; `lookup` reads environment variables (getenv by default).
    static SandboxProbe flatpak(const FileSystem& fileSystem = systemFileSystem(),
                                PlatformEnvironment::Lookup lookup = {});
    static SandboxProbe fixed(bool sandboxed);

    bool isSandboxed() const { return answer_(); }

private:
    Answer answer_;
};

}  // namespace Platform
