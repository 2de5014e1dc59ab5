/*
 * Turns a picked folder into a record that can be stored, and that record back into a scan root.
 * Adding and resolving both standardize the URL, open temporary access and apply the same
 * scan-root rule, so passing once is not relied on later. The JSON functions carry the bookmark
 * bytes as Base64 text and refuse malformed records by throwing.
 */
#include "ZireviDU/Core/Access/CustomScanFolder.h"

#include "CleanerCore/Safety/SafePathPolicy.h"
#include "Platform/Bookmarks/BookmarkData.h"
#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Json.h"
#include "ZireviDU/Core/Access/CustomScanFolderError.h"
#include "ZireviDU/Core/Access/TemporarySecurityScopedAccess.h"

namespace ZireviDU {

using Platform::FileURL;
namespace Json = Platform::Json;

namespace {

void requireSafeScanRoot(const FileURL& url, const FolderAccessContext& context)
{
    // Whatever exception the policy throws becomes the one unsafeRoot error, so callers see the
    // path but not the policy's own text. The context's environment is dereferenced here and
    // defaults to null, so it must be set.
    try {
        CleanerCore::SafePathPolicy::validateScanRoot(url, std::nullopt, *context.fileSystem, *context.environment);
    } catch (const std::exception&) {
        throw CustomScanFolderError::unsafeRoot(url.path());
    }
}

}  // namespace

CustomScanFolder CustomScanFolder::make(const FileURL& picked, const FolderAccessContext& context, Platform::Date now)
{
    const auto url = picked.standardized();
    TemporarySecurityScopedAccess access(url, context.securityScope);
    // Checked before the scan-root rule, so a picked file is reported as not being a folder rather
    // than as an unsafe root.
    if (!context.fileSystem->directoryExists(url.path()))
        throw CustomScanFolderError::notDirectory(url.path());
    requireSafeScanRoot(url, context);
    const auto name = url.lastPathComponent();
    return {
        .id = CleanerCore::UUID::make(),
        .displayName = name.empty() ? url.path() : name,
        .fallbackPath = url.path(),
        .bookmarkData = Platform::BookmarkData::capture(url, *context.fileSystem).encoded(),
        .createdAt = now,
    };
}

ResolvedCustomScanFolder CustomScanFolder::resolve(const FolderAccessContext& context) const
{
    // Decoding and resolving happen before access is opened, because the URL to open comes out of
    // the bookmark; their errors pass to the caller unchanged.
    const auto resolved = Platform::BookmarkData::decode(bookmarkData).resolve(*context.fileSystem);
    const auto url = resolved.url.standardized().asDirectory();
    TemporarySecurityScopedAccess access(url, context.securityScope);
    requireSafeScanRoot(url, context);
    // Staleness is handed on rather than thrown, which leaves the decision to the caller; a stale
    // folder that breaks the rule has already thrown above.
    return {*this, url, resolved.isStale};
}

CleanerCore::ScanLocation ResolvedCustomScanFolder::location() const
{
    // 86400 is the last day in seconds: 24 × 60 × 60.
    return CleanerCore::ScanLocation::make(url, CleanerCore::CleanupCategory::customFolder, folder.displayName,
                                           CleanerCore::ScanDepth::immediateChildren, false,
                                           CleanerCore::CleanupSafety::manualReview, 86400, false, false, std::nullopt);
}

void to_json(nlohmann::json& json, const CustomScanFolder& folder)
{
    json = {
        {"id", folder.id.uuidString()},
        {"displayName", folder.displayName},
        {"fallbackPath", folder.fallbackPath},
        {"bookmarkData", Platform::Base64::encode(folder.bookmarkData)},
        {"createdAt", Json::date(folder.createdAt)},
    };
}

void from_json(const nlohmann::json& json, CustomScanFolder& folder)
{
    Json::requireObject(json, "a custom scan folder");
    const auto idText = Json::required<std::string>(json, "id", Json::asString);
    const auto id = CleanerCore::UUID::fromString(idText);
    if (!id)
        throw Json::DecodingError("\"id\" is not a UUID: " + idText);
    const auto data = Platform::Base64::decode(Json::required<std::string>(json, "bookmarkData", Json::asString));
    if (!data)
        throw Json::DecodingError("\"bookmarkData\" is not Base64 text");
    // The new value is built whole before it is assigned, so a missing or mistyped key throws and
    // leaves the caller's folder as it was.
    folder = {
        .id = *id,
        .displayName = Json::required<std::string>(json, "displayName", Json::asString),
        .fallbackPath = Json::required<std::string>(json, "fallbackPath", Json::asString),
        .bookmarkData = *data,
        .createdAt = Json::required<Platform::Date>(json, "createdAt", Json::asDate),
    };
}

}  // namespace ZireviDU
