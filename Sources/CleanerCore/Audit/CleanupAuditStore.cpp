#include "CleanerCore/Audit/CleanupAuditStore.h"

#include "CleanerCore/Audit/AuditLogCoding.h"
#include "CleanerCore/Audit/LossyCleanupAuditEntryList.h"
#include "CleanerCore/Export/ReportExportRedactionContext.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

namespace CleanerCore {
namespace {

// One file's turn: every operation on the file in this process holds the mutex from start to
// end. It also keeps the appended entries that could not be written yet, so that the next append
// writes them instead of losing them.
struct AuditLogTurn {
    std::mutex mutex;
    std::vector<CleanupAuditEntry> unpersisted;
};

// Keyed by the link-resolved path, so that stores reaching one file by different paths share it.
AuditLogTurn& turnFor(const std::string& canonicalPath)
{
    static std::mutex registryMutex;
    // Never destroyed: a detached thread may still be appending while the process exits.
    static auto* turns = new std::map<std::string, std::unique_ptr<AuditLogTurn>>();
    std::lock_guard lock(registryMutex);
    auto& turn = (*turns)[canonicalPath];
    if (!turn)
        turn = std::make_unique<AuditLogTurn>();
    return *turn;
}

// The log held for one read or write: this process's turn for the file (threads take turns and
// share what could not be written) and, inside it, the lock against other processes.
struct HeldAuditLog {
    AuditLogFile file;
    AuditLogTurn& turn;
    std::lock_guard<std::mutex> turnLock;
    AuditLogFile::CrossProcessLock processLock;

    HeldAuditLog(AuditLogFile logFile, const std::string& canonicalPath, bool creatingFolder)
        : file(std::move(logFile)),
          turn(turnFor(canonicalPath)),
          turnLock(turn.mutex),
          processLock(file.lockAgainstOtherProcesses(creatingFolder))
    {
    }
};

std::size_t countFor(std::int64_t limit)
{
    return static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
}

bool containsEntry(const std::vector<CleanupAuditEntry>& entries, const UUID& id)
{
    return std::any_of(entries.begin(), entries.end(), [&](const CleanupAuditEntry& entry) { return entry.id == id; });
}

// A time that is not a number sorts last instead of breaking the ordering; it can never be
// written anyway.
double sortTime(const CleanupAuditEntry& entry)
{
    const double seconds = entry.occurredAt.secondsSinceReferenceDate;
    return std::isnan(seconds) ? -std::numeric_limits<double>::infinity() : seconds;
}

}  // namespace

Platform::FileURL CleanupAuditStore::defaultFileURL(const Platform::PlatformEnvironment& environment,
                                                    const Platform::FileSystem& fileSystem)
{
    return AuditLogFile::defaultFileURL(environment, fileSystem);
}

CleanupAuditStore::CleanupAuditStore(const Platform::FileURL& fileURL, const Platform::FileSystem& fileSystem)
    : fileURL_(fileURL.standardized()), fileSystem_(&fileSystem)
{
}

AuditLogFile CleanupAuditStore::file() const
{
    return AuditLogFile(fileURL_.path(), *fileSystem_);
}

std::vector<CleanupAuditEntry> CleanupAuditStore::ordered(std::vector<CleanupAuditEntry> entries)
{
    // UUID byte order is the order of the canonical upper-case texts.
    std::stable_sort(entries.begin(), entries.end(), [](const CleanupAuditEntry& a, const CleanupAuditEntry& b) {
        const double timeA = sortTime(a);
        const double timeB = sortTime(b);
        if (timeA != timeB)
            return timeA > timeB;
        return a.id.bytes > b.id.bytes;
    });
    return entries;
}

std::vector<CleanupAuditEntry> CleanupAuditStore::limited(std::vector<CleanupAuditEntry> entries, std::int64_t limit)
{
    auto result = ordered(std::move(entries));
    if (result.size() > countFor(limit))
        result.resize(countFor(limit));
    return result;
}

std::optional<CleanupAuditStore::DecodedEntries> CleanupAuditStore::decodeEntries(std::string_view data)
{
    const auto document = AuditLogCoding::parseDocument(data);
    if (!document)
        return std::nullopt;
    // One budget for the whole decode; the strict attempt never draws on it.
    DiscardedJSONBudget budget;
    if (document->is_array()) {
        if (auto entries = AuditLogCoding::decoded<std::vector<CleanupAuditEntry>>(*document))
            return DecodedEntries{std::move(*entries), false};
    }
    try {
        auto salvaged = LossyCleanupAuditEntryList::decode(*document, &budget);
        if (salvaged.entries.empty())
            return std::nullopt;
        return DecodedEntries{std::move(salvaged.entries), true};
    } catch (const Platform::Json::DecodingError&) {
        return std::nullopt;
    }
}

CleanupAuditStore::StoredEntries CleanupAuditStore::entriesForAppendUnlocked(std::int64_t limit,
                                                                             const AuditLogFile& file) const
{
    const auto contents = file.read();
    if (const auto* damage = std::get_if<AuditLogDamage>(&contents))
        return {{}, *damage};
    const auto* data = std::get_if<std::string>(&contents);
    if (data == nullptr || data->empty())
        return {};
    auto decoded = decodeEntries(*data);
    if (!decoded)
        return {{}, AuditLogDamage::undecodable};
    return {limited(std::move(decoded->entries), limit),
            decoded->isSalvaged ? std::optional(AuditLogDamage::undecodable) : std::nullopt};
}

std::optional<CleanupAuditStore::StorageReady>
CleanupAuditStore::storageReadyEntriesAndData(const std::vector<CleanupAuditEntry>& entries, std::int64_t limit)
{
    // One context per write, so placeholders are numbered across the file, newest entry first.
    ReportExportRedactionContext redaction;
    StorageReady ready{limited(entries, limit), {}};
    std::vector<std::string> elements;
    elements.reserve(ready.entries.size());
    try {
        for (auto& entry : ready.entries) {
            entry = entry.storageSafeForPersistence(redaction);
            elements.push_back(AuditLogCoding::encodedElement(entry));
        }
    } catch (const Platform::Json::EncodingError&) {
        return std::nullopt;
    }
    // Drop the oldest entries until the text fits; at worst an empty array remains.
    auto count = elements.size();
    while (count > 0 && AuditLogCoding::arrayLength(elements, count) > maximumByteCount)
        --count;
    ready.entries.resize(count);
    ready.data = AuditLogCoding::assembledArray(elements, count);
    return ready;
}

std::vector<CleanupAuditEntry> CleanupAuditStore::loadEntries(std::int64_t limit) const
{
    if (limit < 1)
        return {};
    const HeldAuditLog held(file(), fileSystem_->resolvingSymlinks(fileURL_.path()), false);

    const auto contents = held.file.read();
    const auto* data = std::get_if<std::string>(&contents);
    if (data == nullptr || data->empty())
        return {};
    const auto decoded = decodeEntries(*data);
    if (!decoded)
        return {};
    auto ready = storageReadyEntriesAndData(decoded->entries, std::max(limit, defaultLimit));
    if (!ready)
        return {};
    // A partly damaged file keeps its bytes until an append sets it aside.
    if (!decoded->isSalvaged)
        held.file.write(ready->data, false);
    if (ready->entries.size() > countFor(limit))
        ready->entries.resize(countFor(limit));
    return std::move(ready->entries);
}

CleanupAuditLoadResult CleanupAuditStore::loadEntriesSettingAsideDamage(std::int64_t limit) const
{
    if (limit < 1)
        return {};
    const HeldAuditLog held(file(), fileSystem_->resolvingSymlinks(fileURL_.path()), false);

    const auto stored = entriesForAppendUnlocked(std::max(limit, defaultLimit), held.file);
    CleanupAuditLoadResult result;
    if (stored.damage) {
        const auto setAside = held.file.setAside(*stored.damage, Platform::Date::now());
        // A damaged file that cannot be moved aside is left as it is, never written over.
        if (!setAside)
            return result;
        result.setAsidePath = *setAside;
    }
    if (stored.entries.empty())
        return result;
    auto ready = storageReadyEntriesAndData(stored.entries, std::max(limit, defaultLimit));
    if (!ready)
        return result;
    held.file.write(ready->data, false);
    result.entries = std::move(ready->entries);
    if (result.entries.size() > countFor(limit))
        result.entries.resize(countFor(limit));
    return result;
}

CleanupAuditAppendResult CleanupAuditStore::append(const CleanupAuditEntry& entry, std::int64_t limit) const
{
    if (limit < 1)
        return {};
    const HeldAuditLog held(file(), fileSystem_->resolvingSymlinks(fileURL_.path()), true);

    const auto stored = entriesForAppendUnlocked(limit, held.file);
    bool mayWrite = true;
    if (stored.damage) {
        // A damaged file is never written over: when it cannot be moved aside, the entries wait.
        const auto setAside = held.file.setAside(*stored.damage, Platform::Date::now());
        mayWrite = setAside.ok() || setAside.error().code == ENOENT;
    }
    std::vector<CleanupAuditEntry> merged{entry};
    for (const auto& waiting : held.turn.unpersisted)
        if (waiting.id != entry.id && !containsEntry(stored.entries, waiting.id))
            merged.push_back(waiting);
    merged.insert(merged.end(), stored.entries.begin(), stored.entries.end());

    auto ready = storageReadyEntriesAndData(merged, limit);
    if (!ready)
        return {};
    held.file.removeStaleTemporaryFiles(held.processLock);
    const bool persisted = mayWrite && held.file.write(ready->data, true).ok();
    held.turn.unpersisted.clear();
    if (!persisted)
        std::copy_if(ready->entries.begin(), ready->entries.end(), std::back_inserter(held.turn.unpersisted),
                     [&](const CleanupAuditEntry& kept) { return !containsEntry(stored.entries, kept.id); });
    return {std::move(ready->entries), persisted};
}

bool CleanupAuditStore::replaceEntries(const std::vector<CleanupAuditEntry>& entries, std::int64_t limit) const
{
    const HeldAuditLog held(file(), fileSystem_->resolvingSymlinks(fileURL_.path()), true);
    const auto ready = storageReadyEntriesAndData(entries, limit);
    held.file.removeStaleTemporaryFiles(held.processLock);
    return ready && held.file.write(ready->data, true).ok();
}

}  // namespace CleanerCore
