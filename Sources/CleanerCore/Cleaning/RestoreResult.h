#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"

namespace CleanerCore {

// One Trash-moved item that a restore put back.
struct RestoredCleanedItem {
    CleanedItem cleanedItem;
    Platform::FileURL restoredURL;  // the place it was cleaned from

    auto fields() const { return std::tie(cleanedItem, restoredURL); }
    friend bool operator==(const RestoredCleanedItem& a, const RestoredCleanedItem& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

// One item that a restore failed to put back.
struct FailedRestoreItem {
    CleanedItem cleanedItem;
    std::string reason;

    auto fields() const { return std::tie(cleanedItem, reason); }
    friend bool operator==(const FailedRestoreItem& a, const FailedRestoreItem& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

// The outcome of one restore; both lists in the order the items were handled.
struct RestoreResult {
    std::vector<RestoredCleanedItem> restoredItems;
    std::vector<FailedRestoreItem> failedItems;
    bool wasCancelled = false;

    std::int64_t restoredBytes() const;

    auto fields() const { return std::tie(restoredItems, failedItems, wasCancelled); }
    friend bool operator==(const RestoreResult& a, const RestoreResult& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const RestoredCleanedItem& item);
void from_json(const nlohmann::json& json, RestoredCleanedItem& item);
void to_json(nlohmann::json& json, const FailedRestoreItem& item);
void from_json(const nlohmann::json& json, FailedRestoreItem& item);
void to_json(nlohmann::json& json, const RestoreResult& result);
void from_json(const nlohmann::json& json, RestoreResult& result);

}  // namespace CleanerCore
