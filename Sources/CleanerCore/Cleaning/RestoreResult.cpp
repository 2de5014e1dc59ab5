/*
 * Totals the bytes a restore put back and converts restore results to and from JSON. The result's
 * coding builds on that of its two item records, which in turn rely on the coding of the cleaned
 * item they hold, so the key names here must stay the same in each writing and reading pair.
 */
#include "CleanerCore/Cleaning/RestoreResult.h"

#include "CleanerCore/Cleaning/ResultCoding.h"

namespace CleanerCore {

namespace Json = Platform::Json;
using ResultCoding::requiredArray;

std::int64_t RestoreResult::restoredBytes() const
{
    std::int64_t total = 0;
    // Uses the size stored with each candidate and measures nothing again; failed items add
    // nothing.
    for (const auto& item : restoredItems)
        total = addingBytes(total, item.cleanedItem.candidate.sizeBytes);
    return total;
}

void to_json(nlohmann::json& json, const RestoredCleanedItem& item)
{
    json = {{"cleanedItem", item.cleanedItem}, {"restoredURL", Json::url(item.restoredURL)}};
}

void from_json(const nlohmann::json& json, RestoredCleanedItem& item)
{
    Json::requireObject(json, "a restored item");
    // The new record is complete before it is assigned, so a field that throws leaves the caller's
    // item as it was.
    item = RestoredCleanedItem{
        .cleanedItem = Json::requiredRecord<CleanedItem>(json, "cleanedItem"),
        .restoredURL = Json::required<Platform::FileURL>(json, "restoredURL", Json::asURL),
    };
}

void to_json(nlohmann::json& json, const FailedRestoreItem& item)
{
    json = {{"cleanedItem", item.cleanedItem}, {"reason", item.reason}};
}

void from_json(const nlohmann::json& json, FailedRestoreItem& item)
{
    Json::requireObject(json, "a failed restore item");
    item = FailedRestoreItem{
        .cleanedItem = Json::requiredRecord<CleanedItem>(json, "cleanedItem"),
        .reason = Json::required<std::string>(json, "reason", Json::asString),
    };
}

void to_json(nlohmann::json& json, const RestoreResult& result)
{
    json = {
        {"restoredItems", result.restoredItems},
        {"failedItems", result.failedItems},
        {"wasCancelled", result.wasCancelled},
    };
}

void from_json(const nlohmann::json& json, RestoreResult& result)
{
    Json::requireObject(json, "a restore result");
    // Empty arrays are accepted, but one entry that fails to decode fails the whole result.
    result = RestoreResult{
        .restoredItems = requiredArray<RestoredCleanedItem>(json, "restoredItems"),
        .failedItems = requiredArray<FailedRestoreItem>(json, "failedItems"),
        .wasCancelled = Json::required<bool>(json, "wasCancelled", Json::asBool),
    };
}

}  // namespace CleanerCore
