#include "CleanerCore/Scanning/FolderFeed.h"

namespace CleanerCore {

// Every store is sequentially consistent, and so is the taking thread's mark of what it waits
// for: either that thread sees the change when it checks, or the walk sees the mark and wakes it.
// A null item wakes it whatever it waits for.
void FolderFeed::wake(const void* item)
{
    const auto* awaited = awaited_.load();
    if (awaited == nullptr || (item != nullptr && awaited != item))
        return;
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void FolderFeed::publish(Subfolder& subfolder, std::unique_ptr<ScannedFolder> folder)
{
    folder->heldEntries = &heldEntries_;
    heldEntries_.fetch_add(folder->entryCount, std::memory_order_relaxed);
    subfolder.folder = std::move(folder);
    subfolder.state.store(ScannedFolder::State::listed);
    wake(&subfolder);
}

void FolderFeed::fail(Subfolder& subfolder, Platform::SystemError error)
{
    subfolder.error = error;
    subfolder.state.store(ScannedFolder::State::failed);
    wake(&subfolder);
}

void FolderFeed::abandon(Subfolder& subfolder)
{
    subfolder.state.store(ScannedFolder::State::abandoned);
    wake(&subfolder);
}

void FolderFeed::finish(ScannedFolder& folder, std::optional<Platform::SystemError> leaveError)
{
    folder.leaveError = leaveError;
    folder.finished.store(true);
    wake(&folder);
}

void FolderFeed::raise(std::atomic<bool>& flag)
{
    flag.store(true);
    wake(&flag);
}

void FolderFeed::failWith(std::exception_ptr failure)
{
    {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::move(failure);
    }
    failed_.store(true);
    wake(nullptr);
}

void FolderFeed::awaitListing(const Subfolder& subfolder)
{
    await(&subfolder, [&] { return subfolder.state.load() != ScannedFolder::State::pending; });
}

void FolderFeed::awaitFinished(const ScannedFolder& folder)
{
    await(&folder, [&] { return folder.finished.load(); });
}

void FolderFeed::awaitRaised(const std::atomic<bool>& flag)
{
    await(&flag, [&] { return flag.load(); });
}

void FolderFeed::await(const void* item, const std::function<bool()>& isReady)
{
    if (!isReady() && !failed_.load()) {
        std::unique_lock lock(mutex_);
        awaited_.store(item);
        changed_.wait(lock, [&] { return isReady() || failed_.load(); });
        awaited_.store(nullptr);
    }
    if (failed_.load()) {
        const std::lock_guard lock(mutex_);
        std::rethrow_exception(failure_);
    }
}

}  // namespace CleanerCore
