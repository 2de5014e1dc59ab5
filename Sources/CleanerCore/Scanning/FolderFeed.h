#pragma once

#include "CleanerCore/Scanning/ScannedFolder.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace CleanerCore {

// Hands scanned folders from the walks that read them, on any thread, to the one thread that
// takes them in walk order. Every change is made visible at once; the taking thread sleeps only
// while the one thing it needs is not there, and only the walk that brings that thing wakes it.
class FolderFeed {
public:
    using Subfolder = ScannedFolder::Subfolder;

    void publish(Subfolder& subfolder, std::unique_ptr<ScannedFolder> folder);
    void fail(Subfolder& subfolder, Platform::SystemError error);
    void abandon(Subfolder& subfolder);
    // The walk is done with `folder` and everything below it.
    void finish(ScannedFolder& folder, std::optional<Platform::SystemError> leaveError);
    // Sets `flag` and wakes the taking thread; for other hand-overs that thread waits on.
    void raise(std::atomic<bool>& flag);
    // A walk failed with an exception: the taking thread rethrows it from await().
    void failWith(std::exception_ptr failure);

    // Entries of the folders published and not yet let go: how far the walks have read ahead.
    std::int64_t heldEntries() const { return heldEntries_.load(std::memory_order_relaxed); }

    // Block the taking thread until the subfolder is no longer pending, the folder is finished,
    // or the flag is raised.
    void awaitListing(const Subfolder& subfolder);
    void awaitFinished(const ScannedFolder& folder);
    void awaitRaised(const std::atomic<bool>& flag);

private:
    void await(const void* item, const std::function<bool()>& isReady);
    void wake(const void* item);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<const void*> awaited_{nullptr};
    std::atomic<bool> failed_{false};
    std::atomic<std::int64_t> heldEntries_{0};
    std::exception_ptr failure_;
};

}  // namespace CleanerCore
