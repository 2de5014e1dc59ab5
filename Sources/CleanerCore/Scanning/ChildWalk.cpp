#include "CleanerCore/Scanning/ChildWalk.h"

namespace CleanerCore {

ChildWalk::ChildWalk(const SubtreeWalk::Rules& rules, Platform::DirectoryHandle folder,
                     const Platform::FileStatus& status, NoTouchPathPolicy::FolderItems noTouch, ScanWorkerPool* pool,
                     std::size_t run)
    : root_("", status, false), rules_(rules), pool_(pool), run_(run)
{
    rules_.unwanted = &unwanted_;
    start_ = std::make_unique<SubtreeWalk::Start>(
        SubtreeWalk::Start{std::move(folder), status, &root_, std::move(noTouch), false});
}

void ChildWalk::walk()
{
    auto start = std::move(*start_);
    start_.reset();
    SubtreeWalk(rules_, std::move(start), this).runToEnd();
    walkEnded();
}

void ChildWalk::walkEnded()
{
    if (walks_.fetch_sub(1) == 1)
        rules_.feed.raise(settled_);
}

// Past the budget the decision stops within what has been read, so it need not wait for the rest.
void ChildWalk::listed(std::uint32_t entries)
{
    if (listedEntries_.fetch_add(entries) + entries > rules_.maximumItems && !settled_.load())
        rules_.feed.raise(settled_);
}

void ChildWalk::awaitListing(const ScannedFolder::Subfolder& subfolder)
{
    if (pool_ == nullptr)
        return readUntil([&] { return subfolder.state.load() != ScannedFolder::State::pending; });
    if (subfolder.state.load() == ScannedFolder::State::pending) {
        rules_.feed.awaitRaised(settled_);
        rules_.feed.awaitListing(subfolder);
    }
}

void ChildWalk::awaitFinished(const ScannedFolder& folder)
{
    if (pool_ == nullptr)
        return readUntil([&] { return folder.finished.load(); });
    if (!folder.finished.load()) {
        rules_.feed.awaitRaised(settled_);
        rules_.feed.awaitFinished(folder);
    }
}

void ChildWalk::readUntil(const std::function<bool()>& isReady)
{
    if (!walkOnThisThread_) {
        walkOnThisThread_ = std::make_unique<SubtreeWalk>(rules_, std::move(*start_));
        start_.reset();
    }
    while (!isReady() && walkOnThisThread_->step()) {
    }
}

void ChildWalk::release()
{
    unwanted_.store(true);
    walkOnThisThread_.reset();
}

bool ChildWalk::wantsWork() const
{
    return pool_ != nullptr && pool_->wantsWork();
}

void ChildWalk::handOver(SubtreeWalk::Start start)
{
    // A task must be copyable; the open folder it carries is not.
    auto shared = std::make_shared<SubtreeWalk::Start>(std::move(start));
    walks_.fetch_add(1);
    pool_->share(run_, [self = shared_from_this(), shared] {
        SubtreeWalk(self->rules_, std::move(*shared), self.get()).runToEnd();
        self->walkEnded();
    });
}

}  // namespace CleanerCore
