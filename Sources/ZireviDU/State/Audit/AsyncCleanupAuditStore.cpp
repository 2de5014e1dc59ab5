/*
 * Runs the cleanup history's file work on one background thread and hands each answer to a
 * receiver object. The work itself is a set of callables in Operations; of() builds them around
 * copies of the store and a shared record of the faults found. shared() gives callers who name the
 * same file one instance, so their reads and writes go through one queue.
 */
#include "ZireviDU/State/Audit/AsyncCleanupAuditStore.h"

#include "ZireviDU/State/Concurrency/MainThreadDelivery.h"

#include <QtConcurrent/QtConcurrentRun>

#include <map>
#include <mutex>
#include <string>

namespace ZireviDU {

AsyncCleanupAuditStore::Operations AsyncCleanupAuditStore::Operations::of(CleanerCore::CleanupAuditStore store)
{
    // Shared by the load and fault callables, which may run on different threads, hence the mutex.
    // The shared pointer keeps it alive as long as either callable exists.
    struct Found {
        std::mutex mutex;
        CleanupHistoryFaults faults;
    };
    auto found = std::make_shared<Found>();
    return {
        [store, found](std::int64_t limit) {
            // A damaged history is set aside as soon as it is found, so that it can be said at once.
            auto loaded = store.loadEntriesSettingAsideDamage(limit);
            // Cleans an earlier run never finished join the history before it is shown.
            auto recovery = CleanerCore::CleanJournal::recoverInterrupted(store, store.fileSystem());
            {
                // Taken after the file work is done, so someone asking for the faults waits for
                // this short merge and not for the disk.
                std::lock_guard lock(found->mutex);
                auto& faults = found->faults;
                if (loaded.setAsidePath)
                    faults.setAsideHistoryPath = loaded.setAsidePath;
                // These lists and counts add up over successive loads, and a history path stays
                // until a later one is found. The untouched paths are replaced instead.
                faults.setAsideJournalPaths.insert(faults.setAsideJournalPaths.end(), recovery.setAsidePaths.begin(),
                                                   recovery.setAsidePaths.end());
                faults.unreadableJournalLineCount += recovery.unreadableLineCount;
                faults.possiblyUnlistedJournalMoveCount += recovery.possiblyUnlistedMoveCount;
                faults.mismatchedJournalMoves.insert(faults.mismatchedJournalMoves.end(),
                                                     recovery.mismatchedMoves.begin(), recovery.mismatchedMoves.end());
                // Left untouched, they are found again at each load: the latest load says which remain.
                faults.untouchedJournalPaths = std::move(recovery.untouchedPaths);
            }
            // The entries loaded above were read before recovery ran, so they are read again when
            // recovery produced some.
            if (!recovery.entries.empty())
                return store.loadEntries(limit);
            return std::move(loaded.entries);
        },
        [store](const CleanerCore::CleanupAuditEntry& entry, std::int64_t limit) { return store.append(entry, limit); },
        [store](const CleanerCore::CleanJournal::Beginning& beginning) {
            // Shared ownership lets the caller and a queued append() hold the same journal.
            return std::shared_ptr<CleanerCore::CleanJournal>(
                CleanerCore::CleanJournal::begin(store, store.fileSystem(), beginning));
        },
        [found]() {
            std::lock_guard lock(found->mutex);
            // Returns a copy made while the lock is held, so the caller can read it freely while
            // later loads go on merging.
            return found->faults;
        },
    };
}

AsyncCleanupAuditStore::AsyncCleanupAuditStore(Operations operations) : operations_(std::move(operations))
{
    // One worker keeps the file work in the order it was asked for.
    worker_.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread from expiring between jobs.
    worker_.setExpiryTimeout(-1);
}

AsyncCleanupAuditStore::~AsyncCleanupAuditStore()
{
    // Blocks until the queued jobs have run, so an append requested just before destruction is
    // still carried out.
    worker_.waitForDone();
}

std::shared_ptr<AsyncCleanupAuditStore> AsyncCleanupAuditStore::shared(const Platform::FileURL& fileURL,
                                                                      const Platform::FileSystem& fileSystem)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<AsyncCleanupAuditStore>> stores;
    // Standardising the path and resolving symlinks makes different spellings of one file share a
    // key. Two stores on the same file would have two workers, and their writes would no longer be
    // in order.
    const auto key = fileSystem.resolvingSymlinks(fileURL.standardized().path());
    std::lock_guard lock(mutex);
    // A new key starts with an empty weak pointer, and one whose store has gone looks the same, so
    // both cases fall through to making a store. The map does not keep stores alive. The lock is
    // held until the slot is filled, so two threads cannot each create one.
    auto& slot = stores[key];
    if (auto existing = slot.lock())
        return existing;
    auto store = std::make_shared<AsyncCleanupAuditStore>(Operations::of(CleanerCore::CleanupAuditStore(fileURL, fileSystem)));
    slot = store;
    return store;
}

void AsyncCleanupAuditStore::loadEntries(std::int64_t limit, QObject* receiver, std::function<void(Entries)> done)
{
    // The job captures a copy of the callable instead of `this`, so it does not touch the store's
    // members from the worker.
    auto load = operations_.loadEntries;
    deliverOnReceiver(QtConcurrent::run(&worker_, [load, limit] { return load(limit); }), receiver, std::move(done));
}

void AsyncCleanupAuditStore::append(CleanerCore::CleanupAuditEntry entry, std::int64_t limit, QObject* receiver,
                                    std::function<void(AppendResult)> done,
                                    std::shared_ptr<CleanerCore::CleanJournal> journal)
{
    auto write = operations_.append;
    auto work = [write, entry = std::move(entry), limit, journal = std::move(journal)] {
        auto answer = write(entry, limit);
        // The journal is finished once the history has the entry. If the write was not persisted,
        // the journal is given the entry to keep instead. Finishing it before the write would
        // leave a failed append recorded in neither place.
        if (journal && answer.isPersisted)
            journal->finish();
        else if (journal)
            journal->keepEnding(entry);
        return answer;
    };
    deliverOnReceiver(QtConcurrent::run(&worker_, std::move(work)), receiver, std::move(done));
}

void AsyncCleanupAuditStore::waitForDone()
{
    // Covers the worker's jobs; the `done` callbacks are delivered separately through
    // deliverOnReceiver().
    worker_.waitForDone();
}

}  // namespace ZireviDU
