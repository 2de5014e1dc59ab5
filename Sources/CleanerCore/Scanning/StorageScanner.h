#pragma once

#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <vector>

namespace CleanerCore {

// Turns scan locations into one report: every immediate child of every root becomes a candidate
// or a skipped item with its reason. Roots pass the path gate first; items and their descendants
// are checked against the no-touch rule; links are never followed; items changed within a
// location's minimum age are withheld; the walk that sizes one child is bounded. Hidden items a
// location leaves out add no size but still count against the budget and the no-touch rule, as
// they do in the clean's own walk; a file with several names counts once per child; a child that
// holds another location's root is left to that location. Nothing throws.
// The scan is decided on the caller's thread and stops cooperatively when `stopToken` asks. When
// the machine has idle processors, a few threads read folders ahead of the decision, taking a
// location's children in runs of consecutive ones and sharing big children folder by folder; the
// report and the progress reports are the same, in the same order, as when the caller's thread
// reads everything itself. A location's share of the progress fraction moves as it is listed and
// then child by child.
class StorageScanner {
public:
    struct Configuration {
        // The largest number of descendants one child's walk may visit.
        std::int64_t maximumInventoryItemsPerCandidate = 100000;
        // A walk reports its first descendant and every descendant whose count is a multiple of this.
        std::int64_t inventoryProgressItemInterval = 128;
        // The threads that read folders ahead of the decision; 0 takes as many as this process has
        // processors idle when the scan starts, up to eight, every processor it may use (up to
        // eight) for a location of a thousand children or more, and none for a location of a few
        // files. With 1 the caller's thread reads alone.
        std::size_t readingThreads = 0;

        // Values below 1 become 1 (the scanner clamps a configuration built field by field too);
        // the threads are left to the machine.
        static Configuration make(std::int64_t maximumInventoryItemsPerCandidate,
                                  std::int64_t inventoryProgressItemInterval);
        static Configuration standard() { return {}; }
        friend bool operator==(const Configuration&, const Configuration&) = default;
    };

    using ProgressHandler = std::function<void(const StorageScanProgress&)>;

    // `environment` supplies the real home folder and the path gate's profile.
    StorageScanner(const Platform::FileSystem& fileSystem, const Platform::PlatformEnvironment& environment,
                   Configuration configuration = Configuration::standard());

    // `now` is the reference time of the age rule. The handler is called synchronously, never
    // concurrently. A cancelled scan returns what it gathered and reports no final progress.
    ScanReport scan(const std::vector<ScanLocation>& locations, Platform::Date now,
                    const ProgressHandler& progressHandler = {}, std::stop_token stopToken = {}) const;

    const Configuration& configuration() const { return configuration_; }

private:
    const Platform::FileSystem& fileSystem_;
    Platform::PlatformEnvironment environment_;
    Configuration configuration_;
};

}  // namespace CleanerCore
