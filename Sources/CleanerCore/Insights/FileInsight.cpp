/*
 * Builds the entries of the insight lists, turns them into cleanup candidates, and writes and
 * reads them as JSON. A new entry takes its id, name and parent path from one standardized URL, so
 * these agree with each other. Reading from JSON bypasses that step and neither derives the texts
 * nor clamps the size again.
 */
#include "CleanerCore/Insights/FileInsight.h"

#include "Platform/Foundation/Json.h"

#include <algorithm>

namespace CleanerCore {

namespace Json = Platform::Json;

FileInsight FileInsight::make(const Platform::FileURL& url, std::int64_t sizeBytes,
                              const std::optional<Platform::Date>& lastModified,
                              const std::optional<FileResourceIdentity>& resourceIdentity, FileInsightKind kind,
                              std::string detail, CleanupSafety safety)
{
    auto standardized = url.standardized();
    // A download at /home/u/a.iso gets the id "download:/home/u/a.iso". The id and both other
    // texts are worked out before the initializer below moves the standardized URL away.
    auto id = std::string(rawValue(kind)) + ":" + standardized.path();
    auto displayName = standardized.lastPathComponent();
    auto parentPath = standardized.deletingLastPathComponent().path();
    return FileInsight{
        .id = std::move(id),
        .url = std::move(standardized),
        .displayName = std::move(displayName),
        .parentPath = std::move(parentPath),
        .sizeBytes = std::max<std::int64_t>(sizeBytes, 0),
        .lastModified = lastModified,
        .resourceIdentity = resourceIdentity,
        .kind = kind,
        .detail = std::move(detail),
        .safety = safety,
    };
}

CleanupCandidate FileInsight::cleanupCandidate(CleanupCategory category) const
{
    // Size, date and identity are the ones stored in the insight; the file system is not asked
    // again here.
    return CleanupCandidate::make(url, displayName, category, sizeBytes, lastModified, resourceIdentity,
                                  /*isSelectedByDefault=*/false, safety, /*requiresManualReviewBySource=*/false,
                                  /*appCacheContext=*/std::nullopt);
}

void to_json(nlohmann::json& json, const FileInsight& insight)
{
    json = {
        {"id", insight.id},
        {"url", Json::url(insight.url)},
        {"displayName", insight.displayName},
        {"parentPath", insight.parentPath},
        {"sizeBytes", insight.sizeBytes},
        {"kind", insight.kind},
        {"detail", insight.detail},
        {"safety", insight.safety},
    };
    // The assignment above replaces the whole JSON value, so the optional fields can only be added
    // after it.
    Json::setOptional(json, "lastModified", insight.lastModified, Json::date);
    Json::setOptional(json, "resourceIdentity", insight.resourceIdentity);
}

void from_json(const nlohmann::json& json, FileInsight& insight)
{
    Json::requireObject(json, "a file insight");
    // The new insight is built completely before it is assigned, so if reading a field throws, the
    // caller's object keeps its old content.
    insight = FileInsight{
        .id = Json::required<std::string>(json, "id", Json::asString),
        .url = Json::required<Platform::FileURL>(json, "url", Json::asURL),
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .parentPath = Json::required<std::string>(json, "parentPath", Json::asString),
        .sizeBytes = Json::required<std::int64_t>(json, "sizeBytes", Json::asInt64),
        .lastModified = Json::optional<Platform::Date>(json, "lastModified", Json::asDate),
        .resourceIdentity = Json::optionalRecord<FileResourceIdentity>(json, "resourceIdentity"),
        .kind = Json::requiredEnum(json, "kind", fileInsightKindFromRawValue),
        .detail = Json::required<std::string>(json, "detail", Json::asString),
        .safety = Json::requiredEnum(json, "safety", cleanupSafetyFromRawValue),
    };
}

}  // namespace CleanerCore
