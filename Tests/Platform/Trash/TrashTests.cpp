/*
 * Checks Trash on real folders in a fixture tree: moving items in, naming them, recording where
 * they came from, restoring them and picking the Trash folder for a volume. The helpers turn plain
 * paths into the opened parent folder and name that Trash works with, and read back what it wrote.
 * Tests that need a failing call, a false status or a call count give Trash a
 * FaultInjectingFileSystem, while the checks go on reading through the plain system one. Each test
 * builds its own tree, and the order of setup steps inside it often decides what is being tested.
 */
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/Foundation/FileURL.h"
#include "Platform/Trash/Trash.h"
#include "Support/FixtureTree.h"
#include "Support/ScratchVolume.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>

using namespace Platform;
using TestSupport::FixtureTree;
using TestSupport::ScratchVolume;

namespace {

// The helpers open and read through this one even when a test gives Trash a fault-injecting file
// system, so injected faults and call counts concern Trash's own work only.
const FileSystem& fs = systemFileSystem();

// The parent folder has to exist already. A TrashError from the move passes through to the caller,
// which is how the refusal tests see it.
TrashedItem trashPath(const Trash& trash, const std::string& path)
{
    auto parent = fs.openParent(path, LinkPolicy::refuseAnyLink);
    EXPECT_TRUE(parent.ok()) << path;
    return trash.moveToTrash(parent->first, parent->second);
}

// Returns void because the ASSERT macros leave the function they stand in; a failed one ends this
// helper, not the calling test. The destination may differ from where the item came from.
void restorePath(const Trash& trash, const TrashedItem& item, const std::string& destination)
{
    auto opened = trash.open(item.trashDirectory);
    ASSERT_TRUE(opened.ok());
    auto parent = fs.openParent(destination, LinkPolicy::refuseAnyLink);
    ASSERT_TRUE(parent.ok());
    // The item is looked up by the name it got in the Trash, which after a clash differs from its
    // old one, for example x_2.txt for x.txt.
    trash.restore(*opened, FileURL::fileURLWithPath(item.path).lastPathComponent(), parent->first, parent->second);
}

// Returns the value after Path= still percent-encoded, or an empty string when the file can't be
// read or isn't a complete info file. Either failure is also recorded against the running test.
std::string infoPathLine(const std::string& infoPath)
{
    const auto contents = fs.readFile(infoPath, 4096);
    EXPECT_TRUE(contents.ok()) << infoPath;
    std::smatch match;
    // The match results point into this string, so it must be a named object that outlives the
    // last use of match.
    const std::string text = contents.ok() ? *contents : std::string();
    // The whole text has to match, so a missing final newline, an extra line or a time zone after
    // the seconds counts as broken. A line Path=dir/item yields dir/item.
    EXPECT_TRUE(std::regex_match(text, match,
                                 std::regex("\\[Trash Info\\]\nPath=([^\n]*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n")))
        << text;
    // A successful match has two entries, the whole text and the path; a failed one has none.
    return match.size() > 1 ? match[1].str() : std::string();
}

// The path must exist. Callers compare the result whole with values such as 0700, so it has to
// hold permission bits without the file type.
std::uint32_t modeOf(const std::string& path)
{
    return fs.status(path)->mode;
}

// What trash-list, run against the fixture's data folder, lists below the fixture root.
std::vector<std::string> trashListPaths(const PlatformEnvironment& environment, const std::string& root)
{
    // Both variables are set for this one command, so the tool reads the fixture's Trash and not
    // that of the user running the tests.
    const auto command = "env HOME='" + environment.homeDirectory + "' XDG_DATA_HOME='" + environment.dataHome +
                         "' trash-list 2>/dev/null";
    std::vector<std::string> paths;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return paths;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        // fgets keeps the newline, but the last line of the output may lack one.
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // Whatever the tool prints before the path is cut off by searching for a space followed by
        // the root. Spaces later in the path survive, so "kept name.txt" stays whole, and lines
        // for paths outside the fixture are dropped.
        if (const auto at = text.find(' ' + root); at != std::string::npos)
            paths.push_back(text.substr(at + 1));
    }
    ::pclose(pipe);
    // Sorted so that the tests don't depend on the order in which the tool lists items.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

// The name has a space, a percent sign and a non-ASCII letter. It must stay as it is in files/ and
// in the info file's own name, and be encoded only inside the Path line.
TEST(TrashTests, MovesIntoTheHomeTrashWithAValidInfoFile)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/Downloads/a b%é.txt", "payload").directory("home/tester/Downloads/folder/x");
    const Trash trash(fs, environment);

    const auto file = trashPath(trash, tree.path("home/tester/Downloads/a b%é.txt"));
    EXPECT_EQ(file.trashDirectory, environment.homeTrash());
    EXPECT_EQ(file.path, environment.homeTrash() + "/files/a b%é.txt");
    EXPECT_EQ(file.infoPath, environment.homeTrash() + "/info/a b%é.txt.trashinfo");
    EXPECT_EQ(tree.read("home/tester/.local/share/Trash/files/a b%é.txt"), "payload");
    EXPECT_FALSE(tree.exists("home/tester/Downloads/a b%é.txt"));
    // The home Trash records the absolute path; a Trash on another volume records one relative to
    // that volume.
    EXPECT_EQ(percentDecode(infoPathLine(file.infoPath)), tree.path("home/tester/Downloads/a b%é.txt"));
    // Decoding leaves a bare space alone, so the check above would pass even if the space had not
    // been encoded.
    EXPECT_EQ(infoPathLine(file.infoPath).find(' '), std::string::npos);
    // Nothing here lays out a Trash beforehand, so these are the modes the move itself gives: both
    // the folder and the info file are closed to everyone but their owner.
    EXPECT_EQ(modeOf(environment.homeTrash()), 0700u);
    EXPECT_EQ(modeOf(file.infoPath), 0600u);

    // A folder goes in whole, with what is below it.
    const auto folder = trashPath(trash, tree.path("home/tester/Downloads/folder"));
    EXPECT_TRUE(fs.directoryExists(folder.path + "/x"));
}

TEST(TrashTests, NameClashesGetUniqueNamesAndNothingIsOverwritten)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/a/x.txt", "first")
        .fileWithContents("home/tester/b/x.txt", "second")
        .fileWithContents("home/tester/c/x.txt", "third")
        // A stray entry in files/ without an info file still holds its name.
        .fileWithContents("home/tester/.local/share/Trash/files/x_3.txt", "stray")
        .directory("home/tester/.local/share/Trash/info");
    const Trash trash(fs, environment);
    // The first item finds x.txt free and the second gets x_2.txt. The third finds both taken and
    // x_3.txt held by the stray file, so it ends at x_4.txt.
    const auto first = trashPath(trash, tree.path("home/tester/a/x.txt"));
    const auto second = trashPath(trash, tree.path("home/tester/b/x.txt"));
    const auto third = trashPath(trash, tree.path("home/tester/c/x.txt"));
    EXPECT_EQ(FileURL::fileURLWithPath(first.path).lastPathComponent(), "x.txt");
    EXPECT_EQ(FileURL::fileURLWithPath(second.path).lastPathComponent(), "x_2.txt");
    EXPECT_EQ(FileURL::fileURLWithPath(third.path).lastPathComponent(), "x_4.txt");
    EXPECT_EQ(fs.readFile(first.path, 100).value(), "first");
    EXPECT_EQ(fs.readFile(second.path, 100).value(), "second");
    EXPECT_EQ(fs.readFile(third.path, 100).value(), "third");
    EXPECT_EQ(tree.read("home/tester/.local/share/Trash/files/x_3.txt"), "stray");
    // The try that failed on the stray file must leave no info file behind, or the stray would
    // appear to be an item trashed from c/.
    EXPECT_FALSE(tree.exists("home/tester/.local/share/Trash/info/x_3.txt.trashinfo"));
}

TEST(TrashTests, NamesFitTheFileSystemLimit)
{
    // A leading dot doesn't start an extension, so the number goes at the very end; otherwise it
    // goes before the last extension only.
    EXPECT_EQ(Trash::trashName(".bashrc", 2), ".bashrc_2");
    EXPECT_EQ(Trash::trashName("archive.tar.gz", 3), "archive.tar_3.gz");
    std::string longName;
    // The letter takes two bytes in UTF-8, so the loop ends at exactly 300 bytes.
    while (longName.size() < 300)
        longName += "é";
    const auto trimmed = Trash::trashName(longName + ".txt", 12);
    // The info file adds ten bytes to the name and must itself fit in 255, which leaves 245 for
    // the name in files/.
    EXPECT_LE(trimmed.size() + std::string(".trashinfo").size(), 255u);
    EXPECT_EQ(trimmed.substr(trimmed.size() - 7), "_12.txt");
    // The ending _12.txt has seven bytes and each whole letter two, so an uncut sequence always
    // gives an odd total.
    EXPECT_EQ(trimmed.size() % 2, 1u) << "no split UTF-8 sequence";

    // Names of odd bytes: runs of continuation bytes, dots, and the two cut together.
    const std::string continuation(300, '\x80');
    // These names offer no lead byte to cut back to, so a trim that searches for the start of a
    // character could eat the whole name.
    for (const auto& name : {continuation, "." + continuation + ".", "a" + continuation, continuation + "..",
                             std::string(260, '.')}) {
        for (int attempt : {1, 2}) {
            const auto trashed = Trash::trashName(name, attempt);
            EXPECT_LE(trashed.size() + std::string(".trashinfo").size(), 255u);
            // More than two bytes rules out an empty name, "." and "..", none of which can name an
            // item.
            EXPECT_GT(trashed.size(), 2u);
            EXPECT_EQ(trashed.find('/'), std::string::npos);
        }
        EXPECT_NE(Trash::trashName(name, 1), Trash::trashName(name, 2));
    }

    // Long names that end in what a numbered try adds: wherever the cut falls, no two tries share
    // a name.
    for (std::size_t length = 220; length <= 250; ++length) {
        for (const std::string ending : {"_2", "_10", "_2.txt", "_10000.txt"}) {
            const auto name = std::string(length, 'a') + ending;
            std::set<std::string> names;
            // The tries add endings of different lengths, so the cut falls at different places.
            // The set drops duplicates, so five entries mean five different names.
            for (int attempt : {1, 2, 3, 10, 10000})
                names.insert(Trash::trashName(name, attempt));
            EXPECT_EQ(names.size(), 5u) << name;
        }
    }
}

TEST(TrashTests, ALongNameOfContinuationBytesIsTrashed)
{
    FixtureTree tree;
    // At 251 bytes this is a legal file name, but with .trashinfo added it would be 261, so the
    // Trash has to shorten it.
    const std::string name = "." + std::string(250, '\x80');
    tree.directory("home/tester/.local/share").fileWithContents("home/tester/.cache/" + name, "data");
    const Trash trash(fs, tree.environment());
    const auto trashed = trashPath(trash, tree.path("home/tester/.cache/" + name));
    EXPECT_EQ(fs.readFile(trashed.path, 100).value(), "data");
    // Only the name inside the Trash is shortened. The info file keeps the full original path,
    // with each odd byte encoded, as restoring needs it.
    EXPECT_EQ(infoPathLine(trashed.infoPath), percentEncodePath(tree.path("home/tester/.cache/" + name)));
}

TEST(TrashTests, AFailedMoveLeavesTheItemAndNoInfoFile)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/a/item", "data");
    FaultInjectingFileSystem faulty;
    // The fault is tied to the item's own path, so the earlier rename that puts the info file in
    // place still succeeds. The info file therefore exists when the move fails and has to be taken
    // away again.
    faulty.fail(FileOperation::renameAt, tree.path("home/tester/a/item"), EACCES);
    const Trash trash(faulty, environment);
    try {
        trashPath(trash, tree.path("home/tester/a/item"));
        FAIL() << "the move should fail";
    } catch (const TrashError& error) {
        EXPECT_EQ(error.code(), EACCES);
        EXPECT_NE(std::string(error.what()).find(tree.path("home/tester/a/item")), std::string::npos);
    }
    EXPECT_EQ(tree.read("home/tester/a/item"), "data");
    // The folder must be there and be empty, which also rules out a leftover temporary file.
    auto info = fs.openDirectory(environment.homeTrash() + "/info", LinkPolicy::refuseAnyLink);
    ASSERT_TRUE(info.ok());
    EXPECT_TRUE(fs.entries(*info).empty());
}

TEST(TrashTests, AnInfoFileIsNeverSeenHalfWritten)
{
    // What a kill at each rename would leave in info/: nothing before the info file is in place,
    // and a whole info file when the item moves.
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/a/item", "data");
    FaultInjectingFileSystem faulty;
    std::vector<std::string> seen;
    // Runs ahead of each rename Trash makes and notes what another program would find in info/ at
    // that moment.
    faulty.before(FileOperation::renameAt, [&](const std::string&) {
        std::string state;
        for (const auto& entry : std::filesystem::directory_iterator(environment.homeTrash() + "/info")) {
            const auto name = entry.path().filename().string();
            // Files with other endings are passed over, since trash tools look only for
            // .trashinfo; a temporary file may stand here while it is being written.
            if (name.ends_with(".trashinfo"))
                state += name + (infoPathLine(entry.path().string()).empty() ? " broken" : " whole");
        }
        seen.push_back(state);
    });
    const Trash trash(faulty, environment);
    trashPath(trash, tree.path("home/tester/a/item"));
    // Two renames in this order: first the finished info file gets its real name, then the item
    // moves. Moving the item first, or writing the info file in place, would give a different
    // list.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "item.trashinfo whole"}));
    // The hook ignores temporary files, so the end state is counted separately: item.trashinfo and
    // nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(environment.homeTrash() + "/info"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(TrashTests, RestoreMovesBackWithoutReplacingAndDropsTheInfoFile)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/a/item", "data").fileWithContents("home/tester/a/other", "other");
    const Trash trash(fs, environment);
    const auto trashed = trashPath(trash, tree.path("home/tester/a/item"));

    // The destination is taken, so the restore must fail and leave the other file, the trashed
    // item and its info file as they were. The second restore below relies on that.
    EXPECT_THROW(restorePath(trash, trashed, tree.path("home/tester/a/other")), TrashError);
    EXPECT_EQ(tree.read("home/tester/a/other"), "other");
    EXPECT_TRUE(fs.exists(trashed.path));
    EXPECT_TRUE(fs.exists(trashed.infoPath));

    restorePath(trash, trashed, tree.path("home/tester/a/item"));
    EXPECT_EQ(tree.read("home/tester/a/item"), "data");
    EXPECT_FALSE(fs.exists(trashed.path));
    EXPECT_FALSE(fs.exists(trashed.infoPath));
}

TEST(TrashTests, ItemsOnAnotherVolumeUseThatVolumesTrash)
{
    struct Case {
        const char* name;
        const char* sharedTrash;  // "" none, "sticky", "plain", "link"
        // UID is replaced below by the user's number, which is known only when the test runs.
        const char* expectedTrash;
    };
    const Case cases[] = {{"none", "", ".Trash-UID"},
                          {"sticky", "sticky", ".Trash/UID"},
                          {"not sticky", "plain", ".Trash-UID"},
                          {"linked", "link", ".Trash-UID"}};
    for (const auto& c : cases) {
        FixtureTree tree;
        const auto environment = tree.environment();
        // Declared after the tree, so it is destroyed before the tree whose folder it is mounted
        // on.
        ScratchVolume volume(tree.path("volume"));
        if (!volume.isMounted())
            GTEST_SKIP() << "no private mount namespace here";
        // The item is written after mounting. Written earlier, it would lie in the folder beneath
        // the mount and be hidden by it.
        tree.directory("home/tester/.local/share").fileWithContents("volume/dir/item", "data").directory("elsewhere");
        const std::string shared = c.sharedTrash;
        // A shared .Trash is used only if it is a real folder with the sticky bit, which stops
        // users from removing each other's entries. The mode is set with chmod because the umask
        // doesn't affect it.
        if (shared == "sticky" || shared == "plain") {
            tree.directory("volume/.Trash");
            ::chmod(tree.path("volume/.Trash").c_str(), shared == "sticky" ? 01777 : 0777);
        } else if (shared == "link") {
            tree.link("volume/.Trash", tree.path("elsewhere"));
        }
        const Trash trash(fs, environment);
        const auto trashed = trashPath(trash, tree.path("volume/dir/item"));
        std::string expected = c.expectedTrash;
        // For user 1000, .Trash-UID becomes .Trash-1000 and .Trash/UID becomes .Trash/1000.
        expected.replace(expected.find("UID"), 3, std::to_string(environment.userID));
        EXPECT_EQ(trashed.trashDirectory, tree.path("volume/" + expected)) << c.name;
        EXPECT_EQ(fs.readFile(trashed.path, 100).value(), "data") << c.name;
        EXPECT_EQ(infoPathLine(trashed.infoPath), "dir/item") << c.name << ": relative to the volume";
        EXPECT_EQ(modeOf(trashed.trashDirectory), 0700u) << c.name;
        EXPECT_FALSE(tree.exists("home/tester/.local/share/Trash/files/item")) << c.name;
        EXPECT_EQ(trash.trashDirectories(tree.path("volume/dir/item")),
                  (std::vector<std::string>{trashed.trashDirectory}))
            << c.name << ": the home Trash was never made";
        // Matters for the linked case: no folder for the user may be made through the link.
        EXPECT_FALSE(fs.exists(tree.path("elsewhere/" + std::to_string(environment.userID)))) << c.name;
    }
}

TEST(TrashTests, AnItemWhoseVolumeHasNoUsableTrashIsNeverCopied)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    ScratchVolume volume(tree.path("volume"));
    if (!volume.isMounted())
        GTEST_SKIP() << "no private mount namespace here";
    tree.directory("home/tester").fileWithContents("volume/item", "data");
    // Has to come after the item is written, since nothing can be created on the volume from here
    // on.
    ASSERT_TRUE(volume.makeReadOnly());
    const Trash trash(fs, environment);
    try {
        trashPath(trash, tree.path("volume/item"));
        FAIL() << "the move should fail";
    } catch (const TrashError& error) {
        // The volume's own Trash is the last one tried; its refusal says why.
        EXPECT_EQ(error.code(), EROFS);
        // The message names the folder that was refused, then the reason, then the item.
        EXPECT_EQ(std::string(error.what()), "The Trash folder " + tree.path("volume/.Trash-") +
                                                 std::to_string(environment.userID) +
                                                 " could not be made or opened (Read-only file system): " +
                                                 tree.path("volume/item"));
    }
    EXPECT_EQ(tree.read("volume/item"), "data");
    // The home Trash is on another volume, so using it would mean copying the data; it must not
    // even be created.
    EXPECT_FALSE(tree.exists("home/tester/.local/share/Trash"));
}

// Items of the home's volume go to the home Trash or nowhere, and only to a home Trash that is the
// user's own: the Trash folder, its files/ and its info/ real folders of the user's that no one
// else may write in. Anything else refuses the item with the reason and leaves it in place. Tests
// run as root, so another owner and other permission bits are reported through the fault-injecting
// file system.
TEST(TrashTests, AnItemOfTheHomesVolumeGoesToTheHomesOwnTrashOrNowhere)
{
    const std::string trashFolder = "home/tester/.local/share/Trash";
    struct Case {
        const char* name;
        // False when the case cannot be set up on this machine.
        std::function<bool(FixtureTree&, FaultInjectingFileSystem&, std::optional<ScratchVolume>&)> spoil;
        std::string refusedFolder;  // below the Trash folder
        std::string said;
        int code;
    };
    // Makes a spoil function that lays out a proper Trash and then has one folder's status
    // reported wrongly, so that status is the only reason to refuse. The inner function copies its
    // captures because it outlives this call.
    const auto reported = [&](const std::string& folder, std::function<void(FileStatus&)> change) {
        return [=](FixtureTree& tree, FaultInjectingFileSystem& faults, std::optional<ScratchVolume>&) {
            tree.directory(trashFolder + "/files").directory(trashFolder + "/info");
            faults.reportStatus(tree.path(trashFolder + folder), change);
            return true;
        };
    };
    // One more than the real owner is another user whoever runs the tests, root included.
    const auto anotherOwner = [](FileStatus& status) { status.ownerID += 1; };
    const Case cases[] = {
        {"a link",
         [&](FixtureTree& tree, FaultInjectingFileSystem&, std::optional<ScratchVolume>&) {
             tree.directory("elsewhere").link(trashFolder, tree.path("elsewhere"));
             return true;
         },
         "", "is a link or not a folder", ENOTDIR},
        {"not writable",
         [&](FixtureTree& tree, FaultInjectingFileSystem& faults, std::optional<ScratchVolume>&) {
             // No Trash exists in this case, so the move has to create one, and that call fails.
             faults.fail(FileOperation::createDirectoryAt, tree.path(trashFolder), EROFS);
             return true;
         },
         "", "could not be made or opened (Read-only file system)", EROFS},
        {"files on another volume",
         [&](FixtureTree& tree, FaultInjectingFileSystem&, std::optional<ScratchVolume>& volume) {
             tree.directory(trashFolder + "/info");
             // The volume belongs to the loop below, so it stays mounted while the item is being
             // moved.
             volume.emplace(tree.path(trashFolder + "/files"));
             return volume->isMounted();
         },
         "/files", "is on another volume", EXDEV},
        {"the Trash of another user", reported("", anotherOwner), "", "belongs to another user", EACCES},
        {"files/ of another user", reported("/files", anotherOwner), "/files", "belongs to another user", EACCES},
        {"info/ of another user", reported("/info", anotherOwner), "/info", "belongs to another user", EACCES},
        {"the Trash writable by everyone", reported("", [](FileStatus& status) { status.mode |= 0777; }), "",
         "can be written by other users", EACCES},
        {"info/ writable by its group", reported("/info", [](FileStatus& status) { status.mode |= 0020; }), "/info",
         "can be written by other users", EACCES},
    };
    for (const auto& c : cases) {
        FixtureTree tree;
        FaultInjectingFileSystem faults;
        std::optional<ScratchVolume> volume;
        tree.directory("home/tester/.local/share").fileWithContents("home/tester/.cache/item", "data");
        // Passes over this case only; GTEST_SKIP would end the test and with it the cases that
        // follow.
        if (!c.spoil(tree, faults, volume))
            continue;
        const Trash trash(faults, tree.environment());
        try {
            trashPath(trash, tree.path("home/tester/.cache/item"));
            // Not fatal, unlike FAIL, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": the move should fail";
        } catch (const TrashError& error) {
            EXPECT_EQ(error.code(), c.code) << c.name;
            // For files/ of another user the text names the Trash folder with /files added, then
            // "belongs to another user", then the item's path.
            EXPECT_EQ(std::string(error.what()), "The Trash folder " + tree.path(trashFolder) + c.refusedFolder + " " +
                                                     c.said + ": " + tree.path("home/tester/.cache/item"))
                << c.name;
        }
        EXPECT_EQ(tree.read("home/tester/.cache/item"), "data") << c.name;
        EXPECT_FALSE(tree.exists(trashFolder + "/info/item.trashinfo")) << c.name;
    }
}

TEST(TrashTests, ABatchReopensTheTrashOnlyWhenItIsNoLongerInPlace)
{
    // Between the first and the second item of one batch the Trash changes. A Trash that vanished
    // or was replaced by another folder is opened afresh and takes the item; one replaced by a
    // link (to its old self, even) refuses the item as a first item would be refused. The old
    // Trash never receives the second item.
    const std::string trashFolder = "home/tester/.local/share/Trash";
    struct Case {
        const char* name;
        std::function<void(const FixtureTree&)> change;
        bool secondIsTrashed;
        std::string refusedFolder = {};  // below the Trash folder, when the item is refused
    };
    // A folder that is already open stays the same folder after a rename, so a batch that trusted
    // its open folders would put the second item into "old".
    const auto moveAway = [&](const FixtureTree& tree, const std::string& folder) {
        std::filesystem::rename(tree.path(folder), tree.path("old"));
    };
    const Case cases[] = {
        {"unchanged", [](const FixtureTree&) {}, true},
        {"vanished", [&](const FixtureTree& tree) { moveAway(tree, trashFolder); }, true},
        {"replaced by another folder",
         [&](const FixtureTree& tree) {
             moveAway(tree, trashFolder);
             std::filesystem::create_directory(tree.path(trashFolder));
         },
         true},
        {"replaced by a link to itself",
         [&](const FixtureTree& tree) {
             // The link leads to the very folder the batch used before, so a check that followed
             // links would see no change.
             moveAway(tree, trashFolder);
             std::filesystem::create_directory_symlink(tree.path("old"), tree.path(trashFolder));
         },
         false, ""},
        {"files folder replaced by a link to itself",
         [&](const FixtureTree& tree) {
             moveAway(tree, trashFolder + "/files");
             std::filesystem::create_directory_symlink(tree.path("old"), tree.path(trashFolder + "/files"));
         },
         false, "/files"},
        {"info folder replaced by a link to itself",
         [&](const FixtureTree& tree) {
             moveAway(tree, trashFolder + "/info");
             std::filesystem::create_directory_symlink(tree.path("old"), tree.path(trashFolder + "/info"));
         },
         false, "/info"},
    };
    for (const auto& c : cases) {
        FixtureTree tree;
        tree.fileWithContents("home/tester/.cache/first", "1").fileWithContents("home/tester/.cache/second", "2");
        // No faults are set here; it serves to count the calls.
        FaultInjectingFileSystem counting;
        const Trash trash(counting, tree.environment());
        Trash::Batch batch;
        // Opened through the plain file system, so it doesn't add to the count.
        auto cache = fs.openDirectory(tree.path("home/tester/.cache"), LinkPolicy::refuseAnyLink);
        ASSERT_TRUE(cache.ok());
        trash.moveToTrash(*cache, "first", batch);
        // Taken after the first item, when the Trash has been opened once; the second item is
        // measured against it.
        const auto opened = counting.calls(FileOperation::openDirectoryAt);
        c.change(tree);
        try {
            const auto second = trash.moveToTrash(*cache, "second", batch);
            EXPECT_TRUE(c.secondIsTrashed) << c.name;
            EXPECT_EQ(second.path, tree.path(trashFolder + "/files/second")) << c.name;
            EXPECT_EQ(tree.read(trashFolder + "/files/second"), "2") << c.name;
            // Checks both directions: an unchanged Trash must cause no further opening, and a
            // changed one must cause some.
            EXPECT_EQ(counting.calls(FileOperation::openDirectoryAt) > opened, std::string(c.name) != "unchanged")
                << c.name << ": the Trash is opened again only when it changed";
        } catch (const TrashError& error) {
            EXPECT_FALSE(c.secondIsTrashed) << c.name << ": " << error.what();
            EXPECT_EQ(std::string(error.what()), "The Trash folder " + tree.path(trashFolder) + c.refusedFolder +
                                                     " is a link or not a folder: " +
                                                     tree.path("home/tester/.cache/second"))
                << c.name;
            EXPECT_EQ(tree.read("home/tester/.cache/second"), "2") << c.name;
        }
        // Exists in each case but the unchanged one. Searching for names that begin with "second"
        // finds the item, its info file and numbered variants alike.
        if (tree.exists("old")) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path("old"))) {
                EXPECT_EQ(entry.path().filename().string().rfind("second", 0), std::string::npos)
                    << c.name << ": " << entry.path();
            }
        }
    }
}

TEST(TrashTests, OtherTrashToolsSeeWhatWeTrashAndRestore)
{
    FixtureTree tree;
    const auto environment = tree.environment();
    tree.fileWithContents("home/tester/a/kept name.txt", "1").fileWithContents("home/tester/a/restored", "2");
    const Trash trash(fs, environment);
    const auto kept = trashPath(trash, tree.path("home/tester/a/kept name.txt"));
    const auto restored = trashPath(trash, tree.path("home/tester/a/restored"));
    // Needs the trash-list command installed; without it the list is empty and the comparison
    // fails. The expected paths are in sorted order, as the helper returns them.
    EXPECT_EQ(trashListPaths(environment, tree.root()),
              (std::vector<std::string>{tree.path("home/tester/a/kept name.txt"), tree.path("home/tester/a/restored")}));
    // Only the restored item may vanish from the tool's list; the other has to stay.
    restorePath(trash, restored, tree.path("home/tester/a/restored"));
    EXPECT_EQ(trashListPaths(environment, tree.root()),
              (std::vector<std::string>{tree.path("home/tester/a/kept name.txt")}));
}
