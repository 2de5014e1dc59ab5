#include "CleanerCore/Audit/CleanJournal.h"

#include "CleanerCore/Audit/AuditLogFile.h"
#include "CleanerCore/Audit/CompactJSONText.h"
#include "CleanerCore/Cleaning/AnchoredItem.h"
#include "CleanerCore/Export/ExportCharacters.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <set>

namespace CleanerCore {
namespace {

using nlohmann::json;

constexpr std::string_view journalInfix = ".journal-";
// A record of thousands of moves is a few megabytes; a larger file is not ours to read whole.
constexpr std::uint64_t maximumJournalBytes = 64ull * 1024 * 1024;
// An info file is a few lines; anything larger is not one we wrote.
constexpr std::uint64_t maximumInfoBytes = 64 * 1024;

// The records this process is writing now: recovery must not take a running clean for a dead one.
std::mutex& liveMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::set<std::string>& liveJournals()
{
    // Never destroyed: a clean on a worker may still end while the process exits.
    static auto* journals = new std::set<std::string>();
    return *journals;
}

void markLive(const std::string& path, bool live)
{
    std::lock_guard lock(liveMutex());
    if (live)
        liveJournals().insert(path);
    else
        liveJournals().erase(path);
}

bool isLive(const std::string& path)
{
    std::lock_guard lock(liveMutex());
    return liveJournals().contains(path);
}

// The folder of the audit log, made when missing, with the link at the folder (if any) followed
// once, as the log itself does.
Platform::Result<Platform::DirectoryHandle> logFolder(const CleanupAuditStore& store,
                                                      const Platform::FileSystem& fileSystem, bool creating)
{
    const auto folderPath = store.fileURL().deletingLastPathComponent().path();
    if (creating) {
        if (auto made = fileSystem.createDirectories(folderPath, AuditLogFile::folderMode); !made)
            return made.error();
    }
    return fileSystem.openDirectory(fileSystem.resolvingSymlinks(folderPath), Platform::LinkPolicy::refuseFinalLink);
}

std::string journalPrefix(const CleanupAuditStore& store)
{
    return store.fileURL().lastPathComponent() + std::string(journalInfix);
}

// A record's name is the prefix and the clean's id, nothing more: a record kept aside under a
// longer name is never read again.
bool isRecordName(std::string_view name, std::string_view prefix)
{
    return name.starts_with(prefix) && UUID::fromString(std::string(name.substr(prefix.size())));
}

struct PlannedMove {
    CleanupCandidate candidate;
    std::string trashPath;
    std::string infoPath;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool isDirectory = false;
};

struct Record {
    std::optional<CleanJournal::Beginning> beginning;
    std::vector<PlannedMove> moves;
    int damagedLineCount = 0;
};

std::optional<CleanJournal::Beginning> beginningFrom(const json& line)
{
    const auto id = UUID::fromString(line.value("id", std::string()));
    const auto mode = cleaningModeFromRawValue(line.value("mode", std::string()));
    const auto source = cleanupAuditSourceFromRawValue(line.value("source", std::string()));
    if (!id || !mode || !source)
        return std::nullopt;
    return CleanJournal::Beginning{*id,
                                   Platform::Json::asDate(line.at("startedAt"), "startedAt"),
                                   *mode,
                                   *source,
                                   line.value("requestedItemCount", std::int64_t{0}),
                                   line.value("requestedBytes", std::int64_t{0})};
}

std::string pathOfURL(const json& value)
{
    const auto url = Platform::FileURL::fromAbsoluteString(value.get<std::string>());
    if (!url)
        throw Platform::Json::DecodingError("Expected a file URL");
    return url->path();
}

void readLine(const json& line, Record& record)
{
    const auto kind = line.value("kind", std::string());
    if (kind == "begin" && !record.beginning) {
        record.beginning = beginningFrom(line);
        if (!record.beginning)
            throw Platform::Json::DecodingError("Unknown beginning");
    } else if (kind == "move") {
        record.moves.push_back(PlannedMove{line.at("candidate").get<CleanupCandidate>(),
                                           pathOfURL(line.at("trashURL")),
                                           pathOfURL(line.at("infoURL")),
                                           line.at("device").get<std::uint64_t>(),
                                           line.at("inode").get<std::uint64_t>(),
                                           line.at("isDirectory").get<bool>()});
    } else if (kind != "begin") {
        throw Platform::Json::DecodingError("Unknown line");
    }
}

// The line as JSON; a line with bytes that are not UTF-8 (which no line we write holds) is read
// with them replaced, so damage inside a name does not lose the move the line names.
json parsedLine(std::string_view text)
{
    auto line = json::parse(text, nullptr, false);
    if (line.is_discarded() && !Platform::Text::isValidUTF8(text))
        line = json::parse(ExportCharacters::validUTF8(text), nullptr, false);
    return line;
}

// Every line that reads; a damaged line (cut short, odd bytes, not ours) is counted and passed
// over, and never costs the moves the other lines name.
Record readRecord(std::string_view text)
{
    Record record;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto lineText = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (lineText.empty())
            continue;
        const bool cutShort = end == std::string_view::npos;
        const bool intact = !cutShort && Platform::Text::isValidUTF8(lineText);
        const auto line = parsedLine(lineText);
        try {
            if (line.is_discarded() || !line.is_object())
                throw Platform::Json::DecodingError("Not a line of the record");
            readLine(line, record);
            if (!intact)
                ++record.damagedLineCount;
        } catch (const std::exception&) {
            ++record.damagedLineCount;
        }
    }
    return record;
}

// The planned place holds the very item that was validated: the move happened.
std::optional<CleanedItem> arrivedItem(const PlannedMove& move, const Platform::FileSystem& fileSystem)
{
    const auto status = fileSystem.status(move.trashPath);
    if (!status || status->device != move.device || status->inode != move.inode)
        return std::nullopt;
    CleanedItem item{move.candidate, Platform::FileURL::fileURLWithPath(move.trashPath, move.isDirectory), {}, {}};
    item.restoreSourceRootURL = item.destinationURL->deletingLastPathComponent();
    item.restoreSourceIdentity = FileResourceIdentity::captureIfAvailable(*item.destinationURL, fileSystem);
    return item;
}

// The path an info file names, decoded; volume Trash folders name it relative to the volume.
bool infoNamesPath(std::string_view contents, const std::string& itemPath)
{
    constexpr std::string_view key = "\nPath=";
    const auto start = contents.find(key);
    if (!contents.starts_with("[Trash Info]") || start == std::string_view::npos)
        return false;
    auto value = contents.substr(start + key.size());
    value = value.substr(0, value.find('\n'));
    const auto decoded = Platform::percentDecode(value);
    if (!decoded || decoded->empty())
        return false;
    return *decoded == itemPath || (decoded->front() != '/' && itemPath.ends_with("/" + *decoded));
}

// A move that never happened may have left its info file: removed when nothing lies at the
// planned place and the file is an info file for this very item, so no other entry is touched.
void removeInfoOfUnmovedItem(const PlannedMove& move, const Platform::FileSystem& fileSystem)
{
    if (const auto there = fileSystem.status(move.trashPath); there || there.error().code != ENOENT)
        return;
    auto parent = fileSystem.openParent(move.infoPath, Platform::LinkPolicy::refuseFinalLink);
    if (!parent)
        return;
    const auto& [folder, name] = *parent;
    // Where the info file could not be made nameless, it was written under a temporary name of
    // its own first (see FileSystem::createCompleteFileAt); a kill may have left that too.
    const auto stagedPrefix = Platform::FileSystem::atomicWriteTemporaryPrefix(name);
    for (const auto& entry : fileSystem.entries(folder)) {
        if (!entry.name.starts_with(stagedPrefix))
            continue;
        if (const auto staged = fileSystem.statusAt(folder, entry.name); staged && staged->isRegularFile())
            fileSystem.removeAt(folder, entry.name, false);
    }
    const auto status = fileSystem.statusAt(folder, name);
    if (!status || !status->isRegularFile())
        return;
    const auto contents = fileSystem.readFile(move.infoPath, maximumInfoBytes);
    if (contents && infoNamesPath(*contents, move.candidate.url.standardizedPath()))
        fileSystem.removeAt(folder, name, false);
}

CleanupAuditEntry interruptedEntry(const CleanJournal::Beginning& beginning, std::vector<CleanedItem> moved)
{
    CleanupAuditEntry entry;
    entry.id = beginning.entryID;
    entry.occurredAt = beginning.startedAt;
    entry.operation = CleanupAuditOperation::clean;
    entry.source = beginning.source;
    entry.mode = beginning.mode;
    entry.requestedItemCount = beginning.requestedItemCount;
    entry.requestedBytes = beginning.requestedBytes;
    entry.succeededItemCount = static_cast<std::int64_t>(moved.size());
    for (const auto& item : moved)
        entry.affectedBytes = addingBytes(entry.affectedBytes, item.candidate.sizeBytes);
    entry.wasInterrupted = true;
    if (moved.size() > CleanupAuditEntry::interruptedCleanedItemLimit)
        moved.resize(CleanupAuditEntry::interruptedCleanedItemLimit);
    entry.cleanedItems = std::move(moved);
    return entry;
}

}  // namespace

CleanJournal::CleanJournal(const Platform::FileSystem& fileSystem, Platform::DirectoryHandle folder, std::string name,
                           Platform::FileHandle file, Beginning beginning)
    : fileSystem_(fileSystem),
      folder_(std::move(folder)),
      name_(std::move(name)),
      file_(std::move(file)),
      beginning_(std::move(beginning)),
      lastFlush_(std::chrono::steady_clock::now())
{
    markLive(folder_.childPath(name_), true);
}

CleanJournal::~CleanJournal()
{
    markLive(folder_.childPath(name_), false);
}

CleanJournal::Beginning CleanJournal::beginningFor(const std::vector<CleanupCandidate>& candidates, CleaningMode mode,
                                                   CleanupAuditSource source, Platform::Date startedAt)
{
    Beginning beginning{UUID::make(), startedAt, mode, source, static_cast<std::int64_t>(candidates.size()), 0};
    for (const auto& candidate : candidates)
        beginning.requestedBytes = addingBytes(beginning.requestedBytes, candidate.sizeBytes);
    return beginning;
}

std::unique_ptr<CleanJournal> CleanJournal::begin(const CleanupAuditStore& store, const Platform::FileSystem& fileSystem,
                                                  const Beginning& beginning)
{
    auto folder = logFolder(store, fileSystem, true);
    if (!folder)
        return nullptr;
    const auto name = journalPrefix(store) + beginning.entryID.uuidString();
    auto file = fileSystem.createFileAt(*folder, name, AuditLogFile::fileMode);
    if (!file)
        return nullptr;
    const json line = {
        {"kind", "begin"},
        {"id", beginning.entryID.uuidString()},
        {"startedAt", Platform::Json::date(beginning.startedAt)},
        {"mode", rawValue(beginning.mode)},
        {"source", rawValue(beginning.source)},
        {"requestedItemCount", beginning.requestedItemCount},
        {"requestedBytes", beginning.requestedBytes},
    };
    // Nothing moves before the beginning is on the disk, with the folder entry that names it.
    if (!fileSystem.writeAll(*file, line.dump() + "\n") || !fileSystem.synchronize(*file) ||
        !fileSystem.synchronize(*folder)) {
        fileSystem.removeAt(*folder, name, false);
        return nullptr;
    }
    return std::unique_ptr<CleanJournal>(
        new CleanJournal(fileSystem, std::move(*folder), name, std::move(*file), beginning));
}

void CleanJournal::writeLine(const std::string& line)
{
    if (const auto written = fileSystem_.writeAll(file_, line); !written)
        throw FileOperationError("Could not record the move in the cleanup history (" + written.error().description() +
                                 ")");
    ++unflushedLines_;
    const auto now = std::chrono::steady_clock::now();
    if (unflushedLines_ >= linesPerFlush || now - lastFlush_ >= flushInterval) {
        fileSystem_.synchronize(file_);
        unflushedLines_ = 0;
        lastFlush_ = now;
    }
}

void CleanJournal::willMove(const CleanupCandidate& candidate, const Platform::FileStatus& validated,
                            const Platform::TrashedItem& planned)
{
    // One JSON object with its keys in sorted order, written straight as text: the library's own
    // way (a value built and then written) cost more per item than the move itself. Paths go in
    // as URL texts: they may hold bytes that are not UTF-8, which JSON text cannot carry.
    const auto urlText = [](const std::string& path) {
        return compactJSONText(json(Platform::FileURL::fileURLWithPath(path).absoluteString()));
    };
    std::string line = "{\"candidate\":";
    line += compactJSONText(candidate);
    line += ",\"device\":" + std::to_string(validated.device);
    line += ",\"infoURL\":" + urlText(planned.infoPath);
    line += ",\"inode\":" + std::to_string(validated.inode);
    line += std::string(",\"isDirectory\":") + (validated.isDirectory() ? "true" : "false");
    line += ",\"kind\":\"move\",\"trashURL\":" + urlText(planned.path);
    line += "}\n";
    writeLine(line);
}

void CleanJournal::finish()
{
    if (finished_)
        return;
    finished_ = true;
    file_ = Platform::FileHandle();
    fileSystem_.removeAt(folder_, name_, false);
}

CleanJournal::Recovery CleanJournal::recoverInterrupted(const CleanupAuditStore& store,
                                                       const Platform::FileSystem& fileSystem)
{
    Recovery recovery;
    auto folder = logFolder(store, fileSystem, false);
    if (!folder)
        return recovery;
    const auto prefix = journalPrefix(store);
    std::vector<std::string> names;
    for (const auto& entry : fileSystem.entries(*folder))
        if (isRecordName(entry.name, prefix) && !isLive(folder->childPath(entry.name)))
            names.push_back(entry.name);
    if (names.empty())
        return recovery;
    std::sort(names.begin(), names.end());

    const auto stored = store.loadEntries(CleanupAuditStore::defaultLimit);
    for (const auto& name : names) {
        const auto path = folder->childPath(name);
        const auto status = fileSystem.statusAt(*folder, name);
        if (!status)
            continue;
        // Nothing but a regular file of a size we write is opened: a FIFO must not hold up the
        // start, and a folder or a link there is not ours to change.
        const auto text = status->isRegularFile() ? fileSystem.readFile(path, maximumJournalBytes)
                                                  : Platform::Result<std::string>(Platform::SystemError{EINVAL});
        if (!text) {
            if (text.error().code != ENOENT)
                recovery.untouchedPaths.push_back(path);
            continue;
        }
        const auto record = readRecord(*text);
        // Done with the record: removed, or kept under a new name when some of it could not be read.
        const auto dispose = [&] {
            if (record.damagedLineCount == 0) {
                fileSystem.removeAt(*folder, name, false);
            } else if (auto kept = AuditLogFile(path, fileSystem).setAside(AuditLogDamage::undecodable,
                                                                          Platform::Date::now())) {
                recovery.setAsidePaths.push_back(std::move(*kept));
            } else {
                recovery.untouchedPaths.push_back(path);
            }
        };
        std::vector<CleanedItem> moved;
        for (const auto& move : record.moves) {
            if (auto item = arrivedItem(move, fileSystem))
                moved.push_back(std::move(*item));
            else
                removeInfoOfUnmovedItem(move, fileSystem);
        }
        const bool finished = record.beginning && std::any_of(stored.begin(), stored.end(), [&](const auto& entry) {
                                  return entry.id == record.beginning->entryID;
                              });
        // Nothing moved, or the clean's own entry made it to the log: the record has nothing to add.
        if (finished || moved.empty()) {
            dispose();
            continue;
        }
        const auto beginning = record.beginning ? *record.beginning
                                                : Beginning{UUID::make(), Platform::Date::now(), CleaningMode::moveToTrash,
                                                            CleanupAuditSource::cleanupDashboard, 0, 0};
        auto entry = interruptedEntry(beginning, std::move(moved));
        // The record stays until its entry is on the disk.
        if (store.append(entry, CleanupAuditStore::defaultLimit).isPersisted)
            dispose();
        recovery.entries.push_back(std::move(entry));
    }
    return recovery;
}

}  // namespace CleanerCore
