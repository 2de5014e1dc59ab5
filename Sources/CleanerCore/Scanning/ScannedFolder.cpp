/*
 * Fills the record of one listed folder and takes it apart again. While a folder is listed, names
 * go into one shared string and readable entries are summed into dates, sizes and files with
 * several names; `InventoryReplay` later adds these sums up. Destruction gives the entries back to
 * the read-ahead count and frees the subtree with a loop.
 */
#include "CleanerCore/Scanning/ScannedFolder.h"

#include "CleanerCore/Scanning/WalkedItem.h"

namespace CleanerCore {

ScannedFolder::Subfolder::Subfolder(std::string name, const Platform::FileStatus& status, bool leftOut)
    : name(std::move(name)), status(status), leftOut(leftOut)
{
}

// Only moved while the folder is being listed, before anyone else can see it.
ScannedFolder::Subfolder::Subfolder(Subfolder&& other) noexcept
    : name(std::move(other.name)), status(other.status), leftOut(other.leftOut),
      state(other.state.load(std::memory_order_relaxed)), folder(std::move(other.folder)), error(other.error)
{
}

ScannedFolder::~ScannedFolder()
{
    // Gives back everything this folder added to the count; records that never joined it hold a
    // null pointer.
    if (heldEntries != nullptr)
        heldEntries->fetch_sub(entryCount, std::memory_order_relaxed);
    std::vector<std::unique_ptr<ScannedFolder>> pending;
    const auto takeSubfolders = [&pending](ScannedFolder& folder) {
        for (auto& subfolder : folder.subfolders)
            if (subfolder.folder)
                pending.push_back(std::move(subfolder.folder));
    };
    takeSubfolders(*this);
    while (!pending.empty()) {
        auto folder = std::move(pending.back());
        pending.pop_back();
        // Emptying the folder of its children first means its own destructor, at the end of this
        // pass, finds nothing below to free, so the call depth stays constant.
        takeSubfolders(*folder);
    }
}

void ScannedFolder::appendName(std::string_view name)
{
    // "a" and "bc" become "a\0bc\0" with a count of 2. `forEachName` relies on the closing zero
    // byte, which a file name cannot contain.
    names.append(name);
    names.push_back('\0');
    ++entryCount;
}

void ScannedFolder::record(const Platform::FileStatus& status, const ScanAgeRule& ageRule)
{
    // Folders count for the date as well, though their size is not added below.
    if (!latestModificationDate || status.modificationDate > *latestModificationDate)
        latestModificationDate = status.modificationDate;
    if (ageRule.isRecent(status.modificationDate)) {
        containsRecentItem = true;
        // Sizes can be skipped here because `addSums` stops using them once a recent item has been
        // seen.
        return;
    }
    if (status.isDirectory())
        return;
    // A file with more names may turn up again in another folder, so it is kept by device and
    // inode for the whole child to count once.
    if (status.linkCount < 2)
        byteSize = WalkedItem::addingSize(byteSize, WalkedItem::size(status));
    else
        linkedFiles.push_back({status.device, status.inode, WalkedItem::size(status)});
}

}  // namespace CleanerCore
