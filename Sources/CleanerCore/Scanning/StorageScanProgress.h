#pragma once

#include "CleanerCore/Model/RecordFields.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace CleanerCore {

// A snapshot of a running cleanup scan, reported by the storage scanner.
struct StorageScanProgress {
    std::optional<Platform::FileURL> currentURL;  // absent at the start and at the end
    std::int64_t completedLocations = 0;
    std::int64_t totalLocations = 0;
    std::int64_t completedItems = 0;
    std::int64_t completedItemsInCurrentLocation = 0;
    std::optional<std::int64_t> totalItemsInCurrentLocation;  // known once the location is finished
    std::int64_t foundCandidates = 0;
    std::int64_t skippedItems = 0;
    double fractionCompleted = 0;  // 0 to 1, in steps of one location
    // The same fraction with the movement inside the current location (its listing, then child
    // by child): what a progress bar reads between two steps. Not part of the JSON form.
    double finerFractionCompleted = 0;

    // Standardizes the URL, clamps counts at 0 and both fractions into 0...1 (not-a-number becomes
    // 0). Without a finer fraction the finer one is `fractionCompleted`.
    static StorageScanProgress make(const std::optional<Platform::FileURL>& currentURL,
                                    std::int64_t completedLocations, std::int64_t totalLocations,
                                    std::int64_t completedItems, std::int64_t completedItemsInCurrentLocation,
                                    std::optional<std::int64_t> totalItemsInCurrentLocation,
                                    std::int64_t foundCandidates, std::int64_t skippedItems,
                                    double fractionCompleted,
                                    std::optional<double> finerFractionCompleted = std::nullopt);
    static StorageScanProgress empty() { return {}; }

    // The fraction as a whole percentage, halves away from zero, always within 0...100.
    int percentage() const;
    // The finer fraction the same way.
    int finerPercentage() const;

    auto fields() const
    {
        return std::tie(currentURL, completedLocations, totalLocations, completedItems,
                        completedItemsInCurrentLocation, totalItemsInCurrentLocation, foundCandidates, skippedItems,
                        fractionCompleted, finerFractionCompleted);
    }
    friend bool operator==(const StorageScanProgress& a, const StorageScanProgress& b)
    {
        return fieldsEqual(a.fields(), b.fields());
    }
};

void to_json(nlohmann::json& json, const StorageScanProgress& progress);
// Stores the values as read, without the clamping of make().
void from_json(const nlohmann::json& json, StorageScanProgress& progress);

}  // namespace CleanerCore
