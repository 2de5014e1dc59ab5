/*
 * Turns a folder the user picked into a storable grant, and later finds that folder again and
 * tests whether the grant still holds. Both paths apply one text rule to normalized paths, first
 * to the folder as named and then to where its links lead. A failed check while making a grant
 * throws, whereas a failed one while resolving only sets the stale flag, so callers must read that
 * flag before using the URL. The JSON form carries the bookmark bytes as Base64.
 */
#include "ZireviDU/Core/Access/HomeAccessBookmark.h"

#include "Platform/Bookmarks/BookmarkData.h"
#include "Platform/Foundation/Base64.h"
#include "Platform/Foundation/Json.h"
#include "ZireviDU/Core/Access/HomeAccessBookmarkError.h"
#include "ZireviDU/Core/Access/TemporarySecurityScopedAccess.h"

#include <vector>

namespace ZireviDU {

using Platform::FileURL;
namespace Json = Platform::Json;

namespace {

// The rule against the home as given and against its link-resolved form, so that a machine
// whose "/home" is a link (to "/var/home", say) can still grant its home.
bool holdsForHome(const std::string& path, const FileURL& home, const Platform::FileSystem& fileSystem)
{
    if (HomeAccessBookmark::isAllowedHomeAccessGrant(path, home))
        return true;
    const auto resolvedHome = FileURL::fileURLWithPath(fileSystem.resolvingSymlinks(home.standardizedPath()), true);
    // With a home of "/home/u" that resolves to "/var/home/u", the path "/var/home/u/Library"
    // fails the first test and passes here. When the two homes are equal the second test is
    // skipped, as it could only repeat the first answer.
    return resolvedHome != home.standardized() && HomeAccessBookmark::isAllowedHomeAccessGrant(path, resolvedHome);
}

// Absent when the attribute cannot be read.
std::optional<bool> isSymbolicLink(const std::string& path, const Platform::FileSystem& fileSystem)
{
    const auto status = fileSystem.status(path);
    if (!status)
        return std::nullopt;
    return status->isSymbolicLink();
}


}  // namespace

std::string HomeAccessBookmark::normalize(std::string_view path)
{
    if (path.empty())
        return {};
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const bool isAbsolute = path.front() == '/';
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto piece = path.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            // "a/../../b" pushes and pops "a", keeps the second ".." because nothing is left to
            // fold, and ends as "../b"; "/../b" drops its ".." and ends as "/b".
            if (!pieces.empty() && pieces.back() != "..")
                pieces.pop_back();
            else if (!isAbsolute)
                pieces.push_back(piece);
            continue;
        }
        pieces.push_back(piece);
    }
    std::string joined;
    for (const auto piece : pieces) {
        if (!joined.empty())
            joined += '/';
        joined += piece;
    }
    return isAbsolute ? "/" + joined : joined;
}

bool HomeAccessBookmark::isAllowedHomeAccessGrant(std::string_view path, const FileURL& currentHome)
{
    const auto candidate = normalize(path);
    const auto home = normalize(currentHome.standardizedPath());
    // Without this an empty home would admit "/Library", and a home of "/" would admit the whole
    // disk.
    if (home.empty() || home == "/")
        return false;
    return candidate == home || candidate == home + "/Library";
}

HomeAccessBookmark HomeAccessBookmark::make(const FileURL& picked, const FileURL& currentHome,
                                            const FolderAccessContext& context, Platform::Date now)
{
    const auto url = picked.standardized();
    const auto& path = url.path();
    const auto& fileSystem = *context.fileSystem;
    // Opened before the first file system query and held until the bookmark is captured, or until
    // a check throws.
    TemporarySecurityScopedAccess access(url, context.securityScope);

    // Tested before the link check, which counts an unreadable status as a link and would report a
    // missing item as the wrong home.
    if (!fileSystem.directoryExists(path))
        throw HomeAccessBookmarkError::notDirectory(path);
    // A link chosen in place of the home would let the grant follow wherever the link points.
    if (isSymbolicLink(path, fileSystem).value_or(true))
        throw HomeAccessBookmarkError::notCurrentUserHome(path);
    if (!holdsForHome(path, currentHome, fileSystem))
        throw HomeAccessBookmarkError::notCurrentUserHome(path);
    // The picked folder is no link itself, but a folder above it may be, so the place it really
    // leads to must pass as well.
    if (!holdsForHome(fileSystem.resolvingSymlinks(path), currentHome, fileSystem))
        throw HomeAccessBookmarkError::notCurrentUserHome(path);

    return {
        .fallbackPath = path,
        .effectiveHomeFallbackPath = currentHome.standardizedPath(),
        .bookmarkData = Platform::BookmarkData::capture(url, fileSystem).encoded(),
        .createdAt = now,
    };
}

ResolvedHomeAccessBookmark HomeAccessBookmark::resolve(const FileURL& currentHome,
                                                       const FolderAccessContext& context) const
{
    const auto& fileSystem = *context.fileSystem;
    const auto resolved = Platform::BookmarkData::decode(bookmarkData).resolve(fileSystem);
    const auto url = resolved.url.standardized();
    // Checked against the home passed in now, not the one stored at grant time, so a folder that
    // fits only the earlier home comes back stale.
    const bool holds = holdsForHome(url.path(), currentHome, fileSystem) &&
                       holdsForHome(fileSystem.resolvingSymlinks(url.path()), currentHome, fileSystem);
    const bool isLink = isSymbolicLink(url.path(), fileSystem).value_or(true);
    return {
        .grantedURL = url,
        .effectiveHomeDirectory = currentHome.standardized(),
        .bookmarkWasStale = resolved.isStale || !holds || isLink,
        .originalBookmark = *this,
    };
}

void to_json(nlohmann::json& json, const HomeAccessBookmark& bookmark)
{
    json = {
        {"fallbackPath", bookmark.fallbackPath},
        {"effectiveHomeFallbackPath", bookmark.effectiveHomeFallbackPath},
        {"bookmarkData", Platform::Base64::encode(bookmark.bookmarkData)},
        {"createdAt", Json::date(bookmark.createdAt)},
    };
}

void from_json(const nlohmann::json& json, HomeAccessBookmark& bookmark)
{
    Json::requireObject(json, "a home access bookmark");
    const auto fallbackPath = Json::required<std::string>(json, "fallbackPath", Json::asString);
    const auto data = Platform::Base64::decode(Json::required<std::string>(json, "bookmarkData", Json::asString));
    if (!data)
        throw Json::DecodingError("\"bookmarkData\" is not Base64 text");
    // The whole value is built before it is assigned, so a field that throws leaves the target
    // unchanged.
    bookmark = {
        .fallbackPath = fallbackPath,
        .effectiveHomeFallbackPath =
            Json::optional<std::string>(json, "effectiveHomeFallbackPath", Json::asString).value_or(fallbackPath),
        .bookmarkData = *data,
        .createdAt = Json::required<Platform::Date>(json, "createdAt", Json::asDate),
    };
}

}  // namespace ZireviDU
