#include "CleanerCore/Insights/FileRecord.h"

namespace CleanerCore {

FileInsight insightOf(const FileRecord& record, FileInsightKind kind, std::string detail, CleanupSafety safety,
                      const Platform::FileSystem& fileSystem)
{
    return FileInsight::make(record.url, record.allocatedSizeBytes, record.lastModified,
                             FileResourceIdentity::captureIfAvailable(record.url, fileSystem), kind, std::move(detail),
                             safety);
}

}  // namespace CleanerCore
