#include "ZireviDU/State/Insights/InsightBackgroundClean.h"

#include "CleanerCore/Cleaning/CleaningService.h"

namespace ZireviDU {

namespace {

using CleanerCore::CleanupCandidate;
using CleanerCore::FailedCleanItem;

bool isAtOrBelow(const std::string& path, const std::string& root)
{
    return path == root || Platform::isPathInside(path, root);
}

}  // namespace

bool InsightBackgroundClean::keeperIsIntact(const DuplicateKeeperRecord& record, const Platform::FileSystem& fileSystem)
{
    const auto& keeper = record.keeper;
    const auto status = fileSystem.status(keeper.url.standardizedPath());
    if (!status || !status->isRegularFile() || static_cast<std::int64_t>(status->size) != record.copySizeBytes)
        return false;
    // Without an identity from the scan there is nothing to prove the keeper unchanged.
    if (!keeper.resourceIdentity)
        return false;
    const auto identity = CleanerCore::FileResourceIdentity::captureIfAvailable(keeper.url, fileSystem);
    return identity && *identity == *keeper.resourceIdentity;
}

CleanerCore::CleanResult InsightBackgroundClean::run(const InsightCleanJob& job, const Platform::FileSystem& fileSystem,
                                                     const Platform::PlatformEnvironment& environment,
                                                     const InsightHomeScopeOpener& openHomeScope,
                                                     std::stop_token stopToken, CleanerCore::CleanJournal* journal)
{
    const InsightHomeScopeGuard scope(
        openHomeScope(job.grant ? std::optional(job.grant->grantedURL) : std::nullopt));

    std::optional<std::string> blockedRoot;
    if (const auto& skipped = scope.skippedItem())
        blockedRoot = (job.grant ? job.grant->effectiveHomeDirectory : skipped->url).standardizedPath();

    std::unordered_map<std::string, bool> keeperIntactByPath;
    auto keeperAllows = [&](const std::string& path) {
        const auto found = job.keeperByExtraPath.find(path);
        if (found == job.keeperByExtraPath.end())
            return true;
        const auto keeperPath = found->second.keeper.url.standardizedPath();
        const auto [cached, isNew] = keeperIntactByPath.try_emplace(keeperPath, false);
        if (isNew)
            cached->second = keeperIsIntact(found->second, fileSystem);
        return cached->second;
    };

    std::vector<FailedCleanItem> failed;
    std::vector<CleanupCandidate> remaining;
    for (const auto& candidate : job.candidates) {
        const auto path = candidate.url.standardizedPath();
        if (blockedRoot && isAtOrBelow(path, *blockedRoot))
            failed.push_back(FailedCleanItem{candidate, Platform::FailureReason::givenText(scope.skippedItem()->reason),
                                             {}, {}, {}});
        else if (!keeperAllows(path))
            failed.push_back(FailedCleanItem{
                candidate, Platform::FailureReason::at(Platform::FailureReason::Code::keeperChanged, {}), {}, {}, {}});
        else
            remaining.push_back(candidate);
    }

    const CleanerCore::CleaningService service(fileSystem, environment);
    auto result = service.clean(remaining, job.allowedLocations, job.mode, job.eligibilityPolicy, stopToken, journal);
    failed.insert(failed.end(), std::make_move_iterator(result.failedItems.begin()),
                  std::make_move_iterator(result.failedItems.end()));
    result.failedItems = std::move(failed);
    return result;
}

}  // namespace ZireviDU
