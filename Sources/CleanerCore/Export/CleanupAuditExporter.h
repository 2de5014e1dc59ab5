#pragma once

#include "CleanerCore/Audit/CleanupAuditEntry.h"
#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <string>
#include <vector>

namespace CleanerCore {

// The cleanup history as a JSON document or a 17-column CSV file, in full or redacted for
// sharing. Entries are written newest first; entries with the same time keep the caller's order.
class CleanupAuditExporter {
public:
    CleanupAuditExporter() = delete;

    // "redozu-cleanup-history[-redacted]-yyyyMMdd-HHmmss.json|csv", stamped in UTC.
    static std::string defaultFilename(Platform::Date exportedAt, ScanResultExportFormat format,
                                       ReportExportPrivacyMode privacyMode);
    // The bytes of the file. `exportedAt` is written into the JSON only. Throws
    // Platform::Json::EncodingError when the JSON cannot be written; the CSV never fails.
    static std::string data(const std::vector<CleanupAuditEntry>& entries, ScanResultExportFormat format,
                            ReportExportPrivacyMode privacyMode, Platform::Date exportedAt);
    // The same bytes, written atomically to `destination`; throws what data() or the write throws.
    static void write(const std::vector<CleanupAuditEntry>& entries, ScanResultExportFormat format,
                      ReportExportPrivacyMode privacyMode, const Platform::FileURL& destination,
                      Platform::Date exportedAt,
                      const Platform::FileSystem& fileSystem = Platform::systemFileSystem());
};

}  // namespace CleanerCore
