#pragma once

#include "CleanerCore/Model/AppCacheRunningApplicationIdentity.h"
#include "CleanerCore/Model/CleanupCandidate.h"

#include <vector>

// Gives the application-cache contexts of a scan's candidates their running state, matching each
// possible bundle identifier (ignoring case and surrounding white space) against the
// applications running now.
namespace CleanerCore::AppCacheContextEnricher {

// The candidates in the same order and number; only their contexts change. A list without any
// context is returned as it is.
std::vector<CleanupCandidate> enrich(const std::vector<CleanupCandidate>& candidates,
                                     const std::vector<AppCacheRunningApplicationIdentity>& runningApplications);

}  // namespace CleanerCore::AppCacheContextEnricher
