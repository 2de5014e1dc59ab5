#pragma once

#include "CleanerCore/Scanning/InventoryReplay.h"
#include "CleanerCore/Scanning/ScanWorkerPool.h"
#include "CleanerCore/Scanning/ScannedFolder.h"
#include "CleanerCore/Scanning/SubtreeWalk.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace CleanerCore {

// The walk of one child folder of a scan location: the record the folder is read into, the rules
// every thread walking it follows, and the way the decision gets at what was read. Without a pool
// the decision reads the walk itself, one folder at a time as it asks for them; with one, the
// thread that started the child walks it and hands shares of it to idle threads, and the decision
// that catches up with them waits until the whole walk is over (or has read more than the
// decision can take), so that it is not woken once per folder.
class ChildWalk final : public SubtreeWalk::Sharing,
                        public InventoryReplay::FolderSource,
                        public std::enable_shared_from_this<ChildWalk> {
public:
    // `noTouch` holds the no-touch rule's answers for the folder's items.
    ChildWalk(const SubtreeWalk::Rules& rules, Platform::DirectoryHandle folder, const Platform::FileStatus& status,
              NoTouchPathPolicy::FolderItems noTouch, ScanWorkerPool* pool, std::size_t run);

    ScannedFolder::Subfolder& root() { return root_; }
    // Walks the child on this pool thread until the walk is over.
    void walk();
    // The child is decided: nothing more of it need be read.
    void release();

    bool wantsWork() const override;
    void handOver(SubtreeWalk::Start start) override;
    void listed(std::uint32_t entries) override;
    void awaitListing(const ScannedFolder::Subfolder& subfolder) override;
    void awaitFinished(const ScannedFolder& folder) override;

private:
    // Without a pool: reads on until `isReady` holds or the walk is over.
    void readUntil(const std::function<bool()>& isReady);
    // One of the child's walks is over.
    void walkEnded();

    ScannedFolder::Subfolder root_;
    std::atomic<bool> unwanted_{false};
    std::atomic<int> walks_{1};                 // running or handed over, the first one included
    std::atomic<std::int64_t> listedEntries_{0};  // by all of them
    std::atomic<bool> settled_{false};          // all are over, or they have read past the budget
    SubtreeWalk::Rules rules_;
    // Out of line: it goes once the walk starts, while the record stays until the child is decided.
    std::unique_ptr<SubtreeWalk::Start> start_;
    ScanWorkerPool* pool_;
    std::size_t run_;  // the run of children it belongs to
    // Declared last, so that it lets go of the records before they go.
    std::unique_ptr<SubtreeWalk> walkOnThisThread_;
};

}  // namespace CleanerCore
