#include "Platform/Environment/PlatformEnvironment.h"

#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace Platform {
namespace {

std::optional<std::string> passwordDatabaseHome(uid_t user)
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(static_cast<std::size_t>(size > 0 ? size : 16384), '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/')
        return std::nullopt;
    return std::string(found->pw_dir);
}

// An XDG variable counts only when it holds an absolute path.
std::string absoluteOr(const std::optional<std::string>& value, const std::string& fallback)
{
    if (value && !value->empty() && value->front() == '/')
        return standardizePath(*value);
    return fallback;
}

// `path` with the home as given replaced by its link-resolved form, when it lies in that home.
// The path gate refuses any root reached through a link, so a home under a linked /home (for
// example /home -> /var/home) must be named by its resolved path everywhere.
std::string rebasedOnResolvedHome(const std::string& path, const std::string& givenHome, const std::string& resolvedHome)
{
    if (path == givenHome)
        return resolvedHome;
    if (givenHome != "/" && isPathInside(path, givenHome))
        return resolvedHome + path.substr(givenHome.size());
    return path;
}

}  // namespace

PathGateProfile PathGateProfile::macOS()
{
    return {"/Users",
            "/Users/Shared",
            {"/", "/System", "/Library", "/Applications", "/bin", "/sbin", "/usr", "/etc", "/dev", "/Volumes",
             "/Users/Shared", "/private/etc", "/private/tmp", "/private/var/db", "/private/var/root", "/private/var/vm",
             "/private/var/log"}};
}

PathGateProfile PathGateProfile::linux(const std::string& resolvedHomeParent)
{
    return {resolvedHomeParent,
            std::nullopt,
            {"/", "/bin", "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/libx32", "/lost+found", "/media",
             "/mnt", "/opt", "/proc", "/run", "/sbin", "/snap", "/srv", "/sys", "/usr", "/var/lib", "/var/log",
             "/var/cache", "/var/spool", "/var/mail", "/var/backups", "/var/opt", "/var/local", "/var/db"}};
}

PathGateProfile PathGateProfile::rootedIn(const std::string& root) const
{
    auto root_ = [&](const std::string& path) { return path == "/" ? path : standardizePath(root + path); };
    PathGateProfile rooted;
    rooted.usersFolder = root_(usersFolder);
    if (sharedFolder)
        rooted.sharedFolder = root_(*sharedFolder);
    for (const auto& path : protectedPaths)
        rooted.protectedPaths.push_back(root_(path));
    return rooted;
}

PlatformEnvironment PlatformEnvironment::current(const Lookup& lookup)
{
    const Lookup read = lookup ? lookup : [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    PlatformEnvironment environment;
    environment.kind = PlatformKind::linux;
    environment.userID = static_cast<std::uint32_t>(::getuid());
    // As every Linux program does, the home is $HOME; the password database answers only for a
    // process started without one (or with a relative one). No sandbox moves the home here (a
    // Flatpak keeps $HOME and moves only the XDG folders), so the user's real home is the same.
    environment.homeDirectory = absoluteOr(read("HOME"), passwordDatabaseHome(::getuid()).value_or("/"));
    environment.realHomeDirectory = environment.homeDirectory;
    const auto& home = environment.homeDirectory;
    environment.dataHome = absoluteOr(read("XDG_DATA_HOME"), home + "/.local/share");
    environment.cacheHome = absoluteOr(read("XDG_CACHE_HOME"), home + "/.cache");
    environment.configHome = absoluteOr(read("XDG_CONFIG_HOME"), home + "/.config");
    environment.temporaryDirectory = absoluteOr(read("TMPDIR"), "/tmp");
    if (const auto runtime = read("XDG_RUNTIME_DIR"); runtime && !runtime->empty() && runtime->front() == '/')
        environment.runtimeDirectory = standardizePath(*runtime);
    environment.pathGate = PathGateProfile::linux("/home");
    return environment.resolvingHomeLinks(systemFileSystem());
}

PlatformEnvironment PlatformEnvironment::resolvingHomeLinks(const FileSystem& fileSystem) const
{
    PlatformEnvironment resolved = *this;
    const auto home = fileSystem.resolvingSymlinks(homeDirectory);
    const auto inHome = [&](const std::string& path) { return rebasedOnResolvedHome(path, homeDirectory, home); };
    resolved.homeDirectory = home;
    resolved.realHomeDirectory = fileSystem.resolvingSymlinks(realHomeDirectory);
    resolved.dataHome = inHome(dataHome);
    resolved.cacheHome = inHome(cacheHome);
    resolved.configHome = inHome(configHome);
    resolved.pathGate.usersFolder = fileSystem.resolvingSymlinks(pathGate.usersFolder);
    return resolved;
}

PlatformEnvironment PlatformEnvironment::fixture(const std::string& root, PlatformKind kind)
{
    PlatformEnvironment environment;
    environment.kind = kind;
    const auto base = standardizePath(root);
    const auto home = kind == PlatformKind::macOS ? base + "/Users/tester" : base + "/home/tester";
    environment.homeDirectory = home;
    environment.realHomeDirectory = home;
    environment.dataHome = home + "/.local/share";
    environment.cacheHome = home + "/.cache";
    environment.configHome = home + "/.config";
    environment.temporaryDirectory = base + "/tmp";
    environment.runtimeDirectory = base + "/run/user";
    environment.userID = static_cast<std::uint32_t>(::getuid());
    environment.pathGate = (kind == PlatformKind::macOS ? PathGateProfile::macOS() : PathGateProfile::linux()).rootedIn(base);
    return environment;
}

}  // namespace Platform
