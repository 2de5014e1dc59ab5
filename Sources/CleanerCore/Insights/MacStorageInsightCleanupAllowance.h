#pragma once

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Safety/SafePathPolicy.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <vector>

namespace CleanerCore {

// A one-file check whether an insight file lies where insight cleaning may touch it: inside a
// live allowed location, not protected user data, and accepted by the path gate.
class MacStorageInsightCleanupAllowance {
public:
    static constexpr int validationDescendantBudget = 100000;

    // The path gate applies the real home folder of `environment`.
    MacStorageInsightCleanupAllowance(const std::vector<ScanLocation>& allowedLocations,
                                      const Platform::FileSystem& fileSystem,
                                      const Platform::PlatformEnvironment& environment);

    // Never fails: every refusal, a path-gate error included, is false.
    bool allows(const Platform::FileURL& url, const Platform::FileSystem& fileSystem) const;

    const CleanupEligibilityPolicy& eligibilityPolicy() const { return eligibilityPolicy_; }
    const SafePathPolicy& pathPolicy() const { return pathPolicy_; }

private:
    CleanupEligibilityPolicy eligibilityPolicy_;
    SafePathPolicy pathPolicy_;
};

}  // namespace CleanerCore
