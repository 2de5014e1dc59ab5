/*
 * Turns a record of the walk into a list entry, joining the size and date the walk saw with an
 * identity taken at the time of the call.
 */
#include "CleanerCore/Insights/FileRecord.h"

namespace CleanerCore {

FileInsight insightOf(const FileRecord& record, FileInsightKind kind, std::string detail, CleanupSafety safety,
                      const Platform::FileSystem& fileSystem, const std::optional<Platform::FileStatus>& opened)
{
    // The entry stores the standardized path, so a status obtained through another spelling, such
    // as one with "..", could belong to a different file.
    auto identity = opened && record.url.standardizedPath() == record.url.path()
                        ? std::optional(FileResourceIdentity::of(*opened))
                        : FileResourceIdentity::captureIfAvailable(record.url, fileSystem);
    return FileInsight::make(record.url, record.allocatedSizeBytes, record.lastModified, std::move(identity), kind,
                             std::move(detail), safety);
}

}  // namespace CleanerCore
