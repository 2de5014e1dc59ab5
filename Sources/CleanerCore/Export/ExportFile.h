#pragma once

#include "CleanerCore/Export/ReportExportPrivacyMode.h"
#include "CleanerCore/Export/ScanResultExportFormat.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <string>
#include <string_view>

// File names and atomic writes shared by every exporter.
namespace CleanerCore::ExportFile {

// "redozu-", the subject ("cleanup-history", "cleanup", "macInsights"), "-redacted" when
// redacted, "-", the UTC stamp of `stampedAt`, "." and the format's extension.
std::string filename(std::string_view subject, Platform::Date stampedAt, ScanResultExportFormat format,
                     ReportExportPrivacyMode privacyMode);

// Replaces the destination in one step, so a failed write leaves an earlier file untouched.
// Throws std::system_error naming the destination when the write fails.
void writeAtomically(std::string_view bytes, const Platform::FileURL& destination,
                     const Platform::FileSystem& fileSystem);

}  // namespace CleanerCore::ExportFile
