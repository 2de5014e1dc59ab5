/*
 * Exercises the system's file operations on real files in a fixture tree: status, opening,
 * listing, creating, renaming, reading and resolving links. Most tests make a tree, act through
 * the shared file system and then check the result by a second route, such as a status by path or
 * the tree's own read. FaultInjectingFileSystem serves as a second implementation: where it
 * inherits default steps, the same expectations run against both, so the quick way and the
 * step-by-step way must agree on results and error codes. The last test covers its injected
 * faults, hooks and call counts.
 */
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Platform/FileSystem/FileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace Platform;
using TestSupport::FixtureTree;

namespace {

const FileSystem& fs = systemFileSystem();

// Lists a folder through a handle and sorts the names, because a folder gives its entries in no
// fixed order and the callers compare whole vectors.
std::vector<std::string> names(const FileSystem& fileSystem, const std::string& path)
{
    auto directory = fileSystem.openDirectory(path, LinkPolicy::refuseFinalLink);
    EXPECT_TRUE(directory.ok());
    std::vector<std::string> result;
    for (const auto& entry : fileSystem.entries(*directory))
        result.push_back(entry.name);
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

TEST(FileSystemTests, StatusNeverFollowsTheItemsOwnLink)
{
    FixtureTree tree;
    // A link's target is read from the folder that holds the link, so dir/l leads to dir/a. The
    // target of dangling does not exist, yet its status must still succeed.
    tree.file("dir/a", 5000).link("dir/l", "a").link("dangling", "nowhere").fifo("pipe").socket("sock");
    struct Case {
        const char* path;
        FileType type;
    };
    const Case cases[] = {{"dir", FileType::directory}, {"dir/a", FileType::regular}, {"dir/l", FileType::symbolicLink},
                          {"dangling", FileType::symbolicLink}, {"pipe", FileType::fifo}, {"sock", FileType::socket}};
    for (const auto& c : cases) {
        const auto status = fs.status(tree.path(c.path));
        ASSERT_TRUE(status.ok()) << c.path;
        EXPECT_EQ(status->type, c.type) << c.path;
    }
    const auto file = fs.status(tree.path("dir/a"));
    EXPECT_EQ(file->size, 5000u);
    // How much space 5000 bytes take depends on the volume, so this is just a lower bound.
    EXPECT_GE(file->allocatedSize, 4096u);
    // An equal inode number shows that following the link reached the file itself.
    EXPECT_EQ(fs.statusFollowingLinks(tree.path("dir/l"))->inode, file->inode);
    EXPECT_EQ(fs.status(tree.path("missing")).error().code, ENOENT);
}

TEST(FileSystemTests, OpeningRefusesLinksAsAsked)
{
    FixtureTree tree;
    tree.directory("real/inner").link("linked", "real");
    EXPECT_TRUE(fs.openDirectory(tree.path("real/inner"), LinkPolicy::refuseAnyLink).ok());
    EXPECT_FALSE(fs.openDirectory(tree.path("linked"), LinkPolicy::refuseFinalLink).ok());
    // Here the link is in the middle of the path and the last component is a real folder. That
    // passes when the final link alone is refused, and fails on the next line when any link is.
    EXPECT_TRUE(fs.openDirectory(tree.path("linked/inner"), LinkPolicy::refuseFinalLink).ok());
    EXPECT_FALSE(fs.openDirectory(tree.path("linked/inner"), LinkPolicy::refuseAnyLink).ok());
    auto root = fs.openDirectory(tree.root(), LinkPolicy::refuseAnyLink);
    ASSERT_TRUE(root.ok());
    EXPECT_FALSE(fs.openDirectoryAt(*root, "linked").ok());
    // The name must be one component below the handle. An empty name, a dot name or a name with a
    // slash would lead to the folder itself, out of it, or through several levels in one step.
    for (const char* badName : {"", ".", "..", "real/inner"})
        EXPECT_EQ(fs.openDirectoryAt(*root, badName).error().code, EINVAL) << badName;
}

TEST(FileSystemTests, ListsOddNamesByteForByte)
{
    FixtureTree tree;
    // The bytes ff and fe occur nowhere in valid UTF-8, and the name also holds a space and a line
    // break. Any conversion or splitting by lines on the way would change it.
    const std::string odd = "bad\xff\xfe name\nline";
    tree.file("d/" + odd).file("d/.hidden");
    EXPECT_EQ(names(fs, tree.path("d")), (std::vector<std::string>{".hidden", odd}));
}

// A handle listed again (or moved and listed again) starts over at the first entry.
TEST(FileSystemTests, ListingAFolderTwiceGivesEveryEntryTwice)
{
    FixtureTree tree;
    tree.file("d/a").file("d/b").file("d/c");
    auto directory = fs.openDirectory(tree.path("d"), LinkPolicy::refuseFinalLink);
    ASSERT_TRUE(directory.ok());
    EXPECT_EQ(fs.entries(*directory).size(), 3u);
    EXPECT_EQ(fs.entries(*directory).size(), 3u);
    // The handle is moved after complete listings, so a read position carried along with it would
    // show up as fewer than three entries.
    const DirectoryHandle moved = std::move(*directory);
    EXPECT_EQ(fs.entries(moved).size(), 3u);
}

// Whatever the process umask clears, a created file has exactly the mode asked for.
TEST(FileSystemTests, CreatedFilesHaveTheRequestedMode)
{
    FixtureTree tree;
    tree.directory("d");
    const auto folder = fs.openDirectory(tree.path("d"), LinkPolicy::refuseFinalLink);
    ASSERT_TRUE(folder.ok());
    // Modes such as 0666 lose bits under a common umask: with 022 a plain create would give 0644.
    // Mode 0400 shows that a file can be created without write permission for its owner.
    for (const std::uint32_t mode : {0600u, 0644u, 0666u, 0777u, 0400u}) {
        // The number is written in decimal, so mode 0600 makes the file f384. The name just has to
        // differ for each mode.
        const auto name = "f" + std::to_string(mode);
        ASSERT_TRUE(fs.createFileAt(*folder, name, mode).ok());
        // The mask keeps the set-user-ID, set-group-ID and sticky bits next to the permissions, so
        // a stray special bit fails the comparison as well.
        EXPECT_EQ(fs.status(tree.path("d/" + name))->mode & 07777u, mode) << std::oct << mode;
    }
}

TEST(FileSystemTests, RenameWithoutReplacingAndRemove)
{
    FixtureTree tree;
    tree.fileWithContents("a", "A").fileWithContents("b", "B");
    auto root = fs.openDirectory(tree.root(), LinkPolicy::refuseAnyLink);
    // The last argument asks for a rename that does not replace. The target exists, so the call
    // fails and both files stay as they were, which lets the next rename still find a.
    EXPECT_EQ(fs.renameAt(*root, "a", *root, "b", true).error().code, EEXIST);
    EXPECT_EQ(tree.read("b"), "B");
    EXPECT_TRUE(fs.renameAt(*root, "a", *root, "c", true).ok());
    EXPECT_EQ(tree.read("c"), "A");
    EXPECT_TRUE(fs.removeAt(*root, "c", false).ok());
    EXPECT_FALSE(tree.exists("c"));
}

TEST(FileSystemTests, CompleteFilesAppearWholeAndNeverReplace)
{
    // The system's own way (a nameless file linked into place) and the default built on the other
    // operations (a temporary name renamed without replacing), which test doubles inherit.
    FaultInjectingFileSystem inheriting;
    // The cast gives both list elements the same pointer type, without which the loop's list could
    // not be deduced.
    for (const FileSystem* fileSystem : {&fs, static_cast<const FileSystem*>(&inheriting)}) {
        FixtureTree tree;
        tree.fileWithContents("taken", "theirs");
        auto root = fs.openDirectory(tree.root(), LinkPolicy::refuseAnyLink);
        ASSERT_TRUE(fileSystem->createCompleteFileAt(*root, "new", "whole text", 0600).ok());
        EXPECT_EQ(tree.read("new"), "whole text");
        EXPECT_EQ(fs.status(tree.path("new"))->mode, 0600u);
        // A taken name has to be reported as EEXIST, and the file already there must keep its
        // text.
        EXPECT_EQ(fileSystem->createCompleteFileAt(*root, "taken", "ours", 0600).error().code, EEXIST);
        EXPECT_EQ(tree.read("taken"), "theirs");
        // The listing comes after one creation that succeeded and one that was refused, so a
        // temporary file left behind by either would appear in it.
        EXPECT_EQ(names(fs, tree.root()), (std::vector<std::string>{"new", "taken"})) << "no temporary file is left";
    }
}

TEST(FileSystemTests, ReadingOpensOnlyRegularFilesAndNeverHangs)
{
    FixtureTree tree;
    tree.fileWithContents("small", "12345").fifo("pipe").link("link", "small");
    // The limit is inclusive: five bytes fit a limit of 5. With a limit of 4 the read fails with
    // EFBIG instead of returning the first four bytes.
    EXPECT_EQ(*fs.readFile(tree.path("small"), 5), "12345");
    EXPECT_EQ(fs.readFile(tree.path("small"), 4).error().code, EFBIG);
    // A plain blocking open of a FIFO for reading waits for a writer, and none exists here. An
    // implementation that opened it that way would hang the test instead of failing it.
    EXPECT_FALSE(fs.readFile(tree.path("pipe"), 100).ok());
    EXPECT_FALSE(fs.readFile(tree.path("link"), 100).ok());
    EXPECT_EQ(fs.readFile(tree.path("missing"), 100).error().code, ENOENT);
    // Kernel files report no size; they are read to their end all the same.
    const auto uptime = fs.readFile("/proc/stat", 1 << 20);
    ASSERT_TRUE(uptime.ok());
    EXPECT_GT(uptime->size(), 10u);
}

TEST(FileSystemTests, AtomicWriteReplacesWithTheRequestedMode)
{
    FixtureTree tree;
    tree.fileWithContents("store/file.json", "old");
    ASSERT_TRUE(fs.writeFileAtomically(tree.path("store/file.json"), "new", 0600).ok());
    EXPECT_EQ(tree.read("store/file.json"), "new");
    EXPECT_EQ(fs.status(tree.path("store/file.json"))->mode, 0600u);
    // The folder holds nothing but the target afterwards, so no temporary file used for the write
    // may remain.
    EXPECT_EQ(names(fs, tree.path("store")), std::vector<std::string>{"file.json"});
}

TEST(FileSystemTests, CreatesMissingFolders)
{
    FixtureTree tree;
    ASSERT_TRUE(fs.createDirectories(tree.path("a/b/c"), 0700).ok());
    EXPECT_EQ(fs.status(tree.path("a/b/c"))->mode, 0700u);
    // A folder that already exists counts as success, so callers can ask for it without looking
    // first.
    EXPECT_TRUE(fs.createDirectories(tree.path("a/b"), 0700).ok());
    tree.file("f");
    // A regular file stands where a parent folder is needed, which is an error and not something
    // to replace.
    EXPECT_FALSE(fs.createDirectories(tree.path("f/g"), 0700).ok());
}

TEST(FileSystemTests, ResolvesLinksAlongThePath)
{
    FixtureTree tree;
    // The links cover an absolute target, a relative one, and a link to another link: chain leads
    // to abs, which leads to real.
    tree.directory("real/sub").link("abs", tree.path("real")).link("rel", "real/sub").link("chain", "abs");
    struct Case {
        std::string path;
        std::string resolved;
    };
    // Components that do not exist are kept after the resolved part: rel/missing/x becomes
    // real/sub/missing/x. Dot components and a closing slash are gone from the result.
    const Case cases[] = {
        {tree.path("abs/sub"), tree.path("real/sub")},
        {tree.path("rel/missing/x"), tree.path("real/sub/missing/x")},
        {tree.path("chain/sub/../sub"), tree.path("real/sub")},
        {tree.path("real/./sub/"), tree.path("real/sub")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fs.resolvingSymlinks(c.path), c.resolved) << c.path;
    // A link to itself has no end to resolve to. The path comes back unchanged, and the call must
    // not go round forever.
    tree.link("loop", "loop");
    EXPECT_EQ(fs.resolvingSymlinks(tree.path("loop")), tree.path("loop"));
}

TEST(FileSystemTests, OneLookupRefusesALinkAlongThePathButReportsTheItemsOwn)
{
    FixtureTree tree;
    tree.file("a/b/file").link("a/b/fileLink", "file").link("a/linked", tree.path("a/b")).file("a/plain");
    // Just ENOSYS skips the test. Any other failure of this probe goes on to the table, where the
    // same path is expected to be found.
    if (const auto probe = fs.statusWithoutAnyLink(tree.path("a/b/file")); !probe && probe.error().code == ENOSYS)
        GTEST_SKIP() << "this kernel has no openat2";
    struct Case {
        std::string path;
        int error;  // 0: found, with `type`
        FileType type = FileType::unknown;
    };
    // The position of the link decides: a/linked as the last component is reported as a link,
    // while a/linked/file passes through it and gives ELOOP. Paths that are relative, hold a dot
    // component or end in a slash are refused with EINVAL, although such paths may lead to
    // something that exists.
    const Case cases[] = {
        {tree.path("a/b/file"), 0, FileType::regular},
        {tree.path("a/b"), 0, FileType::directory},
        {tree.path("a/b/fileLink"), 0, FileType::symbolicLink},
        {"/", 0, FileType::directory},
        {tree.path("a/linked/file"), ELOOP},
        {tree.path("a/linked"), 0, FileType::symbolicLink},
        {tree.path("a/missing/file"), ENOENT},
        {tree.path("a/b/missing"), ENOENT},
        {tree.path("a/plain/file"), ENOTDIR},
        {"a/b", EINVAL},
        {tree.path("a/./b"), EINVAL},
        {tree.path("a/b/"), EINVAL},
    };
    for (const auto& c : cases) {
        const auto status = fs.statusWithoutAnyLink(c.path);
        if (c.error == 0) {
            ASSERT_TRUE(status.ok()) << c.path;
            EXPECT_EQ(status->type, c.type) << c.path;
            // Beyond the type, the whole status must equal the one from the ordinary lookup, so
            // callers can use either result.
            EXPECT_EQ(*status, *fs.status(c.path)) << c.path;
        } else {
            ASSERT_FALSE(status.ok()) << c.path;
            EXPECT_EQ(status.error().code, c.error) << c.path;
        }
    }

    // A test double answers that it cannot tell, so that callers examine each component through
    // the operations tests inject faults into; the fault-injecting one still counts the question.
    FaultInjectingFileSystem faulty;
    const auto doubled = faulty.statusWithoutAnyLink(tree.path("a/b/file"));
    ASSERT_FALSE(doubled.ok());
    EXPECT_EQ(doubled.error().code, ENOSYS);
    EXPECT_EQ(faulty.calls(FileOperation::statusWithoutAnyLink), 1);
}

// Opening a file in one lookup of its path refuses what opening it in its folder refuses, with
// the same errors: a link anywhere along the path or at the file, a FIFO (without hanging), a
// folder, a missing file.
TEST(FileSystemTests, OpeningAFileByItsPathRefusesWhatItsFolderWould)
{
    FixtureTree tree;
    tree.fileWithContents("a/b/file", "contents").link("a/b/fileLink", "file").link("a/linked", tree.path("a/b"));
    tree.fifo("a/b/pipe");
    FaultInjectingFileSystem inFolder;  // takes the default's steps: the folder first, then the file
    // The paths cover a file, a link at the end, a link on the way, a FIFO, a folder, a missing
    // file, a missing folder, and a file used as a folder.
    for (const auto* relative : {"a/b/file", "a/b/fileLink", "a/linked/file", "a/b/pipe", "a/b", "a/b/missing",
                                 "a/missing/file", "a/b/file/inner"}) {
        const auto path = tree.path(relative);
        const auto opened = fs.openFileForReadingWithoutAnyLink(path);
        const auto expected = inFolder.openFileForReadingWithoutAnyLink(path);
        ASSERT_EQ(opened.ok(), expected.ok()) << relative;
        if (!opened.ok()) {
            EXPECT_EQ(opened.error().code, expected.error().code) << relative;
            continue;
        }
        EXPECT_EQ(opened->path(), path);
        char bytes[16] = {};
        // The text is 8 bytes long and the buffer holds 16 zero bytes, so the string built from it
        // below ends right after the text.
        EXPECT_EQ(*fs.readAt(*opened, bytes, sizeof bytes, 0), 8u);
        EXPECT_EQ(std::string(bytes), "contents");
    }
    // The loop compares two implementations with each other and would pass if both gave the same
    // wrong error. This fixes the error for a link on the way by itself.
    EXPECT_EQ(fs.openFileForReadingWithoutAnyLink(tree.path("a/linked/file")).error().code, ELOOP);
    EXPECT_FALSE(fs.openFileForReadingWithoutAnyLink(tree.path("a/b/pipe")).ok());
    // A path not in standard form is opened as the default opens it.
    EXPECT_TRUE(fs.openFileForReadingWithoutAnyLink(tree.path("a/./b/file")).ok());
}

// Opening a file a walk saw answers exactly what opening it by its path answers, whatever is
// there now: the file seen, another file put in its place, a link, a FIFO, a folder or nothing.
// What it answers of the open file is what a look at the path sees.
TEST(FileSystemTests, OpeningAFileAWalkSawAnswersWhatOpeningItByPathWould)
{
    FixtureTree tree;
    tree.fileWithContents("a/b/file", "contents").link("a/b/fileLink", "file").link("a/linked", tree.path("a/b"));
    tree.fifo("a/b/pipe");
    const auto seen = *fs.status(tree.path("a/b/file"));
    auto notSeen = seen;  // another file that was at the path when the walk passed
    // A different inode number on the same device is enough to make the recorded file another one
    // than the file now at the path. Opening must still succeed then, with the status of the
    // present file.
    ++notSeen.inode;
    FaultInjectingFileSystem testDouble;
    for (const auto* relative : {"a/b/file", "a/b/fileLink", "a/linked/file", "a/b/pipe", "a/b", "a/b/missing",
                                 "a/./b/file"}) {
        for (const auto& walked : {seen, notSeen}) {
            const auto path = tree.path(relative);
            // The answer of the system's opening by path is the measure for both implementations,
            // with the matching and the outdated identity alike.
            const auto expected = fs.openFileForReadingWithoutAnyLink(path);
            for (const FileSystem* fileSystem : {static_cast<const FileSystem*>(&fs), static_cast<const FileSystem*>(&testDouble)}) {
                const auto opened = fileSystem->openSeenFileForReadingWithoutAnyLink(path, walked.device, walked.inode);
                ASSERT_EQ(opened.ok(), expected.ok()) << relative;
                if (!opened.ok()) {
                    EXPECT_EQ(opened.error().code, expected.error().code) << relative;
                    continue;
                }
                // Of the paths in the list, a/b/file and a/./b/file are the ones that open, and
                // both name this file, so one fixed path serves for the comparison.
                EXPECT_EQ(opened->status, *fs.status(tree.path("a/b/file"))) << relative;
                char bytes[16] = {};
                EXPECT_EQ(*fs.readAt(opened->file, bytes, sizeof bytes, 0), 8u);
                EXPECT_EQ(std::string(bytes), "contents");
            }
        }
    }
}

TEST(FileSystemTests, ReportsTheVolume)
{
    FixtureTree tree;
    const auto volume = fs.volume(tree.root());
    ASSERT_TRUE(volume.ok());
    EXPECT_GT(volume->totalBytes, 0u);
    // This holds when the fixture tree lies on a case-sensitive volume, so the test depends on
    // where that tree is made.
    EXPECT_TRUE(volume->isCaseSensitive);
}

TEST(FaultInjectingFileSystemTests, FailsChosenOperationsAndRunsHooks)
{
    FixtureTree tree;
    tree.file("d/a").file("d/sub/b");
    FaultInjectingFileSystem faulty;
    // A fault belongs to one operation as well as to a path. This one affects statusAt below
    // d/sub, and the next one affects status on d/a.
    faulty.failBelow(FileOperation::statusAt, tree.path("d/sub"), EACCES);
    faulty.fail(FileOperation::status, tree.path("d/a"), EIO);
    std::vector<std::string> seen;
    faulty.before(FileOperation::openDirectoryAt, [&](const std::string& path) { seen.push_back(path); });

    EXPECT_EQ(faulty.status(tree.path("d/a")).error().code, EIO);
    // This succeeds because the fault below d/sub is set for statusAt and not for status.
    EXPECT_TRUE(faulty.status(tree.path("d/sub")).ok());
    auto d = faulty.openDirectory(tree.path("d"), LinkPolicy::refuseAnyLink);
    auto sub = faulty.openDirectoryAt(*d, "sub");
    ASSERT_TRUE(sub.ok());
    // The fault is set by full path while the call passes a handle and a name, so the two have to
    // be joined to d/sub/b to match.
    EXPECT_EQ(faulty.statusAt(*sub, "b").error().code, EACCES);
    EXPECT_TRUE(faulty.statusAt(*d, "a").ok());
    // Opening d went through openDirectory, which does not run this hook, so sub is the one path
    // recorded.
    EXPECT_EQ(seen, std::vector<std::string>{tree.path("d/sub")});
    // The failed call and the successful one both count.
    EXPECT_EQ(faulty.calls(FileOperation::statusAt), 2);
}
