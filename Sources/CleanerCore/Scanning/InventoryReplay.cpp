#include "CleanerCore/Scanning/InventoryReplay.h"

#include "CleanerCore/Scanning/WalkedItem.h"

namespace CleanerCore {

using State = ScannedFolder::State;

namespace {

Platform::FileURL itemURL(const std::string& path, bool isDirectory = false)
{
    return Platform::FileURL::fileURLWithPath(path, isDirectory);
}

}  // namespace

DirectoryInventory InventoryReplay::run(ScannedFolder::Subfolder& child, const std::string& path,
                                        const Platform::FileStatus& ownStatus)
{
    inventory_.latestModificationDate = ownStatus.modificationDate;
    path_ = path;
    enter(child);
    while (!finished_ && !stack_.empty())
        step();
    skipped_.insert(skipped_.end(), enumerationErrors_.begin(), enumerationErrors_.end());
    return inventory_;
}

void InventoryReplay::enumerationError(const std::string& path, Platform::SystemError error)
{
    enumerationErrors_.push_back(SkippedItem::make(itemURL(path, true), error.description()));
}

// Takes the next subfolder of the current folder, or goes back up when none is left.
void InventoryReplay::step()
{
    if (rules_.stopToken.stop_requested())
        return finish();
    auto& frame = stack_.back();
    auto& folder = *frame.subfolder->folder;
    if (frame.next == folder.subfolders.size())
        return leave();
    auto& subfolder = folder.subfolders[frame.next++];
    rules_.source.awaitListing(subfolder);
    if (subfolder.state.load() == State::failed)
        return enumerationError(WalkedItem::childPath(path_, subfolder.name), subfolder.error);
    if (path_ != "/")
        path_ += '/';
    path_ += subfolder.name;
    enter(subfolder);
}

void InventoryReplay::enter(ScannedFolder::Subfolder& subfolder)
{
    rules_.source.awaitListing(subfolder);
    if (subfolder.state.load() != State::listed)
        // Only a cancelled walk leaves a folder unread where the decision still goes on.
        return finish();
    stack_.push_back(Frame{&subfolder, path_.size(), 0});
    take(*subfolder.folder);
}

// The folder and all below it have been taken: its record is let go.
void InventoryReplay::leave()
{
    auto* subfolder = stack_.back().subfolder;
    auto& folder = *subfolder->folder;
    rules_.source.awaitFinished(folder);
    stack_.pop_back();
    if (!stack_.empty())
        path_.resize(stack_.back().pathLength);
    if (folder.leaveError && !stack_.empty()) {
        // The folder above is gone or another one: nothing more of this child can be reached.
        enumerationError(path_, *folder.leaveError);
        finish();
    }
    subfolder->folder.reset();
}

// Visits every entry of the folder just entered, as the walk met them.
void InventoryReplay::take(const ScannedFolder& folder)
{
    std::size_t nextUnreadable = 0;
    folder.forEachName([&](std::uint32_t index, std::string_view name) {
        if (rules_.stopToken.stop_requested()) {
            finish();
            return false;
        }
        ++count_;
        const bool leftOut = folder.leftOut || (!rules_.includesHiddenFiles && WalkedItem::isHidden(name));
        // Paths are built only where one is reported: this runs for every descendant.
        if (!leftOut && (++reportedCount_ == 1 || reportedCount_ % rules_.progressInterval == 0))
            rules_.progress(WalkedItem::childPath(path_, name));
        if (folder.endsAtProtectedItem && index + 1 == folder.entryCount) {
            inventory_.noTouchDescendantPath = WalkedItem::childPath(path_, name);
            finish();
            return false;
        }
        if (count_ > rules_.maximumItems) {
            inventory_.exceededItemLimit = true;
            finish();
            return false;
        }
        if (nextUnreadable < folder.unreadable.size() && folder.unreadable[nextUnreadable].index == index) {
            skipped_.push_back(SkippedItem::make(itemURL(WalkedItem::childPath(path_, name)),
                                                 folder.unreadable[nextUnreadable].error.description()));
            ++nextUnreadable;
        }
        return true;
    });
    if (finished_)
        return;
    if (folder.cutShort)
        return finish();
    if (folder.listingError)
        enumerationError(path_, *folder.listingError);
    addSums(folder);
}

// A file with several names is counted once: moving the child frees its blocks at most once, and
// nothing when a name outside the child remains. Once something recent is seen the child is
// withheld, so sizes no longer matter.
void InventoryReplay::addSums(const ScannedFolder& folder)
{
    auto& latest = inventory_.latestModificationDate;
    if (folder.latestModificationDate && (!latest || *folder.latestModificationDate > *latest))
        latest = folder.latestModificationDate;
    if (folder.containsRecentItem)
        inventory_.containsRecentlyModifiedItem = true;
    if (!rules_.collectByteSizes || inventory_.containsRecentlyModifiedItem)
        return;
    inventory_.byteSize = WalkedItem::addingSize(inventory_.byteSize, folder.byteSize);
    for (const auto& file : folder.linkedFiles)
        if (linkedFiles_.insert({file.device, file.inode}).second)
            inventory_.byteSize = WalkedItem::addingSize(inventory_.byteSize, file.size);
}

}  // namespace CleanerCore
