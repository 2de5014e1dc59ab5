// Advice cost: permission diagnoses and the access wizard over 100,000 skipped items (target
// under 50 ms), and the evidence timeline's audit points over 100 audit entries of 20 cleaned
// items each (target under 5 ms). Each is set against a peer measured in the same run: the bare
// root-locale lower-casing of every reason, and reading the impact report of every entry.
#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Audit/CleanupStorageImpactReport.h"
#include "Platform/Foundation/Text.h"
#include "ZireviDU/Core/Advice/StoragePermissionAdvisor.h"
#include "ZireviDU/Core/Advice/StorageTrendTimeline.h"
#include "BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace ZireviDU;
using Clock = std::chrono::steady_clock;

namespace {

// Synthetic inputs are built first and stay outside the clock, so only the advice calls and their
// peers are timed. main runs the advisor measurement for three shares of distinct reasons, then
// the timeline measurement once; both pass lambdas to medianMilliseconds and print one line per
// result. The targets are only printed: a slow run still exits with 0. Every timed lambda adds a
// result size or count to this shared volatile, so the compiler cannot drop the work as unused.
volatile std::size_t sink = 0;

// The median of several rounds, in milliseconds.
template <typename Work>
double medianMilliseconds(int rounds, Work&& work)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        // The clock is read right around the call, so storing the sample on the vector, which may
        // allocate, is not counted.
        const auto start = Clock::now();
        work();
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
        times.push_back(elapsed.count());
    }
    return BenchFigures::median(std::move(times));
}

// Reasons as scans give them: fixed scanner texts and system messages repeat; `distinctEvery`
// items out of each hundred carry a message of their own.
std::vector<CleanerCore::SkippedItem> skippedItems(std::size_t count, std::size_t distinctPerHundred)
{
    // Eight texts in all: the security-scoped one is two adjacent literals that join into a single
    // element, so a comma between them would change which text each index picks.
    const std::vector<std::string> common{
        "Recently modified",
        "Symbolic links are skipped for safety",
        "Permission denied",
        "Operation not permitted",
        "Could not enumerate folder",
        "Could not verify file attributes safely: No such file or directory",
        "Could not start security-scoped access for custom folder. Remove and add the folder again, or grant Files & "
        "Folders or Full Disk Access.",
        "The file \u201cMail\u201d couldn\u2019t be opened because you don\u2019t have permission to view it.",
    };
    std::vector<CleanerCore::SkippedItem> items;
    items.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // The index at the end keeps every path unique while the parent folders repeat: item 1000
        // becomes app3/node_modules/pkg1000.
        const std::string path = "/home/user/Projects/app" + std::to_string(index % 997) + "/node_modules/pkg" +
                                 std::to_string(index);
        // The index inside the message makes it unique. With 10 per hundred, item 105 (105 % 100 =
        // 5) gets its own message and item 110 takes common[6], which gives 10,000 distinct
        // reasons in 100,000 items; 0 leaves only the common texts and 100 uses none of them.
        std::string reason = index % 100 < distinctPerHundred
                                 ? "Unexpected error " + std::to_string(index) + " while reading the folder contents"
                                 : common[index % common.size()];
        items.push_back(CleanerCore::SkippedItem::make(Platform::FileURL::fileURLWithPath(path), std::move(reason)));
    }
    return items;
}

void measureAdvisor(std::size_t distinctPerHundred)
{
    const auto items = skippedItems(100000, distinctPerHundred);
    const double advisor = medianMilliseconds(7, [&] {
        const auto diagnoses = StoragePermissionAdvisor::diagnoses(items);
        // The wizard works from the diagnoses just made, so one round times both steps as a chain.
        const auto steps = StoragePermissionAdvisor::wizardSteps(diagnoses, true);
        sink = sink + diagnoses.size() + steps.size();
    });
    const double peer = medianMilliseconds(7, [&] {
        for (const auto& item : items) {
            sink = sink + Platform::Text::lowercased(item.reason).size();
        }
    });
    // The ratio is advisor time over peer time, so 2.00 means the advice took twice as long as
    // lower-casing alone.
    std::printf("diagnoses + wizard, 100000 skipped items, %3zu%% distinct reasons: %7.2f ms (target < 50 ms); "
                "lower-casing every reason: %7.2f ms; ratio %.2f\n",
                distinctPerHundred, advisor, peer, advisor / peer);
}

// Builds an entry whose kind follows from its index alone, so the mix is the same in every run
// apart from the fresh UUIDs. Of indexes 0 to 99, 25 are restores (3, 7, 11 and so on).
CleanerCore::CleanupAuditEntry auditEntry(int index)
{
    using namespace CleanerCore;
    const bool isRestore = index % 4 == 3;
    const auto source = index % 3 == 0 ? CleanupAuditSource::macInsights : CleanupAuditSource::cleanupDashboard;
    std::vector<CleanedItem> cleaned;
    std::vector<std::string> samplePaths;
    for (int item = 0; item < 20; ++item) {
        const auto url = Platform::FileURL::fileURLWithPath("/home/user/.cache/tool" + std::to_string(index) + "/item" +
                                                            std::to_string(item) + "/./data/..");
        CleanedItem entry;
        entry.candidate = CleanupCandidate::make(url, std::nullopt, CleanupCategory::userCaches, 4096 * (item + 1),
                                                 std::nullopt, std::nullopt, true, CleanupSafety::safe, false,
                                                 std::nullopt);
        // Numbering by index * 20 + item keeps destinations distinct across entries: entry 2, item
        // 5 gives item45.
        entry.destinationURL = Platform::FileURL::fileURLWithPath("/home/user/.local/share/Trash/files/item" +
                                                                   std::to_string(index * 20 + item));
        cleaned.push_back(std::move(entry));
        // Only the first five of the twenty paths become samples, each with a slash appended to
        // the URL's path.
        if (item < 5) {
            samplePaths.push_back(url.path() + "/");
        }
    }
    // A restore carries no cleaning mode, and that test comes first: index 5 deletes permanently,
    // but index 15 is a restore and gets none.
    const auto mode = isRestore ? std::nullopt
                                : std::optional(index % 5 == 0 ? CleaningMode::deletePermanently : CleaningMode::moveToTrash);
    // Dates rise by one minute per index, so entries built in index order run from oldest to
    // newest.
    return CleanupAuditEntry::make(CleanerCore::UUID::make(), Platform::Date::fromUnixSeconds(1700000000 + 60 * index),
                                   isRestore ? CleanupAuditOperation::restore : CleanupAuditOperation::clean, source,
                                   mode, 20, 20 * 4096 * 10, 20, 0, 20 * 4096 * 10, false, std::move(samplePaths), {},
                                   std::move(cleaned));
}

void measureTimeline()
{
    std::vector<CleanerCore::CleanupAuditEntry> entries;
    for (int index = 0; index < 100; ++index) {
        entries.push_back(auditEntry(index));
    }
    std::size_t points = 0;
    const double timeline = medianMilliseconds(50, [&] {
        // Each round overwrites the count, so the figure printed below is that of the last round,
        // not a sum.
        points = StorageTrendTimeline::auditTimelinePoints(entries, 3).size();
        sink = sink + points;
    });
    const double peer = medianMilliseconds(50, [&] {
        for (const auto& entry : entries) {
            // Testing the result adds one for each entry that yields a report.
            sink = sink + (CleanerCore::CleanupStorageImpactReport::make(entry) ? 1 : 0);
        }
    });
    std::printf("timeline audit points, 100 entries of 20 cleaned items: %7.3f ms (target < 5 ms), %zu points; "
                "impact reports alone: %7.3f ms; ratio %.2f\n",
                timeline, points, peer, timeline / peer);
}

}  // namespace

int main()
{
    for (std::size_t distinct : {0U, 10U, 100U}) {
        measureAdvisor(distinct);
    }
    measureTimeline();
    return 0;
}
