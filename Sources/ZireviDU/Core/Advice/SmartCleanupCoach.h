#pragma once

#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"
#include "ZireviDU/Core/Advice/StorageRecommendation.h"
#include "ZireviDU/Core/Cleanup/MacAccessPolicy.h"
#include "ZireviDU/Core/Insights/DiskCapacitySnapshot.h"
#include "ZireviDU/Core/Localization/AppLanguage.h"

#include <vector>

// Turns the latest scans, the home volume's free space and the access situation into at most
// three prioritised cards, each naming the section to open next; a single card asking for a scan
// when there is nothing to recommend.
namespace ZireviDU::SmartCleanupCoach {

std::vector<StorageRecommendation> recommendations(const CleanerCore::ScanReport& cleanupReport,
                                                   const CleanerCore::MacStorageInsightReport& insightReport,
                                                   const DiskCapacitySnapshot& diskSnapshot,
                                                   const MacAccessPolicy& accessPolicy, AppLanguage language);

}  // namespace ZireviDU::SmartCleanupCoach
