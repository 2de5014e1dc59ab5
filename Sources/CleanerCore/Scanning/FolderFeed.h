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
// while what it needs is not there, and only then do the walks pay for waking it.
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

    // Blocks the taking thread until `isReady` holds; `isReady` reads only what the calls above set.
    void await(const std::function<bool()>& isReady);

private:
    void wake();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::atomic<bool> waiting_{false};
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;
};

}  // namespace CleanerCore
