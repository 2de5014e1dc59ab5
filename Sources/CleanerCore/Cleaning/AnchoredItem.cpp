/*
 * Opens the folders between a scanned root and an item one at a time, each relative to the handle
 * of the one before, and returns the last handle with the item's name. The item itself is not
 * opened or examined here.
 */
#include "CleanerCore/Cleaning/AnchoredItem.h"

#include "CleanerCore/Safety/CleaningError.h"
#include "Platform/Foundation/FileURL.h"

#include <cerrno>

namespace CleanerCore {

AnchoredItem AnchoredItem::open(const Platform::FileSystem& fileSystem, const CleanupEligibilityPolicy::Root& root,
                                const std::string& path)
{
    if (!Platform::isPathInside(path, root.path))
        throw CleaningError::pathNotAllowed(path);
    auto current = fileSystem.openDirectory(root.path, Platform::LinkPolicy::refuseAnyLink);
    if (!current)
        throw CleaningError::pathNotAllowed(path);
    // Read from the open handle, not from the path, so the folder compared is the very one the
    // walk starts in.
    const auto rootStatus = fileSystem.statusOf(*current);
    if (!rootStatus || CleanupEligibilityPolicy::directoryIdentity(*rootStatus) != root.identity)
        throw CleaningError::pathNotAllowed(path);

    // For root /a and path /a/b/c this leaves b/c: the loop opens b, and c becomes the name.
    const auto relative = path.substr(root.path.size() + 1);
    std::size_t start = 0;
    for (auto slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', start)) {
        const auto name = relative.substr(start, slash - start);
        auto next = fileSystem.openDirectoryAt(*current, name);
        if (!next) {
            // Looked up only after a failed open, to tell a link from other failures.
            const auto swapped = fileSystem.statusAt(*current, name);
            if (next.error().code == ELOOP || (swapped && swapped->isSymbolicLink()))
                throw CleaningError::symbolicLink(current->childPath(name));
            throw FileOperationError(next.error());
        }
        current = std::move(next);
        start = slash + 1;
    }
    return AnchoredItem{std::move(*current), relative.substr(start)};
}

bool isSameItem(const Platform::FileStatus& a, const Platform::FileStatus& b)
{
    return a.device == b.device && a.inode == b.inode && a.type == b.type && a.creationDate == b.creationDate;
}

}  // namespace CleanerCore
