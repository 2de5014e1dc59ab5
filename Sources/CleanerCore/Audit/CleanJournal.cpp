#include "CleanerCore/Audit/CleanJournal.h"

#include "CleanerCore/Audit/AuditLogFile.h"
#include "CleanerCore/Audit/CompactJSONText.h"
#include "CleanerCore/Cleaning/AnchoredItem.h"
#include "CleanerCore/Export/ExportCharacters.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/FileSystem/DiskRoom.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Foundation/Json.h"
#include "Platform/Foundation/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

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
    // The original paths of the items the clean was asked to move; none in a record of an
    // earlier version, which did not write them.
    std::set<std::string> plannedPaths;
    // The entry of a clean that ended but could not be stored, without its moved items.
    std::optional<CleanupAuditEntry> ending;
    int damagedLineCount = 0;  // read with odd bytes replaced, or not read at all
    // Not read at all, the beginning aside: each may have named a move that happened.
    std::int64_t unreadableMoveLineCount = 0;
    bool endsMidLine = false;  // the last line has no line end: the record was cut there

    // Lines after the cut, or the lines that could not be read, may have named moves that
    // happened: nothing in the record says how many.
    bool isCut() const { return endsMidLine || unreadableMoveLineCount > 0; }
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
                                   line.value("requestedBytes", std::int64_t{0}),
                                   {}};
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
    } else if (kind == "plan") {
        record.plannedPaths.insert(pathOfURL(line.at("url")));
    } else if (kind == "end") {
        record.ending = line.at("entry").get<CleanupAuditEntry>();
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
    bool firstLineUnreadable = false;
    bool isFirstLine = true;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto lineText = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (lineText.empty())
            continue;
        const bool cutShort = end == std::string_view::npos;
        record.endsMidLine = cutShort;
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
            ++record.unreadableMoveLineCount;
            firstLineUnreadable = firstLineUnreadable || isFirstLine;
        }
        isFirstLine = false;
    }
    // The first line is the beginning: when none was read, the unreadable first line was it.
    if (!record.beginning && firstLineUnreadable)
        --record.unreadableMoveLineCount;
    return record;
}

// One entry of a Trash folder: <trash>/files/<name> and its info file <trash>/info/<name>.trashinfo.
struct TrashPlace {
    std::string trashDirectory;
    std::string name;

    std::string filesPath() const { return trashDirectory + "/files/" + name; }
    std::string infoPath() const { return trashDirectory + "/info/" + name + ".trashinfo"; }
    friend bool operator==(const TrashPlace&, const TrashPlace&) = default;
};

constexpr std::string_view infoSuffix = ".trashinfo";

// The place whose `folder` ("files" or "info") entry `path` is; nothing for a path of another shape.
std::optional<TrashPlace> trashPlaceOf(std::string_view path, std::string_view folder)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return std::nullopt;
    auto name = path.substr(slash + 1);
    const auto parent = path.substr(0, slash);
    const auto folderStart = parent.rfind('/');
    if (folderStart == std::string_view::npos || parent.substr(folderStart + 1) != folder || folderStart == 0)
        return std::nullopt;
    if (folder == "info") {
        if (!name.ends_with(infoSuffix))
            return std::nullopt;
        name.remove_suffix(infoSuffix.size());
    }
    if (name.empty() || name == "." || name == "..")
        return std::nullopt;
    return TrashPlace{std::string(parent.substr(0, folderStart)), std::string(name)};
}

std::optional<TrashPlace> placeOfItem(std::string_view trashPath) { return trashPlaceOf(trashPath, "files"); }
std::optional<TrashPlace> placeOfInfo(std::string_view infoPath) { return trashPlaceOf(infoPath, "info"); }

// The value of `key` in an info file's text, or nothing.
std::optional<std::string_view> infoValue(std::string_view contents, std::string_view key)
{
    const auto marker = "\n" + std::string(key) + "=";
    const auto start = contents.find(marker);
    if (!contents.starts_with("[Trash Info]") || start == std::string_view::npos)
        return std::nullopt;
    auto value = contents.substr(start + marker.size());
    return value.substr(0, value.find('\n'));
}

// "YYYY-MM-DDThh:mm:ss" in local time, as info files write it.
std::optional<Platform::Date> deletionDateOf(std::string_view text)
{
    const auto number = [&](std::size_t at, std::size_t length) -> std::optional<int> {
        int value = 0;
        if (text.size() < at + length)
            return std::nullopt;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + length, value);
        return error == std::errc() && end == text.data() + at + length ? std::optional(value) : std::nullopt;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const auto hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || !year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    std::tm time{};
    time.tm_year = *year - 1900;
    time.tm_mon = *month - 1;
    time.tm_mday = *day;
    time.tm_hour = *hour;
    time.tm_min = *minute;
    time.tm_sec = *second;
    time.tm_isdst = -1;
    const auto seconds = std::mktime(&time);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return Platform::Date::fromUnixSeconds(static_cast<double>(seconds));
}

// The folder whose paths a volume Trash writes relative to: $topdir of $topdir/.Trash-$uid or
// $topdir/.Trash/$uid.
std::optional<std::string> volumeTopOf(const std::string& trashDirectory)
{
    const auto slash = trashDirectory.rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    const auto parent = trashDirectory.substr(0, slash);
    if (std::string_view(trashDirectory).substr(slash + 1).starts_with(".Trash-"))
        return parent.empty() ? "/" : parent;
    const auto parentSlash = parent.rfind('/');
    if (parentSlash != std::string::npos && parent.substr(parentSlash + 1) == ".Trash")
        return parentSlash == 0 ? "/" : parent.substr(0, parentSlash);
    return std::nullopt;
}

// What a Trash entry's info file says of its item.
struct TrashInfo {
    std::string originalPath;
    std::optional<Platform::Date> deletionDate;
};

std::optional<TrashInfo> trashInfoOf(const TrashPlace& place, const Platform::FileSystem& fileSystem)
{
    const auto contents = fileSystem.readFile(place.infoPath(), maximumInfoBytes);
    if (!contents)
        return std::nullopt;
    const auto pathText = infoValue(*contents, "Path");
    const auto decoded = pathText ? Platform::percentDecode(*pathText) : std::nullopt;
    if (!decoded || decoded->empty())
        return std::nullopt;
    TrashInfo info{*decoded, std::nullopt};
    if (decoded->front() != '/') {
        const auto top = volumeTopOf(place.trashDirectory);
        if (!top)
            return std::nullopt;
        info.originalPath = Platform::FileURL::fileURLWithPath(*top + "/" + *decoded).standardizedPath();
    }
    if (const auto date = infoValue(*contents, "DeletionDate"))
        info.deletionDate = deletionDateOf(*date);
    return info;
}

bool isItem(const Platform::Result<Platform::FileStatus>& status, const PlannedMove& move)
{
    return status && status->device == move.device && status->inode == move.inode;
}

bool holdsItem(const std::string& path, const PlannedMove& move, const Platform::FileSystem& fileSystem)
{
    return isItem(fileSystem.status(path), move);
}

// The path an info file names, decoded; volume Trash folders name it relative to the volume.
bool infoNamesPath(std::string_view contents, const std::string& itemPath)
{
    const auto value = infoValue(contents, "Path");
    const auto decoded = value ? Platform::percentDecode(*value) : std::nullopt;
    if (!decoded || decoded->empty())
        return false;
    return *decoded == itemPath || (decoded->front() != '/' && itemPath.ends_with("/" + *decoded));
}

// A move that never happened may have left its info file. It is removed only when its own files/
// entry is absent (whatever the record says the Trash path was, an info file beside an item names
// that item) and it is an info file for this very item, so no other entry is touched. A line whose
// Trash and info paths disagree was changed: its info path is trusted only when the item is back
// at its original path, which shows the move never happened.
void removeInfoOfUnmovedItem(const PlannedMove& move, const Platform::FileSystem& fileSystem)
{
    const auto place = placeOfInfo(move.infoPath);
    if (!place)
        return;
    if (place != placeOfItem(move.trashPath) && !holdsItem(move.candidate.url.standardizedPath(), move, fileSystem))
        return;
    if (const auto files = fileSystem.status(place->trashDirectory + "/files"); !files || !files->isDirectory())
        return;
    if (const auto there = fileSystem.status(place->filesPath()); there || there.error().code != ENOENT)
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

// The Trash folders a record names, each one's files/ entries read once, when an item must be
// looked for by its identity.
class TrashSearch {
public:
    TrashSearch(const std::vector<PlannedMove>& moves, const Platform::FileSystem& fileSystem)
        : fileSystem_(fileSystem)
    {
        for (const auto& move : moves) {
            for (const auto& place : {placeOfItem(move.trashPath), placeOfInfo(move.infoPath)})
                if (place && std::find(directories_.begin(), directories_.end(), place->trashDirectory) ==
                                 directories_.end())
                    directories_.push_back(place->trashDirectory);
        }
    }

    // The files/ entry holding `move`'s item, with an info file of its own, that no one has
    // claimed yet.
    std::optional<TrashPlace> find(const PlannedMove& move, const std::set<std::string>& claimed)
    {
        readEntries();
        const auto found = entries_.find({move.device, move.inode});
        if (found == entries_.end())
            return std::nullopt;
        for (const auto& place : found->second) {
            const auto info = fileSystem_.status(place.infoPath());
            if (!claimed.contains(place.filesPath()) && info && info->isRegularFile())
                return place;
        }
        return std::nullopt;
    }

    // Every files/ entry of the record's Trash folders that no one has claimed.
    std::vector<TrashPlace> unclaimed(const std::set<std::string>& claimed)
    {
        readEntries();
        std::vector<TrashPlace> places;
        for (const auto& [identity, found] : entries_)
            for (const auto& place : found)
                if (!claimed.contains(place.filesPath()))
                    places.push_back(place);
        return places;
    }

private:
    void readEntries()
    {
        if (read_)
            return;
        read_ = true;
        for (const auto& directory : directories_) {
            const auto files = fileSystem_.openDirectory(directory + "/files", Platform::LinkPolicy::refuseFinalLink);
            if (!files)
                continue;
            for (const auto& entry : fileSystem_.entries(*files))
                if (const auto status = fileSystem_.statusAt(*files, entry.name))
                    entries_[{status->device, status->inode}].push_back(TrashPlace{directory, entry.name});
        }
    }

    const Platform::FileSystem& fileSystem_;
    std::vector<std::string> directories_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<TrashPlace>> entries_;
    bool read_ = false;
};

// What the disk says of the moves one record names: the items that reached the Trash, listed
// with what the Trash says of them, and the moves whose recorded paths do not match.
struct MoveOutcomes {
    std::vector<CleanedItem> moved;
    std::vector<CleanJournal::MismatchedMove> mismatched;
    std::int64_t unfoundCount = 0;  // mismatched moves whose item was found nowhere
    // Moves no line that could be read names, found in the Trash (see unlistedMovesInTrash).
    std::int64_t unlistedInTrashCount = 0;
};

// How many of the moves the record's damaged or lost lines may have named are in the Trash: an
// entry of the record's Trash folders that no line claimed, whose info file names an item the
// clean was asked to move and no line names, put there since the clean began. Each such item
// counts once, and no more of them than the lines that could not be read (or, after a cut, the
// lines that may have been lost: any number).
std::int64_t unlistedMovesInTrash(const Record& record, TrashSearch& search, const std::set<std::string>& claimed,
                                  const Platform::FileSystem& fileSystem)
{
    if (!record.isCut() || !record.beginning || record.plannedPaths.empty())
        return 0;
    auto unnamed = record.plannedPaths;
    for (const auto& move : record.moves)
        unnamed.erase(move.candidate.url.standardizedPath());
    // Info files give the time to the second, in local time.
    const double began = std::floor(record.beginning->startedAt.secondsSinceReferenceDate) - 1;
    const auto limit = record.endsMidLine ? std::numeric_limits<std::int64_t>::max() : record.unreadableMoveLineCount;
    std::int64_t found = 0;
    for (const auto& place : search.unclaimed(claimed)) {
        if (found == limit || unnamed.empty())
            break;
        const auto info = trashInfoOf(place, fileSystem);
        if (info && info->deletionDate && info->deletionDate->secondsSinceReferenceDate >= began &&
            unnamed.erase(info->originalPath) > 0)
            ++found;
    }
    return found;
}

// The cleaned item at `place`, found for `move`; a mismatch is noted when the record's paths are
// not those of the place, or its original path is not the one the Trash gives.
CleanedItem foundItem(const PlannedMove& move, const TrashPlace& place, const Platform::FileSystem& fileSystem,
                      MoveOutcomes& outcomes)
{
    const auto trashPath = place.filesPath();
    const auto info = trashInfoOf(place, fileSystem);
    const auto recordedOriginal = move.candidate.url.standardizedPath();
    auto candidate = move.candidate;
    if (info && info->originalPath != recordedOriginal)
        candidate = CleanupCandidate::make(Platform::FileURL::fileURLWithPath(info->originalPath, move.isDirectory),
                                           std::nullopt, candidate.category, candidate.sizeBytes,
                                           candidate.lastModified, candidate.resourceIdentity,
                                           candidate.isSelectedByDefault, candidate.safety,
                                           candidate.requiresManualReviewBySource, candidate.appCacheContext);
    const bool matches = trashPath == move.trashPath && place.infoPath() == move.infoPath &&
                         (!info || info->originalPath == recordedOriginal);
    if (!matches)
        outcomes.mismatched.push_back({move.trashPath, recordedOriginal, trashPath,
                                       info ? std::optional(info->originalPath) : std::nullopt,
                                       info ? info->deletionDate : std::nullopt});
    CleanedItem item{std::move(candidate), Platform::FileURL::fileURLWithPath(trashPath, move.isDirectory), {}, {}};
    item.restoreSourceRootURL = item.destinationURL->deletingLastPathComponent();
    item.restoreSourceIdentity = FileResourceIdentity::captureIfAvailable(*item.destinationURL, fileSystem);
    return item;
}

// Each move is looked for where its line says (the Trash path, then the files/ entry of its info
// file), then, where that fails and the item is not back at its original path, among every entry
// of the Trash folders the record names, by its identity. A move tried under several names has a
// line for each try, and is one move.
MoveOutcomes outcomesOf(const Record& record, const Platform::FileSystem& fileSystem)
{
    MoveOutcomes outcomes;
    std::set<std::string> claimed;  // files/ entries already listed
    using Key = std::tuple<std::string, std::uint64_t, std::uint64_t>;
    const auto keyOf = [](const PlannedMove& move) {
        return Key{move.candidate.url.standardizedPath(), move.device, move.inode};
    };
    std::set<Key> settled;
    for (const auto& move : record.moves) {
        std::optional<TrashPlace> place;
        if (holdsItem(move.trashPath, move, fileSystem))
            place = placeOfItem(move.trashPath);
        if (!place) {
            const auto ofInfo = placeOfInfo(move.infoPath);
            if (ofInfo && ofInfo->filesPath() != move.trashPath && holdsItem(ofInfo->filesPath(), move, fileSystem))
                place = ofInfo;
        }
        if (!place || claimed.contains(place->filesPath()))
            continue;
        claimed.insert(place->filesPath());
        settled.insert(keyOf(move));
        outcomes.moved.push_back(foundItem(move, *place, fileSystem, outcomes));
    }
    TrashSearch search(record.moves, fileSystem);
    for (const auto& move : record.moves) {
        if (!settled.insert(keyOf(move)).second)
            continue;
        if (holdsItem(move.candidate.url.standardizedPath(), move, fileSystem))
            continue;  // never moved
        if (const auto place = search.find(move, claimed)) {
            claimed.insert(place->filesPath());
            auto item = foundItem(move, *place, fileSystem, outcomes);
            outcomes.moved.push_back(std::move(item));
            continue;
        }
        // Found nowhere. A line whose Trash and info paths agree names an item that has left
        // the Trash since (emptied, or deleted there), as any clean's items may; one whose paths
        // disagree was changed, and its move may well lie in the Trash unseen.
        if (placeOfItem(move.trashPath) != placeOfInfo(move.infoPath)) {
            outcomes.mismatched.push_back({move.trashPath, move.candidate.url.standardizedPath(), {}, {}, {}});
            ++outcomes.unfoundCount;
        }
    }
    outcomes.unlistedInTrashCount = unlistedMovesInTrash(record, search, claimed, fileSystem);
    return outcomes;
}

// `unlistedCount` moves may have happened that no item can be listed for. The entry never counts
// more moved items than the clean was asked to move.
CleanupAuditEntry interruptedEntry(const CleanJournal::Beginning& beginning, std::vector<CleanedItem> moved,
                                   std::int64_t unlistedCount)
{
    CleanupAuditEntry entry;
    entry.id = beginning.entryID;
    entry.occurredAt = beginning.startedAt;
    entry.operation = CleanupAuditOperation::clean;
    entry.source = beginning.source;
    entry.mode = beginning.mode;
    const auto listed = static_cast<std::int64_t>(moved.size());
    entry.requestedItemCount = std::max(beginning.requestedItemCount, listed);
    entry.requestedBytes = beginning.requestedBytes;
    entry.succeededItemCount = std::min(listed + unlistedCount, entry.requestedItemCount);
    for (const auto& item : moved)
        entry.affectedBytes = addingBytes(entry.affectedBytes, item.candidate.sizeBytes);
    entry.wasInterrupted = true;
    if (moved.size() > CleanupAuditEntry::interruptedCleanedItemLimit)
        moved.resize(CleanupAuditEntry::interruptedCleanedItemLimit);
    entry.cleanedItems = std::move(moved);
    return entry;
}

// The entry a clean that ended kept in its record, with the moved items the record's lines name
// that are in the Trash, as many as its entry would have listed.
CleanupAuditEntry endedEntry(CleanupAuditEntry kept, std::vector<CleanedItem> moved)
{
    if (moved.size() > CleanupAuditEntry::cleanedItemLimit)
        moved.resize(CleanupAuditEntry::cleanedItemLimit);
    kept.cleanedItems = std::move(moved);
    kept.wasInterrupted = false;
    return kept;
}

// The same item at the same Trash place: its file and volume identifiers, not its dates or sizes,
// which a stored entry keeps only as precisely as its JSON form does.
bool isSameTrashMove(const CleanedItem& a, const CleanedItem& b)
{
    const auto& one = a.restoreSourceIdentity;
    const auto& other = b.restoreSourceIdentity;
    return a.destinationURL && b.destinationURL && one && other &&
           a.destinationURL->standardizedPath() == b.destinationURL->standardizedPath() &&
           one->fileResourceIdentifier && one->fileResourceIdentifier == other->fileResourceIdentifier &&
           one->volumeIdentifier == other->volumeIdentifier;
}

// Whether `entry` is the clean the record kept, written under the record's id or another: its id,
// or a clean of the same source and mode that ended after the record began and whose Trash moves
// are all among those the record's moves found in the Trash (the very items, by their identity).
bool isEntryOf(const CleanupAuditEntry& entry, const CleanJournal::Beginning& beginning,
               const std::vector<CleanedItem>& moved)
{
    if (entry.id == beginning.entryID)
        return true;
    if (entry.operation != CleanupAuditOperation::clean || entry.source != beginning.source ||
        entry.mode != beginning.mode || entry.occurredAt < beginning.startedAt)
        return false;
    bool anyMove = false;
    for (const auto& kept : entry.cleanedItems) {
        if (!kept.isTrashMoved())
            continue;
        anyMove = true;
        if (std::none_of(moved.begin(), moved.end(),
                         [&](const CleanedItem& found) { return isSameTrashMove(kept, found); }))
            return false;
    }
    return anyMove;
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
    Beginning beginning{UUID::make(), startedAt, mode, source, static_cast<std::int64_t>(candidates.size()), 0, {}};
    beginning.plannedPaths.reserve(candidates.size());
    for (const auto& candidate : candidates) {
        beginning.requestedBytes = addingBytes(beginning.requestedBytes, candidate.sizeBytes);
        beginning.plannedPaths.push_back(candidate.url.standardizedPath());
    }
    return beginning;
}

CleanJournal::NotBegun::NotBegun(std::string folder, Platform::SystemError error)
    : Platform::ReasonedError(
          Platform::FailureReason::inFolder(Platform::FailureReason::Code::recordNotBegun, folder, {}, error.code)),
      folder_(std::move(folder)),
      error_(error)
{
}

std::unique_ptr<CleanJournal> CleanJournal::begin(const CleanupAuditStore& store, const Platform::FileSystem& fileSystem,
                                                  const Beginning& beginning)
{
    const auto folderPath = store.fileURL().deletingLastPathComponent().path();
    auto folder = logFolder(store, fileSystem, true);
    if (!folder)
        throw NotBegun(folderPath, folder.error());
    const auto name = journalPrefix(store) + beginning.entryID.uuidString();
    auto file = fileSystem.createFileAt(*folder, name, AuditLogFile::fileMode);
    if (!file)
        throw NotBegun(folderPath, file.error());
    const json line = {
        {"kind", "begin"},
        {"id", beginning.entryID.uuidString()},
        {"startedAt", Platform::Json::date(beginning.startedAt)},
        {"mode", rawValue(beginning.mode)},
        {"source", rawValue(beginning.source)},
        {"requestedItemCount", beginning.requestedItemCount},
        {"requestedBytes", beginning.requestedBytes},
    };
    // The items' paths go in as URL texts: they may hold bytes that are not UTF-8, which JSON text
    // cannot carry.
    auto text = line.dump() + "\n";
    for (const auto& path : beginning.plannedPaths) {
        text += "{\"kind\":\"plan\",\"url\":";
        appendCompactJSONText(text, Platform::FileURL::fileURLWithPath(path).absoluteString());
        text += "}\n";
    }
    // Nothing moves before the beginning is on the disk, with the folder entry that names it, and
    // with room behind it for how the clean ended.
    auto written = Platform::keepDiskRoom(*file, 0, text.size() + endingRoom);
    if (written)
        written = fileSystem.writeAll(*file, text);
    if (written)
        written = fileSystem.synchronize(*file);
    if (written)
        written = fileSystem.synchronize(*folder);
    if (!written) {
        fileSystem.removeAt(*folder, name, false);
        throw NotBegun(folderPath, written.error());
    }
    std::unique_ptr<CleanJournal> journal(
        new CleanJournal(fileSystem, std::move(*folder), name, std::move(*file), beginning));
    journal->writtenBytes_ = text.size();
    journal->keptBytes_ = text.size() + endingRoom;
    return journal;
}

Platform::Status CleanJournal::keepRoomFor(std::uint64_t length)
{
    // Taken in steps, so that most lines cost no call.
    constexpr std::uint64_t step = 64 * 1024;
    const auto needed = writtenBytes_ + length + endingRoom;
    if (needed <= keptBytes_)
        return Platform::success();
    const auto reach = needed + step;
    if (auto kept = Platform::keepDiskRoom(file_, keptBytes_, reach - keptBytes_); !kept) {
        // Less than a step left on the disk: what the line itself needs, or nothing.
        if (kept = Platform::keepDiskRoom(file_, keptBytes_, needed - keptBytes_); !kept)
            return kept;
        keptBytes_ = needed;
        return Platform::success();
    }
    keptBytes_ = reach;
    return Platform::success();
}

void CleanJournal::writeLine(const std::string& line)
{
    // A write that failed may have left part of its line: the next line starts on a line of its
    // own, and the part stays one unreadable line.
    const std::string text = lastWriteFailed_ ? "\n" + line : line;
    auto written = keepRoomFor(text.size());
    if (written)
        written = fileSystem_.writeAll(file_, text);
    if (!written) {
        lastWriteFailed_ = true;
        throw FileOperationError(Platform::FailureReason::ofSystem(Platform::FailureReason::Code::moveNotRecorded,
                                                                   written.error().code));
    }
    lastWriteFailed_ = false;
    writtenBytes_ += text.size();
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
    // One JSON object with its keys in sorted order, written straight as text into one buffer:
    // the library's own way (a value built and then written) cost more per item than the move
    // itself. Paths go in as URL texts: they may hold bytes that are not UTF-8, which JSON text
    // cannot carry.
    std::string line;
    line.reserve(1024);
    const auto number = [&line](std::uint64_t value) {
        char digits[24];
        line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    };
    const auto url = [&line](const std::string& path) {
        appendCompactJSONText(line, Platform::FileURL::fileURLWithPath(path).absoluteString());
    };
    line += "{\"candidate\":";
    appendCompactJSONText(line, candidate);
    line += ",\"device\":";
    number(validated.device);
    line += ",\"infoURL\":";
    url(planned.infoPath);
    line += ",\"inode\":";
    number(validated.inode);
    line += validated.isDirectory() ? ",\"isDirectory\":true" : ",\"isDirectory\":false";
    line += ",\"kind\":\"move\",\"trashURL\":";
    url(planned.path);
    line += "}\n";
    writeLine(line);
}

bool CleanJournal::keepEnding(const CleanupAuditEntry& entry)
{
    if (finished_)
        return false;
    // The moved items are the record's own lines, checked against the Trash when it is read.
    auto ending = entry;
    ending.cleanedItems.clear();
    std::string line = lastWriteFailed_ ? "\n" : "";
    line += "{\"entry\":" + Platform::Json::dump(json(ending)) + ",\"kind\":\"end\"}\n";
    // Into the room kept since the beginning: the line fits unless the entry's texts are long.
    if (!fileSystem_.writeAll(file_, line) || !fileSystem_.synchronize(file_)) {
        lastWriteFailed_ = true;
        return false;
    }
    writtenBytes_ += line.size();
    return true;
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
    struct Found {
        std::string name;
        Platform::Result<Platform::FileStatus> status;
    };
    std::vector<Found> found;
    for (const auto& entry : fileSystem.entries(*folder))
        if (isRecordName(entry.name, prefix) && !isLive(folder->childPath(entry.name)))
            found.push_back({entry.name, fileSystem.statusAt(*folder, entry.name)});
    if (found.empty())
        return recovery;
    // The longest record first: of two copies of one record (one copied back by a backup or a
    // sync tool), the one that names the most moves makes the entry and the other matches it.
    const auto size = [](const Found& record) { return record.status ? record.status->size : 0; };
    std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
        return std::make_tuple(size(b), a.name) < std::make_tuple(size(a), b.name);
    });

    // The entries stored so far, those this recovery appends included.
    auto stored = store.loadEntries(CleanupAuditStore::defaultLimit);
    for (const auto& [name, status] : found) {
        const auto path = folder->childPath(name);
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
        auto outcomes = outcomesOf(record, fileSystem);
        // Done with the record: removed, or kept under a new name when some of it could not be
        // read or does not match the disk.
        // A plain name for it: a lambda may not capture a structured binding on every compiler we build with.
        const auto& recordName = name;
        const auto dispose = [&] {
            if (record.damagedLineCount == 0 && outcomes.mismatched.empty()) {
                fileSystem.removeAt(*folder, recordName, false);
            } else if (auto kept = AuditLogFile(path, fileSystem).setAside(AuditLogDamage::undecodable,
                                                                          Platform::Date::now())) {
                recovery.setAsidePaths.push_back(std::move(*kept));
            } else {
                recovery.untouchedPaths.push_back(path);
            }
        };
        for (const auto& move : record.moves)
            removeInfoOfUnmovedItem(move, fileSystem);
        const bool finished = record.beginning && std::any_of(stored.begin(), stored.end(), [&](const auto& entry) {
                                  return isEntryOf(entry, *record.beginning, outcomes.moved);
                              });
        const auto unlisted = outcomes.unlistedInTrashCount + outcomes.unfoundCount;
        // Nothing moved, or the clean's own entry made it to the log: the record has nothing to add.
        if (finished || (!record.ending && outcomes.moved.empty() && unlisted == 0)) {
            dispose();
            continue;
        }
        const auto beginning = record.beginning ? *record.beginning
                                                : Beginning{UUID::make(), Platform::Date::now(), CleaningMode::moveToTrash,
                                                            CleanupAuditSource::cleanupDashboard, 0, 0, {}};
        const auto listed = static_cast<std::int64_t>(outcomes.moved.size());
        auto entry = record.ending ? endedEntry(*record.ending, std::move(outcomes.moved))
                                   : interruptedEntry(beginning, std::move(outcomes.moved), unlisted);
        if (!record.ending) {
            recovery.unreadableLineCount += record.unreadableMoveLineCount;
            // A record that names its items says how many of the unlisted moves the Trash holds;
            // one of an earlier version can only say how many more the clean was asked for.
            if (record.isCut())
                recovery.possiblyUnlistedMoveCount += record.plannedPaths.empty()
                                                          ? entry.requestedItemCount - listed
                                                          : outcomes.unlistedInTrashCount;
        }
        recovery.mismatchedMoves.insert(recovery.mismatchedMoves.end(), outcomes.mismatched.begin(),
                                        outcomes.mismatched.end());
        // The record stays until its entry is on the disk.
        if (store.append(entry, CleanupAuditStore::defaultLimit).isPersisted)
            dispose();
        stored.push_back(entry);
        recovery.entries.push_back(std::move(entry));
    }
    return recovery;
}

}  // namespace CleanerCore
