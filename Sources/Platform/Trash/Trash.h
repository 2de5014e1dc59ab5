#pragma once

#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FailureReason.h"

#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

// A Trash operation that could not be carried out: why, and the system's error it comes closest to.
class TrashError : public ReasonedError {
public:
    TrashError(int code, FailureReason reason) : ReasonedError(std::move(reason)), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// Where one trashed item went.
struct TrashedItem {
    std::string path;            // <Trash>/files/<name>
    std::string infoPath;        // <Trash>/info/<name>.trashinfo
    std::string trashDirectory;  // the Trash directory holding files/ and info/
    // What was read of the item in the Trash right after the move, when the move was checked
    // (TrashMoveChecks::expectedItem).
    std::optional<FileStatus> arrivedItem = std::nullopt;

    friend bool operator==(const TrashedItem&, const TrashedItem&) = default;
};

// What a caller asks of one move beyond the move itself.
struct TrashMoveChecks {
    // The item as the caller validated it: what reaches the Trash must be that very item (same
    // device, file number and type), or it is put back where it was and the move fails.
    std::optional<FileStatus> expectedItem;
    // Told where the item is about to go, before its info file is made and before it moves (and
    // again for each further name tried), so that a record of the move can exist before the move.
    std::function<void(const TrashedItem& planned)> willMove;
    // The item as the caller has just read it through the same parent and name, so that the move
    // need not read it again before choosing the Trash.
    std::optional<FileStatus> currentItem;
};

// A Trash directory held open, with its files/ and info/ folders, none reached through a link.
struct OpenTrashDirectory {
    DirectoryHandle directory;
    DirectoryHandle files;
    DirectoryHandle info;
};

// The freedesktop.org Trash: the home Trash in $XDG_DATA_HOME/Trash for items on its device or the
// home's (never another Trash for those, even when the home Trash is unusable), and for items on
// other volumes the volume's own $topdir/.Trash/$uid (only when .Trash is a sticky
// folder and not a link) or $topdir/.Trash-$uid. Every Trash directory, with its files/ and info/,
// must be a real folder of the user's that no one else may write in; a Trash that is not is
// refused, with the reason, and never used. Items are only ever renamed: nothing is copied
// between devices and nothing is deleted in place of a move, so a failed move leaves the item
// where it was.
class Trash {
    struct Target;
    struct Refusal;

public:
    // The Trash folders of one batch of moves (one clean), held open from one item to the next,
    // one Trash per device. Before each item the folders are looked up again the way they were
    // first reached: when one has vanished or been replaced (by a link or by another folder), the
    // Trash is opened afresh as for a first item, which either finds the Trash now in its place
    // or refuses the item. Nothing is ever moved into a folder that is no longer the Trash. For
    // one thread at a time.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(Batch&&) noexcept;
        Batch& operator=(Batch&&) noexcept;

    private:
        friend class Trash;
        std::vector<std::pair<std::uint64_t, Target>> held_;  // by device
    };

    Trash(const FileSystem& fileSystem, PlatformEnvironment environment);

    // Moves the entry `name` of `parent` into the Trash of its volume. The entry is renamed as it
    // stands (a link is moved as a link) and is never followed. Throws TrashError.
    TrashedItem moveToTrash(const DirectoryHandle& parent, const std::string& name) const;
    // The same, reusing the Trash folders `batch` holds for the item's device when they are still
    // in place.
    TrashedItem moveToTrash(const DirectoryHandle& parent, const std::string& name, Batch& batch,
                            const TrashMoveChecks& checks = {}) const;

    // The existing Trash directories that may hold an item trashed from `originalPath`: its
    // volume's, then the home Trash. Nothing is created.
    std::vector<std::string> trashDirectories(const std::string& originalPath) const;

    // Opens an existing Trash directory and its two folders without following any link.
    Result<OpenTrashDirectory> open(const std::string& trashDirectory) const;

    // Moves files/<trashedName> to `destinationName` in `destinationParent` without replacing
    // anything there, then removes the item's info file. Throws TrashError when the move fails.
    void restore(const OpenTrashDirectory& trash, const std::string& trashedName,
                 const DirectoryHandle& destinationParent, const std::string& destinationName) const;

    // The name the `attempt`-th try gives a trashed item (1: the name itself), short enough for
    // its info file name to fit the file system's limit; no two tries give one name.
    static std::string trashName(const std::string& name, int attempt);
    // The text of an info file.
    static std::string infoFileContents(const std::string& pathText, std::time_t deletionTime);

private:
    // One folder on the way to a Trash, as it was when opened: the first is reached by its path
    // (`name`), each later one by `name` in the folder at `parent` of the same list.
    struct HeldFolder {
        DirectoryHandle handle;
        std::string name;
        std::size_t parent = 0;
        FileStatus status;
    };

    struct Target {
        std::vector<HeldFolder> folders;
        LinkPolicy firstFolderPolicy = LinkPolicy::refuseAnyLink;
        std::size_t directory = 0;  // the Trash directory, then its files/ and info/
        std::size_t files = 0;
        std::size_t info = 0;
        std::optional<std::string> topDirectory;  // set for a volume Trash, whose paths are relative

        const DirectoryHandle& folder(std::size_t index) const { return folders[index].handle; }
    };

    std::optional<Target> targetFor(const DirectoryHandle& parent, const FileStatus& item,
                                    const std::string& originalPath) const;
    bool isStillInPlace(const Target& target) const;
    TrashedItem moveInto(const Target& target, const DirectoryHandle& parent, const std::string& name,
                         const std::string& originalPath, const TrashMoveChecks& checks) const;
    FileStatus confirmArrival(const Target& target, const std::string& trashedName, const DirectoryHandle& parent,
                              const std::string& name, const FileStatus& expected) const;
    bool isOnHomeVolume(std::uint64_t device) const;
    // Each opening below sets `refusal` when the Trash it looks for exists, or should, but is not
    // the user's own as every Trash folder must be.
    std::optional<Target> openHomeTrash(std::uint64_t device, Refusal& refusal) const;
    std::optional<Target> openAtTop(const std::string& top) const;
    std::optional<Target> openSharedVolumeTrash(const std::string& top, std::uint64_t device) const;
    std::optional<Target> openOwnVolumeTrash(const std::string& top, std::uint64_t device, Refusal& refusal) const;
    bool hold(Target& target, DirectoryHandle handle, std::string name, std::size_t parent) const;
    bool holdOwnFolder(Target& target, const std::string& name, std::size_t parent, Refusal& refusal,
                       std::optional<std::uint64_t> device = std::nullopt) const;
    bool makeOwnFolder(Target& target, const std::string& name, std::size_t parent, Refusal& refusal,
                       std::optional<std::uint64_t> device = std::nullopt) const;
    bool prepare(Target& target, std::size_t directory, std::uint64_t device, Refusal& refusal) const;
    std::optional<std::uint64_t> deviceOfNearestExisting(std::string path) const;
    std::optional<std::string> topDirectory(const std::string& path) const;
    std::string uid() const;

    const FileSystem& fileSystem_;
    PlatformEnvironment environment_;
};

}  // namespace Platform
