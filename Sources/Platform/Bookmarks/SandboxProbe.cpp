/*
 * Builds probes that either look for signs of Flatpak or give a preset answer.
 */
#include "Platform/Bookmarks/SandboxProbe.h"

#include <cstdlib>

namespace Platform {

SandboxProbe SandboxProbe::flatpak(const FileSystem& fileSystem, PlatformEnvironment::Lookup lookup)
{
    if (!lookup) {
        lookup = [](const std::string& name) -> std::optional<std::string> {
            const char* value = std::getenv(name.c_str());
            return value ? std::optional<std::string>(value) : std::nullopt;
        };
    }
    // The file system is held by reference and must outlive the probe. A variable that is set,
    // even to nothing, settles the answer without the file check.
    return SandboxProbe([&fileSystem, lookup = std::move(lookup)] {
        return lookup("FLATPAK_ID").has_value() || fileSystem.exists("/.flatpak-info");
    });
}

SandboxProbe SandboxProbe::fixed(bool sandboxed)
{
    return SandboxProbe([sandboxed] { return sandboxed; });
}

}  // namespace Platform
