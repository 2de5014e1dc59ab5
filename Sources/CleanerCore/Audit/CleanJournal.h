#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupAuditSource.h"
#include "CleanerCore/Audit/CleanupAuditStore.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Foundation/UUID.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Trash/Trash.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace CleanerCore {

// The record one clean keeps while it runs, so that a clean the program never finished (a kill,
// a crash, a power cut) still leaves a history naming what reached the Trash and where.
//
// It is a file of JSON lines beside the audit log: a first line saying which clean began (written
// and flushed to the disk before anything moves), then one line per planned move, written before
// the item's info file is made and before the item moves. Each line reaches the file with its own
// write, so a killed process has named every move it began; the lines are flushed to the disk in
// batches (by count and by time) rather than one by one, which would make cleaning thousands of
// items slow. Whether a planned move happened is read from the Trash itself when the record is
// recovered: the planned place holds the very item (device and file number), or it does not.
//
// The first line is followed by the original path of every item the clean was asked to move, so
// that a line that cannot be read later is counted as a move only where the Trash holds one of
// those items. When the clean has ended but its entry could not be written to the audit log (a
// full disk), the entry goes into the record as its last line, in room kept for it since the
// beginning, so that the next start stores it as it was: its result, its failures and their
// reasons.
//
// When the clean's own entry has reached the audit log, the record is removed. At the next start
// `recoverInterrupted` turns each record left behind into its clean's entry (an interrupted-clean
// entry when the clean never ended) and removes the info files of moves that never happened. For
// one thread at a time.
class CleanJournal {
public:
    // How many planned moves, or how long, may wait in the page cache before a flush to the disk.
    static constexpr int linesPerFlush = 1024;
    static constexpr std::chrono::milliseconds flushInterval{1000};

    struct Beginning {
        UUID entryID;
        Platform::Date startedAt;
        CleaningMode mode = CleaningMode::moveToTrash;
        CleanupAuditSource source = CleanupAuditSource::cleanupDashboard;
        std::int64_t requestedItemCount = 0;
        std::int64_t requestedBytes = 0;
        // The original path of every item the clean was asked to move.
        std::vector<std::string> plannedPaths;
    };

    // Room kept on the disk behind the record's last line for the entry of a clean that ended
    // but could not be stored: a move whose line would take this room fails instead.
    static constexpr std::uint64_t endingRoom = 16 * 1024;

    // Why a record could not be begun: the folder it belongs in and the system's error. A clean
    // without its record moves nothing, and its items fail with this reason.
    class NotBegun : public Platform::ReasonedError {
    public:
        NotBegun(std::string folder, Platform::SystemError error);
        const std::string& folder() const { return folder_; }
        const Platform::SystemError& error() const { return error_; }

    private:
        std::string folder_;
        Platform::SystemError error_;
    };

    // Creates the record beside `store`'s file and flushes its first line. Throws NotBegun when
    // the record cannot be made or flushed.
    static std::unique_ptr<CleanJournal> begin(const CleanupAuditStore& store, const Platform::FileSystem& fileSystem,
                                               const Beginning& beginning);
    // The beginning for a clean of `candidates`, with a new entry id.
    static Beginning beginningFor(const std::vector<CleanupCandidate>& candidates, CleaningMode mode,
                                  CleanupAuditSource source, Platform::Date startedAt);

    ~CleanJournal();
    CleanJournal(const CleanJournal&) = delete;
    CleanJournal& operator=(const CleanJournal&) = delete;

    const UUID& entryID() const { return beginning_.entryID; }

    // Records that `candidate`, validated as `validated`, is about to move to `planned`. Throws
    // FileOperationError when the line cannot be written: a move that could not be named must not
    // happen.
    void willMove(const CleanupCandidate& candidate, const Platform::FileStatus& validated,
                  const Platform::TrashedItem& planned);
    // The clean ended but its entry (`entry`, as the audit log would keep it) could not be
    // stored: the record keeps the entry, without the moved items its own lines name, for the
    // next start. False when it could not be written either.
    bool keepEnding(const CleanupAuditEntry& entry);
    // The clean's entry is in the audit log: the record has done its work and goes.
    void finish();

    // A planned move whose recorded paths do not match the disk: the Trash path, the original
    // path or both were changed since they were written, or the item is nowhere they say.
    struct MismatchedMove {
        std::string recordedTrashPath;
        std::string recordedOriginalPath;
        // Where the item was found in the Trash, and what its info file says of it; the item is
        // listed in the history with these. Absent: the item was not found, and is counted among
        // the moved items the history does not list.
        std::optional<std::string> trashPath;
        std::optional<std::string> originalPath;
        std::optional<Platform::Date> deletionDate;

        friend bool operator==(const MismatchedMove&, const MismatchedMove&) = default;
    };

    // What a recovery did, and what the person must be told of.
    struct Recovery {
        std::vector<CleanupAuditEntry> entries;  // appended to the history
        // Of the records turned into entries: lines that could not be read at all, and moves
        // whose paths do not match the disk. A line that could not be read is counted as a move
        // only where the Trash holds an item the clean was asked to move, put there since it
        // began, that no line of the record names.
        std::int64_t unreadableLineCount = 0;
        std::vector<MismatchedMove> mismatchedMoves;
        // Of the records cut short or with lines that could not be read: how many more items
        // their cleans moved than their entries list (found in the Trash as above), or, for a
        // record without the paths of its items, may have moved (its requested count less its
        // listed moves; the record alone cannot say which).
        std::int64_t possiblyUnlistedMoveCount = 0;
        // Records with lines that could not be read: every line that could was recovered, and the
        // record was kept under a new name ("<name>.undecodable-<unix seconds>-<UUID>") instead of
        // being removed.
        std::vector<std::string> setAsidePaths;
        // Items under a record's name that were not read at all and are left as they are: not a
        // regular file (a FIFO, a folder, a link), larger than any record, or unreadable.
        std::vector<std::string> untouchedPaths;
    };

    // Turns every record left by a clean of an earlier run into an entry in `store`: the entry
    // the record kept when its clean ended, else an interrupted-clean entry (unless the log
    // already holds the clean's own entry, this recovery's entries included: the entry of the
    // record's id, or one of the same source and mode, ended after the record began, whose Trash
    // moves are all the record's own; so two copies of one record give one entry) and removes
    // the info files that
    // record names for moves that never happened. What the Trash holds decides, never the record
    // alone: an info file goes only when its own files/ entry is absent and it names the item's
    // own path, so a record changed since it was written can never cost an item its info file.
    // Records of cleans still running in this process are left alone.
    static Recovery recoverInterrupted(const CleanupAuditStore& store, const Platform::FileSystem& fileSystem);

private:
    CleanJournal(const Platform::FileSystem& fileSystem, Platform::DirectoryHandle folder, std::string name,
                 Platform::FileHandle file, Beginning beginning);
    void writeLine(const std::string& line);
    // Keeps `endingRoom` on the disk behind `length` more bytes of the record.
    Platform::Status keepRoomFor(std::uint64_t length);

    const Platform::FileSystem& fileSystem_;
    Platform::DirectoryHandle folder_;
    std::string name_;
    Platform::FileHandle file_;
    Beginning beginning_;
    std::uint64_t writtenBytes_ = 0;
    std::uint64_t keptBytes_ = 0;  // how far the record's room on the disk reaches
    bool lastWriteFailed_ = false;
    int unflushedLines_ = 0;
    std::chrono::steady_clock::time_point lastFlush_;
    bool finished_ = false;
};

}  // namespace CleanerCore
