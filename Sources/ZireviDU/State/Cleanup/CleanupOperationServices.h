#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Cleaning/RestoreResult.h"
#include "CleanerCore/Model/AppCacheRunningApplicationIdentity.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/ScanReport.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "CleanerCore/Scanning/CleanupScanMode.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "CleanerCore/Scanning/StorageScanProgress.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Processes/RunningApplications.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"
#include "ZireviDU/State/Cleanup/ScanProgressCoalescer.h"
#include "ZireviDU/State/Concurrency/DelayScheduler.h"

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

namespace CleanerCore {
class CleanJournal;
}

namespace ZireviDU {

// Security-scoped access held for the background part of one scan or clean: what could not be
// opened, and how to close what was (home scope first, then the folders, last opened first).
struct OperationAccess {
    std::vector<CleanerCore::SkippedItem> skippedItems;
    std::function<void()> stop;
};

// Opens the access of the folders and grant one scan resolved; called on a worker, once per
// operation, and again by every clean of that scan's report.
using OperationAccessOpener = std::function<OperationAccess()>;

// What the location step of one scan yields.
struct ScanLocationResolution {
    std::vector<CleanerCore::ScanLocation> locations;
    std::vector<CleanerCore::SkippedItem> skippedItems;
    OperationAccessOpener openAccess;  // empty: nothing to open
};

// Everything the cleanup view model does outside its own state, as replaceable functions. Each
// runs on a worker thread unless its comment says otherwise. The standard set works on the
// platform's file system and environment; tests swap single members for gates and fakes.
struct CleanupOperationServices {
    std::function<CleanerCore::ScanReport(const std::vector<CleanerCore::ScanLocation>&, Platform::Date now,
                                          const std::function<void(const CleanerCore::StorageScanProgress&)>&,
                                          std::stop_token)>
        scan;
    std::function<CleanerCore::CleanupEligibilityPolicy(const std::vector<CleanerCore::ScanLocation>&)> makePolicy;
    // With a journal (when the audit store keeps one), every move is named in it before it happens.
    std::function<CleanerCore::CleanResult(const std::vector<CleanerCore::CleanupCandidate>&,
                                           const std::vector<CleanerCore::ScanLocation>&, CleanerCore::CleaningMode,
                                           const CleanerCore::CleanupEligibilityPolicy&, std::stop_token,
                                           CleanerCore::CleanJournal*)>
        clean;
    std::function<CleanerCore::RestoreResult(const std::vector<CleanerCore::CleanedItem>&,
                                             const std::vector<CleanerCore::ScanLocation>&,
                                             const CleanerCore::CleanupEligibilityPolicy&, std::stop_token)>
        restore;
    // Asked only when a scanned candidate has an app-cache context.
    std::function<std::vector<CleanerCore::AppCacheRunningApplicationIdentity>()> runningApplications;
    // The scan mode's locations under a home folder.
    std::function<std::vector<CleanerCore::ScanLocation>(CleanerCore::CleanupScanMode, const Platform::FileURL& home,
                                                         bool includesDirectDistribution, std::stop_token)>
        profileLocations;
    std::function<std::vector<CleanerCore::ScanLocation>()> sandboxLocations;
    // Resolving custom folders and opening the access of folders and the home grant.
    FolderAccessContext folderAccess;
    // The user's real home folder (read when a scan starts, on the main thread).
    Platform::FileURL realHomeDirectory;
    // Wall-clock time: scan dates, snooze times, audit entries.
    std::function<Platform::Date()> now;
    // Throttling of scan progress.
    ScanProgressCoalescer::Clock monotonicClock;
    std::shared_ptr<DelayScheduler> progressScheduler;

    // Services over `fileSystem` and `environment`, which must outlive every operation; running
    // applications from `runningApplications` (none when null); folder access through
    // `securityScope` (none when null), which must outlive every operation too.
    static CleanupOperationServices standard(const Platform::FileSystem& fileSystem,
                                             const Platform::PlatformEnvironment& environment,
                                             std::shared_ptr<const Platform::RunningApplications> runningApplications,
                                             Platform::SecurityScopedAccess* securityScope = nullptr,
                                             Platform::SandboxProbe sandbox = Platform::SandboxProbe::fixed(false));
};

// The desktop's running applications in the form the app-cache attribution takes.
std::vector<CleanerCore::AppCacheRunningApplicationIdentity>
appCacheRunningApplicationIdentities(const std::vector<Platform::RunningApplication>& applications);

}  // namespace ZireviDU
