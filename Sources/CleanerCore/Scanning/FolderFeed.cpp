#include "CleanerCore/Scanning/FolderFeed.h"

namespace CleanerCore {

// Every store is sequentially consistent, and so is the taking thread's mark that it waits: either
// that thread sees the change when it checks, or the walk sees the mark and wakes it.
void FolderFeed::wake()
{
    if (!waiting_.load())
        return;
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void FolderFeed::publish(Subfolder& subfolder, std::unique_ptr<ScannedFolder> folder)
{
    subfolder.folder = std::move(folder);
    subfolder.state.store(ScannedFolder::State::listed);
    wake();
}

void FolderFeed::fail(Subfolder& subfolder, Platform::SystemError error)
{
    subfolder.error = error;
    subfolder.state.store(ScannedFolder::State::failed);
    wake();
}

void FolderFeed::abandon(Subfolder& subfolder)
{
    subfolder.state.store(ScannedFolder::State::abandoned);
    wake();
}

void FolderFeed::finish(ScannedFolder& folder, std::optional<Platform::SystemError> leaveError)
{
    folder.leaveError = leaveError;
    folder.finished.store(true);
    wake();
}

void FolderFeed::raise(std::atomic<bool>& flag)
{
    flag.store(true);
    wake();
}

void FolderFeed::failWith(std::exception_ptr failure)
{
    {
        const std::lock_guard lock(mutex_);
        if (!failure_)
            failure_ = std::move(failure);
    }
    failed_.store(true);
    wake();
}

void FolderFeed::await(const std::function<bool()>& isReady)
{
    if (!isReady() && !failed_.load()) {
        std::unique_lock lock(mutex_);
        waiting_.store(true);
        changed_.wait(lock, [&] { return isReady() || failed_.load(); });
        waiting_.store(false);
    }
    if (failed_.load()) {
        const std::lock_guard lock(mutex_);
        std::rethrow_exception(failure_);
    }
}

}  // namespace CleanerCore
