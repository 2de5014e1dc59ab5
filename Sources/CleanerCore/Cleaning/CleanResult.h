#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/Foundation/FailureReason.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

// One candidate that a clean removed from where the scan found it.
struct CleanedItem {
    CleanupCandidate candidate;
    // Where the item lies in the Trash; absent after a permanent deletion.
    std::optional<Platform::FileURL> destinationURL;
    // The Trash folder holding the item: destinationURL without its last component.
    std::optional<Platform::FileURL> restoreSourceRootURL;
    // The identity read at destinationURL right after the move.
    std::optional<FileResourceIdentity> restoreSourceIdentity;

    bool isTrashMoved() const { return destinationURL.has_value(); }
    bool hasRecordedRestoreIdentity() const { return destinationURL && restoreSourceIdentity; }

    auto fields() const { return std::tie(candidate, destinationURL, restoreSourceRootURL, restoreSourceIdentity); }
    friend bool operator==(const CleanedItem& a, const CleanedItem& b) { return fieldsEqual(a.fields(), b.fields()); }
};

// One candidate that a clean failed to remove. When the item did reach the Trash but the check of
// its former path failed afterwards, the Trash location is kept, so that it can still be restored.
struct FailedCleanItem {
    CleanupCandidate candidate;
    // Stored as its English sentence (see FailureReason::storedText).
    Platform::FailureReason reason;
    std::optional<Platform::FileURL> destinationURL;
    std::optional<Platform::FileURL> restoreSourceRootURL;
    std::optional<FileResourceIdentity> restoreSourceIdentity;

    // The item as a restore takes it, when it lies in the Trash.
    std::optional<CleanedItem> trashedItem() const;

    auto fields() const
    {
        return std::tie(candidate, reason, destinationURL, restoreSourceRootURL, restoreSourceIdentity);
    }
    friend bool operator==(const FailedCleanItem& a, const FailedCleanItem& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

// The outcome of one clean; both lists in the order the candidates were handled.
struct CleanResult {
    std::vector<CleanedItem> cleanedItems;
    std::vector<FailedCleanItem> failedItems;
    bool wasCancelled = false;

    // The scanned sizes of every cleaned item, Trash moves and deletions alike.
    std::int64_t reclaimedBytes() const;

    auto fields() const { return std::tie(cleanedItems, failedItems, wasCancelled); }
    friend bool operator==(const CleanResult& a, const CleanResult& b) { return fieldsEqual(a.fields(), b.fields()); }
};

void to_json(nlohmann::json& json, const CleanedItem& item);
void from_json(const nlohmann::json& json, CleanedItem& item);
void to_json(nlohmann::json& json, const FailedCleanItem& item);
void from_json(const nlohmann::json& json, FailedCleanItem& item);
void to_json(nlohmann::json& json, const CleanResult& result);
void from_json(const nlohmann::json& json, CleanResult& result);

}  // namespace CleanerCore
