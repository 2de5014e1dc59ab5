/*
 * Builds the model values that advice tests feed in, filling the fields those tests do not vary
 * with fixed values. file() is the base piece: files() numbers a series of them and
 * duplicateGroup() makes a keeper and its copies from them. These lists, along with items from
 * skipped(), go into insightReport(), while cleanupReport() makes its own candidates from sizes.
 * Both reports carry the same scanDate, so the clock has no effect on them.
 */
#pragma once

// Small scan and insight reports for the advice tests, built from sizes and paths alone.
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"

#include <string>
#include <vector>

namespace AdviceFixtures {

// The shift starts from a 64-bit one, so products such as 4 * GiB, which do not fit in 32 bits,
// stay exact.
constexpr std::int64_t MiB = std::int64_t{1} << 20;
constexpr std::int64_t GiB = std::int64_t{1} << 30;

// Declared inline so that the test sources including this header share one object.
inline const Platform::Date scanDate = Platform::Date::fromUnixSeconds(1700000000);

// The safety is fixed at caution and the kind defaults to largeFile. Callers that need another
// kind pass it themselves.
inline CleanerCore::FileInsight file(const std::string& path, std::int64_t size,
                                     CleanerCore::FileInsightKind kind = CleanerCore::FileInsightKind::largeFile)
{
    return CleanerCore::FileInsight::make(Platform::FileURL::fileURLWithPath(path), size, std::nullopt, std::nullopt,
                                          kind, "", CleanerCore::CleanupSafety::caution);
}

// One file of each size, under `folder`.
inline std::vector<CleanerCore::FileInsight> files(const std::string& folder, const std::vector<std::int64_t>& sizes,
                                                   CleanerCore::FileInsightKind kind)
{
    std::vector<CleanerCore::FileInsight> made;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        // The index keeps paths distinct even when sizes repeat: sizes {5, 5} under "/d" give
        // "/d/f0" and "/d/f1".
        made.push_back(file(folder + "/f" + std::to_string(index), sizes[index], kind));
    }
    return made;
}

inline CleanerCore::SkippedItem skipped(const std::string& path, const std::string& reason)
{
    return CleanerCore::SkippedItem::make(Platform::FileURL::fileURLWithPath(path), reason);
}

// One candidate of each size, and the skipped items as given.
inline CleanerCore::ScanReport cleanupReport(const std::vector<std::int64_t>& sizes,
                                             std::vector<CleanerCore::SkippedItem> skippedItems = {})
{
    std::vector<CleanerCore::CleanupCandidate> candidates;
    for (std::size_t index = 0; index < sizes.size(); ++index) {
        // Paths run from "/home/u/.cache/c0" upwards in each call, so two reports built here share
        // paths. The category is userCaches and the safety is safe throughout, which leaves size
        // as the one thing a test can vary.
        candidates.push_back(CleanerCore::CleanupCandidate::make(
            Platform::FileURL::fileURLWithPath("/home/u/.cache/c" + std::to_string(index), true), std::nullopt,
            CleanerCore::CleanupCategory::userCaches, sizes[index], std::nullopt, std::nullopt, true,
            CleanerCore::CleanupSafety::safe, false, std::nullopt));
    }
    return CleanerCore::ScanReport::make(scanDate, std::move(candidates), std::move(skippedItems));
}

// A duplicate group of a keeper and one extra copy per size given.
inline CleanerCore::DuplicateFileGroup duplicateGroup(const std::string& name, const std::vector<std::int64_t>& extras)
{
    // The keeper takes the size of the first extra copy, or 1 when there are none, because front()
    // on an empty vector is undefined. For "a.iso" with extras {10, 20} the keeper is
    // "/home/u/Documents/a.iso" with size 10.
    std::vector<CleanerCore::FileInsight> copies{file("/home/u/Documents/" + name, extras.empty() ? 1 : extras.front(),
                                                      CleanerCore::FileInsightKind::duplicate)};
    for (std::size_t index = 0; index < extras.size(); ++index) {
        // The index follows the whole name, extension included, so the copies in that example are
        // "a.iso0" with size 10 and "a.iso1" with size 20.
        copies.push_back(file("/home/u/Downloads/" + name + std::to_string(index), extras[index],
                              CleanerCore::FileInsightKind::duplicate));
    }
    // The name is added to the fixed run of letters so that groups with different names get
    // different values here. The group's size follows the first extra, even when later extras
    // differ from it.
    return CleanerCore::DuplicateFileGroup::make(std::string(64, 'a') + name, extras.empty() ? 1 : extras.front(),
                                                 std::move(copies), CleanerCore::KeeperLocationRanks::macOS());
}

inline CleanerCore::MacStorageInsightReport insightReport(std::vector<CleanerCore::FileInsight> largeFiles,
                                                          std::vector<CleanerCore::FileInsight> downloadFiles,
                                                          std::vector<CleanerCore::DuplicateFileGroup> duplicates = {},
                                                          std::vector<CleanerCore::SkippedItem> skippedItems = {})
{
    // The vectors are taken by value and moved on, so a caller can pass temporaries without a
    // copy. The two lists that callers cannot set are left empty.
    return CleanerCore::MacStorageInsightReport::make(scanDate, {}, std::move(largeFiles), std::move(downloadFiles),
                                                      std::move(duplicates), {}, std::move(skippedItems), false,
                                                      CleanerCore::SystemResourceSnapshot{});
}

}  // namespace AdviceFixtures
