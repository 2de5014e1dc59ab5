#pragma once

#include "Platform/FileSystem/Result.h"
#include "Platform/Foundation/Date.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class FileType : std::uint8_t {
    regular,
    directory,
    symbolicLink,
    fifo,
    socket,
    characterDevice,
    blockDevice,
    unknown,
};

// What the file system says of one item, read without following a link at its path.
struct FileStatus {
    FileType type = FileType::unknown;
    std::uint64_t size = 0;           // logical size in bytes
    std::uint64_t allocatedSize = 0;  // bytes allocated on disk
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    std::uint32_t mode = 0;  // permission bits
    std::uint64_t linkCount = 0;
    std::uint32_t ownerID = 0;
    Date modificationDate;
    std::optional<Date> creationDate;  // birth time, where the file system records it

    bool isDirectory() const { return type == FileType::directory; }
    bool isRegularFile() const { return type == FileType::regular; }
    bool isSymbolicLink() const { return type == FileType::symbolicLink; }
    friend bool operator==(const FileStatus&, const FileStatus&) = default;
};

struct DirectoryEntry {
    std::string name;
    FileType type = FileType::unknown;  // as the directory reports it; unknown means "ask"
    std::uint64_t inode = 0;
};

struct VolumeInfo {
    bool isCaseSensitive = true;
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;
    std::uint64_t fileSystemType = 0;  // the statfs magic number
};

// An open descriptor with the path it was reached by. Closing is automatic.
class Handle {
public:
    Handle() = default;
    Handle(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
    Handle(Handle&& other) noexcept;
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    int descriptor() const { return descriptor_; }
    const std::string& path() const { return path_; }
    bool isOpen() const { return descriptor_ >= 0; }
    // The path of a child reached through this handle.
    std::string childPath(std::string_view name) const;
    // Notes that the folder's entries are being read and says whether they were read before,
    // so that a second listing rewinds and a first one, on a freshly opened folder, need not.
    bool markListed() const { return std::exchange(hasBeenListed_, true); }

private:
    int descriptor_ = -1;
    std::string path_;
    mutable bool hasBeenListed_ = false;
};

using DirectoryHandle = Handle;
using FileHandle = Handle;

// A file opened for reading, and what a look through it saw.
struct OpenedFile {
    FileHandle file;
    FileStatus status;
};

// What a walk reads of an entry it may go into (see FileSystem::statusAndFolderAt).
struct WalkedEntry {
    Result<FileStatus> status;
    // For a folder: the folder opened, or why it could not be opened.
    std::optional<Result<DirectoryHandle>> folder;
};

enum class LinkPolicy {
    followLinks,      // only for well-known folders the user may have linked elsewhere
    refuseFinalLink,  // a link as the last component fails; links above it are followed
    refuseAnyLink,    // a link anywhere along the path fails
};

// The file services the core uses. Every operation refuses to follow a symbolic link at the
// item it names; descriptor-relative operations let callers hold a folder open while they work
// below it, so that a path swapped for a link cannot redirect them.
// Implementations must be safe to use from several threads at once.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Path operations.
    virtual Result<FileStatus> status(const std::string& path) const = 0;
    // The only operation that follows a link at the path: existence tests that must treat a
    // link to a folder as a folder use it.
    virtual Result<FileStatus> statusFollowingLinks(const std::string& path) const = 0;
    virtual Result<std::string> readLink(const std::string& path) const = 0;
    virtual Result<VolumeInfo> volume(const std::string& path) const = 0;
    virtual Result<DirectoryHandle> openDirectory(const std::string& path, LinkPolicy policy) const = 0;
    // The status of the item at the absolute, standardized `path`, found in one lookup that
    // refuses a symbolic link at every folder along the way (ELOOP); a link at the item itself is
    // reported as a link, never followed. Checks that would otherwise examine each component in
    // turn ask this first. ENOSYS where one lookup cannot tell (the default, kept by test
    // doubles, and kernels without openat2): callers then examine the components one by one.
    virtual Result<FileStatus> statusWithoutAnyLink(const std::string& path) const;

    // Descriptor-relative operations.
    virtual Result<DirectoryHandle> openDirectoryAt(const DirectoryHandle& parent, const std::string& name) const = 0;
    // The folder that holds `directory` now (its ".."): deep walks go back up through it instead
    // of holding every folder open. Callers confirm it is the folder they left.
    virtual Result<DirectoryHandle> openParentDirectory(const DirectoryHandle& directory) const = 0;
    virtual Result<FileStatus> statusAt(const DirectoryHandle& parent, const std::string& name) const = 0;
    virtual Result<FileStatus> statusOf(const Handle& handle) const = 0;
    // The status of `name` in `parent`, as statusAt reads it, and, when it is a folder, that folder
    // opened as FolderChain::openSubfolder opens it: never through a link, and only the folder
    // the status describes. By default it is read by name first and then opened; an
    // implementation may open it first and read its status through the opened folder, which
    // answers the same in one read fewer.
    virtual WalkedEntry statusAndFolderAt(const DirectoryHandle& parent, const std::string& name) const;
    // The same, always read by name first: for an entry that is seldom a folder, where opening it
    // first would mostly fail.
    WalkedEntry statusThenFolderAt(const DirectoryHandle& parent, const std::string& name) const;
    // Calls `visit` for each entry but "." and ".."; stops early when it returns false.
    virtual Status forEachEntry(const DirectoryHandle& directory,
                                const std::function<bool(const DirectoryEntry&)>& visit) const = 0;
    virtual Status renameAt(const DirectoryHandle& fromParent, const std::string& fromName,
                            const DirectoryHandle& toParent, const std::string& toName, bool noReplace) const = 0;
    virtual Status removeAt(const DirectoryHandle& parent, const std::string& name, bool isDirectory) const = 0;
    virtual Status createDirectoryAt(const DirectoryHandle& parent, const std::string& name, std::uint32_t mode) const = 0;
    // Opens a regular file for reading; never a link, and never blocks on a FIFO.
    virtual Result<FileHandle> openFileForReadingAt(const DirectoryHandle& parent, const std::string& name) const = 0;
    // Opens the regular file at the absolute, standardized `path` for reading as the operation
    // above opens it, refusing a link anywhere along the path (ELOOP). By default the parent
    // folder is opened first (openParent, refusing any link); an implementation may look the
    // whole path up in one go instead, with the same checks, which saves opening and closing
    // the folder for every file read.
    virtual Result<FileHandle> openFileForReadingWithoutAnyLink(const std::string& path) const;
    // Opens the regular file at `path` as the operation above does, for a caller that saw it
    // there moments ago as the file (`device`, `inode`), and answers what a look through the open
    // file saw. By default the file is opened as above and then looked at; an implementation may
    // open it without a look before, since the look after the open tells whether it is still the
    // file seen, and take the steps above only when it is not. Either way the answer is a regular
    // file, or the error the operation above gives.
    virtual Result<OpenedFile> openSeenFileForReadingWithoutAnyLink(const std::string& path, std::uint64_t device,
                                                                    std::uint64_t inode) const;
    // Opens a kernel pseudo-file (under /proc or /sys) for reading. `name` may go down several
    // folders ("1234/stat"), never up. The kernel plants no links or FIFOs there, so an
    // implementation may open it in one call, without the checks around the open above, which
    // would triple the cost of reading many small kernel files. By default each folder is opened
    // in turn and the file with the open above.
    virtual Result<FileHandle> openKernelFileAt(const DirectoryHandle& parent, const std::string& name) const;
    // Creates a new file; fails when anything exists at the name.
    virtual Result<FileHandle> createFileAt(const DirectoryHandle& parent, const std::string& name,
                                            std::uint32_t mode) const = 0;
    // Creates `name` holding `data`, never replacing anything (EEXIST when the name is taken), so
    // that whoever looks, or a kill at any moment, finds either no file or the whole file. By
    // default the data goes to a temporary name first (see atomicWriteTemporaryPrefix), which a
    // kill may leave behind; an implementation that can make the file nameless until it is
    // complete does so.
    virtual Status createCompleteFileAt(const DirectoryHandle& parent, const std::string& name, std::string_view data,
                                        std::uint32_t mode) const;
    virtual Result<std::size_t> readAt(const FileHandle& file, char* buffer, std::size_t size,
                                       std::uint64_t offset) const = 0;
    virtual Status writeAll(const FileHandle& file, std::string_view data) const = 0;
    virtual Status synchronize(const Handle& handle) const = 0;
    virtual Status lock(const FileHandle& file, bool exclusive) const = 0;

    // Conveniences built on the operations above.
    std::vector<DirectoryEntry> entries(const DirectoryHandle& directory, SystemError* error = nullptr) const;
    // The path with every symbolic link along it resolved; components that do not exist are
    // kept as written. The result is standardized.
    std::string resolvingSymlinks(const std::string& path) const;
    bool directoryExists(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Opens the parent folder of `path` (refusing links anywhere along it) and returns it with
    // the last component.
    Result<std::pair<DirectoryHandle, std::string>> openParent(const std::string& path, LinkPolicy policy) const;
    // Reads at most `limit` bytes of a regular file; fails with EFBIG when it is larger.
    Result<std::string> readFile(const std::string& path, std::uint64_t limit) const;
    // Writes through a temporary file in the same folder, flushes it, renames it into place and
    // flushes the folder.
    Status writeFileAtomically(const std::string& path, std::string_view data, std::uint32_t mode) const;
    // How the temporary files of writeFileAtomically for the item `name` begin.
    static std::string atomicWriteTemporaryPrefix(const std::string& name) { return "." + name + ".tmp-"; }
    // Creates each missing folder of `path` with `mode`.
    Status createDirectories(const std::string& path, std::uint32_t mode) const;
};

// The real file system of this machine.
const FileSystem& systemFileSystem();

}  // namespace Platform
