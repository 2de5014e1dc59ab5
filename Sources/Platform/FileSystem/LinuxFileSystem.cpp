// The real file system, through descriptor-relative Linux system calls that never follow a
// link at the item they name.
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <optional>
#include <string_view>

namespace Platform {
namespace {

// The process umask as the kernel reports it, read once: umask() itself cannot read the mask
// without setting it, which would race with files created on other threads. Nothing when the
// kernel does not report it. Redozu never changes its umask after start.
std::optional<mode_t> processUmask()
{
    static const auto mask = []() -> std::optional<mode_t> {
        const int descriptor = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            return std::nullopt;
        std::array<char, 4096> buffer{};
        const auto count = ::read(descriptor, buffer.data(), buffer.size() - 1);
        ::close(descriptor);
        if (count <= 0)
            return std::nullopt;
        const std::string_view status(buffer.data(), static_cast<std::size_t>(count));
        constexpr std::string_view field = "\nUmask:";
        const auto at = status.find(field);
        if (at == std::string_view::npos)
            return std::nullopt;
        mode_t value = 0;
        bool hasDigits = false;
        for (auto index = at + field.size(); index < status.size() && status[index] != '\n'; ++index) {
            const char c = status[index];
            if (c >= '0' && c <= '7') {
                value = static_cast<mode_t>(value * 8 + static_cast<mode_t>(c - '0'));
                hasDigits = true;
            } else if (c != ' ' && c != '\t') {
                return std::nullopt;
            }
        }
        return hasDigits ? std::optional<mode_t>(value) : std::nullopt;
    }();
    return mask;
}

constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

SystemError lastError()
{
    return SystemError{errno};
}

// A name handed to a descriptor-relative call must name one entry of that folder.
bool isSingleName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// A relative path that only goes down: single names joined by "/".
bool isDescendingPath(const std::string& path)
{
    std::size_t start = 0;
    for (;;) {
        const auto slash = std::min(path.find('/', start), path.size());
        if (!isSingleName(path.substr(start, slash - start)))
            return false;
        if (slash == path.size())
            return true;
        start = slash + 1;
    }
}

FileType typeFromMode(std::uint32_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG: return FileType::regular;
    case S_IFDIR: return FileType::directory;
    case S_IFLNK: return FileType::symbolicLink;
    case S_IFIFO: return FileType::fifo;
    case S_IFSOCK: return FileType::socket;
    case S_IFCHR: return FileType::characterDevice;
    case S_IFBLK: return FileType::blockDevice;
    default: return FileType::unknown;
    }
}

FileType typeFromDirent(unsigned char type)
{
    switch (type) {
    case DT_REG: return FileType::regular;
    case DT_DIR: return FileType::directory;
    case DT_LNK: return FileType::symbolicLink;
    case DT_FIFO: return FileType::fifo;
    case DT_SOCK: return FileType::socket;
    case DT_CHR: return FileType::characterDevice;
    case DT_BLK: return FileType::blockDevice;
    default: return FileType::unknown;
    }
}

Date dateFrom(const struct statx_timestamp& time)
{
    return Date::fromUnixSeconds(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

Result<FileStatus> statxAt(int directory, const char* name, int flags)
{
    struct statx info {};
    if (::statx(directory, name, flags | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return lastError();
    FileStatus status;
    status.type = typeFromMode(info.stx_mode);
    status.size = info.stx_size;
    status.allocatedSize = info.stx_blocks * 512;
    status.inode = info.stx_ino;
    status.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    status.mode = info.stx_mode & 07777;
    status.linkCount = info.stx_nlink;
    status.ownerID = info.stx_uid;
    status.modificationDate = dateFrom(info.stx_mtime);
    if ((info.stx_mask & STATX_BTIME) != 0 && (info.stx_btime.tv_sec != 0 || info.stx_btime.tv_nsec != 0))
        status.creationDate = dateFrom(info.stx_btime);
    return status;
}

bool isCaseInsensitiveFileSystem(std::uint64_t type)
{
    constexpr std::uint64_t exfatMagic = 0x2011BAB0;
    constexpr std::uint64_t ntfsMagic = 0x5346544e;
    constexpr std::uint64_t ntfs3Magic = 0x7366746e;
    constexpr std::uint64_t hfsPlusMagic = 0x482b;
    constexpr std::uint64_t cifsMagic = 0xFF534D42;
    constexpr std::uint64_t smb2Magic = 0xFE534D42;
    return type == MSDOS_SUPER_MAGIC || type == exfatMagic || type == ntfsMagic || type == ntfs3Magic ||
           type == hfsPlusMagic || type == cifsMagic || type == smb2Magic;
}

// Folders of ext4 and f2fs can be case-folded one by one.
bool isCaseFoldedFolder(const std::string& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return false;
    long flags = 0;
    const bool folded = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL) != 0;
    ::close(descriptor);
    return folded;
}

// Cleared when the kernel turns out to have no openat2, so that later lookups go straight to the
// component-by-component path instead of asking again.
std::atomic<bool> hasOpenat2{true};

Result<DirectoryHandle> openWithoutAnyLink(const std::string& path)
{
    struct open_how how {};
    how.flags = directoryFlags;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long descriptor = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (descriptor >= 0)
        return DirectoryHandle(static_cast<int>(descriptor), path);
    if (errno != ENOSYS)
        return lastError();
    // Older kernels: walk down one component at a time.
    DirectoryHandle current(::open("/", directoryFlags), "/");
    if (!current.isOpen())
        return lastError();
    std::size_t start = 1;
    while (start < path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const auto name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".")
            continue;
        const int next = ::openat(current.descriptor(), name.c_str(), directoryFlags | O_NOFOLLOW);
        if (next < 0)
            return lastError();
        current = DirectoryHandle(next, current.childPath(name));
    }
    return DirectoryHandle(std::move(current));
}

// Cleared when the kernel refuses to give a name to an open nameless file by its descriptor
// alone (before 6.10 only a process that may read any folder could), so that later files are
// linked through /proc straight away.
std::atomic<bool> linksOpenFilesByDescriptor{true};

// Gives the open nameless file `descriptor` the name `name` in `parent`: by the descriptor itself
// where the kernel allows it, else through its /proc name, which costs a lookup in /proc.
int linkOpenFile(int descriptor, int parent, const char* name)
{
    if (linksOpenFilesByDescriptor.load(std::memory_order_relaxed)) {
        if (::linkat(descriptor, "", parent, name, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT && errno != EPERM)
            return -1;
        linksOpenFilesByDescriptor.store(false, std::memory_order_relaxed);
    }
    const auto procPath = "/proc/self/fd/" + std::to_string(descriptor);
    return ::linkat(AT_FDCWD, procPath.c_str(), parent, name, AT_SYMLINK_FOLLOW);
}

constexpr int fileReadingFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Opens the file `before` describes with `open` (a descriptor, or -1 with errno): only a regular
// file, so that a device node or FIFO is never opened at all, and only the one looked at, which
// the look after the open makes sure of.
template <typename Open>
Result<FileHandle> openLookedAtFile(const FileStatus& before, std::string path, Open open)
{
    if (!before.isRegularFile())
        return SystemError{before.isDirectory() ? EISDIR : EINVAL};
    const int descriptor = open();
    if (descriptor < 0)
        return lastError();
    FileHandle file(descriptor, std::move(path));
    const auto after = statxAt(file.descriptor(), "", AT_EMPTY_PATH);
    if (!after)
        return after.error();
    if (!after->isRegularFile() || after->inode != before.inode || after->device != before.device)
        return SystemError{EAGAIN};
    return file;
}

class LinuxFileSystem final : public FileSystem {
public:
    Result<FileStatus> status(const std::string& path) const override
    {
        return statxAt(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW);
    }

    Result<FileStatus> statusFollowingLinks(const std::string& path) const override
    {
        return statxAt(AT_FDCWD, path.c_str(), 0);
    }

    Result<std::string> readLink(const std::string& path) const override
    {
        std::array<char, PATH_MAX> buffer{};
        const auto length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return lastError();
        return std::string(buffer.data(), static_cast<std::size_t>(length));
    }

    Result<VolumeInfo> volume(const std::string& path) const override
    {
        struct statfs info {};
        if (::statfs(path.c_str(), &info) != 0)
            return lastError();
        VolumeInfo volume;
        volume.fileSystemType = static_cast<std::uint64_t>(info.f_type);
        volume.totalBytes = static_cast<std::uint64_t>(info.f_blocks) * static_cast<std::uint64_t>(info.f_frsize);
        volume.availableBytes = static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
        volume.isCaseSensitive = !isCaseInsensitiveFileSystem(volume.fileSystemType) && !isCaseFoldedFolder(path);
        return volume;
    }

    Result<DirectoryHandle> openDirectory(const std::string& path, LinkPolicy policy) const override
    {
        if (path.empty() || path.front() != '/')
            return SystemError{EINVAL};
        if (policy == LinkPolicy::refuseAnyLink)
            return openWithoutAnyLink(path);
        const int flags = directoryFlags | (policy == LinkPolicy::refuseFinalLink ? O_NOFOLLOW : 0);
        const int descriptor = ::open(path.c_str(), flags);
        if (descriptor < 0)
            return lastError();
        return DirectoryHandle(descriptor, path);
    }

    Result<FileStatus> statusWithoutAnyLink(const std::string& path) const override
    {
        if (path == "/")
            return statxAt(AT_FDCWD, "/", AT_SYMLINK_NOFOLLOW);
        if (path.size() < 2 || path.front() != '/' || !isDescendingPath(path.substr(1)))
            return SystemError{EINVAL};
        if (!hasOpenat2.load(std::memory_order_relaxed))
            return SystemError{ENOSYS};
        // The folder is opened only as a place to look from (O_PATH): no read right is needed,
        // and a link anywhere on the way to it fails the lookup. A seccomp filter may answer
        // EPERM instead of ENOSYS; the caller then examines the components itself.
        const auto slash = path.rfind('/');
        const auto parent = slash == 0 ? std::string("/") : path.substr(0, slash);
        struct open_how how {};
        how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const long descriptor = ::syscall(SYS_openat2, AT_FDCWD, parent.c_str(), &how, sizeof how);
        if (descriptor < 0) {
            if (errno == ENOSYS)
                hasOpenat2.store(false, std::memory_order_relaxed);
            return lastError();
        }
        const Handle folder(static_cast<int>(descriptor), parent);
        return statxAt(folder.descriptor(), path.c_str() + slash + 1, AT_SYMLINK_NOFOLLOW);
    }

    Result<DirectoryHandle> openDirectoryAt(const DirectoryHandle& parent, const std::string& name) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        const int descriptor = ::openat(parent.descriptor(), name.c_str(), directoryFlags | O_NOFOLLOW);
        if (descriptor < 0)
            return lastError();
        return DirectoryHandle(descriptor, parent.childPath(name));
    }

    Result<DirectoryHandle> openParentDirectory(const DirectoryHandle& directory) const override
    {
        const int descriptor = ::openat(directory.descriptor(), "..", directoryFlags | O_NOFOLLOW);
        if (descriptor < 0)
            return lastError();
        return DirectoryHandle(descriptor, FileURL::fileURLWithPath(directory.path()).deletingLastPathComponent().path());
    }

    Result<FileStatus> statusAt(const DirectoryHandle& parent, const std::string& name) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        return statxAt(parent.descriptor(), name.c_str(), AT_SYMLINK_NOFOLLOW);
    }

    Result<FileStatus> statusOf(const Handle& handle) const override
    {
        return statxAt(handle.descriptor(), "", AT_EMPTY_PATH);
    }

    // Opened first: the status read through the opened folder is the folder's, with no window
    // between reading and opening. Anything but a folder that opens and reads is read by name.
    WalkedEntry statusAndFolderAt(const DirectoryHandle& parent, const std::string& name) const override
    {
        if (isSingleName(name)) {
            const int descriptor = ::openat(parent.descriptor(), name.c_str(), directoryFlags | O_NOFOLLOW);
            if (descriptor >= 0) {
                DirectoryHandle folder(descriptor, parent.childPath(name));
                if (auto status = statusOf(folder))
                    return WalkedEntry{std::move(status), std::move(folder)};
            }
        }
        return FileSystem::statusAndFolderAt(parent, name);
    }

    Status forEachEntry(const DirectoryHandle& directory,
                        const std::function<bool(const DirectoryEntry&)>& visit) const override
    {
        // A folder listed before is rewound; a freshly opened one starts at its first entry.
        if (directory.markListed() && ::lseek(directory.descriptor(), 0, SEEK_SET) < 0)
            return lastError();
        alignas(8) std::array<char, 64 * 1024> buffer;
        DirectoryEntry entry;
        for (;;) {
            const auto count = ::getdents64(directory.descriptor(), buffer.data(), buffer.size());
            if (count < 0)
                return lastError();
            if (count == 0)
                return success();
            for (long offset = 0; offset < count;) {
                const auto* record = reinterpret_cast<const struct dirent64*>(buffer.data() + offset);
                offset += record->d_reclen;
                const char* name = record->d_name;
                if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                    continue;
                entry.name.assign(name);
                entry.type = typeFromDirent(record->d_type);
                entry.inode = record->d_ino;
                if (!visit(entry))
                    return success();
            }
        }
    }

    Status renameAt(const DirectoryHandle& fromParent, const std::string& fromName, const DirectoryHandle& toParent,
                    const std::string& toName, bool noReplace) const override
    {
        if (!isSingleName(fromName) || !isSingleName(toName))
            return SystemError{EINVAL};
        if (::renameat2(fromParent.descriptor(), fromName.c_str(), toParent.descriptor(), toName.c_str(),
                        noReplace ? RENAME_NOREPLACE : 0) != 0)
            return lastError();
        return success();
    }

    Status removeAt(const DirectoryHandle& parent, const std::string& name, bool isDirectory) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        if (::unlinkat(parent.descriptor(), name.c_str(), isDirectory ? AT_REMOVEDIR : 0) != 0)
            return lastError();
        return success();
    }

    Status createDirectoryAt(const DirectoryHandle& parent, const std::string& name, std::uint32_t mode) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        if (::mkdirat(parent.descriptor(), name.c_str(), static_cast<mode_t>(mode)) != 0)
            return lastError();
        return success();
    }

    Result<FileHandle> openKernelFileAt(const DirectoryHandle& parent, const std::string& name) const override
    {
        if (!isDescendingPath(name))
            return SystemError{EINVAL};
        const int descriptor = ::openat(parent.descriptor(), name.c_str(),
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0)
            return lastError();
        return FileHandle(descriptor, parent.childPath(name));
    }

    Result<FileHandle> openFileForReadingAt(const DirectoryHandle& parent, const std::string& name) const override
    {
        const auto before = statusAt(parent, name);
        if (!before)
            return before.error();
        return openLookedAtFile(*before, parent.childPath(name), [&] {
            return ::openat(parent.descriptor(), name.c_str(), fileReadingFlags);
        });
    }

    // One lookup of the whole path refuses the links along it; the look before opening reads the
    // item by its path as well. A link along the path may show that look something else, but
    // then the open that follows fails on the link, and an item swapped in between is caught by
    // the look after the open, as it is in a folder. Whatever is not a regular file, and a path
    // not in standard form, take the default's steps, so that they fail as they always did.
    Result<FileHandle> openFileForReadingWithoutAnyLink(const std::string& path) const override
    {
        if (path.size() < 2 || path.front() != '/' || !isDescendingPath(path.substr(1)) ||
            !hasOpenat2.load(std::memory_order_relaxed))
            return FileSystem::openFileForReadingWithoutAnyLink(path);
        const auto before = status(path);
        if (!before || !before->isRegularFile())
            return FileSystem::openFileForReadingWithoutAnyLink(path);
        bool lacksOpenat2 = false;
        auto file = openLookedAtFile(*before, path, [&] {
            struct open_how how {};
            how.flags = fileReadingFlags;
            how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
            const auto descriptor = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
            lacksOpenat2 = descriptor < 0 && errno == ENOSYS;
            return descriptor;
        });
        if (lacksOpenat2) {
            hasOpenat2.store(false, std::memory_order_relaxed);
            return FileSystem::openFileForReadingWithoutAnyLink(path);
        }
        return file;
    }

    // The walk saw a regular file at the path, so the look before opening is left out: the look
    // after the open tells whether it is still that file, exactly as it catches an item swapped
    // in between the look and the open. Whatever else is found there takes the careful steps
    // above, which give the answer they always gave.
    Result<OpenedFile> openSeenFileForReadingWithoutAnyLink(const std::string& path, std::uint64_t device,
                                                            std::uint64_t inode) const override
    {
        if (path.size() < 2 || path.front() != '/' || !isDescendingPath(path.substr(1)) ||
            !hasOpenat2.load(std::memory_order_relaxed))
            return FileSystem::openSeenFileForReadingWithoutAnyLink(path, device, inode);
        struct open_how how {};
        how.flags = fileReadingFlags;
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const auto descriptor = static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
        if (descriptor >= 0) {
            FileHandle file(descriptor, path);
            const auto status = statxAt(file.descriptor(), "", AT_EMPTY_PATH);
            if (status && status->isRegularFile() && status->device == device && status->inode == inode)
                return OpenedFile{std::move(file), *status};
        }
        return FileSystem::openSeenFileForReadingWithoutAnyLink(path, device, inode);
    }

    Result<FileHandle> createFileAt(const DirectoryHandle& parent, const std::string& name,
                                    std::uint32_t mode) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        const int descriptor = ::openat(parent.descriptor(), name.c_str(),
                                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (descriptor < 0)
            return lastError();
        // The process umask must not narrow what the caller asked for; when it clears none of the
        // asked-for bits, the file already has its mode.
        if (const auto mask = processUmask(); !mask || (static_cast<mode_t>(mode) & *mask) != 0)
            ::fchmod(descriptor, static_cast<mode_t>(mode));
        return FileHandle(descriptor, parent.childPath(name));
    }

    // The file is made without a name (O_TMPFILE) and linked into place once complete, so a kill
    // leaves nothing at all. File systems without nameless files, or a machine that can link them
    // neither by descriptor nor through /proc, take the temporary name of the default.
    Status createCompleteFileAt(const DirectoryHandle& parent, const std::string& name, std::string_view data,
                                std::uint32_t mode) const override
    {
        if (!isSingleName(name))
            return SystemError{EINVAL};
        const int descriptor = ::openat(parent.descriptor(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC,
                                        static_cast<mode_t>(mode));
        if (descriptor < 0)
            return FileSystem::createCompleteFileAt(parent, name, data, mode);
        FileHandle file(descriptor, parent.path());
        if (const auto mask = processUmask(); !mask || (static_cast<mode_t>(mode) & *mask) != 0)
            ::fchmod(descriptor, static_cast<mode_t>(mode));
        if (auto written = writeAll(file, data); !written)
            return written;
        if (linkOpenFile(descriptor, parent.descriptor(), name.c_str()) == 0)
            return success();
        const auto error = lastError();
        if (error.code != ENOENT)
            return error;
        return FileSystem::createCompleteFileAt(parent, name, data, mode);
    }

    Result<std::size_t> readAt(const FileHandle& file, char* buffer, std::size_t size,
                               std::uint64_t offset) const override
    {
        for (;;) {
            const auto count = ::pread(file.descriptor(), buffer, size, static_cast<off_t>(offset));
            if (count >= 0)
                return static_cast<std::size_t>(count);
            if (errno != EINTR)
                return lastError();
        }
    }

    Status writeAll(const FileHandle& file, std::string_view data) const override
    {
        while (!data.empty()) {
            const auto count = ::write(file.descriptor(), data.data(), data.size());
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return lastError();
            }
            data.remove_prefix(static_cast<std::size_t>(count));
        }
        return success();
    }

    Status synchronize(const Handle& handle) const override
    {
        if (::fsync(handle.descriptor()) != 0)
            return lastError();
        return success();
    }

    Status lock(const FileHandle& file, bool exclusive) const override
    {
        while (::flock(file.descriptor(), exclusive ? LOCK_EX : LOCK_SH) != 0) {
            if (errno != EINTR)
                return lastError();
        }
        return success();
    }
};

}  // namespace

const FileSystem& systemFileSystem()
{
    static const LinuxFileSystem fileSystem;
    return fileSystem;
}

}  // namespace Platform
