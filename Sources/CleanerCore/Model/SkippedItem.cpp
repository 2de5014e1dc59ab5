/*
 * Builds skipped items and converts them to and from JSON objects; a scan report's list of them is
 * converted through these functions.
 */
#include "CleanerCore/Model/SkippedItem.h"

#include "Platform/Foundation/Json.h"

namespace CleanerCore {

namespace Json = Platform::Json;

SkippedItem SkippedItem::make(const Platform::FileURL& url, std::string reason)
{
    return SkippedItem{url.standardized(), std::move(reason)};
}

void to_json(nlohmann::json& json, const SkippedItem& item)
{
    json = {{"url", Json::url(item.url)}, {"reason", item.reason}};
}

void from_json(const nlohmann::json& json, SkippedItem& item)
{
    Json::requireObject(json, "a skipped item");
    // The record is complete before it is assigned, so an exception while reading a field leaves
    // the item unchanged.
    item = SkippedItem{
        .url = Json::required<Platform::FileURL>(json, "url", Json::asURL),
        .reason = Json::required<std::string>(json, "reason", Json::asString),
    };
}

}  // namespace CleanerCore
