#pragma once

#include "Platform/Bookmarks/SandboxProbe.h"
#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"

namespace ZireviDU {

// The operating-system services that checking, bookmarking and opening user-granted folders
// needs: the file system, the user's environment (real home, path gate), the security scope and
// the sandbox probe. The application builds one over the real machine; tests build one over a
// fixture home. Everything referred to must outlive the context's users.
struct FolderAccessContext {
    const Platform::FileSystem* fileSystem = &Platform::systemFileSystem();
    const Platform::PlatformEnvironment* environment = nullptr;
    Platform::SecurityScopedAccess* securityScope = nullptr;
    Platform::SandboxProbe sandbox = Platform::SandboxProbe::fixed(false);

    // The application's context: the real file system and the Flatpak sandbox probe.
    static FolderAccessContext application(const Platform::PlatformEnvironment& environment,
                                           Platform::SecurityScopedAccess& securityScope)
    {
        return {&Platform::systemFileSystem(), &environment, &securityScope, Platform::SandboxProbe::flatpak()};
    }

    // Whether a folder access that fails to start must be reported: as asked, or, when the
    // caller leaves it open, whether the process runs sandboxed.
    bool requiresSecurityScopedAccess(std::optional<bool> required) const
    {
        return required ? *required : sandbox.isSandboxed();
    }
};

}  // namespace ZireviDU
