/*
 * Converts clean results and their items to and from JSON, and derives the reclaimed total and the
 * Trash record of a failed item. Both item kinds use the same helpers for their Trash location, so
 * those fields are stored alike. The readers finish decoding before they assign, so a throw leaves
 * the caller's object as it was.
 */
#include "CleanerCore/Cleaning/CleanResult.h"

#include "CleanerCore/Cleaning/ResultCoding.h"

namespace CleanerCore {

namespace Json = Platform::Json;
using namespace ResultCoding;

// A failed item that still has a destination is presented as a cleaned item, with its restore
// details carried along.
std::optional<CleanedItem> FailedCleanItem::trashedItem() const
{
    if (!destinationURL)
        return std::nullopt;
    return CleanedItem{candidate, destinationURL, restoreSourceRootURL, restoreSourceIdentity};
}

// Counts the cleaned items whether or not they still lie in the Trash; failed items add nothing,
// even with a destination.
std::int64_t CleanResult::reclaimedBytes() const
{
    std::int64_t total = 0;
    for (const auto& item : cleanedItems)
        total = addingBytes(total, item.candidate.sizeBytes);
    return total;
}

void to_json(nlohmann::json& json, const CleanedItem& item)
{
    // This assignment replaces the whole value, so the Trash location has to be written after it.
    json = {{"candidate", item.candidate}};
    writeTrashLocation(json, item);
}

void from_json(const nlohmann::json& json, CleanedItem& item)
{
    Json::requireObject(json, "a cleaned item");
    CleanedItem decoded;
    decoded.candidate = Json::requiredRecord<CleanupCandidate>(json, "candidate");
    readTrashLocation(json, decoded);
    item = std::move(decoded);
}

void to_json(nlohmann::json& json, const FailedCleanItem& item)
{
    // The reason is stored as text, which from_json turns back through fromStoredText.
    json = {{"candidate", item.candidate}, {"reason", item.reason.storedText()}};
    writeTrashLocation(json, item);
}

void from_json(const nlohmann::json& json, FailedCleanItem& item)
{
    Json::requireObject(json, "a failed clean item");
    FailedCleanItem decoded;
    decoded.candidate = Json::requiredRecord<CleanupCandidate>(json, "candidate");
    decoded.reason =
        Platform::FailureReason::fromStoredText(Json::required<std::string>(json, "reason", Json::asString));
    readTrashLocation(json, decoded);
    item = std::move(decoded);
}

void to_json(nlohmann::json& json, const CleanResult& result)
{
    json = {
        {"cleanedItems", result.cleanedItems},
        {"failedItems", result.failedItems},
        {"wasCancelled", result.wasCancelled},
    };
}

void from_json(const nlohmann::json& json, CleanResult& result)
{
    Json::requireObject(json, "a clean result");
    result = CleanResult{
        .cleanedItems = requiredArray<CleanedItem>(json, "cleanedItems"),
        .failedItems = requiredArray<FailedCleanItem>(json, "failedItems"),
        .wasCancelled = Json::required<bool>(json, "wasCancelled", Json::asBool),
    };
}

}  // namespace CleanerCore
