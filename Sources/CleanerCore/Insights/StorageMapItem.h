#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace CleanerCore {

// One entry of the storage map: the size of one scanned top folder.
struct StorageMapItem {
    std::string id;  // the standardized path of `url`
    Platform::FileURL url;
    std::string displayName;
    std::int64_t sizeBytes = 0;
    std::int64_t itemCount = 0;
    bool isTruncated = false;  // size and count are lower bounds

    // Standardizes the URL, derives the id and clamps a negative size or count to 0.
    static StorageMapItem make(const Platform::FileURL& url, std::string displayName, std::int64_t sizeBytes,
                               std::int64_t itemCount, bool isTruncated);

    auto fields() const { return std::tie(id, url, displayName, sizeBytes, itemCount, isTruncated); }
    friend bool operator==(const StorageMapItem& a, const StorageMapItem& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const StorageMapItem& item);
// Takes every value as stored.
void from_json(const nlohmann::json& json, StorageMapItem& item);

}  // namespace CleanerCore
