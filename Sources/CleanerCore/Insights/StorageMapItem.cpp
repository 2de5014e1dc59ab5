/*
 * Builds storage map entries and converts them to and from JSON. make normalizes what a scan
 * supplies, while from_json assigns the stored values directly, without going through make. Both
 * JSON directions share the same six keys, all of them required when reading.
 */
#include "CleanerCore/Insights/StorageMapItem.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {

namespace Json = Platform::Json;

StorageMapItem StorageMapItem::make(const Platform::FileURL& url, std::string displayName, std::int64_t sizeBytes,
                                    std::int64_t itemCount, bool isTruncated)
{
    auto standardized = url.standardized();
    // The path is taken before the URL is moved into the item, so id and url describe the same
    // standardized location.
    auto id = standardized.path();
    return StorageMapItem{
        .id = std::move(id),
        .url = std::move(standardized),
        .displayName = std::move(displayName),
        .sizeBytes = std::max<std::int64_t>(sizeBytes, 0),
        .itemCount = std::max<std::int64_t>(itemCount, 0),
        .isTruncated = isTruncated,
    };
}

void to_json(nlohmann::json& json, const StorageMapItem& item)
{
    json = {
        {"id", item.id},
        {"url", Json::url(item.url)},
        {"displayName", item.displayName},
        {"sizeBytes", item.sizeBytes},
        {"itemCount", item.itemCount},
        {"isTruncated", item.isTruncated},
    };
}

void from_json(const nlohmann::json& json, StorageMapItem& item)
{
    Json::requireObject(json, "a storage map item");
    // The new item is complete before it is assigned, so if a read throws, the caller's item keeps
    // its old value.
    item = StorageMapItem{
        .id = Json::required<std::string>(json, "id", Json::asString),
        .url = Json::required<Platform::FileURL>(json, "url", Json::asURL),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .sizeBytes = Json::required<std::int64_t>(json, "sizeBytes", Json::asInt64),
        .itemCount = Json::required<std::int64_t>(json, "itemCount", Json::asInt64),
        .isTruncated = Json::required<bool>(json, "isTruncated", Json::asBool),
    };
}

}  // namespace CleanerCore
