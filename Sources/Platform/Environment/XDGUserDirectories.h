#pragma once

#include "Platform/FileSystem/FileSystem.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The user's named folders as the freedesktop.org user-dirs file sets them
// ($XDG_CONFIG_HOME/user-dirs.dirs). A folder the file leaves unset takes its English default
// below the home folder; a folder the file points at the home folder itself is switched off and
// absent here, as the format defines.
struct XDGUserDirectories {
    std::optional<std::string> download;
    std::optional<std::string> desktop;
    std::optional<std::string> documents;
    std::optional<std::string> videos;
    std::optional<std::string> pictures;
    std::optional<std::string> music;

    // The English defaults: Downloads, Desktop, Documents, Videos, Pictures and Music below `home`.
    static XDGUserDirectories defaults(const std::string& home);
    // Reads `configHome`/user-dirs.dirs; an unreadable or missing file leaves every default in place.
    static XDGUserDirectories read(const std::string& configHome, const std::string& home,
                                   const FileSystem& fileSystem);
    // Where a file the user saves should be proposed: the documents folder when it is set and is
    // a folder (a link to one counts), otherwise the home folder.
    static std::string documentsOrHome(const std::string& configHome, const std::string& home,
                                       const FileSystem& fileSystem);
    // The same from the file's text.
    static XDGUserDirectories parse(std::string_view text, const std::string& home);

    friend bool operator==(const XDGUserDirectories&, const XDGUserDirectories&) = default;
};

}  // namespace Platform
