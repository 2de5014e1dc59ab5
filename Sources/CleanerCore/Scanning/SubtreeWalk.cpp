#include "CleanerCore/Scanning/SubtreeWalk.h"

#include "CleanerCore/Scanning/WalkedItem.h"

namespace CleanerCore {

using Platform::DirectoryEntry;
using Platform::FolderChain;
using NoTouchPathPolicy::FolderItems;

SubtreeWalk::SubtreeWalk(const Rules& rules, Start start, Sharing* sharing)
    : rules_(rules), sharing_(sharing),
      first_(FirstFolder{start.subfolder, std::move(start.noTouch), start.leftOut}),
      chain_(rules.fileSystem, std::move(start.folder), start.status)
{
}

// Whoever waits for what this walk has not read yet is told it never will be.
SubtreeWalk::~SubtreeWalk()
{
    if (!over_)
        abandonTheRest();
}

bool SubtreeWalk::stopRequested() const
{
    return rules_.stopToken.stop_requested() ||
           (rules_.unwanted != nullptr && rules_.unwanted->load(std::memory_order_relaxed));
}

bool SubtreeWalk::step()
{
    if (over_)
        return false;
    if (stopRequested()) {
        abandonTheRest();
        return false;
    }
    if (first_) {
        auto first = std::move(*first_);
        first_.reset();
        list(*first.subfolder, std::move(first.noTouch), first.leftOut);
    } else if (stack_.back().next == stack_.back().folder->subfolders.size()) {
        leave();
    } else {
        enterNext(stack_.back());
    }
    return !over_;
}

// Reads the entries of the folder the chain has just reached and hands them over.
void SubtreeWalk::list(ScannedFolder::Subfolder& subfolder, FolderItems noTouch, bool leftOut)
{
    auto folder = std::make_unique<ScannedFolder>(leftOut);
    auto& scanned = *folder;
    // The visitor holds one reference, so that it is kept without an allocation for every folder.
    struct Listing {
        SubtreeWalk& walk;
        ScannedFolder& scanned;
        const FolderItems& noTouch;
        bool endsWalk = false;
    } listing{*this, scanned, noTouch};
    const auto listed = rules_.fileSystem.forEachEntry(chain_.current(), [&listing](const DirectoryEntry& entry) {
        listing.endsWalk = !listing.walk.take(listing.scanned, listing.noTouch, entry);
        return !listing.endsWalk;
    });
    const bool endsWalk = listing.endsWalk;
    if (!listed)
        scanned.listingError = listed.error();
    if (sharing_ != nullptr)
        sharing_->listed(scanned.entryCount);
    rules_.feed.publish(subfolder, std::move(folder));
    stack_.push_back(Frame{&scanned, std::move(noTouch), 0});
    if (endsWalk)
        abandonTheRest();
}

// Returns false where the walk ends: the entry is protected, or one more than a child's walk may
// visit, or the walk was cancelled. Hidden items a location leaves out add nothing to the sums,
// but they are listed all the same: the decision counts them and looks for protected ones.
bool SubtreeWalk::take(ScannedFolder& folder, const FolderItems& noTouch, const DirectoryEntry& entry)
{
    if (stopRequested()) {
        folder.cutShort = true;
        return false;
    }
    folder.appendName(entry.name);
    if (noTouch.isNoTouchItem(entry.name)) {
        folder.endsAtProtectedItem = true;
        return false;
    }
    if (++listed_ > rules_.maximumItems)
        return false;
    const bool leftOut = folder.leftOut || (!rules_.includesHiddenFiles && WalkedItem::isHidden(entry.name));
    const auto status = rules_.fileSystem.statusAt(chain_.current(), entry.name);
    if (!status) {
        if (!leftOut)
            folder.unreadable.push_back({folder.entryCount - 1, status.error()});
        return true;
    }
    if (status->isSymbolicLink())
        return true;
    if (!leftOut)
        folder.record(*status, rules_.ageRule);
    if (status->isDirectory() &&
        (rules_.includesPackageDescendants || !WalkedItem::isPackageName(entry.name)))
        folder.subfolders.emplace_back(entry.name, *status, leftOut);
    return true;
}

// Goes back to the folder above once every subfolder of the current one has been taken.
void SubtreeWalk::leave()
{
    auto* folder = stack_.back().folder;
    stack_.pop_back();
    const auto left = chain_.leave();
    std::optional<Platform::SystemError> error;
    if (!left)
        error = left.error();
    rules_.feed.finish(*folder, error);
    if (error)
        // The folder above is gone or another one: nothing more of this walk can be reached.
        abandonTheRest();
    else if (stack_.empty())
        over_ = true;
}

void SubtreeWalk::enterNext(Frame& frame)
{
    auto& subfolders = frame.folder->subfolders;
    auto& subfolder = subfolders[frame.next++];
    auto noTouch = frame.noTouch.entering(subfolder.name);
    // The last subfolder is kept: this walk would have nothing left to do at this level.
    if (sharing_ != nullptr && frame.next < subfolders.size() && sharing_->wantsWork())
        return handOver(subfolder, std::move(noTouch));
    if (const auto entered = chain_.enter(subfolder.name, subfolder.status); !entered)
        return rules_.feed.fail(subfolder, entered.error());
    list(subfolder, std::move(noTouch), subfolder.leftOut);
}

void SubtreeWalk::handOver(ScannedFolder::Subfolder& subfolder, FolderItems noTouch)
{
    auto folder = FolderChain::openSubfolder(rules_.fileSystem, chain_.current(), subfolder.name, subfolder.status);
    if (!folder)
        return rules_.feed.fail(subfolder, folder.error());
    sharing_->handOver(Start{std::move(*folder), subfolder.status, &subfolder, std::move(noTouch), subfolder.leftOut});
}

// Deepest folder first, so that a folder is finished only once nothing below it is pending.
void SubtreeWalk::abandonTheRest()
{
    over_ = true;
    if (first_) {
        rules_.feed.abandon(*first_->subfolder);
        first_.reset();
    }
    while (!stack_.empty()) {
        auto& frame = stack_.back();
        auto& subfolders = frame.folder->subfolders;
        for (auto index = frame.next; index < subfolders.size(); ++index)
            rules_.feed.abandon(subfolders[index]);
        auto* folder = frame.folder;
        stack_.pop_back();
        rules_.feed.finish(*folder, std::nullopt);
    }
}

}  // namespace CleanerCore
