#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <string>

namespace CleanerCore {

// A location or item that a scan or a check left out, with an English reason.
struct SkippedItem {
    Platform::FileURL url;
    std::string reason;

    // The URL is standardized; the reason is kept as given.
    static SkippedItem make(const Platform::FileURL& url, std::string reason);

    auto fields() const { return std::tie(url, reason); }
    friend bool operator==(const SkippedItem& a, const SkippedItem& b) { return fieldsEqual(a.fields(), b.fields()); }
};

void to_json(nlohmann::json& json, const SkippedItem& item);
void from_json(const nlohmann::json& json, SkippedItem& item);

}  // namespace CleanerCore
