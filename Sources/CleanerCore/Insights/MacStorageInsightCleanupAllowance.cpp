/*
 * Joins two checks on one file, both of which must pass. Both policies are built once from the
 * same locations, so one object can answer for many files.
 */
#include "CleanerCore/Insights/MacStorageInsightCleanupAllowance.h"

#include <exception>

namespace CleanerCore {

MacStorageInsightCleanupAllowance::MacStorageInsightCleanupAllowance(const std::vector<ScanLocation>& allowedLocations,
                                                                     const Platform::FileSystem& fileSystem,
                                                                     const Platform::PlatformEnvironment& environment)
    : eligibilityPolicy_(allowedLocations, fileSystem, environment, validationDescendantBudget),
      pathPolicy_(rootURLs(allowedLocations), std::nullopt, fileSystem, environment)
{
}

bool MacStorageInsightCleanupAllowance::allows(const Platform::FileURL& url,
                                               const Platform::FileSystem& fileSystem) const
{
    if (!eligibilityPolicy_.allows(url, fileSystem))
        return false;
    // A normal return from validate() counts as acceptance; a refusal arrives as an exception and
    // is turned into false here.
    try {
        pathPolicy_.validate(url);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace CleanerCore
