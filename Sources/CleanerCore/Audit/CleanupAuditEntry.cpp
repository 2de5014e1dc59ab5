/*
 * Turns the outcome of a clean or a restore into one history record, strips that record for
 * storage, and converts it to and from JSON. The two factories count and sum the whole result,
 * take short samples from it and hand everything to make. CleanupAuditStore then reduces each
 * entry through storageSafeForPersistence before encoding it. That order matters, because to_json
 * writes whatever the entry holds and redacts nothing itself. Reading back is strict for the
 * required members and lenient for the cleaned items and the interrupted flag.
 */
#include "CleanerCore/Audit/CleanupAuditEntry.h"

#include "CleanerCore/Audit/AuditLogCoding.h"
#include "CleanerCore/Export/ReportExportRedactionContext.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <cmath>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;

constexpr std::string_view failureReasonLabel = "audit-failure-reason";

template <typename T>
std::vector<T> firstItems(const std::vector<T>& items, std::size_t count)
{
    // The clamp keeps the end iterator inside the vector: 3 items with a count of 20 give a copy
    // of all 3, and an empty vector gives an empty one.
    return std::vector<T>(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(std::min(count, items.size())));
}

template <typename Items, typename Transform>
auto firstMapped(const Items& items, std::size_t count, Transform transform)
{
    // The call to front() stands inside decltype and is never evaluated, so an empty list is fine.
    // The transform must return a value, since a vector cannot hold references.
    std::vector<decltype(transform(items.front()))> result;
    for (std::size_t index = 0; index < std::min(count, items.size()); ++index)
        result.push_back(transform(items[index]));
    return result;
}

template <typename Items, typename Size>
std::int64_t totalBytes(const Items& items, Size sizeOf)
{
    // An empty list totals 0. Keep each step going through addingBytes: a plain + on signed
    // integers has undefined behaviour when it overflows.
    std::int64_t total = 0;
    for (const auto& item : items)
        total = addingBytes(total, sizeOf(item));
    return total;
}

std::int64_t count(std::size_t size)
{
    return static_cast<std::int64_t>(size);
}

// Only the cleaned items of a Trash clean may be kept: they say where each item lies in the
// Trash, which the restore centre and the history export read.
std::vector<CleanedItem> storageSafeCleanedItems(const CleanupAuditEntry& entry)
{
    // An absent mode compares unequal to deletePermanently, so a clean recorded without a mode
    // still keeps its items, while a restore never does.
    if (entry.operation != CleanupAuditOperation::clean || entry.mode == CleaningMode::deletePermanently)
        return {};
    std::vector<CleanedItem> items;
    // An item without a destination cannot be located in the Trash, so it is dropped; the others
    // keep their order.
    std::copy_if(entry.cleanedItems.begin(), entry.cleanedItems.end(), std::back_inserter(items),
                 [](const CleanedItem& item) { return item.destinationURL.has_value(); });
    return items;
}

std::vector<std::string> stringArray(const nlohmann::json& object, std::string_view key)
{
    const auto& value = Json::require(object, key);
    // An empty array is valid, but a value of another type fails the whole entry, unlike damaged
    // cleaned items.
    if (!value.is_array())
        throw Json::DecodingError("Expected an array of strings for \"" + std::string(key) + "\"");
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const auto& element : value)
        texts.push_back(Json::asString(element, key));
    return texts;
}

// Damaged cleaned items never fail the entry: one damaged element anywhere in the list, also
// past the first cleanedItemLimit, empties it.
std::vector<CleanedItem> lenientCleanedItems(const nlohmann::json& object, bool wasInterrupted)
{
    // Looked up with find instead of Json::require, so that a missing member yields an empty list
    // and no error.
    const auto member = object.find("cleanedItems");
    if (member == object.end() || !member->is_array())
        return {};
    const auto items = AuditLogCoding::decoded<std::vector<CleanedItem>>(*member);
    // The cut depends on the flag: 50 stored items all survive in an interrupted entry, but only
    // the first 20 in an ordinary one.
    return items ? firstItems(*items, CleanupAuditEntry::cleanedItemLimitFor(wasInterrupted))
                 : std::vector<CleanedItem>{};
}

// Optional and lenient like the cleaned items: only a literal true marks an interrupted clean.
bool interruptedFlag(const nlohmann::json& object)
{
    const auto member = object.find("wasInterrupted");
    // The type is checked before get, which would throw on a non-boolean. The number 1 or the text
    // "true" therefore reads as false.
    return member != object.end() && member->is_boolean() && member->get<bool>();
}

UUID requiredUUID(const nlohmann::json& object, std::string_view key)
{
    const auto text = Json::required<std::string>(object, key, Json::asString);
    const auto uuid = UUID::fromString(text);
    // Text that is a valid string but no UUID is refused here, so an entry never gets a made-up
    // id.
    if (!uuid)
        throw Json::DecodingError("Expected a UUID for \"" + std::string(key) + "\"");
    return *uuid;
}

// A time too large for a double is not a time: it could never be written back.
Platform::Date requiredFiniteDate(const nlohmann::json& object, std::string_view key)
{
    const auto date = Json::required<Platform::Date>(object, key, Json::asDate);
    if (!std::isfinite(date.secondsSinceReferenceDate))
        throw Json::DecodingError("Expected a finite number for \"" + std::string(key) + "\"");
    return date;
}

}  // namespace

CleanupAuditEntry CleanupAuditEntry::make(UUID id, Platform::Date occurredAt,
                                          CleanupAuditOperation operation, CleanupAuditSource source,
                                          std::optional<CleaningMode> mode, std::int64_t requestedItemCount,
                                          std::int64_t requestedBytes, std::int64_t succeededItemCount,
                                          std::int64_t failedItemCount, std::int64_t affectedBytes, bool wasCancelled,
                                          std::vector<std::string> samplePaths,
                                          std::vector<std::string> failureReasons,
                                          std::vector<CleanedItem> cleanedItems)
{
    // The smaller limit always applies, since make has no parameter for wasInterrupted and leaves
    // it false.
    if (cleanedItems.size() > cleanedItemLimit)
        cleanedItems.resize(cleanedItemLimit);
    // Values are matched to fields by position, so this list must follow the declaration order in
    // the header. Swapping two of the neighbouring std::int64_t values would still compile.
    return CleanupAuditEntry{id,
                             occurredAt,
                             operation,
                             source,
                             mode,
                             requestedItemCount,
                             requestedBytes,
                             succeededItemCount,
                             failedItemCount,
                             affectedBytes,
                             wasCancelled,
                             std::move(samplePaths),
                             std::move(failureReasons),
                             std::move(cleanedItems)};
}

CleanupAuditEntry CleanupAuditEntry::clean(const CleanResult& result, CleaningMode mode,
                                           const std::vector<CleanupCandidate>& requestedCandidates,
                                           CleanupAuditSource source, Platform::Date occurredAt)
{
    const auto candidateSize = [](const CleanupCandidate& candidate) { return candidate.sizeBytes; };
    const auto cleanedSize = [](const CleanedItem& item) { return item.candidate.sizeBytes; };
    // Counts and totals cover the full result, while the samples are cut: 30 cleaned items give a
    // succeeded count of 30, 5 sample paths and 20 kept items. Requested bytes come from the
    // candidates, affected bytes only from what was cleaned.
    return make(UUID::make(), occurredAt, CleanupAuditOperation::clean, source, mode,
                count(requestedCandidates.size()), totalBytes(requestedCandidates, candidateSize),
                count(result.cleanedItems.size()), count(result.failedItems.size()),
                totalBytes(result.cleanedItems, cleanedSize), result.wasCancelled,
                firstMapped(result.cleanedItems, sampleLimit,
                            [](const CleanedItem& item) { return item.candidate.url.path(); }),
                firstMapped(result.failedItems, sampleLimit,
                            [](const FailedCleanItem& item) { return item.reason.storedText(); }),
                firstItems(result.cleanedItems, cleanedItemLimit));
}

CleanupAuditEntry CleanupAuditEntry::restore(const RestoreResult& result, const std::vector<CleanedItem>& requestedItems,
                                             CleanupAuditSource source, Platform::Date occurredAt)
{
    const auto cleanedSize = [](const CleanedItem& item) { return item.candidate.sizeBytes; };
    const auto restoredSize = [](const RestoredCleanedItem& item) { return item.cleanedItem.candidate.sizeBytes; };
    // A restore passes no mode and no cleaned items. Its affected bytes are the sizes recorded in
    // the restored items, not sizes measured on disk.
    return make(UUID::make(), occurredAt, CleanupAuditOperation::restore, source, std::nullopt,
                count(requestedItems.size()), totalBytes(requestedItems, cleanedSize),
                count(result.restoredItems.size()), count(result.failedItems.size()),
                totalBytes(result.restoredItems, restoredSize), result.wasCancelled,
                firstMapped(result.restoredItems, sampleLimit,
                            [](const RestoredCleanedItem& item) { return item.restoredURL.path(); }),
                firstMapped(result.failedItems, sampleLimit, [](const FailedRestoreItem& item) { return item.reason; }),
                {});
}

CleanupAuditEntry CleanupAuditEntry::storageSafeForAuditPersistence() const
{
    // A fresh context per call means numbering is not shared between entries; the store uses the
    // overload below for that.
    ReportExportRedactionContext redaction;
    return storageSafeForPersistence(redaction);
}

CleanupAuditEntry CleanupAuditEntry::storageSafeForPersistence(ReportExportRedactionContext& redaction) const
{
    // Works on a copy, so the id, time, counts and totals pass through unchanged and the original
    // keeps its paths.
    auto reduced = *this;
    reduced.samplePaths.clear();
    // Every reason takes its number in the context, also those that are not kept.
    std::vector<std::string> reasons;
    for (const auto& reason : failureReasons)
        reasons.push_back(redaction.freeText(reason, failureReasonLabel));
    reduced.failureReasons = firstItems(reasons, sampleLimit);
    // Filtering comes before the cut, so dropped items take up no places. If 10 of 25 items in an
    // ordinary entry lack a destination, the other 15 are all kept.
    reduced.cleanedItems = firstItems(storageSafeCleanedItems(*this), cleanedItemLimitFor(wasInterrupted));
    return reduced;
}

void to_json(nlohmann::json& json, const CleanupAuditEntry& entry)
{
    json = {
        {"id", entry.id.uuidString()},
        {"occurredAt", Json::date(entry.occurredAt)},
        {"operation", rawValue(entry.operation)},
        {"source", rawValue(entry.source)},
        {"requestedItemCount", entry.requestedItemCount},
        {"requestedBytes", entry.requestedBytes},
        {"succeededItemCount", entry.succeededItemCount},
        {"failedItemCount", entry.failedItemCount},
        {"affectedBytes", entry.affectedBytes},
        {"wasCancelled", entry.wasCancelled},
        {"samplePaths", entry.samplePaths},
        {"failureReasons", entry.failureReasons},
        {"cleanedItems", entry.cleanedItems},
    };
    // An absent mode is left out instead of being written as null.
    if (entry.mode)
        json["mode"] = rawValue(*entry.mode);
    // Leaving out a false flag loses nothing, because interruptedFlag reads a missing member as
    // false.
    if (entry.wasInterrupted)
        json["wasInterrupted"] = true;
}

void from_json(const nlohmann::json& json, CleanupAuditEntry& entry)
{
    Json::requireObject(json, "an audit entry");
    // The new value is complete before it is assigned, so a throw from any member leaves the
    // caller's entry untouched. The designated initializers must keep the field order of the
    // struct. Both string arrays are required, even though stored entries have no sample paths.
    entry = CleanupAuditEntry{
        .id = requiredUUID(json, "id"),
        .occurredAt = requiredFiniteDate(json, "occurredAt"),
        .operation = Json::requiredEnum(json, "operation", cleanupAuditOperationFromRawValue),
        .source = Json::requiredEnum(json, "source", cleanupAuditSourceFromRawValue),
        .mode = Json::optionalEnum(json, "mode", cleaningModeFromRawValue),
        .requestedItemCount = Json::required<std::int64_t>(json, "requestedItemCount", Json::asInt64),
        .requestedBytes = Json::required<std::int64_t>(json, "requestedBytes", Json::asInt64),
        .succeededItemCount = Json::required<std::int64_t>(json, "succeededItemCount", Json::asInt64),
        .failedItemCount = Json::required<std::int64_t>(json, "failedItemCount", Json::asInt64),
        .affectedBytes = Json::required<std::int64_t>(json, "affectedBytes", Json::asInt64),
        .wasCancelled = Json::required<bool>(json, "wasCancelled", Json::asBool),
        .samplePaths = stringArray(json, "samplePaths"),
        .failureReasons = stringArray(json, "failureReasons"),
        .cleanedItems = lenientCleanedItems(json, interruptedFlag(json)),
        .wasInterrupted = interruptedFlag(json),
    };
}

}  // namespace CleanerCore
