/*
 * Picks the place of the audit log and does the disk work on it: reading, replacing, moving aside
 * and locking. The constructor fixes the path once, and the other steps derive the folder and file
 * name from it. Failures come back as values: a read yields bytes, absence or a kind of damage,
 * and that damage is what names the file when it is moved aside. The lock is a separate object the
 * caller keeps alive, and clearing leftovers does nothing unless it is held.
 */
#include "CleanerCore/Audit/AuditLogFile.h"

#include "Platform/Foundation/Text.h"

#include "CleanerCore/Foundation/UUID.h"

#include <cerrno>
#include <cmath>

namespace CleanerCore {
namespace {

constexpr std::string_view applicationFolderName = "Redozu";
constexpr std::string_view fileName = "cleanup-audit-log.json";
// The lock sits on a file of its own because each write replaces the log: a lock taken on the log
// would stay with the replaced file.
constexpr std::string_view lockFileSuffix = ".lock";

// A folder can hold the log when it is an absolute path whose nearest existing ancestor is a
// folder (so it exists, or can be made).
bool canHoldFolder(const std::string& path, const Platform::FileSystem& fileSystem)
{
    if (path.empty() || path.front() != '/')
        return false;
    auto url = Platform::FileURL::fileURLWithPath(Platform::standardizePath(path));
    // Climbs one component at a time while the path is missing. With only /home/u present,
    // /home/u/a/b fails twice with ENOENT and the third look finds a folder. Another error, or a
    // missing root, ends the climb with false.
    for (;;) {
        const auto status = fileSystem.statusFollowingLinks(url.path());
        if (status)
            return status->isDirectory();
        if (status.error().code != ENOENT || url.path() == "/")
            return false;
        url = url.deletingLastPathComponent();
    }
}

// The path with its folder link-resolved, its last component as given. Dotfile managers often
// make the data folder a link; following it once here lets every later step refuse links at
// the folder and the file as before.
std::string withResolvedFolder(const std::string& path, const Platform::FileSystem& fileSystem)
{
    const auto url = Platform::FileURL::fileURLWithPath(Platform::standardizePath(path));
    if (url.path() == "/")
        return url.path();
    const auto folder = fileSystem.resolvingSymlinks(url.deletingLastPathComponent().path());
    // The root already ends in a slash, so adding one would give "//name".
    return (folder == "/" ? folder : folder + "/") + url.lastPathComponent();
}

}  // namespace

Platform::FileURL AuditLogFile::defaultFileURL(const Platform::PlatformEnvironment& environment,
                                               const Platform::FileSystem& fileSystem)
{
    std::string base = environment.dataHome;
    // The runtime folder is taken only when it can itself hold the log; when neither can, the data
    // folder stays the choice and the failure shows up in later file operations.
    if (!canHoldFolder(base, fileSystem) && environment.runtimeDirectory &&
        canHoldFolder(*environment.runtimeDirectory, fileSystem))
        base = *environment.runtimeDirectory;
    return Platform::FileURL::fileURLWithPath(base)
        .appendingPathComponent(applicationFolderName, true)
        .appendingPathComponent(fileName)
        .standardized();
}

// Keeps a reference to `fileSystem`, which must outlive this object.
AuditLogFile::AuditLogFile(std::string path, const Platform::FileSystem& fileSystem)
    : path_(withResolvedFolder(path, fileSystem)), fileSystem_(fileSystem)
{
}

void AuditLogFile::removeStaleTemporaryFiles(const CrossProcessLock& lock) const
{
    // Without the lock another process's write may be under way, and its file is not stale.
    if (!lock.isHeld())
        return;
    auto folder = fileSystem_.openDirectory(folderPath(), Platform::LinkPolicy::refuseFinalLink);
    if (!folder)
        return;
    const auto prefix = Platform::FileSystem::atomicWriteTemporaryPrefix(name());
    for (const auto& entry : fileSystem_.entries(*folder)) {
        if (!entry.name.starts_with(prefix))
            continue;
        // A matching name is not enough: anything but a regular file is left in place. The result
        // of a removal is ignored, so one failure does not stop the sweep.
        const auto status = fileSystem_.statusAt(*folder, entry.name);
        if (status && status->isRegularFile())
            fileSystem_.removeAt(*folder, entry.name, false);
    }
}

std::string AuditLogFile::folderPath() const
{
    return Platform::FileURL::fileURLWithPath(path_).deletingLastPathComponent().path();
}

std::string AuditLogFile::name() const
{
    return Platform::FileURL::fileURLWithPath(path_).lastPathComponent();
}

AuditLogFile::Contents AuditLogFile::read() const
{
    auto bytes = fileSystem_.readFile(path_, maximumByteCount);
    if (bytes)
        return std::move(*bytes);
    // Absence is kept apart from damage, so a log not yet written is not treated as broken. Errors
    // other than these two, such as EACCES, count as unreadable.
    switch (bytes.error().code) {
    case ENOENT: return Absent{};
    case EFBIG: return AuditLogDamage::oversized;
    default: return AuditLogDamage::unreadable;
    }
}

Platform::Result<std::string> AuditLogFile::setAside(AuditLogDamage reason, Platform::Date now) const
{
    // The rename uses this one open folder for both names, so the file stays in the same folder
    // even if the path to it changes meanwhile.
    auto parent = fileSystem_.openParent(path_, Platform::LinkPolicy::refuseFinalLink);
    if (!parent)
        return parent.error();
    const auto& [folder, itemName] = *parent;
    // Fractions are dropped: 1700000000.9 gives 1700000000. The UUID keeps two files set aside in
    // the same second apart.
    const auto seconds = static_cast<long long>(std::trunc(now.unixSeconds()));
    const auto asideName = itemName + "." + std::string(rawValue(reason)) + "-" + Platform::Text::decimal(seconds) + "-" +
                           UUID::make().uuidString();
    if (const auto moved = fileSystem_.renameAt(folder, itemName, folder, asideName, true); !moved)
        return moved.error();
    return folder.childPath(asideName);
}

Platform::Status AuditLogFile::write(std::string_view bytes, bool creatingFolder) const
{
    if (creatingFolder) {
        const auto created = fileSystem_.createDirectories(folderPath(), folderMode);
        if (!created)
            return created;
    }
    return fileSystem_.writeFileAtomically(path_, bytes, fileMode);
}

AuditLogFile::CrossProcessLock AuditLogFile::lockAgainstOtherProcesses(bool creatingFolder) const
{
    // The result is not checked, since a folder that could not be made shows up as a failed open
    // just below.
    if (creatingFolder)
        fileSystem_.createDirectories(folderPath(), folderMode);
    auto folder = fileSystem_.openDirectory(folderPath(), Platform::LinkPolicy::refuseFinalLink);
    if (!folder)
        return {};
    const auto lockName = name() + std::string(lockFileSuffix);
    auto handle = fileSystem_.createFileAt(*folder, lockName, fileMode);
    // The lock file outlives its holders, so it usually exists already. Opening that same file is
    // what makes different processes contend for one lock.
    if (!handle && handle.error().code == EEXIST)
        handle = fileSystem_.openFileForReadingAt(*folder, lockName);
    if (!handle || !fileSystem_.lock(*handle, true))
        return {};
    // The handle moves into the returned object, so the caller must keep that object for as long
    // as it needs exclusive access.
    return CrossProcessLock(std::move(*handle));
}

}  // namespace CleanerCore
