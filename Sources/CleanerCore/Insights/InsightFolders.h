#pragma once

#include "CleanerCore/Insights/KeeperLocationRanks.h"
#include "Platform/Environment/PlatformEnvironment.h"
#include "Platform/Environment/XDGUserDirectories.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Platform/Foundation/FileURL.h"

#include <optional>
#include <string>
#include <vector>

namespace CleanerCore {

// The user's main folders an insight scan looks at, in scan order, with the ones from which
// insight files may be cleaned, the folder whose files form the downloads list, and where a
// duplicate's copy had best stay.
struct InsightFolders {
    struct Root {
        Platform::FileURL url;  // a directory URL
        bool isCleanupRoot = false;
    };

    std::vector<Root> roots;
    std::optional<std::string> downloadsPath;  // standardized
    KeeperLocationRanks keeperRanks;

    // Downloads, Desktop, Documents, Movies, Pictures and Music below the home folder (cleanup
    // roots), then Library/Application Support and Library/Developer (storage map only).
    static InsightFolders macOS(const Platform::FileURL& homeDirectory);
    // The user's download, desktop, documents, videos, pictures and music folders (cleanup roots),
    // then the data home; a switched-off user folder is left out.
    static InsightFolders linux(const Platform::XDGUserDirectories& directories, const std::string& dataHome);
    // The running platform's folders for this home; on Linux the user-dirs file is read with
    // $HOME standing for `homeDirectory`.
    static InsightFolders forEnvironment(const Platform::FileURL& homeDirectory,
                                         const Platform::PlatformEnvironment& environment,
                                         const Platform::FileSystem& fileSystem);
};

}  // namespace CleanerCore
