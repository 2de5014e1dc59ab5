#pragma once

#include "CleanerCore/Cleaning/CleanupEligibilityPolicy.h"
#include "CleanerCore/Insights/DuplicateKeeperRecommendation.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Scanning/ScanLocation.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ZireviDU {

// What may be selected and cleaned in one installed insight report, built once per report so that
// every selection question is a hash lookup.
//
// The file entries point into the report the index was built from: rebuild the index whenever
// that report is replaced, and never keep it past the report.
struct InsightReportIndex {
    std::unordered_map<std::string, const CleanerCore::FileInsight*> fileByID;  // first occurrence wins
    std::unordered_set<std::string> selectableFileIDs;
    std::unordered_set<std::string> duplicateKeeperIDs;
    std::unordered_map<std::string, CleanerCore::DuplicateKeeperRecommendation> duplicateKeeperRecommendationByFileID;
    // Security findings and duplicate keepers, by path: a large file or download at the same path
    // is the same file on disk and must not go either.
    std::unordered_set<std::string> blockedCleanupPaths;
    std::vector<CleanerCore::ScanLocation> cleanupAllowedLocations;
    CleanerCore::CleanupEligibilityPolicy cleanupEligibilityPolicy;

    // Reads the user folders of `activeHomeDirectory` and their identities once; no file of the
    // report is examined on disk.
    static InsightReportIndex build(const CleanerCore::MacStorageInsightReport& report,
                                    const Platform::FileURL& activeHomeDirectory,
                                    const Platform::FileSystem& fileSystem,
                                    const Platform::PlatformEnvironment& environment,
                                    const CleanerCore::KeeperLocationRanks& keeperRanks);

    const CleanerCore::FileInsight* file(const std::string& id) const;
    bool isSelectable(const std::string& id) const { return selectableFileIDs.contains(id); }
};

}  // namespace ZireviDU
