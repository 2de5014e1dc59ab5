/*
 * Builds, rounds and serializes the snapshots a running scan hands to its progress handler. Values
 * enter in two ways: make() normalizes what the scanner passes, while from_json stores decoded
 * numbers untouched, so both percentage methods clamp again before they round. A JSON round trip
 * does not keep the finer fraction: a snapshot with fractions 0.4 and 0.42 comes back with 0.4 in
 * both, and so compares unequal to the one that was written.
 */
#include "CleanerCore/Scanning/StorageScanProgress.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>
#include <cmath>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;

std::int64_t atLeastZero(std::int64_t count)
{
    // The type is spelled out because the literal 0 is an int, and std::max cannot deduce one type
    // from two different ones.
    return std::max<std::int64_t>(count, 0);
}

// Not-a-number fails both comparisons and becomes 0.
double clampedFraction(double fraction)
{
    if (fraction > 1)
        return 1;
    return fraction >= 0 ? fraction : 0;
}

}  // namespace

StorageScanProgress StorageScanProgress::make(const std::optional<Platform::FileURL>& currentURL,
                                              std::int64_t completedLocations, std::int64_t totalLocations,
                                              std::int64_t completedItems,
                                              std::int64_t completedItemsInCurrentLocation,
                                              std::optional<std::int64_t> totalItemsInCurrentLocation,
                                              std::int64_t foundCandidates, std::int64_t skippedItems,
                                              double fractionCompleted,
                                              std::optional<double> finerFractionCompleted)
{
    std::optional<Platform::FileURL> standardized;
    if (currentURL)
        standardized = currentURL->standardized();
    // Clamped only when present: an absent total has to stay absent, since 0 would read as a
    // location known to have no children.
    if (totalItemsInCurrentLocation)
        totalItemsInCurrentLocation = atLeastZero(*totalItemsInCurrentLocation);
    // The fallback for the finer fraction is the raw argument, clamped afterwards, so 1.2 without
    // a finer value gives 1 in both fields.
    return StorageScanProgress{
        .currentURL = std::move(standardized),
        .completedLocations = atLeastZero(completedLocations),
        .totalLocations = atLeastZero(totalLocations),
        .completedItems = atLeastZero(completedItems),
        .completedItemsInCurrentLocation = atLeastZero(completedItemsInCurrentLocation),
        .totalItemsInCurrentLocation = totalItemsInCurrentLocation,
        .foundCandidates = atLeastZero(foundCandidates),
        .skippedItems = atLeastZero(skippedItems),
        .fractionCompleted = clampedFraction(fractionCompleted),
        .finerFractionCompleted = clampedFraction(finerFractionCompleted.value_or(fractionCompleted)),
    };
}

// Clamping comes before the cast, because converting not-a-number or a huge double to int is
// undefined. For example, 0.125 gives 12.5 and returns 13.
int StorageScanProgress::percentage() const
{
    // A decoded value may lie outside 0...1; it is shown clamped.
    return static_cast<int>(std::round(clampedFraction(fractionCompleted) * 100));
}

int StorageScanProgress::finerPercentage() const
{
    // With one of four locations done and the second just listed, the scanner passes 1.05 / 4 =
    // 0.2625: this returns 26 while percentage() stays at 25.
    return static_cast<int>(std::round(clampedFraction(finerFractionCompleted) * 100));
}

void to_json(nlohmann::json& json, const StorageScanProgress& progress)
{
    // This assignment replaces whatever the object held, so it must come before the optional keys
    // are set.
    json = {
        {"completedLocations", progress.completedLocations},
        {"totalLocations", progress.totalLocations},
        {"completedItems", progress.completedItems},
        {"completedItemsInCurrentLocation", progress.completedItemsInCurrentLocation},
        {"foundCandidates", progress.foundCandidates},
        {"skippedItems", progress.skippedItems},
        {"fractionCompleted", Json::number(progress.fractionCompleted)},
    };
    Json::setOptional(json, "currentURL", progress.currentURL, Json::url);
    Json::setOptional(json, "totalItemsInCurrentLocation", progress.totalItemsInCurrentLocation);
}

void from_json(const nlohmann::json& json, StorageScanProgress& progress)
{
    Json::requireObject(json, "a scan progress");
    const auto count = [&json](const char* key) { return Json::required<std::int64_t>(json, key, Json::asInt64); };
    // The new value is built completely before it is assigned, so a read that throws leaves the
    // caller's object as it was.
    progress = StorageScanProgress{
        .currentURL = Json::optional<Platform::FileURL>(json, "currentURL", Json::asURL),
        .completedLocations = count("completedLocations"),
        .totalLocations = count("totalLocations"),
        .completedItems = count("completedItems"),
        .completedItemsInCurrentLocation = count("completedItemsInCurrentLocation"),
        .totalItemsInCurrentLocation =
            Json::optional<std::int64_t>(json, "totalItemsInCurrentLocation", Json::asInt64),
        .foundCandidates = count("foundCandidates"),
        .skippedItems = count("skippedItems"),
        .fractionCompleted = Json::required<double>(json, "fractionCompleted", Json::asDouble),
    };
    // Without this the finer fraction would keep its default of 0, and a decoded snapshot at 0.5
    // would show 0 percent in finerPercentage().
    progress.finerFractionCompleted = progress.fractionCompleted;
}

}  // namespace CleanerCore
