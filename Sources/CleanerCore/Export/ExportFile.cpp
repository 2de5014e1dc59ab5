/*
 * Builds export file names and writes finished bytes through the file system's atomic write,
 * turning a failed write into an exception.
 */
#include "CleanerCore/Export/ExportFile.h"

#include "CleanerCore/Export/ExportTimeText.h"

#include <system_error>

namespace CleanerCore::ExportFile {

std::string filename(std::string_view subject, Platform::Date stampedAt, ScanResultExportFormat format,
                     ReportExportPrivacyMode privacyMode)
{
    // The parts are added in a fixed order, and the redaction mark goes before the time stamp, so
    // full and redacted exports of the same moment get different names.
    std::string name = "redozu-";
    name += subject;
    if (privacyMode == ReportExportPrivacyMode::redacted)
        name += "-redacted";
    name += '-';
    name += ExportTimeText::filenameTimestamp(stampedAt);
    name += '.';
    name += fileExtension(format);
    return name;
}

void writeAtomically(std::string_view bytes, const Platform::FileURL& destination,
                     const Platform::FileSystem& fileSystem)
{
    // Readable by the user's other programs, like any document saved from a panel.
    constexpr std::uint32_t exportFileMode = 0644;
    const auto written = fileSystem.writeFileAtomically(destination.path(), bytes, exportFileMode);
    // The file system reports failure in its return value, so it must be checked here. The generic
    // category reads the code as a POSIX error number and adds its text after the message.
    if (!written)
        throw std::system_error(written.error().code, std::generic_category(),
                                "Could not write the export file " + destination.path());
}

}  // namespace CleanerCore::ExportFile
