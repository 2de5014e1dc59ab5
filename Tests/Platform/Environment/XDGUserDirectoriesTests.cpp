/*
 * Checks how the user-dirs format becomes folder paths: first from text alone, then from a file in
 * the configuration folder, and last as the choice of a folder to save in. The parser starts from
 * English defaults, which lines it accepts replace, and reading with no file present gives those
 * same defaults. The last two tests change a fixture tree step by step, so their expectations
 * depend on what the earlier steps left there.
 */
#include "Platform/Environment/XDGUserDirectories.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

using Platform::XDGUserDirectories;

TEST(XDGUserDirectoriesTests, ReadsTheUserDirsFormat)
{
    // Spaces before the key and around the equals sign are accepted. A value without quotes, a
    // relative path, and $HOME with no slash after it are not.
    const auto folders = XDGUserDirectories::parse("# written by xdg-user-dirs-update\n"
                                                   "XDG_DESKTOP_DIR=\"$HOME/\"\n"
                                                   "XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n"
                                                   "  XDG_DOCUMENTS_DIR = \"/data/My \\\"Docs\\\"/\"\n"
                                                   "XDG_MUSIC_DIR=$HOME/Unquoted\n"
                                                   "XDG_PICTURES_DIR=\"relative/Pictures\"\n"
                                                   "XDG_VIDEOS_DIR=\"$HOMEVideos\"\n"
                                                   "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\n",
                                                   "/home/u");
    EXPECT_FALSE(folders.desktop);  // pointed at the home folder: switched off
    EXPECT_EQ(folders.download, "/home/u/Telechargements");
    // The escaped quotes lose their backslashes and the closing slash is dropped.
    EXPECT_EQ(folders.documents, "/data/My \"Docs\"");
    // Values the format does not allow leave the English defaults in place.
    EXPECT_EQ(folders.music, "/home/u/Music");
    EXPECT_EQ(folders.pictures, "/home/u/Pictures");
    // A plain text replacement of $HOME would have given /home/uVideos here.
    EXPECT_EQ(folders.videos, "/home/u/Videos");
}

TEST(XDGUserDirectoriesTests, MissingFileGivesTheEnglishDefaults)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment();
    const auto& fileSystem = Platform::systemFileSystem();
    const auto defaults = XDGUserDirectories::defaults(environment.homeDirectory);
    EXPECT_EQ(XDGUserDirectories::read(environment.configHome, environment.homeDirectory, fileSystem), defaults);
    EXPECT_EQ(defaults.videos, environment.homeDirectory + "/Videos");

    // The same call has to see the new file, so a result remembered from the read above would
    // fail.
    tree.fileWithContents("home/tester/.config/user-dirs.dirs", "XDG_VIDEOS_DIR=\"$HOME/Filme\"\n");
    EXPECT_EQ(XDGUserDirectories::read(environment.configHome, environment.homeDirectory, fileSystem).videos,
              environment.homeDirectory + "/Filme");
}

TEST(XDGUserDirectoriesTests, FilesAreSavedInTheDocumentsFolderWhereThereIsOneElseTheHome)
{
    TestSupport::FixtureTree tree;
    const auto environment = tree.environment();
    const auto& fileSystem = Platform::systemFileSystem();
    const auto home = environment.homeDirectory;
    // Evaluates the choice anew at each call, so that it reflects the tree as it stands at that
    // point.
    const auto proposed = [&] { return XDGUserDirectories::documentsOrHome(environment.configHome, home, fileSystem); };
    tree.directory("home/tester");
    EXPECT_EQ(proposed(), home) << "no Documents folder yet";
    tree.directory("home/tester/Documents");
    EXPECT_EQ(proposed(), home + "/Documents");
    tree.fileWithContents("home/tester/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // The Documents folder made above still exists, but the file now names another one. The
    // fallback is the home, not the English default.
    EXPECT_EQ(proposed(), home) << "the named folder does not exist";
    tree.fileWithContents("home/tester/Dokumente", "x");
    EXPECT_EQ(proposed(), home) << "a file is not a folder";
    tree.fileWithContents("home/tester/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    tree.directory("elsewhere/Papers");
    tree.link("home/tester/Papers", tree.path("elsewhere/Papers"));
    EXPECT_EQ(proposed(), home + "/Papers") << "a link to a folder is a folder to save in";
    tree.fileWithContents("home/tester/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
    // The Papers link is still in place. A value of $HOME/ means no Documents folder at all, so
    // the result comes from the fallback.
    EXPECT_EQ(proposed(), home) << "switched off";
}
