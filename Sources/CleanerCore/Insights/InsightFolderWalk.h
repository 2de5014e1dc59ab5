#pragma once

#include "CleanerCore/Foundation/HelpingThreads.h"
#include "CleanerCore/Insights/FileRecord.h"
#include "CleanerCore/Insights/InsightScanContext.h"
#include "CleanerCore/Model/SkippedItem.h"
#include "Platform/Foundation/FileURL.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace CleanerCore {

// The size of one package or review folder, counted once per scan.
struct PackageInventory {
    std::int64_t byteSize = 0;
    std::int64_t itemCount = 0;
    bool isTruncated = false;
    friend bool operator==(const PackageInventory&, const PackageInventory&) = default;
};

// Keyed by the folder's standardized path; shared by every root of one scan.
using PackageInventoryCache = std::unordered_map<std::string, PackageInventory>;

// The walk of one of the user's main folders: validates it as a scan root, visits at most the
// configured number of entries (hidden ones neither counted nor sized, links never followed),
// records every non-empty regular file, and sizes packages and review folders (bundles,
// installers, suspicious names) whole by a second walk drawing on a budget shared by the scan.
// Whatever cannot be read becomes a skipped item; limits only mark the result truncated.
class InsightFolderWalk {
public:
    // Receives each record as the walk meets it.
    using RecordSink = std::function<void(FileRecord&&)>;

    explicit InsightFolderWalk(const InsightScanContext& context);

    // The walk with its records collected in walk order.
    ScanResult scanRoot(const Platform::FileURL& root, PackageInventoryCache& packageCache,
                        std::int64_t& packageVisitBudget, std::vector<SkippedItem>& skipped) const;
    // The walk with each record handed to `sink` instead, so that none needs to be kept; the
    // result's records stay empty.
    ScanResult walkRoot(const Platform::FileURL& root, PackageInventoryCache& packageCache,
                        std::int64_t& packageVisitBudget, std::vector<SkippedItem>& skipped,
                        const RecordSink& sink) const;
    bool safeScanRoot(const Platform::FileURL& root, std::vector<SkippedItem>& skipped) const;
    PackageInventory deepInventory(const Platform::FileURL& folder, std::int64_t& remainingBudget,
                                   std::vector<SkippedItem>& skipped) const;

private:
    const InsightScanContext& context_;
    // Read the statuses of wide folders together with the walking thread.
    std::unique_ptr<HelpingThreads> statusReaders_;
};

}  // namespace CleanerCore
