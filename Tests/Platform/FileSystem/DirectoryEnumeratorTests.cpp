#include "Platform/FileSystem/DirectoryEnumerator.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <thread>

#include <filesystem>

using Platform::DirectoryEnumerator;

namespace {

std::vector<std::string> walk(const std::string& root, bool skipsHidden, const std::string& skipped = {},
                              std::vector<std::string>* errors = nullptr)
{
    auto enumerator = DirectoryEnumerator::open(
        Platform::systemFileSystem(), root, skipsHidden, [errors](const std::string& path, Platform::SystemError) {
            if (errors)
                errors->push_back(path);
        });
    std::vector<std::string> paths;
    while (auto entry = enumerator->next()) {
        paths.push_back(entry->path.substr(root.size() + 1));
        if (entry->name == skipped)
            enumerator->skipDescendants();
    }
    return paths;
}

}  // namespace

TEST(DirectoryEnumeratorTests, FoldersComeBeforeTheirContentsInNameOrder)
{
    TestSupport::FixtureTree tree;
    tree.file("r/b/y", 1).file("r/a", 1).file("r/c/z", 1).file("r/.h/q", 1).file("target/t", 1).link("r/l", tree.path("target"));
    EXPECT_EQ(walk(tree.path("r"), true), (std::vector<std::string>{"a", "b", "b/y", "c", "c/z", "l"}));
    EXPECT_EQ(walk(tree.path("r"), false, "b"), (std::vector<std::string>{".h", ".h/q", "a", "b", "c", "c/z", "l"}));
    EXPECT_FALSE(DirectoryEnumerator::open(Platform::systemFileSystem(), tree.path("r/l"), true, {}));
}

TEST(DirectoryEnumeratorTests, DeepTreesAreWalkedWithFewFoldersOpen)
{
    TestSupport::FixtureTree tree;
    std::vector<std::string> levels;
    for (int depth = 0; depth < 60; ++depth) {
        levels.push_back((levels.empty() ? "" : levels.back() + "/") + "d");
        tree.file("r/" + levels.back() + "/z", 1);
    }
    std::vector<std::string> errors;
    const auto paths = walk(tree.path("r"), true, {}, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(paths.size(), 120u);
    // Preorder: d, d/d, … down to the deepest, then each level's z on the way back up, read
    // from folders that were closed and opened again.
    for (std::size_t index = 0; index < 60; ++index) {
        EXPECT_EQ(paths[index], levels[index]);
        EXPECT_EQ(paths[119 - index], levels[index] + "/z");
    }
}

TEST(DirectoryEnumeratorTests, AFolderReplacedWhileClosedIsNotReadAgain)
{
    // Deeper than the open-folder limit, so that the folders near the top are closed when the top
    // folder is swapped for a look-alike holding the same names: the walk goes on in the folders
    // it left (reached back up through their own parents), never in the look-alike.
    TestSupport::FixtureTree tree;
    std::string deepest;
    for (int depth = 0; depth < 40; ++depth) {
        deepest += (deepest.empty() ? "" : "/") + std::string("d");
        tree.file("r/" + deepest + "/z", 1);
    }
    auto enumerator = DirectoryEnumerator::open(Platform::systemFileSystem(), tree.path("r"), true, {});
    std::set<std::uint64_t> lookAlike;
    std::size_t files = 0;
    while (auto entry = enumerator->next()) {
        if (entry->path == tree.path("r/" + deepest)) {
            std::filesystem::rename(tree.path("r/d"), tree.path("moved"));
            tree.file("r/d/d/z", 1);
            for (const char* item : {"r/d", "r/d/d", "r/d/d/z"})
                lookAlike.insert(Platform::systemFileSystem().status(tree.path(item))->inode);
        }
        ASSERT_TRUE(entry->status.ok()) << entry->path;
        EXPECT_FALSE(lookAlike.contains(entry->status->inode)) << entry->path;
        files += entry->name == "z";
    }
    EXPECT_EQ(files, 40u);
}

TEST(DirectoryEnumeratorTests, StatusesReadAheadOnSeveralThreadsAreThoseReadOneByOne)
{
    // A folder wide enough for two windows, a wide folder met inside the first window, and an
    // unreadable name in the second window.
    TestSupport::FixtureTree tree;
    for (int index = 0; index < 700; ++index)
        tree.file("r/w/f" + std::to_string(1000 + index), static_cast<std::uint64_t>(index));
    for (int index = 0; index < 300; ++index)
        tree.file("r/w/f1100m/g" + std::to_string(index), 1);
    Platform::FaultInjectingFileSystem fileSystem;
    fileSystem.fail(Platform::FileOperation::statusAt, tree.path("r/w/f1650"), EIO);

    int loops = 0;
    const DirectoryEnumerator::ParallelLoop threeThreads = [&loops](std::size_t count,
                                                                    const std::function<void(std::size_t)>& each) {
        ++loops;
        std::vector<std::jthread> threads;
        for (std::size_t first = 0; first < 3; ++first)
            threads.emplace_back([first, count, &each] {
                for (auto index = first; index < count; index += 3)
                    each(index);
            });
    };
    const auto entries = [&](DirectoryEnumerator::ParallelLoop loop) {
        auto enumerator = DirectoryEnumerator::open(fileSystem, tree.path("r"), true, {}, std::move(loop));
        std::vector<std::string> seen;
        while (auto entry = enumerator->next())
            seen.push_back(entry->path + (entry->status ? " " + std::to_string(entry->status->size)
                                                        : " error " + std::to_string(entry->status.error().code)));
        return seen;
    };
    const auto oneByOne = entries({});
    ASSERT_EQ(oneByOne.size(), 1002u);
    EXPECT_EQ(oneByOne[952], tree.path("r/w/f1650") + " error " + std::to_string(EIO));
    EXPECT_EQ(entries(threeThreads), oneByOne);
    EXPECT_EQ(loops, 3);  // two windows of the wide folder, one of the folder inside it
}
