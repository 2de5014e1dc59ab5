/*
 * Builds the list of root folders for a scan, along with the downloads path and the keeper ranks,
 * from the platform's own folder layout. The platform is chosen first; macOS uses fixed names
 * below the home folder, while Linux uses the configured user folders and the data home.
 */
#include "CleanerCore/Insights/InsightFolders.h"

namespace CleanerCore {
namespace {

Platform::FileURL folderURL(const std::string& path)
{
    return Platform::FileURL::fileURLWithPath(path, true).standardized();
}

}  // namespace

InsightFolders InsightFolders::macOS(const Platform::FileURL& homeDirectory)
{
    InsightFolders folders{{}, std::nullopt, KeeperLocationRanks::macOS()};
    const auto home = homeDirectory.standardized();
    for (const auto* name : {"Downloads", "Desktop", "Documents", "Movies", "Pictures", "Music"})
        folders.roots.push_back({home.appendingPathComponent(name, true), true});
    for (const auto* name : {"Library/Application Support", "Library/Developer"})
        folders.roots.push_back({folderURL(home.path() + "/" + name), false});
    // Relies on "Downloads" being the first name in the list above; with another order a different
    // folder would feed the downloads list.
    folders.downloadsPath = folders.roots.front().url.path();
    return folders;
}

InsightFolders InsightFolders::linux(const Platform::XDGUserDirectories& directories, const std::string& dataHome)
{
    InsightFolders folders{{}, std::nullopt, KeeperLocationRanks::linux(directories)};
    // An unset folder is skipped, so the first root need not be the download folder. The downloads
    // path is therefore taken from the directories themselves, standardized the same way as the
    // root, because the scan compares the two as strings.
    for (const auto* folder : {&directories.download, &directories.desktop, &directories.documents,
                               &directories.videos, &directories.pictures, &directories.music})
        if (*folder)
            folders.roots.push_back({folderURL(**folder), true});
    folders.roots.push_back({folderURL(dataHome), false});
    if (directories.download)
        folders.downloadsPath = folderURL(*directories.download).path();
    return folders;
}

InsightFolders InsightFolders::forEnvironment(const Platform::FileURL& homeDirectory,
                                              const Platform::PlatformEnvironment& environment,
                                              const Platform::FileSystem& fileSystem)
{
    // Every other platform kind gets the Linux layout.
    if (environment.kind == Platform::PlatformKind::macOS)
        return macOS(homeDirectory);
    const auto home = homeDirectory.standardizedPath();
    return linux(Platform::XDGUserDirectories::read(environment.configHome, home, fileSystem), environment.dataHome);
}

}  // namespace CleanerCore
