#include "Platform/Trash/Trash.h"

#include "Platform/Foundation/FileURL.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <cstdio>

namespace Platform {
namespace {

constexpr std::uint32_t privateFolderMode = 0700;
constexpr std::uint32_t infoFileMode = 0600;
constexpr std::size_t nameLimit = 255;
constexpr std::string_view infoSuffix = ".trashinfo";
constexpr int maximumNameAttempts = 10000;

Status ensureDirectoryAt(const FileSystem& fileSystem, const DirectoryHandle& parent, const std::string& name)
{
    const auto created = fileSystem.createDirectoryAt(parent, name, privateFolderMode);
    if (!created && created.error().code != EEXIST)
        return created;
    return success();
}

std::string parentPath(const std::string& path)
{
    return FileURL::fileURLWithPath(path).deletingLastPathComponent().path();
}

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Cuts a name at `size` bytes without splitting a UTF-8 sequence. A sequence has at most three
// continuation bytes: a longer run is not UTF-8 and is cut where the size says, so that no name
// of odd bytes ever shrinks to nothing.
std::string truncatedName(const std::string& text, std::size_t size)
{
    if (text.size() <= size)
        return text;
    std::size_t cut = size;
    for (int back = 0; cut > 0 && back < 3 && isContinuationByte(text[cut]); ++back)
        --cut;
    if (cut == 0 || isContinuationByte(text[cut]))
        cut = size;
    return text.substr(0, cut);
}

std::string relativePath(const std::string& path, const std::string& top)
{
    if (top == "/")
        return path.substr(1);
    return path.substr(top.size() + 1);
}

using Code = FailureReason::Code;

// Fails the move or restore of the item at `path`.
[[noreturn]] void fail(int code, Code why, const std::string& path, int systemError = 0)
{
    throw TrashError(code, FailureReason::ofSystem(why, systemError, path));
}

// Why a Trash folder could not be made or opened; the item's path is added when the move fails.
FailureReason unopenedFolder(const std::string& path, const SystemError& error)
{
    if (error.code == ELOOP || error.code == ENOTDIR)
        return FailureReason::inFolder(Code::trashFolderLinkOrNotFolder, path, {});
    return FailureReason::inFolder(Code::trashFolderUnopened, path, {}, error.code);
}

}  // namespace

// Why a Trash could not be opened: the first folder on its way that is not as the Trash must be.
struct Trash::Refusal {
    int code = 0;
    std::optional<FailureReason> reason;
};

namespace {

// Fails the move of the item at `path` with the refusal of the Trash meant for it.
[[noreturn]] void failWith(int code, FailureReason reason, const std::string& path)
{
    reason.path = path;
    throw TrashError(code, std::move(reason));
}

}  // namespace

Trash::Trash(const FileSystem& fileSystem, PlatformEnvironment environment)
    : fileSystem_(fileSystem), environment_(std::move(environment))
{
}

std::string Trash::uid() const
{
    return std::to_string(environment_.userID);
}

std::string Trash::trashName(const std::string& name, int attempt)
{
    std::string stem = name;
    std::string extension;
    if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0 && name.size() - dot <= 16) {
        stem = name.substr(0, dot);
        extension = name.substr(dot);
    }
    // A stem too long for any attempt is cut to one length for all of them. Were it cut shorter
    // only where a number joins it, a cut stem ending in "_2" would give the second try the
    // first one's name.
    const auto widestNumber = 1 + std::to_string(maximumNameAttempts).size();
    const auto room = nameLimit - infoSuffix.size() - extension.size() - widestNumber;
    if (stem.size() > room)
        stem = truncatedName(stem, room);
    const std::string number = attempt > 1 ? "_" + std::to_string(attempt) : std::string();
    auto trashed = stem + number + extension;
    // "." and ".." name the folder itself and its parent; an empty name names nothing.
    if (trashed.empty() || trashed == "." || trashed == "..")
        trashed = "_" + trashed;
    return trashed;
}

std::string Trash::infoFileContents(const std::string& pathText, std::time_t deletionTime)
{
    struct tm local {};
    ::localtime_r(&deletionTime, &local);
    char date[64];
    std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return "[Trash Info]\nPath=" + percentEncodePath(pathText) + "\nDeletionDate=" + date + "\n";
}

std::optional<std::uint64_t> Trash::deviceOfNearestExisting(std::string path) const
{
    for (;;) {
        if (const auto status = fileSystem_.statusFollowingLinks(path))
            return status->device;
        if (path == "/")
            return std::nullopt;
        path = parentPath(path);
    }
}

// The mount point of the volume holding `path`: the highest ancestor on the same device.
std::optional<std::string> Trash::topDirectory(const std::string& path) const
{
    auto current = standardizePath(path);
    auto status = fileSystem_.status(current);
    while (!status && current != "/") {
        current = parentPath(current);
        status = fileSystem_.status(current);
    }
    if (!status)
        return std::nullopt;
    while (current != "/") {
        const auto parent = parentPath(current);
        const auto parentStatus = fileSystem_.status(parent);
        if (!parentStatus || parentStatus->device != status->device)
            break;
        current = parent;
    }
    return current;
}

Trash::Batch::Batch() = default;
Trash::Batch::~Batch() = default;
Trash::Batch::Batch(Batch&&) noexcept = default;
Trash::Batch& Trash::Batch::operator=(Batch&&) noexcept = default;

bool Trash::hold(Target& target, DirectoryHandle handle, std::string name, std::size_t parent) const
{
    const auto status = fileSystem_.statusOf(handle);
    if (!status)
        return false;
    target.folders.push_back(HeldFolder{std::move(handle), std::move(name), parent, *status});
    return true;
}

// A folder of a Trash (the Trash directory, its files/ or its info/) is the user's own: a real
// folder, reached without a link, that belongs to the user and that no one else may write in,
// or the user's items would be open to another user's reading, renaming or deleting.
bool Trash::holdOwnFolder(Target& target, const std::string& name, std::size_t parent, Refusal& refusal,
                          std::optional<std::uint64_t> device) const
{
    const auto& folder = target.folder(parent);
    const auto path = folder.childPath(name);
    auto opened = fileSystem_.openDirectoryAt(folder, name);
    if (!opened) {
        refusal = {opened.error().code, unopenedFolder(path, opened.error())};
        return false;
    }
    if (!hold(target, std::move(*opened), name, parent)) {
        refusal = {EIO, FailureReason::inFolder(Code::trashFolderUnreadable, path, {})};
        return false;
    }
    const auto& status = target.folders.back().status;
    if (device && status.device != *device) {
        refusal = {EXDEV, FailureReason::inFolder(Code::trashFolderOnAnotherVolume, path, {})};
        return false;
    }
    if (status.ownerID != environment_.userID) {
        refusal = {EACCES, FailureReason::inFolder(Code::trashFolderOfAnotherUser, path, {})};
        return false;
    }
    if ((status.mode & (S_IWGRP | S_IWOTH)) != 0) {
        refusal = {EACCES, FailureReason::inFolder(Code::trashFolderWritableByOthers, path, {})};
        return false;
    }
    return true;
}

bool Trash::makeOwnFolder(Target& target, const std::string& name, std::size_t parent, Refusal& refusal,
                          std::optional<std::uint64_t> device) const
{
    const auto made = ensureDirectoryAt(fileSystem_, target.folder(parent), name);
    if (!made) {
        refusal = {made.error().code, unopenedFolder(target.folder(parent).childPath(name), made.error())};
        return false;
    }
    return holdOwnFolder(target, name, parent, refusal, device);
}

bool Trash::prepare(Target& target, std::size_t directory, std::uint64_t device, Refusal& refusal) const
{
    target.directory = directory;
    target.files = target.folders.size();
    // Items are only ever renamed into files/, so it must be on the item's own volume.
    if (!makeOwnFolder(target, "files", directory, refusal, device))
        return false;
    target.info = target.folders.size();
    return makeOwnFolder(target, "info", directory, refusal);
}

std::optional<Trash::Target> Trash::openHomeTrash(std::uint64_t device, Refusal& refusal) const
{
    const auto trashPath = environment_.homeTrash();
    if (deviceOfNearestExisting(trashPath) != device)
        return std::nullopt;
    // The data folder may be linked elsewhere by the user; the Trash inside it may not.
    auto dataHome = fileSystem_.openDirectory(environment_.dataHome, LinkPolicy::followLinks);
    if (!dataHome) {
        if (const auto made = fileSystem_.createDirectories(environment_.dataHome, privateFolderMode); !made)
            dataHome = made.error();
        else
            dataHome = fileSystem_.openDirectory(environment_.dataHome, LinkPolicy::followLinks);
    }
    Target target;
    target.firstFolderPolicy = LinkPolicy::followLinks;
    if (!dataHome) {
        refusal = {dataHome.error().code, FailureReason::inFolder(Code::dataFolderUnopened, environment_.dataHome, {},
                                                                  dataHome.error().code)};
        return std::nullopt;
    }
    if (!hold(target, std::move(*dataHome), environment_.dataHome, 0) || !makeOwnFolder(target, "Trash", 0, refusal) ||
        !prepare(target, 1, device, refusal))
        return std::nullopt;
    return target;
}

std::optional<Trash::Target> Trash::openAtTop(const std::string& top) const
{
    auto topFolder = fileSystem_.openDirectory(top, LinkPolicy::refuseAnyLink);
    Target target;
    target.firstFolderPolicy = LinkPolicy::refuseAnyLink;
    target.topDirectory = top;
    if (!topFolder || !hold(target, std::move(*topFolder), top, 0))
        return std::nullopt;
    return target;
}

// $topdir/.Trash/$uid, only when .Trash is a real sticky folder: anyone could have made it.
std::optional<Trash::Target> Trash::openSharedVolumeTrash(const std::string& top, std::uint64_t device) const
{
    auto target = openAtTop(top);
    if (!target)
        return std::nullopt;
    const auto shared = fileSystem_.statusAt(target->folder(0), ".Trash");
    if (!shared || !shared->isDirectory() || (shared->mode & S_ISVTX) == 0)
        return std::nullopt;
    auto sharedFolder = fileSystem_.openDirectoryAt(target->folder(0), ".Trash");
    // The shared folder is only a way to the user's own; when that is not usable, the volume's
    // .Trash-$uid is tried next, and its refusal is the one told.
    Refusal passedOver;
    if (!sharedFolder || !hold(*target, std::move(*sharedFolder), ".Trash", 0) ||
        !makeOwnFolder(*target, uid(), 1, passedOver) || !prepare(*target, 2, device, passedOver))
        return std::nullopt;
    return target;
}

// $topdir/.Trash-$uid, made when missing.
std::optional<Trash::Target> Trash::openOwnVolumeTrash(const std::string& top, std::uint64_t device,
                                                       Refusal& refusal) const
{
    auto target = openAtTop(top);
    if (!target || !makeOwnFolder(*target, ".Trash-" + uid(), 0, refusal) || !prepare(*target, 1, device, refusal))
        return std::nullopt;
    return target;
}

bool Trash::isOnHomeVolume(std::uint64_t device) const
{
    return device == deviceOfNearestExisting(environment_.homeDirectory) ||
           device == deviceOfNearestExisting(environment_.dataHome);
}

std::optional<Trash::Target> Trash::targetFor(const DirectoryHandle& parent, const FileStatus& item,
                                              const std::string& originalPath) const
{
    // Items of the home's volume go to the home Trash or nowhere: a volume Trash there would sit
    // outside the home (often at the root of the system volume), where no one looks for them.
    Refusal refusal;
    if (auto home = openHomeTrash(item.device, refusal))
        return home;
    if (isOnHomeVolume(item.device)) {
        if (!refusal.reason)
            refusal = {EACCES, FailureReason::inFolder(Code::homeTrashCannotTake, environment_.homeTrash(), {})};
        failWith(refusal.code, *refusal.reason, originalPath);
    }
    const auto top = topDirectory(parent.path());
    if (!top)
        return std::nullopt;
    if (auto shared = openSharedVolumeTrash(*top, item.device))
        return shared;
    refusal = {};
    if (auto own = openOwnVolumeTrash(*top, item.device, refusal))
        return own;
    if (refusal.reason)
        failWith(refusal.code, *refusal.reason, originalPath);
    return std::nullopt;
}

// Each held folder must still answer, the way it was first reached, as the very folder opened
// then, with the same mode and owner those first checks relied on. A first folder reached through
// links (the data folder of the home Trash) only leads to the next one, which may not be a link:
// one read of that next folder by its whole path, not following a link at its end, shows it in
// its place, wherever the links on the way lead.
bool Trash::isStillInPlace(const Target& target) const
{
    auto unchanged = [](const Result<FileStatus>& now, const FileStatus& then) {
        return now && now->type == then.type && now->device == then.device && now->inode == then.inode &&
               now->mode == then.mode && now->ownerID == then.ownerID;
    };
    const auto& first = target.folders.front();
    std::size_t readByName = 1;
    if (target.firstFolderPolicy == LinkPolicy::followLinks) {
        const auto& next = target.folders[1];
        if (!unchanged(fileSystem_.status(first.handle.childPath(next.name)), next.status))
            return false;
        readByName = 2;
    } else {
        const auto reopened = fileSystem_.openDirectory(first.name, target.firstFolderPolicy);
        if (!reopened || !unchanged(fileSystem_.statusOf(*reopened), first.status))
            return false;
    }
    for (std::size_t index = readByName; index < target.folders.size(); ++index) {
        const auto& folder = target.folders[index];
        if (!unchanged(fileSystem_.statusAt(target.folder(folder.parent), folder.name), folder.status))
            return false;
    }
    return true;
}

TrashedItem Trash::moveToTrash(const DirectoryHandle& parent, const std::string& name) const
{
    Batch batch;
    return moveToTrash(parent, name, batch);
}

TrashedItem Trash::moveToTrash(const DirectoryHandle& parent, const std::string& name, Batch& batch,
                               const TrashMoveChecks& checks) const
{
    const auto originalPath = parent.childPath(name);
    const auto item = checks.currentItem ? Result<FileStatus>(*checks.currentItem) : fileSystem_.statusAt(parent, name);
    if (!item)
        fail(item.error().code, Code::itemUnreadable, originalPath, item.error().code);
    auto& held = batch.held_;
    auto kept = std::find_if(held.begin(), held.end(), [&](const auto& entry) { return entry.first == item->device; });
    if (kept != held.end() && !isStillInPlace(kept->second)) {
        held.erase(kept);
        kept = held.end();
    }
    if (kept == held.end()) {
        auto target = targetFor(parent, *item, originalPath);
        if (!target)
            fail(EXDEV, Code::noTrashOnVolume, originalPath);
        held.emplace_back(item->device, std::move(*target));
        kept = std::prev(held.end());
    }
    return moveInto(kept->second, parent, name, originalPath, checks);
}

TrashedItem Trash::moveInto(const Target& target, const DirectoryHandle& parent, const std::string& name,
                            const std::string& originalPath, const TrashMoveChecks& checks) const
{
    const auto& files = target.folder(target.files);
    const auto& info = target.folder(target.info);
    const auto pathText = target.topDirectory ? relativePath(originalPath, *target.topDirectory) : originalPath;
    const auto contents = infoFileContents(pathText, std::time(nullptr));

    for (int attempt = 1; attempt <= maximumNameAttempts; ++attempt) {
        const auto trashedName = trashName(name, attempt);
        const auto infoName = trashedName + std::string(infoSuffix);
        TrashedItem planned{files.childPath(trashedName), info.childPath(infoName),
                            target.folder(target.directory).path(), std::nullopt};
        if (checks.willMove)
            checks.willMove(planned);
        // The info file appears whole or not at all, and never over another: whoever creates it
        // owns the name.
        const auto recorded = fileSystem_.createCompleteFileAt(info, infoName, contents, infoFileMode);
        if (!recorded) {
            if (recorded.error().code == EEXIST)
                continue;
            fail(recorded.error().code, Code::trashEntryNotWritten, originalPath, recorded.error().code);
        }
        const auto moved = fileSystem_.renameAt(parent, name, files, trashedName, true);
        if (moved) {
            if (checks.expectedItem)
                planned.arrivedItem = confirmArrival(target, trashedName, parent, name, *checks.expectedItem);
            return planned;
        }
        fileSystem_.removeAt(info, infoName, false);
        if (moved.error().code == EEXIST)
            continue;
        if (moved.error().code == EXDEV)
            fail(EXDEV, Code::moveWouldCopy, originalPath);
        fail(moved.error().code, Code::moveFailed, originalPath, moved.error().code);
    }
    fail(EEXIST, Code::noFreeTrashName, originalPath);
}

// The name was checked before the move, but another process may have put something else in the
// item's place since; what arrived in the Trash must be the item that was validated. Anything
// else goes back where it came from (never over what may stand there now) and the move fails.
FileStatus Trash::confirmArrival(const Target& target, const std::string& trashedName, const DirectoryHandle& parent,
                                 const std::string& name, const FileStatus& expected) const
{
    const auto& files = target.folder(target.files);
    const auto arrived = fileSystem_.statusAt(files, trashedName);
    if (arrived && arrived->device == expected.device && arrived->inode == expected.inode &&
        arrived->type == expected.type)
        return *arrived;
    const auto originalPath = parent.childPath(name);
    const auto putBack = fileSystem_.renameAt(files, trashedName, parent, name, true);
    if (!putBack)
        throw TrashError(ESTALE, FailureReason::inFolder(Code::itemReplacedNotPutBack, files.childPath(trashedName),
                                                         originalPath, putBack.error().code));
    fileSystem_.removeAt(target.folder(target.info), trashedName + std::string(infoSuffix), false);
    fail(ESTALE, Code::itemReplaced, originalPath);
}

std::vector<std::string> Trash::trashDirectories(const std::string& originalPath) const
{
    std::vector<std::string> directories;
    auto isRealDirectory = [&](const std::string& path) {
        const auto status = fileSystem_.status(path);
        return status && status->isDirectory();
    };
    const auto homeDevice = deviceOfNearestExisting(environment_.homeTrash());
    const auto folder = parentPath(standardizePath(originalPath));
    if (const auto top = topDirectory(folder); top && deviceOfNearestExisting(folder) != homeDevice) {
        const auto base = *top == "/" ? std::string() : *top;
        const auto shared = fileSystem_.status(base + "/.Trash");
        if (shared && shared->isDirectory() && (shared->mode & S_ISVTX) != 0 && isRealDirectory(base + "/.Trash/" + uid()))
            directories.push_back(base + "/.Trash/" + uid());
        if (isRealDirectory(base + "/.Trash-" + uid()))
            directories.push_back(base + "/.Trash-" + uid());
    }
    if (isRealDirectory(environment_.homeTrash()))
        directories.push_back(environment_.homeTrash());
    return directories;
}

Result<OpenTrashDirectory> Trash::open(const std::string& trashDirectory) const
{
    auto directory = fileSystem_.openDirectory(trashDirectory, LinkPolicy::refuseAnyLink);
    if (!directory)
        return directory.error();
    auto files = fileSystem_.openDirectoryAt(*directory, "files");
    if (!files)
        return files.error();
    auto info = fileSystem_.openDirectoryAt(*directory, "info");
    if (!info)
        return info.error();
    return OpenTrashDirectory{std::move(*directory), std::move(*files), std::move(*info)};
}

void Trash::restore(const OpenTrashDirectory& trash, const std::string& trashedName,
                    const DirectoryHandle& destinationParent, const std::string& destinationName) const
{
    const auto moved = fileSystem_.renameAt(trash.files, trashedName, destinationParent, destinationName, true);
    if (!moved) {
        const auto destination = destinationParent.childPath(destinationName);
        if (moved.error().code == EXDEV)
            fail(EXDEV, Code::restoreWouldCopy, destination);
        fail(moved.error().code, Code::restoreFailed, destination, moved.error().code);
    }
    // The item is back; a stale info file would only make other tools list a ghost.
    fileSystem_.removeAt(trash.info, trashedName + std::string(infoSuffix), false);
}

}  // namespace Platform
