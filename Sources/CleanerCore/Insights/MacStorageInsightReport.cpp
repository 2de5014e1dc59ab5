/*
 * Puts the lists of a scan report into their fixed order, derives figures about duplicates and
 * converts reports to and from JSON. Sorting happens only in make(): decoding and replacing the
 * snapshot keep the order they find. The duplicatesTruncated flag is not a parameter of make(), so
 * a caller that needs it sets it on the returned report.
 */
#include "CleanerCore/Insights/MacStorageInsightReport.h"

#include "CleanerCore/Cleaning/ResultCoding.h"
#include "CleanerCore/Insights/InsightOrdering.h"
#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {
namespace {

namespace Json = Platform::Json;
using ResultCoding::requiredArray;

// The comparison is strict, as std::stable_sort requires: with >= two equal keys would each claim
// to come before the other.
template <typename T, typename Key>
void sortLargestFirst(std::vector<T>& items, Key key)
{
    std::stable_sort(items.begin(), items.end(), [&key](const T& a, const T& b) { return key(a) > key(b); });
}

}  // namespace

bool MacStorageInsightReport::prefersReviewInsight(const FileInsight& a, const FileInsight& b)
{
    return InsightOrdering::prefersLargerOlderThenPath(a.sizeBytes, a.lastModified, a.url.path(), b.sizeBytes,
                                                       b.lastModified, b.url.path());
}

MacStorageInsightReport MacStorageInsightReport::make(
    Platform::Date scannedAt, std::vector<StorageMapItem> heatmapItems, std::vector<FileInsight> largeFiles,
    std::vector<FileInsight> downloadFiles, std::vector<DuplicateFileGroup> duplicateGroups,
    std::vector<FileInsight> securityFindings, std::vector<SkippedItem> skippedItems, bool isTruncated,
    SystemResourceSnapshot systemSnapshot)
{
    sortLargestFirst(heatmapItems, [](const StorageMapItem& item) { return item.sizeBytes; });
    std::stable_sort(largeFiles.begin(), largeFiles.end(), prefersReviewInsight);
    std::stable_sort(downloadFiles.begin(), downloadFiles.end(), prefersReviewInsight);
    sortLargestFirst(duplicateGroups, [](const DuplicateFileGroup& group) { return group.wastedBytes(); });
    sortLargestFirst(securityFindings, [](const FileInsight& insight) { return insight.sizeBytes; });
    // The values are matched to members by position, so this list must follow the declaration
    // order in the struct. The last member, duplicatesTruncated, is left out and takes its
    // default, false.
    return MacStorageInsightReport{scannedAt,
                                   std::move(heatmapItems),
                                   std::move(largeFiles),
                                   std::move(downloadFiles),
                                   std::move(duplicateGroups),
                                   std::move(securityFindings),
                                   std::move(skippedItems),
                                   isTruncated,
                                   std::move(systemSnapshot)};
}

MacStorageInsightReport MacStorageInsightReport::empty()
{
    const auto scannedAt = Platform::Date::now();
    return make(scannedAt, {}, {}, {}, {}, {}, {}, false, SystemResourceSnapshot::current());
}

MacStorageInsightReport MacStorageInsightReport::replacingSystemSnapshot(SystemResourceSnapshot snapshot) const
{
    // Copying the whole report carries duplicatesTruncated along; rebuilding it through make()
    // would reset that flag.
    auto copy = *this;
    copy.systemSnapshot = std::move(snapshot);
    return copy;
}

std::vector<FileInsight> MacStorageInsightReport::duplicateFiles() const
{
    std::vector<FileInsight> files;
    // The keeper is the first file of a group, so counting starts at 1. Groups of three files and
    // two files give 2 + 1 = 3 entries, and a group with one file or none adds nothing.
    for (const auto& group : duplicateGroups)
        for (std::size_t index = 1; index < group.files.size(); ++index)
            files.push_back(group.files[index]);
    return files;
}

std::int64_t MacStorageInsightReport::duplicateWastedBytes() const
{
    std::int64_t total = 0;
    for (const auto& group : duplicateGroups)
        total = addingBytes(total, group.wastedBytes());
    return total;
}

void to_json(nlohmann::json& json, const MacStorageInsightReport& report)
{
    // nlohmann::json turns this nested list into an object because every element is a pair whose
    // first item is a string; an element of another shape would make the whole value an array.
    json = {
        {"scannedAt", Json::date(report.scannedAt)},
        {"heatmapItems", report.heatmapItems},
        {"largeFiles", report.largeFiles},
        {"downloadFiles", report.downloadFiles},
        {"duplicateGroups", report.duplicateGroups},
        {"securityFindings", report.securityFindings},
        {"skippedItems", report.skippedItems},
        {"isTruncated", report.isTruncated},
        {"systemSnapshot", report.systemSnapshot},
    };
    // Written only when set, so reports stored before the flag existed read as they were.
    if (report.duplicatesTruncated)
        json["duplicatesTruncated"] = true;
}

void from_json(const nlohmann::json& json, MacStorageInsightReport& report)
{
    Json::requireObject(json, "an insight report");
    // The new report is built completely before it is assigned, so an exception while a field is
    // being read leaves the caller's report as it was. A missing duplicatesTruncated reads as
    // false, which matches to_json() leaving the key out when the flag is false.
    report = MacStorageInsightReport{
        .scannedAt = Json::required<Platform::Date>(json, "scannedAt", Json::asDate),
        .heatmapItems = requiredArray<StorageMapItem>(json, "heatmapItems"),
        .largeFiles = requiredArray<FileInsight>(json, "largeFiles"),
        .downloadFiles = requiredArray<FileInsight>(json, "downloadFiles"),
        .duplicateGroups = requiredArray<DuplicateFileGroup>(json, "duplicateGroups"),
        .securityFindings = requiredArray<FileInsight>(json, "securityFindings"),
        .skippedItems = requiredArray<SkippedItem>(json, "skippedItems"),
        .isTruncated = Json::required<bool>(json, "isTruncated", Json::asBool),
        .systemSnapshot = Json::requiredRecord<SystemResourceSnapshot>(json, "systemSnapshot"),
        .duplicatesTruncated = Json::optional<bool>(json, "duplicatesTruncated", Json::asBool).value_or(false),
    };
}

}  // namespace CleanerCore
