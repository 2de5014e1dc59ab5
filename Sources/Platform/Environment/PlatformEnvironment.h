#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Qt's moc reads headers with the compiler's GNU predefinitions, where "linux" is a macro for 1;
// PlatformKind below would not parse in any QObject header that includes this one.
#ifdef linux
#undef linux
#endif

namespace Platform {

class FileSystem;

enum class PlatformKind { macOS, linux };

// The folders the path gate knows by name: the users' folder, a shared folder inside it, and the
// system folders that may never be scanned or cleaned.
struct PathGateProfile {
    std::string usersFolder;
    std::optional<std::string> sharedFolder;
    std::vector<std::string> protectedPaths;

    static PathGateProfile macOS();
    // `resolvedHomeParent` is the link-resolved form of "/home" on this machine.
    static PathGateProfile linux(const std::string& resolvedHomeParent = "/home");
    // The same table with every path but "/" moved below `root`, for fixture trees.
    PathGateProfile rootedIn(const std::string& root) const;
};

// Where this user's folders are. Tests build one around a temporary fixture folder so that
// nothing ever reaches the real home folder, Trash or preferences.
struct PlatformEnvironment {
    PlatformKind kind = PlatformKind::linux;
    // $HOME, or the password database's home when HOME is unset or not an absolute path.
    std::string homeDirectory;
    // The user's own home, outside any sandbox container; on Linux the same as homeDirectory.
    std::string realHomeDirectory;
    std::string dataHome;           // $XDG_DATA_HOME
    std::string cacheHome;          // $XDG_CACHE_HOME
    std::string configHome;         // $XDG_CONFIG_HOME
    std::string temporaryDirectory; // $TMPDIR
    std::optional<std::string> runtimeDirectory;  // $XDG_RUNTIME_DIR
    std::uint32_t userID = 0;
    PathGateProfile pathGate;

    std::string homeTrash() const { return dataHome + "/Trash"; }

    using Lookup = std::function<std::optional<std::string>(const std::string&)>;
    // The environment of this process; `lookup` reads variables (getenv by default).
    // Home, users' folder and XDG folders are link-resolved (see resolvingHomeLinks).
    static PlatformEnvironment current(const Lookup& lookup = {});
    // The same environment with the home, the real home and the users' folder link-resolved, and
    // each XDG folder inside the home named below the resolved home. The path gate refuses roots
    // reached through a link, so a home under a linked /home must be named by its resolved path.
    PlatformEnvironment resolvingHomeLinks(const FileSystem& fileSystem) const;
    // A home at <root>/home/tester with the standard XDG folders below it and the path gate
    // rooted in <root>. Nothing is created on disk.
    static PlatformEnvironment fixture(const std::string& root, PlatformKind kind = PlatformKind::linux);
};

}  // namespace Platform
