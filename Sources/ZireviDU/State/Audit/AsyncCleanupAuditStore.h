#pragma once

#include "CleanerCore/Audit/CleanJournal.h"
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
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
        // Starts the record a clean keeps as it goes (on the clean's worker); empty, or nothing
        // returned: the clean keeps none.
        std::function<std::shared_ptr<CleanerCore::CleanJournal>(const CleanerCore::CleanJournal::Beginning&)>
            beginJournal;
        // Where a load set a damaged history aside, if one did; callable from any thread.
        std::function<std::optional<std::string>()> setAsideHistoryPath;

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
    void append(CleanerCore::CleanupAuditEntry entry, std::int64_t limit, QObject* receiver,
                std::function<void(AppendResult)> done);

    // Where a load of this file set a damaged history aside in this run, if one did.
    std::optional<std::string> setAsideHistoryPath() const
    {
        return operations_.setAsideHistoryPath ? operations_.setAsideHistoryPath() : std::nullopt;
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
