#include "CleanerCore/Safety/FileResourceIdentity.h"
#include "Platform/FileSystem/FaultInjectingFileSystem.h"
#include "Support/FixtureTree.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace CleanerCore;
using Platform::FileURL;
using TestSupport::FixtureTree;

TEST(FileResourceIdentityCaptureTests, MissingItemHasNoIdentityAndReadsNoAttributes)
{
    FixtureTree tree;
    Platform::FaultInjectingFileSystem fs;
    EXPECT_FALSE(FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("missing")), fs));
    EXPECT_EQ(fs.calls(Platform::FileOperation::status), 1);
}

TEST(FileResourceIdentityCaptureTests, UnchangedItemsCaptureEqualAndChangesShow)
{
    FixtureTree tree;
    tree.file("dir/a", 100).modificationTime("dir/a", 1'700'000'000);
    const auto url = FileURL::fileURLWithPath(tree.path("dir/a"));
    const auto& fs = Platform::systemFileSystem();
    const auto first = FileResourceIdentity::captureIfAvailable(url, fs);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, FileResourceIdentity::captureIfAvailable(url, fs));
    EXPECT_EQ(first->fileSize, 100);
    EXPECT_EQ(first->isDirectory, false);
    EXPECT_EQ(first->modificationDate, Platform::Date::fromUnixSeconds(1'700'000'000));
    ASSERT_TRUE(first->systemFileNumber && first->systemNumber);

    tree.modificationTime("dir/a", 1'700'000'001);
    EXPECT_NE(first, FileResourceIdentity::captureIfAvailable(url, fs));

    const auto folder = FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("dir")), fs);
    EXPECT_EQ(folder->isDirectory, true);
    EXPECT_FALSE(folder->fileSize);
}

TEST(FileResourceIdentityCaptureTests, UnreadableAttributesLeaveTheirFieldsAbsent)
{
    FixtureTree tree;
    tree.file("a/b", 1);
    Platform::FaultInjectingFileSystem fs;
    // The resource values come from the first read, the attributes from the second.
    fs.fail(Platform::FileOperation::status, tree.path("a/b"), EACCES, 1);
    const auto identity = FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("a/b")), fs);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->fileSize, 1);
    EXPECT_FALSE(identity->systemFileNumber);
    EXPECT_FALSE(identity->systemNumber);
    EXPECT_FALSE(identity->creationDate);
    EXPECT_FALSE(identity->modificationDate);
}

TEST(FileResourceIdentityCaptureTests, DanglingLinkIsCapturedAsTheLinkItself)
{
    FixtureTree tree;
    tree.link("l", "nowhere");
    const auto identity =
        FileResourceIdentity::captureIfAvailable(FileURL::fileURLWithPath(tree.path("l")), Platform::systemFileSystem());
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->isDirectory, false);
}
