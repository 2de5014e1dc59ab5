#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileURL.h"
#include "ZireviDU/Core/Access/FolderAccessContext.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace ZireviDU {

struct ResolvedHomeAccessBookmark;

// The user's grant of their home folder (or its Library folder), kept as a bookmark so each
// operation can check it still names that folder.
struct HomeAccessBookmark {
    std::string fallbackPath;               // the granted folder when granted, standardized
    std::string effectiveHomeFallbackPath;  // the home it was granted for, standardized
    std::string bookmarkData;               // bytes
    Platform::Date createdAt;

    // Checks the picked folder and bookmarks it. Throws HomeAccessBookmarkError when it is not a
    // folder, is a link, or is not the home folder or its Library folder (before or after
    // resolving links); Platform::BookmarkError when the bookmark cannot be made.
    static HomeAccessBookmark make(const Platform::FileURL& picked, const Platform::FileURL& currentHome,
                                   const FolderAccessContext& context, Platform::Date now = Platform::Date::now());

    // Finds the granted folder again and re-checks the grant; opens no access. Throws
    // Platform::BookmarkError when the bookmark no longer resolves.
    ResolvedHomeAccessBookmark resolve(const Platform::FileURL& currentHome, const FolderAccessContext& context) const;

    // The grant rule, on text alone: the path is the home or the home's "Library" folder, after
    // normalize() and with exact (case-sensitive) comparison. A home that is empty or "/"
    // grants nothing.
    static bool isAllowedHomeAccessGrant(std::string_view path, const Platform::FileURL& currentHome);
    // The lexical form the rule compares: trailing "/" and "." dropped, ".." folded (above the
    // root it stays for a relative path and vanishes for an absolute one), "//" collapsed.
    static std::string normalize(std::string_view path);

    friend bool operator==(const HomeAccessBookmark&, const HomeAccessBookmark&) = default;
};

// A missing or null "effectiveHomeFallbackPath" reads as "fallbackPath".
void to_json(nlohmann::json& json, const HomeAccessBookmark& bookmark);
void from_json(const nlohmann::json& json, HomeAccessBookmark& bookmark);

// The grant as resolved for one operation.
struct ResolvedHomeAccessBookmark {
    Platform::FileURL grantedURL;              // standardized; where access is opened
    Platform::FileURL effectiveHomeDirectory;  // the home passed to the resolution, standardized
    // The grant no longer holds: the bookmark went stale, the folder moved away from the home or
    // its Library folder, or it became a link.
    bool bookmarkWasStale = false;
    HomeAccessBookmark originalBookmark;

    friend bool operator==(const ResolvedHomeAccessBookmark&, const ResolvedHomeAccessBookmark&) = default;
};

enum class HomeAccessState { authorized, missing };

}  // namespace ZireviDU
