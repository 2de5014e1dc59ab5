#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/Date.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace CleanerCore {

// The result of one cleanup scan.
struct ScanReport {
    Platform::Date scannedAt;
    std::vector<CleanupCandidate> candidates;  // in report order
    std::vector<SkippedItem> skippedItems;     // in the caller's order
    // No folder could be scanned: every root the gate refused lies in a protected system folder
    // (the home folder itself may lie there), so an empty list says nothing about the home folder.
    bool rootsInProtectedSystemFolders = false;

    // Orders the candidates stably: safe before caution before manual review, then largest first.
    // Nothing is removed or merged.
    static ScanReport make(Platform::Date scannedAt, std::vector<CleanupCandidate> candidates,
                           std::vector<SkippedItem> skippedItems);
    // A new report dated now, with no items.
    static ScanReport empty();
    // The same scan with other candidates and skipped items (a filtered or cleaned list): what the
    // scan found out about its roots stays with it.
    ScanReport remaking(std::vector<CleanupCandidate> candidates, std::vector<SkippedItem> skippedItems) const;

    // Sum of every candidate's size, selected or not.
    std::int64_t reclaimableBytes() const;

    auto fields() const { return std::tie(scannedAt, candidates, skippedItems, rootsInProtectedSystemFolders); }
    friend bool operator==(const ScanReport& a, const ScanReport& b) { return fieldsEqual(a.fields(), b.fields()); }
};

void to_json(nlohmann::json& json, const ScanReport& report);
// Keeps the stored candidate order.
void from_json(const nlohmann::json& json, ScanReport& report);

}  // namespace CleanerCore
