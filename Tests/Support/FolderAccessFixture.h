#pragma once

#include "Platform/Bookmarks/SecurityScopedAccess.h"
#include "Support/FixtureTree.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

namespace TestSupport {

// A fixture home (<tree>/home/tester, path gate rooted in the tree) with a recording security
// scope, in the direct, not sandboxed, variant.
struct FolderAccessFixture {
    FixtureTree tree;
    Platform::PlatformEnvironment environment = tree.environment();
    Platform::RecordingSecurityScopedAccess scope;
    ZireviDU::FolderAccessContext context{&Platform::systemFileSystem(), &environment, &scope,
                                          Platform::SandboxProbe::fixed(false)};

    Platform::FileURL home() const { return Platform::FileURL::fileURLWithPath(environment.realHomeDirectory, true); }
    Platform::FileURL url(const std::string& relative) const
    {
        return Platform::FileURL::fileURLWithPath(tree.path(relative), true);
    }
};

}  // namespace TestSupport
