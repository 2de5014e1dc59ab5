#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Insights/FileInsight.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"
#include "ZireviDU/State/Insights/InsightHomeAccess.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace CleanerCore {
class CleanJournal;
}

namespace ZireviDU {

// The copy of a duplicate group that stays, as the scan recorded it: the extra copies of the group
// may go only while it is still there, unchanged.
struct DuplicateKeeperRecord {
    CleanerCore::FileInsight keeper;
    std::int64_t copySizeBytes = 0;  // the group's size of one copy
};

// Everything one insight clean needs, copied on the main thread so that the worker touches no
// view-model state.
struct InsightCleanJob {
    std::vector<CleanerCore::CleanupCandidate> candidates;
    std::vector<CleanerCore::ScanLocation> allowedLocations;
    CleanerCore::CleanupEligibilityPolicy eligibilityPolicy;
    CleanerCore::CleaningMode mode = CleanerCore::CleaningMode::moveToTrash;
    std::optional<ResolvedHomeAccessBookmark> grant;
    // By the standardized path of each candidate that is an extra copy of a duplicate group.
    std::unordered_map<std::string, DuplicateKeeperRecord> keeperByExtraPath;
};

// The clean itself, on a worker: opens the home scope, fails what the scope or a changed keeper
// does not allow, cleans the rest with the cleaning service and closes the scope. Failed items
// come first, in candidate order, then the service's.
class InsightBackgroundClean {
public:
    static CleanerCore::CleanResult run(const InsightCleanJob& job, const Platform::FileSystem& fileSystem,
                                        const Platform::PlatformEnvironment& environment,
                                        const InsightHomeScopeOpener& openHomeScope, std::stop_token stopToken,
                                        CleanerCore::CleanJournal* journal = nullptr);

    // Whether the keeper is still a regular file of the recorded size and identity.
    static bool keeperIsIntact(const DuplicateKeeperRecord& record, const Platform::FileSystem& fileSystem);
};

}  // namespace ZireviDU
