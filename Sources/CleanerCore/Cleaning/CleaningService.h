#pragma once

#include "CleanerCore/Cleaning/CleanResult.h"
#include "CleanerCore/Cleaning/CleaningMode.h"
#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Trash/Trash.h"

#include <stop_token>
#include <vector>

namespace CleanerCore {

class CleanJournal;

// Carries out one clean: every reviewed candidate is validated again against the scan that
// proposed it and the path rules immediately before its own file operation, moved to the Trash
// (or removed), and its former path examined afterwards. A candidate that fails any check is left
// untouched and reported with the reason; nothing stops the clean but cancellation.
class CleaningService {
public:
    CleaningService(const Platform::FileSystem& fileSystem, Platform::PlatformEnvironment environment);

    // With a `journal`, every move to the Trash is named in it before it happens, so that the
    // history survives a clean the program never finishes.
    CleanResult clean(const std::vector<CleanupCandidate>& candidates, const std::vector<ScanLocation>& allowedLocations,
                      CleaningMode mode, const CleanupEligibilityPolicy& cleanupEligibilityPolicy,
                      std::stop_token stopToken = {}, CleanJournal* journal = nullptr) const;

private:
    class Run;

    const Platform::FileSystem& fileSystem_;
    Platform::PlatformEnvironment environment_;
    Platform::Trash trash_;
};

}  // namespace CleanerCore
