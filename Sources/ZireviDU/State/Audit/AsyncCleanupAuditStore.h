#pragma once

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "ZireviDU/State/Audit/CleanRecordStart.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <QObject>
#include <QThreadPool>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZireviDU {

// What the loads of the history found damaged and did about it, for the notice on the Cleanup
// page: the history file moved aside, the clean records kept aside with the lines they could not
// read or that did not match the disk, and the items under a record's name left untouched (not
// regular files, or too large).
struct CleanupHistoryFaults {
    std::optional<std::string> setAsideHistoryPath;
    std::vector<std::string> setAsideJournalPaths;
    std::vector<std::string> untouchedJournalPaths;
    // Lines of the recovered records that could not be read: each is counted among the moved
    // items its entry does not list.
    std::int64_t unreadableJournalLineCount = 0;
    // How many more items, at most, the cleans of records cut short may have moved than their
    // entries list.
    std::int64_t possiblyUnlistedJournalMoveCount = 0;
    // Moves of the recovered records whose paths do not match the disk; those found in the Trash
    // are listed with what the Trash says of them.
    std::vector<CleanerCore::CleanJournal::MismatchedMove> mismatchedJournalMoves;

    bool isEmpty() const
    {
        return !setAsideHistoryPath && setAsideJournalPaths.empty() && untouchedJournalPaths.empty() &&
               unreadableJournalLineCount == 0 && possiblyUnlistedJournalMoveCount == 0 &&
               mismatchedJournalMoves.empty();
    }
    friend bool operator==(const CleanupHistoryFaults&, const CleanupHistoryFaults&) = default;
};

// The audit log seen from the main thread: loads and appends run one at a time, in the order
// they were asked for, on a worker of their own, and each answer comes back on the thread of the
// object that asked, only while that object still exists. Work already started always finishes,
// so an entry handed over is written even when the view model that recorded it is gone.
//
// One instance per file: every view model of the application that keeps a cleanup history takes
// the instance `shared()` gives for the file.
class AsyncCleanupAuditStore {
public:
    using Entries = std::vector<CleanerCore::CleanupAuditEntry>;
    using AppendResult = CleanerCore::CleanupAuditAppendResult;

    // The blocking file work; tests put gates or failures in between.
    struct Operations {
        std::function<Entries(std::int64_t limit)> loadEntries;
        std::function<AppendResult(const CleanerCore::CleanupAuditEntry&, std::int64_t limit)> append;
        // Starts the record a clean keeps as it goes (on the clean's worker); throws
        // CleanJournal::NotBegun when it cannot, and the clean is refused. Empty: the store keeps
        // no records, and its cleans run without one.
        CleanRecordOpener beginJournal;
        // What the loads found damaged so far; callable from any thread.
        std::function<CleanupHistoryFaults()> historyFaults;

        static Operations of(CleanerCore::CleanupAuditStore store);
    };

    explicit AsyncCleanupAuditStore(Operations operations);
    // Waits for the file work already handed over.
    ~AsyncCleanupAuditStore();
    AsyncCleanupAuditStore(const AsyncCleanupAuditStore&) = delete;
    AsyncCleanupAuditStore& operator=(const AsyncCleanupAuditStore&) = delete;

    // The one instance for the file at `fileURL` (link-resolved) while anyone holds it.
    static std::shared_ptr<AsyncCleanupAuditStore> shared(const Platform::FileURL& fileURL,
                                                          const Platform::FileSystem& fileSystem);

    // `done` runs on `receiver`'s thread with the newest `limit` entries of the file.
    void loadEntries(std::int64_t limit, QObject* receiver, std::function<void(Entries)> done);
    // `done` runs on `receiver`'s thread with the stored list and whether it reached the disk.
    // The record of the clean the entry is of, if any, goes once the entry is on the disk, and
    // keeps the entry for the next start otherwise.
    void append(CleanerCore::CleanupAuditEntry entry, std::int64_t limit, QObject* receiver,
                std::function<void(AppendResult)> done, std::shared_ptr<CleanerCore::CleanJournal> journal = nullptr);

    // What the loads of this file found damaged in this run.
    CleanupHistoryFaults historyFaults() const
    {
        return operations_.historyFaults ? operations_.historyFaults() : CleanupHistoryFaults{};
    }

    // How a clean starts its record; may be called from any thread.
    const auto& journalOpener() const { return operations_.beginJournal; }

    // Blocks until every operation handed over so far has run (shutdown and tests).
    void waitForDone();

private:
    Operations operations_;
    QThreadPool worker_;
};

}  // namespace ZireviDU
