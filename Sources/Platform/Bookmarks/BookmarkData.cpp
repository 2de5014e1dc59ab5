/*
 * Remembers which folder a path led to and later tells whether the same one is still there.
 * Capturing and resolving share one lookup, so the two identities are read in the same way. A
 * failed lookup and damaged bytes both end in a BookmarkError.
 */
#include "Platform/Bookmarks/BookmarkData.h"

#include "Platform/Foundation/Json.h"

namespace Platform {
namespace {

BookmarkData identityAt(const std::string& path, const FileSystem& fileSystem)
{
    const auto status = fileSystem.status(path);
    if (!status)
        throw BookmarkError("The bookmarked folder cannot be found: " + path + " (" + status.error().description() + ")");
    return {path, status->device, status->inode, status->creationDate};
}

}  // namespace

BookmarkData BookmarkData::capture(const FileURL& url, const FileSystem& fileSystem)
{
    return identityAt(url.standardizedPath(), fileSystem);
}

BookmarkData BookmarkData::decode(std::string_view bytes)
{
    try {
        const auto json = Json::parse(bytes);
        // Thrown inside the try, so that unparsable bytes end in the same BookmarkError as a
        // missing or mistyped key.
        if (!json)
            throw Json::DecodingError("not JSON");
        Json::requireObject(*json, "bookmark data");
        const auto url = Json::required<FileURL>(*json, "url", Json::asURL);
        return {
            .path = url.standardizedPath(),
            .device = Json::required<std::uint64_t>(*json, "device", Json::asUInt64),
            .inode = Json::required<std::uint64_t>(*json, "inode", Json::asUInt64),
            .birthTime = Json::optional<Date>(*json, "birthTime", Json::asDate),
        };
    } catch (const std::exception&) {
        throw BookmarkError("The bookmark data is damaged and cannot be resolved.");
    }
}

std::string BookmarkData::encoded() const
{
    // The path goes in as a file URL: percent-encoding keeps names that are not UTF-8 intact.
    Json::json json = {
        {"url", Json::url(FileURL::fileURLWithPath(path, true))},
        {"device", device},
        {"inode", inode},
    };
    Json::setOptional(json, "birthTime", birthTime, Json::date);
    return Json::dump(json);
}

ResolvedBookmark BookmarkData::resolve(const FileSystem& fileSystem) const
{
    const auto current = identityAt(path, fileSystem);
    // Birth times count only when both sides have one. They tell apart a recreated folder that was
    // given the old inode number again.
    const bool sameBirth = !birthTime || !current.birthTime || *birthTime == *current.birthTime;
    const bool isStale = current.device != device || current.inode != inode || !sameBirth;
    // A stale bookmark is returned, not thrown, with the URL of the stored path, so callers have
    // to check the flag.
    return {FileURL::fileURLWithPath(path, true), isStale};
}

}  // namespace Platform
