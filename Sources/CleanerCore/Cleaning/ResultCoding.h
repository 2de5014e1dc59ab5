#pragma once

#include "Platform/Foundation/Json.h"

#include <string_view>
#include <vector>

// Coding steps shared by the clean and restore result records.
namespace CleanerCore::ResultCoding {

// A required array of records; anything but an array fails the record.
template <typename T>
std::vector<T> requiredArray(const nlohmann::json& object, std::string_view key)
{
    const auto& value = Platform::Json::require(object, key);
    if (!value.is_array())
        throw Platform::Json::DecodingError("Expected an array for \"" + std::string(key) + "\"");
    return value.get<std::vector<T>>();
}

// Writes the Trash location fields a record holds, each only when present.
template <typename Record>
void writeTrashLocation(nlohmann::json& json, const Record& record)
{
    namespace Json = Platform::Json;
    Json::setOptional(json, "destinationURL", record.destinationURL, Json::url);
    Json::setOptional(json, "restoreSourceRootURL", record.restoreSourceRootURL, Json::url);
    if (record.restoreSourceIdentity)
        json["restoreSourceIdentity"] = *record.restoreSourceIdentity;
}

template <typename Record>
void readTrashLocation(const nlohmann::json& json, Record& record)
{
    namespace Json = Platform::Json;
    record.destinationURL = Json::optional<Platform::FileURL>(json, "destinationURL", Json::asURL);
    record.restoreSourceRootURL = Json::optional<Platform::FileURL>(json, "restoreSourceRootURL", Json::asURL);
    record.restoreSourceIdentity =
        Json::optionalRecord<std::remove_cvref_t<decltype(*record.restoreSourceIdentity)>>(json, "restoreSourceIdentity");
}

}  // namespace CleanerCore::ResultCoding
