#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "CleanerCore/Export/ScanResultExportSource.h"
#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "CleanerCore/Insights/MacStorageInsightReport.h"
#include "CleanerCore/Model/ScanReport.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <string>
#include <unordered_set>

namespace CleanerCore {

// One cleanup scan or one insight scan as a JSON document or as rows of a shared 17-column CSV
// layout, in full or redacted for sharing, with the user's current selection marked. Each call
// starts its own redaction context, so placeholders are numbered from 1 in every file.
class ScanResultExporter {
public:
    using SelectedIDs = std::unordered_set<std::string>;

    ScanResultExporter() = delete;

    // "redozu-cleanup|macInsights[-redacted]-yyyyMMdd-HHmmss.json|csv", stamped with the scan
    // time in UTC, so exporting one report twice proposes one name.
    static std::string defaultFilename(ScanResultExportSource source, Platform::Date scannedAt,
                                       ScanResultExportFormat format, ReportExportPrivacyMode privacyMode);

    // The bytes of the file. The JSON form throws Platform::Json::EncodingError when a value
    // cannot be written (only a snapshot number that is not finite can cause it); the CSV form
    // never fails.
    static std::string data(const ScanReport& report, const SelectedIDs& selectedIDs,
                            ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                            Platform::Date exportedAt);
    // `ranks` decide the keeper reasons written for each duplicate group.
    static std::string data(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                            ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                            Platform::Date exportedAt,
                            const KeeperLocationRanks& ranks = KeeperLocationRanks::current());

    // The bytes of data(), written atomically to `destination`; throws what either step throws.
    static void write(const ScanReport& report, const SelectedIDs& selectedIDs, ScanResultExportFormat format,
                      ReportExportPrivacyMode privacyMode, const Platform::FileURL& destination,
                      Platform::Date exportedAt,
                      const Platform::FileSystem& fileSystem = Platform::systemFileSystem());
    static void write(const MacStorageInsightReport& report, const SelectedIDs& selectedIDs,
                      ScanResultExportFormat format, ReportExportPrivacyMode privacyMode,
                      const Platform::FileURL& destination, Platform::Date exportedAt,
                      const Platform::FileSystem& fileSystem = Platform::systemFileSystem(),
                      const KeeperLocationRanks& ranks = KeeperLocationRanks::current());
};

}  // namespace CleanerCore
