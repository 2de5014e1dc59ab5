#pragma once

#include "CleanerCore/Model/CleanupCandidate.h"
#include "CleanerCore/Model/CleanupCategory.h"
#include "CleanerCore/Model/CleanupSafety.h"
#include "CleanerCore/Model/RawValueEnum.h"
#include "CleanerCore/Model/RecordFields.h"
#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace CleanerCore {

// Which insight list a file belongs to.
enum class FileInsightKind { largeFile, download, duplicate, securitySignal };

template <>
struct RawValues<FileInsightKind> {
    static constexpr std::array<std::string_view, 4> names{"largeFile", "download", "duplicate", "securitySignal"};
};

inline std::optional<FileInsightKind> fileInsightKindFromRawValue(std::string_view text)
{
    return fromRawValue<FileInsightKind>(text);
}

// One file or package in one of the insight lists. The same file has a different id in each list
// that holds it.
struct FileInsight {
    std::string id;  // the kind's raw value, ":" and the standardized path
    Platform::FileURL url;
    std::string displayName;
    std::string parentPath;
    std::int64_t sizeBytes = 0;
    std::optional<Platform::Date> lastModified;
    std::optional<FileResourceIdentity> resourceIdentity;
    FileInsightKind kind = FileInsightKind::largeFile;
    std::string detail;
    CleanupSafety safety = CleanupSafety::caution;

    // Standardizes the URL, derives the id, name and parent path, and clamps a negative size to 0.
    static FileInsight make(const Platform::FileURL& url, std::int64_t sizeBytes,
                            const std::optional<Platform::Date>& lastModified,
                            const std::optional<FileResourceIdentity>& resourceIdentity, FileInsightKind kind,
                            std::string detail, CleanupSafety safety);

    // The insight as a candidate for the cleaning service: never selected by default, no manual
    // review of its own source, no application cache context. Its id names the category, not
    // the insight kind, so one file reached from two lists gives one candidate id.
    CleanupCandidate cleanupCandidate(CleanupCategory category) const;

    auto fields() const
    {
        return std::tie(id, url, displayName, parentPath, sizeBytes, lastModified, resourceIdentity, kind, detail,
                        safety);
    }
    friend bool operator==(const FileInsight& a, const FileInsight& b) { return fieldsEqual(a.fields(), b.fields()); }
};

void to_json(nlohmann::json& json, const FileInsight& insight);
// Takes every value as stored.
void from_json(const nlohmann::json& json, FileInsight& insight);

}  // namespace CleanerCore
